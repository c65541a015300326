// clsExpenseComponent: the approval list (Get_Expenses) and the claim list
// (Get_Expenses_All), each one statement put together from fixed pieces.
// The date range travels as bound dates; the claim list's resource
// condition is accepted only as the list of ids the client builds, and
// rebuilt from the ids it parses.
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/expenses/Expense_Db.h"
#include "services/expenses/clsExpenseComponent.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Strings.h"

using namespace expense_db;

namespace {

// Both lists put their own SELECT in front of this join chain and an INNER JOIN to tblResources
// behind it, so the aliases E, C, P, Ph, T, EG and EC are fixed names for every piece added later.
// Each join is wrapped in parentheses, the form Access SQL demands for more than one join. The
// LEFT JOINs keep a claim whose client, project, phase, task, group or category has no matching
// row; its names then arrive as Null.
constexpr std::string_view kFrom =
    " FROM ((((((tblExpenses E LEFT JOIN tblClients C ON E.ClientID = C.ClientID)  "
    " LEFT JOIN tblProjects P ON E.ProjectID = P.ProjectID) "
    " LEFT JOIN tblPhases Ph ON E.PhaseID = Ph.PhaseId) "
    " LEFT JOIN tblTasks T ON E.TaskID = T.TaskID) "
    " LEFT JOIN tblExpenseGroups EG ON E.ExpenseGroupID = EG.GroupId) "
    " LEFT JOIN tblExpenseCategory EC ON E.ExpenseCategoryID = EC.CategoryId) ";

// Both bounds inclusive.  p_vTo must come with p_vFrom: converting a
// missing one fails, as the callers expect.
// " AND E.ExpDate >= ? AND E.ExpDate <= ? ", or without its " AND" when it
// opens the WHERE clause; nothing without a range.
ado::SqlText Date_Condition(const vb::Variant& from, const vb::Variant& to, bool first_condition = false) {
    // Only the start date decides whether there is a range: an end date without a start is
    // ignored. Get_Expenses_All makes the same test on p_vFrom when it works out which piece opens
    // its WHERE clause, so the two must stay alike.
    if (from.IsEmpty()) return {};
    if (to.IsEmpty()) vb::Raise(vb::vbErrTypeMismatch);
    const vb::Date first = vb::CDate(vb::Variant(vb::CStr(from)));
    const vb::Date last = vb::CDate(vb::Variant(vb::CStr(to)));
    return ado::SqlText(first_condition ? " E.ExpDate >= " : " AND E.ExpDate >= ", Date_Param(first),
                        " AND E.ExpDate <= ", Date_Param(last), " ");
}

// Zero or a negative id means no restriction to one resource. The leading " AND" is always
// written; Get_Expenses_All removes it when nothing stands before it.
void Add_Resource_Condition(std::string& sql, long resource_id) {
    if (resource_id > 0) sql += " AND E.ResourceID = " + std::to_string(resource_id);
}

// Being noreturn, it lets the parser below go on after a check without a return path of its own.
[[noreturn]] void Refuse_Resource_List() {
    vb::Raise(expense_errors::kBadResourceList, {}, std::string(expense_errors::kBadResourceListText));
}

// " E.ResourceID IN (1, 2, 3)" from the caller's condition, which must be
// exactly that shape (blanks and letter case aside); "" for an empty one.
std::string Rebuild_Resource_List(std::string_view condition) {
    // The read position shared by both lambdas and the id loop. It never passes the end of the
    // text, so the unsigned subtraction condition.size() - at in take_word cannot wrap around.
    size_t at = 0;
    auto skip_blanks = [&] {
        while (at < condition.size() && std::isspace(static_cast<unsigned char>(condition[at]))) ++at;
    };
    // Skips blanks before the word, compares without regard to case, and moves past the word only
    // on a match; anything else raises.
    auto take_word = [&](std::string_view word) {
        skip_blanks();
        if (condition.size() - at < word.size() || vb::UCase(condition.substr(at, word.size())) != vb::UCase(word))
            Refuse_Resource_List();
        at += word.size();
    };
    skip_blanks();
    // A blank condition is not an error: the caller gets no resource condition at all, so the list
    // then spans every resource unless another condition narrows it.
    if (at == condition.size()) return {};

    take_word("E.ResourceID");
    // take_word accepts a word with no blank in front of it, so without this test "E.ResourceIDIN
    // (1)" would pass. "IN(1)" needs no such blank and is accepted.
    if (at < condition.size() && !std::isspace(static_cast<unsigned char>(condition[at]))) Refuse_Resource_List();
    take_word("IN");
    take_word("(");
    std::vector<std::string> ids;
    // Each turn must read one id, and a comma always leads to another turn. Hence "()" and "(1,)"
    // are both refused.
    for (;;) {
        skip_blanks();
        const size_t start = at;
        if (at < condition.size() && condition[at] == '-') ++at;
        const size_t digits = at;
        while (at < condition.size() && std::isdigit(static_cast<unsigned char>(condition[at]))) ++at;
        // Ten digits are enough for any 32-bit id and keep std::stoll from overflowing. The minus
        // sign is not counted, but leading zeros are.
        if (at == digits || at - digits > 10) Refuse_Resource_List();
        const long long id = std::stoll(std::string(condition.substr(start, at - start)));
        // Ten digits can still exceed the 32-bit range: 9999999999 passes the length test and is
        // refused here.
        if (id < INT32_MIN || id > INT32_MAX) Refuse_Resource_List();
        // The id is written anew from its number, so "007" becomes "7" and none of the caller's
        // characters are carried over.
        ids.push_back(std::to_string(id));
        skip_blanks();
        if (at < condition.size() && condition[at] == ',') {
            ++at;
            continue;
        }
        break;
    }
    take_word(")");
    skip_blanks();
    // Text after the closing parenthesis, such as a further OR term, refuses the whole condition
    // instead of being dropped.
    if (at != condition.size()) Refuse_Resource_List();
    // For example, "e.resourceid in(007 ,-2)" comes back as " E.ResourceID IN (7, -2)". The
    // leading blank separates it from the WHERE it follows.
    return " E.ResourceID IN (" + vb::Join(ids, ", ") + ")";
}

// A value formatted with "#0.00" and read back: rounded to two places.
double Rounded(const vb::Variant& value) {
    // A missing amount counts as 0; otherwise 12.346 is formatted as "12.35" and returned as
    // 12.35.
    if (value.IsNull() || value.IsEmpty()) return 0;
    return vb::CDbl(vb::Variant(vb::Format(value, "#0.00")));
}

// Unlike Rounded, keeps the places the column holds, within single precision.
float Single_Of(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return 0;
    return vb::CSng(value);
}

// The workstation's short date, with the time of day when it is not midnight.
std::string Date_Text(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return {};
    return vb::General_Date_Text(vb::CDate(value));
}

// Columns are read by name, so both SELECT lists must supply every name used here, including the
// alias CategoryName, while their order is free. The arguments of Add go by position. The lists
// differ only in TaxRate: 6.128 shows as 6.13 in the approval list and stays 6.128 in the claim
// list.
void Add_Row(colExpenses& claims, const ado::Recordset& rs, bool approval_list) {
    claims.Add(Whole_Number(rs["ExpenseID"]), Text_Of(rs["NominalCode"]), Whole_Number(rs["Quantity"]),
               static_cast<float>(Rounded(rs["CostEach"])), Text_Of(rs["IncludeTax"]),
               approval_list ? static_cast<float>(Rounded(rs["TaxRate"])) : Single_Of(rs["TaxRate"]),
               Whole_Number(rs["ExpenseGroupID"]), Text_Of(rs["GroupName"]), Whole_Number(rs["ExpenseCategoryID"]),
               Text_Of(rs["CategoryName"]), Whole_Number(rs["ClientID"]), Whole_Number(rs["ProjectID"]),
               Whole_Number(rs["PhaseID"]), Whole_Number(rs["TaskID"]), Text_Of(rs["Description"]),
               static_cast<std::int16_t>(Whole_Number(rs["StatusID"])), Rounded(rs["ExpenseValue"]),
               Rounded(rs["Amount"]), static_cast<float>(Rounded(rs["TaxAmount"])), Whole_Number(rs["ResourceID"]),
               Date_Text(rs["ExpDate"]), Text_Of(rs["ClientName"]), Text_Of(rs["ProjectName"]),
               Text_Of(rs["PhaseName"]), Text_Of(rs["TaskName"]), Text_Of(rs["ResourceName"]), std::string());
}

// The approver test of the approval list: the claimant's approver for the
// claim's level must be the user; an empty column matches nobody.
bool Is_Users_Claim(const ado::Recordset& rs, long user) {
    const long state = Whole_Number(rs["StatusID"]);
    // The status becomes part of a column name below, so it must first be one of the four levels:
    // a claim in state 2 is tested against ExpenseSignOff2.
    if (state < esSignoff1 || state > esSignoff4) return false;
    const vb::Variant& approver = rs["ExpenseSignOff" + std::to_string(state)];
    return !approver.IsNull() && !approver.IsEmpty() && Whole_Number(approver) == user;
}

}  // namespace

// The statement fetches the claims of all approvers, and the row loop then keeps those waiting for
// this user. The result is therefore nullptr when the statement finds no row, but an empty
// collection when it finds rows and none is the user's.
std::shared_ptr<colExpenses> clsExpenseComponent::Get_Expenses(long p_lngUserID, long p_lngResourceID,
                                                               const std::string& p_strResourceID_List,
                                                               bool p_blnSignOff1, bool p_blnSignOff2,
                                                               bool p_blnSignOff3, bool p_blnSignOff4,
                                                               const vb::Variant& p_vFrom, const vb::Variant& p_vTo) {
    (void)p_strResourceID_List;  // the approver test alone bounds this list
    return vb::Trap(".clsExpenseComponent.Get_Expenses", [&]() -> std::shared_ptr<colExpenses> {
        // The four ExpenseSignOff columns are selected only for Is_Users_Claim; Add_Row does not
        // read them.
        std::string sql =
            "SELECT DISTINCT ExpenseID, ExpenseGroupID, EG.GroupName, ExpenseCategoryID, EC.Name AS CategoryName, "
            " NominalCode, Quantity, CostEach, E.IncludeTax, E.TaxRate, "
            " E.ClientID, ClientName, E.ProjectID, ProjectName, E.PhaseID, PhaseName, E.TaskID, TaskName, "
            " E.Description, E.ResourceID, R.ResourceName, StatusID, ExpenseValue, Amount, TaxAmount, ExpDate, "
            " ExpenseSignOff1, ExpenseSignOff2, ExpenseSignOff3, ExpenseSignOff4";
        sql += kFrom;
        sql += " INNER JOIN tblResources R ON E.ResourceID = R.ResourceID ";
        // Repeats the join condition, so the WHERE clause always has a first term and each later
        // piece can start with " AND".
        sql += " WHERE E.ResourceID = R.ResourceID AND ";
        sql += " E.StatusID <> 5 AND  E.StatusID <> 6 AND  E.StatusID <> 0";
        // The criteria members only append to the text they are given.
        std::string rest;
        Add_Resource_Condition(rest, p_lngResourceID);
        bool open_parenthesis = false;
        const std::string with_levels = Add_Signoff_Criteria(rest, p_blnSignOff1, p_blnSignOff2, p_blnSignOff3,
                                                             p_blnSignOff4, open_parenthesis);
        // Add_Signoff_Criteria returns its text unchanged when no level is wanted, and otherwise
        // leaves a parenthesis open, which is closed here. With resource 7 and levels 1 and 3,
        // rest becomes " AND E.ResourceID = 7 AND ( StatusID = 1 OR  StatusID = 3)".
        if (with_levels != rest) rest = with_levels + ")";

        ado::Recordset rs = Cn().Execute(ado::SqlText(sql, Date_Condition(p_vFrom, p_vTo), rest));
        if (General::Is_Recordset_Empty(rs)) return nullptr;
        auto claims = std::make_shared<colExpenses>();
        while (!rs.EOF_()) {
            if (Is_Users_Claim(rs, p_lngUserID)) Add_Row(*claims, rs, true);
            rs.MoveNext();
        }
        return claims;
    });
}

// Every row the statement returns is listed, so all filtering happens in the SQL. The result is
// nullptr when there is no row.
std::shared_ptr<colExpenses> clsExpenseComponent::Get_Expenses_All(
    long p_lngUserID, long p_lngResourceID, const std::string& p_strResourceID_List, bool p_blnSignOff1,
    bool p_blnSignOff2, bool p_blnSignOff3, bool p_blnSignOff4, bool p_blnApproved, bool p_blnRejected,
    bool p_blnNotSubmitted, const vb::Variant& p_vFrom, const vb::Variant& p_vTo) {
    (void)p_lngUserID;  // the caller's resource condition bounds this list
    return vb::Trap(".clsExpenseComponent.Get_Expenses_All", [&]() -> std::shared_ptr<colExpenses> {
        std::string sql =
            "SELECT DISTINCT ExpenseID, ExpenseGroupID, EG.GroupName, ExpenseCategoryID, EC.Name AS CategoryName, "
            "NominalCode, "
            " Quantity, CostEach, E.IncludeTax, E.TaxRate, "
            " E.ClientID, ClientName, E.ProjectID, ProjectName, E.PhaseID, PhaseName, E.TaskID, TaskName, "
            " E.Description, R.ResourceID, StatusID, ExpenseValue, Amount, TaxAmount, ExpDate, "
            " R.ResourceName ";
        sql += kFrom;
        // Ends in a bare WHERE that must either be followed by a condition without " AND" or be
        // cut off again, as happens below.
        sql += " INNER JOIN tblResources R ON E.ResourceID = R.ResourceID WHERE";
        // A malformed condition raises here, before any statement is run.
        const std::string resources = Rebuild_Resource_List(p_strResourceID_List);
        // The criteria members only append to the text they are given.
        std::string rest;
        Add_Resource_Condition(rest, p_lngResourceID);
        bool open_parenthesis = false;
        rest = Add_Signoff_Criteria(rest, p_blnSignOff1, p_blnSignOff2, p_blnSignOff3, p_blnSignOff4,
                                    open_parenthesis);
        // Must follow Add_Signoff_Criteria directly: it takes over the open_parenthesis set there,
        // and continues and closes that group.
        rest = Add_Extra_Signoff_Criteria(rest, open_parenthesis, p_blnApproved, p_blnRejected, p_blnNotSubmitted);

        // Without a resource condition the first following condition opens
        // the WHERE clause (its " AND" dropped); no condition at all drops it.
        const bool dates = !p_vFrom.IsEmpty();
        if (resources.empty() && !dates) {
            // Erasing four characters from position 1 turns " AND E.ResourceID = 7" into "
            // E.ResourceID = 7". With rest blank, the five letters of WHERE are cut from the end
            // of sql instead.
            if (rest.rfind(" AND ", 0) == 0) rest.erase(1, 4);
            else if (vb::Trim(rest).empty()) sql.resize(sql.size() - 5);
        }
        // The order matters: the resource list opens the clause if there is one, else the date
        // range does, and rest comes last with its " AND" intact whenever either stands before it.
        ado::Recordset rs = Cn().Execute(
            ado::SqlText(sql, resources, Date_Condition(p_vFrom, p_vTo, resources.empty()), vb::RTrim(rest)));
        if (General::Is_Recordset_Empty(rs)) return nullptr;
        auto claims = std::make_shared<colExpenses>();
        while (!rs.EOF_()) {
            Add_Row(*claims, rs, false);
            rs.MoveNext();
        }
        return claims;
    });
}

// Joins the wanted levels with OR inside one group, so that they do not loosen the conditions
// joined by AND before them. The group is returned unclosed, with r_blnOpenParenthesis set, so
// that further states can be added; the caller has to see it closed.
std::string clsExpenseComponent::Add_Signoff_Criteria(const std::string& p_strSQL, bool p_blnSignOff1,
                                                      bool p_blnSignOff2, bool p_blnSignOff3, bool p_blnSignOff4,
                                                      bool& r_blnOpenParenthesis) {
    return vb::Trap(".clsExpenseComponent.Add_Signoff_Criteria", [&] {
        const bool levels[] = {p_blnSignOff1, p_blnSignOff2, p_blnSignOff3, p_blnSignOff4};
        std::string terms;
        bool term_present = false;
        for (int n = 1; n <= 4; ++n) {
            // The flag at index n - 1 stands for StatusID n.
            if (!levels[n - 1]) continue;
            Status_AndOr(term_present, terms);
            terms += " StatusID = " + std::to_string(n);
        }
        if (!vb::Trim(terms).empty()) {
            r_blnOpenParenthesis = true;
            return p_strSQL + " AND (" + terms;
        }
        r_blnOpenParenthesis = false;
        return p_strSQL;
    });
}

// Called before each term: the first call only sets the flag, and later ones write the " OR "
// between terms.
void clsExpenseComponent::Status_AndOr(bool& r_blnTermPresent, std::string& r_strTerms) {
    vb::Trap(".clsExpenseComponent.Status_AndOr", [&] {
        if (r_blnTermPresent) r_strTerms += " OR ";
        else r_blnTermPresent = true;
    });
}

std::string clsExpenseComponent::Add_Extra_Signoff_Criteria(const std::string& p_strSQL, bool p_blnOpenParenthesis,
                                                            bool p_blnApproved, bool p_blnRejected,
                                                            bool p_blnNotSubmitted) {
    return vb::Trap(".clsExpenseComponent.Add_Extra_Signoff_Criteria", [&] {
        std::string terms;
        // An open group already holds a term, so the first state added here needs an " OR " before
        // it.
        bool term_present = p_blnOpenParenthesis;
        bool added = false;
        const std::pair<bool, int> states[] = {
            {p_blnApproved, esApproved}, {p_blnRejected, esRejected}, {p_blnNotSubmitted, esNotSubmitted}};
        for (const auto& [wanted, state] : states) {
            if (!wanted) continue;
            Status_AndOr(term_present, terms);
            terms += " StatusID = " + std::to_string(state);
            added = true;
        }
        // Without an open group the states start one of their own; either way it is closed here.
        // If no state is wanted, a group left open by the levels still gets its closing
        // parenthesis, and otherwise the text is returned as it came.
        if (added) return p_strSQL + (p_blnOpenParenthesis ? "" : " AND (") + terms + ")";
        return p_blnOpenParenthesis ? p_strSQL + ")" : p_strSQL;
    });
}
