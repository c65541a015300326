// One value of the settings registry as text, for the programs that read
// single settings by name (the client's start-up, the launcher).  It never
// fails: "Not Found" is its only failure result.
#pragma once

#include <string>
#include <string_view>

#include "Registry.h"

namespace Registry {

inline constexpr std::string_view kNot_Found = "Not Found";

// Double words in decimal with at least three digits ("005"), binary values
// as two upper-case hexadecimal digits per byte, texts as stored.
std::string Read_Registry_Value(Hive root, std::string_view key, std::string_view value_name);

}  // namespace Registry
