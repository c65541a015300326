// clsPermission: a holder of the clients one resource may see (its own
// grants and its group's).  Published but used by no component; its
// project list and its two questions were never filled in.
#pragma once

#include <memory>

#include "services/masterdata/colItems.h"
#include "services/search/Search_Types.h"

class clsPermission {
public:
    const std::shared_ptr<colItems>& Clients() const { return clients_; }
    // Always False.
    bool IsProjectPermitted(long ProjectID);
    // Always False.
    bool IsClientPermitted(long ProjectID);
    // Nothing fills it: always empty.
    const std::shared_ptr<colItems>& Projects() const { return projects_; }
    // With ptResource, replaces Clients by the clients granted to the
    // resource or to the group, each once; with any other kind does
    // nothing.  Always False.
    bool Load(long plngResourceId, long plngResourceGroupID, PermissionType penumPF);
    // Nothing sets them: always 0.
    long ResourceID() const { return 0; }
    long UserID() const { return 0; }

private:
    std::shared_ptr<colItems> clients_ = std::make_shared<colItems>();
    std::shared_ptr<colItems> projects_ = std::make_shared<colItems>();
};
