// Reading one client, project, phase or task with its parents' ids and
// names, and the id and name look-ups, on both engines.
#include <gtest/gtest.h>

#include "Masterdata_Fixture.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"

namespace {

using masterdata_test::Long_Param;
using masterdata_test::Text_Param;

// Reads single records back through Sm() and checks the parents' ids and names that come with
// them. SetUp lays down one chain, client 3, project 30, phase 300 and task 3000, beside a global
// phase and a global task that have no parent. Each test changes the columns it needs with SQL
// before it reads, so it sees how stored values are converted, trimmed or refused.
class Hierarchy_Reads : public masterdata_test::Hierarchy_Test {
protected:
    void SetUp() override {
        Hierarchy_Test::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, not this one. Without
        // the check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        // The blank at the end of the name is deliberate: the tests expect it back, which shows
        // that names are not trimmed. Every level has its own id, so a parent id taken from the
        // wrong level cannot pass.
        Add_Client(3, "Acme ");
        Add_Project(30, 3, "Roof");
        Add_Phase(300, 30, "Design");
        Add_Task(3000, 300, "Sketch");
        // Global rows have parent id 0 and the flag 1.
        Add_Phase(9, 0, "Admin", "1");  // global
        Add_Task(90, 0, "Meetings", "1");  // global
        Add_Task(91, 9, "Filing");         // under the global phase
    }
};

TEST_P(Hierarchy_Reads, AnIdWithoutARowGivesTheEmptyRecord) {
    auto client = Sm().Client_Get(77);
    // A missing row gives an object with blank fields rather than a null pointer, so the result
    // can be used at once. The client's id is a Variant and stays Empty, where the other records
    // hold 0.
    EXPECT_TRUE(client->Id.IsEmpty());
    EXPECT_EQ(client->ClientName, "");
    auto project = Sm().Project_Get(77);
    EXPECT_EQ(project->ProjectID, 0);
    EXPECT_EQ(project->ProjectName, "");
    EXPECT_EQ(project->Active, "");
    EXPECT_EQ(Sm().Phase_Get(77)->PhaseID, 0);
    EXPECT_EQ(Sm().Task_Get(77)->TaskID, 0);
}

TEST_P(Hierarchy_Reads, ClientComesBackWithItsIdAsTextAndCodesTrimmed) {
    Cn().Execute("UPDATE tblClients SET StandardChargeCode = ' CH1 ', BudgetTime = 90, BudgetCharge = 12.5, "
                 "BudgetCost = 7, BudgetStopIndicator = 'Warn', BudgetStopDate = '2024 03 05 00:00:00', "
                 "ClientAddress = ? WHERE ClientID = 3",
                 {Text_Param("1 High St\r\nTown")});
    auto c = Sm().Client_Get(3);
    // The client's id comes back as text, unlike the numeric ids of projects, phases and tasks.
    EXPECT_EQ(c->Id, vb::Variant("3"));
    EXPECT_EQ(c->ClientName, "Acme ");  // names come back untrimmed
    EXPECT_EQ(c->Address, "1 High St\r\nTown");
    EXPECT_EQ(c->StandardChargeCode, "CH1");
    EXPECT_EQ(c->BudgetTime, 90);
    EXPECT_DOUBLE_EQ(c->BudgetCharge, 12.5);
    EXPECT_EQ(c->BudgetStopIndicator, "Warn");
    // The stop date is handed out in its stored form, year first, without conversion.
    EXPECT_EQ(c->Budget_StopDate, "2024 03 05 00:00:00");
}

TEST_P(Hierarchy_Reads, AnEmptyBudgetChargeFailsTheReadWithItsLocation) {
    // Both columns are emptied, yet only the charge makes the read fail. The second half puts back
    // the charge alone, so the budget time is still NULL when it reads as 0.
    Cn().Execute("UPDATE tblClients SET BudgetCharge = NULL, BudgetTime = NULL WHERE ClientID = 3");
    const vb::Error e = Error_Of([&] { Sm().Client_Get(3); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    // Only the end of the source is compared, so whatever stands before the location may vary.
    EXPECT_TRUE(Ends_With(e.source, "..Business Services..clsSystemManager..Client_Get")) << e.source;
    // An empty budget time alone reads as 0.
    Cn().Execute("UPDATE tblClients SET BudgetCharge = 0 WHERE ClientID = 3");
    EXPECT_EQ(Sm().Client_Get(3)->BudgetTime, 0);
}

TEST_P(Hierarchy_Reads, ProjectNamesItsClientAndGivesItsFlagAsText) {
    Cn().Execute("UPDATE tblProjects SET IncludeExpenseInBudgetCalc = 1, BudgetTime = 450, UDF1 = 'Blue', "
                 "QXNote = 'note' WHERE ProjectID = 30");
    auto p = Sm().Project_Get(30);
    EXPECT_EQ(p->ProjectID, 30);
    EXPECT_EQ(p->ClientID, 3);
    EXPECT_EQ(p->ClientName, "Acme ");
    // The flag is stored as the number 1 but read as text.
    EXPECT_EQ(p->IncExpenseInBudgCalc, "1");
    // A project holds its budget time as text, while a client holds it as a number.
    EXPECT_EQ(p->BudgetTime, "450");
    EXPECT_EQ(p->UDF1, "Blue");
    EXPECT_EQ(p->Note, "note");
    EXPECT_EQ(p->Active, "1");
}

TEST_P(Hierarchy_Reads, PhasesAndTasksNameTheirParentsUnlessGlobal) {
    auto phase = Sm().Phase_Get(300);
    EXPECT_EQ(phase->ProjectID, 30);
    EXPECT_EQ(phase->ClientID, 3);
    EXPECT_EQ(phase->ProjectName, "Roof");
    EXPECT_EQ(phase->ClientName, "Acme ");

    // The global phase has no project to look up, so the project id stays 0 and the name blank.
    auto global = Sm().Phase_Get(9);
    EXPECT_EQ(global->GlobalPhase, "1");
    EXPECT_EQ(global->ProjectID, 0);
    EXPECT_EQ(global->ProjectName, "");

    auto task = Sm().Task_Get(3000);
    EXPECT_EQ(task->PhaseID, 300);
    // A task row holds only its phase. The project and client are reached step by step: task 3000
    // gives phase 300, then project 30, then client 3.
    EXPECT_EQ(task->ProjectID, 30);
    EXPECT_EQ(task->ClientID, 3);
    EXPECT_EQ(task->PhaseName, "Design");
    EXPECT_EQ(task->ProjectName, "Roof");
    EXPECT_EQ(task->ClientName, "Acme ");

    auto global_task = Sm().Task_Get(90);
    EXPECT_EQ(global_task->GlobalTask, "1");
    EXPECT_EQ(global_task->PhaseID, 0);
    EXPECT_EQ(global_task->ProjectID, 0);
    EXPECT_EQ(global_task->ClientID, 0);
    EXPECT_EQ(global_task->PhaseName, "");
}

TEST_P(Hierarchy_Reads, OnlyExactlyOneMakesAPhaseGlobal) {
    // The flag is made blank rather than 0. A check for anything other than 0 would take the phase
    // for a global one and lose the project name.
    Cn().Execute("UPDATE tblPhases SET Global = '' WHERE PhaseID = 300");
    EXPECT_EQ(Sm().Phase_Get(300)->ProjectName, "Roof");
}

TEST_P(Hierarchy_Reads, TaskCodesKeepTheirBlanksWhereThePhasesLoseThem) {
    // Both rows get the same code with two blanks at the end, so the different results come from
    // the two reads and not from the data.
    Cn().Execute("UPDATE tblTasks SET StandardCostCode = 'CO1  ' WHERE TaskID = 3000");
    Cn().Execute("UPDATE tblPhases SET StandardCostCode = 'CO1  ' WHERE PhaseID = 300");
    EXPECT_EQ(Sm().Task_Get(3000)->StandardCostCode, "CO1  ");
    EXPECT_EQ(Sm().Phase_Get(300)->StandardCostCode, "CO1");
}

TEST_P(Hierarchy_Reads, InactiveRowsReadLikeActiveOnes) {
    Cn().Execute("UPDATE tblTasks SET Active = '0' WHERE TaskID = 3000");
    EXPECT_EQ(Sm().Task_Get(3000)->Active, "0");
    // The look-up does not filter on the active flag either.
    EXPECT_EQ(Sm().Get_TaskName_From_TaskID(3000), "Sketch");
}

TEST_P(Hierarchy_Reads, LookupsAnswerEmptyOrZeroForAMissingRow) {
    EXPECT_EQ(Sm().Get_ClientName_From_ClientID(3), "Acme ");
    EXPECT_EQ(Sm().Get_ClientName_From_ClientID(4), "");
    EXPECT_EQ(Sm().Get_ProjectName_From_ProjectID(30), "Roof");
    EXPECT_EQ(Sm().Get_PhaseName_By_PhaseId(300), "Design");
    EXPECT_EQ(Sm().Get_TaskName_From_TaskID(12345), "");
    EXPECT_EQ(Sm().Get_ProjectId_From_PhaseID(300), 30);
    // Phase 9 exists and has project 0, so this answer cannot be told from that of the missing
    // phase 999.
    EXPECT_EQ(Sm().Get_ProjectId_From_PhaseID(9), 0);    // global
    EXPECT_EQ(Sm().Get_ProjectId_From_PhaseID(999), 0);  // none
    EXPECT_EQ(Sm().Get_ClientId_From_ProjectID(30), 3);
    // Project id 0, as a global phase gives it, may be passed straight on and yields client 0.
    EXPECT_EQ(Sm().Get_ClientId_From_ProjectID(0), 0);
    EXPECT_EQ(Sm().Get_ClientName_By_ProjectId(30), "Acme ");
    Cn().Execute("UPDATE tblTasks SET Description = 'First draft' WHERE TaskID = 3000");
    EXPECT_EQ(Sm().Get_Description_From_TaskID(3000), "First draft");
}

TEST_P(Hierarchy_Reads, ClientNameOfAProjectWhoseClientIsGoneIsEmpty) {
    // Client 8 is never inserted, so the project row is found but its client is not. The answer is
    // an empty name and not an error.
    Add_Project(31, 8, "Orphan");
    EXPECT_EQ(Sm().Get_ClientName_By_ProjectId(31), "");
}

TEST_P(Hierarchy_Reads, ANullClientIdIsATypeMismatch) {
    // A NULL in an existing row is not treated like a missing row: the missing one answers 0, this
    // one raises an error.
    Cn().Execute("UPDATE tblProjects SET ClientID = NULL WHERE ProjectID = 30");
    const vb::Error e = Error_Of([&] { Sm().Get_ClientId_From_ProjectID(30); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    EXPECT_TRUE(Ends_With(e.source, "..clsSystemManager..Get_ClientId_From_ProjectID")) << e.source;
    // The read that uses it carries both locations, the look-up's first.
    const vb::Error read = Error_Of([&] { Sm().Project_Get(30); });
    EXPECT_TRUE(Ends_With(read.source, "..clsSystemManager..Get_ClientId_From_ProjectID"
                                       "..Business Services..clsSystemManager..Project_Get"))
        << read.source;
}

INSTANTIATE_TEST_SUITE_P(Engines, Hierarchy_Reads, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
