// Claim storage and nominal codes on both engines: ids by MAX+1, values and
// dates bound on every kind, quotes kept, and the nominal-code filters,
// saves and uniqueness.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "services/expenses/Expense_Types.h"
#include "services/expenses/tests/Expense_Fixture.h"
#include "vb/Locale.h"

namespace expense_test {
namespace {

// Has no SetUp of its own. The tests count on an empty tblExpenses at the start, which is why the
// first saved claim is expected to get id 1.
class ExpenseStorage : public Expense_Test {
protected:
    // Builds a claim that is ready to save. ExpenseID and StatusID are left at 0, meaning new and
    // not submitted, and the ids for client to group run from 3 to 8 so that swapped columns would
    // show.
    static std::shared_ptr<clsExpense> New_Claim(const std::string& date = "05/03/2003") {
        auto c = std::make_shared<clsExpense>();
        c->ResourceID = 1;
        c->NominalCode = "4000";
        c->Quantity = 2;
        // The figures agree with each other: 2 times 6.25 is 12.5, and 12.5 less 1.5 tax is 11.0.
        // They are also exact in binary, so they can be compared as doubles.
        c->CostEach = 6.25f;
        c->IncludeTax = "1";
        c->TaxRate = 12.3456f;
        c->TaxAmount = 1.5f;
        c->Value = 12.5;
        c->Amount = 11.0;
        c->ClientID = 3;
        c->ProjectID = 4;
        c->PhaseID = 5;
        c->TaskID = 6;
        c->CategoryID = 7;
        c->GroupID = 8;
        c->Description = "O'Neil's taxi";
        c->ExpDate = date;
        return c;
    }
    // Converts the stored value to a date before comparing, so the tests do not depend on how an
    // engine hands dates back.
    vb::Date Stored_Date(long id) {
        ado::Recordset rs = Cn().Execute("SELECT ExpDate FROM tblExpenses WHERE ExpenseID = ?", {Long_Param(id)});
        return vb::CDate(rs.Fields(0).Value());
    }
};

TEST_P(ExpenseStorage, FirstClaimGetsIdOneAndTheObjectCarriesIt) {
    auto first = New_Claim();
    Service().Save_Expense(first);
    // The service writes the new id into the caller's object. An empty table has no largest id,
    // and numbering then starts at 1.
    EXPECT_EQ(first->ExpenseID, 1);
    auto second = New_Claim();
    Service().Save_Expense(second);
    EXPECT_EQ(second->ExpenseID, 2);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblExpenses"), 2);
}

TEST_P(ExpenseStorage, SavedClaimKeepsEveryValueAndItsQuotes) {
    auto claim = New_Claim();
    Service().Save_Expense(claim);
    ado::Recordset rs = Cn().Execute(
        "SELECT NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, IncludeTax, TaxRate, CostEach, ClientId, "
        "ProjectId, PhaseId, TaskId, Description, StatusID, ExpenseValue, Amount, TaxAmount, ResourceID, Reject_Notes "
        "FROM tblExpenses WHERE ExpenseID = 1");
    EXPECT_EQ(vb::Text(rs["NominalCode"]), "4000");
    EXPECT_EQ(vb::CLng(rs["Quantity"]), 2);
    EXPECT_EQ(vb::CLng(rs["ExpenseCategoryID"]), 7);
    EXPECT_EQ(vb::CLng(rs["ExpenseGroupID"]), 8);
    EXPECT_EQ(vb::Text(rs["IncludeTax"]), "1");
    // The float 12.3456f is not exactly 12.3456, and widening it to double would miss this
    // comparison. The value that comes back has to be the decimal number as typed.
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["TaxRate"]), 12.3456);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["CostEach"]), 6.25);
    EXPECT_EQ(vb::CLng(rs["ClientId"]), 3);
    EXPECT_EQ(vb::CLng(rs["ProjectId"]), 4);
    EXPECT_EQ(vb::CLng(rs["PhaseId"]), 5);
    EXPECT_EQ(vb::CLng(rs["TaskId"]), 6);
    EXPECT_EQ(vb::Text(rs["Description"]), "O'Neil's taxi");
    EXPECT_EQ(vb::CLng(rs["StatusID"]), 0);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["ExpenseValue"]), 12.5);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["Amount"]), 11.0);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs["TaxAmount"]), 1.5);
    EXPECT_EQ(vb::CLng(rs["ResourceID"]), 1);
    // A new claim has Null notes, not an empty text.
    EXPECT_TRUE(rs["Reject_Notes"].IsNull());
    EXPECT_EQ(Stored_Date(1), vb::DateTime(2003, 3, 5, 0, 0, 0));
}

TEST_P(ExpenseStorage, ClaimAlreadyStoredIsRefusedAndNothingIsInserted) {
    auto claim = New_Claim();
    // No row with id 7 exists. The refusal rests on the object carrying an id other than 0, not on
    // a search of the table.
    claim->ExpenseID = 7;
    const vb::Error e = Error_Of([&] { Service().Save_Expense(claim); });
    EXPECT_EQ(e.number, expense_errors::kAlreadyStored);
    EXPECT_TRUE(Ends_With(e.source, "..clsExpenseComponent..Save_Expense"));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblExpenses"), 0);
}

TEST_P(ExpenseStorage, FailedSaveLeavesNoRowAndTheClaimStillNew) {
    auto claim = New_Claim("not a date");
    const vb::Error e = Error_Of([&] { Service().Save_Expense(claim); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    // The id is set in the object only when the save succeeds. The user can correct the date and
    // save the same object again.
    EXPECT_EQ(claim->ExpenseID, 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblExpenses"), 0);
    EXPECT_EQ(Cn().TransactionLevel(), 0);
}

TEST_P(ExpenseStorage, IdBeyondTheLargestWholeNumberOverflows) {
    // This is the largest 32-bit whole number, so adding 1 for the next id overflows. The save is
    // refused and the one row stays alone.
    Add_Claim({.id = 2147483647});
    auto claim = New_Claim();
    EXPECT_EQ(Error_Of([&] { Service().Save_Expense(claim); }).number, vb::vbErrOverflow);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblExpenses"), 1);
}

// The date is bound as a date on every kind, and the value as a number
// whatever the locale would write.
TEST_P(ExpenseStorage, UpdateRewritesTheClaimWithItsDateAndValueBound) {
    auto claim = New_Claim();
    Service().Save_Expense(claim);
    // Day 31 cannot be read as a month, so this date would fail if day and month were taken the
    // other way round. The time has to survive as well.
    claim->ExpDate = "31/12/2004 14:30:00";
    claim->Value = 1234.75;
    claim->Description = "It's changed";
    claim->StatusID = 0;
    // The resource is among the rewritten columns, so an update can move a claim to another
    // resource.
    claim->ResourceID = 2;
    claim->RejectNotes = "not written";
    Service().Update_Expense(claim);
    EXPECT_EQ(Stored_Date(1), vb::DateTime(2004, 12, 31, 14, 30, 0));
    EXPECT_DOUBLE_EQ(Number("SELECT ExpenseValue FROM tblExpenses WHERE ExpenseID = 1"), 1234.75);
    EXPECT_EQ(Value("SELECT Description FROM tblExpenses WHERE ExpenseID = 1"), "It's changed");
    EXPECT_EQ(Number("SELECT ResourceID FROM tblExpenses WHERE ExpenseID = 1"), 2);
    // The notes set on the object are ignored by the update. The column keeps its Null, which
    // Value reads as an empty text.
    EXPECT_EQ(Value("SELECT Reject_Notes FROM tblExpenses WHERE ExpenseID = 1"), "");
}

// A list on one desktop goes stale while another desktop submits, approves
// or deletes the claim: the delete or update from the stale list must not
// remove or reopen it, and says what happened instead of reporting success.
TEST_P(ExpenseStorage, StaleListCannotDeleteOrReopenAClaimThatMoved) {
    struct Case {
        const char* name;
        long stored;  // state the other desktop left, -1 when it deleted the claim
        long error;   // 0: the write lands
    };
    // Open and rejected claims may still be changed by their owner, so those two writes land. A
    // claim that is waiting or approved has moved out of reach, and a deleted one gets an error of
    // its own.
    const Case cases[] = {
        {"open", esNotSubmitted, 0},
        {"rejected", esRejected, 0},
        {"submitted meanwhile", esSignoff1, expense_errors::kStateChanged},
        {"at level 4", esSignoff4, expense_errors::kStateChanged},
        {"approved meanwhile", esApproved, expense_errors::kStateChanged},
        {"deleted meanwhile", -1, expense_errors::kClaimGone},
    };
    for (const Case& c : cases) {
        // Each state is tried with a delete and then with an update, starting from a fresh claim
        // every time.
        for (const bool deleting : {true, false}) {
            Cn().Execute("DELETE FROM tblExpenses");
            auto listed = New_Claim();
            // The table was just emptied, so the claim gets id 1. The statements below rely on
            // that number.
            Service().Save_Expense(listed);  // listed by this desktop as Open
            {
                // The other desktop, on its own connection.
                auto other = Db().New_Connection();
                if (c.stored < 0)
                    other->Execute("DELETE FROM tblExpenses WHERE ExpenseID = 1");
                else
                    other->Execute("UPDATE tblExpenses SET StatusID = ? WHERE ExpenseID = 1", {Long_Param(c.stored)});
            }
            const std::string what = std::string(c.name) + (deleting ? ", delete" : ", update");
            // The new text is a marker: finding the old description afterwards proves that the
            // refused update wrote nothing.
            listed->Description = "Edited from the stale list";
            long id = 1;
            const vb::Error e = Error_Of([&] {
                if (deleting)
                    Service().Delete_Expense(id);
                else
                    Service().Update_Expense(listed);
            });
            EXPECT_EQ(e.number, c.error) << what;
            const double rows = Number("SELECT COUNT(*) FROM tblExpenses");
            if (c.error == 0) {
                EXPECT_EQ(rows, deleting ? 0 : 1) << what;
                if (!deleting) {
                    // The rejected case matters here. The listed object still has state 0, so
                    // updating a rejected claim turns it back into one that is not submitted.
                    EXPECT_EQ(State(1), esNotSubmitted) << what;
                }
                continue;
            }
            // After a refusal the row must be exactly as the other desktop left it, whether that
            // is gone or in its new state.
            EXPECT_EQ(rows, c.stored < 0 ? 0 : 1) << what;
            if (c.stored >= 0) {
                EXPECT_EQ(State(1), c.stored) << what;
                EXPECT_EQ(Value("SELECT Description FROM tblExpenses WHERE ExpenseID = 1"), "O'Neil's taxi") << what;
            }
            // Successful cases have already continued, so just the two refusals are left to choose
            // between.
            const std::string text(c.error == expense_errors::kClaimGone ? expense_errors::kClaimGoneText
                                                                         : expense_errors::kStateChangedText);
            EXPECT_EQ(e.description, text) << what;
            EXPECT_TRUE(Ends_With(e.source, deleting ? "..clsExpenseComponent..Delete_Expense"
                                                     : "..clsExpenseComponent..Update_Expense"))
                << what;
        }
    }
}

// ---- nominal codes ----

class NominalCodes : public Expense_Test {
protected:
    // Writes the row directly, past NominalCode_Save and its trimming. That lets a test store a
    // padded code such as " cd2 ".
    void Add_Code(long id, const std::string& code, const std::string& description) {
        Cn().Execute("INSERT INTO tblNominalCodes (ID, Code, Description) VALUES (?, ?, ?)",
                     {Long_Param(id), Text_Param(code), Text_Param(description)});
    }
    // Joins the codes in the order of the collection, so the sort direction is part of what is
    // compared. It needs a real collection, even if an empty one.
    std::string Codes_Of(const std::shared_ptr<colItems>& items) {
        std::string text;
        for (const auto& item : *items) text += (text.empty() ? "" : ",") + vb::Text(item->Value);
        return text;
    }
    void SetUp() override {
        Expense_Test::SetUp();
        // Stops when the base fixture skipped the engine or failed, before any insert is tried.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Code(1, "4000", "Travel");
        Add_Code(2, "5100", "Hotels");
        Add_Code(3, "4100", "Taxi travel");
        // "40" is also the beginning of "4000", which tells a match on the whole code apart from a
        // match on its start.
        Add_Code(4, "40", "Short");
    }
};

TEST_P(NominalCodes, FiltersUseWildcardsAndMatchWholeValuesOtherwise) {
    // Codes are ordered as text, so "40" comes before "4000".
    EXPECT_EQ(Codes_Of(Service().Get_NominalCodes("4*", "", "Code", false)), "40,4000,4100");
    EXPECT_EQ(Codes_Of(Service().Get_NominalCodes("40", "", "Code", false)), "40");
    // Both filters must hold. "4?00" finds 4000 and 4100, and of these only 4100 has a description
    // that starts with "Taxi".
    EXPECT_EQ(Codes_Of(Service().Get_NominalCodes("4?00", "Taxi*", "Code", false)), "4100");
    // The last argument turns the order round to descending.
    EXPECT_EQ(Codes_Of(Service().Get_NominalCodes("", "", "Code", true)), "5100,4100,4000,40");
    // A filter without a match gives an empty collection, not a null one, so callers can count it
    // straight away.
    EXPECT_EQ(Service().Get_NominalCodes("9*")->Count(), 0);
}

// A typed code finds itself alike on both engines: a backslash is a plain
// character, case does not count, a quote is bound like any letter, and
// "%" and "_" stay the wildcards that "*" and "?" stand for.
TEST_P(NominalCodes, ATypedCodeFindsItselfOnEveryEngine) {
    Add_Code(5, "A\\B", "Backslash");
    Add_Code(6, "A%B", "Per cent");
    Add_Code(7, "A_B", "Underscore");
    Add_Code(8, "O'Neil", "Quote");
    Add_Code(9, "AXB", "Letter");
    Add_Code(10, "A\\", "Trailing backslash");
    // The doubled backslashes are C++ escapes: the first filter is the three characters A\B. "A%B"
    // and "A_B" each find the four codes that start with A, end with B and have one character
    // between. In "A?B" with "per cent" the description then picks one of those four.
    const struct {
        const char* code_filter;
        const char* description_filter;
        const char* found;
    } cases[] = {
        {"A\\B", "", "A\\B"},
        {"a\\b", "", "A\\B"},
        {"A\\", "", "A\\"},
        {"*\\*", "", "A\\,A\\B"},
        {"A%B", "", "A%B,AXB,A\\B,A_B"},
        {"A_B", "", "A%B,AXB,A\\B,A_B"},
        {"A?B", "per cent", "A%B"},
        {"O'NEIL", "", "O'Neil"},
        {"", "quote", "O'Neil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code_filter) + " / " + c.description_filter);
        // The engines sort punctuation apart; the codes found are compared
        // in the order of their bytes.
        const auto items = Service().Get_NominalCodes(c.code_filter, c.description_filter, "Code", false);
        std::vector<std::string> codes;
        for (const auto& item : *items) codes.push_back(vb::Text(item->Value));
        // In byte order % comes first, then X, the backslash and the underscore, which gives A%B,
        // AXB, A\B, A_B as expected above.
        std::sort(codes.begin(), codes.end());
        std::string found;
        for (const std::string& code : codes) found += (found.empty() ? "" : ",") + code;
        EXPECT_EQ(found, c.found);
    }
}

TEST_P(NominalCodes, NoFilterListsEveryCodeAsItems) {
    const auto items = Service().Get_NominalCodes();
    ASSERT_EQ(items->Count(), 4);
    // The collection key is the letter X followed by the id, while the item's own Key holds the
    // plain id 2.
    const auto& hotels = items->Item("X2");
    EXPECT_EQ(vb::CLng(hotels->Key), 2);
    EXPECT_EQ(vb::Text(hotels->Value), "5100");
    EXPECT_EQ(vb::Text(hotels->Description), "Hotels");
    EXPECT_FALSE(vb::CBool(hotels->Active));
}

TEST_P(NominalCodes, FilterTextCannotChangeTheStatementAndSortColumnMustBeOne) {
    // The whole text is compared with the codes as one value. No code looks like that, so nothing
    // is found.
    EXPECT_EQ(Service().Get_NominalCodes("x' OR '1'='1")->Count(), 0);
    // A column name cannot be bound as a parameter, so the sort column is checked against known
    // names before it enters the statement. The lower-case "description" below shows that case is
    // ignored in that check.
    EXPECT_EQ(Error_Of([&] { Service().Get_NominalCodes("", "", "Code; DROP TABLE tblNominalCodes"); }).number,
              expense_errors::kBadSortColumn);
    EXPECT_EQ(Service().Get_NominalCodes("", "", "description")->Count(), 4);
}

TEST_P(NominalCodes, SaveInsertsUnderNewIdOrUpdatesAsTyped) {
    Cn().Execute("DELETE FROM tblNominalCodes");
    // An id of 0 asks for an insert, and the new id comes back through the same variable. Any
    // later save with that variable is an update.
    long id = 0;
    Service().NominalCode_Save(id, " ab1 ", "Mixed 'case'");
    EXPECT_EQ(id, 1);
    long second = 0;
    Service().NominalCode_Save(second, "X2", "Two");
    EXPECT_EQ(second, 2);
    EXPECT_EQ(Value("SELECT Code FROM tblNominalCodes WHERE ID = 1"), "ab1") << "stored trimmed";
    EXPECT_EQ(Value("SELECT Description FROM tblNominalCodes WHERE ID = 1"), "Mixed 'case'");

    // The id is 1 now, so this save renames the existing code. The count of 2 below shows that no
    // third row was added.
    Service().NominalCode_Save(id, "AB2", "Renamed");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Value("SELECT Code FROM tblNominalCodes WHERE ID = 1"), "AB2");
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblNominalCodes"), 2);
}

// A code of blanks only would be stored as no code and never found again:
// refused like an empty one, new or renamed, and nothing is written.
TEST_P(NominalCodes, ACodeOfBlanksOnlyIsRefusedAndNothingStored) {
    Cn().Execute("DELETE FROM tblNominalCodes");
    // The table was just emptied, so this code gets id 1, and the checks at the end read that row.
    long kept = 0;
    Service().NominalCode_Save(kept, "K1", "Kept");
    for (const char* code : {"", " ", "     "}) {
        SCOPED_TRACE(std::string("'") + code + "'");
        long id = 0;
        const vb::Error added = Error_Of([&] { Service().NominalCode_Save(id, code, "New"); });
        EXPECT_EQ(added.number, expense_errors::kNoNominalCode);
        EXPECT_EQ(added.description, expense_errors::kNoNominalCodeText);
        EXPECT_NE(added.source.find("NominalCode_Save"), std::string::npos) << added.source;
        // A refused insert leaves the caller's id at 0, so a later attempt is still an insert.
        EXPECT_EQ(id, 0);
        // The update works on a copy, and a change made to the id by the refused call would show
        // against kept.
        long renamed = kept;
        EXPECT_EQ(Error_Of([&] { Service().NominalCode_Save(renamed, code, "Renamed"); }).number,
                  expense_errors::kNoNominalCode);
        EXPECT_EQ(renamed, kept);
    }
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblNominalCodes"), 1);
    EXPECT_EQ(Value("SELECT Code FROM tblNominalCodes WHERE ID = 1"), "K1");
    EXPECT_EQ(Value("SELECT Description FROM tblNominalCodes WHERE ID = 1"), "Kept");
}

// Two desktops both find a code free, then both save it (as the window
// does, check first): the second is refused and nothing of it is stored,
// however it is padded or cased.
TEST_P(NominalCodes, ACodeSavedTwiceAtOnceIsStoredOnce) {
    // The 0 excludes no existing code, which is right for a code that is about to be added.
    EXPECT_TRUE(Service().Is_NominalCode_Unique("N1", 0));
    long first = 0;
    Service().NominalCode_Save(first, "N1 ", "One");
    // The first code was saved as "N1 " with a blank behind it. Both "N1" and " n1" count as the
    // same code once blanks and case are set aside.
    for (const char* again : {"N1", " n1"}) {
        SCOPED_TRACE(again);
        long second = 0;
        const vb::Error e = Error_Of([&] { Service().NominalCode_Save(second, again, "Two"); });
        // The number is the database layer's duplicate-key error and not one from expense_errors,
        // so a caller has to handle both kinds.
        EXPECT_EQ(e.number, ado::adErrUniqueKey);
        EXPECT_EQ(second, 0);
    }
    long other = 0;
    Service().NominalCode_Save(other, "N2", "Other");
    // Renaming runs into the same rule as adding. The refused update leaves N2 with its old code
    // and description.
    EXPECT_EQ(Error_Of([&] { Service().NominalCode_Save(other, "n1", "Renamed onto N1"); }).number,
              ado::adErrUniqueKey);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tblNominalCodes WHERE Code IN ('N1', 'N2')"), 2);
    EXPECT_EQ(Value("SELECT Description FROM tblNominalCodes WHERE Code = 'N2'"), "Other");
}

TEST_P(NominalCodes, UniquenessComparesBothSidesTrimmedAndUpperCased) {
    Add_Code(10, "AB1", "Upper");
    // Stored with blanks and in lower case, so the test passes only if the stored side is trimmed
    // and upper-cased too, not just the typed one.
    Add_Code(11, " cd2 ", "Lower, padded");
    struct Case {
        const char* code;
        bool unique;
    };
    // "AB" is the start of AB1 and "AB1X" is longer than it. Both are free, so whole codes are
    // compared and not their beginnings.
    for (const Case& c : {Case{"  ab1 ", false}, Case{"AB1", false}, Case{"CD2", false}, Case{" cd2", false},
                          Case{"AB", true}, Case{"AB1X", true}}) {
        EXPECT_EQ(Service().Is_NominalCode_Unique(c.code), c.unique) << "'" << c.code << "'";
    }
    // A code being renamed is not its own duplicate, but still meets the others.
    EXPECT_TRUE(Service().Is_NominalCode_Unique(" Ab1", 10));
    EXPECT_FALSE(Service().Is_NominalCode_Unique("cd2", 10));
}

INSTANTIATE_TEST_SUITE_P(Engines, ExpenseStorage, hv::test::All_Engines(), hv::test::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, NominalCodes, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace expense_test
