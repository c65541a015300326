// The dialect pieces per database kind.
#include "Dialect.h"

#include <cctype>
#include <cstdio>

#include "../vb/Strings.h"

namespace ado {

// Turns a database kind and a server engine into SQL text and bound parameters; nothing here runs
// a statement, so the caller must execute the pieces in the right order. Most forms depend on the
// kind alone, while savepoints, the set-up lock and the new-id lock also look at the engine.
// Max_Id_Select builds on Lock_Select, which places Lock_Statement before the read and
// Locked_Table inside it. Case-blind searches upper-case both sides: the column through Upper in
// SQL, the value through vb::UCase before it is bound. Table names and expressions are pasted in
// as given, so they must already be valid SQL.
Engine Engine_Of_Server(std::string_view dbms_name) {
    std::string name(dbms_name);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.find("postgres") != std::string::npos) return Engine::PostgreSQL;
    if (name.find("sql server") != std::string::npos) return Engine::SqlServer;
    if (name.find("oracle") != std::string::npos) return Engine::Oracle;
    return Engine::Other;
}

// The level makes the name, so level 2 gives "hv_sp_2". Saving, releasing and undoing one nesting
// level must all pass the same number, or they address different savepoints.
Savepoint_Statements Savepoint_Forms(Engine engine, int level) {
    const std::string name = "hv_sp_" + std::to_string(level);
    switch (engine) {
        // The empty middle member means there is no statement to run when the level is kept.
        case Engine::SqlServer: return {"SAVE TRANSACTION " + name, {}, {"ROLLBACK TRANSACTION " + name}};
        // Oracle keeps no savepoint apart; it ends with the transaction.
        case Engine::Oracle: return {"SAVEPOINT " + name, {}, {"ROLLBACK TO SAVEPOINT " + name}};
        case Engine::File:
        case Engine::PostgreSQL:
        case Engine::Other: break;
    }
    // Rolling back to a savepoint undoes the work after it but leaves the savepoint itself
    // standing. The RELEASE that follows removes it, so the undo list must run in this order and
    // in full.
    return {"SAVEPOINT " + name, "RELEASE SAVEPOINT " + name,
            {"ROLLBACK TO SAVEPOINT " + name, "RELEASE SAVEPOINT " + name}};
}

Set_Up_Lock_Statements Set_Up_Lock_Forms(Engine engine) {
    if (engine != Engine::PostgreSQL) return {};
    // An advisory lock of the database, under a key of Hourvane's own.
    const std::string key = "1752589669, 1";
    // The three statements share one key, since an unlock with another key would not free this
    // lock. The try and unlock functions return a boolean, which CASE turns into 1 or 0. The
    // waiting function returns no usable value, so it sits in a sub-select and the outer query
    // supplies the 1 once the lock is granted.
    return {"SELECT CASE WHEN pg_try_advisory_lock(" + key + ") THEN 1 ELSE 0 END",
            "SELECT 1 FROM (SELECT pg_advisory_lock(" + key + ")) AS taken",
            "SELECT CASE WHEN pg_advisory_unlock(" + key + ") THEN 1 ELSE 0 END"};
}

std::string Dialect::Upper_Function() const { return kind_ == dbAccess ? "UCASE" : "UPPER"; }

// Both functions turn a null into the text NULL. Joined_Group does no quoting itself, and the
// aggregates skip nulls, so a nullable expression must pass through here first if its null rows
// are to appear in the joined text.
std::string Dialect::Quoted_Value(std::string_view expression) const {
    return (kind_ == dbAccess ? "quote(" : "quote_nullable(") + std::string(expression) + ")";
}

std::string Dialect::Joined_Group(std::string_view expression, std::string_view separator) const {
    return (kind_ == dbAccess ? "group_concat(" : "string_agg(") + std::string(expression) + ", " +
           std::string(separator) + ")";
}

std::string Dialect::Upper(std::string_view expression) const {
    return Upper_Function() + "(" + std::string(expression) + ")";
}

namespace {

// Expects a pattern that is already upper-cased and has its backslashes escaped, because the
// ESCAPE clause gives every backslash in it a special meaning.
SqlText Like_Bound(const std::string& upper_expression, std::string pattern) {
    return SqlText(upper_expression + " LIKE ", CreateParameter({}, adVarChar, vb::Variant(std::move(pattern))),
                   " ESCAPE '\\'");
}

}  // namespace

SqlText Dialect::Like_Ignoring_Case(std::string_view expression, std::string_view like_pattern) const {
    return Like_Bound(Upper(expression), Case_Blind_Pattern(like_pattern));
}

SqlText Dialect::Begins_With_Ignoring_Case(std::string_view expression, std::string_view prefix) const {
    return Like_Bound(Upper(expression), Literal_Pattern(prefix, "%"));
}

// With the tail "%", the text "a_b" becomes "A\_B%": the typed underscore matches only itself.
std::string Dialect::Literal_Pattern(std::string_view text, std::string_view wildcard_tail) {
    std::string pattern;
    for (char c : vb::UCase(text)) {
        if (c == '\\' || c == '%' || c == '_') pattern += '\\';
        pattern += c;
    }
    // Added after the escaping loop, so a "%" in the tail stays a wildcard.
    pattern += wildcard_tail;
    return pattern;
}

SqlText Dialect::Equal_Ignoring_Case(std::string_view expression, std::string_view value) const {
    return SqlText(Upper(expression) + " = ", CreateParameter({}, adVarChar, vb::Variant(vb::UCase(value))));
}

// Unlike Literal_Pattern, this leaves "%" and "_" working as wildcards: "a\b%" becomes "A\\B%".
std::string Dialect::Case_Blind_Pattern(std::string_view like_pattern) {
    std::string pattern;
    for (char c : vb::UCase(like_pattern)) {
        pattern += c;
        if (c == '\\') pattern += c;
    }
    return pattern;
}

std::string Dialect::Locked_Table(std::string_view table) const {
    if (kind_ == dbSQLServer) return std::string(table) + " (TABLOCKX)";
    return std::string(table);
}

std::string Dialect::Lock_Statement(std::string_view table) const {
    if (kind_ != dbOracle) return {};
    // Here the new-id lock and the write lock are the same table lock; on other engines of this
    // kind they are separate locks.
    if (engine_ == Engine::Oracle) return Write_Lock_Statement(table);
    return "SELECT FROM pg_advisory_xact_lock(" + std::to_string(kNew_Id_Lock_Class) + ", " +
           std::to_string(New_Id_Lock_Key(table)) + ")";
}

std::string Dialect::Write_Lock_Statement(std::string_view table) const {
    if (kind_ == dbOracle) return "LOCK TABLE " + std::string(table) + " IN EXCLUSIVE MODE";
    return {};
}

// Writers of one table must arrive at the same key, so "tblX" and "TBLX" hash alike. Changing the
// folding or the constants would let programs with the old and new forms hold the lock at the same
// time.
std::int32_t Dialect::New_Id_Lock_Key(std::string_view table) {
    // Unsigned, so that the multiplication wraps at 32 bits; overflow of a signed integer would be
    // undefined.
    std::uint32_t hash = 2166136261u;
    for (char c : table) {
        hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
        hash *= 16777619u;
    }
    // The server function takes signed 32-bit keys, so hashes in the upper half come out negative.
    return static_cast<std::int32_t>(hash);
}

std::string Dialect::Lock_Select(std::string_view table, std::string_view select_list, std::string_view rest) const {
    std::string sql;
    // On this kind the result is two statements in one string, and the lock has to come first so
    // that the read starts after it is granted.
    if (kind_ == dbOracle) sql = Lock_Statement(table) + "; ";
    sql += "SELECT " + std::string(select_list) + " FROM " + Locked_Table(table);
    if (!rest.empty()) sql += " " + std::string(rest);
    return sql;
}

// For table "tblX", column "ID" and condition "TimesheetID = 5", kind 0 gives "SELECT MAX(ID) FROM
// tblX (TABLOCKX) WHERE TimesheetID = 5".
std::string Dialect::Max_Id_Select(std::string_view table, std::string_view id_column,
                                   std::string_view condition) const {
    const std::string rest = condition.empty() ? std::string() : "WHERE " + std::string(condition);
    return Lock_Select(table, "MAX(" + std::string(id_column) + ")", rest);
}

// The select list and the rest arrive separately because the file form puts INTO between them,
// while the server form names the table ahead of both.
SqlText Dialect::Make_Work_Table(std::string_view table, std::string_view select, const SqlText& rest) const {
    SqlText sql;
    if (kind_ == dbAccess) sql << select << "\r\nINTO " << table << "\r\n";
    else sql << "CREATE TEMPORARY TABLE " << table << " AS\r\n" << select << "\r\n";
    sql << rest;
    return sql;
}

std::string Dialect::Drop_Work_Table(std::string_view table) const {
    return (kind_ == dbAccess ? "DROP TABLE IF EXISTS temp." : "DROP TABLE IF EXISTS pg_temp.") + std::string(table);
}

std::string Dialect::Format_Date_SQL(vb::Date d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d %02d %02d %02d:%02d:%02d", vb::Year(d), vb::Month(d), vb::Day(d),
                  vb::Hour(d), vb::Minute(d), vb::Second(d));
    return buf;
}

std::string Dialect::Format_Date_Access(vb::Date d) {
    const int hour = vb::Hour(d);
    // Hours 0 and 12 both show as 12 and 13 shows as 1; AM or PM is chosen from the 24-hour value.
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d:%02d %s", vb::Month(d), vb::Day(d), vb::Year(d) % 100,
                  twelve, vb::Minute(d), vb::Second(d), hour < 12 ? "AM" : "PM");
    return buf;
}

std::string Dialect::Date_Literal(vb::Date d) const {
    if (kind_ == dbAccess) return "#" + Format_Date_Access(d) + "#";
    return "'" + Format_Date_SQL(d) + "'";
}

std::string Dialect::Date_Value(std::string_view operand) const {
    if (kind_ == dbAccess) return "DateValue(" + std::string(operand) + ")";
    return std::string(operand);
}

SqlText Dialect::Date_Value(vb::Date d) const {
    if (kind_ == dbAccess) return SqlText("DateValue(", Date_Parameter(d), ")");
    SqlText marker;
    marker << Date_Parameter(d);
    return marker;
}

Parameter Dialect::Date_Parameter(vb::Date d) { return CreateParameter({}, adDate, vb::Variant(vb::Whole_Second(d))); }

std::string Dialect::Type_Name(Stored_Type type, long size) const {
    const bool file = kind_ == dbAccess;
    switch (type) {
        case Stored_Type::Long: return file ? "INTEGER" : "integer";
        case Stored_Type::Double: return file ? "REAL" : "double precision";
        case Stored_Type::Currency: return file ? "CURRENCY" : "numeric(19,4)";
        case Stored_Type::Text:
            if (file) return "TEXT";
            // A size of zero or less gives the unbounded type.
            return size > 0 ? "varchar(" + std::to_string(size) + ")" : "text";
        case Stored_Type::Memo: return file ? "LONGTEXT" : "text";
        case Stored_Type::DateTime: return file ? "DATETIME" : "timestamp(0)";
        case Stored_Type::Boolean: return file ? "BOOLEAN" : "boolean";
        // Any has no type name, so the result is empty.
        case Stored_Type::Any: break;
    }
    return {};
}

// Reads back what Type_Name declares on kind 2: "LONGTEXT" returns Memo and "REAL" returns Double.
// A name added there needs a matching test here.
Stored_Type Dialect::File_Type_Of_Declared(std::string_view declared) {
    if (declared.empty()) return Stored_Type::Any;
    std::string t(declared);
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* what) { return t.find(what) != std::string::npos; };
    // The order matters: "DATETIME" holds "TIME", "LONGTEXT" holds "TEXT",
    // "INTEGER" holds "INT" and none of them is read by a later test.
    if (has("BOOL") || t == "BIT" || has("YESNO")) return Stored_Type::Boolean;
    if (has("CURRENCY") || has("MONEY")) return Stored_Type::Currency;
    if (has("DATE") || has("TIME")) return Stored_Type::DateTime;
    if (has("INT")) return Stored_Type::Long;
    if (has("MEMO") || has("LONGTEXT") || has("CLOB")) return Stored_Type::Memo;
    if (has("CHAR") || has("TEXT")) return Stored_Type::Text;
    // Short roots cover several spellings: "NUMERIC(19,4)" matches "NUM" and "DECIMAL" matches
    // "DEC", both giving Double.
    if (has("REAL") || has("FLOA") || has("DOUB") || has("NUM") || has("DEC")) return Stored_Type::Double;
    return Stored_Type::Any;
}

std::string Dialect::Quoted_Name(std::string_view name) const {
    if (kind_ == dbOracle) return std::string(name);
    return "\"" + std::string(name) + "\"";
}

// Top and Limit complement each other: for a given kind one is empty and the other holds the row
// count. Top ends with a blank and Limit starts with one, so a caller can join both without
// testing the kind.
std::string Dialect::Top(long rows) const {
    if (kind_ == dbOracle) return {};
    return "TOP " + std::to_string(rows) + " ";
}

std::string Dialect::Limit(long rows) const {
    if (kind_ != dbOracle) return {};
    return " FETCH FIRST " + std::to_string(rows) + " ROWS ONLY";
}

}  // namespace ado
