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

}  // namespace ado
