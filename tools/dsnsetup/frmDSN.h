// DsnSetup's work: the command line "name|path" (split at the first "|")
// becomes a data source of the SQLite ODBC driver pointing at the path, in
// the machine's data sources or, asked so, the user's.  Values of an
// existing entry that it does not write stay as they were.
#pragma once

#include <string>
#include <vector>

namespace frmDSN {

inline constexpr const char* kSQLite_Driver = "SQLite3";

// The arguments joined by blanks; "--user" picks the user's data sources.
// 0 when the data source was written; otherwise 1 with the reason in
// `message` and nothing written.
int Form_Load(const std::vector<std::string>& arguments, std::string& message);

}  // namespace frmDSN
