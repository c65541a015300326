// The schema described once, as data: tables, columns, keys, seed rows and
// stored queries.  Each subsystem describes the tables it owns in its own
// folder; the DDL for SQLite and PostgreSQL is rendered from this.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ado/Parameter.h"
#include "vb/Variant.h"

namespace ado {
class Connection;
}

namespace hvdb {

enum class ColumnType {
    Long,      // 32-bit whole number (ids, counts, minutes)
    Double,    // floating number
    Currency,  // money
    Text,      // text of at most `size` characters (0: unbounded)
    Memo,      // long text
    DateTime,  // a date with its time
};

// Table, column, index and query names compare without regard to case.
bool Same_Name(std::string_view a, std::string_view b);

struct Column {
    std::string name{};
    ColumnType type = ColumnType::Text;
    int size = 0;
    bool not_null = false;
    // Names and codes compare without regard to case, as the Jet file did,
    // for every script: the case-blind collation of each engine
    // (ado::Dialect::Case_Blind_Collation), and on PostgreSQL keys on the
    // upper-cased value.  Services compare such a column as
    // Dialect::Upper(column) against a value upper-cased by vb::UCase.
    bool nocase = false;
    vb::Variant default_value{};  // Empty: no default
    // Never leaves the database through a raw table export (a password hash).
    bool secret = false;
};

struct Index {
    std::string name{};
    std::vector<std::string> columns{};
    bool unique = false;
    // Keys on the trimmed, upper-cased value of the index's text columns
    // (other columns as they are), e.g. a name within its parent; upper-cased
    // by the same full case mapping, so "Élan" and " ÉLAN" are one key.
    bool trimmed_upper = false;
    // Keys on the text columns as they are, under their own collation: the
    // order in which "ORDER BY <column>" sorts them, so a sorted read of a
    // whole table walks the index instead of sorting every name (a
    // case-blind column's upper-cased key on the server cannot serve that).
    bool ordered = false;
};

struct Table {
    std::string name{};
    std::vector<Column> columns{};
    std::vector<std::string> primary_key{};
    std::vector<Index> indexes{};

    const Column* Find_Column(std::string_view column) const;  // any case; nullptr when unknown
};

struct Seed_Row {
    std::string table{};
    std::vector<std::pair<std::string, vb::Variant>> values{};
};

// A query kept in the database and called by name with positional
// parameters ("?"): `file_sql` for the file database, `server_sql` for the
// server engines (the same text when empty).
struct Stored_Query {
    std::string name{};
    std::string file_sql{};
    std::string server_sql{};
};

class Schema {
public:
    // A second table or query of the same name (in any case) raises 457.
    void Add_Table(Table table);
    void Add_Seed(Seed_Row row);
    void Add_Query(Stored_Query query);

    const std::vector<Table>& Tables() const { return tables_; }
    const std::vector<Seed_Row>& Seeds() const { return seeds_; }
    const std::vector<Stored_Query>& Queries() const { return queries_; }
    const Table* Find_Table(std::string_view name) const;  // any case; nullptr when unknown

private:
    std::vector<Table> tables_;
    std::vector<Seed_Row> seeds_;
    std::vector<Stored_Query> queries_;
};

// The catalog the providers run stored queries from:
// hvStoredQueries (Name text, the key, compared without case; SQLText memo).
inline constexpr std::string_view kStored_Query_Table = "hvStoredQueries";
const Table& Stored_Query_Catalog();

// DDL for one engine: kind 2 renders SQLite, kinds 0 and 1 PostgreSQL.
// The statements create the stored-query catalog first, then each table
// followed by its indexes.  A description that does not hold together (a
// key on an unknown column, a default that does not fit its column) raises
// error 5 or 13 naming the table and column.
std::vector<std::string> Render_DDL(const Schema& schema, int kind);

// Names are written unquoted, as the services' SQL writes them (PostgreSQL
// folds both to lower case).  Only a name that is a reserved word on either
// engine, or no plain name at all, is quoted, with its own spelling, on
// both: one quoted spelling in a statement then works on every engine.
bool Is_Reserved_Word(std::string_view name, int kind);
std::string Identifier(std::string_view name);
// The tables ("tblX") and columns ("tblX.Col") of the schema that the DDL
// quotes, and that every statement must quote the same way.
std::vector<std::string> Quoted_Names(const Schema& schema);

// Creates every table, the stored-query catalog and the seed rows on an
// empty database, in one transaction: on any failure nothing is left and
// the error is raised again.  Stored queries get the text for the kind
// (`file_sql` for 2, `server_sql` or else `file_sql` otherwise); seed values
// travel as parameters typed by their columns.
void Create_Database(ado::Connection& connection, int kind, const Schema& schema);

// A table or view as the engine stores its name, with the schema that
// holds it ("" on the file database).
struct Found_Table {
    std::string schema{};
    std::string name{};
};

// The tables and views that a connection's unqualified names can reach, as
// the engine spells them: on the server those of every schema of the
// login's search path, schema by schema in the path's order (each schema's
// by name), whoever owns them; never temporary ones nor the server's own
// catalog.  A name in two schemas of the path comes twice; the first is
// the one a statement reaches.
std::vector<Found_Table> Search_Path_Tables(ado::Connection& connection, int kind);
// Their names alone, in the same order.
std::vector<std::string> Database_Tables(ado::Connection& connection, int kind);

// The columns of one table that Search_Path_Tables found, in their order.
std::vector<std::string> Table_Columns(ado::Connection& connection, int kind, const Found_Table& table);

// Where a CREATE TABLE of an unqualified name would put the table: the
// login, the schema (the first of the search path that exists, "" when
// none does) and whether the login may create there.  The file database
// takes tables wherever its file can be written.
struct Creation_Place {
    std::string login{};
    std::string schema{};
    bool may_create = true;
};
Creation_Place Where_Tables_Go(ado::Connection& connection, int kind);

// The INSERT of one seed row, its values as parameters typed by their
// columns.  A row naming an unknown table or column, or one twice, raises 5.
struct Seed_Insert {
    std::string sql;
    std::vector<ado::Parameter> params;
};
Seed_Insert Seed_Statement(const Schema& schema, const Seed_Row& row);

}  // namespace hvdb
