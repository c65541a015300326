// VB's per-user application settings: GetSetting, SaveSetting,
// DeleteSetting and GetAllSettings over the user's store, under
// "Software\VB and VBA Program Settings\<application>\<section>", as VB
// kept them in HKEY_CURRENT_USER.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vb {

// The key that holds one section's settings.
std::string Settings_Key(std::string_view app_name, std::string_view section);

// The stored text, or `default_value` when the setting is missing.
std::string GetSetting(std::string_view app_name, std::string_view section, std::string_view key,
                       std::string_view default_value = {});

// Stores the text.  An empty application, section or key name raises
// error 5; a store that cannot be written raises 75 (path/file access).
void SaveSetting(std::string_view app_name, std::string_view section, std::string_view key,
                 std::string_view setting);

// Deletes one setting, or the whole section when `key` is empty (and the
// application's settings when `section` is empty too).  Deleting what is
// not there does nothing.
void DeleteSetting(std::string_view app_name, std::string_view section = {}, std::string_view key = {});

// Every setting of a section as (key, text), in the order first saved.
std::vector<std::pair<std::string, std::string>> GetAllSettings(std::string_view app_name,
                                                                 std::string_view section);

}  // namespace vb
