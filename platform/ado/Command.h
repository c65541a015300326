// ADO's Command: SQL text or a stored query called by name, with typed
// positional parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Connection.h"

namespace ado {

class Command {
public:
    std::shared_ptr<Connection> ActiveConnection;
    std::string CommandText;
    CommandTypeEnum CommandType = adCmdText;
    std::vector<Parameter> Parameters;  // positional: the order of Append

    Parameter CreateParameter(std::string name, DataTypeEnum type, ParameterDirectionEnum direction = adParamInput,
                              long size = 0, vb::Variant value = {}) const;
    void Append(Parameter p) { Parameters.push_back(std::move(p)); }

    // adCmdText runs CommandText; adCmdStoredProc looks the query's text up
    // in the database's catalog by name and runs it with the parameters;
    // adCmdTable reads the whole table.  3709 without an open connection.
    Recordset Execute(long* records_affected = nullptr);
};

}  // namespace ado
