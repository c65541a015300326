// Creates a whole database from the schema description in one transaction:
// the DDL, the stored-query catalog's rows and the seed rows.  Values always
// travel as parameters, never inside the SQL text.
#include <string>
#include <string_view>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Keys.h"
#include "database/Schema.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace hvdb {

namespace {

constexpr const char* kSource = "hvdb.Create_Database";

ado::DataTypeEnum Parameter_Type(ColumnType type) {
    switch (type) {
        case ColumnType::Long: return ado::adInteger;
        case ColumnType::Double: return ado::adDouble;
        case ColumnType::Currency: return ado::adCurrency;
        case ColumnType::Text: return ado::adVarWChar;
        case ColumnType::Memo: return ado::adLongVarChar;
        case ColumnType::DateTime: return ado::adDate;
    }
    return ado::adVariant;
}

using Statement = Seed_Insert;

}  // namespace

Seed_Insert Seed_Statement(const Schema& schema, const Seed_Row& row) {
    const Table* table = schema.Find_Table(row.table);
    if (!table) vb::Raise(vb::vbErrInvalidProcedureCall, kSource, "A seed row names the unknown table " + row.table);
    if (row.values.empty())
        vb::Raise(vb::vbErrInvalidProcedureCall, kSource, "A seed row of " + table->name + " has no values");
    Statement s;
    std::string columns, markers;
    for (const auto& [name, value] : row.values) {
        const Column* column = table->Find_Column(name);
        if (!column)
            vb::Raise(vb::vbErrInvalidProcedureCall, kSource,
                      "A seed row of " + table->name + " names the unknown column " + name);
        for (const ado::Parameter& p : s.params)
            if (Same_Name(p.Name, column->name))
                vb::Raise(vb::vbErrInvalidProcedureCall, kSource,
                          "A seed row of " + table->name + " gives " + name + " twice");
        columns += (columns.empty() ? "" : ", ") + Identifier(column->name);
        markers += markers.empty() ? "?" : ", ?";
        ado::Parameter p = ado::CreateParameter(column->name, Parameter_Type(column->type),
                                                value.IsEmpty() ? vb::Variant(vb::Null) : value);
        p.Size = column->size;
        s.params.push_back(std::move(p));
    }
    s.sql = "INSERT INTO " + Identifier(table->name) + " (" + columns + ") VALUES (" + markers + ")";
    return s;
}

namespace {

// Everything to run, built before the transaction opens so that a faulty
// description fails without touching the database.
std::vector<Statement> Statements(const Schema& schema, int kind) {
    std::vector<Statement> all;
    for (std::string& sql : Render_DDL(schema, kind)) all.push_back({std::move(sql), {}});

    const std::string insert_query = "INSERT INTO " + std::string(kStored_Query_Table) +
                                     " (Name, SQLText) VALUES (?, ?)";
    for (const Stored_Query& q : schema.Queries()) {
        const std::string& text = (kind == 2 || q.server_sql.empty()) ? q.file_sql : q.server_sql;
        all.push_back({insert_query,
                       {ado::CreateParameter("Name", ado::adVarWChar, q.name),
                        ado::CreateParameter("SQLText", ado::adLongVarChar, text)}});
    }

    for (const Seed_Row& row : schema.Seeds()) all.push_back(Seed_Statement(schema, row));
    return all;
}

}  // namespace

// A server built without ICU has no such collation and would stop at the
// first case-blind column with a message that gives no cause: it is told
// so, before anything is made.
void Require_Server_Collation(ado::Connection& connection, std::string_view collation) {
    ado::Recordset rs = connection.Execute("SELECT COUNT(*) FROM pg_catalog.pg_collation WHERE collname = ?",
                                           {ado::CreateParameter("collname", ado::adVarWChar, std::string(collation))});
    if (!rs.EOF_() && vb::CLng(rs.Fields(0).Value()) > 0) return;
    vb::Raise(ado::adErrUnspecified, kSource,
              "This PostgreSQL server has no ICU collations (it was built without ICU support). Hourvane compares "
              "names and codes without regard to case through ICU's collation \"" + std::string(collation) +
                  "\": use a PostgreSQL server built with ICU, as the Debian and PostgreSQL.org packages are.");
}

void Create_Database(ado::Connection& connection, int kind, const Schema& schema) {
    Create_Database(connection, kind, schema, ado::Dialect::kServer_Case_Blind_Collation_Name);
}

void Create_Database(ado::Connection& connection, int kind, const Schema& schema, std::string_view server_collation) {
    const std::vector<Statement> statements = Statements(schema, kind);
    if (kind != ado::dbAccess) Require_Server_Collation(connection, server_collation);
    connection.BeginTrans();
    try {
        for (const Statement& s : statements) connection.Execute(s.sql, s.params);
        connection.CommitTrans();
    } catch (...) {
        try {
            connection.RollbackTrans();
        } catch (...) {
            // The first failure is the one worth reporting.
        }
        throw;
    }
}

}  // namespace hvdb
