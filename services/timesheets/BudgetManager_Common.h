// What the budget manager's member files share: the table of the four
// levels (tables, columns, words in messages, routine names), the location
// texts of its traps, and reading the array texts as numbers with the run
// time's conversions.  Internal to clsTS_Budget_Manager.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "services/timesheets/Budget_Array.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Variant.h"

namespace budget {

struct Level_Info {
    std::string_view word;          // the level word of the figure members, lower case
    std::string_view table;         // the level's table
    std::string_view id;            // its key column, also the column of tblTimesheetData
    std::string_view name;          // its name column
    std::string_view plural;        // in the names of the per-level routines
    std::string_view stop_word;     // refusal messages
    std::string_view warning_word;  // warning messages
    std::string_view validation;    // the member's name
    std::string_view filter;        // its response filter's name
};

inline constexpr std::array<Level_Info, 4> kLevels = {{
    {"client", "tblClients", "ClientID", "ClientName", "Clients", "Client ", "budget for Client ",
     "Budgets_Validation_Client_Budget", "Filter_Client_Responses"},
    {"project", "tblProjects", "ProjectID", "ProjectName", "Projects", "Project ", "budget for Project ",
     "Budgets_Validation_Project_Budget", "Filter_Project_Responses"},
    {"phase", "tblPhases", "PhaseID", "PhaseName", "Phases", "Phase ", "budget for Phase ",
     "Budgets_Validation_Phase_Budget", "Filter_Phase_Responses"},
    {"task", "tblTasks", "TaskID", "TaskName", "Tasks", "Task ", "budget for Task ",
     "Budgets_Validation_Task_Budget", "Filter_Task_Responses"},
}};

inline constexpr std::array<clsTS_Budget_Manager::Budget_Level, 4> kLevelOrder = {
    clsTS_Budget_Manager::Client, clsTS_Budget_Manager::Project, clsTS_Budget_Manager::Phase,
    clsTS_Budget_Manager::Task};

inline const Level_Info& Info(clsTS_Budget_Manager::Budget_Level level) { return kLevels[level]; }

// The location text every trap of the class appends.
inline std::string Where(std::string_view member) {
    std::string text = ".clsTimesheets_Budgets_Manager.";
    text += member;
    return text;
}
inline std::string Where(std::string_view member, std::string_view plural) {
    return Where(std::string(member) + std::string(plural));
}

// Rows are counted in 16 bits: past 32767 the run time overflows.
inline long Last_Row(const Budget_Array& array) {
    const long last = array.UBound2();
    if (last > 32767) vb::Raise(vb::vbErrOverflow);
    return last;
}
inline long Last_Row(const vb::Array2D& table) {
    if (table.Columns() == 0) vb::Raise(vb::vbErrSubscriptOutOfRange);  // never filled
    const long last = table.UBound2();
    if (last > 32767) vb::Raise(vb::vbErrOverflow);
    return last;
}

// Texts read back with the ordinary number conversion: a text that is no
// number is a type mismatch.
inline double Number(const std::string& text) { return vb::CDbl(vb::Variant(text)); }
inline long Whole(const std::string& text) { return vb::CLng(vb::Variant(text)); }
inline float Single(const std::string& text) { return vb::CSng(vb::Variant(text)); }
inline std::string Number_Text(double value) { return vb::Number_To_Text(value); }

// The row of `array` whose field 1 is the id `id`, 0 when there is none.
inline long Row_Of(const Budget_Array& array, double id) {
    const long last = Last_Row(array);
    for (long r = 1; r <= last; ++r)
        if (Number(array(1, r)) == id) return r;
    return 0;
}

// The selection sort of the new values and of the adjustments: ascending
// by field 1 read as a whole number, fields 1 to last_field moving
// together, and only a strictly smaller id moving, so equal ids keep their
// order.  A moved row's field 1 is written back as whole-number text.
void Selection_Sort_Rows(Budget_Array& rows, long first, long last, int last_field);

}  // namespace budget

template <class F>
decltype(auto) clsTS_Budget_Manager::Check_Step(std::string_view member, F&& body) {
    try {
        return vb::Trap(budget::Where(member), std::forward<F>(body));
    } catch (...) {
        m_blnCheck_Failed = true;
        throw;
    }
}
