// What the ADO objects need of an engine.  Two providers sit under it: the
// file database (SQLite's C library, speaking the Jet dialect) and servers
// through unixODBC.  No engine handle escapes a provider.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DataType.h"
#include "Error_Sources.h"
#include "ResultSet.h"
#include "../vb/Variant.h"

namespace ado {

enum class Engine;  // Dialect.h

struct Parameter;

// A forward-only reading of one statement's rows, one row at a time, for
// loops that read to the end or stop at the first row.  The statement
// stays open while the cursor lives; ending the provider ends its cursors
// (a later Next fails with 0x800A0E78, the object is closed).
class Cursor {
public:
    virtual ~Cursor() = default;
    // Replaces `row`'s cells with the next row's, or the next few rows'
    // (a cursor may read a little ahead); false after the last.  Throws
    // ProviderFailure.
    virtual bool Next(ResultSet& row) = 0;
};

// A cursor over a result read whole.
std::unique_ptr<Cursor> Cursor_Over(ResultSet all);

// One failure as the provider saw it; the Connection turns it into its
// Errors collection and raises vb::Error with `number`.
struct ProviderError {
    long number;              // ADO's number: 0x80040E14 unique key, 0x80004005 busy/lock ...
    std::string description;  // the engine's message
    std::string sql_state;
    long native_error = 0;
    std::string source = {};  // empty: the Connection's generic provider text
};

// Thrown by providers; carries every error record of the failure.
struct ProviderFailure {
    std::vector<ProviderError> errors;
};

// The catalog table of stored queries, the same on every engine:
// hvStoredQueries(Name TEXT PRIMARY KEY COLLATE NOCASE, SQLText TEXT).
// The text uses "?" for its positional parameters.
inline constexpr std::string_view kStoredQueryTable = "hvStoredQueries";

class Provider {
public:
    virtual ~Provider() = default;

    // Runs one statement with its positional parameters ("?" markers).
    // Parameter values arrive already converted to their Type (Connection
    // does that).  Fills `result` when the statement returns rows
    // (result.names not empty then, even with no rows); `affected` gets the
    // rows changed by a write, -1 otherwise.  Throws ProviderFailure on
    // failure, leaving the connection usable.
    virtual void Execute(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                         long& affected) = 0;

    // Opens a cursor on one statement with its parameters, which the
    // cursor keeps.  `columns` gets the names and types (the types of
    // untyped expressions as the first row has them).  Nullptr when the
    // statement returns no rows (it has then run).  The default reads the
    // whole result through Execute and hands it on row by row.
    virtual std::unique_ptr<Cursor> Open_Cursor(std::string_view sql, const std::vector<Parameter>& params,
                                                ResultSet& columns);

    // Transactions: level 1 is the real transaction (on the file database
    // it takes the write lock at once); deeper levels are savepoints.
    virtual void Begin(int level) = 0;
    virtual void Commit(int level) = 0;
    virtual void Rollback(int level) = 0;

    // A stored query's text from the catalog table; nullopt when the
    // catalog has no such name.  The default runs a plain select through
    // Execute, which serves every engine.
    virtual std::optional<std::string> Find_Stored_Query(std::string_view name);

    // The same, failing with 0x80040E37 when the query is not there.
    virtual std::string Stored_Query_Text(std::string_view name);

    // The text that stands as the source of this provider's errors.
    virtual std::string Source() const { return sources::kProvider; }

    // The engine behind the provider: File for the file database, else the
    // server as its driver names it.
    virtual Engine Server_Engine() const = 0;
};

// Opens the provider for an ADO connection string ("DSN=HourMill;UID=...",
// "ODBC;UID=...;DSN=...", "Driver=...;...", or the file database's own
// "Provider=HVFile;Data Source=<file>").  Throws ProviderFailure.
std::unique_ptr<Provider> Open_Provider(std::string_view connection_string);

}  // namespace ado
