// A typed command parameter.  Values that users type always travel this way,
// never inside the SQL text.
#pragma once

#include <string>

#include "DataType.h"
#include "../vb/Variant.h"

namespace ado {

struct Parameter {
    std::string Name;
    DataTypeEnum Type = adVariant;
    ParameterDirectionEnum Direction = adParamInput;
    long Size = 0;
    vb::Variant Value;  // Null binds SQL NULL
};

Parameter CreateParameter(std::string name, DataTypeEnum type, vb::Variant value);

// The ADO type of a value as it stands, the one mapping of the data layer:
// what a parameter declared adVariant binds as, and what a result column
// without a declared type reports.  Integer is adSmallInt, Long adInteger,
// Single adSingle, Double adDouble; texts are adVarChar, as every provider
// reports them; Empty and Null have no type of their own (adVariant).
DataTypeEnum Type_Of_Value(vb::VarType type);
inline DataTypeEnum Type_Of_Value(const vb::Variant& value) { return Type_Of_Value(value.Type()); }

}  // namespace ado
