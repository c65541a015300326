// The report windows' query rewrites and filter summaries, as plain
// functions of a window's choices and the database kind, so that every text
// they hand the print engine can be checked without a window or an engine.
// Only ids and dates formatted here enter a query; nothing a user types is
// pasted into SQL text.  Cut positions are whole std::string offsets, so a
// long template query never overflows.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vb/Date.h"

namespace Report_Query {

inline constexpr std::string_view kCRLF = "\r\n";

// The filter rows of the report windows (and of the export wizard's filter
// page), in their order on screen.
enum Filter_Level : int { lvlResource = 0, lvlClient, lvlProject, lvlPhase, lvlTask };
inline constexpr int kFilter_Levels = 5;

// What the filter rows hold: an id per level (0 = none chosen) and the text
// its name box shows.
struct Filter_Choice {
    std::array<long, kFilter_Levels> id{};
    std::array<std::string, kFilter_Levels> name;

    long Id(Filter_Level level) const { return id[static_cast<size_t>(level)]; }
    // The summary's value of a row: the box's text when an id is chosen,
    // else "Any".
    std::string Summary_Value(Filter_Level level) const;
};

// The date filter: "All" (range false) or "Range" from `from` to `to`,
// both whole days.
struct Date_Filter {
    bool range = false;
    vb::Date from;
    vb::Date to;
    // "On any date", or both dates in the "Long Date" form joined by " to ".
    std::string Summary_Value() const;
};

// Two texts of corresponding lines, each ending in CR LF: the labels and
// the values a template prints as "ParamNames" and "ParamValues".
struct Filter_Lines {
    std::string names;
    std::string values;
    void Add(std::string_view name, std::string_view value);
    // Both texts into a window's by-reference pair.
    void Copy_To(std::string& names_out, std::string& values_out) const {
        names_out = names;
        values_out = values;
    }
};

// " AND <column> >= <from> AND  <column> < <day after to>", the end
// exclusive: "#mm/dd/yyyy#" on Access, 'yyyy mm dd hh:mm:ss' (with a blank
// before the closing quote of the end) on SQL Server and Oracle.
std::string Date_Range_Condition(std::string_view column, const Date_Filter& dates, int kind);

// The Access clean-up of the analysis and maintenance windows: every
// backquote and every "Vanestore.dbo." removed.
std::string Access_Cleanup(std::string text);
// The first occurrence of `keyword`, letter case as written; the text's
// length when there is none.
size_t Find(std::string_view text, std::string_view keyword);

// ---- analysis reports ----------------------------------------------------------------------

struct Analysis_State {
    int type = 0;   // 1 client, 2 project, 3 phase, 4 task
    long user = 0;  // the logged-in user, for the permission condition
    Filter_Choice filters;
    std::string display_text = "Time Analysis";
    Date_Filter dates;
};

// The rows an analysis type shows: resource and client always, project from
// type 2, phase from 3, task at 4.
bool Analysis_Shows(int type, Filter_Level level);
// The head: up to and including the first "}", else up to the first
// "WHERE" (less a CR LF just before it), else the whole text.
std::string Analysis_Head(std::string_view query);
std::string Analysis_Conditions(const Analysis_State& state, int kind);
// The head, CR LF, the conditions, " " and CR LF; cleaned up on Access.
std::string Analysis_Query(std::string_view query, const Analysis_State& state, int kind);
Filter_Lines Analysis_Filter_Text(const Analysis_State& state);

// ---- expense reports -----------------------------------------------------------------------

struct Expense_State {
    long user = 0;
    Filter_Choice filters;
    std::string status_text = "Any";
    int status = 0;  // the state number of the chosen status item (not read for "Any")
    Date_Filter dates;
    std::string sort_text = "Date";
};

// " ORDER BY ExpDate" ... for the sort items; nothing for any other text.
std::string Expense_Sort_Clause(std::string_view sort_text);
// The text before the first ";" (all of it without one).
std::string Expense_Base(std::string_view query);
std::string Expense_Conditions(const Expense_State& state, int kind);
// The base, CR LF, the conditions, CR LF, the sort clause; every backquote
// removed on every kind.
std::string Expense_Query(std::string_view query, const Expense_State& state, int kind);
Filter_Lines Expense_Filter_Text(const Expense_State& state);

// ---- maintenance list reports --------------------------------------------------------------

struct Maintenance_State {
    int type = 0;  // 1 clients, 2 projects, 3 phases, 4 tasks
    long user = 0;
    Filter_Choice filters;  // the resource level is not used
    std::string state_text = "Any";     // "Any", "Active Only", "Inactive Only"
    std::string phase_globals = "Show";  // "Show", "Hide", "Globals Only"
    std::string task_globals = "Show";
};

// The rows a list shows: client always, project from type 2, phase from 3,
// task at 4; the phase globals only on 3, the task globals only on 4.
bool Maintenance_Shows(int type, Filter_Level level);
bool Maintenance_Shows_Phase_Globals(int type);
bool Maintenance_Shows_Task_Globals(int type);
// The rewritten query of the list (the Access rewrite applied on kind 2).
// Error 5 when the template's query lacks the "ORDER BY" (or, for phases and
// tasks, the "WHERE") that the rewrite cuts at.
std::string Maintenance_Query(std::string_view query, const Maintenance_State& state, int kind);
// The Access clean-up, then every "Vanestore" qualification written with
// double quotes, then every double quote.
std::string Maintenance_Access_Cleanup(std::string text);
Filter_Lines Maintenance_Filter_Text(const Maintenance_State& state);

}  // namespace Report_Query
