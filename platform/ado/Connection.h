// ADO's Connection over one provider: Execute, transactions with a nesting
// level (inner levels are savepoints), and the Errors collection.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Parameter.h"
#include "Provider.h"
#include "Recordset.h"

namespace ado {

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
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::string ConnectionString;
    CursorLocationEnum CursorLocation = adUseClient;
    long CommandTimeout = 30;

    // Opens with ConnectionString, or the text given.  A failure raises
    // vb::Error with the provider's number and fills Errors().
    void Open(std::string_view connection_string = {}, std::string_view user = {}, std::string_view password = {});
    void Close();
    ObjectStateEnum State() const;

    // Runs SQL text; "a; b" runs both in order and returns the rows of the
    // one that returns rows.  `records_affected` gets the count of the last
    // write.  Parameters are positional ("?").
    Recordset Execute(std::string_view sql, long* records_affected = nullptr);
    Recordset Execute(std::string_view sql, const std::vector<Parameter>& params, long* records_affected = nullptr);

    // Returns the new nesting level.
    long BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    long TransactionLevel() const;

    // The errors of the last failed operation; cleared by the next one.
    const std::vector<ErrorRecord>& Errors() const;

    // The stored query's text (for Command with adCmdStoredProc).
    std::string Stored_Query_Text(std::string_view name);

private:
    std::unique_ptr<Provider> provider_;
    std::vector<ErrorRecord> errors_;
    long level_ = 0;
};

}  // namespace ado
