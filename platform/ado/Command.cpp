// Command execution: text, stored query or table.
#include "Command.h"

#include "Error_Sources.h"
#include "../vb/Error.h"

namespace ado {

// Builds a detached parameter and leaves Parameters alone. The caller hands it to Append, and the
// order of those calls decides which marker it binds to.
Parameter Command::CreateParameter(std::string name, DataTypeEnum type, ParameterDirectionEnum direction, long size,
                                   vb::Variant value) const {
    Parameter p;
    p.Name = std::move(name);
    p.Type = type;
    p.Direction = direction;
    p.Size = size;
    p.Value = std::move(value);
    return p;
}

Recordset Command::Execute(long* records_affected) {
    // The null test comes first, because State() may only be called on a connection that exists.
    if (!ActiveConnection || ActiveConnection->State() != adStateOpen) {
        vb::Raise(adErrInvalidConnection, sources::kCommand,
                  "The connection cannot be used to perform this operation. It is either closed or invalid in this "
                  "context.");
    }
    switch (CommandType) {
        case adCmdStoredProc:
            // The stored text is fetched first and then run like any command text, so it passes
            // the same parameter conversion and text checks as adCmdText.
            return ActiveConnection->Execute(ActiveConnection->Stored_Query_Text(CommandText), Parameters,
                                             records_affected);
        case adCmdTable:
            return ActiveConnection->Execute("SELECT * FROM " + CommandText, Parameters, records_affected);
        default:
            return ActiveConnection->Execute(CommandText, Parameters, records_affected);
    }
}

}  // namespace ado
