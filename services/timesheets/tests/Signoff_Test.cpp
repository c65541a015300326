// Submission and sign-off: submitting to level 1 or straight to approved,
// approval level by level from the stored state (a gap ends the chain),
// only by the week's approver or administrator, all of a batch or none of
// it; rejection with notes and the rejecting user; unlock; the approver
// look-ups and the state texts.
#include <functional>
#include <latch>
#include <map>
#include <thread>

#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "services/timesheets/tests/Timesheet_Fixture.h"

namespace timesheet_test {
namespace {

class TimesheetSignoff : public Timesheet_Test {
protected:
    void SetUp() override {
        Timesheet_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(10, "first");
        Add_User(11, "second");
        Add_User(12, "third");
        Add_User(13, "fourth");
        Add_User(20, "boss", "Big", "Boss");
        Add_User(30, "stranger");
        // The five ids are the approvers of levels 1 to 4 and then the administrator; 0 stands for
        // nobody. Resource 1 thus has approvers at two levels plus administrator 20, and resource
        // 2 a full chain without an administrator.
        Add_Resource(1, "Gap", {10, 11, 0, 0, 20});  // level 3 has no approver
        Add_Resource(2, "Full", {10, 11, 12, 13, 0});
        Add_Resource(3, "Alone");
        Add_Resource(4, "Nulls", {vb::Null, vb::Null, vb::Null, vb::Null, vb::Null});
    }
    // A list with one member per (timesheet, listed state), as the approval
    // window builds it.
    static std::shared_ptr<colTimesheets> List(std::initializer_list<std::pair<long, long>> weeks,
                                               const std::string& notes = "") {
        auto list = std::make_shared<colTimesheets>();
        // The state given here is what the approver saw, not what is stored; approval compares the
        // two. All members share the same notes and have no key.
        for (auto [id, state] : weeks)
            list->Add(id, "", "", 0, static_cast<std::int16_t>(state), "", "", notes);
        return list;
    }
    clsTS_Grid_Manager grid;
    clsTS_General_Manager general;
    clsTimeSheetNew rejection;
};

// The result tells whether the week now waits for a sign-off: true when the resource has a first
// approver, false when the week is approved at once.
TEST_P(TimesheetSignoff, SubmissionGoesToLevelOneOrStraightToApproved) {
    Add_Week(1, 2, Day(2003, 3, 10));
    Add_Week(2, 3, Day(2003, 3, 10));
    Add_Week(3, 4, Day(2003, 3, 10));
    EXPECT_TRUE(grid.Submit_Timesheet(2, Day(2003, 3, 10)));
    EXPECT_FALSE(grid.Submit_Timesheet(3, Day(2003, 3, 10)));
    EXPECT_FALSE(grid.Submit_Timesheet(4, Day(2003, 3, 10))) << "Null first approver counts as none";
    EXPECT_EQ(State(1), 1);
    EXPECT_EQ(State(2), 5);
    EXPECT_EQ(State(3), 5);
    EXPECT_EQ(Date_Value("SELECT SubmitDate FROM tblTimesheets WHERE TimesheetID = 1"), Test_Now());

    Cn().Execute("UPDATE tblTimesheets SET StatusID = 5 WHERE TimesheetID = 1");
    // Moving the test clock on a day makes the second submission date differ from the first, so
    // the check below proves that it was written again.
    Clock().Advance("d", 1);
    EXPECT_TRUE(grid.Submit_Timesheet(2, Day(2003, 3, 10)));
    EXPECT_EQ(State(1), 1) << "an approved week submitted again waits at level 1";
    EXPECT_EQ(Date_Value("SELECT SubmitDate FROM tblTimesheets WHERE TimesheetID = 1"), vb::DateAdd("d", 1, Test_Now()));
    // True comes back although no week matched: the answer follows from the resource's approvers,
    // not from the number of weeks changed.
    EXPECT_TRUE(grid.Submit_Timesheet(2, Day(2003, 3, 17))) << "no week of that date: nothing changes";
}

// Week 1 of resource 2 climbs 1, 2, 3, 4, 5 with a different approver at each step. Week 2 of
// resource 1 starts at level 2 and goes straight to 5, because level 3 is empty and level 4 is not
// looked at beyond it.
TEST_P(TimesheetSignoff, ApprovalClimbsTheChainAndAGapEndsIt) {
    Add_Week(1, 2, Day(2003, 3, 10), 1);
    Add_Week(2, 1, Day(2003, 3, 10), 2);
    Log_In(10);
    general.Approve_Timesheets(List({{1, 1}}));
    EXPECT_EQ(State(1), 2);
    Log_In(11);
    general.Approve_Timesheets(List({{1, 2}, {2, 2}}));
    EXPECT_EQ(State(1), 3) << "level 3 has an approver";
    EXPECT_EQ(State(2), 5) << "level 3 has none: approved";
    Log_In(12);
    // The state after this step is not read, but the next call lists level 4 and would be refused
    // if the week stood anywhere else.
    general.Approve_Timesheets(List({{1, 3}}));
    Log_In(13);
    general.Approve_Timesheets(List({{1, 4}}));
    EXPECT_EQ(State(1), 5);
    // An empty batch is no error; it just returns false.
    EXPECT_FALSE(general.Approve_Timesheets(List({})));
}

TEST_P(TimesheetSignoff, AdministratorApprovesAtAnyLevel) {
    Add_Week(1, 1, Day(2003, 3, 10), 2);
    Log_In(20);
    // Level 2 of resource 1 belongs to user 11, so user 20 gets through as administrator alone.
    // The week still moves by the chain's rule: level 3 is empty, hence 5.
    general.Approve_Timesheets(List({{1, 2}}));
    EXPECT_EQ(State(1), 5);
}

TEST_P(TimesheetSignoff, ApprovalRefusedAtTheSecondWeekLeavesTheBatchUnchanged) {
    // Weeks 1 and 3 wait at level 1 for user 10; the second week of the
    // batch is the one refused.
    struct Case {
        const char* name;
        long resource;
        // The listed state goes into the batch and the stored one into the table. Where they
        // differ, the list is stale.
        long listed, stored;
        long expected_error;
    };
    // User 10 is logged in throughout. In the last five cases listed and stored states agree, so
    // the refusal comes from the state itself or from the approver: resource 5 has user 30 at
    // level 1, and level 2 of resource 2 belongs to user 11.
    const Case cases[] = {
        {"stale list: approved at level 2 meanwhile", 2, 2, 3, timesheet_errors::kStateChanged},
        {"stale list would skip a level", 2, 1, 2, timesheet_errors::kStateChanged},
        {"rejected week", 2, 6, 6, timesheet_errors::kNotAwaitingSignoff},
        {"approved week", 2, 5, 5, timesheet_errors::kNotAwaitingSignoff},
        {"open week", 2, 0, 0, timesheet_errors::kNotAwaitingSignoff},
        {"another approver's week", 5, 1, 1, timesheet_errors::kNotApprover},
        {"the approver of another level", 2, 2, 2, timesheet_errors::kNotApprover},
    };
    Add_Resource(5, "Other", {30, 0, 0, 0, 0});
    Add_Week(1, 2, Day(2003, 3, 10), 1);
    Add_Week(3, 2, Day(2003, 3, 24), 1);
    Log_In(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only week 2 is set up again for each case. Weeks 1 and 3 are left alone, since a refused
        // batch must keep them at level 1; a change that slipped through would show here and upset
        // later cases.
        Cn().Execute("DELETE FROM tblTimesheets WHERE TimesheetID = 2");
        Add_Week(2, c.resource, Day(2003, 3, 17), c.stored);
        // The bad week stands between two good ones, so the checks cover a member before the
        // failure as well as one after it.
        const vb::Error e =
            Error_Of([&] { general.Approve_Timesheets(List({{1, 1}, {2, c.listed}, {3, 1}})); });
        EXPECT_EQ(e.number, c.expected_error);
        EXPECT_TRUE(Ends_With(e.source, ".clsTimesheets_General_Manager.Approve_Timesheets")) << e.source;
        EXPECT_EQ(State(1), 1);
        EXPECT_EQ(State(2), c.stored);
        EXPECT_EQ(State(3), 1);
    }
    // Resource 2 has 0 as its administrator. A plain comparison of ids would therefore let user 0
    // through, which must not happen.
    Log_In(0);
    EXPECT_EQ(Error_Of([&] { general.Approve_Timesheets(List({{1, 1}})); }).number, timesheet_errors::kNotApprover)
        << "nobody logged in";
    EXPECT_EQ(State(1), 1);
}

// Both desks list the week at level 1. Whoever comes second finds it at level 2 and must be
// refused; if both succeeded, the week would climb two levels on one look.
TEST_P(TimesheetSignoff, TwoApproversRacingMoveTheWeekOneLevel) {
    const int kind = Kind();
    auto first = Db().New_Connection();
    auto second = Db().New_Connection();
    Add_Week(1, 1, Day(2003, 3, 10), 1);
    bool done[2] = {false, false};
    std::latch start(2);
    auto desk = [&](int n, std::shared_ptr<ado::Connection> cn, long user) {
        // Connection and user are set inside the thread, because each desk needs its own, and the
        // connection is dropped before the thread ends.
        General::Use_Connection(cn, kind);
        General::Set_Current_User_Id(user);
        // The latch holds each thread until both are ready, which makes the two approvals likely
        // to overlap.
        start.arrive_and_wait();
        // An exception that left the thread function would end the whole test program. The refusal
        // is swallowed here and shows only as done[n] staying false.
        try {
            clsTS_General_Manager().Approve_Timesheets(List({{1, 1}}));
            done[n] = true;
        } catch (const vb::Error&) {
        }
        General::Drop_Connection();
    };
    std::thread a(desk, 0, first, 10L), b(desk, 1, second, 20L);  // the level-1 approver and the administrator
    a.join();
    b.join();
    // The flags are read after both joins, so there is no data race on them. Exactly one desk may
    // have succeeded, whichever it was.
    EXPECT_NE(done[0], done[1]);
    EXPECT_EQ(State(1), 2);
}

// Two approvers (the chain's one approver of every level and the
// administrator) keep approving the same weeks, listed in opposite orders,
// until all are approved: on the server the batches used to deadlock.  A
// batch that finds a week moved on is refused whole and listed again.
TEST_P(TimesheetSignoff, OverlappingBatchesInOppositeOrdersApproveEachLevelOnce) {
    const int kind = Kind();
    constexpr long kWeeks = 12;
    // User 10 holds all four levels and user 20 is the administrator, so either desk may take any
    // step and they compete for every week.
    Add_Resource(6, "Shared", {10, 10, 10, 10, 20});
    // Gives each week its own date: week 1 falls on 13 January 2003 and week 12 on 31 March.
    for (long id = 1; id <= kWeeks; ++id) Add_Week(id, 6, vb::DateAdd("ww", id, Day(2003, 1, 6)), 1);

    struct Desk {
        std::vector<std::pair<long, long>> approved;  // (week, level) of each committed batch
        // Messages are gathered here and checked on the main thread after the joins.
        std::vector<std::string> failures;
    };
    Desk desks[2];
    std::latch start(2);
    auto desk = [&](Desk& d, long user, bool descending) {
        auto cn = Db().New_Connection();
        General::Use_Connection(cn, kind);
        General::Set_Current_User_Id(user);
        start.arrive_and_wait();
        // The limit makes desks that keep refusing each other end in a failed check instead of a
        // hang. A committed batch lifts its weeks by a level, so far fewer successful rounds are
        // needed.
        for (int round = 0; round < 200; ++round) {
            auto list = std::make_shared<colTimesheets>();
            std::vector<std::pair<long, long>> listed;
            for (long n = 1; n <= kWeeks; ++n) {
                // Descending turns n = 1 into 12 and n = 12 into 1, so the two desks touch the
                // weeks from opposite ends.
                const long id = descending ? kWeeks + 1 - n : n;
                // This read comes before the approval call, so the other desk may move the week in
                // between. That is the expected cause of kStateChanged.
                const long state = vb::CLng(cn->Execute("SELECT StatusID FROM tblTimesheets WHERE TimesheetID = ?",
                                                        {Long_Param(id)})[0]);
                // An approved week in the list would get the whole batch refused with
                // kNotAwaitingSignoff, which counts as a failure below.
                if (state >= tsSignoff1 && state <= tsSignoff4) {
                    list->Add(id, "", "", 0, static_cast<std::int16_t>(state), "", "", "");
                    listed.emplace_back(id, state);
                }
            }
            if (listed.empty()) break;
            try {
                clsTS_General_Manager().Approve_Timesheets(list);
                // Reached only when the call returned normally, so a refused batch adds no steps
                // to the tally.
                d.approved.insert(d.approved.end(), listed.begin(), listed.end());
            } catch (const vb::Error& e) {
                // A stale list is part of the game and leads to another round. Other errors, a
                // deadlock among them, are kept as failures.
                if (e.number != timesheet_errors::kStateChanged) d.failures.push_back(e.description);
            }
        }
        General::Drop_Connection();
    };
    std::thread a(desk, std::ref(desks[0]), 10L, false), b(desk, std::ref(desks[1]), 20L, true);
    a.join();
    b.join();

    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(desks[0].failures.empty()) << desks[0].failures.front();
    EXPECT_TRUE(desks[1].failures.empty()) << desks[1].failures.front();
    // Counts 12 weeks by 4 levels, 48 steps in all. A count of 0 would mean a skipped level and 2
    // a level approved twice.
    std::map<std::pair<long, long>, int> times;
    for (const Desk& d : desks)
        for (const auto& step : d.approved) ++times[step];
    for (long id = 1; id <= kWeeks; ++id) {
        EXPECT_EQ(State(id), tsApproved) << "week " << id;
        for (long level = tsSignoff1; level <= tsSignoff4; ++level)
            EXPECT_EQ(times[std::make_pair(id, level)], 1) << "week " << id << " level " << level;
    }
}

TEST_P(TimesheetSignoff, ApproverLookUps) {
    struct Case {
        long resource;
        TimesheetStatus state;
        std::string name;  // "!" when the look-up fails
        std::string id;
    };
    // The two look-ups treat the same situation differently. For a level without approver the name
    // is "NO MORE SIGNOFFS" and the id "0"; for a state outside the four levels or an unknown
    // resource the id look-up returns that text, while the name look-up raises an error.
    const Case cases[] = {
        {2, tsSignoff1, "first", "10"},
        {2, tsSignoff4, "fourth", "13"},
        {1, tsSignoff3, "NO MORE SIGNOFFS", "0"},
        {4, tsSignoff1, "NO MORE SIGNOFFS", "0"},  // Null counts as no approver
        {2, tsApproved, "!", "NO MORE SIGNOFFS"},
        {2, tsNotSubmitted, "!", "NO MORE SIGNOFFS"},
        {99, tsSignoff1, "!", "NO MORE SIGNOFFS"},  // no such resource
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.resource) + "/" + std::to_string(c.state));
        EXPECT_EQ(general.ID_Of_Current_Signoff_Get(c.resource, c.state), c.id);
        if (c.name == "!") {
            const vb::Error e = Error_Of([&] { general.Name_Of_Current_Signoff_Get(c.resource, c.state); });
            EXPECT_NE(e.number, 0);
            EXPECT_TRUE(Ends_With(e.source, ".clsTimesheetComponent.Name_Of_Current_Signoff_Get"));
        } else {
            EXPECT_EQ(general.Name_Of_Current_Signoff_Get(c.resource, c.state), c.name);
        }
    }
}

TEST_P(TimesheetSignoff, RejectionStoresNotesAndTheRejectingUser) {
    Add_Week(1, 2, Day(2003, 3, 10), 2);
    Cn().Execute("UPDATE tblTimesheets SET SubmitDate = ? WHERE TimesheetID = 1", {Date_Param(Test_Now())});
    EXPECT_EQ(rejection.Get_TimeSheet_Rejector(1), nullptr) << "never rejected";
    Log_In(11);
    // The apostrophes in the notes would end a quoted SQL literal early, so they check that the
    // text reaches the table unchanged.
    rejection.Timesheets_Reject(List({{1, 2}}, "Tuesday's 'client' line is wrong"), 11);
    EXPECT_EQ(State(1), 6);
    EXPECT_EQ(Value("SELECT Reject_Notes FROM tblTimesheets WHERE TimesheetID = 1"), "Tuesday's 'client' line is wrong");
    EXPECT_EQ(Number("SELECT RejectedUserId FROM tblTimesheets WHERE TimesheetID = 1"), 11);
    // Rejection keeps the submission date; the unlock below is what clears it, along with setting
    // the state back to 0.
    EXPECT_EQ(Date_Value("SELECT SubmitDate FROM tblTimesheets WHERE TimesheetID = 1"), Test_Now());

    general.Timesheet_Unlock(1);
    EXPECT_EQ(State(1), 0);
    EXPECT_EQ(Value("SELECT SubmitDate FROM tblTimesheets WHERE TimesheetID = 1"), "");
    grid.Submit_Timesheet(2, Day(2003, 3, 10));
    const auto who = rejection.Get_TimeSheet_Rejector(1);
    ASSERT_NE(who, nullptr) << "kept after unlock and resubmission";
    EXPECT_EQ(who->UserID, 11);
    EXPECT_EQ(who->UserName, "second");
    EXPECT_EQ(rejection.Get_TimeSheet_Rejector(99), nullptr);
}

TEST_P(TimesheetSignoff, RejectionOnlyByTheWeeksApprover) {
    Add_Week(1, 2, Day(2003, 3, 10), 2);
    Add_Week(2, 2, Day(2003, 3, 17), 1);
    Log_In(10);
    // User 10 may reject week 2, listed first, but not week 1 at level 2. Week 2 staying at level
    // 1 shows that rejection, too, is all or nothing.
    EXPECT_EQ(Error_Of([&] { rejection.Timesheets_Reject(List({{2, 1}, {1, 2}}), 10); }).number,
              timesheet_errors::kNotApprover)
        << "user 10 approves level 1 only";
    EXPECT_EQ(State(2), 1);
    // User 10 is still logged in and could reject this week in his own name. The call fails
    // because the user id passed does not match the login.
    const vb::Error e = Error_Of([&] { rejection.Timesheets_Reject(List({{2, 1}}), 11); });
    EXPECT_EQ(e.number, timesheet_errors::kNotApprover) << "in another user's name";
    EXPECT_TRUE(Ends_With(e.source, ".clsTimesheets_General_Manager.Reject_Timesheets"));
    Log_In(20);
    // An approved week can still be rejected, here by the administrator of resource 1, whereas
    // approving a week in state 5 is refused.
    Add_Week(3, 1, Day(2003, 3, 10), 5);
    rejection.Timesheets_Reject(List({{3, 5}}), 20);
    EXPECT_EQ(State(3), 6) << "the administrator";
}

TEST_P(TimesheetSignoff, StateTexts) {
    // The codes 7 and -1 lie just outside the known states on either side; they give an empty text
    // and no error.
    const std::pair<int, std::string> cases[] = {
        {0, "not submitted"}, {1, "signoff 1"}, {4, "signoff 4"}, {5, "approved"}, {6, "rejected"}, {7, ""}, {-1, ""},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(general.Get_TS_State_Description(static_cast<TimesheetStatus>(code)), text) << code;
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetSignoff, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace timesheet_test
