// clsSystemManager: one client, project, phase or task read by its id, with
// the ids and names of its parents found through the id look-ups.  An id
// without a row gives the empty record (its id not set), which is how the
// callers recognise it.
#include <memory>
#include <string>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/Hierarchy_Query.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using hierarchy::As_Double;
using General::Whole_Number;

namespace {

// Gives the column's text as it stands, including outer spaces.
std::string Text_Of(const ado::Recordset& rs, std::string_view column) { return vb::Text(rs[column]); }

// The default reader for the codes, so padding around a stored code does not reach the client,
// project or phase record.
std::string Trimmed(const ado::Recordset& rs, std::string_view column) { return vb::Trim(vb::Text(rs[column])); }

// The table and key names become part of the SQL text itself, so they must be fixed names from the
// code; only the id travels as a parameter.
ado::Recordset Row_By_Id(const char* table, const char* key, long id) {
    return General::Connection().Execute(
        ado::SqlText(std::string("SELECT * FROM "), table, " WHERE ", key, " = ", General::Long_Param(id)));
}

// The four codes every level holds, each read with `read`.
template <class Level>
void Read_Codes(const ado::Recordset& rs, Level& level,
                std::string (*read)(const ado::Recordset&, std::string_view) = Trimmed) {
    // Works for any record type with these four members. The reader is a parameter because tasks
    // pass Text_Of where the other levels keep the trimming default.
    level.StandardChargeCode = read(rs, "StandardChargeCode");
    level.StandardCostCode = read(rs, "StandardCostCode");
    level.OvertimeChargeCode = read(rs, "OvertimeChargeCode");
    level.OvertimeCostCode = read(rs, "OvertimeCostCode");
}

// The budget's amounts and its stop, alike on every level (BudgetTime is not:
// a client holds it as a number, the others as text).
template <class Level>
void Read_Budget(const ado::Recordset& rs, Level& level) {
    // The amounts become numbers, while the stop indicator and the stop date stay text.
    level.BudgetCharge = As_Double(rs["BudgetCharge"]);
    level.BudgetCost = As_Double(rs["BudgetCost"]);
    level.BudgetStopIndicator = Text_Of(rs, "BudgetStopIndicator");
    level.Budget_StopDate = Text_Of(rs, "BudgetStopDate");
}

}  // namespace

// The loop fills the one object for each row found: no row leaves it as constructed, and if there
// were several the last would win. The result is not null in either case.
std::shared_ptr<clsClient> clsSystemManager::Client_Get(long plngClientId) {
    return vb::Trap(General::Location("clsSystemManager", "Client_Get"), [&] {
        auto client = std::make_shared<clsClient>();
        ado::Recordset rs = Row_By_Id("tblClients", "ClientID", plngClientId);
        while (!rs.EOF_()) {
            // The id is held as text inside a Variant. Client_Save takes a record with a non-zero
            // id as stored and updates it, whereas an unset id would make it insert.
            client->Id = vb::Variant(vb::Text(rs["ClientID"]));
            client->ClientName = Text_Of(rs, "ClientName");
            client->Address = Text_Of(rs, "ClientAddress");
            client->Postcode = Text_Of(rs, "PostCode");
            client->TelNo = Text_Of(rs, "TelNo");
            client->FaxNo = Text_Of(rs, "FaxNo");
            client->Email = Text_Of(rs, "Email");
            client->ContactName = Text_Of(rs, "ContactName");
            client->ContactTelNo = Text_Of(rs, "ContactTelNo");
            client->ContactEmail = Text_Of(rs, "ContactEmail");
            client->Active = Text_Of(rs, "Active");
            Read_Codes(rs, *client);
            // Read here and not in Read_Budget, because this record needs a whole number where the
            // other levels take the text.
            client->BudgetTime = Whole_Number(rs["BudgetTime"]);
            Read_Budget(rs, *client);
            rs.MoveNext();
        }
        return client;
    });
}

std::shared_ptr<clsProject> clsSystemManager::Project_Get(long plngID) {
    return vb::Trap(General::Location("clsSystemManager", "Project_Get"), [&] {
        auto project = std::make_shared<clsProject>();
        ado::Recordset rs = Row_By_Id("tblProjects", "ProjectID", plngID);
        while (!rs.EOF_()) {
            // Set from the argument, which the row was selected by, and only inside the loop, so
            // an unknown id leaves it unset.
            project->ProjectID = plngID;
            project->ProjectName = Text_Of(rs, "ProjectName");
            project->Description = Text_Of(rs, "Description");
            project->IncExpenseInBudgCalc = Text_Of(rs, "IncludeExpenseInBudgetCalc");
            project->Active = Text_Of(rs, "Active");
            project->Note = Text_Of(rs, "QXNote");
            // Must come before the next line, which looks the client's name up by this id.
            project->ClientID = Get_ClientId_From_ProjectID(project->ProjectID);
            project->ClientName = Get_ClientName_From_ClientID(project->ClientID);
            Read_Codes(rs, *project);
            project->BudgetTime = Text_Of(rs, "BudgetTime");
            Read_Budget(rs, *project);
            project->UDF1 = Text_Of(rs, "UDF1");
            rs.MoveNext();
        }
        return project;
    });
}

std::shared_ptr<clsPhase> clsSystemManager::Phase_Get(long plngPhaseId) {
    return vb::Trap("..clsSystemManager..Phase_Get", [&] {
        auto phase = std::make_shared<clsPhase>();
        ado::Recordset rs = Row_By_Id("tblPhases", "PhaseID", plngPhaseId);
        while (!rs.EOF_()) {
            phase->PhaseID = plngPhaseId;
            // The order of the look-ups matters: the phase's id gives the project, the project
            // gives the client further down, and the names are then read from those two ids.
            phase->ProjectID = Get_ProjectId_From_PhaseID(phase->PhaseID);
            phase->PhaseName = Text_Of(rs, "PhaseName");
            phase->ClientID = Get_ClientId_From_ProjectID(phase->ProjectID);
            // Has to be read before the test below. Only the exact text "1" counts as global; an
            // empty or any other value has its parents named.
            phase->GlobalPhase = Text_Of(rs, "Global");
            // A global phase has no parents to name.
            if (phase->GlobalPhase != "1") {
                phase->ProjectName = Get_ProjectName_From_ProjectID(phase->ProjectID);
                phase->ClientName = Get_ClientName_From_ClientID(phase->ClientID);
            }
            phase->Description = Text_Of(rs, "Description");
            phase->Active = Text_Of(rs, "Active");
            Read_Codes(rs, *phase);
            phase->BudgetTime = Text_Of(rs, "BudgetTime");
            Read_Budget(rs, *phase);
            phase->Note = Text_Of(rs, "QXNote");
            rs.MoveNext();
        }
        return phase;
    });
}

std::shared_ptr<clsTask> clsSystemManager::Task_Get(long plngTaskId) {
    return vb::Trap("..clsSystemManager..Task_Get", [&] {
        auto task = std::make_shared<clsTask>();
        ado::Recordset rs = Row_By_Id("tblTasks", "TaskID", plngTaskId);
        while (!rs.EOF_()) {
            task->TaskID = plngTaskId;
            task->TaskName = Text_Of(rs, "TaskName");
            task->Description = Text_Of(rs, "Description");
            task->Active = Text_Of(rs, "Active");
            task->GlobalTask = Text_Of(rs, "Global");
            // Everything above the task hangs on this id: the phase gives the project and the
            // project gives the client, so these three assignments cannot be reordered.
            task->PhaseID = Whole_Number(rs["PhaseId"]);
            task->ProjectID = Get_ProjectId_From_PhaseID(task->PhaseID);
            task->ClientID = Get_ClientId_From_ProjectID(task->ProjectID);
            // A global task skips just the three names, which keep their initial values; its
            // parent ids have already been filled in above.
            if (task->GlobalTask != "1") {
                task->ClientName = Get_ClientName_From_ClientID(task->ClientID);
                task->ProjectName = Get_ProjectName_From_ProjectID(task->ProjectID);
                task->PhaseName = Get_PhaseName_By_PhaseId(task->PhaseID);
            }
            task->StopIndicator = Text_Of(rs, "StopIndicator");
            // A task's codes come back exactly as stored, unlike the other levels'.
            Read_Codes(rs, *task, Text_Of);
            task->BudgetTime = Text_Of(rs, "BudgetTime");
            Read_Budget(rs, *task);
            // Goes from text to number to integer, so an empty text becomes 0 and "1" becomes 1
            // without an error.
            task->TaskComplete = vb::CInt(vb::Variant(vb::Val(vb::Text(rs["TaskComplete"]))));
            task->TaskCompleteDate = Text_Of(rs, "TaskCompleteDate");
            task->Note = Text_Of(rs, "QXNote");
            rs.MoveNext();
        }
        return task;
    });
}
