// The file database provider over SQLite's C library.  Every statement is
// prepared once per distinct text and kept in a small cache, so the layer
// costs little over raw SQLite.  Write transactions take the write lock
// when they begin (BEGIN IMMEDIATE), so MAX+1 ids and check-then-write
// sequences cannot interleave between desktops.
//
// Error numbers (ADO's, as the Jet provider gives them):
//   unique or primary key refused (SQLITE_CONSTRAINT_UNIQUE/PRIMARYKEY)  0x80040E14  -2147217900
//   missing table, column or stored query ("no such table/column")      0x80040E37  -2147217865
//   markers and parameters do not match                                 0x80040E10  -2147217904
//   syntax errors and every other statement failure                     0x80040E21  -2147217887
//   busy or locked after the busy timeout, file, disk and engine faults 0x80004005  -2147467259
//   (among them: the file deleted, moved or replaced under a running
//   desktop, found when a write transaction begins or commits, and a
//   folder or file that cannot be written, named as such)
// No other failure gets 0x80040E14: callers read it as "already exists".
#include "FileProvider.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Dialect.h"
#include "JetFunctions.h"
#include "JetSql.h"
#include "Parameter.h"
#include "SqlScan.h"
#include "../vb/Date.h"

namespace ado {

namespace {

struct Db_Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db_Handle = std::unique_ptr<sqlite3, Db_Closer>;

struct Stmt_Finalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Stmt_Handle = std::unique_ptr<sqlite3_stmt, Stmt_Finalizer>;

// Resets a statement however the execution ends, so the cache never holds
// one mid-step or with bindings to freed text.
class Stmt_Use {
public:
    explicit Stmt_Use(sqlite3_stmt* st) : st_(st) {}
    ~Stmt_Use() {
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }
    Stmt_Use(const Stmt_Use&) = delete;
    Stmt_Use& operator=(const Stmt_Use&) = delete;

private:
    sqlite3_stmt* st_;
};

bool Starts_With(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// SQLite's message in the words Jet uses where callers compare them.
std::string Jet_Message(std::string message) {
    // "table tblTempPhase already exists" -> "Table 'tblTempPhase' already exists."
    if (Starts_With(message, "table ") && message.size() > 21 &&
        message.compare(message.size() - 15, 15, " already exists") == 0) {
        const std::string name = message.substr(6, message.size() - 21);
        return "Table '" + name + "' already exists.";
    }
    return message;
}

ProviderError Map_Error(int code, std::string message) {
    ProviderError e{adErrStatementFailed, Jet_Message(message), "HY000", code, kFileProviderSource};
    switch (code & 0xff) {
        case SQLITE_CONSTRAINT:
            e.sql_state = "23000";
            if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) e.number = adErrUniqueKey;
            break;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            e.number = adErrUnspecified;
            e.sql_state = "HYT00";
            break;
        case SQLITE_ERROR:
            if (Starts_With(message, "no such table")) {
                e.number = adErrNoSuchObject;
                e.sql_state = "42S02";
            } else if (Starts_With(message, "no such column")) {
                e.number = adErrNoSuchObject;
                e.sql_state = "42S22";
            } else {
                e.sql_state = "42000";
            }
            break;
        case SQLITE_RANGE:
            e.number = adErrMissingParameter;
            e.sql_state = "07002";
            break;
        case SQLITE_MISMATCH:
        case SQLITE_TOOBIG:
            e.sql_state = "22018";
            break;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_INTERRUPT:
        case SQLITE_ABORT:
        case SQLITE_NOLFS:
            e.number = adErrUnspecified;
            break;
        default:
            break;
    }
    return e;
}

// SQLite's "attempt to write a readonly database" in words that say what
// to mend: most often the folder, where the journal files must be made.
std::string Readonly_Message(const std::string& path, const std::string& message) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && ::access(folder.c_str(), W_OK) != 0)
        return "The folder of the database, " + folder + ", cannot be written, so nothing can be saved (" + message +
               ").";
    if (::access(path.c_str(), W_OK) != 0)
        return "The database file " + path + " is read-only, so nothing can be saved (" + message + ").";
    return message;
}

// How a result column's values read, from its declared type.
enum class Column_Kind { Any, Integer, Real, Text, Memo, Date, Boolean, Currency };

// The Dialect reads the type names the schema renderer writes.
Column_Kind Kind_Of_Declared(const char* declared) {
    switch (Dialect::File_Type_Of_Declared(declared ? declared : "")) {
        case Stored_Type::Long: return Column_Kind::Integer;
        case Stored_Type::Double: return Column_Kind::Real;
        case Stored_Type::Currency: return Column_Kind::Currency;
        case Stored_Type::Text: return Column_Kind::Text;
        case Stored_Type::Memo: return Column_Kind::Memo;
        case Stored_Type::DateTime: return Column_Kind::Date;
        case Stored_Type::Boolean: return Column_Kind::Boolean;
        case Stored_Type::Any: break;
    }
    return Column_Kind::Any;
}

DataTypeEnum Type_Of_Kind(Column_Kind k) {
    switch (k) {
        case Column_Kind::Integer: return adInteger;
        case Column_Kind::Real: return adDouble;
        case Column_Kind::Text: return adVarChar;
        case Column_Kind::Memo: return adLongVarChar;
        case Column_Kind::Date: return adDate;
        case Column_Kind::Boolean: return adBoolean;
        case Column_Kind::Currency: return adCurrency;
        case Column_Kind::Any: break;
    }
    return adVariant;
}

// Appends column i of the current row to `out`.  The column's value is
// taken once and read through the value calls, which skip the statement
// checks each column call makes; the connection is this thread's alone.
void Append_Cell(ResultSet& out, sqlite3_stmt* st, int i, Column_Kind kind) {
    sqlite3_value* v = sqlite3_column_value(st, i);
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        out.Add_Null();
        return;
    }
    if (kind == Column_Kind::Text || kind == Column_Kind::Memo) {
        // A column of text affinity holds text or NULL, nothing else.
        const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        out.Add_Text(std::string_view(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v))));
        return;
    }
    switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            if (kind == Column_Kind::Boolean) out.Add_Boolean(n != 0);
            else if (kind == Column_Kind::Currency) out.Add_Currency(vb::Currency{n * 10000});
            else if (n >= INT32_MIN && n <= INT32_MAX) out.Add_Long(static_cast<std::int32_t>(n));
            else out.Add_Double(static_cast<double>(n));
            return;
        }
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            if (kind == Column_Kind::Currency) out.Add_Currency(vb::Currency::From_Double(d));
            else if (kind == Column_Kind::Boolean) out.Add_Boolean(d != 0.0);
            else out.Add_Double(d);
            return;
        }
        default: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const std::string_view text(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
            if (kind == Column_Kind::Date || kind == Column_Kind::Any) {
                // A date column's text reads as a date; so does an
                // expression's (no declared type) text in exactly the
                // stored form, such as MAX(WorkDate).
                vb::Date d;
                if (sql::Read_Iso_Date(text, d, kind == Column_Kind::Date)) {
                    out.Add_Date(d);
                    return;
                }
            }
            out.Add_Text(text);
            return;
        }
    }
}

void Append_Row(ResultSet& out, sqlite3_stmt* st, const std::vector<Column_Kind>& kinds) {
    const int columns = static_cast<int>(kinds.size());
    for (int i = 0; i < columns; ++i) Append_Cell(out, st, i, kinds[static_cast<size_t>(i)]);
}

// The columns of a stepped statement: names, types from the declared
// types, and how each reads.
// Kind_Of_Declared of the few declared types a schema has, remembered: a
// statement run again describes its columns at every run.
struct Known_Declared {
    std::string declared;
    Column_Kind kind;
};

Column_Kind Kind_Of_Declared_Text(std::vector<Known_Declared>& known, const char* declared) {
    const std::string_view text = declared ? declared : "";
    for (const Known_Declared& k : known)
        if (k.declared == text) return k.kind;
    const Column_Kind kind = Kind_Of_Declared(declared);
    if (known.size() < 64) known.push_back({std::string(text), kind});
    return kind;
}

void Describe(sqlite3_stmt* st, ResultSet& result, std::vector<Column_Kind>& kinds) {
    thread_local std::vector<Known_Declared> known_types;
    std::vector<Known_Declared>& known = known_types;  // one look-up of the thread's
    const int columns = sqlite3_column_count(st);
    kinds.resize(static_cast<size_t>(columns));
    result.names.resize(static_cast<size_t>(columns));
    result.types.resize(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) {
        const char* name = sqlite3_column_name(st, i);
        result.names[static_cast<size_t>(i)] = name ? name : "";
        kinds[static_cast<size_t>(i)] = Kind_Of_Declared_Text(known, sqlite3_column_decltype(st, i));
        result.types[static_cast<size_t>(i)] = Type_Of_Kind(kinds[static_cast<size_t>(i)]);
    }
}

// A cached statement's columns as Describe found them, kept while SQLite
// has not prepared it again (after a schema change its columns may be
// others): a statement run again and again reads its column names and
// declared types once.
struct Description {
    std::vector<std::string> names;
    std::vector<DataTypeEnum> types;
    std::vector<Column_Kind> kinds;
    int prepared = -1;  // the statement's SQLITE_STMTSTATUS_REPREPARE then; -1 not yet
};

// Describe through `kept` (nullptr for a statement of its own).
void Describe(sqlite3_stmt* st, Description* kept, ResultSet& result, std::vector<Column_Kind>& kinds) {
    if (!kept) return Describe(st, result, kinds);
    const int prepared = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (kept->prepared == prepared) {
        result.names = kept->names;
        result.types = kept->types;
        kinds = kept->kinds;
        return;
    }
    Describe(st, result, kinds);
    kept->names = result.names;
    kept->types = result.types;
    kept->kinds = kinds;
    kept->prepared = prepared;
}

// Expressions have no declared type: take it from the first value that is
// not Null.
void Type_Untyped_Columns(ResultSet& result, const std::vector<Column_Kind>& kinds) {
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i] != Column_Kind::Any) continue;
        for (size_t r = 0; r < result.Row_Count(); ++r) {
            const DataTypeEnum t = Type_Of_Value(result.At(r, i).type);
            if (t != adVariant) {
                result.types[i] = t;
                break;
            }
        }
    }
}

// `date_text` keeps a date's text while the statement runs.  `keep` is
// SQLITE_STATIC where the values outlive the run, SQLITE_TRANSIENT where
// SQLite must copy the texts (a cursor steps after its caller's values go).
void Bind(sqlite3_stmt* st, int index, const vb::Variant& v, std::string& date_text, sqlite3_destructor_type keep) {
    switch (v.Type()) {
        case vb::VarType::Empty:
        case vb::VarType::Null:
            sqlite3_bind_null(st, index);
            break;
        case vb::VarType::Boolean:
            sqlite3_bind_int(st, index, v.Bool() ? 1 : 0);
            break;
        case vb::VarType::Integer:
            sqlite3_bind_int(st, index, v.Integer());
            break;
        case vb::VarType::Long:
            sqlite3_bind_int(st, index, v.Long());
            break;
        case vb::VarType::Single:
            sqlite3_bind_double(st, index, v.Single());
            break;
        case vb::VarType::Double: {
            const double d = v.Double();
            // Whole numbers beyond 32 bits (adBigInt) stay integers.
            if ((d > INT32_MAX || d < INT32_MIN) && std::fabs(d) < 9.0e18 && d == std::trunc(d))
                sqlite3_bind_int64(st, index, static_cast<sqlite3_int64>(d));
            else
                sqlite3_bind_double(st, index, d);
            break;
        }
        case vb::VarType::Currency:
            sqlite3_bind_double(st, index, v.Currency().To_Double());
            break;
        case vb::VarType::Date:
            date_text = vb::To_Iso_Text(v.Date());
            sqlite3_bind_text(st, index, date_text.c_str(), static_cast<int>(date_text.size()), keep);
            break;
        case vb::VarType::String:
            sqlite3_bind_text(st, index, v.String().c_str(), static_cast<int>(v.String().size()), keep);
            break;
    }
}

class FileProvider;

// A forward-only reading of one statement.  Its texts are bound as copies
// of SQLite's own, so the caller's values may go while it steps.
class File_Cursor final : public Cursor {
public:
    File_Cursor(FileProvider* owner, sqlite3_stmt* st, bool* busy, Stmt_Handle own)
        : owner_(owner), st_(st), busy_(busy), own_(std::move(own)) {}
    ~File_Cursor() override;
    File_Cursor(const File_Cursor&) = delete;
    File_Cursor& operator=(const File_Cursor&) = delete;

    // Binds, takes the first step and describes the columns into `row`
    // (with the first row in it).  False when the statement returns no rows.
    bool Start(const std::vector<Parameter>& params, ResultSet& row);
    bool Next(ResultSet& row) override;
    // The provider is ending.
    void Detach() {
        detached_ = st_ != nullptr;
        Finish();
        owner_ = nullptr;
    }

private:
    void Finish() {
        if (!st_) return;
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
        if (busy_) *busy_ = false;
        st_ = nullptr;
        own_.reset();
    }

    FileProvider* owner_;
    sqlite3_stmt* st_;
    bool* busy_;       // the cache entry's flag; null for a statement of its own
    Stmt_Handle own_;  // a statement prepared for this cursor alone
    std::vector<Column_Kind> kinds_;
    static constexpr size_t kMost_Ahead = 64;
    size_t ahead_ = 4;       // rows the next step reads
    std::optional<ProviderFailure> failure_;  // met after the rows in the buffer
    bool pending_ = false;   // the first row is in the buffer already
    bool detached_ = false;  // the provider ended before the last row
};

class FileProvider final : public Provider {
public:
    FileProvider(Db_Handle db, std::string path) : db_(std::move(db)), path_(std::move(path)) {
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0) opened_ = File_Id{st.st_dev, st.st_ino};
    }
    ~FileProvider() override {
        for (File_Cursor* c : cursors_) c->Detach();
    }
    FileProvider(const FileProvider&) = delete;
    FileProvider& operator=(const FileProvider&) = delete;

    void Execute(std::string_view sql, const std::vector<Parameter>& params, ResultSet& result,
                 long& affected) override {
        affected = -1;
        Statement_For s;
        if (!Find_Statement(sql, s)) return Select_Into(jet::Rewrite(sql), params, affected);
        Run(s.st, params, result, affected, s.columns);
    }

    std::unique_ptr<Cursor> Open_Cursor(std::string_view sql, const std::vector<Parameter>& params,
                                        ResultSet& columns) override {
        Statement_For s;
        if (!Find_Statement(sql, s)) {
            long affected = -1;
            Select_Into(jet::Rewrite(sql), params, affected);
            return nullptr;
        }
        if (s.busy) *s.busy = true;
        auto cursor = std::make_unique<File_Cursor>(this, s.st, s.busy, std::move(s.own));
        cursors_.push_back(cursor.get());
        if (!cursor->Start(params, columns)) return nullptr;
        return cursor;
    }

    void Begin(int level) override {
        if (level <= 1) {
            Require_Same_File();
            Exec_Kept(kBegin);
        } else {
            Exec(Savepoint_Forms(Engine::File, level).save);
        }
    }

    void Commit(int level) override {
        if (sqlite3_get_autocommit(db_.get())) {
            // SQLite ended the transaction itself after a failure (disk
            // full, I/O error); its work is gone and must not pass as saved.
            throw ProviderFailure{{ProviderError{adErrUnspecified,
                                                 "The transaction was ended by the database after an earlier "
                                                 "error; its changes were not saved.",
                                                 "25000", 0, kFileProviderSource}}};
        }
        if (level <= 1) {
            Require_Same_File();
            Exec_Kept(kCommit);
        } else {
            Exec(Savepoint_Forms(Engine::File, level).release);
        }
    }

    void Rollback(int level) override {
        if (sqlite3_get_autocommit(db_.get())) return;  // already rolled back by SQLite
        if (level <= 1) {
            Exec_Kept(kRollback);
        } else {
            for (const std::string& statement : Savepoint_Forms(Engine::File, level).undo) Exec(statement);
        }
    }

    std::string Source() const override { return kFileProviderSource; }
    Engine Server_Engine() const override { return Engine::File; }

    // For the cursors.
    [[noreturn]] void Fail(int code) const {
        ProviderError e = Map_Error(code, sqlite3_errmsg(db_.get()));
        if ((code & 0xff) == SQLITE_READONLY) e.description = Readonly_Message(path_, e.description);
        throw ProviderFailure{{std::move(e)}};
    }
    [[noreturn]] void Fail() const { Fail(sqlite3_extended_errcode(db_.get())); }

    // The dates' texts stay in date_texts_ until the next binding, which a
    // run's statement does not outlive (a cursor's are copied by SQLite).
    void Bind_All(sqlite3_stmt* st, const std::vector<Parameter>& params, sqlite3_destructor_type keep) {
        std::vector<std::string>& date_texts = date_texts_;
        const int expected = sqlite3_bind_parameter_count(st);
        if (expected != static_cast<int>(params.size())) {
            throw ProviderFailure{{ProviderError{
                adErrMissingParameter,
                expected > static_cast<int>(params.size()) ? "No value given for one or more required parameters."
                                                           : "More parameters were given than the statement has.",
                "07002", 0, kFileProviderSource}}};
        }
        if (date_texts.size() < params.size()) date_texts.resize(params.size());
        for (int i = 0; i < expected; ++i)
            Bind(st, i + 1, params[static_cast<size_t>(i)].Value, date_texts[static_cast<size_t>(i)], keep);
    }

    void Forget(File_Cursor* cursor) { std::erase(cursors_, cursor); }

private:
    struct Cached {
        Stmt_Handle stmt;
        std::uint64_t used = 0;
        bool busy = false;  // a cursor or a running execution has it
        Description columns;
    };
    static constexpr size_t kCacheSize = 128;

    // In WAL mode SQLite goes on writing to a file whose folder was deleted
    // (or that was replaced) and reports success: every later save would be
    // lost.  So each write transaction first checks the file is still the
    // one opened: same device and inode, still linked under its name.
    void Require_Same_File() const {
        int moved = 0;
        // SQLite compares the inode of its open file with the name's (one
        // stat of the name); where it cannot say, the file is compared
        // with the one opened.
        const bool asked = sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK;
        if (!asked) moved = 0;
        if (!asked && opened_) {
            struct stat st {};
            moved = ::stat(path_.c_str(), &st) != 0 || st.st_dev != opened_->device || st.st_ino != opened_->inode;
        }
        if (!moved) return;
        throw ProviderFailure{{ProviderError{
            adErrUnspecified,
            "The database file " + path_ +
                " has been deleted, moved or replaced since it was opened, so nothing can be saved to it. Put the "
                "file back and start the program again.",
            "HY000", SQLITE_READONLY_DBMOVED, kFileProviderSource}}};
    }

    // The statement to run a text with: the cached one, or, while that one
    // is busy, one of its own.
    struct Statement_For {
        sqlite3_stmt* st = nullptr;
        bool* busy = nullptr;
        Stmt_Handle own;
        Description* columns = nullptr;  // the cached statement's
    };

    // False for SELECT ... INTO, which is never cached.
    bool Find_Statement(std::string_view sql, Statement_For& s) {
        if (Cached* entry = Lookup(sql)) {
            if (!entry->busy) {
                s.st = entry->stmt.get();
                s.busy = &entry->busy;
                s.columns = &entry->columns;
                return true;
            }
            s.own = Prepare(jet::Rewrite(sql).sql);
            s.st = s.own.get();
            return true;
        }
        jet::Rewritten rewritten = jet::Rewrite(sql);
        if (!rewritten.into_table.empty()) return false;
        Cached* entry = Store(sql, Prepare(rewritten.sql));
        s.st = entry->stmt.get();
        s.busy = &entry->busy;
        s.columns = &entry->columns;
        return true;
    }

    // The statements that begin and end a transaction, prepared once: a
    // short save (a submit, a lock) would otherwise parse two of them each
    // time.
    enum Kept { kBegin, kCommit, kRollback };
    void Exec_Kept(Kept which) {
        static constexpr const char* kTexts[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK"};
        Stmt_Handle& st = kept_[which];
        if (!st) st = Prepare(kTexts[which]);
        // The failure is read before the statement is reset on the way out.
        Stmt_Use use(st.get());
        if (sqlite3_step(st.get()) != SQLITE_DONE) Fail();
    }

    void Exec(const std::string& sql) {
        const int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) Fail(sqlite3_extended_errcode(db_.get()));
    }

    Stmt_Handle Prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
        Stmt_Handle st(raw);
        if (rc != SQLITE_OK) Fail(sqlite3_extended_errcode(db_.get()));
        if (!st) {
            throw ProviderFailure{{ProviderError{adErrNoCommandText, "Command text was not set for the command object.",
                                                 "HY000", 0, kFileProviderSource}}};
        }
        if (tail && !sql::Trim(std::string_view(tail)).empty() && sql::Trim(std::string_view(tail)) != ";") {
            throw ProviderFailure{{ProviderError{adErrStatementFailed, "Characters found after end of SQL statement.",
                                                 "42000", 0, kFileProviderSource}}};
        }
        return st;
    }

    Cached* Lookup(std::string_view sql) {
        // A loop runs one text again and again: compare before hashing.
        if (last_ && last_key_ == sql) {
            last_->used = ++clock_;
            return last_;
        }
        auto it = cache_.find(sql);
        if (it == cache_.end()) return nullptr;
        it->second.used = ++clock_;
        last_key_ = it->first;
        last_ = &it->second;
        return last_;
    }

    Cached* Store(std::string_view sql, Stmt_Handle st) {
        if (cache_.size() >= kCacheSize) {
            // The least recently used that no cursor holds.
            auto oldest = cache_.end();
            for (auto it = cache_.begin(); it != cache_.end(); ++it)
                if (!it->second.busy && (oldest == cache_.end() || it->second.used < oldest->second.used)) oldest = it;
            if (oldest != cache_.end()) {
                if (&oldest->second == last_) last_ = nullptr;
                cache_.erase(oldest);
            }
        }
        auto [it, inserted] = cache_.emplace(std::string(sql), Cached{std::move(st), ++clock_, false, {}});
        (void)inserted;
        return &it->second;
    }

    void Run(sqlite3_stmt* st, const std::vector<Parameter>& params, ResultSet& result, long& affected,
             Description* kept = nullptr) {
        Stmt_Use use(st);
        Bind_All(st, params, SQLITE_STATIC);
        const sqlite3_int64 before = sqlite3_total_changes64(db_.get());
        // The columns are read after the first step: a cached statement is
        // prepared again inside it when the schema changed (a work table
        // made anew with other columns), and only then are they right.
        int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail();
        Describe(st, kept, result, kinds_);
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) Append_Row(result, st, kinds_);
        if (rc != SQLITE_DONE) Fail();
        Type_Untyped_Columns(result, kinds_);
        if (kinds_.empty() && !sqlite3_stmt_readonly(st))
            affected = sqlite3_total_changes64(db_.get()) != before ? static_cast<long>(sqlite3_changes64(db_.get())) : 0;
    }

    // SELECT ... INTO t: a temporary table private to this connection (two
    // desktops never see each other's work tables), with the declared types
    // of the selected columns so its dates still read as dates.
    void Select_Into(const jet::Rewritten& rewritten, const std::vector<Parameter>& params, long& affected) {
        Stmt_Handle select = Prepare(rewritten.sql);
        std::string create = "CREATE TEMP TABLE " + rewritten.into_table + " (";
        const int columns = sqlite3_column_count(select.get());
        for (int i = 0; i < columns; ++i) {
            std::string name = sqlite3_column_name(select.get(), i);
            std::string quoted = "\"";
            for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            quoted += "\"";
            const char* declared = sqlite3_column_decltype(select.get(), i);
            if (i) create += ", ";
            create += quoted;
            if (declared && *declared) create += std::string(" ") + declared;
        }
        create += ")";
        select.reset();
        Exec(create);
        Stmt_Handle insert = Prepare("INSERT INTO " + rewritten.into_table + " " + rewritten.sql);
        ResultSet ignored;
        try {
            Run(insert.get(), params, ignored, affected);
        } catch (...) {
            // Leave no half-made table behind a failed fill.
            sqlite3_exec(db_.get(), ("DROP TABLE temp." + rewritten.into_table).c_str(), nullptr, nullptr, nullptr);
            throw;
        }
    }

    struct File_Id {
        dev_t device;
        ino_t inode;
    };

    Db_Handle db_;  // declared first: statements are finalised before it closes
    std::string path_;
    std::optional<File_Id> opened_;  // the file as it was opened
    std::unordered_map<std::string, Cached, sql::Text_Hash, sql::Text_Equal> cache_;
    std::uint64_t clock_ = 0;
    Cached* last_ = nullptr;  // the entry found last, and its text (the map's own key)
    std::string_view last_key_;
    std::vector<Column_Kind> kinds_;  // the running statement's, kept for its buffer
    std::vector<std::string> date_texts_;  // its bound dates
    std::vector<File_Cursor*> cursors_;
    Stmt_Handle kept_[3];  // begin, commit, rollback
};

File_Cursor::~File_Cursor() {
    Finish();
    if (owner_) owner_->Forget(this);
}

bool File_Cursor::Start(const std::vector<Parameter>& params, ResultSet& row) {
    owner_->Bind_All(st_, params, SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) owner_->Fail();
    Describe(st_, row, kinds_);
    if (kinds_.empty()) {
        Finish();
        return false;
    }
    if (rc == SQLITE_ROW) {
        Append_Row(row, st_, kinds_);
        Type_Untyped_Columns(row, kinds_);
        pending_ = true;
    } else {
        Finish();
    }
    return true;
}

bool File_Cursor::Next(ResultSet& row) {
    if (pending_) {
        pending_ = false;
        return true;
    }
    if (failure_) {
        ProviderFailure failure = std::move(*failure_);
        failure_.reset();
        throw failure;
    }
    if (!st_) {
        if (!detached_) return false;
        throw ProviderFailure{{ProviderError{adErrObjectClosed, "Operation is not allowed when the object is closed.",
                                             "08003", 0, kFileProviderSource}}};
    }
    row.Clear_Rows();
    // A few rows at a time, more as the reading goes on: the engine's
    // steps run back to back, and a reading stopped at its first rows
    // reads hardly any ahead.
    const size_t want = ahead_;
    if (ahead_ < kMost_Ahead) ahead_ *= 2;
    size_t got = 0;
    while (got < want) {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            Append_Row(row, st_, kinds_);
            ++got;
            continue;
        }
        if (rc == SQLITE_DONE) {
            Finish();
            break;
        }
        try {
            owner_->Fail();
        } catch (ProviderFailure& failure) {
            Finish();
            if (got == 0) throw;
            // The rows read before the failure come first.
            failure_ = std::move(failure);
        }
        break;
    }
    return got > 0;
}

}  // namespace

std::unique_ptr<Provider> Open_File_Provider(const std::string& path, const FileOptions& options) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (options.create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Db_Handle db(raw);
    auto fail = [&](int code, std::string message) -> void {
        ProviderError e = Map_Error(code, std::move(message));
        e.number = adErrUnspecified;
        throw ProviderFailure{{e}};
    };
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) == SQLITE_CANTOPEN) fail(rc, "Could not find file '" + path + "'.");
        const std::string message = db ? sqlite3_errmsg(db.get()) : "out of memory";
        fail(rc, (rc & 0xff) == SQLITE_READONLY ? Readonly_Message(path, message) : message);
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), options.busy_timeout_ms);
    // WAL lets readers go on while one desktop writes; NORMAL syncing in WAL
    // keeps every commit atomic.  Foreign keys stay off, as in Jet files
    // without enforced relationships.
    //
    // A desktop closing the file's last connection checkpoints and removes
    // the log under an exclusive lock; an opener that meets it is told
    // "database is locked" by the journal pragma without the busy handler
    // being asked, so it waits here as long as a statement would.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.busy_timeout_ms);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=OFF"}) {
        char* message = nullptr;
        int prc = sqlite3_exec(db.get(), pragma, nullptr, nullptr, &message);
        while (((prc & 0xff) == SQLITE_BUSY || (prc & 0xff) == SQLITE_LOCKED) &&
               std::chrono::steady_clock::now() < give_up) {
            sqlite3_free(message);
            message = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            prc = sqlite3_exec(db.get(), pragma, nullptr, nullptr, &message);
        }
        if (prc != SQLITE_OK) {
            const std::string text = message ? message : sqlite3_errmsg(db.get());
            sqlite3_free(message);
            const int code = sqlite3_extended_errcode(db.get());
            fail(code, (code & 0xff) == SQLITE_READONLY ? Readonly_Message(path, text) : text);
        }
    }
    jet::Register_Functions(db.get());
    return std::make_unique<FileProvider>(std::move(db), path);
}

}  // namespace ado
