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
    if (last <= first) return;
    // The sort runs on the ids alone, each read as a whole number once;
    // then every row moves once to where the swaps would have left it.
    struct Slot {
        long id;
        long source;     // the row whose texts end up here
        bool rewritten;  // field 1 written anew as the id's text
    };
    std::vector<Slot> slots;
    slots.reserve(static_cast<size_t>(last - first + 1));
    for (long r = first; r <= last; ++r) slots.push_back({Whole(rows(1, r)), r, false});
    bool moved = false;
    for (size_t i = 0; i + 1 < slots.size(); ++i) {
        size_t minimum_row = i;
        for (size_t j = i + 1; j < slots.size(); ++j)
            if (slots[j].id < slots[minimum_row].id) minimum_row = j;
        if (minimum_row != i) {
            // The two rows change places; the minimum's id is written anew.
            const Slot minimum = slots[minimum_row];
            slots[minimum_row] = slots[i];
            slots[i] = {minimum.id, minimum.source, true};
            moved = true;
        }
    }
    if (!moved) return;
    std::vector<std::string> texts;
    texts.reserve(slots.size() * static_cast<size_t>(last_field));
    for (long r = first; r <= last; ++r)
        for (int f = 1; f <= last_field; ++f) texts.push_back(std::move(rows(f, r)));
    auto text = [&](long row, int field) -> std::string& {
        return texts[static_cast<size_t>(row - first) * static_cast<size_t>(last_field) + static_cast<size_t>(field - 1)];
    };
    for (size_t k = 0; k < slots.size(); ++k) {
        const long row = first + static_cast<long>(k);
        const Slot& slot = slots[k];
        rows(1, row) = slot.rewritten ? std::to_string(slot.id) : std::move(text(slot.source, 1));
        for (int f = 2; f <= last_field; ++f) rows(f, row) = std::move(text(slot.source, f));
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
            if (have_previous && Number(id) == static_cast<double>(previous)) {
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
            previous = Whole(id);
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
