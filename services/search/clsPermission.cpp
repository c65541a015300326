// clsPermission: Load reads the clients granted to a resource or to a
// resource group in one statement; a client granted several times is
// listed once.
#include "services/search/clsPermission.h"

#include <string>

#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"

// Load builds a fresh list from one joined read of clients and their resource and group grants,
// and swaps it into clients_ only after the last row, so a failure midway leaves the earlier list
// in place. The two question methods ignore their argument and never consult that list.
bool clsPermission::IsProjectPermitted(long ProjectID) {
    (void)ProjectID;
    return false;
}

bool clsPermission::IsClientPermitted(long ProjectID) {
    (void)ProjectID;
    return false;
}

bool clsPermission::Load(long plngResourceId, long plngResourceGroupID, PermissionType penumPF) {
    if (penumPF != ptResource) return false;
    try {
        ado::Recordset rs = General::Connection().Execute(ado::SqlText(
            "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c LEFT JOIN tblResourceClientPermissions r ON "
            "r.ClientID = c.ClientID LEFT JOIN tblResourceGrpClientPermissions g ON g.ClientID = c.ClientID WHERE "
            "r.ResourceId = ",
            General::Long_Param(plngResourceId), " OR g.ResourceGroupId = ", General::Long_Param(plngResourceGroupID),
            " ORDER BY c.ClientName"));
        auto clients = std::make_shared<colItems>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const std::string id = vb::Text(rs[0]);
            // The joins multiply rows: a client granted to the resource and to three groups comes
            // back three times, since its resource row is paired with each group row. The first
            // row is kept, which also keeps the order by name.
            if (clients->ItemExists(vb::CLng(vb::Variant(id)))) continue;
            clients->Add(vb::Variant(id), vb::Variant(vb::Text(rs[1])), vb::Variant(vb::Text(rs[2])),
                         vb::Variant(std::string()), id);
        }
        clients_ = std::move(clients);
    } catch (...) {
        vb::Rethrow_Current_At(".clsPermission.Load (ResourceID:" + std::to_string(plngResourceId) +
                               ", GroupID:" + std::to_string(plngResourceGroupID) + ")");
    }
    return false;
}
