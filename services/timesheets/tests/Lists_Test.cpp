// The approvers' and administrators' lists: who sees which week at which
// level, the level flags, the week's minutes, nothing versus an empty
// list, the same date bounds on every engine, and the lock list with its
// release.
#include <set>

#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/tests/Timesheet_Fixture.h"

namespace timesheet_test {
namespace {

class TimesheetLists : public Timesheet_Test {
protected:
    // Stops when the base set-up was skipped or failed, since the rows below need its database.
    void SetUp() override {
        Timesheet_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (long u : {10, 11, 12, 13, 20, 21}) Add_User(u, "user" + std::to_string(u));
        // The first four numbers are the approvers of levels 1 to 4 and the fifth is the
        // administrator. Both 0 and Null stand for nobody. Resource 1 names user 13 at level 3 and
        // user 20 as administrator, so both should see its level 3 week.
        Add_Resource(1, "Gap", {10, 11, 13, 0, 20});
        Add_Resource(2, "Full", {10, 11, 12, 13, 0});
        Add_Resource(3, "Admin only", {vb::Null, vb::Null, vb::Null, vb::Null, 21});
        Add_Hierarchy(1, "A");
        const vb::Date submitted = vb::DateTime(2003, 3, 20, 9, 15, 0);
        // The number after the date is the status, and 1 to 3 mean waiting at that level. Weeks 5
        // and 6 are the exceptions to be left out of the approvers' lists: 5 has status 1 but no
        // submit date, and 6 was submitted but has status 5.
        Add_Week(1, 2, Day(2003, 3, 10), 1, submitted);
        Add_Week(2, 2, Day(2003, 3, 17), 2, submitted);
        Add_Week(3, 2, Day(2003, 3, 24), 3, submitted);
        Add_Week(4, 1, Day(2003, 3, 10), 3, submitted);
        Add_Week(5, 2, Day(2003, 3, 31), 1);  // never submitted
        Add_Week(6, 2, Day(2003, 3, 3), 5, submitted);
        Add_Week(7, 3, Day(2003, 3, 3), 1, submitted);
        Add_Week(8, 3, Day(2003, 3, 10), 2, submitted);
        Add_Week(9, 3, Day(2003, 3, 17), 3, submitted);
    }
    // Gives an empty set for a null list as well as for an empty one, so a test that cares about
    // the difference checks the pointer itself. Being a set, it also ignores the order of the
    // list.
    static std::set<long> Ids(const std::shared_ptr<colTimesheets>& list) {
        std::set<long> ids;
        if (list)
            for (const auto& t : *list) ids.insert(t->TimeSheetId);
        return ids;
    }
    clsTS_General_Manager general;
};

TEST_P(TimesheetLists, EachApproverSeesTheWeeksWaitingForThem) {
    struct Case {
        const char* name;
        long user;
        // The levels asked for. All four false means no restriction, not an empty choice.
        bool l1, l2, l3, l4;
        std::set<long> expected;
    };
    // User 21 administers resource 3, whose weeks 7, 8 and 9 wait at levels 1, 2 and 3; asking for
    // levels 1 and 3 leaves out week 8. User 10 asking for level 2 gets nothing, because the weeks
    // waiting there belong to other approvers.
    const Case cases[] = {
        {"level 1 approver", 10, false, false, false, false, {1}},
        {"level 2 approver", 11, false, false, false, false, {2}},
        {"level 3 approver of one resource", 12, false, false, false, false, {3}},
        {"administrator sees level 3 named for another user", 20, false, false, false, false, {4}},
        {"that other user too", 13, false, false, false, false, {4}},
        {"levels 1 and 3 only", 21, true, false, true, false, {7, 9}},
        {"no level chosen: every level", 21, false, false, false, false, {7, 8, 9}},
        {"level 1 approver looking at level 2", 10, false, true, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = general.Get_Timesheets(c.user, -1, c.l1, c.l2, c.l3, c.l4);
        // Some week waits at the levels asked for in each case, so even the case that expects no
        // ids must return a list.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(Ids(list), c.expected);
    }
    // The second argument limits the list to one resource, and -1 takes all of them. User 21 has
    // no role for resource 2, so that filter leaves an empty set.
    EXPECT_EQ(Ids(general.Get_Timesheets(21, 3, false, false, false, false)), (std::set<long>{7, 8, 9}));
    EXPECT_EQ(Ids(general.Get_Timesheets(21, 2, false, false, false, false)), (std::set<long>{}));
}

// Null means that no week waits under the given filters, whoever asks: resource 99 has none and no
// week has status 4. For user 12 at level 1, weeks 1 and 7 do wait, but for others, so the result
// is a list with no items. Callers must test the pointer before counting.
TEST_P(TimesheetLists, NothingWhenNoWeekWaitsEmptyWhenNoneIsTheUsers) {
    EXPECT_EQ(general.Get_Timesheets(10, 99, false, false, false, false), nullptr);
    EXPECT_EQ(general.Get_Timesheets(10, -1, false, false, false, true), nullptr) << "nobody at level 4";
    const auto empty = general.Get_Timesheets(12, -1, true, false, false, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Count(), 0);
}

TEST_P(TimesheetLists, ListedFieldsAndTheWeeksMinutes) {
    Add_Entry(1, 2, Day(2003, 3, 10), 0, 1, 60);
    Add_Entry(1, 2, Day(2003, 3, 16), 1, 1, 30);   // the week's last day
    Add_Entry(2, 2, Day(2003, 3, 17), 0, 1, 500);  // the next week's
    Add_Entry(1, 1, Day(2003, 3, 12), 0, 1, 45);   // another resource's row under the same id
    // The 700 minutes are booked on task 2000 and must drop out of the sum once that task is
    // deleted, although the entry's own row is still there.
    Add_Hierarchy(2, "Gone");
    Add_Entry(1, 2, Day(2003, 3, 11), 3, 2, 700);
    Cn().Execute("DELETE FROM tblTasks WHERE TaskID = 2000");
    const auto list = general.Get_Timesheets(10, -1, false, false, false, false);
    ASSERT_EQ(list->Count(), 1);
    const auto& week = list->Item(1);
    // Despite its name the field holds minutes, as text: 60 + 30 = 90. The 500 of the next week,
    // the 45 of resource 1 and the 700 on the deleted task are not counted.
    EXPECT_EQ(week->Total_Hours, "90");
    EXPECT_EQ(week->TimeSheetDate, vb::CStr(vb::Variant(Day(2003, 3, 10))));
    EXPECT_EQ(week->SUBMITDATE, vb::CStr(vb::Variant(vb::DateTime(2003, 3, 20, 9, 15, 0))));
    EXPECT_EQ(week->Resource_Name, "Full");
    EXPECT_EQ(week->ResourceID, 2);
    EXPECT_EQ(week->StatusID, 1);
    EXPECT_EQ(week->RejectNotes, "");

    // Each week sums the resource's rows that its saves wrote.
    EXPECT_EQ(general.Get_Timesheets(11, -1, false, false, false, false)->Item(1)->Total_Hours, "500");
    // A week without entries totals "0", not an empty text.
    EXPECT_EQ(general.Get_Timesheets(12, -1, false, false, false, false)->Item(1)->Total_Hours, "0");
}

// Four lines of 1440 minutes on seven days make 4 * 7 * 1440 = 40320, above 32767, the largest
// signed 16-bit value. The sum has to be held in a wider type on each engine.
TEST_P(TimesheetLists, WeekTotalsBeyondSixteenBits) {
    for (int d = 0; d < 7; ++d) Add_Entry(1, 2, vb::DateAdd("d", d, Day(2003, 3, 10)), 0, 1, 1440);
    for (int d = 0; d < 7; ++d) Add_Entry(1, 2, vb::DateAdd("d", d, Day(2003, 3, 10)), 1, 1, 1440);
    for (int d = 0; d < 7; ++d) Add_Entry(1, 2, vb::DateAdd("d", d, Day(2003, 3, 10)), 2, 1, 1440);
    for (int d = 0; d < 7; ++d) Add_Entry(1, 2, vb::DateAdd("d", d, Day(2003, 3, 10)), 3, 1, 1440);
    EXPECT_EQ(general.Get_Timesheets(10, -1, false, false, false, false)->Item(1)->Total_Hours, "40320");
}

// The bounds arrive as text with the day first, and the engines must agree on what they select.
// User 21 can see the weeks of 3, 10 and 17 March.
TEST_P(TimesheetLists, DateBoundsAreTheSameOnEveryEngine) {
    // To a Sunday: the week of the Monday after is not listed.
    const auto week_of_10th = general.Get_Timesheets(21, -1, false, false, false, false,
                                                     vb::Variant("10/03/2003 00:00:00"),
                                                     vb::Variant("16/03/2003 23:59:59"));
    // 16 March is the Sunday that ends week 8. If the bound of 23:59:59 were rounded up to the
    // next midnight, week 9 of 17 March would slip in.
    EXPECT_EQ(Ids(week_of_10th), (std::set<long>{8}));
    EXPECT_EQ(Ids(general.Get_Timesheets(21, -1, false, false, false, false, vb::Variant("10/03/2003"),
                                         vb::Variant("17/03/2003"))),
              (std::set<long>{8, 9}))
        << "a To day without a time is the whole day";
    // The bounds take part in deciding whether any week waits, so a period without weeks gives
    // null and not an empty list.
    EXPECT_EQ(general.Get_Timesheets(21, -1, false, false, false, false, vb::Variant("01/01/2002"),
                                     vb::Variant("31/12/2002")),
              nullptr);
}

// Both ends of the period count: 10 to 24 March gives weeks 1, 2 and 3 but neither 3 nor 31 March.
// A resource of -1 takes the weeks of all resources, and a period without weeks returns null.
TEST_P(TimesheetLists, AllWeeksOfAPeriod) {
    const auto all = general.Get_All_Timesheets(2, Day(2003, 3, 10), Day(2003, 3, 24));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(Ids(all), (std::set<long>{1, 2, 3}));
    // Items are keyed by resource and timesheet id, here resource 2 and week 1. This list leaves
    // the submit date empty even for a submitted week, and its total reads "00:00" where the
    // approvers' list would give "0".
    EXPECT_EQ(all->Item("2-1")->Total_Hours, "00:00");
    EXPECT_EQ(all->Item("2-1")->SUBMITDATE, "");
    EXPECT_EQ(Ids(general.Get_All_Timesheets(-1, Day(2003, 3, 10), Day(2003, 3, 10))), (std::set<long>{1, 4, 8}));
    EXPECT_EQ(general.Get_All_Timesheets(2, Day(2004, 1, 1), Day(2004, 2, 1)), nullptr);
}

// No lock is set here: in spite of the method's name, a submit date is what brings a week in,
// whatever its status, so week 6 with status 5 is included. A resource without such weeks gets an
// empty list, not null.
TEST_P(TimesheetLists, SubmittedWeeksOfAResource) {
    const auto submitted = general.Timesheets_Locked_Get(2);
    EXPECT_EQ(Ids(submitted), (std::set<long>{1, 2, 3, 6})) << "not the week never submitted";
    EXPECT_EQ(submitted->Item("2-6")->StatusID, 5);
    const auto none = general.Timesheets_Locked_Get(42);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Count(), 0);
}

TEST_P(TimesheetLists, LockListAndRelease) {
    // With nothing locked the result is null; the same is expected again at the end, once the
    // releases are done.
    EXPECT_EQ(general.Load_Locked_Timesheets(), nullptr);
    Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = 11, Lock_Date = ? WHERE TimesheetID = 2",
                 {Date_Param(Test_Now())});
    const auto locks = general.Load_Locked_Timesheets();
    ASSERT_NE(locks, nullptr);
    ASSERT_EQ(locks->Count(), 1);
    const auto& lock = locks->Item(1);
    EXPECT_EQ(lock->TimeSheetId, 2);
    EXPECT_EQ(lock->UserID, 11);
    EXPECT_EQ(lock->UserName, "user11");
    EXPECT_EQ(lock->ResourceName, "Full");
    EXPECT_EQ(lock->Start_Date, vb::CStr(vb::Variant(Day(2003, 3, 17))));
    EXPECT_EQ(lock->Lock_Date, vb::CStr(vb::Variant(Test_Now())));

    // A holder who has since gone still shows the week, with no name.
    Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = 77, Lock_Date = ? WHERE TimesheetID = 4",
                 {Date_Param(Test_Now())});
    // User 77 has no user record. The lookup of the name must not remove the week from the list,
    // or an administrator could not see the lock to release it.
    const auto both = general.Load_Locked_Timesheets();
    ASSERT_EQ(both->Count(), 2);
    // Picks the week by its id, so the order of the two locks does not matter.
    for (const auto& l : *both) {
        if (l->TimeSheetId != 4) continue;
        EXPECT_EQ(l->UserID, 77);
        EXPECT_EQ(l->UserName, "");
        EXPECT_EQ(l->ResourceName, "Gap");
    }
    general.Admin_TS_Release_Lock(4);

    general.Admin_TS_Release_Lock(2);
    // Releasing a week that is not locked, or one that does not exist, must pass without an error.
    general.Admin_TS_Release_Lock(3);  // not locked
    general.Admin_TS_Release_Lock(999);
    // A release clears the flag, the holder and the lock date together. Week 3, which was never
    // locked, must end in the same state.
    for (long id : {2, 3}) {
        EXPECT_EQ(Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}), "0");
        EXPECT_EQ(Value("SELECT UserID FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}), "");
        EXPECT_EQ(Value("SELECT Lock_Date FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}), "");
    }
    // The release leaves the approval status alone: week 2 still waits at level 2.
    EXPECT_EQ(State(2), 2);
    EXPECT_EQ(general.Load_Locked_Timesheets(), nullptr);
}

// The week dated 10 March is found for the 10th and for the day after, but not for the 12th,
// although that day lies in the same week. No match gives 0, and an unknown user or resource gives
// an empty name.
TEST_P(TimesheetLists, WeekOfADateAndNames) {
    EXPECT_EQ(general.Get_Timesheet_ID(Day(2003, 3, 10), 2), 1);
    EXPECT_EQ(general.Get_Timesheet_ID(Day(2003, 3, 11), 2), 1);
    EXPECT_EQ(general.Get_Timesheet_ID(Day(2003, 3, 12), 2), 0);
    EXPECT_EQ(general.Get_UserName_From_UserID(10), "user10");
    EXPECT_EQ(general.Get_UserName_From_UserID(99), "");
    EXPECT_EQ(general.Get_ResourceName_From_ResourceID(3), "Admin only");
    EXPECT_EQ(general.Get_ResourceName_From_ResourceID(99), "");
}

// Without this line the suite's tests would have no engine to run on.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetLists, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace timesheet_test
