// clsExpenseComponent, the expense service: claim storage, nominal codes,
// submission, approval and rejection through the expense sign-off levels
// with the budget totals, and the claim lists.  No state between calls;
// every member works on the thread's shared connection (General).  The
// public members stand in the order of the published interface.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/expenses/Expense_Types.h"
#include "services/expenses/clsExpense.h"
#include "services/expenses/colExpenses.h"
#include "services/masterdata/colItems.h"
#include "vb/Variant.h"

class clsExpenseComponent {
public:
    // Inserts a new claim (ExpenseID 0) under a new id, MAX+1 taken under
    // the write lock, and writes the id into the object.  A claim that
    // already has an id is refused.  Returns an empty value.
    vb::Variant Save_Expense(const std::shared_ptr<clsExpense>& p_objExpense);
    // The user id of the resource's expense approver at level rSignOff
    // (1-4), 0 when none; a level outside 1-4 or an unknown resource raises
    // -2147221504.
    long Get_ResourceSignOff(long& rResourceID, ExpenseStatus& rSignOff);
    // Deletes the claim while it is open or rejected; a claim whose stored
    // state has moved raises kStateChanged, one that is gone kClaimGone.
    vb::Variant Delete_Expense(long& rlExpenseID);
    // Rewrites every stored column of the claim but its id and notes, while
    // it is open or rejected; otherwise raises as Delete_Expense does.
    vb::Variant Update_Expense(const std::shared_ptr<clsExpense>& p_objExpense);
    // Nominal codes whose Code and Description are LIKE the filters ("*"
    // and "?" as wildcards; empty: no condition), optionally sorted by ID,
    // Code or Description.  Key = ID, Value = Code, keyed "X" + id.
    std::shared_ptr<colItems> Get_NominalCodes(const std::string& pstrCodeFilter = {},
                                               const std::string& pstrDescriptionFilter = {},
                                               const std::string& pstrSortBy = {}, bool pblnDecending = false);
    // Updates code plngID, or with 0 inserts a new one and returns its id.
    // The code is stored trimmed; one of blanks only raises kNoNominalCode.
    vb::Variant NominalCode_Save(long& plngID, const std::string& pstrCode, const std::string& pstrDescription);
    // True when no stored code equals the given one, both trimmed and
    // compared without regard to case; the code with id plngExceptID (a
    // code being renamed) is left out.
    bool Is_NominalCode_Unique(const std::string& pstrCode, long plngExceptID = 0);
    // Moves each claim one level up from its stored state, or to approved
    // when the next level names no user, adding an approved claim's value
    // to the budget totals when the system option says so.  The whole
    // collection or nothing: a claim whose stored state is not the listed
    // one, that is not waiting for sign-off, or whose level's approver is
    // not the logged-in user stops it.  Always False.
    bool Approve_Expenses(const std::shared_ptr<colExpenses>& p_colExpenses);
    // Sets each claim to rejected with its notes, under the same checks as
    // approval.  Always False.
    bool Reject_Expenses(const std::shared_ptr<colExpenses>& p_colExpenses);
    // The approval list: claims waiting at the chosen levels (none chosen:
    // all four) whose level's approver is p_lngUserID.  No collection when
    // the statement finds no row; an empty one when no row is the user's.
    // p_strResourceID_List is not applied.
    std::shared_ptr<colExpenses> Get_Expenses(long p_lngUserID, long p_lngResourceID,
                                              const std::string& p_strResourceID_List, bool p_blnSignOff1,
                                              bool p_blnSignOff2, bool p_blnSignOff3, bool p_blnSignOff4,
                                              const vb::Variant& p_vFrom = {}, const vb::Variant& p_vTo = {});
    // The claim list: the claims of the resource condition (" E.ResourceID
    // IN (ids)" or empty), in the states whose flags are set (none: every
    // state).  No collection when nothing is found.
    std::shared_ptr<colExpenses> Get_Expenses_All(long p_lngUserID, long p_lngResourceID,
                                                  const std::string& p_strResourceID_List, bool p_blnSignOff1,
                                                  bool p_blnSignOff2, bool p_blnSignOff3, bool p_blnSignOff4,
                                                  bool p_blnApproved, bool p_blnRejected, bool p_blnNotSubmitted,
                                                  const vb::Variant& p_vFrom = {}, const vb::Variant& p_vTo = {});
    // The login name of the resource's approver at a level (1-4), or "NO
    // MORE SIGNOFFS" when the level names no user.
    std::string Name_Of_Current_Signoff_Get(long p_lngResourceID, ExpenseStatus p_enumState);
    // The approver's user id as decimal text ("0" when none), or "NO MORE
    // SIGNOFFS" for a state outside 1-4 or an unknown resource.
    std::string ID_Of_Current_Signoff_Get(long p_lngResourceID, ExpenseStatus p_enumEXP_State);
    // The claim's state, 0 when there is no such claim.
    ExpenseStatus Admin_Expense_Status_Get_By_ID(long p_lngExpenseID);
    // Sends an open or rejected claim to level 1, or straight to approved
    // when its resource has no first approver.  Failures are raised.
    void View_Submit_Expense(const std::shared_ptr<clsExpense>& p_objExpense);
    // The claim's description; "" when there is none or no such claim.
    std::string Get_Expense_Description(long p_lngExpenseID);
    bool Resource_Expense_Claims_Permitted(long ResourceID);

private:
    // The claim list's state conditions, built onto the statement text.
    static std::string Add_Signoff_Criteria(const std::string& p_strSQL, bool p_blnSignOff1, bool p_blnSignOff2,
                                            bool p_blnSignOff3, bool p_blnSignOff4, bool& r_blnOpenParenthesis);
    static void Status_AndOr(bool& r_blnTermPresent, std::string& r_strTerms);
    static std::string Add_Extra_Signoff_Criteria(const std::string& p_strSQL, bool p_blnOpenParenthesis,
                                                  bool p_blnApproved, bool p_blnRejected, bool p_blnNotSubmitted);
    // Whether approved claims count towards the budget totals.
    static bool Add_Expenses_To_Budgets();
    // Adds the approved claims' values to the totals of their clients,
    // projects, phases and tasks: summed per row first, then written level
    // by level and in ascending id within each, the order every writer of
    // the totals keeps.
    static void Add_Expense_Value_To_Budgets(const std::vector<clsExpense>& p_colApproved);
    // Approval and rejection share their checks and their conditional write.
    bool Sign_Off(const std::shared_ptr<colExpenses>& p_colExpenses, bool p_blnApprove);
};
