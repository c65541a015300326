// What the budget manager's member files share: the table of the four
// levels (tables, columns, words in messages, routine names), the location
// texts of its traps, and reading the array texts as numbers with the run
// time's conversions.  Internal to clsTS_Budget_Manager.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// A member's trap, as vb::Trap, with the location text written only when
// an error passes through: a check runs some forty trapped members.
template <class F>
decltype(auto) Trap_At(std::string_view member, std::string_view plural, F&& body) {
    try {
        return std::forward<F>(body)();
    } catch (...) {
        vb::Rethrow_Current_At(Where(member, plural));
    }
}
template <class F>
decltype(auto) Trap_At(std::string_view member, F&& body) {
    return Trap_At(member, {}, std::forward<F>(body));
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
// number is a type mismatch.  The plain decimal texts the arrays hold
// ("15.5", "-420") are read directly, to the same value; anything else
// goes the run time's way.
inline bool Plain_Decimal(const std::string& text) {
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point && digits) point = true;
        else return false;
    }
    return digits && text.back() != '.' && text.size() <= 24;
}

// A plain decimal of at most 15 digits read exactly: its digits as a whole
// number below 2^53 and, for a fraction, one division by an exact power of
// ten, which rounds once, so the result is the correctly rounded value
// that from_chars gives too.  False for any other text.  The arrays are
// read many times over in a check, and these texts are nearly all of them.
inline bool Short_Decimal(const std::string& text, double& value) {
    static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const size_t size = text.size();
    size_t i = size > 1 && text[0] == '-' ? 1 : 0;
    const bool negative = i == 1;
    std::int64_t whole = 0;
    int digits = 0, fraction = -1;  // digits after the point, -1 before one
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 15) return false;
            whole = whole * 10 + (c - '0');
            if (fraction >= 0) ++fraction;
        } else if (c == '.' && fraction < 0 && digits > 0 && i + 1 < size) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    double v = static_cast<double>(whole);
    if (fraction > 0) v /= kTens[fraction];
    value = negative ? -v : v;
    return true;
}

inline double Number(const std::string& text) {
    double value = 0;
    if (Short_Decimal(text, value)) return value;
    if (Plain_Decimal(text)) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return vb::CDbl(vb::Variant(text));
}
// Up to nine digits, with or without a sign: always within 32 bits.
inline bool Short_Whole(const std::string& text, long& value) {
    const size_t size = text.size();
    const size_t i = size > 1 && text[0] == '-' ? 1 : 0;
    if (size == 0 || size - i > 9) return false;
    long v = 0;
    for (size_t k = i; k < size; ++k) {
        const char c = text[k];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = i ? -v : v;
    return true;
}
inline long Whole(const std::string& text) {
    if (long value = 0; Short_Whole(text, value)) return value;
    if (Plain_Decimal(text) && text.find('.') == std::string::npos && text.size() <= 10) {
        long value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && value >= -2147483648L && value <= 2147483647L)
            return value;
    }
    return vb::CLng(vb::Variant(text));
}
inline float Single(const std::string& text) {
    const double value = Number(text);
    return vb::CSng(vb::Variant(value));
}
inline std::string Number_Text(double value) { return vb::Number_To_Text(value); }

// Field 1 of rows 1 to n read as numbers once, for the look-ups that scan
// an array many times.
inline std::vector<double> Ids_Of(const Budget_Array& array) {
    std::vector<double> ids;
    const long last = array.UBound2();
    ids.reserve(static_cast<size_t>(last));
    for (long r = 1; r <= last; ++r) ids.push_back(Number(array(1, r)));
    return ids;
}
// The 1-based row of `id` in such a list, 0 when it is not there.
inline long Row_Of(const std::vector<double>& ids, double id) {
    for (size_t r = 0; r < ids.size(); ++r)
        if (ids[r] == id) return static_cast<long>(r + 1);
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
        return budget::Trap_At(member, std::forward<F>(body));
    } catch (...) {
        m_blnCheck_Failed = true;
        throw;
    }
}
