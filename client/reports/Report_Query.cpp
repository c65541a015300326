// The report windows' query rewrites and filter summaries.  Texts follow the
// windows' own forms to the character (the double blanks and the blank
// before a closing quote included), because templates and peers rely on them.
#include "Report_Query.h"

#include "ado/Dialect.h"
#include "modGeneral.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/Variant.h"

namespace Report_Query {

namespace {

// Both keywords are matched exactly as written here, in upper case and with one blank in ORDER BY.
constexpr std::string_view kOrder_By = "ORDER BY";
constexpr std::string_view kWhere = "WHERE";

// After an erase the search goes on at the same position, so neighbouring matches go too: "``a`"
// becomes "a". The searched text must not be empty, because an empty match erases nothing and the
// loop would never end.
std::string Remove_All(std::string text, std::string_view what) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

// "(tblUserProjClientPermissions.UserId=U OR  tblUserProjClientPermissions.UserId is null)": a row
// passes when the permission row joined to it is the user's, or when none is.
std::string Permission_Condition(long user) {
    return "(tblUserProjClientPermissions.UserId=" + std::to_string(user) +
           " OR  tblUserProjClientPermissions.UserId is null)";
}

std::string Id_Conditions(std::string_view table, const Filter_Choice& filters) {
    static constexpr const char* kColumns[kFilter_Levels] = {"ResourceID", "ClientID", "ProjectID", "PhaseID",
                                                             "TaskID"};
    std::string text;
    for (int level = 0; level < kFilter_Levels; ++level) {
        const long id = filters.id[static_cast<size_t>(level)];
        if (id > 0) text += " AND " + std::string(table) + "." + kColumns[level] + " = " + std::to_string(id);
    }
    return text;
}

// The text before the first `keyword`; error 5 when there is none.
size_t Required(std::string_view query, std::string_view keyword) {
    const size_t at = query.find(keyword);
    // Raising here keeps the callers from cutting the query at npos, where substr would throw
    // std::out_of_range.
    if (at == std::string_view::npos)
        vb::Raise(vb::vbErrInvalidProcedureCall, "Report_Query.Maintenance_Query",
                  "The report's query has no " + std::string(keyword) + ".");
    return at;
}

// Returns the operator together with the value, ready to follow a column name. Texts other than
// these two give an empty string, which Maintenance_Query takes as no condition on the state.
std::string State_Value(std::string_view state_text) {
    if (state_text == "Active Only") return " = '1'";
    if (state_text == "Inactive Only") return " = '0'";
    return {};
}

}  // namespace

std::string Filter_Choice::Summary_Value(Filter_Level level) const {
    return Id(level) != 0 ? name[static_cast<size_t>(level)] : std::string("Any");
}

std::string Date_Filter::Summary_Value() const {
    // Without a range, from and to are ignored, here as in the query builders.
    if (!range) return "On any date";
    return vb::Format(vb::Variant(from), "Long Date") + " to " + vb::Format(vb::Variant(to), "Long Date");
}

// Each call adds exactly one line ending to both texts, so the nth name stays level with the nth
// value even when a value is empty. A value with a line break of its own would shift the lines
// after it.
void Filter_Lines::Add(std::string_view name, std::string_view value) {
    names.append(name).append(kCRLF);
    values.append(value).append(kCRLF);
}

// The range runs from the start of the first day up to, but not including, the day after the last.
// For 1 March to 31 March the test is >= 1 March and < 1 April, so a record at 3 p.m. on 31 March
// still counts.
std::string Date_Range_Condition(std::string_view column, const Date_Filter& dates, int kind) {
    // Dropping the time keeps a from value of 2:30 p.m. from cutting off that day's morning.
    const vb::Date from = vb::DateOnly(dates.from);
    const vb::Date end = vb::DateAdd("d", 1, vb::DateOnly(dates.to));
    const std::string c(column);
    // Access takes date literals between # signs. The other databases get the sort form of the
    // date as quoted text.
    if (kind == ado::dbAccess)
        return " AND " + c + " >= #" + vb::Format(vb::Variant(from), "mm/dd/yyyy") + "# AND " + " " + c + " < #" +
               vb::Format(vb::Variant(end), "mm/dd/yyyy") + "#";
    return " AND " + c + " >= '" + modGeneral::Format_Sort_Date(vb::Variant(from)) + "' AND " + " " + c + " < '" +
           modGeneral::Format_Sort_Date(vb::Variant(end)) + " '";
}

// The backticks go first. A prefix written with backticks around its parts only matches the plain
// form once they are gone.
std::string Access_Cleanup(std::string text) { return Remove_All(Remove_All(std::move(text), "`"), "Vanestore.dbo."); }

// Returns the text's length when the keyword is missing, so that substr(0, Find(...)) yields the
// whole text. Required is the counterpart for keywords that must be there.
size_t Find(std::string_view text, std::string_view keyword) {
    const size_t at = text.find(keyword);
    return at == std::string_view::npos ? text.size() : at;
}

// ---- analysis ------------------------------------------------------------------------------

bool Analysis_Shows(int type, Filter_Level level) {
    switch (level) {
        case lvlResource:
        case lvlClient: return true;
        // Types 1 to 4 each show one level more: type 2 shows resource, client and project, type 4
        // all five. The tests for below 1 and above 4 make an unknown type show every level.
        case lvlProject: return type >= 2 || type < 1 || type > 4;
        case lvlPhase: return type >= 3 || type < 1 || type > 4;
        case lvlTask: return type == 4 || type < 1 || type > 4;
    }
    return true;
}

// Finds the part of the query that stays the same from run to run. The first closing brace decides
// if there is one. Otherwise the text is cut before the first WHERE, or kept whole when there is
// none.
std::string Analysis_Head(std::string_view query) {
    const size_t brace = query.find('}');
    if (brace != std::string_view::npos) return std::string(query.substr(0, brace + 1));
    std::string head(query.substr(0, Find(query, kWhere)));
    // A run puts CR LF before its "WHERE"; dropping it again keeps every
    // later run's text the same as the first's instead of one line longer.
    if (head.size() >= 2 && head.compare(head.size() - 2, 2, kCRLF) == 0) head.resize(head.size() - 2);
    return head;
}

// The permission condition comes first and has no AND before it. That lets the id and date pieces,
// which all start with " AND ", simply be appended.
std::string Analysis_Conditions(const Analysis_State& state, int kind) {
    std::string text = "WHERE ";
    text.append(kCRLF).append(Permission_Condition(state.user)).append(kCRLF);
    text += Id_Conditions("tblTimesheetData", state.filters);
    if (state.dates.range) text += Date_Range_Condition("tblTimesheetData.WorkDate", state.dates, kind);
    return text;
}

// The result may be passed in again as the next run's query, because Analysis_Head cuts it back to
// the same head. Whatever followed the head in the incoming text, such as an ORDER BY after its
// WHERE, is not carried over.
std::string Analysis_Query(std::string_view query, const Analysis_State& state, int kind) {
    std::string text = Analysis_Head(query);
    text.append(kCRLF).append(Analysis_Conditions(state, kind)).append(" ").append(kCRLF);
    return kind == ado::dbAccess ? Access_Cleanup(std::move(text)) : text;
}

Filter_Lines Analysis_Filter_Text(const Analysis_State& state) {
    static constexpr const char* kNames[kFilter_Levels] = {"Resource:", "Client:", "Project:", "Phase:", "Task:"};
    Filter_Lines lines;
    for (int level = 0; level < kFilter_Levels; ++level) {
        const auto l = static_cast<Filter_Level>(level);
        // Only levels that the display type shows get a line. Type 2 gives Resource, Client and
        // Project, then Display Type and Date Range, five lines in all.
        if (Analysis_Shows(state.type, l)) lines.Add(kNames[level], state.filters.Summary_Value(l));
    }
    lines.Add("Display Type:", state.display_text);
    lines.Add("Date Range:", state.dates.Summary_Value());
    return lines;
}

// ---- expenses ------------------------------------------------------------------------------

std::string Expense_Sort_Clause(std::string_view sort_text) {
    static constexpr std::pair<std::string_view, std::string_view> kClauses[] = {
        {"Date", " ORDER BY ExpDate"},         {"Resource", " ORDER BY ResourceName"},
        {"Client", " ORDER BY ClientName"},    {"Project", " ORDER BY ProjectName"},
        {"Phase", " ORDER BY PhaseName"},      {"Task", " ORDER BY TaskName"},
    };
    for (const auto& [item, clause] : kClauses)
        if (item == sort_text) return std::string(clause);
    // A sort text that isn't in the table gives no ORDER BY at all, and the query then ends after
    // its conditions.
    return {};
}

// Cuts at the first semicolon, because the conditions are appended and must not land after the end
// of the statement. A query without one is kept whole, its WHERE included. Expense_Query therefore
// needs the template's own query on each run and not its previous result, which would gain a
// second WHERE.
std::string Expense_Base(std::string_view query) { return std::string(query.substr(0, Find(query, ";"))); }

std::string Expense_Conditions(const Expense_State& state, int kind) {
    const std::string u = std::to_string(state.user);
    // A row passes when both user columns match, or when one matches and the other is null. For
    // user 7, the pairs 7 and 7, 7 and null, and null and 7 pass, while null and null or 7 and 8
    // fail. The outer parentheses make the AND pieces that follow apply to all three alternatives.
    std::string text = "WHERE ((tblUserProjClientPermissions.UserId =" + u + " And tblUserResources.UserId = " + u +
                       ") " + "Or (tblUserProjClientPermissions.UserId = " + u +
                       " And tblUserResources.UserId Is Null) Or " +
                       "(tblUserProjClientPermissions.UserId Is Null And tblUserResources.UserId = " + u + ")) ";
    text += Id_Conditions("tblExpenses", state.filters);
    // The status text decides, not the number, so a status of 0 under any other text is still
    // compared.
    if (state.status_text != "Any") text += " AND tblExpenses.StatusID=" + std::to_string(state.status);
    if (state.dates.range) text += Date_Range_Condition("tblExpenses.ExpDate", state.dates, kind);
    return text;
}

std::string Expense_Query(std::string_view query, const Expense_State& state, int kind) {
    std::string text = Expense_Base(query);
    text.append(kCRLF).append(Expense_Conditions(state, kind)).append(kCRLF).append(Expense_Sort_Clause(state.sort_text));
    // Backticks are removed for every kind of database. Here the kind only affects how the date
    // condition is written.
    return Remove_All(std::move(text), "`");
}

// There is no display type here, so all five levels get a line, with "Any" for those not chosen.
Filter_Lines Expense_Filter_Text(const Expense_State& state) {
    Filter_Lines lines;
    lines.Add("Resource:", state.filters.Summary_Value(lvlResource));
    lines.Add("Client:", state.filters.Summary_Value(lvlClient));
    lines.Add("Project:", state.filters.Summary_Value(lvlProject));
    lines.Add("Phase:", state.filters.Summary_Value(lvlPhase));
    lines.Add("Task:", state.filters.Summary_Value(lvlTask));
    lines.Add("Status:", state.status_text);
    lines.Add("Date Range:", state.dates.Summary_Value());
    lines.Add("Sorted By:", state.sort_text);
    return lines;
}

// ---- maintenance lists ---------------------------------------------------------------------

bool Maintenance_Shows(int type, Filter_Level level) {
    const bool designed = type < 1 || type > 4;  // an unknown type hides nothing
    switch (level) {
        // The maintenance lists have no resource filter, and Maintenance_Query never reads a
        // resource id.
        case lvlResource: return false;
        case lvlClient: return true;
        case lvlProject: return designed || type >= 2;
        case lvlPhase: return designed || type >= 3;
        case lvlTask: return designed || type == 4;
    }
    return false;
}

// Type 3 offers the choice for global phases and type 4 the one for global tasks. An unknown type
// offers both, in keeping with Maintenance_Shows.
bool Maintenance_Shows_Phase_Globals(int type) { return type == 3 || type < 1 || type > 4; }
bool Maintenance_Shows_Task_Globals(int type) { return type == 4 || type < 1 || type > 4; }

// Types 1 and 2 keep the query and insert conditions before its ORDER BY. Types 3 and 4 replace
// everything from WHERE up to ORDER BY. The permission condition is added for types 2, 3 and 4.
std::string Maintenance_Query(std::string_view query, const Maintenance_State& state, int kind) {
    const ado::Dialect dialect(kind);
    const auto quoted = [&](std::string_view column) { return dialect.Quoted_Name(column); };
    const std::string u = std::to_string(state.user);
    const std::string state_value = State_Value(state.state_text);
    const Filter_Choice& f = state.filters;
    std::string text;

    if (state.type == 1 || state.type == 2) {
        // Every condition built in this branch starts with " AND ". A type 1 query must therefore
        // already have a WHERE before its ORDER BY, while a type 2 query must have none, because
        // it is added below together with the permission.
        const size_t order_by = Required(query, kOrder_By);
        std::string conditions;
        const char* table = state.type == 1 ? "tblClients." : "tblProjects.";
        if (!state_value.empty()) conditions += std::string(" AND ") + table + quoted("Active") + state_value;
        if (f.Id(lvlClient) > 0)
            conditions += " AND tblClients." + quoted("ClientID") + " = " + std::to_string(f.Id(lvlClient));
        if (state.type == 2 && f.Id(lvlProject) > 0)
            conditions += " AND tblProjects." + quoted("ProjectID") + " = " + std::to_string(f.Id(lvlProject));
        text = std::string(query.substr(0, order_by));
        if (state.type == 2) text += " WHERE " + Permission_Condition(state.user);
        text.append(conditions).append(kCRLF).append(query.substr(order_by));
    } else if (state.type == 3 || state.type == 4) {
        // The first match of each keyword counts, so WHERE has to come before ORDER BY and neither
        // may occur earlier, in a subquery for example.
        const size_t where = Required(query, kWhere);
        const size_t order_by = Required(query, kOrder_By);
        const std::string table = state.type == 3 ? " tblPhases." : " tblTasks.";
        std::string conditions;
        // Puts AND only between parts. The state condition may be missing, so no part can know
        // whether it comes first.
        const auto add = [&](const std::string& part) { conditions += (conditions.empty() ? "" : " AND ") + part; };
        if (!state_value.empty()) add(table + quoted("Active") + state_value);

        // The most specific level chosen, with the permission inside its
        // parentheses.  The permission always stands, with or without a
        // level, and takes records without permission rows (global phases
        // and tasks) as the projects list does.
        struct Level_Piece {
            Filter_Level level;
            const char* table;
            const char* column;
        };
        // Ordered from the most specific level to the least, since the loop stops at the first one
        // chosen. For type 3 with client 5, project 12 and no phase, only ProjectID = 12 goes into
        // the query, and the client's id is left out.
        static constexpr Level_Piece kPieces[] = {{lvlTask, "tblTasks.", "TaskID"},
                                                  {lvlPhase, "tblPhases.", "PhaseID"},
                                                  {lvlProject, "tblProjects.", "ProjectID"},
                                                  {lvlClient, "tblClients.", "ClientID"}};
        std::string hierarchy;
        for (const Level_Piece& piece : kPieces) {
            // A phase list is never narrowed by a task, even when a task id is set.
            if (piece.level == lvlTask && state.type != 4) continue;
            if (f.Id(piece.level) > 0) {
                hierarchy = std::string(" ( ") + piece.table + quoted(piece.column) + " = " +
                            std::to_string(f.Id(piece.level)) + " AND " + Permission_Condition(state.user) + ")";
                break;
            }
        }
        add(hierarchy.empty() ? " " + Permission_Condition(state.user) : hierarchy);

        const std::string& globals = state.type == 3 ? state.phase_globals : state.task_globals;
        // Any other text leaves global and ordinary records together. In SQL a null Global meets
        // neither of the two tests.
        if (globals == "Hide") add(table + quoted("Global") + " <> '1' ");
        else if (globals == "Globals Only") add(table + quoted("Global") + " = '1' ");

        text = std::string(query.substr(0, where));
        if (!conditions.empty()) text.append("WHERE ").append(kCRLF).append(conditions).append(kCRLF);
        text.append(kCRLF).append(query.substr(order_by));
    } else {
        // The query goes back untouched, without the Access cleanup, whatever the kind.
        return std::string(query);
    }
    return kind == ado::dbAccess ? Maintenance_Access_Cleanup(std::move(text)) : text;
}

std::string Maintenance_Access_Cleanup(std::string text) {
    // The quoted prefix has to go while its quotes are still there. If the quotes were stripped
    // first, it would turn into the plain form, which Access_Cleanup has already finished looking
    // for, and would stay in the text.
    text = Remove_All(Access_Cleanup(std::move(text)), "\"Vanestore\".\"dbo\".");
    return Remove_All(std::move(text), "\"");
}

// Type 3 gives five lines: Client, Project, Phase, Global Phases and Client State. The last label
// reads the same for every type, even where the state is tested on projects, phases or tasks.
Filter_Lines Maintenance_Filter_Text(const Maintenance_State& state) {
    Filter_Lines lines;
    lines.Add("Client:", state.filters.Summary_Value(lvlClient));
    if (Maintenance_Shows(state.type, lvlProject)) lines.Add("Project:", state.filters.Summary_Value(lvlProject));
    if (Maintenance_Shows(state.type, lvlPhase)) lines.Add("Phase:", state.filters.Summary_Value(lvlPhase));
    if (Maintenance_Shows(state.type, lvlTask)) lines.Add("Task:", state.filters.Summary_Value(lvlTask));
    if (Maintenance_Shows_Phase_Globals(state.type)) lines.Add("Global Phases:", state.phase_globals);
    if (Maintenance_Shows_Task_Globals(state.type)) lines.Add("Global Tasks:", state.task_globals);
    lines.Add("Client State:", state.state_text);
    return lines;
}

}  // namespace Report_Query
