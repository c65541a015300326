// Temporary registry stores for tests.
#include "Settings_Scope.h"

#include <cstdlib>
#include <filesystem>

namespace hv::test {
namespace {

// Points two environment variables at paths inside a temporary folder and restores or unsets them
// at the end. The destructor's body runs before its members go, so the variables stop naming the
// folder before temp_ deletes it. Only the paths are set up here; no settings file is created.
std::optional<std::string> Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

}  // namespace

Settings_Scope::Settings_Scope() : temp_("hv-settings"), old_machine_(Env("HOURVANE_MACHINE_SETTINGS")), old_config_(Env("XDG_CONFIG_HOME")) {
    // Has to come first, since Machine_File() and the config path are built from folder_.
    folder_ = temp_.Path().string();
    ::setenv("HOURVANE_MACHINE_SETTINGS", Machine_File().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
}

Settings_Scope::~Settings_Scope() {
    Restore("HOURVANE_MACHINE_SETTINGS", old_machine_);
    Restore("XDG_CONFIG_HOME", old_config_);
}

std::string Settings_Scope::Machine_File() const { return folder_ + "/machine/registry.ini"; }
std::string Settings_Scope::User_File() const { return folder_ + "/config/hourvane/registry.ini"; }

}  // namespace hv::test
