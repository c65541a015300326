// Submission, approval and rejection through the expense sign-off levels on
// both engines, with the budget totals of approved claims, the guards
// against stale lists and racing desktops, and the approver look-ups.
#include <atomic>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "services/expenses/Expense_Types.h"
#include "services/expenses/tests/Expense_Fixture.h"

namespace expense_test {
namespace {

// Users 10, 20, 30 and 40 approve levels 1 to 4 of resource 1; client 3,
// global phase 7 and its task 9, and project 4 of client 3 stand ready.
class ExpenseSignoff : public Expense_Test {
protected:
    // Adds the users, client, project, phase and task but no resource, because each test chooses
    // its own approver chain first.
    void SetUp() override {
        Expense_Test::SetUp();
        // The base fixture may have skipped or failed, and returning from its SetUp does not stop
        // this one.
        if (IsSkipped() || HasFatalFailure()) return;
        for (long user : {10, 20, 30, 40}) Add_User(user, "user" + std::to_string(user));
        Add_Client(3, "Client three");
        Add_Project(4, 3, "Project four");
        // Project 0 ties the phase to no project, so a claim can name phase 7 without naming
        // project 4.
        Add_Phase(7, 0, "Global phase");
        Add_Task(9, 7, "Task nine");
    }
    void Chain_Of_Resource_1(const Chain& chain) { Add_Resource(1, "Resource one", chain); }
    static Chain Full_Chain() { return {10, 20, 30, 40}; }
    // Builds the claim object handed to the service with just its id and resource. Its StatusID
    // stays 0 whatever the stored row says, so the tests can have the two disagree.
    std::shared_ptr<clsExpense> Submitted(long id) {
        auto claim = std::make_shared<clsExpense>();
        claim->ExpenseID = id;
        claim->ResourceID = 1;
        return claim;
    }
    // True when both totals of client 3, project 4, phase 7 and task 9 are still exactly 0. It
    // proves something only in a test where the budget option is on or is itself being tested.
    bool Totals_Untouched() {
        for (const auto& [table, key, id] : {std::tuple{"tblClients", "ClientID", 3L},
                                             std::tuple{"tblProjects", "ProjectID", 4L},
                                             std::tuple{"tblPhases", "PhaseID", 7L},
                                             std::tuple{"tblTasks", "TaskID", 9L}})
            if (Totals(table, key, id) != std::pair{0.0, 0.0}) return false;
        return true;
    }
};

// ---- submission ----

TEST_P(ExpenseSignoff, SubmissionGoesToLevelOneOrStraightToApproved) {
    // The option has to be on here, or the untouched totals at the end would prove nothing.
    Set_Budget_Option(true);
    struct Case {
        vb::Variant first_approver;
        long expected;
    };
    long id = 0;
    // A first level of 10 leads to level one. Both 0 and Null mean that nobody has to sign, and
    // the claim is approved at once.
    for (const Case& c : {Case{10, esSignoff1}, Case{0, esApproved}, Case{vb::Null, esApproved}}) {
        ++id;
        // The three rounds reuse resource 1 with another chain, so its old row must go first. The
        // claims need no clearing because each round takes a new id.
        Cn().Execute("DELETE FROM tblResources");
        Chain_Of_Resource_1({c.first_approver, 0, 0, 0});
        Add_Claim({.id = id, .client = 3, .phase = 7, .task = 9});
        auto claim = Submitted(id);
        Service().View_Submit_Expense(claim);
        EXPECT_EQ(State(id), c.expected) << "approver " << vb::Text(c.first_approver);
        // The new state is written into the caller's object as well as into the row.
        EXPECT_EQ(claim->StatusID, c.expected);
    }
    // Approved at submission adds nothing to the totals.
    EXPECT_TRUE(Totals_Untouched());
}

TEST_P(ExpenseSignoff, RejectedClaimCanBeSubmittedAgain) {
    Chain_Of_Resource_1(Full_Chain());
    Add_Claim({.id = 1, .state = esRejected});
    // The row says rejected while the object passed in still says 0. The claim starts again at
    // level one, whatever level had rejected it.
    Service().View_Submit_Expense(Submitted(1));
    EXPECT_EQ(State(1), esSignoff1);
}

TEST_P(ExpenseSignoff, ClaimAlreadyOnItsWayIsNotSubmittedAgain) {
    Chain_Of_Resource_1(Full_Chain());
    // A first level, a middle level and the approved state stand for the claims that may not be
    // submitted. Each must raise the error and keep its stored state.
    for (long state : {esSignoff1, esSignoff3, esApproved}) {
        Cn().Execute("DELETE FROM tblExpenses");
        Add_Claim({.id = 1, .state = state});
        const vb::Error e = Error_Of([&] { Service().View_Submit_Expense(Submitted(1)); });
        EXPECT_EQ(e.number, expense_errors::kNotSubmittable) << state;
        EXPECT_TRUE(Ends_With(e.source, ".clsExpenseComponent.View_Submit_Expense"));
        EXPECT_EQ(State(1), state);
    }
}

// A failed submission is raised, so the claim list neither mails nor
// counts the claim as submitted; nothing is left half done.
TEST_P(ExpenseSignoff, FailedSubmissionRollsBackAndRaises) {
    Chain_Of_Resource_1(Full_Chain());
    // Claim 42 was never added. The service reports a missing row instead of treating an update of
    // no rows as success.
    const vb::Error gone = Error_Of([&] { Service().View_Submit_Expense(Submitted(42)); });
    EXPECT_EQ(gone.number, expense_errors::kClaimGone);
    // Level 0 means the failed call left no transaction open on the connection that the next call
    // will use.
    EXPECT_EQ(Cn().TransactionLevel(), 0);

    Add_Claim({.id = 1});
    // Claim 1 exists this time, but its approver cannot be looked up without the table. The error
    // number is left open, and what counts is that the claim stays unsubmitted.
    Cn().Execute("DROP TABLE tblResources");
    EXPECT_NE(Error_Of([&] { Service().View_Submit_Expense(Submitted(1)); }).number, 0);
    EXPECT_EQ(Cn().TransactionLevel(), 0);
    EXPECT_EQ(State(1), esNotSubmitted);
}

TEST_P(ExpenseSignoff, ClaimOfAResourceWithoutARowStaysAsItWas) {
    // Neither resource 5 in the row nor resource 1 in the passed object has a row in tblResources.
    // The call then returns without an error and changes nothing, so a caller cannot take silence
    // as proof of submission.
    Add_Claim({.id = 1, .resource = 5});
    EXPECT_NO_THROW(Service().View_Submit_Expense(Submitted(1)));
    EXPECT_EQ(State(1), esNotSubmitted);
}

// ---- approval ----

TEST_P(ExpenseSignoff, ApprovalMovesUpOneLevelAndStopsAtTheFirstEmptyOne) {
    struct Case {
        const char* name;
        Chain chain;
        long from;
        long expected;
    };
    // The search for the next approver looks one level ahead and no further. With the chain 10, 0,
    // 30, 40 a claim at level 1 finds 0 at level 2 and is approved, although users 30 and 40 are
    // named later. User 99 does not exist and counts as empty too.
    const Case cases[] = {
        {"next level names a user", {10, 20, 30, 40}, esSignoff1, esSignoff2},
        {"next level is 0, a later one is set", {10, 0, 30, 40}, esSignoff1, esApproved},
        {"next level names no user", {10, 99, 30, 40}, esSignoff1, esApproved},
        {"next level is empty (Null)", {10, vb::Null, 30, 40}, esSignoff1, esApproved},
        {"level 3 to 4", {10, 20, 30, 40}, esSignoff3, esSignoff4},
        {"last level", {10, 20, 30, 40}, esSignoff4, esApproved},
    };
    // Indexed by the state the claim is in: states 1 to 4 give users 10 to 40. Entry 0 is never
    // used, since no case starts from an unsubmitted claim.
    const long approver_of[] = {0, 10, 20, 30, 40};
    for (const Case& c : cases) {
        Cn().Execute("DELETE FROM tblResources");
        Cn().Execute("DELETE FROM tblExpenses");
        Chain_Of_Resource_1(c.chain);
        Add_Claim({.id = 1, .state = c.from});
        // The approver of the claim's present level has to be logged in, or the service would
        // refuse before it ever chose the next level.
        Log_In(approver_of[c.from]);
        // Each entry pairs a claim id with the state the user saw in the list. The service
        // compares that state with the stored one before it moves the claim.
        Service().Approve_Expenses(Listed({{1, c.from}}));
        EXPECT_EQ(State(1), c.expected) << c.name;
    }
}

TEST_P(ExpenseSignoff, ApprovedClaimAddsItsValueToItsClientPhaseAndTask) {
    Set_Budget_Option(true);
    Chain_Of_Resource_1({10, 0, 0, 0});
    // The claim names client 3, phase 7 and task 9 but no project. Those three each gain 12.5 in
    // both totals, and project 4, which is stored but not named, stays at 0.
    Add_Claim({.id = 1, .state = esSignoff1, .value = 12.5, .client = 3, .project = 0, .phase = 7, .task = 9});
    Log_In(10);
    Service().Approve_Expenses(Listed({{1, esSignoff1}}));
    EXPECT_EQ(State(1), esApproved);
    EXPECT_EQ(Totals("tblClients", "ClientID", 3), (std::pair{12.5, 12.5}));
    EXPECT_EQ(Totals("tblPhases", "PhaseID", 7), (std::pair{12.5, 12.5}));
    EXPECT_EQ(Totals("tblTasks", "TaskID", 9), (std::pair{12.5, 12.5}));
    EXPECT_EQ(Totals("tblProjects", "ProjectID", 4), (std::pair{0.0, 0.0}));
}

TEST_P(ExpenseSignoff, TotalsGrowOnlyWithTheOptionOnAndOnlyAtApproved) {
    // Level 3 is 0, so approving at level 2 is the last step for claim 2, while claim 1 merely
    // moves on from level 1.
    Chain_Of_Resource_1({10, 20, 0, 0});
    Add_Claim({.id = 1, .state = esSignoff1, .client = 3, .project = 4, .phase = 7, .task = 9});
    Add_Claim({.id = 2, .state = esSignoff2, .client = 3, .project = 4, .phase = 7, .task = 9});

    Set_Budget_Option(true);
    Log_In(10);
    Service().Approve_Expenses(Listed({{1, esSignoff1}}));  // to level 2 only
    EXPECT_EQ(State(1), esSignoff2);
    // The option is on and the claim names all four rows, so the zeros show that a step between
    // levels adds nothing.
    EXPECT_TRUE(Totals_Untouched());

    Set_Budget_Option(false);
    // Claim 2 waits at level 2, which belongs to user 20, so the user has to change before this
    // approval.
    Log_In(20);
    Service().Approve_Expenses(Listed({{2, esSignoff2}}));  // approved, option off
    EXPECT_EQ(State(2), esApproved);
    EXPECT_TRUE(Totals_Untouched());
}

TEST_P(ExpenseSignoff, FailureOnTheSecondClaimLeavesTheFirstAsItWas) {
    // With the option on, approving claim 1 would add to the totals. Both its state and that
    // addition have to be undone when claim 2 fails.
    Set_Budget_Option(true);
    Chain_Of_Resource_1({10, 0, 0, 0});
    // User 10 may approve claim 1 but not claim 2, which belongs to user 20. The list therefore
    // fails on its second entry, after the first one was acceptable.
    Add_Resource(2, "Resource two", {20, 0, 0, 0});
    Add_Claim({.id = 1, .resource = 1, .state = esSignoff1, .client = 3, .phase = 7, .task = 9});
    Add_Claim({.id = 2, .resource = 2, .state = esSignoff1, .client = 3});
    Log_In(10);
    const vb::Error e = Error_Of([&] { Service().Approve_Expenses(Listed({{1, esSignoff1}, {2, esSignoff1}})); });
    EXPECT_EQ(e.number, expense_errors::kNotApprover);
    EXPECT_TRUE(Ends_With(e.source, ".clsExpenseComponent.Approve_Expenses"));
    EXPECT_EQ(State(1), esSignoff1);
    EXPECT_EQ(State(2), esSignoff1);
    EXPECT_TRUE(Totals_Untouched());
    // The whole list is one unit of work, and the rollback also closes it.
    EXPECT_EQ(Cn().TransactionLevel(), 0);
}

TEST_P(ExpenseSignoff, ApprovalChecksTheStoredStateAndTheApprover) {
    Set_Budget_Option(true);
    // User 10 approves levels 1 and 2, so a stale list is refused because of its state and not
    // because of the user.
    Chain_Of_Resource_1({10, 10, 0, 0});
    struct Case {
        const char* name;
        long stored;
        long listed;
        long user;
        long error;
    };
    // Three checks are told apart. In the first two cases the listed state differs from the stored
    // one. In the next two they agree, but the claim is not waiting. In the last two the claim is
    // waiting, but not for this user.
    const Case cases[] = {
        {"stale list: moved on since it was read", esSignoff2, esSignoff1, 10, expense_errors::kStateChanged},
        {"stale list: already approved", esApproved, esSignoff2, 10, expense_errors::kStateChanged},
        {"open claim", esNotSubmitted, esNotSubmitted, 10, expense_errors::kNotAwaitingSignoff},
        {"approved claim listed as approved", esApproved, esApproved, 10, expense_errors::kNotAwaitingSignoff},
        {"another user", esSignoff1, esSignoff1, 20, expense_errors::kNotApprover},
        {"nobody logged in", esSignoff1, esSignoff1, 0, expense_errors::kNotApprover},
    };
    for (const Case& c : cases) {
        Cn().Execute("DELETE FROM tblExpenses");
        Add_Claim({.id = 1, .state = c.stored, .client = 3});
        Log_In(c.user);
        EXPECT_EQ(Error_Of([&] { Service().Approve_Expenses(Listed({{1, c.listed}})); }).number, c.error) << c.name;
        EXPECT_EQ(State(1), c.stored) << c.name;
    }
    // User 0 from the last case is still logged in, yet the error is the missing claim and not the
    // wrong approver. The row is looked for before the user is checked.
    EXPECT_EQ(Error_Of([&] { Service().Approve_Expenses(Listed({{77, esSignoff1}})); }).number,
              expense_errors::kClaimGone);
    EXPECT_TRUE(Totals_Untouched());
}

// Two approvers' desktops approve the same claim at the same moment, each
// on its own connection: the claim moves one level, its value is added
// once, and the desktop that lost is told.
TEST_P(ExpenseSignoff, TwoDesktopsApprovingOneClaimMoveItOnce) {
    Set_Budget_Option(true);
    // User 10 holds levels 1 and 2 on purpose. The slower desktop finds the claim at level 2,
    // where its user is again the right approver, so the comparison with the listed state is what
    // stops a second move.
    Chain_Of_Resource_1({10, 10, 30, 40});
    struct Case {
        long from;
        long approver;
        long expected;
        double added;
    };
    // From level 1 the claim goes to level 2 and adds nothing. From level 4 it becomes approved
    // and adds 12.5 once; a double approval would show as 25.
    for (const Case& c : {Case{esSignoff1, 10, esSignoff2, 0.0}, Case{esSignoff4, 40, esApproved, 12.5}}) {
        Cn().Execute("DELETE FROM tblExpenses");
        // The claim names client 3 and no project, phase or task, so the client totals are enough
        // to reset between the two cases.
        Cn().Execute("UPDATE tblClients SET TotalCharge = 0, TotalCost = 0");
        Add_Claim({.id = 1, .state = c.from, .value = 12.5, .client = 3});
        // Both threads wait here until the other has its connection and user ready, which brings
        // the two calls as close together as possible.
        std::latch start(2);
        std::atomic<int> succeeded{0};
        // Each thread writes to its own element, so the vector needs no lock. A value of 0 means
        // that this desktop had no error.
        std::vector<long> errors(2, 0);
        std::vector<std::thread> desktops;
        for (int d = 0; d < 2; ++d) {
            auto connection = Db().New_Connection();
            // The loop counter and the connection are captured by value because they change or end
            // with each turn. Everything else is captured by reference, which holds because the
            // threads are joined before those variables go out of scope.
            desktops.emplace_back([&, d, connection] {
                // Connection and user are set inside the thread that will use them, before the
                // latch, so that setting up does not eat into the race.
                General::Use_Connection(connection, Kind());
                General::Set_Current_User_Id(c.approver);
                clsExpenseComponent service;
                start.arrive_and_wait();
                try {
                    service.Approve_Expenses(Listed({{1, c.from}}));
                    ++succeeded;
                } catch (const vb::Error& e) {
                    // An exception leaving a thread function would end the whole test program, so
                    // the number is stored and checked after the join.
                    errors[static_cast<size_t>(d)] = e.number;
                }
                General::Drop_Connection();
            });
        }
        // The results are read after both threads have ended. Joining also makes their writes to
        // errors visible here.
        for (auto& t : desktops) t.join();
        EXPECT_EQ(succeeded.load(), 1) << "from " << c.from;
        // One desktop succeeded and left 0, so the sum is exactly the loser's error number.
        EXPECT_EQ(errors[0] + errors[1], expense_errors::kStateChanged) << "from " << c.from;
        EXPECT_EQ(State(1), c.expected);
        EXPECT_EQ(Totals("tblClients", "ClientID", 3), (std::pair{c.added, c.added}));
    }
}

// ---- rejection ----

TEST_P(ExpenseSignoff, RejectionStoresTheNotesAndLeavesTheTotals) {
    Set_Budget_Option(true);
    Chain_Of_Resource_1(Full_Chain());
    Add_Claim({.id = 1, .state = esSignoff2, .client = 3, .phase = 7, .task = 9});
    Log_In(20);
    // The call returns false although the rejection is stored. Success shows in the absence of an
    // error, not in the return value. The apostrophe checks that the notes are stored as typed.
    EXPECT_FALSE(Service().Reject_Expenses(Listed({{1, esSignoff2}}, "Receipt's missing")));
    EXPECT_EQ(State(1), esRejected);
    EXPECT_EQ(Value("SELECT Reject_Notes FROM tblExpenses WHERE ExpenseID = 1"), "Receipt's missing");
    EXPECT_TRUE(Totals_Untouched());
}

// An approved claim that could be rejected could be submitted and approved
// again, adding its value twice.
TEST_P(ExpenseSignoff, RejectionNeedsTheLevelsApproverAndAWaitingClaim) {
    Chain_Of_Resource_1(Full_Chain());
    Add_Claim({.id = 1, .state = esSignoff2});
    Add_Claim({.id = 2, .state = esApproved});
    // User 10 approves level 1 of this resource, but claim 1 has reached level 2, which is user
    // 20's. Being an approver somewhere in the chain is not enough.
    Log_In(10);
    const vb::Error e = Error_Of([&] { Service().Reject_Expenses(Listed({{1, esSignoff2}})); });
    EXPECT_EQ(e.number, expense_errors::kNotApprover);
    EXPECT_TRUE(Ends_With(e.source, ".clsExpenseComponent.Reject_Expenses"));
    // The listed state matches the stored one here, so the refusal comes from the claim no longer
    // waiting.
    EXPECT_EQ(Error_Of([&] { Service().Reject_Expenses(Listed({{2, esApproved}})); }).number,
              expense_errors::kNotAwaitingSignoff);
    EXPECT_EQ(State(1), esSignoff2);
    EXPECT_EQ(State(2), esApproved);
}

// ---- look-ups ----

TEST_P(ExpenseSignoff, ApproverLookUpsTreatEmptyLevelsAsNoApprover) {
    // The four levels show four situations: a real user, 0, Null, and an id that no user has.
    Chain_Of_Resource_1({10, 0, vb::Null, 99});
    struct Case {
        ExpenseStatus level;
        const char* id;
        const char* name;
    };
    // The id look-up returns what is stored, with Null read as "0", so level 4 gives "99". The
    // name look-up has to find the user and falls back to the fixed text when there is none.
    for (const Case& c : {Case{esSignoff1, "10", "user10"}, Case{esSignoff2, "0", "NO MORE SIGNOFFS"},
                          Case{esSignoff3, "0", "NO MORE SIGNOFFS"}, Case{esSignoff4, "99", "NO MORE SIGNOFFS"}}) {
        EXPECT_EQ(Service().ID_Of_Current_Signoff_Get(1, c.level), c.id) << c.level;
        EXPECT_EQ(Service().Name_Of_Current_Signoff_Get(1, c.level), c.name) << c.level;
    }
    // For a state that is not a level, or a resource that is missing, the id look-up answers with
    // the text instead of an id. Callers cannot assume that the result is a number.
    EXPECT_EQ(Service().ID_Of_Current_Signoff_Get(1, esApproved), "NO MORE SIGNOFFS");
    EXPECT_EQ(Service().ID_Of_Current_Signoff_Get(55, esSignoff1), "NO MORE SIGNOFFS");
    // The name look-up treats the same two situations as errors, unlike the id look-up above.
    const vb::Error missing = Error_Of([&] { Service().Name_Of_Current_Signoff_Get(55, esSignoff1); });
    EXPECT_NE(missing.number, 0);
    EXPECT_TRUE(Ends_With(missing.source, ".clsExpenseComponent.Name_Of_Current_Signoff_Get"));
    EXPECT_NE(Error_Of([&] { Service().Name_Of_Current_Signoff_Get(1, esApproved); }).number, 0);
}

TEST_P(ExpenseSignoff, ClaimLookUps) {
    Chain_Of_Resource_1(Full_Chain());
    // The "0" is what makes claims not permitted for resource 2. Resource 1 leaves that argument
    // out and is permitted.
    Add_Resource(2, "Resource two", {}, "0");
    Add_Claim({.id = 1, .state = esSignoff3, .description = "Parking"});
    Add_Claim({.id = 2, .description = vb::Null});
    EXPECT_EQ(Service().Admin_Expense_Status_Get_By_ID(1), esSignoff3);
    // A claim that does not exist reads as not submitted, so this answer alone does not prove that
    // the claim is there.
    EXPECT_EQ(Service().Admin_Expense_Status_Get_By_ID(9), esNotSubmitted);
    EXPECT_EQ(Service().Get_Expense_Description(1), "Parking");
    // A Null description and a missing claim both give an empty text.
    EXPECT_EQ(Service().Get_Expense_Description(2), "");
    EXPECT_EQ(Service().Get_Expense_Description(9), "");
    EXPECT_TRUE(Service().Resource_Expense_Claims_Permitted(1));
    EXPECT_FALSE(Service().Resource_Expense_Claims_Permitted(2));
    // Resource 3 has no row, and the answer is then no instead of an error.
    EXPECT_FALSE(Service().Resource_Expense_Claims_Permitted(3));
}

TEST_P(ExpenseSignoff, ResourceSignOffGivesTheLevelsApprover) {
    Chain_Of_Resource_1({10, 20, vb::Null, 0});
    long resource = 1;
    // Level 3 holds Null and is returned as 0, so callers have a single value to test for a level
    // without an approver.
    for (auto [level, approver] : {std::pair{esSignoff1, 10L}, {esSignoff2, 20L}, {esSignoff3, 0L}}) {
        ExpenseStatus l = level;
        EXPECT_EQ(Service().Get_ResourceSignOff(resource, l), approver);
    }
    // Approved is a state but not a level, so there is no approver column to read and the call
    // raises an error.
    ExpenseStatus bad = esApproved;
    const vb::Error e = Error_Of([&] { Service().Get_ResourceSignOff(resource, bad); });
    EXPECT_EQ(e.number, vb::vbObjectError);
    EXPECT_TRUE(Ends_With(e.source, "..clsExpenseComponent..Get_ResourceSignOff"));
    long unknown = 8;
    ExpenseStatus one = esSignoff1;
    // An unknown resource raises the same number as a wrong level, and a caller cannot tell the
    // two apart by it.
    EXPECT_EQ(Error_Of([&] { Service().Get_ResourceSignOff(unknown, one); }).number, vb::vbObjectError);
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpenseSignoff, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace expense_test
