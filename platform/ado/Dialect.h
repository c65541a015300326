// The SQL pieces that differ by database kind, in one place: the lock form
// of a MAX+1 id read, the upper-casing function, the date forms and the row
// limit.  Services ask the Dialect and never test the kind themselves.
// PostgreSQL runs as kind 1: every kind-1 form here works on PostgreSQL
// as well as on Oracle, but for the new-id lock, which a Dialect given the
// connection's engine takes in each server's own form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Parameter.h"
#include "SqlText.h"
#include "../vb/Date.h"

namespace ado {

enum DatabaseKind : int {
    dbSQLServer = 0,
    dbOracle = 1,  // and PostgreSQL
    dbAccess = 2,  // the Jet file; here the SQLite file database
};

// The engine a provider speaks to: the file database, or a server by the
// name its driver reports.
enum class Engine { File, PostgreSQL, SqlServer, Oracle, Other };
// "PostgreSQL", "Microsoft SQL Server", "Oracle" (without regard to case);
// anything else is Other.
Engine Engine_Of_Server(std::string_view dbms_name);

// The statements of a nested transaction level (2 and deeper), a
// savepoint, on an engine: the one that opens it, the one that ends it
// kept (empty where the engine has none) and those that undo it, in order.
struct Savepoint_Statements {
    std::string save;
    std::string release;
    std::vector<std::string> undo;
};
Savepoint_Statements Savepoint_Forms(Engine engine, int level);

// The lock that the server holds for one set-up of a database at a time,
// for the session that takes it (it goes with the session): each
// statement returns one row whose first value is 1 when it holds the lock.
// `try_take` answers at once, `take` waits for it.  All empty where the
// engine has no such lock.
struct Set_Up_Lock_Statements {
    std::string try_take;
    std::string take;
    std::string release;
};
Set_Up_Lock_Statements Set_Up_Lock_Forms(Engine engine);

// What a column stores, as the schema declares it and as the file database
// reads it back (Boolean and Any only come from names of other origins).
enum class Stored_Type { Any, Long, Double, Currency, Text, Memo, DateTime, Boolean };

class Dialect {
public:
    // Kinds other than 1 and 2 take SQL Server's forms, as the services do
    // before any connection (kind 0).  `engine` is the connection's
    // (Connection::Server_Engine): on kind 1 it tells Oracle's new-id lock
    // from PostgreSQL's, and any engine but Oracle takes PostgreSQL's.
    explicit Dialect(int kind, Engine engine = Engine::Other)
        : kind_(kind == dbOracle || kind == dbAccess ? kind : dbSQLServer), engine_(engine) {}
    int Kind() const { return kind_; }

    // "UCASE" on Access, else "UPPER"; Upper("Name") is "UCASE(Name)" / "UPPER(Name)".
    std::string Upper_Function() const;
    std::string Upper(std::string_view expression) const;

    // Case-blind columns (names and codes).  Each engine folds them by ICU's
    // full upper-case mapping, as vb::UCase does: the file database through
    // the collation its provider registers (UCASE and LIKE fold the same
    // way), PostgreSQL through its ICU root collation, under which upper()
    // maps every script.  So "Upper(column) = ?" or "Upper(column) LIKE ?"
    // with the value upper-cased by vb::UCase finds the same rows on both;
    // Upper() on a column that is not case-blind folds ASCII letters only on
    // PostgreSQL.  The text stays plain UPPER(...) on kind 1, which Oracle
    // takes as well.
    static constexpr std::string_view kFile_Case_Blind_Collation = "UNICODE_NOCASE";
    static constexpr std::string_view kServer_Case_Blind_Collation = "\"und-x-icu\"";
    // The same collation as the server's catalogue names it.
    static constexpr std::string_view kServer_Case_Blind_Collation_Name = "und-x-icu";
    // The collation the schema gives a case-blind column of this kind's
    // database: the file database's on 2, PostgreSQL's otherwise (the
    // schema renders kinds 0 and 1 for PostgreSQL).
    std::string_view Case_Blind_Collation() const {
        return kind_ == dbAccess ? kFile_Case_Blind_Collation : kServer_Case_Blind_Collation;
    }
    // A case-blind LIKE: "<Upper(expression)> LIKE ? ESCAPE '\'" with
    // Case_Blind_Pattern(like_pattern) bound.
    SqlText Like_Ignoring_Case(std::string_view expression, std::string_view like_pattern) const;
    // A case-blind comparison: "<Upper(expression)> = ?" with the value
    // upper-cased by vb::UCase bound.
    SqlText Equal_Ignoring_Case(std::string_view expression, std::string_view value) const;
    // A LIKE pattern ("%" and "_" as wildcards) upper-cased by vb::UCase,
    // with every backslash doubled so that, under ESCAPE '\', it is a plain
    // character on every engine.
    static std::string Case_Blind_Pattern(std::string_view like_pattern);
    // A case-blind "begins with": Like_Ignoring_Case with the prefix's own
    // "%", "_" and backslash escaped, so the typed text matches only itself.
    SqlText Begins_With_Ignoring_Case(std::string_view expression, std::string_view prefix) const;
    // The text upper-cased by vb::UCase with "\", "%" and "_" escaped for
    // ESCAPE '\', then `wildcard_tail` as it is.
    static std::string Literal_Pattern(std::string_view text, std::string_view wildcard_tail = {});

    // MAX+1 ids.  The table as it stands in the FROM of the locked read:
    // "tblX (TABLOCKX)" on SQL Server, plain elsewhere.
    std::string Locked_Table(std::string_view table) const;
    // The new-id lock, the statement that runs first on kind 1; empty on
    // the other kinds (SQL Server locks in the read, the file database at
    // BeginTrans).  Oracle: "LOCK TABLE tblX IN EXCLUSIVE MODE".
    // PostgreSQL: "SELECT FROM pg_advisory_xact_lock(<class>, <key>)", a
    // lock of the transaction keyed by the table (New_Id_Lock_Key) that
    // returns no columns.  A table lock there would queue behind the
    // server's own upkeep (autovacuum holds SHARE UPDATE EXCLUSIVE, which
    // EXCLUSIVE waits for until the server cancels it a deadlock_timeout
    // later) and every other saver would queue behind it; autovacuum never
    // takes an advisory lock.  Every writer of ids into a table takes this
    // same lock before it reads the highest id, so the read, a statement
    // of its own after the lock is granted, sees the previous holder's
    // commit.  Taken under a savepoint, the lock passes to the enclosing
    // transaction when the savepoint is kept and ends when it is undone,
    // as a table lock does.
    std::string Lock_Statement(std::string_view table) const;
    // The lock that stops every other desktop's writes to the table (reads
    // go on) until the transaction ends, for the launcher's patches:
    // "LOCK TABLE tblX IN EXCLUSIVE MODE" on kind 1, empty elsewhere.  It
    // does not stand for the new-id lock on PostgreSQL: a patch that writes
    // ids takes Lock_Statement first, then this.
    std::string Write_Lock_Statement(std::string_view table) const;
    // The new-id lock's two keys on PostgreSQL: a class of the system's
    // own (its two-key locks are apart from any one-key lock) and the
    // table's name folded to lower case, as the server folds an unquoted
    // name, hashed (FNV-1a, 32 bits), so the key does not depend on the
    // table's catalogue entry; the schema's tables have distinct keys.
    static constexpr std::int32_t kNew_Id_Lock_Class = 0x48564944;  // "HVID"
    static std::int32_t New_Id_Lock_Key(std::string_view table);
    // A whole locked read: "SELECT <list> FROM <table> <rest>" with the
    // kind's lock, the lock statement first and joined by "; " on kind 1.
    // Run it inside the save's transaction; the lock lasts until it ends.
    std::string Lock_Select(std::string_view table, std::string_view select_list, std::string_view rest = {}) const;
    // "SELECT MAX(<column>) FROM <table>" under the lock, with an optional
    // condition ("TimesheetID = 5"); the caller adds one (Null reads as 0).
    std::string Max_Id_Select(std::string_view table, std::string_view id_column,
                              std::string_view condition = {}) const;

    // Dates, in the text forms the services write:
    //   Format_Date_SQL     "yyyy mm dd hh:mm:ss"
    //   Format_Date_Access  "mm/dd/yy hh:mm:ss AM/PM"
    static std::string Format_Date_SQL(vb::Date d);
    static std::string Format_Date_Access(vb::Date d);
    // A date literal of the kind: "'2003 03 10 00:00:00'" on 0 and 1,
    // "#03/10/03 12:00:00 AM#" on 2.  For dates the program writes into
    // SQL text itself; prefer Date_Marker with a bound date.
    std::string Date_Literal(vb::Date d) const;
    // The date-only comparison form around an operand: "DateValue(x)" on
    // Access, "x" elsewhere (bind the date's midnight there).
    std::string Date_Value(std::string_view operand) const;
    // The same around a bound date: "DateValue(?)" or "?", with the date.
    SqlText Date_Value(vb::Date d) const;

    // A bound date: put Date_Marker() where the literal would stand and
    // append Date_Parameter(d) to the command's parameters (SqlText::Date
    // does both).  The same marker serves every kind; the date goes to its
    // nearest whole second, as the file database keeps it.
    static std::string Date_Marker() { return "?"; }
    static Parameter Date_Parameter(vb::Date d);

    // The type name a column is declared with: the file database's names on
    // kind 2 ("INTEGER", "REAL", "CURRENCY", "TEXT", "LONGTEXT",
    // "DATETIME"), PostgreSQL's otherwise (the schema renders kinds 0 and 1
    // for it).  `size` bounds a text (0: unbounded).
    std::string Type_Name(Stored_Type type, long size = 0) const;
    // How the file database reads a column back, from the type name it was
    // declared with: the names above, and the common spellings of tables
    // made by other SQL ("VARCHAR(20)", "BOOLEAN", "MONEY", "DOUBLE" ...).
    static Stored_Type File_Type_Of_Declared(std::string_view declared);

    // Work tables that a run makes and fills: temporary tables of the
    // connection, so two desktops never see each other's rows.  The file
    // database keeps Jet's "SELECT <list> INTO <table> FROM ..." (its
    // provider makes the table temporary); the server form is PostgreSQL's
    // "CREATE TEMPORARY TABLE <table> AS SELECT ...".  `select` starts with
    // SELECT and holds the select list; `rest` starts with FROM and carries
    // the statement's values.  Clauses are separated by CR LF.
    SqlText Make_Work_Table(std::string_view table, std::string_view select, const SqlText& rest) const;
    // Drops the connection's own work table when it is there, never a
    // stored table of that name: "DROP TABLE IF EXISTS temp.<table>" on the
    // file database, "... pg_temp.<table>" on the server.
    std::string Drop_Work_Table(std::string_view table) const;

    // The text of every row of a group joined, for a message naming rows:
    // each value of `expression` quoted as an SQL literal (NULL as NULL),
    // then joined by `separator` (a literal).  "group_concat(quote(x), ...)"
    // on the file database, PostgreSQL's "string_agg(quote_nullable(x), ...)"
    // on the other kinds.
    std::string Quoted_Value(std::string_view expression) const;
    std::string Joined_Group(std::string_view expression, std::string_view separator) const;

    // Row limits.  "SELECT " + Top(n) + "... ORDER BY x" + Limit(n):
    // TOP n on SQL Server and Access, FETCH FIRST n ROWS ONLY at the end on
    // kind 1 (Oracle 12c and PostgreSQL both take it; ROWNUM is Oracle's
    // alone and would fail on PostgreSQL).
    std::string Top(long rows) const;    // "TOP 1 " or ""
    std::string Limit(long rows) const;  // " FETCH FIRST 1 ROWS ONLY" or ""

    // A column name that SQL text written for SQL Server and Access quotes:
    // "\"Active\"" on kinds 0 and 2, plain Active on kind 1, since PostgreSQL
    // folds the schema's unquoted names and a quoted mixed-case name would
    // match no column there.
    std::string Quoted_Name(std::string_view name) const;

    // A total per listed row, as "(SELECT SUM(...) ... WHERE <the row's
    // key>)" beside the row, or as the rows grouped and joined in one pass.
    // SQLite answers the sub-select by one index look-up a row, quicker than
    // it sorts the joined rows to group them; a server's planner hashes the
    // grouped pass and runs the sub-select as a plan of its own for every
    // row.  True on the file database.
    bool Totals_By_Subselect() const { return kind_ == dbAccess; }

    // Whether rows ordered by a case-blind text column come in the order a
    // list view sorts its rows (case-folded texts by code point), so that
    // the list finds them sorted already.  The file database's collation
    // compares the upper-cased texts by code point; the server's ICU root
    // collation orders by language (an accent beside its letter,
    // punctuation apart), which a list sorts again, so there an ORDER BY
    // for a list only costs the server its sort.  True on the file
    // database.
    bool Orders_Texts_As_Lists() const { return kind_ == dbAccess; }

private:
    int kind_;
    Engine engine_;
};

}  // namespace ado
