// The machine-wide setting that names the installation's shared folder: one
// value under the machine's settings, read by the client, the launcher and
// the billing module alike.
#pragma once

#include <string_view>

namespace sys {

inline constexpr std::string_view kShared_Folder_Key = "SOFTWARE\\Quorlex PLC\\Hourvane\\Shared Folder";
inline constexpr std::string_view kShared_Folder_Value = "Path";

}  // namespace sys
