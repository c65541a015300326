// clsTS_Budget_Manager, keeping the running totals in step: per level and
// id, the week about to be saved minus the week as saved, and its
// application inside the window's save transaction.
//
// The apply works from what this save did, not from the arrays of the last
// check: the window also saves when it moves to another week, without a
// check, and used to apply the adjustments of an earlier save a second time
// (or none at all).  Nor is it measured against the week as the window
// opened it: another desktop may have saved the week since (after an
// administrator released its lock, say), and that difference used to reach
// the totals twice.  The save records the rows it replaces just before its
// delete, under its lock; the apply reads the rows it wrote and adds the
// difference, so every change reaches the totals exactly once.
#include <array>
#include <string>
#include <vector>

#include "services/core/General.h"
#include "services/timesheets/BudgetManager_Common.h"
#include "services/timesheets/clsTS_Budget_Manager.h"

using namespace budget;

namespace {

// vbObjectError + 58: a save whose budget check raised an error.
constexpr long kErrBudgetCheckFailed = vb::vbObjectError + 58;
constexpr const char* kBudgetCheckFailed =
    "The budget check of this timesheet did not complete, so the timesheet can't be saved.";

}  // namespace

void clsTS_Budget_Manager::Budgets_Generate_Adjustment_Arrays() {
    Check_Step("Budgets_Generate_Adjustment_Arrays", [&] {
        for (Budget_Level level : kLevelOrder) Generate_Adjustment(level);
        for (Budget_Level level : kLevelOrder) {
            Budget_Array& adjustments = m_levels[level].Adjustments;
            Sort_Adjustments(adjustments, 1, Last_Row(adjustments));
        }
    });
}

// Generate_Adjustment_Clients ... _Tasks: one routine, four levels.
void clsTS_Budget_Manager::Generate_Adjustment(Budget_Level level) {
    Trap_At("Generate_Adjustment_", Info(level).plural, [&] {
        Level_State& state = m_levels[level];
        state.Adjustments = Adjustments_Of(state.TS_CmValues, state.Total_CmValues, state.Summary_NewValues);
    });
}

Budget_Array clsTS_Budget_Manager::Adjustments_Of(const Budget_Array& saved, const Budget_Array& saved_ids,
                                                  const Budget_Array& new_summary) {
    Budget_Array work(4, 30);
    long count = 0;
    auto add = [&]() -> long {
        ++count;
        if (count % 30 == 0) work.ReDim_Preserve(count + 30);
        return count;
    };
    const long saved_last = Last_Row(saved);
    const long ids_last = Last_Row(saved_ids);
    const long new_last = Last_Row(new_summary);
    const std::vector<double> saved_numbers = Ids_Of(saved);
    const std::vector<double> new_numbers = Ids_Of(new_summary);
    const std::vector<double> saved_id_numbers = Ids_Of(saved_ids);

    // Ids in both weeks: new minus saved.
    for (long i = 1; i <= ids_last; ++i) {
        const double id = saved_id_numbers[static_cast<size_t>(i - 1)];
        for (long j = 1; j <= new_last; ++j) {
            if (new_numbers[static_cast<size_t>(j - 1)] != id) continue;
            const long saved_row = Row_Of(saved_numbers, id);
            const long row = add();
            work(1, row) = new_summary(1, j);
            for (int f = 2; f <= 4; ++f) {
                const double before = saved_row ? Number(saved(f, saved_row)) : 0.0;
                work(f, row) = Number_Text(Number(new_summary(f, j)) - before);
            }
        }
    }
    // Ids only in the new week: its sums as they are.
    for (long j = 1; j <= new_last; ++j) {
        if (Row_Of(saved_id_numbers, static_cast<double>(Whole(new_summary(1, j))))) continue;
        const long row = add();
        for (int f = 1; f <= 4; ++f) work(f, row) = new_summary(f, j);
    }
    // Ids only in the saved week: its sums taken off again.
    for (long k = 1; k <= saved_last; ++k) {
        if (Row_Of(new_numbers, static_cast<double>(Whole(saved(1, k))))) continue;
        const long row = add();
        work(1, row) = saved(1, k);
        for (int f = 2; f <= 4; ++f) work(f, row) = Number_Text(-Number(saved(f, k)));
    }
    work.ReDim_Preserve(count);
    return work;
}

// In place: the arrays are sorted where they are kept, not copied out and back.
void clsTS_Budget_Manager::Sort_Adjustments(Budget_Array& r_arAdjustments, long p_lngFirst, long p_lngLast) {
    Trap_At("Sort_Adjustments", [&] { Selection_Sort_Rows(r_arAdjustments, p_lngFirst, p_lngLast, 4); });
}

void clsTS_Budget_Manager::Budgets_Apply_Adjustments() {
    Trap_At("Budgets_Apply_Adjustments", [&] {
        // A check that failed is a refusal: the caller's trap rolls its
        // save back, and nothing reaches the totals.
        if (m_blnCheck_Failed) vb::Raise(kErrBudgetCheckFailed, {}, kBudgetCheckFailed);
        // Without the rows the save replaced there is nothing to measure against.
        if (!m_blnReplaced_Loaded) vb::Raise(vb::vbErrSubscriptOutOfRange);

        std::array<Budget_Array, 4> written;
        std::array<Budget_Array, 4> changes;
        for (Budget_Level level : kLevelOrder)
            written[level] = Timesheet_Values_Get(m_lngReplaced_ResourceID, m_lngReplaced_TimeSheetId, level);
        for (Budget_Level level : kLevelOrder) {
            const Budget_Array& replaced = m_levels[level].Replaced;
            changes[level] = Adjustments_Of(replaced, replaced, written[level]);
            Sort_Adjustments(changes[level], 1, Last_Row(changes[level]));
        }
        Apply_Adjustments_To_DB(changes[Client], changes[Project], changes[Phase], changes[Task]);

        // Applied once: a second apply in the same save measures from the
        // rows as now written, the week as written is where the next check
        // starts, and the check's adjustments are used up.
        for (Budget_Level level : kLevelOrder) {
            m_levels[level].TS_CmValues = written[level];
            m_levels[level].Replaced = std::move(written[level]);
            m_levels[level].Adjustments = Budget_Array::Empty(4);
        }
    });
}

// Levels in the order client, project, phase, task and ids ascending within
// each: the order every writer of the running totals takes their rows in,
// so two saves (or a save and an expense approval) never wait on each other
// in a circle.
void clsTS_Budget_Manager::Apply_Adjustments_To_DB(const Budget_Array& p_arClients, const Budget_Array& p_arProjects,
                                                   const Budget_Array& p_arPhases, const Budget_Array& p_arTasks) {
    Trap_At("Apply_Adjustments_To_DB", [&] {
        const std::array<const Budget_Array*, 4> arrays = {&p_arClients, &p_arProjects, &p_arPhases, &p_arTasks};
        ado::Connection& cn = General::Connection();
        for (Budget_Level level : kLevelOrder) {
            const Level_Info& info = Info(level);
            const Budget_Array& rows = *arrays[level];
            const long last = Last_Row(rows);
            for (long r = 1; r <= last; ++r) {
                cn.Execute(ado::SqlText("UPDATE " + std::string(info.table) + " SET TotalCharge = TotalCharge + ",
                                        General::Double_Param(Number(rows(2, r))), ", TotalCost = TotalCost + ",
                                        General::Double_Param(Number(rows(3, r))), ", TotalTime = TotalTime + ",
                                        General::Double_Param(Number(rows(4, r))), " WHERE " + std::string(info.id) + " = ",
                                        General::Long_Param(Whole(rows(1, r)))));
            }
        }
    });
}
