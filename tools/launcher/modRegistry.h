// modRegistry, the launcher's registry and system routines: the registry
// reader it shares with the client, the writer, version keys and version
// order, the system folder, the Locate File dialog, and calling a library's
// self-registration entry points in a child process.
#pragma once

#include <string>
#include <string_view>

#include "registry/Registry_Text.h"

namespace modRegistry {

using Registry::kNot_Found;

// The launcher's own machine settings: "SystemFolder" (default
// "/usr/local/lib"), "Pause" in milliseconds (default 200) and
// "RegisterTimeout" in milliseconds (default 10000).
inline constexpr std::string_view kLauncher_Key = "SOFTWARE\\Quorlex PLC\\Hourvane\\Launcher";
inline constexpr std::string_view kDefault_System_Folder = "/usr/local/lib";
inline constexpr int kDefault_Pause_Ms = 200;
inline constexpr int kDefault_Register_Timeout_Ms = 10000;
// The program beside the launcher that loads a library and calls its entry.
inline constexpr std::string_view kServer_Entry_Program = "qxtime-regsvr";

// "Not Found" when the key or value cannot be read.
inline constexpr auto& ReadRegistryValue = Registry::Read_Registry_Value;

// Type 4 writes a double word (the value's number), any other a string.
// Failures are ignored.
void WriteRegistryValue(Registry::Hive root, std::string_view key, std::string_view value_name, int type,
                        std::string_view value);

// The version key: each dotted part formatted "0000" (a part that is not a
// number kept as it is), concatenated; "" for "".
std::string NormaliseVersion(std::string_view version);
// Version order, part by part as whole numbers (of any length), so that
// 1.0.0.10000 follows 1.0.0.9999; a part that is not a number follows the
// numbers and compares as text; a missing part comes first, so 3.0 and
// 3.0.0 stay two versions.  -1, 0 or 1.
int Compare_Versions(std::string_view a, std::string_view b);

// The system folder setting, without a trailing "/".
std::string GetSystemFolder();

// Shows the open-file dialog titled "Locate File" in the nearest existing
// folder of `path`, offering its file name; true with `path` the chosen
// file, false when cancelled (the default mouse pointer then comes back).
bool LocateFile(std::string& path);

// Loads the library in a child process and calls its exported
// DllRegisterServer or DllUnregisterServer; true when the function
// returned 0 within the time allowed.  A child that overstays is killed.
bool RegisterServer(const std::string& path);
bool UnregisterServer(const std::string& path);
bool CallServerEntry(const std::string& path, bool unregister);

// A launcher setting in milliseconds (its default when missing or not a
// number; never below 0).
int Setting_Milliseconds(std::string_view value_name, int default_ms);

}  // namespace modRegistry
