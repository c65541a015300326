// What a database already holds, read from the engine's own catalog.  The
// server's pg_class, not information_schema, which leaves out the tables
// of other roles that the connecting role may not read.
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "database/Schema.h"
#include "vb/Convert.h"

namespace hvdb {

std::vector<std::string> Database_Tables(ado::Connection& connection, int kind) {
    const char* sql = kind == ado::dbAccess
                          ? "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                            "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"
                          : "SELECT c.relname FROM pg_catalog.pg_class c "
                            "WHERE c.relnamespace = to_regnamespace(current_schema()) "
                            "AND c.relkind IN ('r', 'p', 'v', 'm', 'f') ORDER BY c.relname";
    std::vector<std::string> tables;
    for (ado::Recordset rs = connection.Execute(sql); !rs.EOF_(); rs.MoveNext())
        tables.push_back(vb::Text(rs.Fields(0).Value()));
    return tables;
}

}  // namespace hvdb
