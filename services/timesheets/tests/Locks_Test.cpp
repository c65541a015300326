// The week's edit lock and the loading of its lines: who counts as holding
// a week, taking and releasing only one's own lock, two desktops racing
// for one week, the lock moving with the loaded week, the lines' order,
// and the print rows each user clears.
#include <latch>
#include <thread>

#include "services/core/Desktop_Session.h"
#include "services/core/clsSystemManager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/tests/Timesheet_Fixture.h"
#include "vb/Strings.h"

namespace timesheet_test {
namespace {

class TimesheetLocks : public Timesheet_Test {
protected:
    // Both weeks start unlocked and belong to resource 1. The repeated check for a skipped or
    // failed base set-up keeps these inserts from running without a database.
    void SetUp() override {
        Timesheet_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(1, "Ann");
        Add_Week(10, 1, Day(2003, 3, 3));
        Add_Week(11, 1, Day(2003, 3, 10));
    }
    // Writes the lock columns directly, past the manager's own rules, so a test can build states
    // such as a flag without a holder. It sets neither a lock date nor a desktop session.
    void Set_Lock(long id, const std::string& locked, const vb::Variant& user) {
        Cn().Execute("UPDATE tblTimesheets SET Locked = ?, UserID = ? WHERE TimesheetID = ?",
                     {Text_Param(locked), Any_Long(user), Long_Param(id)});
    }
    // Joins flag and holder into one text: "1/5" is held by user 5, "0/5" was released with the
    // user id left behind, and "0/" has no holder.
    std::string Lock_Of(long id) {
        return Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}) + "/" +
               Value("SELECT UserID FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)});
    }
    clsTS_Grid_Manager grid;
};

// A week counts as locked only when the flag is 1 and the holder is known and is not the caller. A
// leftover user id with flag 0 does not block, and neither does a flag without a holder. An
// unknown week counts as not locked.
TEST_P(TimesheetLocks, LockedMeansHeldBySomebodyElse) {
    struct Case {
        const char* name;
        std::string locked;
        vb::Variant holder;
        bool expected;
    };
    const Case cases[] = {
        {"held by the caller", "1", 5, false},
        {"held by another user", "1", 6, true},
        {"released by another user", "0", 6, false},
        {"no holder", "1", vb::Null, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Set_Lock(10, c.locked, c.holder);
        EXPECT_EQ(grid.Is_Timesheet_Locked(10, 5), c.expected);
    }
    EXPECT_FALSE(grid.Is_Timesheet_Locked(999, 5)) << "no such week";
}

TEST_P(TimesheetLocks, TakingAndReleasing) {
    grid.Timesheet_Lock_Status_Set(10, 5, true);
    EXPECT_EQ(Lock_Of(10), "1/5");
    grid.Timesheet_Lock_Status_Set(10, 5, true);  // taking one's own lock again is fine
    EXPECT_TRUE(grid.Is_Timesheet_Locked(10, 6));

    // Moves the clock on so that the release can be told from the taking: the lock date must end
    // five minutes later, which shows that releasing writes it too.
    Clock().Advance("n", 5);
    grid.Timesheet_Lock_Status_Set(10, 5, false);
    EXPECT_EQ(Lock_Of(10), "0/5") << "a release with a user id leaves that user";
    EXPECT_EQ(Date_Value("SELECT Lock_Date FROM tblTimesheets WHERE TimesheetID = 10"),
              vb::DateAdd("n", 5, Test_Now()));
    EXPECT_NO_THROW(grid.Timesheet_Lock_Status_Set(999, 5, true)) << "a missing week is no error";
}

// One user at two desktops: logging out at one frees the weeks it holds
// and an older desktop's, and leaves the other desktop's week held.
TEST_P(TimesheetLocks, LoggingOutFreesOnlyThisDesktopsWeeks) {
    // A lock belongs to the desktop whose token is in force when it is taken. Week 10 is therefore
    // held by the first desktop and week 11 by the second, though the user is the same.
    General::Use_Desktop_Session_Token("first desktop");
    grid.Timesheet_Lock_Status_Set(10, 5, true);
    General::Use_Desktop_Session_Token("second desktop");
    grid.Timesheet_Lock_Status_Set(11, 5, true);
    Add_Week(12, 1, Day(2003, 3, 17));
    Set_Lock(12, "1", 5);  // an older desktop's lock, with no session
    // Runs while the second desktop's token is in force, so that is the desktop logging out.
    // Matching on the user alone would also free week 10, which is still open on the first
    // desktop.
    clsSystemManager().LogOut(5, 1);
    EXPECT_EQ(Lock_Of(10), "1/5") << "the first desktop keeps its week";
    EXPECT_EQ(Lock_Of(11), "0/5");
    EXPECT_EQ(Lock_Of(12), "0/5");
}

TEST_P(TimesheetLocks, AnotherUsersLockIsNeitherTakenNorReleased) {
    grid.Timesheet_Lock_Status_Set(10, 6, true);
    // The three calls answer a foreign lock differently: setting it raises an error, trying
    // returns false, and releasing does nothing and says nothing. In each case the holder stays as
    // it was.
    const vb::Error e = Error_Of([&] { grid.Timesheet_Lock_Status_Set(10, 5, true); });
    EXPECT_EQ(e.number, timesheet_errors::kLockedElsewhere);
    EXPECT_EQ(e.description, "The timesheet is currently being edited by another user.");
    EXPECT_TRUE(Ends_With(e.source, "..clsTS_Grid_Manager..Timesheet_Lock_Status_Set"));
    EXPECT_FALSE(grid.Timesheet_Lock_Try(10, 5));
    EXPECT_EQ(Lock_Of(10), "1/6");

    grid.Timesheet_Lock_Status_Set(10, 5, false);
    Log_In(5);
    grid.Timesheet_Lock_Status_Set(10, 0, false);  // the window's release: user 0, caller logged in
    EXPECT_EQ(Lock_Of(10), "1/6");

    // With user 0 the release goes by the logged-in user, so it works once user 6 is logged in. It
    // also writes the 0 as holder, giving "0/0", where a release with a user id would leave that
    // id.
    Log_In(6);
    grid.Timesheet_Lock_Status_Set(10, 0, false);
    EXPECT_EQ(Lock_Of(10), "0/0");
}

TEST_P(TimesheetLocks, TwoUsersRacingForOneWeekExactlyOneGetsIt) {
    const int kind = Kind();
    // Each thread gets a connection of its own, so the two attempts meet in the database and not
    // on a shared connection. Both connections are reused for all ten rounds.
    auto first = Db().New_Connection();
    auto second = Db().New_Connection();
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        Set_Lock(11, "0", vb::Null);
        bool got[2] = {false, false};
        // Holds both threads until each has set up its connection, so the attempts fall as close
        // together as possible. Without it the first thread could finish before the second began,
        // and nothing would be raced.
        std::latch start(2);
        auto desk = [&](int n, std::shared_ptr<ado::Connection> cn) {
            General::Use_Connection(cn, kind);
            start.arrive_and_wait();
            // The threads write to separate elements, and the results are read after both joins,
            // so the array needs no lock. The users are 100 and 101, which lets the stored holder
            // be matched with the thread that won.
            got[n] = clsTS_Grid_Manager().Timesheet_Lock_Try(11, 100 + n);
            General::Drop_Connection();
        };
        std::thread a(desk, 0, first), b(desk, 1, second);
        a.join();
        b.join();
        // Unequal results mean exactly one success; two winners or two losers would both fail
        // here. The holder in the database must then be that winner.
        EXPECT_NE(got[0], got[1]);
        EXPECT_EQ(Lock_Of(11), "1/" + std::to_string(got[0] ? 100 : 101));
    }
}

// The date comes back through the first argument: the latest week of the resource that is not
// locked. With week 11 locked the answer falls back from 10 to 3 March.
TEST_P(TimesheetLocks, LatestFreeWeek) {
    vb::Date found = Day(2001, 1, 1);
    EXPECT_TRUE(grid.Get_Latest_Timesheet_With_No_Lock(found, 1));
    EXPECT_EQ(found, Day(2003, 3, 10));
    Set_Lock(11, "1", 5);
    EXPECT_TRUE(grid.Get_Latest_Timesheet_With_No_Lock(found, 1));
    EXPECT_EQ(found, Day(2003, 3, 3));
    Set_Lock(10, "1", 5);
    // Set back to a date that no week has, so the last check can show that a failed search leaves
    // the argument untouched.
    found = Day(2001, 1, 1);
    EXPECT_FALSE(grid.Get_Latest_Timesheet_With_No_Lock(found, 1));
    EXPECT_EQ(found, Day(2001, 1, 1));
}

class TimesheetLoad : public TimesheetLocks {
protected:
    void SetUp() override {
        TimesheetLocks::SetUp();
        // Tested again at this level, because a return from the parent's set-up does not stop this
        // one.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Hierarchy(1, "Beta");
        Add_Hierarchy(2, "Alpha");
        Add_Hierarchy(3, "Gone");
        // Lines 0..3 of week 11; line 3 books a task that no longer exists.
        Add_Entry(11, 1, Day(2003, 3, 10), 0, 1, 60, "b");
        Add_Entry(11, 1, Day(2003, 3, 11), 0, 1, 30, "b");
        Add_Entry(11, 1, Day(2003, 3, 10), 1, 2, 45, "c");
        Add_Entry(11, 1, Day(2003, 3, 10), 2, 1, 15, "a");
        Add_Entry(11, 1, Day(2003, 3, 12), 3, 3, 90, "z");
        Cn().Execute("DELETE FROM tblTasks WHERE TaskID = 3000");
    }
    std::vector<long> Lines(const std::string& order) {
        ado::Recordset rs = grid.DW_Get_Timesheet_Recordset(order, 0, 11, 5, 1);
        std::vector<long> lines;
        for (; !rs.EOF_(); rs.MoveNext()) lines.push_back(vb::CLng(rs["LineNum"]));
        return lines;
    }
};

TEST_P(TimesheetLoad, LinesComeInTheClientsOrderThenByLine) {
    struct Case {
        std::string order;
        std::vector<long> lines;
    };
    const Case cases[] = {
        {"C.ClientName", {1, 0, 0, 2}},
        {"C.ClientName Desc", {0, 0, 2, 1}},
        {"TimeData.Description", {2, 0, 0, 1}},
        {"Pro.ProjectName", {1, 0, 0, 2}},
        {"", {0, 0, 1, 2}},
        // Not a term the window builds: the lines' own order, nothing else.
        {"LineNum DESC; DELETE FROM tblTimesheets", {0, 0, 1, 2}},
        {"(SELECT 1)", {0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(Lines(c.order), c.lines);
    }
    // Both weeks are still there, so the statement appended to the order text was not run.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblTimesheets"), 2);
}

TEST_P(TimesheetLoad, ResultColumnsInTheirOrder) {
    ado::Recordset rs = grid.DW_Get_Timesheet_Recordset("C.ClientName", 0, 11, 5, 1);
    const std::vector<std::string> expected = {
        "WorkDate", "ClientID", "ProjectID", "ProjectName", "PhaseID", "PhaseName", "TaskID", "TaskName",
        "OverTime", "StartTime", "EndTime", "PauseTime", "CurrentCharge", "CurrentCost", "ChargeRate",
        "CostRate", "UDF1", "UDF2", "UDF3", "Description", "Notes", "LineNum", "TimeInMins", "ClientName",
        "Project_Description"};
    // Must hold before the loop, which reads the fields by position. Names are then compared
    // without regard to case, so a change of position or spelling fails but a change of case does
    // not.
    ASSERT_EQ(rs.FieldCount(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(vb::LCase(rs.Fields(static_cast<int>(i)).Name()), vb::LCase(expected[i]));
    EXPECT_EQ(vb::Text(rs["ClientName"]), "Client Alpha");
    EXPECT_EQ(vb::Text(rs["Project_Description"]), "About Alpha");
    EXPECT_EQ(vb::CDate(rs["WorkDate"]), Day(2003, 3, 10));
}

TEST_P(TimesheetLoad, LoadingMovesTheLock) {
    // The second argument is the week being left, with 0 for none, and the third is the week to
    // load. With no week left, week 10 is not touched and keeps its empty holder.
    grid.DW_Get_Timesheet_Recordset("", 0, 11, 5, 1);
    EXPECT_EQ(Lock_Of(11), "1/5");
    EXPECT_EQ(Lock_Of(10), "0/");

    grid.DW_Get_Timesheet_Recordset("", 11, 10, 5, 1);
    EXPECT_EQ(Lock_Of(10), "1/5");
    // The week left is released in the form with user 0, hence "0/0" and not "0/5".
    EXPECT_EQ(Lock_Of(11), "0/0");

    // Here the week left is also the week loaded. Releasing it after taking it would leave the
    // user editing a week without a lock.
    grid.DW_Get_Timesheet_Recordset("", 10, 10, 5, 1);  // reloading the same week keeps it
    EXPECT_EQ(Lock_Of(10), "1/5");
}

// When the new week cannot be taken, the load fails and the user still holds week 10. The old lock
// must therefore not be given up before the new one is certain.
TEST_P(TimesheetLoad, LoadingAWeekHeldElsewhereKeepsTheWeekLeft) {
    grid.DW_Get_Timesheet_Recordset("", 0, 10, 5, 1);
    Set_Lock(11, "1", 6);
    EXPECT_EQ(Error_Of([&] { grid.DW_Get_Timesheet_Recordset("", 10, 11, 5, 1); }).number,
              timesheet_errors::kLockedElsewhere);
    EXPECT_EQ(Lock_Of(10), "1/5");
    EXPECT_EQ(Lock_Of(11), "1/6");
}

TEST_P(TimesheetLocks, EachUserClearsOnlyTheirOwnPrintRows) {
    auto add_row = [&](long resource, long user) {
        Cn().Execute("INSERT INTO tblReportTimeSheetData (ID, UserID, LineNum) VALUES (?, ?, 0)",
                     {Long_Param(resource), Long_Param(user)});
    };
    add_row(1, 5);
    add_row(2, 5);
    // Resource 5 under user 6 tells the two columns apart: clearing by the ID column instead of
    // the user would delete this row when user 5 clears.
    add_row(5, 6);  // user 6's print of resource 5
    add_row(1, 6);
    Log_In(5);
    // Takes no user id and goes by the logged-in user, so the log-in has to come first.
    grid.DW_Clear_Down_Timesheet_Report_Data();
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblReportTimeSheetData WHERE UserID = 5"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblReportTimeSheetData WHERE UserID = 6"), 2);

    add_row(1, 5);
    // Returns false although it did its work: the two rows of user 6 are gone and the one row of
    // user 5 remains. The user comes from the argument here, not from the log-in.
    EXPECT_FALSE(grid.DW_Clear_ReportTimesheetData_Table(6));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblReportTimeSheetData"), 1);
}

// The derived fixture inherits the helpers but not the tests, so each of the two suites needs its
// own line to run on the engines.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetLocks, hv::test::All_Engines(), hv::test::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetLoad, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace timesheet_test
