// clsExpenseComponent: submission, approval and rejection through the
// expense sign-off levels, the budget totals of approved claims, and the
// small approver and claim look-ups.  A change of state starts from the
// state stored on the claim, not the one its caller listed, and writes only
// while the claim still holds that state, so two desktops acting on one
// claim at once can neither skip nor repeat a level, and a claim's value
// reaches the budget totals once.
//
// A batch takes its rows in one order: the claims by ascending id, then the
// running totals level by level (client, project, phase, task), ascending
// id within each, as the timesheet save does.  Taking the totals claim by
// claim made approvals and week saves wait on each other in a circle on the
// server, and one of them failed with a deadlock.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "services/core/Save_Retry.h"
#include "services/expenses/Expense_Db.h"
#include "services/expenses/clsExpenseComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using namespace expense_db;

namespace {

struct Stored_Claim {
    long resource_id = 0;
    long state = 0;
    double value = 0;
    long client_id = 0, project_id = 0, phase_id = 0, task_id = 0;
};

[[noreturn]] void Raise_Expense(long number, std::string_view text) { vb::Raise(number, {}, std::string(text)); }

Stored_Claim Read_Claim(long expense_id) {
    ado::Recordset rs =
        Cn().Execute(ado::SqlText("SELECT ResourceID, StatusID, ExpenseValue, ClientId, ProjectId, PhaseId, TaskId "
                                  "FROM tblExpenses WHERE ExpenseID = ",
                                  Long_Param(expense_id)));
    if (rs.EOF_()) Raise_Expense(expense_errors::kClaimGone, expense_errors::kClaimGoneText);
    return {Whole_Number(rs["ResourceID"]), Whole_Number(rs["StatusID"]), Double_Of(rs["ExpenseValue"]),
            Whole_Number(rs["ClientId"]),   Whole_Number(rs["ProjectId"]), Whole_Number(rs["PhaseId"]),
            Whole_Number(rs["TaskId"])};
}

bool Is_Signoff_Level(long state) { return state >= esSignoff1 && state <= esSignoff4; }

std::string Level_Column(long level) { return "ExpenseSignOff" + std::to_string(level); }

// The acting user is the one logged in on this thread, never an id the
// caller passes; only the approver of the claim's level may act on it.
void Require_Approver(long resource_id, long state, long user) {
    if (user != 0 && Is_Signoff_Level(state)) {
        const vb::Variant approver = First_Value(ado::SqlText(
            "SELECT ", Level_Column(state), " FROM tblResources WHERE ResourceID = ", Long_Param(resource_id)));
        if (Whole_Number(approver) == user) return;
    }
    Raise_Expense(expense_errors::kNotApprover, expense_errors::kNotApproverText);
}

}  // namespace

bool clsExpenseComponent::Approve_Expenses(const std::shared_ptr<colExpenses>& p_colExpenses) {
    return vb::Trap(".clsExpenseComponent.Approve_Expenses", [&] { return Sign_Off(p_colExpenses, true); });
}

bool clsExpenseComponent::Reject_Expenses(const std::shared_ptr<colExpenses>& p_colExpenses) {
    return vb::Trap(".clsExpenseComponent.Reject_Expenses", [&] { return Sign_Off(p_colExpenses, false); });
}

bool clsExpenseComponent::Sign_Off(const std::shared_ptr<colExpenses>& p_colExpenses, bool p_blnApprove) {
    if (!p_colExpenses) vb::Raise(vb::vbErrObjectNotSet);
    const bool add_to_budgets = p_blnApprove && Add_Expenses_To_Budgets();
    const long user = General::Current_User_Id();

    std::vector<std::shared_ptr<clsExpense>> batch(p_colExpenses->begin(), p_colExpenses->end());
    std::stable_sort(batch.begin(), batch.end(),
                     [](const auto& a, const auto& b) { return a->ExpenseID < b->ExpenseID; });

    // The batch is all in memory, so a deadlock's loser can run it again.
    Save_Retry::Whole_Transaction(Cn(), "Sign_Off", [&] {
        std::vector<clsExpense> approved;
        for (const auto& listed : batch) {
            const Stored_Claim claim = Read_Claim(listed->ExpenseID);
            if (claim.state != listed->StatusID)
                Raise_Expense(expense_errors::kStateChanged, expense_errors::kStateChangedText);
            if (!Is_Signoff_Level(claim.state))
                Raise_Expense(expense_errors::kNotAwaitingSignoff, expense_errors::kNotAwaitingSignoffText);
            Require_Approver(claim.resource_id, claim.state, user);

            long new_state = esRejected;
            long affected = 0;
            if (p_blnApprove) {
                // The chain never skips a level: an empty next level approves.
                const long next = claim.state + 1;
                const std::string answer =
                    next < esApproved
                        ? Name_Of_Current_Signoff_Get(claim.resource_id, static_cast<ExpenseStatus>(next))
                        : std::string(kExpenseNoMoreSignoffs);
                new_state = answer == kExpenseNoMoreSignoffs ? static_cast<long>(esApproved) : next;
                Cn().Execute(ado::SqlText("UPDATE tblExpenses SET StatusID = ", Long_Param(new_state),
                                          " WHERE ExpenseID = ", Long_Param(listed->ExpenseID),
                                          " AND StatusID = ", Long_Param(claim.state)),
                             &affected);
            } else {
                Cn().Execute(ado::SqlText("UPDATE tblExpenses SET StatusID = ", Long_Param(new_state),
                                          ", Reject_Notes = ", Text_Param(listed->RejectNotes), " WHERE ExpenseID = ",
                                          Long_Param(listed->ExpenseID), " AND StatusID = ", Long_Param(claim.state)),
                             &affected);
            }
            if (affected < 1) Raise_Expense(expense_errors::kStateChanged, expense_errors::kStateChangedText);

            if (new_state == esApproved && add_to_budgets) {
                // The stored claim's value and hierarchy, not the list's copy.
                clsExpense stored;
                stored.Value = claim.value;
                stored.ClientID = claim.client_id;
                stored.ProjectID = claim.project_id;
                stored.PhaseID = claim.phase_id;
                stored.TaskID = claim.task_id;
                approved.push_back(stored);
            }
        }
        if (!approved.empty()) Add_Expense_Value_To_Budgets(approved);
    });
    return false;
}

void clsExpenseComponent::View_Submit_Expense(const std::shared_ptr<clsExpense>& p_objExpense) {
    vb::Trap(".clsExpenseComponent.View_Submit_Expense", [&] {
        if (!p_objExpense) vb::Raise(vb::vbErrObjectNotSet);
        General::Transaction transaction(Cn());
        const Stored_Claim claim = Read_Claim(p_objExpense->ExpenseID);
        // Only an open or rejected claim goes (back) into the chain; a
        // second submission of a claim already on its way, or approved,
        // would let its value reach the budget totals twice.
        if (claim.state != esNotSubmitted && claim.state != esRejected)
            Raise_Expense(expense_errors::kNotSubmittable, expense_errors::kNotSubmittableText);

        ado::Recordset rs = Cn().Execute(ado::SqlText("SELECT ExpenseSignoff1 FROM tblResources WHERE ResourceID = ",
                                                      Long_Param(claim.resource_id)));
        if (rs.EOF_()) return;  // no resource row: nothing changes
        const long first_approver = Whole_Number(rs.Fields(0).Value());
        const long new_state = first_approver != 0 ? static_cast<long>(esSignoff1) : static_cast<long>(esApproved);

        long affected = 0;
        Cn().Execute(ado::SqlText("UPDATE tblExpenses SET StatusID = ", Long_Param(new_state), " WHERE ExpenseID = ",
                                  Long_Param(p_objExpense->ExpenseID), " AND StatusID = ", Long_Param(claim.state)),
                     &affected);
        if (affected < 1) Raise_Expense(expense_errors::kStateChanged, expense_errors::kStateChangedText);
        transaction.Commit();
        p_objExpense->StatusID = static_cast<std::int16_t>(new_state);
    });
}

std::string clsExpenseComponent::Name_Of_Current_Signoff_Get(long p_lngResourceID, ExpenseStatus p_enumState) {
    return vb::Trap(".clsExpenseComponent.Name_Of_Current_Signoff_Get", [&]() -> std::string {
        if (!Is_Signoff_Level(p_enumState)) vb::Raise(vb::vbErrInvalidProcedureCall);
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT ", Level_Column(p_enumState),
                                      " FROM tblResources  WHERE ResourceID = ", Long_Param(p_lngResourceID)));
        // A missing resource fails here (no current row); an empty (Null)
        // column is no approver, like 0.
        const long approver = Whole_Number(rs.Fields(0).Value());
        if (approver == 0) return std::string(kExpenseNoMoreSignoffs);
        ado::Recordset user =
            Cn().Execute(ado::SqlText("SELECT Username FROM tblUsers  WHERE UserID = ", Long_Param(approver)));
        if (General::Is_Recordset_Empty(user)) return std::string(kExpenseNoMoreSignoffs);
        return Text_Of(user["Username"]);
    });
}

std::string clsExpenseComponent::ID_Of_Current_Signoff_Get(long p_lngResourceID, ExpenseStatus p_enumEXP_State) {
    return vb::Trap(".clsExpenseComponent.ID_Of_Current_Signoff_Get", [&]() -> std::string {
        if (!Is_Signoff_Level(p_enumEXP_State)) return std::string(kExpenseNoMoreSignoffs);
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT ", Level_Column(p_enumEXP_State),
                                      " FROM tblResources  WHERE ResourceID = ", Long_Param(p_lngResourceID)));
        if (rs.EOF_()) return std::string(kExpenseNoMoreSignoffs);
        return std::to_string(Whole_Number(rs.Fields(0).Value()));  // Null: "0", no approver
    });
}

ExpenseStatus clsExpenseComponent::Admin_Expense_Status_Get_By_ID(long p_lngExpenseID) {
    return vb::Trap(".clsExpenseComponent.Admin_Expense_Status_Get_By_ID", [&] {
        const vb::Variant state = First_Value(
            ado::SqlText("SELECT StatusID FROM tblExpenses WHERE ExpenseID = ", Long_Param(p_lngExpenseID)));
        return static_cast<ExpenseStatus>(Whole_Number(state));
    });
}

std::string clsExpenseComponent::Get_Expense_Description(long p_lngExpenseID) {
    return vb::Trap(".clsExpenseComponent.Get_Expense_Description", [&] {
        return Text_Of(First_Value(
            ado::SqlText("SELECT Description FROM tblExpenses WHERE ExpenseID = ", Long_Param(p_lngExpenseID))));
    });
}

bool clsExpenseComponent::Resource_Expense_Claims_Permitted(long ResourceID) {
    return vb::Trap(".clsExpenseComponent.Resource_Expense_Claims_Permitted", [&] {
        ado::Recordset rs = Cn().Execute(ado::SqlText(
            "SELECT ExpenseClaimsPermitted FROM tblResources WHERE ResourceId  = ", Long_Param(ResourceID)));
        bool permitted = false;
        while (!rs.EOF_()) {
            permitted = vb::Val(Text_Of(rs.Fields(0).Value())) != 0;
            rs.MoveNext();
        }
        return permitted;
    });
}

long clsExpenseComponent::Get_ResourceSignOff(long& rResourceID, ExpenseStatus& rSignOff) {
    return vb::Trap("..clsExpenseComponent..Get_ResourceSignOff", [&] {
        if (!Is_Signoff_Level(rSignOff)) vb::Raise(vb::vbObjectError);
        ado::Recordset rs =
            Cn().Execute(ado::SqlText("SELECT ResourceID, ", Level_Column(rSignOff),
                                      " FROM tblResources WHERE ResourceID = ", Long_Param(rResourceID)));
        if (rs.RecordCount() < 1) vb::Raise(vb::vbObjectError);
        rs.MoveLast();
        // The level's approver: the resource id alone would only echo the
        // argument.
        return Whole_Number(rs.Fields(1).Value());
    });
}

bool clsExpenseComponent::Add_Expenses_To_Budgets() {
    return vb::Trap(".clsExpenseComponent.Add_Expenses_To_Budgets", [] {
        ado::Recordset rs = Cn().Execute("SELECT IncludeExpenseInBudgetCalc FROM tblSystemOptions");
        if (rs.EOF_()) return false;
        return vb::Val(Text_Of(rs.Fields(0).Value())) == 1;
    });
}

void clsExpenseComponent::Add_Expense_Value_To_Budgets(const std::vector<clsExpense>& p_colApproved) {
    vb::Trap(".clsExpenseComponent.Add_Expense_Value_To_Budgets", [&] {
        struct Level {
            const char* table;
            const char* key;
            long clsExpense::*id;
        };
        static constexpr std::array<Level, 4> kLevels = {{{"tblClients", "ClientID", &clsExpense::ClientID},
                                                          {"tblProjects", "ProjectID", &clsExpense::ProjectID},
                                                          {"tblPhases", "PhaseID", &clsExpense::PhaseID},
                                                          {"tblTasks", "TaskID", &clsExpense::TaskID}}};
        for (const Level& level : kLevels) {
            std::map<long, double> sums;  // ascending id
            for (const clsExpense& claim : p_colApproved)
                if (claim.*level.id > 0) sums[claim.*level.id] += claim.Value;
            for (const auto& [id, value] : sums)
                Cn().Execute(ado::SqlText(std::string("UPDATE "), level.table, " SET TotalCharge = TotalCharge + ",
                                          Double_Param(value), ", TotalCost = TotalCost + ", Double_Param(value),
                                          " WHERE ", level.key, " = ", Long_Param(id)));
        }
    });
}
