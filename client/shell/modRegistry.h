// modRegistry: one value of the settings registry as text, for start-up's
// shared-folder setting.  It never fails: "Not Found" is its only failure
// result.
#pragma once

#include <string>
#include <string_view>

#include "registry/Registry.h"

namespace modRegistry {

inline constexpr std::string_view kNot_Found = "Not Found";

// Double words in decimal with at least three digits ("005"), binary values
// as two upper-case hexadecimal digits per byte, texts as stored.
std::string Read_Registry_Value(Registry::Hive root, std::string_view key, std::string_view value_name);

}  // namespace modRegistry
