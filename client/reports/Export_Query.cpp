// The export wizard's SQL.  Conditions keep the connectors and blanks the
// wizard has always written (" AND  " with two blanks in a date range), so
// stored profiles and their users see the same text.
#include "Export_Query.h"

#include <cctype>

#include "ado/Dialect.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/clsExportProfile.h"

namespace Export_Query {

namespace {

// Builds the SQL text for the export wizard and answers schema questions about its columns. A
// profile's own SELECT, FROM and WHERE parts are joined first, then the filter conditions are
// appended; a finished query can then be wrapped in a count or cut to one row. Names and secret
// flags are looked up in one shared schema object. The rest works from its arguments alone, so the
// calls need no set order, and no database is touched here.
constexpr const char* kCrLf = "\r\n";

// The column decides the form: a date kept as text needs a quoted string in the same layout as the
// stored text, while a real date column takes the literal of the given database kind. Mixing the
// two would compare text with dates.
std::string Date_Text(vb::Date d, bool date_is_text, int kind) {
    if (date_is_text) return "'" + ado::Dialect::Format_Date_SQL(d) + "'";
    return ado::Dialect(kind).Date_Literal(d);
}

// Trailing blanks and line ends off, so the query can be wrapped.
void Trim_Line_Ends(std::string& sql) {
    while (!sql.empty() && (sql.back() == '\r' || sql.back() == '\n' || sql.back() == ' ')) sql.pop_back();
}

// Built on the first call and kept for the life of the program, so the table and column pointers
// found in it stay valid for the lookups below.
const hvdb::Schema& Schema() {
    static const hvdb::Schema schema = QX_Schema();
    return schema;
}

}  // namespace

const std::array<Table_Entry, 30>& Tables() {
    // The array size is part of the type. An entry added without raising 30, here and in the
    // header, does not compile; an entry removed without lowering it leaves a last element of null
    // pointers.
    static const std::array<Table_Entry, 30> tables = {{
        {"Audit Actions", "tblAuditActions", "Audit"},
        {"Audit Trail", "tblAuditTrail", "Audit"},
        {"Clients", "tblClients", "Client"},
        {"Charge Codes", "tblDefaultChargeCodes", "Charge Codes"},
        {"Cost Codes", "tblDefaultCostCodes", "Charge Codes"},
        {"Default Time", "tblDefaultTimeSettings", "System Options"},
        {"Expense Categories", "tblExpenseCategory", "Expense Categories"},
        {"Expense Groups", "tblExpenseGroups", "Expense Groups"},
        {"Expenses", "tblExpenses", "Expenses"},
        {"Nominal Codes", "tblNominalCodes", "Nominal Codes"},
        {"Phases", "tblPhases", "Phases"},
        {"Projects", "tblProjects", "Projects"},
        {"Resource Charges", "tblResourceCharges", "Charge Codes"},
        {"Resource Client Permissions", "tblResourceClientPermissions", "Resources"},
        {"Resource Costs", "tblResourceCosts", "Resources"},
        {"Resource Groups", "tblResourceGroups", "Resource Groups"},
        {"Resource Group Client Permissions", "tblResourceGrpClientPermissions", "Resource Groups"},
        {"Resource Group Project Permissions", "tblResourceGrpProjPermissions", "Resource Groups"},
        {"Resource Project Permissions", "tblResourceProjectPermissions", "Resources"},
        {"Resource Time Settings", "tblResourceTimeSettings", "Resource Time"},
        {"Resources", "tblResources", "Resources"},
        {"System Options", "tblSystemOptions", "System Options"},
        {"Task Complete", "tblTaskComplete", "Tasks"},
        {"Tasks", "tblTasks", "Tasks"},
        {"Time Sheets", "tblTimeSheets", "Timesheets"},
        {"Timesheet Data", "tblTimesheetData", "Timesheets"},
        {"User Project Client Permissions", "tblUserProjClientPermissions", "User Groups"},
        {"User Resource Groups", "tblUserResourceGroups", "User Groups"},
        {"User Resources", "tblUserResources", "User Groups"},
        {"Users", "tblUsers", "Users"},
    }};
    return tables;
}

void Add_Filter_SQL(std::string& sql, bool has_where, const clsExportProfile& profile, const Filters& filters,
                    bool date_is_text, int kind) {
    // Starts from what the query already holds and is shared by the ids and the date range, so at
    // most one WHERE is written however many filters apply.
    bool where = has_where;
    // Called just before a condition is written, never for a skipped one. With no WHERE so far,
    // resource 5 and task 9 give " WHERE <resource column> = 5 AND <task column> = 9"; with one
    // present, both start with " AND".
    auto connector = [&] {
        sql += where ? " AND" : " WHERE";
        where = true;
    };
    // The order here is the order of the conditions in the text. The columns are held by pointer
    // into the profile, which outlives the loop, so no strings are copied.
    const std::pair<long, const std::string*> ids[] = {
        {filters.resource, &profile.Resouce_Field}, {filters.client, &profile.Client_Field},
        {filters.project, &profile.Project_Field},  {filters.phase, &profile.Phase_Field},
        {filters.task, &profile.Task_Field},
    };
    for (const auto& [id, column] : ids) {
        // A filter needs both a chosen id and a column to compare. Zero and negative ids count as
        // no choice, and a profile that names no column for a filter drops it without an error.
        if (id <= 0 || column->empty()) continue;
        connector();
        sql += " " + *column + " = " + std::to_string(id);
    }
    if (filters.use_dates && !profile.Date_Field.empty()) {
        // Whole days: from the first day's start up to the start of the day
        // after the last.
        const vb::Date from = vb::DateOnly(filters.from);
        // The time is cut off before the day is added, so the upper bound is a midnight. From 1
        // March to 3 March becomes >= 1 March and < 4 March, which keeps a record of 3 March at
        // 23:59; comparing with <= 3 March would lose it.
        const vb::Date to = vb::DateAdd("d", 1, vb::DateOnly(filters.to));
        // One connector serves both bounds, since the AND between them is written as part of the
        // text.
        connector();
        sql += " " + profile.Date_Field + " >= " + Date_Text(from, date_is_text, kind) + " AND  " +
               profile.Date_Field + " < " + Date_Text(to, date_is_text, kind);
    }
}

std::string Field_Source(const clsExportProfile& profile) {
    std::string sql = "SELECT " + profile.SQL_SELECT + kCrLf + "FROM " + profile.SQL_FROM + kCrLf;
    if (!profile.SQL_WHERE.empty()) sql += "WHERE " + profile.SQL_WHERE + kCrLf;
    return sql;
}

std::string Profile_Query(const clsExportProfile& profile, const Filters& filters, bool date_is_text, int kind) {
    // Differs from Field_Source in the blank before FROM and WHERE. The line end after each part
    // also keeps the filter text from running into the profile's last word.
    std::string sql = "SELECT " + profile.SQL_SELECT + kCrLf + " FROM " + profile.SQL_FROM + kCrLf;
    if (!profile.SQL_WHERE.empty()) sql += " WHERE " + profile.SQL_WHERE + kCrLf;
    // The flag must match the test above it: a wrong value would give a second WHERE, or an AND
    // with no WHERE before it.
    Add_Filter_SQL(sql, !profile.SQL_WHERE.empty(), profile, filters, date_is_text, kind);
    return sql;
}

std::string One_Row(std::string_view source, int kind) {
    std::string sql(source);
    // The search is for the word in capitals. A bare table name such as tblUsers becomes "SELECT *
    // FROM tblUsers", so both kinds of source go through the same steps below.
    if (sql.find("SELECT") == std::string::npos) sql = "SELECT * FROM " + sql;
    const ado::Dialect dialect(kind);
    // The word SELECT is the first six characters, as the field list has it.
    std::string rest = sql.substr(6);
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    // Text from Field_Source ends in CR LF; this is taken off so that the row limit follows
    // directly on the last word.
    Trim_Line_Ends(rest);
    // The limit has two possible places, after SELECT or at the end. Both are asked of the
    // dialect, so this function needs no test of the database kind.
    return "SELECT " + dialect.Top(1) + rest + dialect.Limit(1);
}

std::string Table_Query(std::string_view table, const std::vector<std::string>& columns) {
    std::string list;
    // The separator is written before each name but the first, judged by the list still being
    // empty. The caller must pass at least one column, or the SELECT has nothing to select.
    for (const std::string& column : columns) list += (list.empty() ? "" : ", ") + hvdb::Identifier(column);
    return "SELECT " + list + " FROM " + hvdb::Identifier(table);
}

std::string Count_Query(std::string_view query) {
    std::string inner(query);
    Trim_Line_Ends(inner);
    // The inner query becomes a derived table, which SQL Server accepts only with a name, hence
    // qxcount. The count is therefore taken over the filtered rows.
    return "SELECT COUNT(*) FROM (" + inner + ") qxcount";
}

bool Is_Secret_Column(std::string_view table, std::string_view column) {
    const hvdb::Table* t = Schema().Find_Table(table);
    const hvdb::Column* c = t ? t->Find_Column(column) : nullptr;
    // An unknown table or column gives false, the same answer as a known column that is not
    // marked.
    return c && c->secret;
}

std::string Spelling(std::string_view source, std::string_view column) {
    // The same test as in One_Row: without SELECT the source is taken as a table name and the
    // schema gives the spelling.
    if (source.find("SELECT") == std::string_view::npos) {
        const hvdb::Table* t = Schema().Find_Table(source);
        const hvdb::Column* c = t ? t->Find_Column(column) : nullptr;
        return c ? c->name : std::string(column);
    }
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // The cast to unsigned char is needed because the character functions are undefined for
    // negative values, which a plain char can hold for non-ASCII text.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // The last whole-word match: an alias follows the expression it names.
    for (size_t at = source.size() >= column.size() ? source.size() - column.size() + 1 : 0; at-- > 0;) {
        bool same = true;
        for (size_t i = 0; i < column.size() && same; ++i) same = lower(source[at + i]) == lower(column[i]);
        if (!same) continue;
        // A neighbouring letter, digit or underscore means the match is part of a longer name:
        // "date" is not accepted inside "WorkDate" or "date_from". The search then goes on to the
        // left.
        if ((at > 0 && word(source[at - 1])) ||
            (at + column.size() < source.size() && word(source[at + column.size()])))
            continue;
        // Returns the source's own letters, so "workdate" from the database comes back as
        // "WorkDate" when the query has it so.
        return std::string(source.substr(at, column.size()));
    }
    return std::string(column);
}

std::string Display_Name(std::string_view column) {
    // A name shorter than the prefix is no problem, as substr stops at the end of the text; it
    // just compares unequal and is returned whole.
    if (column.substr(0, kDate_Prefix.size()) == kDate_Prefix) column.remove_prefix(kDate_Prefix.size());
    return std::string(column);
}

std::string Date_Column(std::string_view date_field) {
    // Cuts after the first dot; a field without one is kept whole. Display_Name takes the prefix
    // off again, so "tbl.WorkDate" is shown as "WorkDate".
    const size_t dot = date_field.find('.');
    if (dot != std::string_view::npos) date_field.remove_prefix(dot + 1);
    return std::string(kDate_Prefix) + std::string(date_field);
}

}  // namespace Export_Query
