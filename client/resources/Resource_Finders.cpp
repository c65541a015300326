// The resource windows' searches as the search window's finders.
#include "Resource_Finders.h"

#include "modFind.h"

namespace {
// Handed to the project, phase and task searches together with the resource's id, so the three
// filter by the same permission type.
constexpr int kPermission_Resource = 1;  // the resource's own and its group's
}

Resource_Finders Resource_Finders::Search_Window(Client_Session& session) {
    // The lambdas copy this pointer, not the session, so the finders may be copied freely but the
    // session must outlive each copy. Nothing is searched here; modFind runs only when a finder is
    // called.
    Client_Session* s = &session;
    Resource_Finders finders;
    finders.Find_Resource = [s](bool active_only) { return modFind::Find_Resource(*s, active_only); };
    finders.Find_Resource_Group = [s] { return modFind::Find_Resource_Group(*s); };
    finders.Find_User = [s](bool active_only) { return modFind::Find_User(*s, active_only); };
    finders.Find_Project = [s](long client_id, long resource_id) {
        return modFind::Find_Project(*s, client_id, true, true, kPermission_Resource, resource_id);
    };
    finders.Find_Phase = [s](long project_id, long resource_id) {
        return modFind::Find_Phase(*s, project_id, true, true, true, kPermission_Resource, resource_id, false);
    };
    finders.Find_Task = [s](long phase_id, long resource_id) {
        return modFind::Find_Task(*s, phase_id, true, true, kPermission_Resource, resource_id, false);
    };
    return finders;
}
