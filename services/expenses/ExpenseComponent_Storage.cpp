// clsExpenseComponent: storing, updating and deleting claims, and the
// nominal codes.  Every value a claim carries travels as a bound parameter,
// its date as a date on every database kind, so neither locale nor quotes
// in a text can change a statement.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ado/Dialect.h"
#include "services/core/General.h"
#include "services/expenses/Expense_Db.h"
#include "services/expenses/clsExpenseComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using namespace expense_db;

namespace {

// A single-precision property as the number it shows (12.3456, not the
// 12.3456001... its binary value widens to), so the stored column holds
// what the claim window typed.
ado::Parameter Single_Param(float value) { return Double_Param(vb::Val(vb::Number_To_Text(value))); }

// The claim's date, which it holds as text.
vb::Date Claim_Date(const std::string& date_text) { return vb::CDate(vb::Variant(date_text)); }

// A claim may be changed or deleted only while it is open or rejected.  The
// condition sits in the write itself, so a claim submitted or approved from
// another desktop since it was listed is never deleted or reopened.
std::string Editable_States() { return "StatusID IN (0, 6)"; }

// After a conditional write that touched nothing: tells a claim that is
// gone from one whose state moved.
[[noreturn]] void Raise_Not_Editable(long expense_id) {
    const bool exists =
        General::Exists(ado::SqlText("SELECT ExpenseID FROM tblExpenses WHERE ExpenseID = ", Long_Param(expense_id)));
    if (exists) vb::Raise(expense_errors::kStateChanged, {}, std::string(expense_errors::kStateChangedText));
    vb::Raise(expense_errors::kClaimGone, {}, std::string(expense_errors::kClaimGoneText));
}

const clsExpense& Claim_Of(const std::shared_ptr<clsExpense>& claim) {
    if (!claim) vb::Raise(vb::vbErrObjectNotSet);
    return *claim;
}

}  // namespace

vb::Variant clsExpenseComponent::Save_Expense(const std::shared_ptr<clsExpense>& p_objExpense) {
    return vb::Trap("..clsExpenseComponent..Save_Expense", [&] {
        const clsExpense& claim = Claim_Of(p_objExpense);
        // Inserting a claim that is already stored would leave two rows for
        // one claim window; it is refused before anything runs.
        if (claim.ExpenseID != 0)
            vb::Raise(expense_errors::kAlreadyStored, {}, std::string(expense_errors::kAlreadyStoredText));
        const ado::Parameter date = Date_Param(Claim_Date(claim.ExpDate));

        General::Transaction transaction(Cn());
        const long id = General::MaxPlusOneId("tblExpenses", "ExpenseID");
        if (id > std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::vbErrOverflow);
        Cn().Execute(ado::SqlText(
            "INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, IncludeTax, "
            "TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, StatusID, ExpenseValue, "
            "Amount, TaxAmount, ResourceID) VALUES (",
            ado::Values{Long_Param(id), Text_Param(claim.NominalCode), Long_Param(claim.Quantity),
                        Long_Param(claim.CategoryID), Long_Param(claim.GroupID), Text_Param(claim.IncludeTax),
                        Single_Param(claim.TaxRate), Single_Param(claim.CostEach), Long_Param(claim.ClientID),
                        Long_Param(claim.ProjectID), Long_Param(claim.PhaseID), Long_Param(claim.TaskID),
                        Text_Param(claim.Description), date, Long_Param(claim.StatusID), Double_Param(claim.Value),
                        Double_Param(claim.Amount), Single_Param(claim.TaxAmount), Long_Param(claim.ResourceID)},
            ")"));
        transaction.Commit();
        // Only a claim that is really stored carries its id, so a failed
        // save can simply be tried again.
        p_objExpense->ExpenseID = id;
        return vb::Variant();
    });
}

vb::Variant clsExpenseComponent::Delete_Expense(long& rlExpenseID) {
    return vb::Trap("..clsExpenseComponent..Delete_Expense", [&] {
        long affected = 0;
        Cn().Execute(ado::SqlText("DELETE FROM tblExpenses WHERE ExpenseID = ", Long_Param(rlExpenseID), " AND ",
                                  Editable_States()),
                     &affected);
        if (affected < 1) Raise_Not_Editable(rlExpenseID);
        return vb::Variant();
    });
}

vb::Variant clsExpenseComponent::Update_Expense(const std::shared_ptr<clsExpense>& p_objExpense) {
    return vb::Trap("..clsExpenseComponent..Update_Expense", [&] {
        const clsExpense& claim = Claim_Of(p_objExpense);
        long affected = 0;
        Cn().Execute(ado::SqlText(
            "UPDATE tblExpenses SET NominalCode = ", Text_Param(claim.NominalCode),
            ", ResourceId = ", Long_Param(claim.ResourceID), ", ExpDate = ", Date_Param(Claim_Date(claim.ExpDate)),
            ", Quantity = ", Long_Param(claim.Quantity), ", ExpenseCategoryID = ", Long_Param(claim.CategoryID),
            ", ExpenseGroupID = ", Long_Param(claim.GroupID), ", IncludeTax = ", Text_Param(claim.IncludeTax),
            ", TaxRate = ", Single_Param(claim.TaxRate), ", CostEach = ", Single_Param(claim.CostEach),
            ", StatusID = ", Long_Param(claim.StatusID), ", Description = ", Text_Param(claim.Description),
            ", ClientId = ", Long_Param(claim.ClientID), ", ProjectId = ", Long_Param(claim.ProjectID),
            ", PhaseId = ", Long_Param(claim.PhaseID), ", TaskId = ", Long_Param(claim.TaskID),
            ", ExpenseValue = ", Double_Param(claim.Value), ", Amount = ", Double_Param(claim.Amount),
            ", TaxAmount = ", Single_Param(claim.TaxAmount), " WHERE ExpenseID = ", Long_Param(claim.ExpenseID),
            " AND ", Editable_States()),
            &affected);
        if (affected < 1) Raise_Not_Editable(claim.ExpenseID);
        return vb::Variant();
    });
}

// No trap: errors reach the caller unchanged.
std::shared_ptr<colItems> clsExpenseComponent::Get_NominalCodes(const std::string& pstrCodeFilter,
                                                                const std::string& pstrDescriptionFilter,
                                                                const std::string& pstrSortBy, bool pblnDecending) {
    // The filters through the dialect's LIKE: a backslash typed is a plain
    // character (PostgreSQL's LIKE takes it as its escape otherwise) and
    // case is ignored on both engines, as the file database's LIKE does;
    // "*" and "?", like "%" and "_", stay wildcards.
    const ado::Dialect dialect(General::Database_Kind());
    ado::SqlText sql("SELECT ID,Code,Description FROM tblNominalCodes ");
    if (!pstrCodeFilter.empty() || !pstrDescriptionFilter.empty()) {
        sql << " WHERE ";
        if (!pstrCodeFilter.empty())
            sql << dialect.Like_Ignoring_Case("Code", General::Convert_Wildcards(pstrCodeFilter));
        if (!pstrDescriptionFilter.empty()) {
            if (!pstrCodeFilter.empty()) sql << " AND ";
            sql << dialect.Like_Ignoring_Case("Description", General::Convert_Wildcards(pstrDescriptionFilter));
        }
    }
    if (!pstrSortBy.empty()) {
        // The sort column reaches the SQL text, so only the table's own
        // columns pass.
        static constexpr std::array<std::string_view, 3> kColumns = {"ID", "Code", "Description"};
        std::string column;
        for (std::string_view c : kColumns)
            if (vb::UCase(vb::Trim(pstrSortBy)) == vb::UCase(c)) column = c;
        if (column.empty())
            vb::Raise(expense_errors::kBadSortColumn, {}, std::string(expense_errors::kBadSortColumnText));
        sql << " ORDER BY " << column << (pblnDecending ? " DESC" : "");
    }

    auto codes = std::make_shared<colItems>();
    ado::Recordset rs = Cn().Execute(sql);
    while (!rs.EOF_()) {
        const long id = Whole_Number(rs["ID"]);
        codes->Add(vb::Variant(id), vb::Variant(Text_Of(rs["Code"])), vb::Variant(false),
                   vb::Variant(Text_Of(rs["Description"])), General::Make_Collection_Key(std::to_string(id)));
        rs.MoveNext();
    }
    return codes;
}

vb::Variant clsExpenseComponent::NominalCode_Save(long& plngID, const std::string& pstrCode,
                                                  const std::string& pstrDescription) {
    return vb::Trap("..clsExpenseComponent..NominalCode_Save", [&] {
        // Stored trimmed, as the uniqueness check compares it: "AB1 " must
        // not stand beside "AB1".  The code's unique key refuses a code
        // another desktop stored meanwhile.
        const std::string code = vb::Trim(pstrCode);
        if (code.empty())
            vb::Raise(expense_errors::kNoNominalCode, {}, std::string(expense_errors::kNoNominalCodeText));
        General::Transaction transaction(Cn());
        long id = plngID;
        if (id != 0) {
            Cn().Execute(ado::SqlText("UPDATE tblNominalCodes SET Code = ", Text_Param(code),
                                      ", Description = ", Text_Param(pstrDescription), " WHERE ID = ", Long_Param(id)));
        } else {
            id = General::MaxPlusOneId("tblNominalCodes", "ID");
            if (id > std::numeric_limits<std::int32_t>::max()) vb::Raise(vb::vbErrOverflow);
            Cn().Execute(ado::SqlText("INSERT INTO tblNominalCodes (ID, Code, Description) VALUES (",
                                      ado::Values{Long_Param(id), Text_Param(code), Text_Param(pstrDescription)},
                                      ")"));
        }
        transaction.Commit();
        plngID = id;
        return vb::Variant();
    });
}

bool clsExpenseComponent::Is_NominalCode_Unique(const std::string& pstrCode, long plngExceptID) {
    return vb::Trap("..clsExpenseComponent..Is_NominalCode_Unique", [&] {
        // Both sides trimmed and upper-cased: "  ab1 " is the code AB1 on
        // every engine, whatever its collation.
        const std::string stored = General::Get_Upper_Function() + "(TRIM(Code))";
        return !General::Exists(ado::SqlText("SELECT Code FROM tblNominalCodes WHERE ", stored, " = ",
                                             Text_Param(vb::UCase(vb::Trim(pstrCode))), " AND ID <> ",
                                             Long_Param(plngExceptID)));
    });
}
