// The searches the resource windows open: the search window through
// modFind unless a test puts its own in their place.  Each gives back the
// chosen record, or none when the user cancelled.
#pragma once

#include <functional>
#include <memory>

class Client_Session;
class clsPhase;
class clsProject;
class clsResource;
class clsResourceGroup;
class clsTask;
class clsUser;

struct Resource_Finders {
    std::function<std::shared_ptr<clsResource>(bool active_only)> Find_Resource;
    std::function<std::shared_ptr<clsResourceGroup>()> Find_Resource_Group;
    std::function<std::shared_ptr<clsUser>(bool active_only)> Find_User;
    // Client 0 for any; active only, filtered by permission type 1 for the
    // resource's id, as the default task's searches ask.
    std::function<std::shared_ptr<clsProject>(long client_id, long resource_id)> Find_Project;
    std::function<std::shared_ptr<clsPhase>(long project_id, long resource_id)> Find_Phase;
    std::function<std::shared_ptr<clsTask>(long phase_id, long resource_id)> Find_Task;

    // The search window for each, on that session.
    static Resource_Finders Search_Window(Client_Session& session);
};
