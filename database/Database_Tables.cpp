// What a database already holds, read from the engine's own catalog.  The
// server's pg_class, not information_schema, which leaves out the tables
// of other roles that the connecting role may not read.  On the server the
// services' unqualified names reach every schema of the login's search
// path, so that is what is read: each schema of current_schemas() in the
// path's order, matched by its stored name against pg_namespace.  A name
// is never parsed as an identifier here, so a schema spelt "Acct" or "a.b"
// is found as it is stored.
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "ado/Parameter.h"
#include "database/Schema.h"
#include "vb/Convert.h"

namespace hvdb {

std::vector<Found_Table> Search_Path_Tables(ado::Connection& connection, int kind) {
    const char* sql = kind == ado::dbAccess
                          ? "SELECT '', name FROM sqlite_master WHERE type IN ('table', 'view') "
                            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"
                          // The server's own catalog schemas, when a path names them,
                          // and temporary tables are no database's contents.
                          : "SELECT n.nspname, c.relname "
                            "FROM unnest(pg_catalog.current_schemas(false)) WITH ORDINALITY AS p(nspname, path_order) "
                            "JOIN pg_catalog.pg_namespace n ON n.nspname = p.nspname "
                            "JOIN pg_catalog.pg_class c ON c.relnamespace = n.oid "
                            "WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND c.relpersistence <> 't' "
                            "AND n.nspname NOT IN ('pg_catalog', 'information_schema') "
                            "ORDER BY p.path_order, c.relname";
    std::vector<Found_Table> tables;
    for (ado::Recordset rs = connection.Execute(sql); !rs.EOF_(); rs.MoveNext())
        tables.push_back({vb::Text(rs.Fields(0).Value()), vb::Text(rs.Fields(1).Value())});
    return tables;
}

std::vector<std::string> Database_Tables(ado::Connection& connection, int kind) {
    std::vector<std::string> names;
    for (Found_Table& table : Search_Path_Tables(connection, kind)) names.push_back(std::move(table.name));
    return names;
}

std::vector<std::string> Table_Columns(ado::Connection& connection, int kind, const Found_Table& table) {
    std::vector<std::string> columns;
    const auto read = [&columns](ado::Recordset rs) {
        for (; !rs.EOF_(); rs.MoveNext()) columns.push_back(vb::Text(rs.Fields(0).Value()));
    };
    if (kind == ado::dbAccess) {
        read(connection.Execute("SELECT name FROM pragma_table_info(?) ORDER BY cid",
                                {ado::CreateParameter("table", ado::adVarWChar, table.name)}));
        return columns;
    }
    read(connection.Execute("SELECT a.attname FROM pg_catalog.pg_attribute a "
                            "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                            "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                            "WHERE n.nspname = ? AND c.relname = ? AND a.attnum > 0 AND NOT a.attisdropped "
                            "ORDER BY a.attnum",
                            {ado::CreateParameter("schema", ado::adVarWChar, table.schema),
                             ado::CreateParameter("table", ado::adVarWChar, table.name)}));
    return columns;
}

Creation_Place Where_Tables_Go(ado::Connection& connection, int kind) {
    Creation_Place place;
    if (kind == ado::dbAccess) return place;
    // The left join keeps the login when the path holds no schema that exists.
    ado::Recordset rs = connection.Execute(
        "SELECT CAST(current_user AS text), n.nspname, "
        "CASE WHEN n.oid IS NULL THEN 0 WHEN pg_catalog.has_schema_privilege(n.oid, 'CREATE') THEN 1 ELSE 0 END "
        "FROM (SELECT 1) AS one LEFT JOIN pg_catalog.pg_namespace n ON n.nspname = pg_catalog.current_schema()");
    place.login = vb::Text(rs.Fields(0).Value());
    place.schema = vb::Text(rs.Fields(1).Value());
    place.may_create = !place.schema.empty() && vb::CLng(rs.Fields(2).Value()) == 1;
    return place;
}

}  // namespace hvdb
