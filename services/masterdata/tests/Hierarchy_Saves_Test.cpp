// Storing clients, projects, phases and tasks on both engines: new ids,
// what an update leaves alone, duplicate names refused by the database,
// and the permission rows of AutoAddPermissions.
#include <gtest/gtest.h>

#include <functional>

#include "Masterdata_Fixture.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"

namespace {

using masterdata_test::Long_Param;
using masterdata_test::Text_Param;

// Compared character for character with what the save returns, including the two blanks after the
// first sentence.
const std::string kClientMessage = "This client already exists in the system.  Please type in a unique client name.";

// Saves records built in memory and then reads the tables to see what was stored. The New_ helpers
// leave the id unset, which makes the first save an insert; the save puts the new id into the
// object, so saving the same object again is an update. A duplicate name makes a save return false
// with a text in message_, while other failures are raised as errors. Since ids are numbered from
// the rows present, the tests count on an empty database at the start.
class Hierarchy_Saves : public masterdata_test::Hierarchy_Test {
protected:
    std::shared_ptr<clsClient> New_Client(const std::string& name) {
        auto c = std::make_shared<clsClient>();
        c->ClientName = name;
        c->Active = "1";
        c->BudgetStopIndicator = "Stop";
        return c;
    }
    // The parent is only an id and need not exist: one test stores a project under client 2
    // without such a client.
    std::shared_ptr<clsProject> New_Project(long client, const std::string& name) {
        auto p = std::make_shared<clsProject>();
        p->ClientID = client;
        p->ProjectName = name;
        p->Active = "1";
        return p;
    }
    // A global phase is built with project 0 and the flag 1, and its name is then compared with
    // other global phases.
    std::shared_ptr<clsPhase> New_Phase(long project, const std::string& name, const std::string& global = "0") {
        auto p = std::make_shared<clsPhase>();
        p->ProjectID = project;
        p->PhaseName = name;
        p->GlobalPhase = global;
        p->Active = "1";
        return p;
    }
    // The flag may also be blank, which counts as not global.
    std::shared_ptr<clsTask> New_Task(long phase, const std::string& name, const std::string& global = "0") {
        auto t = std::make_shared<clsTask>();
        t->PhaseID = phase;
        t->TaskName = name;
        t->GlobalTask = global;
        t->Active = "1";
        return t;
    }
    // Shared by all saves of a test, so a text from an earlier refusal can still be in it.
    std::string message_;
};

TEST_P(Hierarchy_Saves, TheFirstRowOfAnEmptyTableGetsIdOne) {
    Set_Auto_Add_Permissions(false);
    auto client = New_Client("Acme");
    ASSERT_TRUE(Sm().Client_Save(client, message_));
    // The client's id is a Variant and has to be converted, where the other records have a plain
    // number.
    EXPECT_EQ(vb::CLng(client->Id), 1);
    auto project = New_Project(1, "Roof");
    ASSERT_TRUE(Sm().Project_Save(project, message_));
    EXPECT_EQ(project->ProjectID, 1);
    auto phase = New_Phase(1, "Design");
    ASSERT_TRUE(Sm().Phase_Save(phase, message_));
    EXPECT_EQ(phase->PhaseID, 1);
    auto task = New_Task(1, "Sketch");
    ASSERT_TRUE(Sm().Task_Save(task, message_));
    EXPECT_EQ(task->TaskID, 1);
    auto second = New_Task(1, "Draw");
    ASSERT_TRUE(Sm().Task_Save(second, message_));
    // Numbering goes on from the highest row of the same table, here from 1 to 2.
    EXPECT_EQ(second->TaskID, 2);
    EXPECT_EQ(Value("SELECT TotalTime FROM tblTasks WHERE TaskID = 2"), "0");
    // Reading the task through its parents shows that the ids given out above really link up: task
    // 2, phase 1, project 1.
    EXPECT_EQ(Sm().Task_Get(2)->ProjectName, "Roof");
}

TEST_P(Hierarchy_Saves, AClientNameWithOtherCapitalsAndBlanksIsRefused) {
    ASSERT_TRUE(Sm().Client_Save(New_Client("ACME"), message_));
    // Differs from ACME in capitals and in blanks at both ends, neither of which makes a name
    // unique.
    auto twin = New_Client(" acme ");
    EXPECT_FALSE(Sm().Client_Save(twin, message_));
    EXPECT_EQ(message_, kClientMessage);
    // A refused insert leaves the object without an id, which converts to 0, so a later save of it
    // would be an insert again.
    EXPECT_EQ(vb::CLng(twin->Id), 0);
    EXPECT_EQ(Count("tblClients"), 1);
    // Only the first client's permission rows remain.
    EXPECT_EQ(Count("tblResourceClientPermissions WHERE ClientID <> 1"), 0);
}

TEST_P(Hierarchy_Saves, RenamingAClientToItsOwnNameIsAccepted) {
    auto client = New_Client("Acme");
    ASSERT_TRUE(Sm().Client_Save(client, message_));
    // The new name matches the stored one apart from capitals. The row being updated must not
    // count as its own duplicate.
    client->ClientName = "ACME";
    client->TelNo = "0123";
    EXPECT_TRUE(Sm().Client_Save(client, message_));
    EXPECT_EQ(Value("SELECT ClientName FROM tblClients WHERE ClientID = 1"), "ACME");
    EXPECT_EQ(Count("tblClients"), 1);
}

TEST_P(Hierarchy_Saves, AFailedUpdateKeepsTheRecordsId) {
    ASSERT_TRUE(Sm().Client_Save(New_Client("Acme"), message_));
    auto other = New_Client("Bravo");
    ASSERT_TRUE(Sm().Client_Save(other, message_));
    // Noted before the refusal, to show that the failed update does not clear the id as a failed
    // insert does.
    const long id = vb::CLng(other->Id);
    other->ClientName = "acme";
    EXPECT_FALSE(Sm().Client_Save(other, message_));
    EXPECT_EQ(vb::CLng(other->Id), id);
    // Saving it again still updates its own row rather than adding one.
    other->ClientName = "Charlie";
    EXPECT_TRUE(Sm().Client_Save(other, message_));
    // Had the refusal cleared the id, the save as Charlie would have inserted a third client.
    EXPECT_EQ(Count("tblClients"), 2);
    EXPECT_EQ(Sm().Get_ClientName_From_ClientID(id), "Charlie");

    // The same rule for projects: 6 tries to take the name of 5 under the same client and keeps
    // its id when refused.
    Add_Project(5, 1, "Roof");
    Add_Project(6, 1, "Wall");
    auto project = Sm().Project_Get(6);
    project->ProjectName = "ROOF";
    EXPECT_FALSE(Sm().Project_Save(project, message_));
    EXPECT_EQ(project->ProjectID, 6);
}

TEST_P(Hierarchy_Saves, DuplicateMessagesFollowTheLevelAndTheGlobalFlag) {
    Add_Client(1, "Acme");
    Add_Project(1, 1, "Roof");
    Add_Phase(1, 1, "Design");
    Add_Phase(2, 0, "Admin", "1");
    Add_Task(1, 1, "Sketch");
    Add_Task(2, 0, "Meetings", "1");
    // Holds the save as a function, not its result, because all cases write to the same message_
    // and each must run just before its text is compared.
    struct Case {
        std::function<bool()> save;
        std::string message;
    };
    // The names differ from the stored ones only in capitals and outer blanks. The message depends
    // on the level and, for phases and tasks, on the flag: a blank flag on the task gives the text
    // for a task within its phase.
    const std::vector<Case> cases = {
        {[&] { return Sm().Project_Save(New_Project(1, " roof "), message_); },
         "This project already exists in the system for this client.  Please type in a unique project name."},
        {[&] { return Sm().Phase_Save(New_Phase(1, "DESIGN  "), message_); },
         "This phase already exists in the system for this Project.  Please type in a unique phase name."},
        {[&] { return Sm().Phase_Save(New_Phase(0, "admin", "1"), message_); },
         "This global phase already exists in the system.  Please type in a unique phase name."},
        {[&] { return Sm().Task_Save(New_Task(1, " sketch", ""), message_); },
         "This task already exists in the system for this Phase.  Please type in a unique task name."},
        {[&] { return Sm().Task_Save(New_Task(0, "MEETINGS", "1"), message_); },
         "This global task already exists in the system.  Please type in a unique task name."},
    };
    for (const Case& c : cases) {
        // Cleared so that the text of the case before cannot satisfy this one.
        message_.clear();
        EXPECT_FALSE(c.save()) << c.message;
        EXPECT_EQ(message_, c.message);
    }
    // The counts are those of the rows added above, so none of the refused saves left a row.
    EXPECT_EQ(Count("tblProjects"), 1);
    EXPECT_EQ(Count("tblPhases"), 2);
    EXPECT_EQ(Count("tblTasks"), 2);
    // The same names elsewhere are free.
    EXPECT_TRUE(Sm().Project_Save(New_Project(2, "Roof"), message_));
    // Design is taken in project 1 only, and the project saved just above has become number 2. The
    // task below likewise goes under phase 2, away from the Sketch in phase 1.
    EXPECT_TRUE(Sm().Phase_Save(New_Phase(2, "Design"), message_));
    EXPECT_TRUE(Sm().Task_Save(New_Task(2, "Sketch"), message_));
}

TEST_P(Hierarchy_Saves, NewClientsAndProjectsAreGrantedToEveryResourceWhenAsked) {
    Add_Resource(1, "Ann");
    Add_Resource(2, "Bob");
    // An inactive resource, there to show that grants do not depend on the active flag: the counts
    // below are 3, not 2.
    Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, Active) VALUES (3, 'Cy', '0')");
    Set_Auto_Add_Permissions(true);
    auto client = New_Client("Acme");
    ASSERT_TRUE(Sm().Client_Save(client, message_));
    EXPECT_EQ(Count("tblResourceClientPermissions WHERE ClientID = 1"), 3);
    auto project = New_Project(1, "Roof");
    ASSERT_TRUE(Sm().Project_Save(project, message_));
    EXPECT_EQ(Count("tblResourceProjectPermissions WHERE ProjectID = 1"), 3);
    // Updates grant nothing more; phases and tasks never do.
    ASSERT_TRUE(Sm().Project_Save(project, message_));
    ASSERT_TRUE(Sm().Phase_Save(New_Phase(1, "Design"), message_));
    // Counted over the whole table, so a row granted by the second project save or by the phase
    // would show.
    EXPECT_EQ(Count("tblResourceProjectPermissions"), 3);

    Set_Auto_Add_Permissions(false);
    // With the setting off, a new project is stored without any permission rows, and the total
    // stays at 3.
    ASSERT_TRUE(Sm().Project_Save(New_Project(1, "Wall"), message_));
    EXPECT_EQ(Count("tblResourceProjectPermissions"), 3);
}

TEST_P(Hierarchy_Saves, AnUpdateKeepsParentTotalsAndGlobalFlagAndTrimsCodes) {
    Add_Client(1, "Acme");
    Add_Client(2, "Bravo");
    Set_Auto_Add_Permissions(false);
    auto project = New_Project(1, "Roof");
    // The insert stores the code with its blanks and the update trims it, so the same object gives
    // first " SC1 " and later "SC1".
    project->StandardCostCode = " SC1 ";
    // A blank flag and a blank budget time are both stored as 0.
    project->IncExpenseInBudgCalc = "";
    project->BudgetTime = "";
    ASSERT_TRUE(Sm().Project_Save(project, message_));
    EXPECT_EQ(Value("SELECT StandardCostCode FROM tblProjects WHERE ProjectID = 1"), " SC1 ");
    EXPECT_EQ(Value("SELECT IncludeExpenseInBudgetCalc FROM tblProjects WHERE ProjectID = 1"), "0");
    EXPECT_EQ(Value("SELECT BudgetTime FROM tblProjects WHERE ProjectID = 1"), "0");
    // Changes the total behind the object's back. An update that wrote totals from the object
    // would lose the 60.
    Cn().Execute("UPDATE tblProjects SET TotalTime = 60 WHERE ProjectID = 1");

    // Only an insert sets the parent. The other fields changed here are stored, but the project
    // remains with client 1.
    project->ClientID = 2;
    project->IncExpenseInBudgCalc = "1";
    project->BudgetTime = "90";
    ASSERT_TRUE(Sm().Project_Save(project, message_));
    EXPECT_EQ(Value("SELECT ClientID FROM tblProjects WHERE ProjectID = 1"), "1");
    EXPECT_EQ(Value("SELECT TotalTime FROM tblProjects WHERE ProjectID = 1"), "60");
    EXPECT_EQ(Value("SELECT StandardCostCode FROM tblProjects WHERE ProjectID = 1"), "SC1");
    EXPECT_EQ(Value("SELECT IncludeExpenseInBudgetCalc FROM tblProjects WHERE ProjectID = 1"), "1");
    EXPECT_EQ(Value("SELECT BudgetTime FROM tblProjects WHERE ProjectID = 1"), "90");

    Add_Phase(1, 1, "Design");
    Add_Phase(2, 1, "Build");
    auto task = New_Task(1, "Sketch");
    ASSERT_TRUE(Sm().Task_Save(task, message_));
    // The same holds for a task: the new phase and the global flag are ignored, while the
    // completion fields and the stop indicator are written.
    task->PhaseID = 2;
    task->GlobalTask = "1";
    task->TaskComplete = 1;
    task->StopIndicator = "Future";
    // Read day first, so 10/03/2024 is 10 March and is stored as 2024 03 10 with midnight as its
    // time.
    task->TaskCompleteDate = "10/03/2024";
    ASSERT_TRUE(Sm().Task_Save(task, message_));
    EXPECT_EQ(Value("SELECT PhaseId FROM tblTasks WHERE TaskID = 1"), "1");
    EXPECT_EQ(Value("SELECT Global FROM tblTasks WHERE TaskID = 1"), "0");
    EXPECT_EQ(Value("SELECT TaskComplete FROM tblTasks WHERE TaskID = 1"), "1");
    EXPECT_EQ(Value("SELECT TaskCompleteDate FROM tblTasks WHERE TaskID = 1"), "2024 03 10 00:00:00");
    EXPECT_EQ(Value("SELECT StopIndicator FROM tblTasks WHERE TaskID = 1"), "Future");
}

TEST_P(Hierarchy_Saves, StopDatesAreStoredInTheDatabaseFormOrEmpty) {
    Set_Auto_Add_Permissions(false);
    auto client = New_Client("Acme");
    // The day comes first here too, and the time of day is kept: 5 March 2024 at 14:07:09.
    client->Budget_StopDate = "05/03/2024 14:07:09";
    ASSERT_TRUE(Sm().Client_Save(client, message_));
    EXPECT_EQ(Value("SELECT BudgetStopDate FROM tblClients"), "2024 03 05 14:07:09");
    // The stored form reads back and saves unchanged.
    auto again = Sm().Client_Get(1);
    ASSERT_TRUE(Sm().Client_Save(again, message_));
    EXPECT_EQ(Value("SELECT BudgetStopDate FROM tblClients"), "2024 03 05 14:07:09");
    again->Budget_StopDate = "";
    ASSERT_TRUE(Sm().Client_Save(again, message_));
    EXPECT_EQ(Value("SELECT BudgetStopDate FROM tblClients"), "");
}

TEST_P(Hierarchy_Saves, OtherFailuresAreRaisedWithTheirLocationAndLeaveNothing) {
    // With a resource present and the setting on, a successful save would add a permission row, so
    // the count of 0 below means something.
    Add_Resource(1, "Ann");
    Set_Auto_Add_Permissions(true);
    auto client = New_Client("Acme");
    // A text that is no date raises a type mismatch. The save does not return false for it, as
    // that answer is for duplicate names.
    client->Budget_StopDate = "not a date";
    const vb::Error e = Error_Of([&] { Sm().Client_Save(client, message_); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    EXPECT_TRUE(Ends_With(e.source, "..Business Services..clsSystemManager..Client_Save")) << e.source;
    EXPECT_EQ(vb::CLng(client->Id), 0);
    EXPECT_EQ(Count("tblClients"), 0);
    EXPECT_EQ(Count("tblResourceClientPermissions"), 0);

    auto phase = New_Phase(1, std::string(500, 'x'));  // longer than the column
    const vb::Error p = Error_Of([&] { Sm().Phase_Save(phase, message_); });
    // The number itself is left open. The tests require only that an error is raised, that it
    // names Phase_Save and that the phase gets no id.
    EXPECT_NE(p.number, 0);
    EXPECT_TRUE(Ends_With(p.source, "..clsSystemManager..Phase_Save")) << p.source;
    EXPECT_EQ(phase->PhaseID, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Hierarchy_Saves, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
