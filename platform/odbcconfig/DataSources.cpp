// Data sources as unixODBC keeps them.  They are read through the odbcinst
// API, which reads one scope at a time (SQLSetConfigMode) and matches
// section names by exact case, so look-ups list the sections and compare
// the names themselves; they are written here, each file whole under a
// lock (below), since the API's writes are neither whole nor locked.
#include "DataSources.h"

#include <fcntl.h>
#include <odbcinst.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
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

// The pieces of a text between `separator`s; empty pieces are kept only
// when `keep_empty` (a file's blank lines are, a list's empty names not).
std::vector<std::string> Pieces_Of(const std::string& text, char separator, bool keep_empty) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(separator, pos);
        if (end == std::string::npos) end = text.size();
        if (keep_empty || end > pos) pieces.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return pieces;
}

// The names of an odbcinst list, each ended by a NUL.
std::vector<std::string> Split_Names(const std::string& list) { return Pieces_Of(list, '\0', false); }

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

std::string User_Ini_Path() {
    if (const char* p = std::getenv("ODBCINI"); p && *p) return p;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return std::string(pw->pw_dir) + "/.odbc.ini";
    return {};
}

std::string Machine_Ini_Path() {
    if (const char* p = std::getenv("ODBCSYSINI"); p && *p) return std::string(p) + "/odbc.ini";
    return "/etc/odbc.ini";
}

// ---- the files themselves ----------------------------------------------
//
// unixODBC writes an entry by several calls, each of which reads the whole
// file and writes it back in place, and guards them only within its own
// process.  Two programs writing at once lost each other's lines (an entry
// left with "Database" and no "Driver"), and a reader could find the file
// half written.  So entries are written here, whole: under an exclusive
// lock on the file that every writer of this program takes, the file is
// read, edited as text (every other entry, comment and line kept as it
// was) and replaced by a new file renamed over it, so that a reader finds
// the old file or the new one and never a part.  A link is written
// through to the file it names, and the new file takes the old one's
// owner, group and mode.

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// unixODBC answers a value it read in the last 20 seconds from memory,
// even when another program has rewritten the file since, and forgets
// them all whenever it writes an ini file itself.  Writing to /dev/null
// makes it forget without touching any file.  Called with the mutex held.
void Forget_Cached_Settings() { SQLWritePrivateProfileString("Hourvane", nullptr, nullptr, "/dev/null"); }

// The name in a section header "[name]", or nothing for any other line.
std::optional<std::string> Header_Name(const std::string& line) {
    const std::string text = Trim(line);
    if (text.size() < 2 || text.front() != '[') return std::nullopt;
    const size_t close = text.find(']');
    if (close == std::string::npos) return std::nullopt;
    return Trim(std::string_view(text).substr(1, close - 1));
}

bool Is_Comment(const std::string& line) {
    const std::string text = Trim(line);
    return !text.empty() && (text.front() == '#' || text.front() == ';');
}

// "key = value" of a line inside a section; nothing for a comment, a
// header or a line without "=".
std::optional<std::pair<std::string, std::string>> Property(const std::string& line) {
    if (Is_Comment(line) || Header_Name(line)) return std::nullopt;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return std::nullopt;
    std::string key = Trim(std::string_view(line).substr(0, eq));
    if (key.empty()) return std::nullopt;
    return std::pair{std::move(key), Trim(std::string_view(line).substr(eq + 1))};
}

std::vector<std::string> Lines_Of(const std::string& text) { return Pieces_Of(text, '\n', true); }

std::string Text_Of(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The lines [begin, end) of the first section of that name (any case):
// its header and everything up to the next header.
struct Block {
    size_t begin = 0;
    size_t end = 0;
};

std::optional<Block> Find_Block(const std::vector<std::string>& lines, std::string_view name) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::optional<std::string> header = Header_Name(lines[i]);
        if (!header || !Same_Text(*header, name)) continue;
        Block block{i, i + 1};
        while (block.end < lines.size() && !Header_Name(lines[block.end])) ++block.end;
        return block;
    }
    return std::nullopt;
}

bool Is_Password_Key(std::string_view key) { return Same_Text(key, "PWD") || Same_Text(key, "Password"); }

bool Holds_Password(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (const auto property = Property(line); property && !property->second.empty() && Is_Password_Key(property->first))
            return true;
    return false;
}

// The entries to write for a data source, in order: Driver first (when
// given), then Database, then the attributes.
std::vector<std::pair<std::string, std::string>> Entries_Of(const DataSource& source) {
    std::vector<std::pair<std::string, std::string>> entries;
    if (!source.driver.empty()) entries.emplace_back("Driver", source.driver);
    bool names_database = false;
    for (const auto& [key, value] : source.attributes)
        if (Same_Text(key, "Database") || Same_Text(key, "DBQ")) names_database = true;
    if (!source.database.empty() && !names_database) entries.emplace_back("Database", source.database);
    for (const auto& [key, value] : source.attributes)
        if (!Same_Text(key, "Driver")) entries.emplace_back(key, value);
    return entries;
}

// A name, key or value that the file's line form cannot carry as it is:
// a line break would start lines of its own (another entry, another
// data source), and leading or trailing blanks are trimmed on reading.
bool Fits_On_A_Line(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

std::optional<std::string> Refused_Entry(const DataSource& source) {
    if (source.name.empty() || source.name.find_first_of("[]") != std::string::npos || !Fits_On_A_Line(source.name) ||
        Trim(source.name) != source.name)
        return "a data source needs a name without brackets";
    if (!Fits_On_A_Line(source.driver) || !Fits_On_A_Line(source.database))
        return "a data source's driver and database must be written on one line";
    for (const auto& [key, value] : source.attributes) {
        if (key.empty() || Trim(key) != key || key.find('=') != std::string::npos || !Fits_On_A_Line(key) ||
            key.front() == '[' || key.front() == '#' || key.front() == ';')
            return "the entry name \"" + key + "\" cannot be written in a data source";
        if (!Fits_On_A_Line(value)) return "the value of " + key + " must be written on one line";
    }
    return std::nullopt;
}

// The file with this data source written into it: its section edited in
// place (the entries named replaced where they stand, the rest kept, new
// ones after the last), or, with `replace` or for a new entry, the
// section as `source` alone gives it.
std::vector<std::string> With_Entry(std::vector<std::string> lines, const DataSource& source, bool replace) {
    const auto entries = Entries_Of(source);
    std::vector<std::string> block{"[" + source.name + "]"};
    const std::optional<Block> found = Find_Block(lines, source.name);
    if (found && !replace) {
        std::vector<bool> written(entries.size(), false);
        bool has_driver = false;
        size_t last_property = 0;  // within `block`
        for (size_t i = found->begin + 1; i < found->end; ++i) {
            const auto property = Property(lines[i]);
            if (!property) {
                block.push_back(lines[i]);
                continue;
            }
            if (Same_Text(property->first, "Driver")) has_driver = true;
            auto it = std::find_if(entries.begin(), entries.end(),
                                   [&](const auto& entry) { return Same_Text(entry.first, property->first); });
            if (it == entries.end()) {
                block.push_back(lines[i]);
            } else {
                const size_t index = static_cast<size_t>(it - entries.begin());
                if (written[index]) continue;  // a second line of that name goes
                written[index] = true;
                block.push_back(it->first + "=" + it->second);
            }
            last_property = block.size() - 1;
        }
        std::vector<std::string> added;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (written[i]) continue;
            if (Same_Text(entries[i].first, "Driver") && !has_driver) {
                block.insert(block.begin() + 1, entries[i].first + "=" + entries[i].second);
                ++last_property;
                continue;
            }
            added.push_back(entries[i].first + "=" + entries[i].second);
        }
        block.insert(block.begin() + static_cast<std::ptrdiff_t>(last_property + 1), added.begin(), added.end());
    } else {
        for (const auto& [key, value] : entries) block.push_back(key + "=" + value);
        block.emplace_back();
    }
    if (found) {
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found->begin),
                    lines.begin() + static_cast<std::ptrdiff_t>(found->end));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(found->begin), block.begin(), block.end());
        return lines;
    }
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.insert(lines.end(), block.begin(), block.end());
    return lines;
}

// The file a path names, through any links (a link that names a file not
// yet there gives that file).
std::string Through_Links(const std::string& path) {
    std::filesystem::path current = path;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code failed;
        if (!std::filesystem::is_symlink(current, failed)) return current.string();
        const std::filesystem::path target = std::filesystem::read_symlink(current, failed);
        if (failed) return current.string();
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

// The machine's file, as unixODBC finds it: the same file (device and
// inode) whatever path or link leads to it.
bool Is_Machine_File(const struct stat& st) {
    struct stat machine {};
    return ::stat(Machine_Ini_Path().c_str(), &machine) == 0 && machine.st_dev == st.st_dev &&
           machine.st_ino == st.st_ino;
}

// Whether the file at `path` (not followed through a link) is the user's
// own: a regular file owned by the user this program runs as, and not the
// machine's.  Only such a file is made readable by its owner alone; a
// shared or machine-wide file keeps its group.
bool Is_Users_Own(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;  // a file not yet there will be
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && !Is_Machine_File(st);
}

// The mode a file that will hold a password takes: the user's own file
// the owner's alone; any other (the machine's, a shared one) keeps its
// owner's and group's rights and loses others'.
mode_t Private_Mode(mode_t mode, bool users_own) {
    mode &= 07777;
    return users_own ? 0600 : ((mode & 0660) | 0600);
}

class File_Descriptor {
public:
    explicit File_Descriptor(int fd = -1) : fd_(fd) {}
    ~File_Descriptor() { Reset(); }
    File_Descriptor(const File_Descriptor&) = delete;
    File_Descriptor& operator=(const File_Descriptor&) = delete;
    int Get() const { return fd_; }
    void Reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

bool Write_All(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::optional<std::string> Read_All(int fd) {
    std::string text;
    char buffer[8192];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        text.append(buffer, static_cast<size_t>(n));
        at += n;
    }
}

std::string Reason() { return std::strerror(errno); }

// The process's umask, read without changing it (umask() would change it
// for every thread for a moment).
mode_t Creation_Mask() {
    std::FILE* status = std::fopen("/proc/self/status", "re");
    unsigned mask = 022;
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
        std::fclose(status);
    }
    return static_cast<mode_t>(mask & 0777);
}

// Rewrites the odbc.ini file of a scope whole by `edit` (which gets the
// file's lines and gives the new ones, or nothing to leave the file as it
// is, with `refusal` set to refuse).  Called with the mutex held.
bool Rewrite_Ini(bool user_scope,
                 const std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>&,
                                                                            std::string& refusal)>& edit,
                 std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    const std::string named = user_scope ? User_Ini_Path() : Machine_Ini_Path();
    if (named.empty()) return fail("the user's data source file cannot be found (no ODBCINI, no home folder)");
    const std::string target = Through_Links(named);

    // The lock is on the file itself.  A writer that waited for it may
    // find the path holding a new file (renamed over the one it locked):
    // it locks that one instead.  Each such turn means that another writer
    // has finished, so the turns end.
    File_Descriptor file;
    struct stat st {};
    bool created = false;
    for (;;) {
        created = false;
        file.Reset(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
        if (file.Get() < 0 && errno == ENOENT) {
            // A file not there yet: an empty one, readable by nobody else,
            // stands for it while the new one is written.
            file.Reset(::open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
            if (file.Get() < 0 && errno == EEXIST) continue;
            created = file.Get() >= 0;
        }
        if (file.Get() < 0) return fail("the data source file " + target + " cannot be written: " + Reason());
        while (::flock(file.Get(), LOCK_EX) != 0)
            if (errno != EINTR) return fail("the data source file " + target + " cannot be locked: " + Reason());
        struct stat now {};
        if (::fstat(file.Get(), &st) != 0) return fail("the data source file " + target + ": " + Reason());
        if (::stat(target.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) break;
    }
    // A new file takes the mode the umask gives, as any other program's.
    if (created) st.st_mode = (st.st_mode & ~07777) | (0666 & ~Creation_Mask());
    if (!S_ISREG(st.st_mode)) return fail("the data source file " + target + " is not a plain file");

    const std::optional<std::string> old_text = Read_All(file.Get());
    if (!old_text) return fail("the data source file " + target + " cannot be read: " + Reason());
    std::string refusal;
    const std::optional<std::vector<std::string>> lines = edit(Lines_Of(*old_text), refusal);
    if (!refusal.empty()) return fail(refusal);
    if (!lines) {
        if (created) ::unlink(target.c_str());
        return true;
    }
    const std::string text = Text_Of(*lines);

    mode_t mode = st.st_mode & 07777;
    const bool holds_password = Holds_Password(*lines);
    if (holds_password) mode = Private_Mode(mode, user_scope && Is_Users_Own(named));
    const std::string not_private =
        "the data source file " + target + " could not be made private, so its password was not written";

    // A new file beside the old, with the old one's owner, group and mode
    // before a word goes in, renamed over it.
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::string temporary = (folder / ("." + std::filesystem::path(target).filename().string() + ".XXXXXX")).string();
    File_Descriptor fresh(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fresh.Get() >= 0) {
        const bool ready = ::fchown(fresh.Get(), st.st_uid, st.st_gid) == 0 && ::fchmod(fresh.Get(), mode) == 0;
        if (ready && Write_All(fresh.Get(), text) && ::fsync(fresh.Get()) == 0 &&
            ::rename(temporary.c_str(), target.c_str()) == 0) {
            Forget_Cached_Settings();
            return true;
        }
        const int failure = errno;
        ::unlink(temporary.c_str());
        // Not the owner of the file (the machine's, written through its
        // group's rights) or no room in its folder: written in place below.
        if (ready) return fail("the data source file " + target + " could not be written: " + std::strerror(failure));
    }

    // In place, as unixODBC writes: made private first when it must be.
    if ((st.st_mode & 07777) != mode && ::fchmod(file.Get(), mode) != 0 && (holds_password && (st.st_mode & 0007) != 0))
        return fail(not_private);
    if (!Write_All(file.Get(), text) || ::ftruncate(file.Get(), static_cast<off_t>(text.size())) != 0 ||
        ::fsync(file.Get()) != 0)
        return fail("the data source file " + target + " could not be written: " + Reason());
    Forget_Cached_Settings();
    return true;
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
    Forget_Cached_Settings();
    for (bool user : {true, false}) {
        Scope_Mode mode(user ? ODBC_USER_DSN : ODBC_SYSTEM_DSN);
        if (auto section = Section_Named(name)) return Read_Section(*section, user);
    }
    return std::nullopt;
}

std::vector<DataSource> List_Data_Sources() {
    std::lock_guard lock(Config_Mutex());
    Forget_Cached_Settings();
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
    if (path.empty()) return std::nullopt;
    // Only the user's own file, never through a link: a link may lead to a
    // file shared with a group, or to the machine's, which the other
    // accounts of the computer read.
    File_Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (file.Get() < 0 || ::fstat(file.Get(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || Is_Machine_File(st) || (st.st_mode & 077) == 0)
        return std::nullopt;
    // Read from the file itself, as anyone who may read it would: unixODBC
    // may answer from what it read earlier.
    const std::optional<std::string> text = Read_All(file.Get());
    if (!text || !Holds_Password(Lines_Of(*text))) return std::nullopt;
    char was[8], now[8];
    std::snprintf(was, sizeof was, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    const mode_t wanted = st.st_mode & 07700;
    std::snprintf(now, sizeof now, "%04o", static_cast<unsigned>(wanted));
    if (::fchmod(file.Get(), wanted) != 0)
        return "The data source file " + path + " holds a database password that other users of this computer " +
               "may read (mode " + was + "), and it could not be made private: " + std::strerror(errno) +
               ". Run: chmod go= " + path;
    return "The data source file " + path + " held a database password that other users of this computer could " +
           "read (mode " + was + "); it is now readable by its owner alone (mode " + now + ").";
}

bool Write_Data_Source(const DataSource& source, bool replace, std::string* error) {
    if (const std::optional<std::string> refused = Refused_Entry(source)) {
        if (error) *error = *refused;
        return false;
    }
    std::lock_guard lock(Config_Mutex());
    return Rewrite_Ini(
        source.user_scope,
        [&](const std::vector<std::string>& lines, std::string&) -> std::optional<std::vector<std::string>> {
            std::vector<std::string> written = With_Entry(lines, source, replace);
            if (written == lines) return std::nullopt;
            return written;
        },
        error);
}

bool Remove_Data_Source(std::string_view name, bool user_scope, std::string* error) {
    std::lock_guard lock(Config_Mutex());
    return Rewrite_Ini(
        user_scope,
        [&](const std::vector<std::string>& lines, std::string& refusal) -> std::optional<std::vector<std::string>> {
            const std::optional<Block> found = Find_Block(lines, name);
            if (!found || !Is_Data_Source_Section(name)) {
                refusal = "no such data source";
                return std::nullopt;
            }
            std::vector<std::string> rest = lines;
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(found->begin),
                       rest.begin() + static_cast<std::ptrdiff_t>(found->end));
            return rest;
        },
        error);
}

}  // namespace odbcconfig
