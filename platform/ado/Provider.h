// What the ADO objects need of an engine.  Two providers sit under it: the
// file database (SQLite's C library, speaking the Jet dialect) and servers
// through unixODBC.  No engine handle escapes a provider.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DataType.h"
#include "../vb/Variant.h"

namespace ado {

struct Parameter;

// A fully read result: column names and types, rows of values.
struct ResultSet {
    std::vector<std::string> names;
    std::vector<DataTypeEnum> types;
    std::vector<std::vector<vb::Variant>> rows;  // rows[row][column]
};

// One failure as the provider saw it; the Connection turns it into its
// Errors collection and raises vb::Error with `number`.
struct ProviderError {
    long number;              // ADO's number: 0x80040E14 unique key, 0x80004005 busy/lock ...
    std::string description;  // the engine's message
    std::string sql_state;
    long native_error = 0;
};

class Provider {
public:
    virtual ~Provider() = default;

    // Runs one statement with its positional parameters ("?" markers).
    // Fills `result` when the statement returns rows (result.names not
    // empty then); `affected` gets the rows changed by a write, -1 otherwise.
    // Throws ProviderFailure on failure, leaving the connection usable.
    virtual void Execute(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                         long& affected) = 0;

    // Transactions: level 1 is the real transaction (on the file database
    // it takes the write lock at once); deeper levels are savepoints.
    virtual void Begin(int level) = 0;
    virtual void Commit(int level) = 0;
    virtual void Rollback(int level) = 0;

    // The text of a stored query, from the database's catalog.
    virtual std::string Stored_Query_Text(std::string_view name) = 0;
};

// Thrown by providers; carries every error record of the failure.
struct ProviderFailure {
    std::vector<ProviderError> errors;
};

// Opens the provider for an ADO connection string ("DSN=HourMill;UID=...",
// "ODBC;UID=...;DSN=...", "Driver=...;...", or the file database's own
// "Provider=HVFile;Data Source=<file>").
std::unique_ptr<Provider> Open_Provider(std::string_view connection_string);

}  // namespace ado
