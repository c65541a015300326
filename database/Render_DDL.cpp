// Renders the schema description as DDL for SQLite (the file database) and
// PostgreSQL (the server engine).  Everything engine-specific about creating
// tables lives here: type names, case-blind keys, literals, quoting.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "ado/Dialect.h"
#include "database/Keys.h"
#include "database/Schema.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace hvdb {

namespace {

constexpr const char* kSource = "hvdb.Render_DDL";

enum class Engine { SQLite, PostgreSQL };

Engine Engine_Of(int kind) {
    if (kind == 2) return Engine::SQLite;
    if (kind == 0 || kind == 1) return Engine::PostgreSQL;
    vb::Raise(vb::vbErrInvalidProcedureCall, kSource, "Unknown database kind " + std::to_string(kind));
}

// The words that fail as a table or column name when written unquoted:
// PostgreSQL's reserved key words (those that may not even name a type or
// function included), and the SQLite key words that its parser does not
// take back as names.  Sorted, upper case.
constexpr auto kPostgres_Reserved = std::to_array<std::string_view>({
    "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC", "AUTHORIZATION", "BINARY",
    "BOTH", "CASE", "CAST", "CHECK", "COLLATE", "COLLATION", "COLUMN", "CONCURRENTLY", "CONSTRAINT", "CREATE",
    "CROSS", "CURRENT_CATALOG", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_TIME",
    "CURRENT_TIMESTAMP", "CURRENT_USER", "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE", "END",
    "EXCEPT", "FALSE", "FETCH", "FOR", "FOREIGN", "FREEZE", "FROM", "FULL", "GRANT", "GROUP", "HAVING", "ILIKE",
    "IN", "INITIALLY", "INNER", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "LATERAL", "LEADING", "LEFT",
    "LIKE", "LIMIT", "LOCALTIME", "LOCALTIMESTAMP", "NATURAL", "NOT", "NOTNULL", "NULL", "OFFSET", "ON", "ONLY",
    "OR", "ORDER", "OUTER", "OVERLAPS", "PLACING", "PRIMARY", "REFERENCES", "RETURNING", "RIGHT", "SELECT",
    "SESSION_USER", "SIMILAR", "SOME", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TO", "TRAILING", "TRUE",
    "UNION", "UNIQUE", "USER", "USING", "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW", "WITH",
});

constexpr auto kSQLite_Reserved = std::to_array<std::string_view>({
    "ADD", "ALL", "ALTER", "AND", "AS", "AUTOINCREMENT", "BETWEEN", "CASE", "CAST", "CHECK", "COLLATE", "COMMIT",
    "CONSTRAINT", "CREATE", "CURRENT_DATE", "CURRENT_TIME", "CURRENT_TIMESTAMP", "DEFAULT", "DEFERRABLE",
    "DELETE", "DISTINCT", "DROP", "ELSE", "ESCAPE", "EXCEPT", "EXISTS", "FOREIGN", "FROM", "GROUP", "HAVING",
    "IF", "IN", "INDEX", "INSERT", "INTERSECT", "INTO", "IS", "ISNULL", "JOIN", "LIMIT", "NOT", "NOTHING",
    "NOTNULL", "NULL", "ON", "OR", "ORDER", "PRIMARY", "RAISE", "REFERENCES", "RETURNING", "SELECT", "SET",
    "TABLE", "THEN", "TO", "TRANSACTION", "UNION", "UNIQUE", "UPDATE", "USING", "VALUES", "WHEN", "WHERE",
});

bool Plain_Name(std::string_view name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
    return std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool Needs_Quotes(std::string_view name) {
    return !Plain_Name(name) || Is_Reserved_Word(name, 2) || Is_Reserved_Word(name, 1);
}

[[noreturn]] void Bad_Description(const Table& table, const std::string& what) {
    vb::Raise(vb::vbErrInvalidProcedureCall, kSource, "Table " + table.name + ": " + what);
}

// Numbers always with "." and no group separators, whatever the locale.
std::string Number_Literal(double value) {
    if (!std::isfinite(value)) vb::Raise(vb::vbErrOverflow, kSource);
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string Text_Literal(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The number a numeric default stands for; Booleans are VB's -1 and 0.
double Default_Number(const vb::Variant& v, bool& ok) {
    ok = v.IsNumber() || v.IsBoolean();
    if (!ok) return 0;
    if (v.IsBoolean()) return v.Bool() ? -1 : 0;
    return v.Number();
}

std::string Default_Literal(const Table& table, const Column& column) {
    const vb::Variant& v = column.default_value;
    if (v.IsNull()) return "NULL";
    auto mismatch = [&]() -> std::string {
        vb::Raise(vb::vbErrTypeMismatch, kSource,
                  "The default of " + table.name + "." + column.name + " does not fit its type");
    };
    bool ok = false;
    switch (column.type) {
        case ColumnType::Long: {
            const double n = Default_Number(v, ok);
            if (!ok || n != std::trunc(n)) return mismatch();
            if (n < -2147483648.0 || n > 2147483647.0) vb::Raise(vb::vbErrOverflow, kSource);
            return std::to_string(static_cast<std::int32_t>(n));
        }
        case ColumnType::Currency:
            if (v.Type() == vb::VarType::Currency) return vb::Currency_Text(v.Currency());
            [[fallthrough]];
        case ColumnType::Double: {
            const double n = Default_Number(v, ok);
            if (!ok) return mismatch();
            return Number_Literal(n);
        }
        case ColumnType::Text:
        case ColumnType::Memo:
            if (v.IsString()) return Text_Literal(v.String());
            if (v.Type() == vb::VarType::Currency) return Text_Literal(vb::Currency_Text(v.Currency()));
            if (v.IsNumber()) return Text_Literal(Number_Literal(v.Number()));
            return mismatch();
        case ColumnType::DateTime: {
            vb::Date d;
            if (v.IsDate())
                d = v.Date();
            else if (!v.IsString() || !vb::Try_Parse_Date(v.String(), d))
                return mismatch();
            return Text_Literal(vb::To_Iso_Text(d));
        }
    }
    return mismatch();
}

ado::Stored_Type Stored_Type_Of(ColumnType type) {
    switch (type) {
        case ColumnType::Long: return ado::Stored_Type::Long;
        case ColumnType::Double: return ado::Stored_Type::Double;
        case ColumnType::Currency: return ado::Stored_Type::Currency;
        case ColumnType::Text: return ado::Stored_Type::Text;
        case ColumnType::Memo: return ado::Stored_Type::Memo;
        case ColumnType::DateTime: return ado::Stored_Type::DateTime;
    }
    return ado::Stored_Type::Any;
}

// The engine's type name, from the Dialect, which also reads the file
// database's names back (CURRENCY as Currency, LONGTEXT as a memo,
// DATETIME as a date).
std::string Type_Name(const Column& c, Engine engine) {
    return ado::Dialect(engine == Engine::SQLite ? ado::dbAccess : ado::dbOracle)
        .Type_Name(Stored_Type_Of(c.type), c.size);
}

// The collation of a case-blind column, which folds by ICU's full
// upper-case mapping on either engine (ado::Dialect).
std::string Case_Blind_Collation(Engine engine) {
    return std::string(engine == Engine::SQLite ? ado::Dialect::kFile_Case_Blind_Collation
                                                : ado::Dialect::kServer_Case_Blind_Collation);
}

std::string Column_Definition(const Table& table, const Column& c, Engine engine) {
    const std::string name = Identifier(c.name);
    std::string def = name + " " + Type_Name(c, engine);
    if (c.nocase) def += " COLLATE " + Case_Blind_Collation(engine);
    if (c.not_null) def += " NOT NULL";
    if (!c.default_value.IsEmpty()) def += " DEFAULT " + Default_Literal(table, c);
    // SQLite keeps any length; the server refuses a text too long for its
    // column, and so must the file database.
    if (engine == Engine::SQLite && c.type == ColumnType::Text && c.size > 0)
        def += " CHECK (length(" + name + ") <= " + std::to_string(c.size) + ")";
    return def;
}

bool Is_Text(const Column& c) { return c.type == ColumnType::Text || c.type == ColumnType::Memo; }

// The collation a text column compares by: the case-blind one, or the
// engine's exact one.
std::string Column_Collation(const Column& c, Engine engine) {
    if (c.nocase) return Case_Blind_Collation(engine);
    return engine == Engine::SQLite ? "BINARY" : "\"default\"";
}

// One key part of an index.  On SQLite a case-blind column's own collation
// makes its keys case-blind, and a trimmed key takes the same collation;
// PostgreSQL keys on the value upper-cased under its ICU collation (the
// column's own, when it is case-blind), unless the index serves a sort.
// `spelled_out` writes each text column's collation beside it, so that the
// part compares the same on a column still stored under another one.
std::string Key_Part(const Column& c, Engine engine, bool trimmed_upper, bool ordered, bool spelled_out = false) {
    const std::string name = Identifier(c.name);
    const std::string column = spelled_out && Is_Text(c) ? name + " COLLATE " + Column_Collation(c, engine) : name;
    if (engine == Engine::SQLite || ordered) {
        if (trimmed_upper && Is_Text(c)) return "TRIM(" + name + ") COLLATE " + Case_Blind_Collation(engine);
        return column;
    }
    if (trimmed_upper && Is_Text(c)) return "UPPER(TRIM(" + name + ") COLLATE " + Case_Blind_Collation(engine) + ")";
    if (c.nocase) return "UPPER(" + column + ")";
    return column;
}

// The collation a key part compares by, as the engine spells it; none for
// a number or a date.
std::string Key_Part_Collation(const Column& c, Engine engine, bool trimmed_upper) {
    if (!Is_Text(c)) return {};
    return trimmed_upper ? Case_Blind_Collation(engine) : Column_Collation(c, engine);
}

std::vector<const Column*> Key_Columns(const Table& table, const std::vector<std::string>& names,
                                       const std::string& what) {
    if (names.empty()) Bad_Description(table, what + " has no columns");
    std::vector<const Column*> columns;
    for (const std::string& n : names) {
        const Column* c = table.Find_Column(n);
        if (!c) Bad_Description(table, what + " names the unknown column " + n);
        columns.push_back(c);
    }
    return columns;
}

std::string Index_Statement(const Table& table, std::string_view name, bool unique,
                            const std::vector<std::string>& key_parts) {
    std::string sql = unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
    sql += Identifier(name) + " ON " + Identifier(table.name) + " (";
    for (std::size_t i = 0; i < key_parts.size(); ++i) sql += (i ? ", " : "") + key_parts[i];
    return sql + ")";
}

std::string Index_Name(const Table& table, const Index& index, const std::vector<const Column*>& columns) {
    if (!index.name.empty()) return index.name;
    std::string name = table.name;
    for (const Column* c : columns) name += "_" + c->name;
    return name + "_idx";
}

// A key as Key_Rules gives it, of the key parts of `columns`.
Key_Rule Rule_Of(std::string name, bool unique, const std::vector<const Column*>& columns, Engine engine,
                 bool trimmed_upper, bool ordered) {
    Key_Rule rule{.name = std::move(name), .unique = unique};
    for (const Column* c : columns) {
        rule.columns.push_back(Identifier(c->name));
        rule.parts.push_back(Key_Part(*c, engine, trimmed_upper, ordered, true));
        rule.collations.push_back(Key_Part_Collation(*c, engine, trimmed_upper));
    }
    return rule;
}

void Render_Table(const Table& table, Engine engine, std::vector<std::string>& out) {
    if (table.name.empty()) vb::Raise(vb::vbErrInvalidProcedureCall, kSource, "A table has no name");
    if (table.columns.empty()) Bad_Description(table, "it has no columns");
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        if (table.columns[i].name.empty()) Bad_Description(table, "a column has no name");
        for (std::size_t j = 0; j < i; ++j)
            if (Same_Name(table.columns[i].name, table.columns[j].name))
                Bad_Description(table, "the column " + table.columns[i].name + " is described twice");
    }

    std::string sql = "CREATE TABLE " + Identifier(table.name) + " (";
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        sql += (i ? ", " : "") + Column_Definition(table, table.columns[i], engine);
    std::vector<const Column*> key;
    if (!table.primary_key.empty()) {
        key = Key_Columns(table, table.primary_key, "the primary key");
        sql += ", PRIMARY KEY (";
        for (std::size_t i = 0; i < key.size(); ++i) sql += (i ? ", " : "") + Identifier(key[i]->name);
        sql += ")";
    }
    out.push_back(sql + ")");

    // A case-blind primary key on the server: the key itself compares
    // exactly, so a second unique index holds it on the upper-cased value.
    if (engine == Engine::PostgreSQL && std::ranges::any_of(key, [](const Column* c) { return c->nocase; })) {
        std::vector<std::string> parts;
        for (const Column* c : key) parts.push_back(Key_Part(*c, engine, false, false));
        out.push_back(Index_Statement(table, table.name + "_pk_upper", true, parts));
    }

    for (const Index& index : table.indexes) {
        const std::vector<const Column*> columns = Key_Columns(table, index.columns, "an index");
        if (index.trimmed_upper && std::ranges::none_of(columns, [](const Column* c) { return Is_Text(*c); }))
            Bad_Description(table, "a trimmed, upper-cased index needs a text column");
        if (index.trimmed_upper && index.ordered)
            Bad_Description(table, "an index keys either on trimmed, upper-cased values or in sort order");
        const std::string name = Index_Name(table, index, columns);
        std::vector<std::string> parts;
        for (const Column* c : columns) parts.push_back(Key_Part(*c, engine, index.trimmed_upper, index.ordered));
        out.push_back(Index_Statement(table, name, index.unique, parts));
    }
}

}  // namespace

bool Is_Reserved_Word(std::string_view name, int kind) {
    const std::string word = vb::UCase(name);
    if (Engine_Of(kind) == Engine::SQLite) return std::ranges::binary_search(kSQLite_Reserved, std::string_view(word));
    return std::ranges::binary_search(kPostgres_Reserved, std::string_view(word));
}

std::string Identifier(std::string_view name) {
    if (!Needs_Quotes(name)) return std::string(name);
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::vector<std::string> Quoted_Names(const Schema& schema) {
    std::vector<std::string> names;
    for (const Table& t : schema.Tables()) {
        if (Needs_Quotes(t.name)) names.push_back(t.name);
        for (const Column& c : t.columns)
            if (Needs_Quotes(c.name)) names.push_back(t.name + "." + c.name);
    }
    return names;
}

std::vector<Key_Rule> Key_Rules(const Table& table, int kind) {
    const Engine engine = Engine_Of(kind);
    std::vector<Key_Rule> rules;
    if (!table.primary_key.empty()) {
        const std::vector<const Column*> key = Key_Columns(table, table.primary_key, "the primary key");
        // The file database's primary key compares by its columns' own
        // collations; the server's compares exactly (its case-blind twin
        // below, as Render_Table makes it, on the upper-cased value).
        if (engine == Engine::SQLite) {
            rules.push_back(Rule_Of({}, true, key, engine, false, false));
        } else {
            Key_Rule exact{.name = {}, .unique = true};
            for (const Column* c : key) {
                exact.columns.push_back(Identifier(c->name));
                exact.parts.push_back(Identifier(c->name));
                exact.collations.push_back(Key_Part_Collation(*c, engine, false));
            }
            rules.push_back(std::move(exact));
        }
        if (engine == Engine::PostgreSQL && std::ranges::any_of(key, [](const Column* c) { return c->nocase; }))
            rules.push_back(Rule_Of(table.name + "_pk_upper", true, key, engine, false, false));
    }
    for (const Index& index : table.indexes) {
        const std::vector<const Column*> columns = Key_Columns(table, index.columns, "an index");
        rules.push_back(Rule_Of(Index_Name(table, index, columns), index.unique, columns, engine,
                                index.trimmed_upper, index.ordered));
    }
    return rules;
}

std::vector<std::string> Render_DDL(const Schema& schema, int kind) {
    const Engine engine = Engine_Of(kind);
    std::vector<std::string> statements;
    Render_Table(Stored_Query_Catalog(), engine, statements);
    for (const Table& t : schema.Tables()) Render_Table(t, engine, statements);
    return statements;
}

}  // namespace hvdb
