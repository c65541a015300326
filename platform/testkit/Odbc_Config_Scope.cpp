// Temporary ODBC data-source files for tests.
#include "Odbc_Config_Scope.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace hv::test {
namespace {

namespace fs = std::filesystem;

// Redirects unixODBC through two environment variables for one scope, then sets or unsets them as
// they were. The machine folder is built on the first call and reused by later scopes, which is
// why the constructor and the destructor both delete its odbc.ini. Variables and folder belong to
// the whole process, so two scopes must not overlap.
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

// The process's one machine folder, with the installed drivers.
const std::string& Shared_Machine_Folder() {
    static const std::string folder = [] {
        // Reads the caller's ODBCSYSINI: the constructor changes that variable only after this
        // first call has run.
        const fs::path drivers = Env("ODBCSYSINI") ? fs::path(*Env("ODBCSYSINI")) / "odbcinst.ini"
                                                   : fs::path("/etc/odbcinst.ini");
        fs::path dir = fs::temp_directory_path() / ("hv-odbc-sys." + std::to_string(::getpid()));
        std::error_code ec;
        // An earlier process with the same id may have left its folder behind.
        fs::remove_all(dir, ec);
        fs::create_directories(dir);
        fs::copy_file(drivers, dir / "odbcinst.ini", fs::copy_options::overwrite_existing, ec);
        // atexit takes a plain function pointer, so the lambda cannot capture dir and builds the
        // path again.
        std::atexit([] {
            std::error_code e;
            fs::remove_all(fs::temp_directory_path() / ("hv-odbc-sys." + std::to_string(::getpid())), e);
        });
        return dir.string();
    }();
    return folder;
}

}  // namespace

Odbc_Config_Scope::Odbc_Config_Scope() : temp_("hv-odbc"), old_ini_(Env("ODBCINI")), old_sysini_(Env("ODBCSYSINI")) {
    const std::string& machine = Shared_Machine_Folder();
    std::error_code ec;
    fs::remove(fs::path(machine) / "odbc.ini", ec);
    ::setenv("ODBCINI", User_File().c_str(), 1);
    ::setenv("ODBCSYSINI", machine.c_str(), 1);
}

Odbc_Config_Scope::~Odbc_Config_Scope() {
    std::error_code ec;
    fs::remove(Machine_File(), ec);
    Restore("ODBCINI", old_ini_);
    Restore("ODBCSYSINI", old_sysini_);
}

std::string Odbc_Config_Scope::User_File() const { return (temp_.Path() / "odbc.ini").string(); }
std::string Odbc_Config_Scope::Machine_Folder() const { return Shared_Machine_Folder(); }
std::string Odbc_Config_Scope::Machine_File() const { return Machine_Folder() + "/odbc.ini"; }

}  // namespace hv::test
