// The source texts the data layer's errors carry to the error window: the
// names of this system's own layers, whichever engine sits underneath.
#pragma once

namespace ado::sources {

// The ADO-shaped objects.
inline constexpr const char* kConnection = "Hourvane.Connection";
inline constexpr const char* kRecordset = "Hourvane.Recordset";
inline constexpr const char* kFields = "Hourvane.Fields";
inline constexpr const char* kCommand = "Hourvane.Command";
inline constexpr const char* kParameter = "Hourvane.Parameter";
inline constexpr const char* kSqlText = "Hourvane.SqlText";

// The providers under them, and the choice between them.
inline constexpr const char* kProvider = "Hourvane Data Provider";
inline constexpr const char* kFileProvider = "Hourvane File Database Provider";
inline constexpr const char* kOdbcProvider = "Hourvane ODBC Provider";

}  // namespace ado::sources
