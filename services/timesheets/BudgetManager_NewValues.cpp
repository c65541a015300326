// clsTS_Budget_Manager, the week about to be saved: the entries per level,
// sorted by id, and their sums per id.  A single entry keeps its texts as
// the window passed them; a group's sums are written as VB writes numbers.
#include <array>
#include <string>
#include <vector>

#include "services/timesheets/BudgetManager_Common.h"
#include "services/timesheets/clsTS_Budget_Manager.h"

namespace budget {

void Selection_Sort_Rows(Budget_Array& rows, long first, long last, int last_field) {
    // Each id is read as a whole number once; the reads move with the rows.
    std::vector<long> ids;
    if (last > first)
        for (long r = first; r <= last; ++r) ids.push_back(Whole(rows(1, r)));
    auto id = [&](long row) -> long& { return ids[static_cast<size_t>(row - first)]; };
    for (long i = first; i <= last - 1; ++i) {
        long minimum = id(i);
        long minimum_row = i;
        for (long j = i + 1; j <= last; ++j) {
            if (id(j) < minimum) {
                minimum = id(j);
                minimum_row = j;
            }
        }
        if (minimum_row != i) {
            // The two rows change places; the minimum's id is written anew.
            rows(1, minimum_row) = std::move(rows(1, i));
            for (int f = 2; f <= last_field; ++f) std::swap(rows(f, i), rows(f, minimum_row));
            id(minimum_row) = id(i);
            rows(1, i) = std::to_string(minimum);
            id(i) = minimum;
        }
    }
}

}  // namespace budget

using namespace budget;

void clsTS_Budget_Manager::Budget_Generate_New_Values(long p_lngNum_Time_Entries,
                                                      const Budget_Array& p_arTS_NewValues_Clients,
                                                      const Budget_Array& p_arTS_NewValues_Projects,
                                                      const Budget_Array& p_arTS_NewValues_Phases,
                                                      const Budget_Array& p_arTS_NewValues_Tasks) {
    Check_Step("Budget_Generate_New_Values", [&] {
        if (p_lngNum_Time_Entries < 1) {
            for (Budget_Level level : kLevelOrder) m_levels[level].TS_NewValues = Budget_Array::Empty(4);
            for (Budget_Level level : kLevelOrder) m_levels[level].Summary_NewValues = Budget_Array::Empty(4);
            return;
        }
        m_levels[Client].TS_NewValues = p_arTS_NewValues_Clients;
        m_levels[Project].TS_NewValues = p_arTS_NewValues_Projects;
        m_levels[Phase].TS_NewValues = p_arTS_NewValues_Phases;
        m_levels[Task].TS_NewValues = p_arTS_NewValues_Tasks;
        Order_NewVlaues_Arrays();
        Calc_Summary_Values_TS_NewValues();
    });
}

void clsTS_Budget_Manager::Order_NewVlaues_Arrays() {
    Trap_At("Order_NewVlaues_Arrays", [&] {
        for (Budget_Level level : kLevelOrder) {
            Budget_Array& values = m_levels[level].TS_NewValues;
            Sort_NewValues(values, 1, Last_Row(values));
        }
    });
}

// In place: the arrays are sorted where they are kept, not copied out and back.
void clsTS_Budget_Manager::Sort_NewValues(Budget_Array& r_arValues, long p_lngFirst, long p_lngLast) {
    Trap_At("Sort_NewValues", [&] { Selection_Sort_Rows(r_arValues, p_lngFirst, p_lngLast, 5); });
}

void clsTS_Budget_Manager::Calc_Summary_Values_TS_NewValues() {
    Trap_At("Calc_Summary_Values_TS_NewValues", [&] {
        for (Budget_Level level : kLevelOrder) Generate_Summary_TS_NewValues(level);
    });
}

// Generate_Summary_TS_NewValues_Clients ... _Tasks: one routine, four levels.
void clsTS_Budget_Manager::Generate_Summary_TS_NewValues(Budget_Level level) {
    Trap_At("Generate_Summary_TS_NewValues_", Info(level).plural, [&] {
        const Budget_Array& values = m_levels[level].TS_NewValues;
        const long last = Last_Row(values);
        // A group's sums are kept in double precision and written as
        // number text when the group ends; a single entry keeps its texts.
        struct Group {
            long first;  // the entry whose texts the group starts from
            bool summed = false;
            std::array<double, 3> sums{};
        };
        std::vector<Group> groups;
        // No id yet: the first entry always starts a group.
        bool have_previous = false;
        long previous = 0;
        for (long i = 1; i <= last; ++i) {
            const std::string& id = values(1, i);
            // A short whole number reads the same both ways: one reading serves.
            long whole = 0;
            const bool short_whole = Short_Whole(id, whole);
            if (have_previous && (short_whole ? whole : Number(id)) == static_cast<double>(previous)) {
                Group& group = groups.back();
                for (int f = 2; f <= 4; ++f) {
                    double& sum = group.sums[static_cast<size_t>(f - 2)];
                    if (!group.summed) sum = Number(values(f, group.first));
                    sum += Number(values(f, i));
                }
                group.summed = true;
            } else {
                groups.push_back({i});
            }
            previous = short_whole ? whole : Whole(id);
            have_previous = true;
        }
        Budget_Array summary(4, static_cast<long>(groups.size()));
        for (size_t g = 0; g < groups.size(); ++g) {
            const long row = static_cast<long>(g + 1);
            const Group& group = groups[g];
            summary(1, row) = values(1, group.first);
            for (int f = 2; f <= 4; ++f)
                summary(f, row) = group.summed ? Number_Text(group.sums[static_cast<size_t>(f - 2)]) : values(f, group.first);
        }
        m_levels[level].Summary_NewValues = std::move(summary);
    });
}
