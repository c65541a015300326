// modRegistry: one value of the settings registry as text, for start-up's
// shared-folder setting.  The reader lives with the registry layer, where
// the launcher shares it.
#pragma once

#include "registry/Registry_Text.h"

namespace modRegistry {

using Registry::kNot_Found;
using Registry::Read_Registry_Value;

}  // namespace modRegistry
