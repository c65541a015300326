// clsSystemManager: the one-value questions about the project hierarchy
// (names of clients, projects, phases and tasks, a task's description, a
// project's client, a phase's project).  An id without a row answers "" or
// 0; inactive rows answer like active ones.
#include <string>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/Hierarchy_Query.h"
#include "vb/Error.h"

namespace {

// "..clsSystemManager..<member>", the shorter location some members use.
std::string Short_Location(const char* member) { return std::string("..clsSystemManager..") + member; }

}  // namespace

// Takes a project's id, not a client's, and reaches the name through one join instead of two
// look-ups. The join is an inner one, so a project whose ClientID matches no client answers ""
// just like a project that does not exist.
std::string clsSystemManager::Get_ClientName_By_ProjectId(long plngID) {
    return vb::Trap(Short_Location("Get_ClientName_By_ProjectId"), [&] {
        return hierarchy::Text_Value(ado::SqlText("SELECT tblClients.ClientName FROM tblClients INNER JOIN tblProjects"
                                                  " ON tblClients.ClientID = tblProjects.ClientID WHERE "
                                                  "tblProjects.ProjectID = ",
                                                  General::Long_Param(plngID)));
    });
}

// Task_Get uses this for the phase name of a task that is not global.
std::string clsSystemManager::Get_PhaseName_By_PhaseId(long plngID) {
    return vb::Trap(Short_Location("Get_PhaseName_By_PhaseId"), [&] {
        return hierarchy::Text_Value(
            ado::SqlText("SELECT PhaseName FROM tblPhases WHERE PhaseID = ", General::Long_Param(plngID)));
    });
}

std::string clsSystemManager::Get_ProjectName_From_ProjectID(long plngID) {
    return vb::Trap(General::Location("clsSystemManager", "Get_ProjectName_From_ProjectID"), [&] {
        return hierarchy::Text_Value(
            ado::SqlText("SELECT ProjectName FROM tblProjects WHERE ProjectID = ", General::Long_Param(plngID)));
    });
}

std::string clsSystemManager::Get_TaskName_From_TaskID(long plngID) {
    return vb::Trap(General::Location("clsSystemManager", "Get_TaskName_From_TaskID"), [&] {
        return hierarchy::Text_Value(
            ado::SqlText("SELECT TaskName FROM tblTasks WHERE TaskID = ", General::Long_Param(plngID)));
    });
}

// First step up the hierarchy for Phase_Get and Task_Get. Its 0 for a missing phase can be passed
// straight on to Get_ClientId_From_ProjectID, which answers 0 in turn as long as no project has
// the id 0.
long clsSystemManager::Get_ProjectId_From_PhaseID(long plngID) {
    return vb::Trap(Short_Location("Get_ProjectId_From_PhaseID"), [&] {
        return hierarchy::Long_Value(
            ado::SqlText("SELECT ProjectID FROM tblPhases WHERE PhaseID = ", General::Long_Param(plngID)));
    });
}

// Second step up: with phase 31 in project 8 and project 8 owned by client 3, the two look-ups
// give 8 and then 3.
long clsSystemManager::Get_ClientId_From_ProjectID(long plngID) {
    return vb::Trap(Short_Location("Get_ClientId_From_ProjectID"), [&] {
        return hierarchy::Long_Value(
            ado::SqlText("SELECT ClientID FROM tblProjects WHERE ProjectID = ", General::Long_Param(plngID)));
    });
}

// Expects the client's own id; with only a project's id at hand, Get_ClientName_By_ProjectId
// answers in one query.
std::string clsSystemManager::Get_ClientName_From_ClientID(long plngID) {
    return vb::Trap(General::Location("clsSystemManager", "Get_ClientName_From_ClientID"), [&] {
        return hierarchy::Text_Value(
            ado::SqlText("SELECT ClientName FROM tblClients WHERE ClientID = ", General::Long_Param(plngID)));
    });
}

// Fetches the one column, which spares callers the parent look-ups that Task_Get makes for a whole
// record.
std::string clsSystemManager::Get_Description_From_TaskID(long p_lngTaskID) {
    return vb::Trap(".clsSystemManager.Get_Description_From_TaskID", [&] {
        return hierarchy::Text_Value(
            ado::SqlText("SELECT Description FROM tblTasks WHERE TaskID = ", General::Long_Param(p_lngTaskID)));
    });
}
