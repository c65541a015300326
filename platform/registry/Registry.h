// The registry's stand-in: two INI stores with the Windows key paths and
// value names.  HKEY_LOCAL_MACHINE is the machine's file
// (/etc/hourvane/registry.ini, or the file $HOURVANE_MACHINE_SETTINGS names),
// HKEY_CURRENT_USER the user's ($XDG_CONFIG_HOME/hourvane/registry.ini,
// ~/.config/hourvane/registry.ini by default).
//
// Key paths are backslash-separated below the hive ("SOFTWARE\ODBC\ODBC.INI"),
// leading and trailing backslashes ignored; paths and value names compare
// without regard to case.  Reading never creates a key or a file; every
// write replaces the file whole (temporary file and rename, under a lock),
// so readers see the old or the new content and other keys stay as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Registry {

enum class Hive { LocalMachine, CurrentUser };
inline constexpr Hive HKEY_LOCAL_MACHINE = Hive::LocalMachine;
inline constexpr Hive HKEY_CURRENT_USER = Hive::CurrentUser;

// The registry's own type numbers (REG_SZ, REG_BINARY, REG_DWORD).
enum class Value_Type : int { String = 1, Binary = 3, DWord = 4 };

struct Value {
    std::string name;  // "" is the key's unnamed default value
    Value_Type type = Value_Type::String;
    std::string data;       // the text, or the bytes of a binary value
    std::uint32_t number = 0;  // a DWord's value
};

// The file behind a hive, from the environment at the time of the call.
std::string Store_Path(Hive hive);

// A value as text: strings as stored, DWords in decimal, binary values as
// two upper-case hexadecimal digits per byte.  Nothing when the key or the
// value is missing.
std::optional<std::string> Get_Value(Hive hive, std::string_view key, std::string_view name);
std::optional<Value> Query_Value(Hive hive, std::string_view key, std::string_view name);

// A key exists once created, or when a key below it does.
bool Key_Exists(Hive hive, std::string_view key);
// The names of the keys directly below, sorted without regard to case.
std::vector<std::string> Sub_Keys(Hive hive, std::string_view key);
// The values of a key in the order they were first written.
std::vector<Value> Values(Hive hive, std::string_view key);

// Writers create the key (and the store's folder) when missing, and keep
// the stored spelling of an existing name.  False when the store cannot be
// written, for instance the machine's file without the rights.
bool Set_Value(Hive hive, std::string_view key, std::string_view name, std::string_view text);
bool Set_DWord(Hive hive, std::string_view key, std::string_view name, std::uint32_t number);
bool Set_Typed_Value(Hive hive, std::string_view key, const Value& value);
bool Create_Key(Hive hive, std::string_view key);
// True when the value was there and is gone.
bool Delete_Value(Hive hive, std::string_view key, std::string_view name);
// Deletes the key with every key below it; true when it existed.
bool Delete_Key(Hive hive, std::string_view key);

}  // namespace Registry
