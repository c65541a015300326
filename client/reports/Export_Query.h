// The export wizard's SQL: the thirty tables a table export offers, the
// field query that reads one row of a source for its columns, the profile
// query with the filter conditions, the table query that names its
// columns, and the count over an export query.  Only ids and dates that
// the wizard formats itself enter the text.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "vb/Date.h"

class clsExportProfile;

namespace Export_Query {

inline constexpr std::string_view kDate_Prefix = "qxdt_";

struct Table_Entry {
    const char* display;
    const char* table;
    const char* image;
};
const std::array<Table_Entry, 30>& Tables();

// The filters page's choices: ids (0 = none) and the date range.
struct Filters {
    long resource = 0;
    long client = 0;
    long project = 0;
    long phase = 0;
    long task = 0;
    bool use_dates = false;
    vb::Date from;
    vb::Date to;
};

// m_Add_Filter_SQL: resource, client, project, phase, task, date range,
// each where the profile names its column.  A date column that reads as
// text is compared in the "yyyy mm dd hh:mm:ss" form the system writes
// into text, which sorts as dates do.
void Add_Filter_SQL(std::string& sql, bool has_where, const clsExportProfile& profile, const Filters& filters,
                    bool date_is_text, int kind);

// "SELECT <select> CR LF FROM <from> CR LF [WHERE <where> CR LF]", as the
// field list reads it.
std::string Field_Source(const clsExportProfile& profile);
// The export query of a profile, its filters appended.
std::string Profile_Query(const clsExportProfile& profile, const Filters& filters, bool date_is_text, int kind);
// A source cut to at most one row by the kind's row limit: a table name
// becomes "SELECT * FROM <table>" first.
std::string One_Row(std::string_view source, int kind);
// "SELECT <columns> FROM <table>", every name as the schema quotes it.
std::string Table_Query(std::string_view table, const std::vector<std::string>& columns);
// The number of rows an export query returns.
std::string Count_Query(std::string_view query);

// A column that never leaves the database (a password hash): true when the
// schema marks the table's column secret.
bool Is_Secret_Column(std::string_view table, std::string_view column);

// A result column's name as the source spells it: PostgreSQL folds
// unquoted names to lower case, so the schema's spelling for a table and
// the profile's own text for its query; the name itself when not found.
std::string Spelling(std::string_view source, std::string_view column);

// The display name of a result column: without the date prefix.
std::string Display_Name(std::string_view column);
// The result column of a profile's date field ("tbl.WorkDate" -> "qxdt_WorkDate").
std::string Date_Column(std::string_view date_field);

}  // namespace Export_Query
