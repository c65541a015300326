// The week save under several desktops: a save whose edit lock was taken
// away is refused and changes nothing; a save measures its budget change
// against the rows it replaces, whoever wrote them; and expense approvals
// and week saves on two connections never deadlock into the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>

#include "services/core/clsSystemManager.h"
#include "services/core/Password_Hash.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/expenses/colExpenses.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/tests/Budget_Fixture.h"
#include "testkit/Settings_Scope.h"

namespace budget_test {
namespace {

using M = clsTS_Budget_Manager;

const vb::Date kWeek = vb::DateSerial(2003, 3, 10);
constexpr long kResource = 7;
constexpr long kTimesheet = 1;
constexpr long kAnn = 1;    // the resource's user, at one desktop or two
constexpr long kAdmin = 2;  // the administrator

class Week_Save : public Budget_Test {
protected:
    void SetUp() override {
        Budget_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Standard_Hierarchy();
        Add_Week(kTimesheet, kResource, kWeek);
        Add_User(kAnn, "ANN", "F", "S", Password_Hash::Hash("pw"));
        Add_User(kAdmin, "ADMIN");
    }

    // A week of one line on task 10: `minutes` on Monday, charge and cost
    // one and a half and a half of them.
    static std::vector<Line> Week_Of(long minutes) {
        return {Make_Line(1, 2, 3, 10, {{0, Cell{minutes, minutes * 1.5, minutes * 0.5}}})};
    }
    // The minutes every level's running total holds, if they all agree.
    long Total_Minutes() {
        const long task = vb::CLng(Totals(M::Task, 10).time);
        for (Level level : kAllLevels)
            if (vb::CLng(Totals(level, level == M::Task ? 10 : level + 1).time) != task) return -1;
        return task;
    }
    long Stored_Minutes() { return Stored(M::Task, 10).time.IsNull() ? 0 : vb::CLng(Stored(M::Task, 10).time); }

    // Ann logs on at a second desktop, which clears her locks.
    void Log_On_Elsewhere() {
        long user = 0;
        ASSERT_EQ(system_.Login("ann", "pw", user), kAnn);
    }

    hv::test::Settings_Scope settings_;
    clsSystemManager system_;  // drops the thread's connection when it goes, so it lives as long as the test
    clsTS_General_Manager general_;
};

// An administrator releases desktop 1's lock, opens the week and saves 480
// minutes; desktop 1 then saves 60.  The totals used to read 540 with 60
// stored, and nobody was told.
TEST_P(Week_Save, ASaveAfterItsLockWasTakenAwayIsRefusedNamingTheHolder) {
    M desk_manager, admin_manager;
    Timesheet_Window desk(Cn(), desk_manager, kResource, kAnn);
    Timesheet_Window admin(Cn(), admin_manager, kResource, kAdmin);
    desk.Open_Week(kTimesheet, kWeek);

    general_.Admin_TS_Release_Lock(kTimesheet);
    admin.Open_Week(kTimesheet, kWeek);
    ASSERT_TRUE(admin.Apply(Week_Of(480)));
    ASSERT_TRUE(admin.Save_Errors().empty());

    ASSERT_TRUE(desk.Apply(Week_Of(60)));
    ASSERT_EQ(desk.Save_Errors().size(), 1u);
    const vb::Error& refusal = desk.Save_Errors()[0];
    EXPECT_EQ(refusal.number, timesheet_errors::kLockedElsewhere);
    EXPECT_EQ(refusal.description, "The timesheet is now being edited by ADMIN, so your changes were not saved.");
    EXPECT_TRUE(Ends_With(refusal.source, "..clsTS_Grid_Manager..Timesheet_Save")) << refusal.source;

    EXPECT_EQ(Stored_Minutes(), 480);
    EXPECT_EQ(Total_Minutes(), 480);
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

TEST_P(Week_Save, ASaveThatNoLongerHoldsItsLockChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        long number;
        std::string description;
    };
    const std::string released = "The timesheet is no longer locked for you to edit, so your changes were not saved.";
    const Case cases[] = {
        {"released by an administrator", [&] { general_.Admin_TS_Release_Lock(kTimesheet); },
         timesheet_errors::kLockedElsewhere, released},
        {"released and taken by another user",
         [&] {
             general_.Admin_TS_Release_Lock(kTimesheet);
             clsTS_Grid_Manager().Timesheet_Lock_Status_Set(kTimesheet, kAdmin, true);
         },
         timesheet_errors::kLockedElsewhere, "The timesheet is now being edited by ADMIN, so your changes were not saved."},
        {"cleared by the user's logon at another desktop", [&] { Log_On_Elsewhere(); },
         timesheet_errors::kLockedElsewhere, released},
        {"taken by a user who no longer exists",
         [&] {
             general_.Admin_TS_Release_Lock(kTimesheet);
             clsTS_Grid_Manager().Timesheet_Lock_Status_Set(kTimesheet, 99, true);
         },
         timesheet_errors::kLockedElsewhere,
         "The timesheet is now being edited by another user, so your changes were not saved."},
        {"the week deleted", [&] { Cn().Execute("DELETE FROM tblTimesheets WHERE TimesheetID = 1"); },
         timesheet_errors::kTimesheetGone, "TimeSheet No Longer Exists."},
    };
    M manager;
    Timesheet_Window desk(Cn(), manager, kResource, kAnn);
    desk.Open_Week(kTimesheet, kWeek);
    ASSERT_TRUE(desk.Apply(Week_Of(120)));
    size_t errors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Count("tblTimesheets") == 0) Add_Week(kTimesheet, kResource, kWeek);
        general_.Admin_TS_Release_Lock(kTimesheet);
        desk.Open_Week(kTimesheet, kWeek);
        c.meanwhile();
        ASSERT_TRUE(desk.Apply(Week_Of(60)));
        ASSERT_EQ(desk.Save_Errors().size(), ++errors);
        EXPECT_EQ(desk.Save_Errors().back().number, c.number);
        EXPECT_EQ(desk.Save_Errors().back().description, c.description);
        EXPECT_EQ(Stored_Minutes(), 120);
        EXPECT_EQ(Total_Minutes(), 120);
    }
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

// Ann at two desktops.  While her first desktop holds the week, the second
// finds it locked and its save is refused; once her logon at the second
// desktop has cleared the lock and the second desktop has opened and saved
// the week, the first desktop's save no longer holds its lock and is
// refused, rather than silently overwriting the second's.
TEST_P(Week_Save, TheSameUsersSecondDesktopFindsTheWeekLockedAndNeitherOverwritesTheOther) {
    M first_manager, second_manager;
    Timesheet_Window first(Cn(), first_manager, kResource, kAnn);
    Timesheet_Window second(Cn(), second_manager, kResource, kAnn);
    first.At_Desktop("first desktop");
    second.At_Desktop("second desktop");
    const std::string refused = "The timesheet is now being edited by ANN, so your changes were not saved.";
    clsTS_Grid_Manager grid;

    first.Open_Week(kTimesheet, kWeek);
    General::Use_Desktop_Session_Token("second desktop");
    EXPECT_FALSE(grid.Timesheet_Lock_Try(kTimesheet, kAnn));
    EXPECT_TRUE(grid.Is_Timesheet_Locked(kTimesheet, kAnn)) << "the window opens it read-only";
    grid.Timesheet_Lock_Status_Set(kTimesheet, 0, false);  // its window closing
    EXPECT_EQ(Error_Of([&] { second.Open_Week(kTimesheet, kWeek); }).number, timesheet_errors::kLockedElsewhere);
    const vb::Error save = Error_Of([&] {
        grid.Timesheet_Save(kTimesheet, kResource, Entries_Of(Week_Of(120), kWeek), second_manager);
    });
    EXPECT_EQ(save.number, timesheet_errors::kLockedElsewhere);
    EXPECT_EQ(save.description, refused);
    EXPECT_EQ(Stored_Minutes(), 0);

    ASSERT_TRUE(first.Apply(Week_Of(60)));
    EXPECT_TRUE(first.Save_Errors().empty()) << "the lock held all along";
    EXPECT_EQ(Stored_Minutes(), 60);

    General::Use_Desktop_Session_Token("second desktop");
    Log_On_Elsewhere();
    second.Open_Week(kTimesheet, kWeek);
    ASSERT_TRUE(second.Apply(Week_Of(480)));
    EXPECT_TRUE(second.Save_Errors().empty());

    ASSERT_TRUE(first.Apply(Week_Of(30)));
    ASSERT_EQ(first.Save_Errors().size(), 1u);
    EXPECT_EQ(first.Save_Errors()[0].number, timesheet_errors::kLockedElsewhere);
    EXPECT_EQ(first.Save_Errors()[0].description, refused);
    EXPECT_EQ(Stored_Minutes(), 480);
    EXPECT_EQ(Total_Minutes(), 480);
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

// A lock that an older desktop took names only its user: that user's
// windows take it over and save as before.
TEST_P(Week_Save, AnOlderDesktopsLockWithoutASessionIsHonouredAsTheUsers) {
    M manager;
    Timesheet_Window desk(Cn(), manager, kResource, kAnn);
    desk.At_Desktop("new desktop");
    Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = ?, Lock_Token = NULL WHERE TimesheetID = ?",
                 {Long_Param(kAnn), Long_Param(kTimesheet)});
    General::Use_Desktop_Session_Token("new desktop");
    EXPECT_FALSE(clsTS_Grid_Manager().Is_Timesheet_Locked(kTimesheet, kAnn));
    desk.Open_Week(kTimesheet, kWeek);
    ASSERT_TRUE(desk.Apply(Week_Of(60)));
    EXPECT_TRUE(desk.Save_Errors().empty());
    EXPECT_EQ(Stored_Minutes(), 60);
}

// An approver approves batches of claims whose hierarchy rows run against
// the order a week save takes them in, while a desktop saves a week
// booking the same rows, on two connections at once, round after round.
TEST_P(Week_Save, ExpenseApprovalsAndWeekSavesNeverDeadlockIntoTheCaller) {
    constexpr long kChains = 6;
    constexpr int kRounds = 12;
    constexpr long kApprover = 10;
    Add_User(kApprover, "APPROVER");
    Cn().Execute("INSERT INTO tblResources (ResourceId, ResourceName, ExpenseSignOff1) VALUES (?, 'Ann', ?)",
                 {Long_Param(kResource), Long_Param(kApprover)});
    Cn().Execute("UPDATE tblSystemOptions SET IncludeExpenseInBudgetCalc = '1'");
    // Chain c: client 100+c, project 200+c, phase 300+c, task 400+c.
    for (long c = 1; c <= kChains; ++c) {
        Add(M::Client, 100 + c, "Client " + std::to_string(c));
        Add(M::Project, 200 + c, "Project " + std::to_string(c), 100 + c);
        Add(M::Phase, 300 + c, "Phase " + std::to_string(c), 200 + c);
        Add(M::Task, 400 + c, "Task " + std::to_string(c), 300 + c);
    }
    // Round r's claims: ids ascending, chains descending.
    auto claim_id = [](int round, long k) { return round * 100L + k; };
    for (int round = 0; round < kRounds; ++round)
        for (long k = 1; k <= kChains; ++k) {
            const long chain = kChains + 1 - k;
            Cn().Execute("INSERT INTO tblExpenses (ExpenseID, ResourceID, StatusID, ExpenseValue, ClientId, ProjectId, "
                         "PhaseId, TaskId) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                         {Long_Param(claim_id(round, k)), Long_Param(kResource), Double_Param(2.5),
                          Long_Param(100 + chain), Long_Param(200 + chain), Long_Param(300 + chain),
                          Long_Param(400 + chain)});
        }

    const int kind = Kind();
    std::atomic<int> approval_errors{0};
    std::vector<vb::Error> save_errors;
    std::latch start(2);
    auto approver = [&](std::shared_ptr<ado::Connection> cn) {
        General::Use_Connection(cn, kind);
        General::Set_Current_User_Id(kApprover);
        clsExpenseComponent expenses;
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            auto batch = std::make_shared<colExpenses>();
            for (long k = 1; k <= kChains; ++k)
                batch->Add(claim_id(round, k), "", 0, 0, "", 0, 0, "", 0, "", 0, 0, 0, 0, "", 1, 0, 0, 0, 0, "", "", "",
                           "", "", "", "");
            try {
                expenses.Approve_Expenses(batch);
            } catch (const vb::Error&) {
                ++approval_errors;
            }
        }
        General::Drop_Connection();
    };
    auto desktop = [&](std::shared_ptr<ado::Connection> cn) {
        General::Use_Connection(cn, kind);
        M manager;
        Timesheet_Window window(*cn, manager, kResource, kAnn);
        window.Open_Week(kTimesheet, kWeek);
        start.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            std::vector<Line> lines;
            for (long c = 1; c <= kChains; ++c)
                lines.push_back(Make_Line(100 + c, 200 + c, 300 + c, 400 + c,
                                          {{static_cast<int>(c % 7), Cell{30 + round, 10.0 + round, 5}}}));
            window.Apply(lines);
        }
        save_errors = window.Save_Errors();
        General::Drop_Connection();
    };
    std::thread a(approver, Db().New_Connection()), b(desktop, Db().New_Connection());
    a.join();
    b.join();

    EXPECT_EQ(approval_errors, 0);
    for (const vb::Error& e : save_errors) ADD_FAILURE() << e.number << " " << e.description << " (" << e.source << ")";
    EXPECT_EQ(Count("tblExpenses WHERE StatusID = 5"), kRounds * kChains);
    EXPECT_TRUE(Totals_Match_Stored_Rows());
}

INSTANTIATE_TEST_SUITE_P(Engines, Week_Save, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace budget_test
