// clsSystemManager: the name checks the maintenance windows run before a
// save, and the phase's global flag.  Names compare trimmed and without
// regard to case on both sides.  Mind the senses: Is_Client_Unique is True
// when the name is free, the other five are True when it is taken.
#include <string>
#include <vector>

#include "services/core/clsSystemManager.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace {

std::string Location(const char* member) { return std::string("..clsSystemManager..") + member; }

// The stored name, upper-cased by the kind's function and trimmed.
std::string Stored_Name(const char* column) {
    return "LTRIM(RTRIM(" + General::Get_Upper_Function() + "(" + column + ")))";
}

// The given name, trimmed and upper-cased here.
ado::Parameter Given_Name(const std::string& name) { return General::Text_Param(vb::UCase(vb::Trim(name))); }

}  // namespace

bool clsSystemManager::Is_Client_Unique(const std::string& pstrItemName, long plngClientId) {
    return vb::Trap(Location("Is_Client_Unique"), [&] {
        ado::SqlText sql("SELECT ClientID FROM tblClients WHERE ", Stored_Name("ClientName"), " = ",
                         Given_Name(pstrItemName));
        if (plngClientId != 0) sql << " AND ClientID <> " << General::Long_Param(plngClientId);
        return !General::Exists(sql);
    });
}

bool clsSystemManager::Is_Project_Unique(const std::string& pstrItemName, long plngClientId) {
    return vb::Trap(Location("Is_Project_Unique"), [&] {
        return General::Exists(ado::SqlText("SELECT ProjectID FROM tblProjects WHERE ", Stored_Name("ProjectName"),
                                            " = ", Given_Name(pstrItemName),
                                            " AND ClientID = ", General::Long_Param(plngClientId)));
    });
}

bool clsSystemManager::Is_Phase_Unique(const std::string& pstrItemName, long plngProjectID) {
    return vb::Trap(Location("Is_Phase_Unique"), [&] {
        return General::Exists(ado::SqlText("SELECT PhaseID FROM tblPhases WHERE ", Stored_Name("PhaseName"), " = ",
                                            Given_Name(pstrItemName),
                                            " AND ProjectID = ", General::Long_Param(plngProjectID)));
    });
}

vb::Variant clsSystemManager::Is_GlobalPhase_Unique(const std::string& pstrItemName) {
    return vb::Trap(Location("Is_GlobalPhase_Unique"), [&] {
        return vb::Variant(
            General::Exists(ado::SqlText("SELECT PhaseID FROM tblPhases WHERE ", Stored_Name("PhaseName"), " = ",
                                         Given_Name(pstrItemName), " AND Global = '1'")));
    });
}

// The three conditions stand side by side, not joined: with the phase,
// project and client the task window passes (the phase's own project and
// that project's client) it asks whether the phase holds the name.
bool clsSystemManager::Is_Task_Unique(const std::string& pstrItemName, long plngProjectID, long plngPhaseId,
                                      long plngClientId) {
    return vb::Trap(Location("Is_Task_Unique"), [&] {
        return General::Exists(ado::SqlText(
            "SELECT TaskID FROM tblTasks WHERE ", Stored_Name("TaskName"), " = ", Given_Name(pstrItemName),
            " AND PhaseId = ", General::Long_Param(plngPhaseId),
            " AND EXISTS (SELECT PhaseID FROM tblPhases WHERE ProjectID = ", General::Long_Param(plngProjectID),
            ") AND EXISTS (SELECT ProjectID FROM tblProjects WHERE ClientID = ", General::Long_Param(plngClientId),
            ")"));
    });
}

// Every task counts, under a phase or global.
bool clsSystemManager::Is_GlobalTask_Unique(const std::string& pstrItemName) {
    return vb::Trap(Location("Is_GlobalTask_Unique"), [&] {
        return General::Exists(ado::SqlText("SELECT TaskID FROM tblTasks WHERE ", Stored_Name("TaskName"), " = ",
                                            Given_Name(pstrItemName)));
    });
}

bool clsSystemManager::Is_Phase_Global(long PhaseID) {
    return vb::Trap(Location("Is_Phase_Global"), [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT Global FROM tblPhases WHERE PhaseID = ", General::Long_Param(PhaseID)));
        bool global = false;
        while (!rs.EOF_()) {
            global = vb::Val(vb::Text(rs.Fields(0).Value())) != 0;
            rs.MoveNext();
        }
        return global;
    });
}
