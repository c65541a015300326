// The approval list and the claim list on both engines: the approver test,
// the state flags, the date range, the resource condition, and how rows
// become records.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "services/expenses/Expense_Types.h"
#include "services/expenses/tests/Expense_Fixture.h"

namespace expense_test {
namespace {

// Resource 1's chain is users 10, 20, 30, 40; resource 2's level 1 is
// user 10 and its level 2 user 50.  Claim n of resource 1 is in state n
// (0-6), dated n March 2003; claims 11 and 12 belong to resource 2 at
// levels 1 and 2.
class ExpenseQueries : public Expense_Test {
protected:
    // Adds the rows the tests share after the base fixture has prepared the database. Each test
    // may then change approvers, states or dates with its own UPDATE before it asks the service
    // for a list.
    void SetUp() override {
        Expense_Test::SetUp();
        // A skip or a fatal failure in the base SetUp merely returns from that function, so it has
        // to be tested here. Without this line the rows would be added although the base had given
        // up.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(1, "Resource one", {10, 20, 30, 40});
        // Levels 3 and 4 of this resource are empty in two different ways, Null and 0, so that a
        // test can look at a level without an approver.
        Add_Resource(2, "Resource two", {10, 50, vb::Null, 0});
        Add_Client(3, "Client three");
        Add_Project(4, 3, "Project four");
        Add_Phase(5, 4, "Phase five");
        Add_Task(6, 5, "Task six");
        Add_Group(1, "Travel");
        Add_Category(1, 1, "Taxi");
        // The id is the state plus one. State 0 gives claim 1 of 1 March and state 6 gives claim 7
        // of 7 March, so an expected list of "3" means the claim in state 2.
        for (long state = 0; state <= 6; ++state)
            Add_Claim({.id = state + 1, .resource = 1, .state = state, .client = 3, .project = 4, .phase = 5,
                       .task = 6, .date = vb::DateTime(2003, 3, static_cast<int>(state + 1), 0, 0, 0), .group = 1,
                       .category = 1});
        // Claims 11 and 12 name no task, group or category and no date. RowsBecomeRecords uses
        // claim 11 to see what the fixture's defaults turn into.
        Add_Claim({.id = 11, .resource = 2, .state = esSignoff1, .client = 3});
        Add_Claim({.id = 12, .resource = 2, .state = esSignoff2, .client = 3});
    }

    // The ids of a result, sorted, or "none" for no collection.
    static std::string Ids(const std::shared_ptr<colExpenses>& claims) {
        // A null pointer and an empty collection are different answers of the service, so they get
        // different texts here: "none" and "".
        if (!claims) return "none";
        std::vector<long> ids;
        for (const auto& c : *claims) ids.push_back(c->ExpenseID);
        // The service's row order is not under test. Sorting lets one expected text serve both
        // engines.
        std::sort(ids.begin(), ids.end());
        std::string text;
        for (long id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
        return text;
    }
    // A date left out goes to the service as an empty Variant, which stands for an open end of the
    // range.
    std::shared_ptr<colExpenses> Approval_List(long user, long resource, bool l1, bool l2, bool l3, bool l4,
                                               const vb::Variant& from = {}, const vb::Variant& to = {}) {
        return Service().Get_Expenses(user, resource, "", l1, l2, l3, l4, from, to);
    }
    struct Flags {
        // The members stand in the order in which Claim_List passes them. The "everything" case
        // fills them by position, so a new flag belongs at the end or that case has to be changed
        // too.
        bool l1 = false, l2 = false, l3 = false, l4 = false, approved = false, rejected = false, open = false;
    };
    // Resource 0 means no narrowing to one resource. The text in resources is a separate
    // condition, and both apply when both are given.
    std::shared_ptr<colExpenses> Claim_List(const std::string& resources, const Flags& f, long resource = 0,
                                            const vb::Variant& from = {}, const vb::Variant& to = {}) {
        return Service().Get_Expenses_All(10, resource, resources, f.l1, f.l2, f.l3, f.l4, f.approved, f.rejected,
                                          f.open, from, to);
    }
};

// ---- the approval list ----

TEST_P(ExpenseQueries, ApprovalListShowsOnlyTheUsersLevels) {
    struct Case {
        const char* name;
        long user;
        bool l1, l2, l3, l4;
        const char* ids;
    };
    // Each expected list needs the level and the user to match. User 10 without flags gets claim 2
    // (resource 1, level 1) and claim 11 (resource 2, level 1). With the level 2 flag alone he
    // gets nothing, because level 2 belongs to user 20 or user 50.
    const Case cases[] = {
        {"no flag: every level of the user", 10, false, false, false, false, "2,11"},
        {"level 2 alone", 20, false, true, false, false, "3"},
        {"level 1 alone", 20, true, false, false, false, ""},
        {"levels 3 and 4 of their approvers", 30, false, false, true, true, "4"},
        {"level 4", 40, false, false, false, false, "5"},
        {"a level-2 claim is hidden from its level-1 approver", 10, false, true, false, false, ""},
        {"the other resource's level-2 approver", 50, false, false, false, false, "12"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(Approval_List(c.user, 0, c.l1, c.l2, c.l3, c.l4)), c.ids) << c.name;
}

TEST_P(ExpenseQueries, ApprovalListNeverShowsOpenApprovedOrRejectedClaims) {
    // Make everybody the approver at every level: only the states matter.
    Cn().Execute("UPDATE tblResources SET ExpenseSignOff1 = 10, ExpenseSignOff2 = 10, ExpenseSignOff3 = 10, "
                 "ExpenseSignOff4 = 10");
    // Ids 2 to 5 are states 1 to 4 of resource 1. Claims 1, 6 and 7, in states 0, 5 and 6, stay
    // out both with all four flags set and with none.
    EXPECT_EQ(Ids(Approval_List(10, 0, true, true, true, true)), "2,3,4,5,11,12");
    EXPECT_EQ(Ids(Approval_List(10, 0, false, false, false, false)), "2,3,4,5,11,12");
}

TEST_P(ExpenseQueries, ApprovalListIsNoneWithoutRowsAndEmptyWithoutTheUsersRows) {
    // User 99 approves nothing, but claims are waiting for others, so the answer is an empty
    // collection and not a null one.
    EXPECT_EQ(Ids(Approval_List(99, 0, false, false, false, false)), "");
    // A level whose approver column is empty is listed for nobody.
    Cn().Execute("UPDATE tblExpenses SET StatusID = 3 WHERE ExpenseID = 11");
    // Claim 11 now waits at level 3, where resource 2 has Null. User 0 must not be matched with
    // that empty level as if Null were his id.
    EXPECT_EQ(Ids(Approval_List(0, 2, false, false, true, false)), "");
    Cn().Execute("DELETE FROM tblExpenses WHERE StatusID IN (1, 2, 3, 4)");
    // Claims 1, 6 and 7 are still stored, but none is waiting for sign-off. That is when the
    // service returns no collection at all.
    EXPECT_EQ(Ids(Approval_List(10, 0, false, false, false, false)), "none");
}

TEST_P(ExpenseQueries, ApprovalListNarrowsByResourceAndInclusiveDates) {
    // Claim 12 also belongs to resource 2 but waits at level 2 for user 50, so the resource filter
    // adds to the approver test and does not replace it.
    EXPECT_EQ(Ids(Approval_List(10, 2, false, false, false, false)), "11");
    // A negative resource narrows nothing, just as 0 does.
    EXPECT_EQ(Ids(Approval_List(10, -1, false, false, false, false)), "2,11");
    // With user 10 at every level of resource 1, claims 2 to 5 are all his, and what is missing
    // below was removed by the dates.
    Cn().Execute("UPDATE tblResources SET ExpenseSignOff2 = 10, ExpenseSignOff3 = 10, ExpenseSignOff4 = 10 "
                 "WHERE ResourceId = 1");
    // Claims 3 and 4 are dated 3 and 4 March at midnight; 5 March 23:59:59 is
    // inside the last day.
    Cn().Execute("UPDATE tblExpenses SET ExpDate = ? WHERE ExpenseID = 5",
                 {Date_Param(vb::DateTime(2003, 3, 5, 23, 59, 59))});
    // The bounds are text with the day first. Claim 3, at midnight on 3 March, equals the lower
    // bound and claim 5 equals the upper one; both are kept, while claim 2 of 2 March falls out.
    EXPECT_EQ(Ids(Approval_List(10, 1, false, false, false, false, "03/03/2003 00:00:00", "05/03/2003 23:59:59")),
              "3,4,5");
    // An end date without a start date narrows nothing: claims 4 and 5 are dated after 3 March and
    // are still listed.
    EXPECT_EQ(Ids(Approval_List(10, 1, false, false, false, false, {}, "03/03/2003 23:59:59")), "2,3,4,5");
    // The opposite case is an error. A start date with an empty end date raises a type mismatch,
    // so callers that give a start must also give an end.
    const vb::Error e = Error_Of([&] { Approval_List(10, 1, true, false, false, false, "03/03/2003 00:00:00"); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    EXPECT_TRUE(Ends_With(e.source, ".clsExpenseComponent.Get_Expenses"));
}

// ---- the claim list ----

TEST_P(ExpenseQueries, ClaimListStateFlagsGiveExactlyTheStatesTheyName) {
    struct Case {
        const char* name;
        Flags flags;
        const char* ids;  // claims of resource 1: id = state + 1
    };
    // Flags add up, and each one stands for a single state. Level 2 with approved asks for states
    // 2 and 5, which are claims 3 and 6. With no flag set the state is not tested at all.
    const Case cases[] = {
        {"no flag: every state", {}, "1,2,3,4,5,6,7"},
        {"not submitted alone", {.open = true}, "1"},
        {"approved alone", {.approved = true}, "6"},
        {"approved and rejected", {.approved = true, .rejected = true}, "6,7"},
        {"level 2 with approved", {.l2 = true, .approved = true}, "3,6"},
        {"levels 1 and 4 with rejected", {.l1 = true, .l4 = true, .rejected = true}, "2,5,7"},
        {"every level", {.l1 = true, .l2 = true, .l3 = true, .l4 = true}, "2,3,4,5"},
        {"everything", {true, true, true, true, true, true, true}, "1,2,3,4,5,6,7"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ids(Claim_List(" E.ResourceID IN (1)", c.flags)), c.ids) << c.name;
}

TEST_P(ExpenseQueries, ClaimListResourceConditionIsRebuiltFromItsIds) {
    // An empty condition leaves the resource open, so the claims of both resources come back.
    EXPECT_EQ(Ids(Claim_List("", {})), "1,2,3,4,5,6,7,11,12");
    EXPECT_EQ(Ids(Claim_List(" E.ResourceID IN (1, 2) ", {.l1 = true})), "2,11");
    // Case and the blank after the comma do not matter, and an id without claims, here 7, adds
    // nothing.
    EXPECT_EQ(Ids(Claim_List(" e.resourceid in (2,7) ", {})), "11,12");
    // No claim belongs to resource 0, and the claim list answers a search without rows with a null
    // collection.
    EXPECT_EQ(Ids(Claim_List(" E.ResourceID IN (0) ", {})), "none");
    // The text allows resources 1 and 2 and the single resource allows 2. A claim has to pass
    // both, which leaves 11 and 12.
    EXPECT_EQ(Ids(Claim_List(" E.ResourceID IN (1, 2)", {}, 2)), "11,12");
    // Claims 1 and 2 both lie in the two days, but claim 2 is already in state 1, so the open flag
    // leaves claim 1.
    EXPECT_EQ(Ids(Claim_List("", {.open = true}, 0, "01/03/2003 00:00:00", "02/03/2003 23:59:59")), "1");
}

TEST_P(ExpenseQueries, ClaimListRefusesAnyOtherResourceCondition) {
    // The accepted form is a bracketed list of whole numbers. Tried here are text after the
    // bracket, another condition, an empty list, a trailing comma, a missing comma, another
    // operator, a sub-query, a missing blank and an id above 2147483647. One error number covers
    // them.
    for (const char* condition :
         {" E.ResourceID IN (1) OR 1=1", " E.ResourceID IN (1); DELETE FROM tblExpenses", "1=1",
          " E.ResourceID IN ()", " E.ResourceID IN (1,)", " E.ResourceID IN (1 2)", " E.ResourceID = 1",
          " E.ResourceID IN (SELECT ResourceId FROM tblResources)", " E.ResourceIDIN (1)",
          " E.ResourceID IN (99999999999)"}) {
        const vb::Error e = Error_Of([&] { Claim_List(condition, {}); });
        EXPECT_EQ(e.number, expense_errors::kBadResourceList) << condition;
        EXPECT_TRUE(Ends_With(e.source, ".clsExpenseComponent.Get_Expenses_All")) << condition;
    }
    // Seven claims of resource 1 and two of resource 2 are still there, so the DELETE inside the
    // second condition was never run.
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblExpenses"), 9);
}

TEST_P(ExpenseQueries, RowsBecomeRecordsWithNamesAndRoundedAmounts) {
    // The amounts have more than two decimals so that rounding shows: 10.006 becomes 10.01, 7.126
    // becomes 7.13 and 1.994 becomes 1.99.
    Cn().Execute("UPDATE tblExpenses SET TaxRate = 12.3456, CostEach = 3.14159, ExpenseValue = 10.006, "
                 "Amount = 7.126, TaxAmount = 1.994, ExpDate = ?, Description = 'It''s fine' WHERE ExpenseID = 2",
                 {Date_Param(vb::DateTime(2003, 3, 2, 14, 5, 0))});
    Cn().Execute("UPDATE tblExpenses SET Description = NULL WHERE ExpenseID = 11");

    const auto approval = Approval_List(10, 0, true, false, false, false);
    ASSERT_TRUE(approval);
    std::shared_ptr<clsExpense> c, bare;
    // The level 1 list of user 10 holds claims 2 and 11. They are told apart by id because their
    // order is not promised.
    for (const auto& m : *approval) (m->ExpenseID == 2 ? c : bare) = m;
    ASSERT_TRUE(c && bare);
    EXPECT_EQ(c->ClientName, "Client three");
    EXPECT_EQ(c->ProjectName, "Project four");
    EXPECT_EQ(c->PhaseName, "Phase five");
    EXPECT_EQ(c->TaskName, "Task six");
    EXPECT_EQ(c->ResourceName, "Resource one");
    EXPECT_EQ(c->GroupName, "Travel");
    EXPECT_EQ(c->CategoryName, "Taxi");
    EXPECT_EQ(c->Description, "It's fine");
    EXPECT_EQ(c->NominalCode, "4000");
    EXPECT_EQ(c->StatusID, esSignoff1);
    EXPECT_EQ(c->ResourceID, 1);
    // The approval list rounds the tax rate to two decimals. The claim list below returns the same
    // stored rate as 12.3456, though both lists round CostEach.
    EXPECT_FLOAT_EQ(c->TaxRate, 12.35f);
    EXPECT_FLOAT_EQ(c->CostEach, 3.14f);
    EXPECT_DOUBLE_EQ(c->Value, 10.01);
    EXPECT_DOUBLE_EQ(c->Amount, 7.13);
    EXPECT_FLOAT_EQ(c->TaxAmount, 1.99f);
    // The time is written when there is one. Claim 11, at midnight, gives the bare date
    // "05/03/2003" further down.
    EXPECT_EQ(c->ExpDate, "02/03/2003 14:05:00");
    EXPECT_EQ(c->RejectNotes, "");
    // Without task, group or category the claim is still listed.
    EXPECT_EQ(bare->TaskName, "");
    EXPECT_EQ(bare->GroupName, "");
    EXPECT_EQ(bare->CategoryName, "");
    EXPECT_EQ(bare->Description, "");
    EXPECT_EQ(bare->ExpDate, "05/03/2003");

    const auto list = Claim_List(" E.ResourceID IN (1)", {.l1 = true});
    // Positions start at 1, and the count is checked first so that Item(1) cannot fail on an empty
    // list.
    ASSERT_TRUE(list && list->Count() == 1);
    EXPECT_FLOAT_EQ(list->Item(1)->TaxRate, 12.3456f);
    EXPECT_FLOAT_EQ(list->Item(1)->CostEach, 3.14f);
    EXPECT_EQ(list->Item(1)->ResourceName, "Resource one");
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpenseQueries, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace expense_test
