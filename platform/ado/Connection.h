// ADO's Connection over one provider: Execute, transactions with a nesting
// level (inner levels are savepoints), and the Errors collection.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Parameter.h"
#include "Provider.h"
#include "Reader.h"
#include "Recordset.h"

namespace ado {

class SqlText;

struct ErrorRecord {
    long Number = 0;
    std::string Description;
    std::string Source;
    std::string SQLState;
    long NativeError = 0;
};

class Connection {
public:
    Connection();
    ~Connection();  // rolls back an open transaction
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::string ConnectionString;
    CursorLocationEnum CursorLocation = adUseClient;  // every recordset is a client-side snapshot anyway
    // ADO's Provider property: with "HVFile" (or Jet's name) set, Open takes
    // a bare file path as its connection text, as QX_Billing opens its file.
    std::string Provider;

    // Opens with ConnectionString, or the text given (which then becomes
    // ConnectionString); a user or password given is added as UID/PWD.  A
    // failure raises vb::Error with the provider's number and fills Errors().
    // Error 3705 when already open.
    void Open(std::string_view connection_string = {}, std::string_view user = {}, std::string_view password = {});
    void Close();  // rolls back an open transaction; 3704 when not open
    ObjectStateEnum State() const;

    // Runs SQL text; "a; b" runs both in order and returns the rows of the
    // first that returns rows (a closed Recordset when none does).
    // `records_affected` gets the count of the last write.  Parameters are
    // positional ("?"), taken by the statements in order.  A statement that
    // names a stored query ("qryName 5, #03/10/2003#") runs that query.
    // Text (the command or a value) holding a NUL character or bytes that
    // are not UTF-8 is refused with 0x80040E07 before anything runs: one
    // engine would cut or alter it where the other keeps it.
    Recordset Execute(std::string_view sql, long* records_affected = nullptr);
    Recordset Execute(std::string_view sql, const std::vector<Parameter>& params, long* records_affected = nullptr);
    Recordset Execute(const SqlText& sql, long* records_affected = nullptr);

    // A forward-only reader on a select, for loops that read to the end or
    // stop at the first row (see Reader.h).  Failures opening it raise as
    // Execute's do.
    Reader Read(std::string_view sql, const std::vector<Parameter>& params = {});
    Reader Read(const SqlText& sql);

    // Returns the new nesting level.
    long BeginTrans();
    void CommitTrans();    // -2147168242 when no transaction is open
    void RollbackTrans();  // the same
    long TransactionLevel() const;

    // The engine the open connection speaks to (Engine::File for the file
    // database); 3704 when not open.
    Engine Server_Engine() const;

    // The errors of the last failed operation; cleared by the next one.
    const std::vector<ErrorRecord>& Errors() const;

    // The stored query's text from the catalog (for Command with
    // adCmdStoredProc); 0x80040E37 when there is none.
    std::string Stored_Query_Text(std::string_view name);

private:
    void Require_Open() const;
    [[noreturn]] void Raise_Failure(const ProviderFailure& failure);
    [[noreturn]] void Raise_Own(long number, std::string source, std::string description,
                                std::string sql_state = "HY000");
    void Run_Statement(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                       bool& have_result, long& affected);
    bool Execute_Into(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                      long* records_affected);
    const std::vector<Parameter>& Bound_Parameters(const std::vector<Parameter>& params,
                                                   std::vector<Parameter>& converted);

    // A stored query's text, read from the catalog once per connection;
    // forgotten when a statement of this connection names the catalog, at a
    // rollback and at close.
    std::string Query_Text(std::string_view name);

    std::unique_ptr<ado::Provider> provider_;
    std::vector<ErrorRecord> errors_;
    long level_ = 0;
    std::unordered_map<std::string, std::string> query_texts_;  // by upper-cased name

    // What the checks found in the last few command texts run: a loop runs
    // the same texts (a stored query's, often long; a save's few
    // statements in turn) again and again.
    struct Text_Checks {
        std::string sql;
        bool names_catalog = false;  // it names the stored-query catalog
        std::string problem;         // why the engine cannot store it, or ""
        bool valid = false;
    };
    const Text_Checks& Checks_Of(std::string_view sql);
    std::array<Text_Checks, 16> checked_;  // a budget check runs a dozen texts in turn
    size_t next_checked_ = 0;  // the entry the next new text replaces
};

}  // namespace ado
