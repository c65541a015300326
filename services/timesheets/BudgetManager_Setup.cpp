// clsTS_Budget_Manager, set-up of a save's check: the distinct ids of the
// week's lines per level, ascending, and their running totals.  The sort
// and the repeat filter are the plain ones the arrays have always had, so
// rows past the grid's count are filtered but not sorted.
#include <string>
#include <vector>

#include "services/timesheets/BudgetManager_Common.h"
#include "services/timesheets/clsTS_Budget_Manager.h"

using namespace budget;

void clsTS_Budget_Manager::Budget_Do_Setup(std::int16_t p_intRowCount, const Budget_Array& p_arClient_IDs,
                                           const Budget_Array& p_arProject_IDs, const Budget_Array& p_arPhase_IDs,
                                           const Budget_Array& p_arTask_IDs) {
    Check_Step("Budget_Do_Setup", [&] {
        m_levels[Client].IDs = p_arClient_IDs;
        m_levels[Project].IDs = p_arProject_IDs;
        m_levels[Phase].IDs = p_arPhase_IDs;
        m_levels[Task].IDs = p_arTask_IDs;
        for (Budget_Level level : kLevelOrder) ID_Selection_Sort(m_levels[level].IDs, 1, p_intRowCount);
        Filter_ID_Arrays();
        TS_Total_Cm_Values_Get(m_levels[Client].IDs, m_levels[Project].IDs, m_levels[Phase].IDs,
                               m_levels[Task].IDs, m_levels[Client].Totals, m_levels[Project].Totals,
                               m_levels[Phase].Totals, m_levels[Task].Totals);
    });
}

void clsTS_Budget_Manager::ID_Selection_Sort(Budget_Array& r_arIDs, long p_lngFirst, long p_lngLast) {
    Trap_At("ID_Selection_Sort", [&] {
        if (p_lngLast > 32767) vb::Raise(vb::vbErrOverflow);
        // Each text is read once, as a number and as a whole number; the
        // reads move with the texts.
        struct Read {
            double number;
            long whole;
        };
        std::vector<Read> reads;
        if (p_lngLast > p_lngFirst)
            for (long r = p_lngFirst; r <= p_lngLast; ++r)
                reads.push_back({Number(r_arIDs(1, r)), Whole(r_arIDs(1, r))});
        auto read = [&](long row) -> Read& { return reads[static_cast<size_t>(row - p_lngFirst)]; };
        for (long i = p_lngFirst; i <= p_lngLast - 1; ++i) {
            long minimum = read(i).whole;
            long minimum_row = i;
            for (long j = i + 1; j <= p_lngLast; ++j) {
                // Only a strictly smaller id moves: equal ids keep their order.
                if (read(j).number < static_cast<double>(minimum)) {
                    minimum = read(j).whole;
                    minimum_row = j;
                }
            }
            if (minimum_row != i) {
                r_arIDs(1, minimum_row) = r_arIDs(1, i);
                read(minimum_row) = read(i);
                r_arIDs(1, i) = std::to_string(minimum);
                read(i) = {static_cast<double>(minimum), minimum};
            }
        }
    });
}

void clsTS_Budget_Manager::Filter_ID_Arrays() {
    Trap_At("Filter_ID_Arrays", [&] {
        for (Budget_Level level : kLevelOrder) {
            Budget_Array& ids = m_levels[level].IDs;
            const long last = Last_Row(ids);
            Budget_Array work(1, last);
            long count = 0;
            // No id yet: the first row always starts a group, whatever its id.
            bool have_previous = false;
            long previous = 0;
            for (long i = 1; i <= last; ++i) {
                if (!have_previous || Number(ids(1, i)) != static_cast<double>(previous)) {
                    ++count;
                    work(1, count) = ids(1, i);
                }
                previous = Whole(ids(1, i));
                have_previous = true;
            }
            Budget_Array distinct(1, count);
            for (long r = 1; r <= count; ++r) distinct(1, r) = work(1, r);
            ids = std::move(distinct);
        }
    });
}

