// Choosing the provider for a connection string, and the stored-query
// catalog that every engine shares.
//
//   Provider=HVFile;Data Source=<file>          the file database, directly
//   Provider=Microsoft.Jet.OLEDB.4.0;Data Source=<file>   (the same)
//   Driver=SQLite3;Database=<file>              the file database
//   DSN=<name>;... / ODBC;...;DSN=<name>;...    the data source's driver decides:
//                                               SQLite -> the file, else ODBC
//   Driver={...};...                            ODBC
// The file database also takes "Timeout=<ms>" (the SQLite driver's own key
// for how long to wait for another desktop's lock; 5000 by default) and
// "Create=1" (make a missing file; without it a missing file fails).
#include "Provider.h"

#include <cstdlib>

#include "ConnectionString.h"
#include "Error_Sources.h"
#include "FileProvider.h"
#include "OdbcProvider.h"
#include "Parameter.h"
#include "SqlScan.h"
#include "odbcconfig/DataSources.h"

namespace ado {

namespace {

constexpr int kFileKind = 2;

[[noreturn]] void Open_Failure(std::string description, std::string sql_state = "IM002") {
    throw ProviderFailure{{ProviderError{adErrUnspecified, std::move(description), std::move(sql_state), 0,
                                         sources::kProvider}}};
}

bool Yes(const std::optional<std::string>& v) {
    return v && (sql::Same_Text(*v, "1") || sql::Same_Text(*v, "yes") || sql::Same_Text(*v, "true"));
}

// The busy timeout in milliseconds: the SQLite driver's own "Timeout" key
// (in the data source or the string), else 5000.
int Busy_Timeout(const std::optional<std::string>& text) {
    if (!text || text->empty()) return FileOptions{}.busy_timeout_ms;
    char* end = nullptr;
    const long ms = std::strtol(text->c_str(), &end, 10);
    if (*end || ms < 0) return FileOptions{}.busy_timeout_ms;
    return static_cast<int>(ms);
}

std::unique_ptr<Provider> Open_File(const std::string& path, const std::optional<std::string>& timeout,
                                    const std::optional<std::string>& create) {
    if (path.empty()) Open_Failure("The data source names no database file.", "HY000");
    FileOptions options;
    options.busy_timeout_ms = Busy_Timeout(timeout);
    options.create = Yes(create);
    return Open_File_Provider(path, options);
}

bool Is_File_Provider_Name(std::string_view name) {
    return sql::Same_Text(name, "HVFile") || sql::Same_Text(name.substr(0, 16), "Microsoft.Jet.OL") ||
           sql::Same_Text(name.substr(0, 16), "Microsoft.ACE.OL");
}

}  // namespace

std::unique_ptr<Provider> Open_Provider(std::string_view connection_string) {
    const ConnectionString cs(connection_string);

    if (auto provider = cs.Get("Provider"); provider && !sql::Same_Text(*provider, "MSDASQL")) {
        if (!Is_File_Provider_Name(*provider)) Open_Failure("Provider cannot be found. It may not be properly installed.");
        const auto path = cs.Get_Any({"Data Source", "DBQ", "Database"});
        return Open_File(path.value_or(""), cs.Get_Any({"Timeout", "Busy Timeout"}), cs.Get("Create"));
    }

    if (auto dsn = cs.Get("DSN"); dsn && !dsn->empty()) {
        const auto source = odbcconfig::Find_Data_Source(*dsn);
        if (!source)
            Open_Failure("[unixODBC][Driver Manager]Data source name not found and no default driver specified");
        if (odbcconfig::Kind_Of_Driver(source->driver) == kFileKind) {
            std::optional<std::string> timeout = cs.Get("Timeout");
            if (!timeout) {
                for (const auto& [key, value] : source->attributes)
                    if (sql::Same_Text(key, "Timeout")) timeout = value;
            }
            return Open_File(source->database, timeout, cs.Get("Create"));
        }
        return Open_Odbc_Provider(cs.Text());
    }

    if (auto driver = cs.Get("Driver"); driver && odbcconfig::Kind_Of_Driver(*driver) == kFileKind) {
        return Open_File(cs.Get_Any({"Database", "DBQ", "Data Source"}).value_or(""), cs.Get("Timeout"),
                         cs.Get("Create"));
    }
    if (cs.Pairs().empty()) Open_Failure("[unixODBC][Driver Manager]Data source name not found and no default driver specified");
    return Open_Odbc_Provider(cs.Text());
}

std::optional<std::string> Provider::Find_Stored_Query(std::string_view name) {
    // UPPER on both sides: the names compare without regard to case on
    // every engine (the file database's column is NOCASE as well).
    const std::string sql =
        "SELECT SQLText FROM " + std::string(kStoredQueryTable) + " WHERE UPPER(Name) = UPPER(?)";
    std::vector<Parameter> params{CreateParameter("Name", adVarChar, vb::Variant(name))};
    ResultSet result;
    long affected = 0;
    Execute(sql, params, result, affected);
    if (result.Row_Count() == 0) return std::nullopt;
    const Cell& text = result.At(0, 0);
    return text.type == vb::VarType::String ? std::string(result.Text_Of(text)) : std::string();
}

namespace {

// A result read whole, handed out a row at a time.
class Snapshot_Cursor final : public Cursor {
public:
    explicit Snapshot_Cursor(ResultSet all) : all_(std::move(all)) {}
    bool Next(ResultSet& row) override {
        if (next_ >= all_.Row_Count()) return false;
        row.Clear_Rows();
        for (size_t c = 0; c < all_.Column_Count(); ++c) row.Add_Copy(all_, all_.At(next_, c));
        ++next_;
        return true;
    }

private:
    ResultSet all_;
    size_t next_ = 0;
};

}  // namespace

std::unique_ptr<Cursor> Cursor_Over(ResultSet all) { return std::make_unique<Snapshot_Cursor>(std::move(all)); }

std::unique_ptr<Cursor> Provider::Open_Cursor(std::string_view sql, const std::vector<Parameter>& params,
                                              ResultSet& columns) {
    ResultSet all;
    long affected = -1;
    Execute(sql, params, all, affected);
    if (all.names.empty()) return nullptr;
    columns.names = all.names;
    columns.types = all.types;
    return Cursor_Over(std::move(all));
}

std::string Provider::Stored_Query_Text(std::string_view name) {
    std::optional<std::string> text;
    try {
        text = Find_Stored_Query(name);
    } catch (const ProviderFailure& failure) {
        // A database without the catalog has no stored queries at all.
        if (failure.errors.empty() || failure.errors.front().number != adErrNoSuchObject) throw;
    }
    if (!text) {
        throw ProviderFailure{{ProviderError{
            adErrNoSuchObject, "Cannot find the stored query '" + std::string(name) + "'. Make sure it exists and that its name is spelled correctly.",
            "42S02", 0, Source()}}};
    }
    return *text;
}

}  // namespace ado
