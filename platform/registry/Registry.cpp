// The two INI stores behind Registry.h.  The file format is REGEDIT4's:
// "[key\path]" headers, "name"="text", "name"=dword:0000001a and
// "name"=hex:0a,ff lines, @ for the unnamed value; hand-written name=value
// lines read as text.  Comments are kept across rewrites.
#include "Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Registry {
namespace {

namespace fs = std::filesystem;

// Each byte goes through unsigned char because std::tolower is undefined for negative values. The
// result has the same length as the input.
std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Names match without regard to case. Comparing the sizes first spares building two lowered copies
// for most pairs.
bool Same_Name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lower(a) == Lower(b);
}

// "\A\\B\" -> "A\B": empty parts dropped.
std::string Normal_Path(std::string_view path) {
    std::string out;
    size_t pos = 0;
    // The bound is <= so that the part after the last backslash is handled too. For "\A\\B\" the
    // parts are "", "A", "", "B" and "", and only "A" and "B" are appended. An empty path, or one
    // of backslashes alone, gives an empty string, which callers take as the hive itself.
    while (pos <= path.size()) {
        size_t end = path.find('\\', pos);
        if (end == std::string_view::npos) end = path.size();
        if (end > pos) {
            if (!out.empty()) out += '\\';
            out.append(path.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return out;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Comments and values share one list, so that their order within a key survives a rewrite. A
// comment fills only raw and leaves value with an empty name, the same name the unnamed value has,
// so searches by name must test comment first.
struct Line {
    bool comment = false;  // kept as written
    std::string raw;
    Value value;
};

struct Key {
    std::string path;  // as first written, normalised
    std::vector<Line> lines;
};

struct Store {
    std::vector<std::string> head;  // comment lines before the first key
    std::vector<Key> keys;

    // Matches the path regardless of case, and expects it normalised already. The pointer goes
    // into the keys vector, so adding or erasing a key makes it invalid.
    Key* Find(std::string_view path) {
        for (auto& k : keys)
            if (Same_Name(k.path, path)) return &k;
        return nullptr;
    }
};

// A quoted text from `pos` (at the opening quote); moves past the closing
// quote.  Nothing when it is not closed.
std::optional<std::string> Read_Quoted(std::string_view s, size_t& pos) {
    // On success pos ends just past the closing quote; on failure it is left untouched.
    std::string out;
    for (size_t i = pos + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        // A backslash as the very last character escapes nothing. It is taken as text, and the
        // loop then ends with the quote unclosed.
        if (c == '\\' && i + 1 < s.size()) {
            char n = s[++i];
            switch (n) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case '0': out += '\0'; break;
                default: out += n; break;
            }
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

// The inverse of Read_Quoted. Line breaks must be escaped because Parse reads line by line, and a
// raw one would split the value in two.
std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            default: out += c; break;
        }
    }
    out += '"';
    return out;
}

int Hex_Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Returns nothing for a line that cannot be read as a value; Parse then keeps that line as a
// comment instead of losing it.
std::optional<Value> Parse_Value_Line(std::string_view line) {
    Value v;
    size_t pos = 0;
    // A quoted name is read before looking for the equals sign, because the name itself may
    // contain one.
    if (line.starts_with('"')) {
        auto name = Read_Quoted(line, pos);
        if (!name) return std::nullopt;
        v.name = *name;
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos]))) ++pos;
        if (pos >= line.size() || line[pos] != '=') return std::nullopt;
        ++pos;
    } else if (line.starts_with('@')) {
        pos = line.find('=');
        if (pos == std::string_view::npos) return std::nullopt;
        ++pos;
    } else {
        // With a bare name everything after the first equals sign is plain text: no escapes, no
        // types. Path=C:\new keeps its backslash, and N=dword:1 is the text "dword:1".
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        v.name = Trim(line.substr(0, eq));
        v.data = Trim(line.substr(eq + 1));
        return v;
    }
    std::string_view rest = line.substr(pos);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (rest.starts_with('"')) {
        size_t p = 0;
        auto text = Read_Quoted(rest, p);
        if (!text) return std::nullopt;
        v.data = *text;
    } else if (Lower(rest.substr(0, 6)) == "dword:") {
        v.type = Value_Type::DWord;
        // The digits are hexadecimal, so dword:0000001a gives 26. Reading stops at the first
        // character that is not a digit, and no digits at all give 0.
        v.number = static_cast<std::uint32_t>(std::strtoul(std::string(rest.substr(6)).c_str(), nullptr, 16));
    } else if (Lower(rest.substr(0, 4)) == "hex:") {
        v.type = Value_Type::Binary;
        int high = -1;
        // Digits are paired across whatever separates them. For 0a,ff the 0 waits in high until a
        // makes 0*16+10 = 10, the comma is skipped, and the two f's make 15*16+15 = 255. A digit
        // left without a partner adds no byte.
        for (char c : rest.substr(4)) {
            int d = Hex_Digit(c);
            if (d < 0) continue;
            if (high < 0) {
                high = d;
            } else {
                v.data += static_cast<char>(high * 16 + d);
                high = -1;
            }
        }
    } else {
        v.data = Trim(rest);
    }
    return v;
}

Store Parse(std::istream& in) {
    Store store;
    // Points into store.keys, which may move when a key is added. It is therefore set again at
    // every header, right after the push_back.
    Key* current = nullptr;
    std::string raw;
    while (std::getline(in, raw)) {
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::string line = Trim(raw);
        // Blank lines are not stored; Render puts one before each key header instead.
        if (line.empty()) continue;
        if (line.front() == ';' || line.front() == '#' || Lower(line) == "regedit4") {
            // A comment stays where it was: in the file's opening block, or
            // among the lines of the key it follows.
            if (current)
                current->lines.push_back(Line{true, line, {}});
            else
                store.head.push_back(line);
            continue;
        }
        if (line.front() == '[') {
            size_t close = line.rfind(']');
            // The last bracket closes the header, so a path may contain one: "[a]b]" gives a]b.
            // Without a closing bracket the rest of the line is the path.
            std::string path = Normal_Path(line.substr(1, (close == std::string::npos ? line.size() : close) - 1));
            // A header that repeats an earlier key, in whatever case, continues that key, so a
            // path occurs only once in the store.
            current = store.Find(path);
            if (!current) {
                store.keys.push_back(Key{path, {}});
                current = &store.keys.back();
            }
            continue;
        }
        if (!current) continue;  // a value outside any key has no home
        auto value = Parse_Value_Line(line);
        // The semicolon makes the next read see an ordinary comment, so the line is not prefixed
        // again at each rewrite.
        if (!value) {
            current->lines.push_back(Line{true, "; " + line, {}});
            continue;
        }
        // A repeated name replaces the value in place: it keeps the first line's position but
        // takes the later line's spelling, type and data.
        auto same = std::find_if(current->lines.begin(), current->lines.end(),
                                 [&](const Line& l) { return !l.comment && Same_Name(l.value.name, value->name); });
        if (same != current->lines.end())
            same->value = *value;  // the later line wins, as an import does
        else
            current->lines.push_back(Line{false, {}, *value});
    }
    return store;
}

// The high half comes first: 26 gives "1a". Render asks for lower case for the file, Get_Value for
// upper case.
std::string Hex_Byte(unsigned char b, bool upper) {
    static const char* lower_digits = "0123456789abcdef";
    static const char* upper_digits = "0123456789ABCDEF";
    const char* d = upper ? upper_digits : lower_digits;
    return {d[b >> 4], d[b & 15]};
}

// Writes text that Parse reads back to the same keys and values. The default heading goes in only
// when there is no opening comment; the next read stores it in head, so it is not added twice.
std::string Render(const Store& store, Hive hive) {
    std::ostringstream out;
    if (store.head.empty())
        out << "; Hourvane " << (hive == Hive::LocalMachine ? "machine" : "user")
            << " settings: the registry keys and values of this "
            << (hive == Hive::LocalMachine ? "computer" : "user") << "\n";
    for (const auto& c : store.head) out << c << "\n";
    for (const auto& key : store.keys) {
        out << "\n[" << key.path << "]\n";
        for (const auto& line : key.lines) {
            if (line.comment) {
                out << line.raw << "\n";
                continue;
            }
            const Value& v = line.value;
            out << (v.name.empty() ? std::string("@") : Quote(v.name)) << "=";
            switch (v.type) {
                case Value_Type::DWord: {
                    // "dword:" and eight digits take 14 characters, 15 with the terminating null,
                    // so 16 is enough for a 32-bit number.
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(v.number));
                    out << buf;
                    break;
                }
                case Value_Type::Binary: {
                    out << "hex:";
                    for (size_t i = 0; i < v.data.size(); ++i)
                        out << (i ? "," : "") << Hex_Byte(static_cast<unsigned char>(v.data[i]), false);
                    break;
                }
                case Value_Type::String: out << Quote(v.data); break;
            }
            out << "\n";
        }
    }
    return out.str();
}

// An empty HOME counts as unset; the account's entry in the password database comes next, and the
// root folder is the last resort.
std::string Home() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// Nothing means the store is missing or cannot be opened, and the query functions treat both as an
// empty hive. No lock is taken here: Write_Whole puts a new file in place by rename, so a reader
// opens either the old store or the new one, not a half-written one.
std::optional<Store> Load(Hive hive) {
    std::ifstream in(Store_Path(hive), std::ios::binary);
    if (!in) return std::nullopt;
    return Parse(in);
}

bool In_Tree(std::string_view path, std::string_view root) {
    if (root.empty()) return true;
    if (path.size() < root.size() || !Same_Name(path.substr(0, root.size()), root)) return false;
    // The character after the root must be a separator, or a sibling would pass for a child: A\Bc
    // starts with A\B but has c at index 3. Both paths must be normalised.
    return path.size() == root.size() || path[root.size()] == '\\';
}

// Serialises read-modify-write of one store between processes: the lock
// sits on a file beside the store, because the store itself is replaced.
class Store_Lock {
public:
    explicit Store_Lock(const std::string& store_path) {
        // The lock file is created on first use and stays there. Close-on-exec keeps a program
        // started meanwhile from inheriting the descriptor, which would hold the lock beyond this
        // object's life.
        fd_ = ::open((store_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~Store_Lock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time.
    Store_Lock(const Store_Lock&) = delete;
    Store_Lock& operator=(const Store_Lock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A value holding a password: "SmtpPassword", "SQLServerPassword",
// "AccessPassword", an ODBC "PWD".
bool Is_Secret(const Value& v) {
    // An empty password is no secret, so it does not narrow the file's mode.
    if (v.type != Value_Type::String || v.data.empty()) return false;
    const std::string name = Lower(v.name);
    return name == "pwd" || name.ends_with("password");
}

bool Holds_Secret(const Store& store) {
    for (const auto& key : store.keys)
        for (const auto& line : key.lines)
            if (!line.comment && Is_Secret(line.value)) return true;
    return false;
}

// The new file takes the old one's mode and group.  A store holding a
// password is readable by its owner and its group alone: the user's by the
// user, the machine's also by the group a machine-wide installation gives
// it (see README).  The temporary file is 0600 until then.
bool Write_Whole(const std::string& path, const std::string& text, Hive hive, bool secret) {
    // The temporary file lies beside the store because rename cannot cross file systems. mkstemp
    // writes the final name into its argument, hence the writable, null-terminated buffer.
    const std::string tmp_pattern = path + ".XXXXXX";
    std::vector<char> name(tmp_pattern.begin(), tmp_pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    struct stat st {};
    // Used only when no store exists yet; otherwise the old file's permission bits replace it.
    mode_t mode = hive == Hive::CurrentUser ? 0600 : 0644;
    if (::stat(path.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
        // The owner argument of -1 leaves the owner alone. The group is set before the mode,
        // because changing it can clear mode bits.
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) {
            // Not a member of that group: the file keeps the writer's.
        }
    }
    // A secret only takes access away from group and others, while the owner can always read and
    // write. From 0644 a user's store becomes 0600 and the machine's 0640.
    if (secret) mode = (mode & (hive == Hive::CurrentUser ? 0600 : 0660)) | 0600;
    ::fchmod(fd, mode);
    bool ok = true;
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from done. An interrupted call is
    // repeated; any other failure, or no progress, ends it.
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false; else done += static_cast<size_t>(n);
    }
    // The data must be on disk before the rename, or a crash could leave the store's name on an
    // empty or partial file. If a step up to the rename fails, the temporary file is removed and
    // the old store stays as it was.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(name.data(), path.c_str()) != 0) ok = false;
    if (!ok) ::unlink(name.data());
    return ok;
}

// Loads the store under its lock, lets `change` edit it and writes it back
// when `change` says something changed.
template <class F>
bool Modify(Hive hive, F&& change) {
    // The folder is made before the lock is taken because the lock file lives in it. If it cannot
    // be made, opening the lock file fails and Modify returns false.
    const std::string path = Store_Path(hive);
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    Store_Lock lock(path);
    if (!lock.Held()) return false;
    Store store;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) store = Parse(in);
        else if (fs::exists(path, ec)) return false;  // there but unreadable: never overwrite it
    }
    bool changed = false;
    // The two results differ: returning false from change abandons the edit as failed, while
    // leaving changed false is a success that writes nothing.
    if (!change(store, changed)) return false;
    if (!changed) return true;
    // The secret test looks at the whole edited store, so a password already there keeps the file
    // restricted even when the edit concerns something else. The lock is held until this returns,
    // so the next writer loads the new file.
    return Write_Whole(path, Render(store, hive), hive, Holds_Secret(store));
}

// The path must be normalised and not empty. A new key counts as a change even before it has
// values. The reference holds only until another key is added or erased.
Key& Make_Key(Store& store, const std::string& path, bool& changed) {
    if (Key* k = store.Find(path)) return *k;
    store.keys.push_back(Key{path, {}});
    changed = true;
    return store.keys.back();
}

}  // namespace

std::string Store_Path(Hive hive) {
    if (hive == Hive::LocalMachine) {
        if (const char* p = std::getenv("HOURVANE_MACHINE_SETTINGS"); p && *p) return p;
        return "/etc/hourvane/registry.ini";
    }
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored, since the store would then depend on the current
    // folder.
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') base = x;
    else base = Home() + "/.config";
    return base + "/hourvane/registry.ini";
}

// Reads the file anew at each call, so changes by other processes are seen at once. An empty name
// asks for the unnamed value.
std::optional<Value> Query_Value(Hive hive, std::string_view key, std::string_view name) {
    auto store = Load(hive);
    if (!store) return std::nullopt;
    Key* k = store->Find(Normal_Path(key));
    if (!k) return std::nullopt;
    for (const auto& line : k->lines)
        if (!line.comment && Same_Name(line.value.name, name)) return line.value;
    return std::nullopt;
}

// Gives any type as text: a number in decimal, so dword:0000001a is "26", and binary as upper-case
// digits without separators, so hex:0a,ff is "0AFF".
std::optional<std::string> Get_Value(Hive hive, std::string_view key, std::string_view name) {
    auto v = Query_Value(hive, key, name);
    if (!v) return std::nullopt;
    switch (v->type) {
        case Value_Type::DWord: return std::to_string(v->number);
        case Value_Type::Binary: {
            std::string out;
            for (char c : v->data) out += Hex_Byte(static_cast<unsigned char>(c), true);
            return out;
        }
        case Value_Type::String: break;
    }
    return v->data;
}

bool Key_Exists(Hive hive, std::string_view key) {
    const std::string path = Normal_Path(key);
    if (path.empty()) return true;
    auto store = Load(hive);
    if (!store) return false;
    // A key also exists when only something below it is stored: with just [A\B] in the file, A
    // exists too.
    return std::any_of(store->keys.begin(), store->keys.end(), [&](const Key& k) { return In_Tree(k.path, path); });
}

std::vector<std::string> Sub_Keys(Hive hive, std::string_view key) {
    const std::string path = Normal_Path(key);
    std::vector<std::string> names;
    auto store = Load(hive);
    if (!store) return names;
    for (const auto& k : store->keys) {
        if (!In_Tree(k.path, path) || k.path.size() == path.size()) continue;
        // Skips the parent and its separator; under the hive itself there is nothing to skip. For
        // the parent A, the key A\B\C leaves B\C, whose first part B is the child. If A\b follows,
        // it is the same child, and the spelling met first is kept.
        std::string_view rest = std::string_view(k.path).substr(path.empty() ? 0 : path.size() + 1);
        std::string child(rest.substr(0, rest.find('\\')));
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return Same_Name(n, child); }))
            names.push_back(child);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

// The values come in file order. A missing store, a missing key and a key without values all give
// an empty list.
std::vector<Value> Values(Hive hive, std::string_view key) {
    std::vector<Value> out;
    auto store = Load(hive);
    if (!store) return out;
    if (Key* k = store->Find(Normal_Path(key)))
        for (const auto& line : k->lines)
            if (!line.comment) out.push_back(line.value);
    return out;
}

bool Set_Typed_Value(Hive hive, std::string_view key, const Value& value) {
    const std::string path = Normal_Path(key);
    if (path.empty()) return false;  // values live in keys, not in the hive itself
    return Modify(hive, [&](Store& store, bool& changed) {
        Key& k = Make_Key(store, path, changed);
        for (auto& line : k.lines) {
            if (line.comment || !Same_Name(line.value.name, value.name)) continue;
            Value updated = value;
            updated.name = line.value.name;  // keep the stored spelling
            // Setting a value to what it already holds leaves changed false, so the file is not
            // rewritten.
            if (updated.type != line.value.type || updated.data != line.value.data ||
                updated.number != line.value.number) {
                line.value = std::move(updated);
                changed = true;
            }
            return true;
        }
        // A new value goes after the key's last line, comments included.
        k.lines.push_back(Line{false, {}, value});
        changed = true;
        return true;
    });
}

bool Set_Value(Hive hive, std::string_view key, std::string_view name, std::string_view text) {
    return Set_Typed_Value(hive, key, Value{std::string(name), Value_Type::String, std::string(text), 0});
}

bool Set_DWord(Hive hive, std::string_view key, std::string_view name, std::uint32_t number) {
    return Set_Typed_Value(hive, key, Value{std::string(name), Value_Type::DWord, {}, number});
}

bool Create_Key(Hive hive, std::string_view key) {
    const std::string path = Normal_Path(key);
    // The hive itself needs no creating. For a key already stored, Modify succeeds without
    // writing.
    if (path.empty()) return true;
    return Modify(hive, [&](Store& store, bool& changed) {
        Make_Key(store, path, changed);
        return true;
    });
}

bool Delete_Value(Hive hive, std::string_view key, std::string_view name) {
    const std::string path = Normal_Path(key);
    // Looking first without the lock means that deleting a missing value creates no folder or lock
    // file. The search is repeated under the lock because another process may have removed the
    // value meanwhile.
    if (!Query_Value(hive, path, name)) return false;
    bool deleted = false;
    bool ok = Modify(hive, [&](Store& store, bool& changed) {
        if (Key* k = store.Find(path)) {
            auto it = std::find_if(k->lines.begin(), k->lines.end(),
                                   [&](const Line& l) { return !l.comment && Same_Name(l.value.name, name); });
            if (it != k->lines.end()) {
                k->lines.erase(it);
                changed = deleted = true;
            }
        }
        return true;
    });
    // Modify also returns true when nothing changed, so deleted is needed to tell whether this
    // call removed the value.
    return ok && deleted;
}

bool Delete_Key(Hive hive, std::string_view key) {
    const std::string path = Normal_Path(key);
    // An empty path must be refused here, because In_Tree takes every key as lying under it and
    // the whole hive would be erased.
    if (path.empty() || !Key_Exists(hive, path)) return false;
    bool deleted = false;
    bool ok = Modify(hive, [&](Store& store, bool& changed) {
        auto before = store.keys.size();
        // Removes the key with everything below it, along with the comments stored among their
        // lines. Deleting A\B takes A\B\C too but leaves A\Bc.
        std::erase_if(store.keys, [&](const Key& k) { return In_Tree(k.path, path); });
        changed = deleted = store.keys.size() != before;
        return true;
    });
    return ok && deleted;
}

}  // namespace Registry
