// Data sources through unixODBC's odbcinst API.  The API reads one scope at
// a time (SQLSetConfigMode) and matches section names by exact case, so
// look-ups list the sections and compare the names themselves.
#include "DataSources.h"

#include <fcntl.h>
#include <odbcinst.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>

namespace odbcconfig {
namespace {

// odbcinst keeps the scope as process-wide state.
std::mutex& Config_Mutex() {
    static std::mutex m;
    return m;
}

class Scope_Mode {
public:
    explicit Scope_Mode(UWORD mode) { SQLSetConfigMode(mode); }
    ~Scope_Mode() { SQLSetConfigMode(ODBC_BOTH_DSN); }
    Scope_Mode(const Scope_Mode&) = delete;
    Scope_Mode& operator=(const Scope_Mode&) = delete;
};

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool Same_Text(std::string_view a, std::string_view b) { return Lower(a) == Lower(b); }

// A profile string, growing the buffer until the answer fits.  `section`
// or `key` null lists names, separated by NULs.
std::string Profile(const char* section, const char* key, const char* file) {
    for (int size = 4096; size <= (1 << 24); size *= 4) {
        std::string buf(static_cast<size_t>(size), '\0');
        int n = SQLGetPrivateProfileString(section, key, "", buf.data(), size, file);
        if (n < 0) return {};
        if (n < size - 2) {
            buf.resize(static_cast<size_t>(n));
            return buf;
        }
    }
    return {};
}

std::vector<std::string> Split_Names(const std::string& list) {
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find('\0', pos);
        if (end == std::string::npos) end = list.size();
        if (end > pos) names.emplace_back(list.substr(pos, end - pos));
        pos = end + 1;
    }
    return names;
}

bool Is_Data_Source_Section(std::string_view name) {
    return !Same_Text(name, "ODBC Data Sources") && !Same_Text(name, "ODBC");
}

// Section names of odbc.ini in the current scope.
std::vector<std::string> Sections() {
    std::vector<std::string> out;
    for (auto& s : Split_Names(Profile(nullptr, nullptr, "odbc.ini")))
        if (Is_Data_Source_Section(s)) out.push_back(std::move(s));
    return out;
}

std::optional<std::string> Section_Named(std::string_view name) {
    for (auto& s : Sections())
        if (Same_Text(s, name)) return s;
    return std::nullopt;
}

DataSource Read_Section(const std::string& section, bool user_scope) {
    DataSource ds;
    ds.name = section;
    ds.user_scope = user_scope;
    for (const auto& key : Split_Names(Profile(section.c_str(), nullptr, "odbc.ini"))) {
        std::string value = Profile(section.c_str(), key.c_str(), "odbc.ini");
        if (Same_Text(key, "Driver"))
            ds.driver = value;
        else
            ds.attributes[key] = value;
    }
    for (const char* k : {"Database", "DBQ"}) {
        for (const auto& [key, value] : ds.attributes)
            if (Same_Text(key, k) && ds.database.empty()) ds.database = value;
    }
    return ds;
}

std::string Installer_Error() {
    DWORD code = 0;
    char msg[SQL_MAX_MESSAGE_LENGTH + 1] = {};
    WORD len = 0;
    if (SQLInstallerError(1, &code, msg, sizeof msg, &len) == SQL_SUCCESS) return msg;
    return "the ODBC data source could not be written";
}

std::string User_Ini_Path() {
    if (const char* p = std::getenv("ODBCINI"); p && *p) return p;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.odbc.ini";
    return {};
}

std::string Machine_Ini_Path() {
    if (const char* p = std::getenv("ODBCSYSINI"); p && *p) return std::string(p) + "/odbc.ini";
    return "/etc/odbc.ini";
}

// A file that is to hold a password is made private before the password
// is written into it (unixODBC rewrites the file in place, keeping its
// mode): the user's readable by the user alone, the machine's by its owner
// and its group, the group that a machine-wide installation gives it.
// False when that cannot be done; the password is then not written.
bool Make_Private(const std::string& path, bool user_scope) {
    if (path.empty()) return false;
    const mode_t fresh = user_scope ? 0600 : 0640;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, fresh);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        const mode_t wanted = user_scope ? 0600 : ((st.st_mode & 0660) | 0600);
        if ((st.st_mode & 07777) != wanted) ok = ::fchmod(fd, wanted) == 0;
    }
    ::close(fd);
    return ok;
}

// Whether any entry of an odbc.ini file gives a password.  Read from the
// file itself, as anyone who may read it would: unixODBC answers from what
// it read earlier until it writes the file itself.
bool File_Holds_Password(const std::string& path) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        auto trim = [](std::string& text) {
            const size_t first = text.find_first_not_of(" \t\r");
            const size_t last = text.find_last_not_of(" \t\r");
            text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
        };
        trim(key);
        trim(value);
        if (!value.empty() && (Same_Text(key, "PWD") || Same_Text(key, "Password"))) return true;
    }
    return false;
}

std::string Basename(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The family a driver name or library file tells by itself.
std::string Family_Of_Text(std::string_view driver) {
    const std::string name = Lower(driver);
    const bool is_path = name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
                         name.ends_with(".so") || name.find(".so.") != std::string::npos || name.ends_with(".dll");
    if (is_path) {
        const std::string file = Basename(name);
        if (file.find("sqlite") != std::string::npos) return "sqlite";
        if (file.find("psqlodbc") != std::string::npos || file.find("odbcpsql") != std::string::npos)
            return "postgresql";
        if (file.find("sqora") != std::string::npos || file.find("msorcl") != std::string::npos) return "oracle";
        if (file.find("msodbcsql") != std::string::npos || file.find("tdsodbc") != std::string::npos ||
            file.find("sqlsrv32") != std::string::npos)
            return "sqlserver";
        if (file.find("odbcjt32") != std::string::npos || file.find("aceodbc") != std::string::npos) return "access";
        return {};
    }
    if (name.find("sqlite") != std::string::npos) return "sqlite";
    if (name.find("postgres") != std::string::npos) return "postgresql";
    if (name.find("oracle") != std::string::npos) return "oracle";
    if (name.find("sql server") != std::string::npos || name.find("freetds") != std::string::npos)
        return "sqlserver";
    if (name.find("access driver") != std::string::npos) return "access";
    return {};
}

// The odbcinst.ini entry of a driver name, looked up without regard to case.
std::string Driver_Entry(std::string_view driver, const char* key) {
    std::lock_guard lock(Config_Mutex());
    for (const auto& section : Split_Names(Profile(nullptr, nullptr, "odbcinst.ini")))
        if (Same_Text(section, driver)) return Profile(section.c_str(), key, "odbcinst.ini");
    return {};
}

}  // namespace

std::unique_lock<std::mutex> Lock_Settings() { return std::unique_lock(Config_Mutex()); }

std::optional<DataSource> Find_Data_Source(std::string_view name) {
    std::lock_guard lock(Config_Mutex());
    for (bool user : {true, false}) {
        Scope_Mode mode(user ? ODBC_USER_DSN : ODBC_SYSTEM_DSN);
        if (auto section = Section_Named(name)) return Read_Section(*section, user);
    }
    return std::nullopt;
}

std::vector<DataSource> List_Data_Sources() {
    std::lock_guard lock(Config_Mutex());
    std::vector<DataSource> out;
    for (bool user : {true, false}) {
        Scope_Mode mode(user ? ODBC_USER_DSN : ODBC_SYSTEM_DSN);
        for (const auto& s : Sections()) out.push_back(Read_Section(s, user));
    }
    return out;
}

std::string Driver_Family(std::string_view driver) {
    std::string family = Family_Of_Text(driver);
    if (family.empty() && !driver.empty()) {
        std::string library = Driver_Entry(driver, "Driver");
        if (!library.empty()) family = Family_Of_Text(library);
    }
    return family;
}

int Kind_Of_Driver(std::string_view driver) {
    const std::string family = Driver_Family(driver);
    if (family == "sqlite" || family == "access") return 2;
    if (family == "postgresql" || family == "oracle") return 1;
    if (family == "sqlserver") return 0;
    return -1;
}

std::string Driver_Description(std::string_view driver) {
    std::string description = Driver_Entry(driver, "Description");
    return description.empty() ? std::string(driver) : description;
}

std::string Data_Source_Value(const DataSource& source, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        for (const auto& [key, value] : source.attributes)
            if (Same_Text(key, k) && !value.empty()) return value;
    return {};
}

Login Data_Source_Login(const DataSource& source) {
    Login login;
    login.user = Data_Source_Value(source, {"UID", "Username", "User"});
    login.password = Data_Source_Value(source, {"PWD", "Password"});
    return login;
}

std::optional<std::string> Protect_User_Passwords() {
    const std::string path = User_Ini_Path();
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || (st.st_mode & 077) == 0) return std::nullopt;
    if (!File_Holds_Password(path)) return std::nullopt;
    char was[8], now[8];
    std::snprintf(was, sizeof was, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    const mode_t wanted = st.st_mode & 07700;
    std::snprintf(now, sizeof now, "%04o", static_cast<unsigned>(wanted));
    if (::chmod(path.c_str(), wanted) != 0)
        return "The data source file " + path + " holds a database password that other users of this computer " +
               "may read (mode " + was + "), and it could not be made private: " + std::strerror(errno) +
               ". Run: chmod go= " + path;
    return "The data source file " + path + " held a database password that other users of this computer could " +
           "read (mode " + was + "); it is now readable by its owner alone (mode " + now + ").";
}

bool Write_Data_Source(const DataSource& source, bool replace, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    if (source.name.empty() || source.name.find_first_of("[]") != std::string::npos)
        return fail("a data source needs a name without brackets");

    std::lock_guard lock(Config_Mutex());
    Scope_Mode mode(source.user_scope ? ODBC_USER_DSN : ODBC_SYSTEM_DSN);
    std::optional<std::string> existing = Section_Named(source.name);
    std::string section = existing.value_or(source.name);
    std::optional<DataSource> old;
    if (existing) old = Read_Section(*existing, source.user_scope);

    // An entry that will hold a password (given now, or kept from before)
    // goes only into a file that others cannot read.
    const bool keeps_old_password = old && !replace && !Data_Source_Login(*old).password.empty();
    if (!Data_Source_Login(source).password.empty() || keeps_old_password) {
        const std::string path = source.user_scope ? User_Ini_Path() : Machine_Ini_Path();
        if (!Make_Private(path, source.user_scope))
            return fail("the data source file " + path +
                        " could not be made private, so its password was not written");
    }

    if (existing && (replace || *existing != source.name)) {
        // A new spelling of the name replaces the old entry's header too,
        // so carry the old values over unless asked to start afresh.
        if (!SQLRemoveDSNFromIni(existing->c_str())) return fail(Installer_Error());
        section = source.name;
        existing.reset();
        if (!replace) {
            if (!SQLWriteDSNToIni(section.c_str(), source.driver.empty() ? old->driver.c_str() : source.driver.c_str()))
                return fail(Installer_Error());
            for (const auto& [k, v] : old->attributes)
                if (!SQLWritePrivateProfileString(section.c_str(), k.c_str(), v.c_str(), "odbc.ini"))
                    return fail(Installer_Error());
            existing = section;
        }
    }
    if (!existing) {
        if (!SQLWriteDSNToIni(section.c_str(), source.driver.c_str())) return fail(Installer_Error());
    } else if (!source.driver.empty()) {
        if (!SQLWritePrivateProfileString(section.c_str(), "Driver", source.driver.c_str(), "odbc.ini"))
            return fail(Installer_Error());
    }

    bool names_database = false;
    for (const auto& [key, value] : source.attributes)
        if (Same_Text(key, "Database") || Same_Text(key, "DBQ")) names_database = true;
    if (!source.database.empty() && !names_database &&
        !SQLWritePrivateProfileString(section.c_str(), "Database", source.database.c_str(), "odbc.ini"))
        return fail(Installer_Error());
    for (const auto& [key, value] : source.attributes) {
        if (Same_Text(key, "Driver")) continue;
        if (!SQLWritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), "odbc.ini"))
            return fail(Installer_Error());
    }
    return true;
}

bool Remove_Data_Source(std::string_view name, bool user_scope, std::string* error) {
    std::lock_guard lock(Config_Mutex());
    Scope_Mode mode(user_scope ? ODBC_USER_DSN : ODBC_SYSTEM_DSN);
    std::optional<std::string> existing = Section_Named(name);
    if (!existing) {
        if (error) *error = "no such data source";
        return false;
    }
    if (!SQLRemoveDSNFromIni(existing->c_str())) {
        if (error) *error = Installer_Error();
        return false;
    }
    return true;
}

}  // namespace odbcconfig
