// New ids beside the server's upkeep: a save that takes a new project,
// phase or task id goes through while another session holds the lock that
// autovacuum takes on those tables, two desktops saving at once still get
// distinct ids, and an id taken in an inner transaction stays locked until
// the outer one ends.
#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "Masterdata_Fixture.h"
#include "ado/Dialect.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"

namespace {

class New_Id_Lock : public masterdata_test::Hierarchy_Test {
protected:
    void SetUp() override {
        Hierarchy_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Set_Auto_Add_Permissions(false);
        Add_Client(1, "Acme");
        Add_Project(1, 1, "Roof");
        Add_Phase(1, 1, "Design");
    }
    static std::shared_ptr<clsTask> New_Task(const std::string& name) {
        auto t = std::make_shared<clsTask>();
        t->PhaseID = 1;
        t->TaskName = name;
        t->GlobalTask = "0";
        t->Active = "1";
        return t;
    }
    // The time a blocked statement may wait before it fails, on a
    // connection of the server: long enough for a loaded machine, short
    // enough that a save queued behind a lock fails the test rather than
    // hanging it.
    static void Bound_Lock_Waits(ado::Connection& cn, const char* wait) {
        cn.Execute(std::string("SET lock_timeout = '") + wait + "'");
    }
    std::string message_;
};

TEST(New_Id_Lock_Keys, EveryTableOfTheSchemaHasItsOwnKey) {
    const hvdb::Schema schema = QX_Schema();
    std::set<std::int32_t> keys;
    for (const hvdb::Table& table : schema.Tables())
        EXPECT_TRUE(keys.insert(ado::Dialect::New_Id_Lock_Key(table.name)).second) << table.name;
}

// Autovacuum holds SHARE UPDATE EXCLUSIVE on the table it works on.
TEST_P(New_Id_Lock, NewProjectsPhasesAndTasksAreSavedWhileAutovacuumsLockIsHeld) {
    if (File_Database()) GTEST_SKIP() << "the file database has no autovacuum; its saves take the write lock";
    auto upkeep = Db().New_Connection();
    upkeep->BeginTrans();
    for (const char* table : {"tblProjects", "tblPhases", "tblTasks"})
        upkeep->Execute(std::string("LOCK TABLE ") + table + " IN SHARE UPDATE EXCLUSIVE MODE");
    Bound_Lock_Waits(Cn(), "5s");

    auto project = std::make_shared<clsProject>();
    project->ClientID = 1;
    project->ProjectName = "Walls";
    project->Active = "1";
    EXPECT_TRUE(Sm().Project_Save(project, message_)) << message_;
    EXPECT_EQ(project->ProjectID, 2);
    auto phase = std::make_shared<clsPhase>();
    phase->ProjectID = 2;
    phase->PhaseName = "Build";
    phase->GlobalPhase = "0";
    phase->Active = "1";
    EXPECT_TRUE(Sm().Phase_Save(phase, message_)) << message_;
    EXPECT_EQ(phase->PhaseID, 2);
    auto task = New_Task("Lay bricks");
    EXPECT_TRUE(Sm().Task_Save(task, message_)) << message_;
    EXPECT_EQ(task->TaskID, 1);
    upkeep->RollbackTrans();
    EXPECT_EQ(Count("tblTasks"), 1);
}

TEST_P(New_Id_Lock, TwoDesktopsSavingNewTasksAtOnceGetDistinctIds) {
    constexpr int kDesktops = 2;
    constexpr int kTasks = 25;
    std::vector<std::thread> desktops;
    std::vector<std::vector<long>> ids(kDesktops);
    std::vector<std::string> failures(kDesktops);
    for (int d = 0; d < kDesktops; ++d) {
        desktops.emplace_back([&, d, connection = Db().New_Connection()] {
            General::Use_Connection(connection, Kind());
            try {
                clsSystemManager manager;
                std::string message;
                for (int i = 0; i < kTasks; ++i) {
                    auto task = New_Task("Task " + std::to_string(d) + "." + std::to_string(i));
                    if (!manager.Task_Save(task, message)) failures[d] = message;
                    ids[d].push_back(task->TaskID);
                }
            } catch (const vb::Error& e) {
                failures[d] = e.description;
            }
            General::Drop_Connection();
        });
    }
    for (std::thread& t : desktops) t.join();
    std::set<long> distinct;
    for (int d = 0; d < kDesktops; ++d) {
        EXPECT_EQ(failures[d], "") << "desktop " << d;
        distinct.insert(ids[d].begin(), ids[d].end());
    }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(kDesktops * kTasks));
    EXPECT_EQ(Count("tblTasks"), kDesktops * kTasks);
}

// A nested BeginTrans is a savepoint: an id taken under one that is kept
// stays locked until the outer transaction ends; one that is undone gives
// its lock back with its rows.
TEST_P(New_Id_Lock, AnIdTakenInAnInnerTransactionIsLockedUntilTheOuterOneEnds) {
    if (File_Database()) GTEST_SKIP() << "the file database locks the whole file from the outer BeginTrans";
    auto other = Db().New_Connection();
    Bound_Lock_Waits(*other, "200ms");
    const std::string other_lock = ado::Dialect(Kind(), other->Server_Engine()).Lock_Statement("tblTasks");
    const auto other_takes_the_lock = [&] {
        other->BeginTrans();
        bool taken = true;
        try {
            other->Execute(other_lock);
        } catch (const vb::Error&) {
            taken = false;
        }
        other->RollbackTrans();
        return taken;
    };

    Cn().BeginTrans();
    Cn().BeginTrans();
    EXPECT_EQ(General::MaxPlusOneId("tblTasks", "TaskID"), 1);
    Cn().CommitTrans();
    EXPECT_FALSE(other_takes_the_lock());
    Cn().CommitTrans();
    EXPECT_TRUE(other_takes_the_lock());

    Cn().BeginTrans();
    Cn().BeginTrans();
    EXPECT_EQ(General::MaxPlusOneId("tblTasks", "TaskID"), 1);
    Cn().RollbackTrans();
    EXPECT_TRUE(other_takes_the_lock());
    Cn().RollbackTrans();
}

INSTANTIATE_TEST_SUITE_P(Engines, New_Id_Lock, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
