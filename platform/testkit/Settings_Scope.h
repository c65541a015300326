// Points both registry stores at a fresh temporary folder for one test and
// puts the environment back afterwards, so no test reads or writes the
// machine's or the developer's own settings.
#pragma once

#include <optional>
#include <string>

#include "Temp_Folder.h"

namespace hv::test {

class Settings_Scope {
public:
    Settings_Scope();
    ~Settings_Scope();
    Settings_Scope(const Settings_Scope&) = delete;
    Settings_Scope& operator=(const Settings_Scope&) = delete;

    const std::string& Folder() const { return folder_; }
    std::string Machine_File() const;  // HKEY_LOCAL_MACHINE's store
    std::string User_File() const;     // HKEY_CURRENT_USER's store

private:
    Temp_Folder temp_;
    std::string folder_;
    std::optional<std::string> old_machine_;
    std::optional<std::string> old_config_;
};

}  // namespace hv::test
