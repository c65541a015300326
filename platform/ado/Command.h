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
    std::vector<Parameter> Parameters;

    void Append(Parameter p) { Parameters.push_back(std::move(p)); }
    Recordset Execute(long* records_affected = nullptr);
};

}  // namespace ado
