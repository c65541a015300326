// The server provider: an ODBC connection through unixODBC's driver manager
// (PostgreSQL through psqlODBC here and in CI; SQL Server and Oracle through
// their own drivers where a site has them).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Provider.h"

namespace ado {

// Opens the connection by SQLDriverConnect with an ODBC connection string
// ("DSN=HourMill;UID=...;PWD=...;" or "Driver=PostgreSQL Unicode;Server=...").
// A data source's own login (its UID/PWD, or psqlODBC's Username/Password)
// fills in a login the string leaves out.  For psqlODBC the options that
// the provider relies on are appended: statement-level rollback, booleans
// as bits, whole results, no newline rewriting.  Throws ProviderFailure
// (0x80004005) when the connection cannot be made.
//
// When the server connection goes away (SQLSTATE 08xxx, 57P01/57P02, or
// the driver calls it dead) the failing call says so in its first error
// record; the next call outside a transaction connects again with the same
// text, so the session's settings are made again too.  A transaction that
// was open is gone: every call in it fails until it is rolled back, which
// then succeeds quietly, and nothing of it is ever resumed.
std::unique_ptr<Provider> Open_Odbc_Provider(std::string_view odbc_connection_string);

// ADO's number for one ODBC diagnostic of a statement, by the engine the
// connection reached ("PostgreSQL", "Microsoft SQL Server", "Oracle", as
// SQL_DBMS_NAME gives it): 0x80040E14 only for a unique-key refusal,
// 0x80004005 for lock, deadlock, serialisation and connection failures,
// 0x80040E37 for a missing table or column, 0x80040E21 for the rest.
long Odbc_Error_Number(std::string_view dbms_name, std::string_view sql_state, long native_error);

}  // namespace ado
