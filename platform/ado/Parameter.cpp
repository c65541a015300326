// Parameters of commands.
#include "Parameter.h"

namespace ado {

Parameter CreateParameter(std::string name, DataTypeEnum type, vb::Variant value) {
    Parameter p;
    p.Name = std::move(name);
    p.Type = type;
    p.Value = std::move(value);
    return p;
}

}  // namespace ado
