// How a table's keys compare rows on each engine, and the server collation
// the case-blind ones need: for patching a database made under older keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ado/Dialect.h"
#include "database/Schema.h"

namespace hvdb {

// A key or index of a table as one engine compares rows under it.
struct Key_Rule {
    std::string name{};  // the index's name as the DDL gives it; empty for the primary key itself
    bool unique = false;
    std::vector<std::string> columns{};  // the key's columns, quoted as the DDL quotes them
    // The key parts, every text column with its collation written out, so
    // that stored rows group under them as the key holds them even while
    // their columns still carry an older collation.
    std::vector<std::string> parts{};
    // Each part's collation as the engine spells it (the server's default
    // one "\"default\""); empty for a number or a date.
    std::vector<std::string> collations{};
};
// The primary key first (with, on PostgreSQL, its case-blind twin), then
// every index, as Render_DDL makes them for `kind`.
std::vector<Key_Rule> Key_Rules(const Table& table, int kind);

// Raises, saying why, when the PostgreSQL server behind `connection` has no
// collation of that name (as its catalogue names it): a server built
// without ICU has none of ICU's.
void Require_Server_Collation(ado::Connection& connection,
                              std::string_view collation = ado::Dialect::kServer_Case_Blind_Collation_Name);

// Create_Database, requiring `server_collation` on PostgreSQL in place of
// the case-blind columns' own.
void Create_Database(ado::Connection& connection, int kind, const Schema& schema, std::string_view server_collation);

}  // namespace hvdb
