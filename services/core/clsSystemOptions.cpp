// clsSystemOptions: its one property with a conversion.
#include "services/core/clsSystemOptions.h"

#include "vb/Convert.h"

void clsSystemOptions::Let_ResourceIdsUnique(const vb::Variant& value) { ResourceIdsUnique = vb::CBool(value); }
