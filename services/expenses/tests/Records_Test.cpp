// The claim record and its collection on their own: defaults, keys,
// positions and shared members.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "services/expenses/clsExpense.h"
#include "services/expenses/colExpenses.h"
#include "vb/Error.h"

namespace {

// Fills a claim with fixed values. The seven ids for group, category, client, project, phase, task
// and resource are all different (4 to 10), so two of them swapped inside colExpenses::Add would
// show.
std::shared_ptr<clsExpense> Add(colExpenses& claims, long id, const std::string& key = "",
                                const std::string& description = "Taxi") {
    return claims.Add(id, "4000", 2, 3.5f, "1", 17.5f, 4, "Travel", 5, "Taxi", 6, 7, 8, 9, description, 1, 7.0,
                      6.0, 1.0f, 10, "05/03/2003", "Client", "Project", "Phase", "Task", "Resource", "Notes", key);
}

// Returns 0 when the call raises nothing. An exception of another type is not caught here and
// fails the test by itself.
long Error_Number_Of(const std::function<void()>& call) {
    try {
        call();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(ExpenseRecord, NewClaimIsUnstoredAndOpen) {
    // No argument is given, so these values come from the record's own initialisers. An id of 0
    // marks a claim that is not stored yet.
    const clsExpense claim;
    EXPECT_EQ(claim.ExpenseID, 0);
    EXPECT_EQ(claim.StatusID, 0);
    EXPECT_EQ(claim.ExpDate, "");
    EXPECT_EQ(claim.IncludeTax, "");
    EXPECT_EQ(claim.Value, 0.0);
}

TEST(ExpenseCollection, AddSetsEveryPropertyFromItsArgument) {
    colExpenses claims;
    const auto c = Add(claims, 3);
    EXPECT_EQ(c->ExpenseID, 3);
    EXPECT_EQ(c->NominalCode, "4000");
    EXPECT_EQ(c->Quantity, 2);
    EXPECT_FLOAT_EQ(c->CostEach, 3.5f);
    EXPECT_EQ(c->IncludeTax, "1");
    EXPECT_FLOAT_EQ(c->TaxRate, 17.5f);
    EXPECT_EQ(c->GroupID, 4);
    EXPECT_EQ(c->GroupName, "Travel");
    EXPECT_EQ(c->CategoryID, 5);
    EXPECT_EQ(c->CategoryName, "Taxi");
    EXPECT_EQ(c->ClientID, 6);
    EXPECT_EQ(c->ProjectID, 7);
    EXPECT_EQ(c->PhaseID, 8);
    EXPECT_EQ(c->TaskID, 9);
    EXPECT_EQ(c->StatusID, 1);
    EXPECT_DOUBLE_EQ(c->Value, 7.0);
    EXPECT_DOUBLE_EQ(c->Amount, 6.0);
    EXPECT_FLOAT_EQ(c->TaxAmount, 1.0f);
    EXPECT_EQ(c->ResourceID, 10);
    EXPECT_EQ(c->ExpDate, "05/03/2003");
    EXPECT_EQ(c->ClientName, "Client");
    EXPECT_EQ(c->ProjectName, "Project");
    EXPECT_EQ(c->PhaseName, "Phase");
    EXPECT_EQ(c->TaskName, "Task");
    EXPECT_EQ(c->ResourceName, "Resource");
    EXPECT_EQ(c->RejectNotes, "Notes");
}

TEST(ExpenseCollection, KeysArePositionsAndDuplicatesAreRefused) {
    colExpenses claims;
    Add(claims, 1);  // empty key: unkeyed
    Add(claims, 2, "X2");
    // The claim without a key still takes a position and is counted.
    EXPECT_EQ(claims.Count(), 2);
    EXPECT_EQ(claims.Item("X2")->ExpenseID, 2);
    // Positions run from 1 to Count(), so Count() itself is the position of the last member.
    EXPECT_EQ(claims.Item(claims.Count())->ExpenseID, 2);

    // The key is tested before anything is kept: the refused claim 3 leaves the count at 2.
    EXPECT_EQ(Error_Number_Of([&] { Add(claims, 3, "X2"); }), vb::vbErrDuplicateKey);
    EXPECT_EQ(claims.Count(), 2);

    claims.Remove("X2");
    EXPECT_EQ(claims.Count(), 1);
    // Once the member is removed its key no longer finds anything. The test asks for some error
    // and does not fix the number.
    EXPECT_NE(Error_Number_Of([&] { claims.Item("X2"); }), 0);
}

TEST(ExpenseCollection, ItemOnAnEmptyCollectionFails) {
    colExpenses claims;
    // Position 1 is the lowest valid one, and in an empty collection even that is out of range.
    EXPECT_EQ(Error_Number_Of([&] { claims.Item(1); }), vb::vbErrSubscriptOutOfRange);
}

TEST(ExpenseCollection, MembersAreSharedNotCopied) {
    colExpenses claims;
    // Add returns a pointer to the very object the collection holds. A change made through Item(1)
    // is therefore seen through held as well.
    auto held = Add(claims, 1);
    claims.Item(1)->Description = "Changed";
    EXPECT_EQ(claims.Item(1)->Description, "Changed");
    EXPECT_EQ(held->Description, "Changed");

    // A member outlives its collection while someone holds it.
    auto survivor = std::make_unique<colExpenses>();
    auto kept = Add(*survivor, 5);
    // Destroying the collection gives up its share of the claim. The pointer in kept is then the
    // last owner and keeps the object alive.
    survivor.reset();
    EXPECT_EQ(kept->ExpenseID, 5);
}

TEST(ExpenseCollection, EnumeratesInOrderOfAddition) {
    colExpenses claims;
    // The ids are deliberately out of numeric order: a collection sorted by id would give "123"
    // and fail.
    for (long id : {3, 1, 2}) Add(claims, id);
    std::string order;
    for (const auto& c : claims) order += std::to_string(c->ExpenseID);
    EXPECT_EQ(order, "312");
}

}  // namespace
