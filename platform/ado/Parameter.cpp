// Parameters of commands.
#include "Parameter.h"

namespace ado {

// Builds command parameters and maps a value's own type to its ADO type; the given type is stored
// without checking it against the value, and Direction and Size keep their defaults, adParamInput
// and 0.
Parameter CreateParameter(std::string name, DataTypeEnum type, vb::Variant value) {
    Parameter p;
    p.Name = std::move(name);
    p.Type = type;
    p.Value = std::move(value);
    return p;
}

DataTypeEnum Type_Of_Value(vb::VarType type) {
    switch (type) {
        case vb::VarType::Integer: return adSmallInt;
        case vb::VarType::Long: return adInteger;
        case vb::VarType::Single: return adSingle;
        case vb::VarType::Double: return adDouble;
        case vb::VarType::Currency: return adCurrency;
        case vb::VarType::Date: return adDate;
        case vb::VarType::Boolean: return adBoolean;
        case vb::VarType::String: return adVarChar;
        // A type with no case above reports adVariant instead of failing, so a new VarType needs
        // its own case.
        default: return adVariant;
    }
}

}  // namespace ado
