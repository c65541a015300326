// VB's settings functions over the user's registry store.
#include "Settings.h"

#include "Registry.h"
#include "vb/Error.h"

namespace vb {
namespace {

// Maps VB's application, section and key names onto keys and values below one fixed key of the
// current user's hive. The public functions check their required names with Require, build the
// path with Settings_Key and leave the work to the Registry functions. Nothing is cached here, so
// each call goes to the store.
constexpr std::string_view kRoot = "Software\\VB and VBA Program Settings";

void Require(std::string_view name, const char* where) {
    if (name.empty()) Raise(vbErrInvalidProcedureCall, where);
}

}  // namespace

// With an empty section the result is the application's own key, which DeleteSetting relies on to
// remove everything below it.
std::string Settings_Key(std::string_view app_name, std::string_view section) {
    std::string key(kRoot);
    key += '\\';
    key += app_name;
    if (!section.empty()) {
        key += '\\';
        key += section;
    }
    return key;
}

std::string GetSetting(std::string_view app_name, std::string_view section, std::string_view key,
                       std::string_view default_value) {
    Require(app_name, "GetSetting");
    Require(section, "GetSetting");
    Require(key, "GetSetting");
    auto value = Registry::Get_Value(Registry::HKEY_CURRENT_USER, Settings_Key(app_name, section), key);
    // Only a missing value gives the default; a stored empty text is returned as it is.
    return value ? *value : std::string(default_value);
}

void SaveSetting(std::string_view app_name, std::string_view section, std::string_view key,
                 std::string_view setting) {
    Require(app_name, "SaveSetting");
    Require(section, "SaveSetting");
    Require(key, "SaveSetting");
    if (!Registry::Set_Value(Registry::HKEY_CURRENT_USER, Settings_Key(app_name, section), key, setting))
        Raise(75, "SaveSetting", "Path/File access error: " + Registry::Store_Path(Registry::HKEY_CURRENT_USER));
}

void DeleteSetting(std::string_view app_name, std::string_view section, std::string_view key) {
    Require(app_name, "DeleteSetting");
    const std::string path = Settings_Key(app_name, section);
    // An empty section makes `path` the application's key, so all its sections go, whatever `key`
    // holds.
    if (section.empty() || key.empty())
        Registry::Delete_Key(Registry::HKEY_CURRENT_USER, path);
    else
        Registry::Delete_Value(Registry::HKEY_CURRENT_USER, path, key);
}

std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view app_name,
                                                                 std::string_view section) {
    Require(app_name, "GetAllSettings");
    Require(section, "GetAllSettings");
    std::vector<std::pair<std::string, std::string>> out;
    // A DWord keeps its value in `number`, not `data`, so it is formatted here, without padding: 5
    // gives "5".
    for (const auto& v : Registry::Values(Registry::HKEY_CURRENT_USER, Settings_Key(app_name, section)))
        out.emplace_back(v.name, v.type == Registry::Value_Type::DWord ? std::to_string(v.number) : v.data);
    return out;
}

}  // namespace vb
