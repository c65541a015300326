// What the benchmark programs share: the clock and medians, the run of a
// service's way against the direct way, ADO parameters and multi-row
// inserts for generating data, a scratch PostgreSQL schema, and the direct
// runs of statements through sqlite3's and ODBC's own calls.
#pragma once

#include <errno.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ado/Connection.h"
#include "ado/JetFunctions.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace bench {

inline double Now_Ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Says why under the program's name and ends it.
[[noreturn]] inline void Die(const std::string& why) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    std::exit(1);
}

// An error a run trapped, as the benchmark's failure.
[[noreturn]] inline void Die_Of(const vb::Error& e) {
    Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
}

// The file database's run, then PostgreSQL's where HOURVANE_TEST_PG names a
// server; HV_BENCH_ENGINE=file or =pg runs only that one.  A trapped error
// ends the benchmark.
template <class File_Run, class Pg_Run>
void Run_Engines(File_Run&& run_file, Pg_Run&& run_pg) {
    const char* only = std::getenv("HV_BENCH_ENGINE");
    const std::string engine = only ? only : "";
    try {
        if (engine != "pg") run_file();
        const char* server = std::getenv("HOURVANE_TEST_PG");
        if (engine != "file" && server && *server) run_pg(std::string(server));
    } catch (const vb::Error& e) {
        Die_Of(e);
    }
}

// The repeats a window benchmark was asked for (its one argument), or
// `fallback`.
inline int Repeats_Argument(int argc, char** argv, int fallback, const char* name) {
    const int repeats = argc > 1 ? std::atoi(argv[1]) : fallback;
    if (repeats < 1) Die(std::string("usage: ") + name + " [repeats]");
    return repeats;
}

template <class F>
double Timed(F&& f) {
    const double t0 = Now_Ms();
    f();
    return Now_Ms() - t0;
}

// The machine's load average over the last minute (/proc/loadavg): a
// shared machine's figures mean little without it.
inline double Load_Average() {
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

struct Result {
    const char* what;
    double service_ms, raw_ms;
    double load = Load_Average();  // when the figure was taken
    int repeats = 1;               // the runs each median is of
};

// Each repetition runs the service's way and then the direct way, so both
// meet the same load of a shared machine; each side reports the time of
// its own work only (set-up and putting back are outside it).
template <class S, class R>
Result Compare(const char* what, int repeats, S&& service, R&& direct) {
    std::vector<double> service_times, direct_times;
    for (int i = 0; i < repeats; ++i) {
        service_times.push_back(service(i));
        direct_times.push_back(direct(i));
    }
    return {what, Median(std::move(service_times)), Median(std::move(direct_times)), Load_Average(), repeats};
}

// The table of medians, the first column `width` wide, each row with the
// number of runs its medians are of.
inline void Print_Results(const std::vector<Result>& results, int width) {
    const bool same = std::all_of(results.begin(), results.end(),
                                  [&](const Result& r) { return r.repeats == results.front().repeats; });
    const std::string title =
        same && !results.empty() ? "median of " + std::to_string(results.front().repeats) : "median of each row's runs";
    std::printf("  %-*s %12s %12s %8s %6s %6s\n", width, title.c_str(), "service ms", "direct ms", "ratio", "load",
                "runs");
    for (const Result& r : results)
        std::printf("  %-*s %12.3f %12.3f %8.2f %6.1f %6d\n", width, r.what, r.service_ms, r.raw_ms,
                    r.service_ms / r.raw_ms, r.load, r.repeats);
}

// ---- generating data through ADO -------------------------------------------

inline ado::Parameter P_Long(long v) { return General::Long_Param(v); }
inline ado::Parameter P_Text(const std::string& v) { return General::Text_Param(v); }
inline ado::Parameter P_Double(double v) { return ado::CreateParameter("", ado::adDouble, vb::Variant(v)); }
inline ado::Parameter P_Date(vb::Date v) { return ado::CreateParameter("", ado::adDate, vb::Variant(v)); }
inline ado::Parameter P_Null_Date() { return ado::CreateParameter("", ado::adDate, vb::Variant(vb::Null)); }

// "INSERT INTO t (cols) VALUES (?,..),(?,..)" for `rows` rows.
inline std::string Multi_Insert(const std::string& head, int columns, long rows) {
    std::string one = "(";
    for (int c = 0; c < columns; ++c) one += c ? ",?" : "?";
    one += ")";
    std::string sql = head + " VALUES ";
    for (long r = 0; r < rows; ++r) sql += (r ? "," : "") + one;
    return sql;
}

// Rows numbered `first` on, `count` of them, put in through multi-row
// inserts of at most `batch` rows; `values(r, params)` adds row r's values.
template <class Row_Values>
void Insert_Rows(ado::Connection& cn, const std::string& head, int columns, long count, Row_Values&& values,
                 long batch = 200, long first = 1) {
    for (long from = first; from < first + count; from += batch) {
        const long n = std::min(batch, first + count - from);
        std::vector<ado::Parameter> params;
        for (long r = from; r < from + n; ++r) values(r, params);
        cn.Execute(Multi_Insert(head, columns, n), params);
    }
}

// A new empty database file in a folder of its own under the temporary
// folder (the provider opens files, it does not make them).
inline std::filesystem::path Scratch_Database(const std::string& prefix) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "bench.db";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_close(db);
    return file;
}

// The scratch database's folder removed, or kept (and named) while
// HV_BENCH_KEEP is set.
inline void Drop_Scratch(const std::filesystem::path& file) {
    if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
    else std::filesystem::remove_all(file.parent_path());
}

// A schema of its own on a PostgreSQL server for one run, dropped at the
// end, or kept (and named) while HV_BENCH_KEEP is set.
class Pg_Schema {
public:
    Pg_Schema(std::string server, const std::string& prefix) {
        if (!server.empty() && server.back() != ';') server += ';';
        schema_ = prefix + std::to_string(::getpid());
        admin_.Open(server);
        admin_.Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        admin_.Execute("CREATE SCHEMA " + schema_);
        connection_string_ = server + "ConnSettings=SET search_path TO " + schema_ + ";";
    }
    ~Pg_Schema() {
        if (std::getenv("HV_BENCH_KEEP")) {
            std::printf("kept schema %s\n", schema_.c_str());
            return;
        }
        try {
            admin_.Execute("DROP SCHEMA IF EXISTS " + schema_ + " CASCADE");
        } catch (...) {
            std::fprintf(stderr, "%s: could not drop schema %s\n", program_invocation_short_name, schema_.c_str());
        }
    }
    Pg_Schema(const Pg_Schema&) = delete;
    Pg_Schema& operator=(const Pg_Schema&) = delete;

    const std::string& Connection_String() const { return connection_string_; }

private:
    ado::Connection admin_;
    std::string schema_;
    std::string connection_string_;
};

// ---- direct runs -------------------------------------------------------------

// A value to bind: whole number, double, text or date.
struct Raw_Value {
    enum Kind { Int, Real, Text, Date } kind = Int;
    long i = 0;
    double d = 0;
    std::string text{};
    vb::Date date{};
};
inline Raw_Value I(long v) { return {Raw_Value::Int, v}; }
inline Raw_Value Real(double v) { return {Raw_Value::Real, 0, v}; }
inline Raw_Value T(std::string v) { return {Raw_Value::Text, 0, 0, std::move(v)}; }
inline Raw_Value D(vb::Date v) { return {Raw_Value::Date, 0, 0, {}, v}; }

// Storage for direct runs' rows, in pieces of a few sizes taken back into
// the thread's free lists when a row goes: a large result read and dropped
// again and again then takes no fresh pages from the system each time
// (the service's results keep their blocks the same way).
class Raw_Pool {
public:
    // A piece of at least `bytes`; `bytes` becomes its whole size.
    static char* Take(size_t& bytes) {
        const size_t k = Class_Of(bytes);
        bytes = size_t{kSmallest} << k;
        if (k >= kClasses) return static_cast<char*>(::operator new(bytes));
        std::vector<char*>& free = Lists()[k];
        if (free.empty()) return static_cast<char*>(::operator new(bytes));
        char* piece = free.back();
        free.pop_back();
        return piece;
    }
    static void Give(char* piece, size_t bytes) {
        const size_t k = Class_Of(bytes);
        if (k >= kClasses) ::operator delete(piece);
        else Lists()[k].push_back(piece);
    }

private:
    static constexpr size_t kSmallest = 64, kClasses = 12;  // 64 bytes to 128 KB
    static size_t Class_Of(size_t bytes) {
        size_t k = 0;
        while ((size_t{kSmallest} << k) < bytes) ++k;
        return k;
    }
    // Kept for the thread's life: what a run read once it reads again.
    struct Free_Lists {
        std::vector<char*> by_class[kClasses];
        Free_Lists() = default;
        Free_Lists(const Free_Lists&) = delete;
        Free_Lists& operator=(const Free_Lists&) = delete;
        ~Free_Lists() {
            for (const std::vector<char*>& pieces : by_class)
                for (char* piece : pieces) ::operator delete(piece);
        }
    };
    static std::vector<char*>* Lists() {
        thread_local Free_Lists lists;
        return lists.by_class;
    }
};

// One cell as a direct run reads it: Null, a whole number, a real number,
// a text (its bytes in its row's buffer) or a date and time (its parts).
struct Raw_Cell {
    enum Kind : std::uint32_t { Null, Whole, Real, String, Stamp };
    union {
        long long whole;  // Whole; Stamp: its parts, packed by Pack_Stamp
        double real;
    };
    std::uint32_t offset;  // String: its first byte in the row's buffer; Stamp: the nanoseconds
    std::uint32_t size : 29;
    std::uint32_t kind : 3;

    static long long Pack_Stamp(int year, int month, int day, int hour, int minute, int second) {
        return ((((static_cast<long long>(year) * 16 + month) * 32 + day) * 32 + hour) * 64 + minute) * 64 + second;
    }
};
static_assert(sizeof(Raw_Cell) == 16, "a cell stays two words");

// A row as a direct run reads it: its cells as the engine typed them, and
// their texts, side by side in one buffer of the pool.  A number stays the
// number the engine handed over; a cell becomes a std::string only when a
// caller asks for one, so reading a row costs no formatting and no
// allocation a cell.
class Raw_Row {
public:
    Raw_Row() = default;
    Raw_Row(Raw_Row&& other) noexcept { Swap(other); }
    Raw_Row& operator=(Raw_Row&& other) noexcept {
        Swap(other);
        return *this;
    }
    ~Raw_Row() {
        if (data_) Raw_Pool::Give(data_, capacity_);
    }

    size_t Size() const { return columns_; }
    Raw_Cell::Kind Type(size_t c) const { return static_cast<Raw_Cell::Kind>(Cells()[c].kind); }
    bool Is_Null(size_t c) const { return Type(c) == Raw_Cell::Null; }
    // A text cell's bytes ("" for any other).
    std::string_view View(size_t c) const {
        const Raw_Cell& cell = Cells()[c];
        return cell.kind == Raw_Cell::String ? std::string_view(data_ + cell.offset, cell.size) : std::string_view();
    }
    // The cell's value as a number (a text read as one; 0 for Null).
    double Number(size_t c) const {
        const Raw_Cell& cell = Cells()[c];
        switch (cell.kind) {
            case Raw_Cell::Whole: return static_cast<double>(cell.whole);
            case Raw_Cell::Real: return cell.real;
            case Raw_Cell::Stamp: {
                const Stamp_Parts t = Parts(cell);
                return vb::DateSerial(t.year, t.month, t.day).Serial() +
                       (t.hour * 3600.0 + t.minute * 60.0 + t.second + cell.offset / 1e9) / 86400.0;
            }
            case Raw_Cell::String: {
                std::string_view text = View(c);
                while (!text.empty() && (text.front() == ' ' || text.front() == '+')) text.remove_prefix(1);
                double value = 0;
                std::from_chars(text.data(), text.data() + text.size(), value);
                return value;
            }
            default: return 0;
        }
    }
    // The cell's text ("" for Null; a number as its shortest digits, a
    // whole one held as a double without a fraction), made on first ask.
    const std::string& operator[](size_t c) const {
        if (shown_.size() < columns_) {
            shown_.resize(columns_);
            is_shown_.assign(columns_, 0);
        }
        std::string& text = shown_[c];
        if (!is_shown_[c]) {
            Write(c, text);
            is_shown_[c] = 1;
        }
        return text;
    }

    // ---- filled by the direct runs ----
    // Empties the row for `columns` cells.
    void Start(size_t columns) {
        const size_t cells = columns * sizeof(Raw_Cell);
        if (cells > capacity_) Grow(cells, 0);
        columns_ = static_cast<std::uint32_t>(columns);
        used_ = static_cast<std::uint32_t>(cells);
        if (!is_shown_.empty()) std::fill(is_shown_.begin(), is_shown_.end(), 0);
    }
    void Set_Null(size_t c) { Set(c, Raw_Cell::Null); }
    void Set_Whole(size_t c, long long value) { Set(c, Raw_Cell::Whole).whole = value; }
    void Set_Real(size_t c, double value) { Set(c, Raw_Cell::Real).real = value; }
    void Set_Stamp(size_t c, int year, int month, int day, int hour, int minute, int second,
                   std::uint32_t nanoseconds) {
        Raw_Cell& cell = Set(c, Raw_Cell::Stamp);
        cell.whole = Raw_Cell::Pack_Stamp(year, month, day, hour, minute, second);
        cell.offset = nanoseconds;
    }
    void Set_Text(size_t c, const char* text, size_t size) {
        if (used_ + size > capacity_) Grow(used_ + size, used_);
        std::memcpy(data_ + used_, text, size);
        Raw_Cell& cell = Set(c, Raw_Cell::String);
        cell.offset = used_;
        cell.size = static_cast<std::uint32_t>(size);
        used_ += static_cast<std::uint32_t>(size);
    }

private:
    struct Stamp_Parts {
        int year, month, day, hour, minute, second;
    };
    static Stamp_Parts Parts(const Raw_Cell& cell) {
        long long v = cell.whole;
        Stamp_Parts t{};
        t.second = static_cast<int>(v % 64), v /= 64;
        t.minute = static_cast<int>(v % 64), v /= 64;
        t.hour = static_cast<int>(v % 32), v /= 32;
        t.day = static_cast<int>(v % 32), v /= 32;
        t.month = static_cast<int>(v % 16);
        t.year = static_cast<int>(v / 16);
        return t;
    }
    const Raw_Cell* Cells() const { return reinterpret_cast<const Raw_Cell*>(data_); }
    Raw_Cell& Set(size_t c, Raw_Cell::Kind kind) {
        Raw_Cell& cell = reinterpret_cast<Raw_Cell*>(data_)[c];
        cell.kind = kind;
        cell.size = 0;
        return cell;
    }
    // A buffer of at least `need` bytes, keeping the first `keep`.
    void Grow(size_t need, size_t keep) {
        size_t bytes = std::max<size_t>(need, 2 * size_t{capacity_});
        char* bigger = Raw_Pool::Take(bytes);
        if (data_) {
            std::memcpy(bigger, data_, keep);
            Raw_Pool::Give(data_, capacity_);
        }
        data_ = bigger;
        capacity_ = static_cast<std::uint32_t>(bytes);
    }
    void Write(size_t c, std::string& text) const {
        const Raw_Cell& cell = Cells()[c];
        char digits[32];
        const char* end = digits;
        switch (cell.kind) {
            case Raw_Cell::String: text.assign(data_ + cell.offset, cell.size); return;
            case Raw_Cell::Null: text.clear(); return;
            case Raw_Cell::Whole: end = std::to_chars(digits, digits + sizeof digits, cell.whole).ptr; break;
            case Raw_Cell::Stamp: {
                // As the server writes a timestamp: the fraction without trailing zeros.
                const Stamp_Parts t = Parts(cell);
                int n = std::snprintf(digits, sizeof digits, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                                      t.hour, t.minute, t.second);
                if (cell.offset) {
                    std::uint32_t fraction = cell.offset;
                    int places = 9;
                    while (fraction % 10 == 0) fraction /= 10, --places;
                    n += std::snprintf(digits + n, sizeof digits - static_cast<size_t>(n), ".%0*u", places, fraction);
                }
                end = digits + n;
                break;
            }
            default:
                if (cell.real >= -9e15 && cell.real <= 9e15 &&
                    cell.real == static_cast<double>(static_cast<long long>(cell.real)))
                    end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(cell.real)).ptr;
                else end = std::to_chars(digits, digits + sizeof digits, cell.real).ptr;
                break;
        }
        text.assign(digits, static_cast<size_t>(end - digits));
    }
    void Swap(Raw_Row& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(capacity_, other.capacity_);
        std::swap(used_, other.used_);
        std::swap(columns_, other.columns_);
        shown_.swap(other.shown_);
        is_shown_.swap(other.is_shown_);
    }

    char* data_ = nullptr;  // the cells, then their texts
    std::uint32_t capacity_ = 0, used_ = 0, columns_ = 0;
    mutable std::vector<std::string> shown_;  // texts callers asked for
    mutable std::vector<char> is_shown_;
};

using Raw_Visit = std::function<void(const Raw_Row&)>;

// Where a direct run puts the rows it reads: nowhere, kept in a vector, or
// each read into one row that is handed on and used again (the read to
// set beside a service that hands its rows on one at a time).
class Raw_Rows {
public:
    Raw_Rows() = default;
    explicit Raw_Rows(std::vector<Raw_Row>* rows) : rows_(rows) {}
    explicit Raw_Rows(const Raw_Visit& visit) : visit_(&visit) {}

    bool Wanted() const { return rows_ || visit_; }
    // The row to read the next one into, `columns` cells wide.
    Raw_Row& Next(size_t columns) {
        Raw_Row& row = rows_ ? rows_->emplace_back() : row_;
        row.Start(columns);
        return row;
    }
    void Done() {
        if (visit_) (*visit_)(row_);
    }

private:
    std::vector<Raw_Row>* rows_ = nullptr;
    const Raw_Visit* visit_ = nullptr;
    Raw_Row row_;
};

class Raw {
public:
    virtual ~Raw() = default;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    // Runs one statement; fills `rows` (when given) when it returns rows;
    // the number of rows changed otherwise.
    long Exec(const std::string& sql, const std::vector<Raw_Value>& params, std::vector<Raw_Row>* rows = nullptr) {
        Raw_Rows target(rows);
        return Run(sql, params, target);
    }
    // Runs one query, handing each row to `visit` as it is read.
    void Each(const std::string& sql, const std::vector<Raw_Value>& params, const Raw_Visit& visit) {
        Raw_Rows target(visit);
        Run(sql, params, target);
    }

protected:
    virtual long Run(const std::string& sql, const std::vector<Raw_Value>& params, Raw_Rows& rows) = 0;
};

// sqlite3's C calls, each statement prepared once and kept, each cell read
// by its own type (a number kept as the number it is, without sqlite3's
// conversion to text and its copy of the value).
class Raw_Sqlite final : public Raw {
public:
    // `wal`: the write-ahead log with normal syncing, as the provider opens it.
    // Opened as the provider opens its file: without SQLite's own mutex.
    explicit Raw_Sqlite(const std::string& file, bool wal = false) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            Die("cannot open " + file);
        ado::jet::Register_Functions(db_);  // the case-blind collation, UCASE and LIKE
        sqlite3_busy_timeout(db_, 5000);
        if (wal) {
            Plain("PRAGMA journal_mode=WAL");
            Plain("PRAGMA synchronous=NORMAL");
        }
    }
    ~Raw_Sqlite() override {
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    Raw_Sqlite(const Raw_Sqlite&) = delete;
    Raw_Sqlite& operator=(const Raw_Sqlite&) = delete;

    sqlite3* Handle() const { return db_; }

    void Plain(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Die(sqlite3_errmsg(db_));
    }
    void Begin() override { Plain("BEGIN IMMEDIATE"); }
    void Commit() override { Plain("COMMIT"); }
    void Rollback() override { Plain("ROLLBACK"); }
protected:
    long Run(const std::string& sql, const std::vector<Raw_Value>& params, Raw_Rows& rows) override {
        sqlite3_stmt*& st = cache_[sql];
        if (!st && sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
            Die(sqlite3_errmsg(db_));
        for (size_t n = 0; n < params.size(); ++n) {
            const int at = static_cast<int>(n + 1);
            const Raw_Value& p = params[n];
            switch (p.kind) {
                case Raw_Value::Int:
                    sqlite3_bind_int64(st, at, p.i);
                    break;
                case Raw_Value::Real:
                    sqlite3_bind_double(st, at, p.d);
                    break;
                case Raw_Value::Text:
                    sqlite3_bind_text(st, at, p.text.c_str(), static_cast<int>(p.text.size()), SQLITE_STATIC);
                    break;
                case Raw_Value::Date: {
                    const std::string iso = vb::To_Iso_Text(p.date);
                    sqlite3_bind_text(st, at, iso.c_str(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
                    break;
                }
            }
        }
        int rc;
        const int columns = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!rows.Wanted()) continue;
            Raw_Row& row = rows.Next(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                const auto at = static_cast<size_t>(c);
                switch (sqlite3_column_type(st, c)) {
                    case SQLITE_NULL:
                        row.Set_Null(at);
                        break;
                    case SQLITE_INTEGER:
                        row.Set_Whole(at, sqlite3_column_int64(st, c));
                        break;
                    case SQLITE_FLOAT:
                        row.Set_Real(at, sqlite3_column_double(st, c));
                        break;
                    default:
                        row.Set_Text(at, reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                     static_cast<size_t>(sqlite3_column_bytes(st, c)));
                        break;
                }
            }
            rows.Done();
        }
        if (rc != SQLITE_DONE) Die(sqlite3_errmsg(db_));
        sqlite3_reset(st);
        if (!params.empty()) sqlite3_clear_bindings(st);
        return sqlite3_changes(db_);
    }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

// ODBC's own calls as a careful engineer makes them: a statement without
// values goes to the server as a plain query, one with values is prepared
// once and keeps its handle; the columns are bound once per statement and
// fetched 256 rows a block: whole numbers, reals and dates into their own
// C types, as the values they are, other values as text.
class Raw_Odbc final : public Raw {
public:
    explicit Raw_Odbc(const std::string& connection_string) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        SQLCHAR out[1024];
        SQLSMALLINT out_len = 0;
        std::string text = connection_string;
        const SQLRETURN r = SQLDriverConnect(dbc_, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, out,
                                             sizeof out, &out_len, SQL_DRIVER_NOPROMPT);
        if (!SQL_SUCCEEDED(r)) Fail(SQL_HANDLE_DBC, dbc_, "connect");
    }
    ~Raw_Odbc() override {
        for (auto& [sql, st] : statements_) SQLFreeHandle(SQL_HANDLE_STMT, st.handle);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Raw_Odbc(const Raw_Odbc&) = delete;
    Raw_Odbc& operator=(const Raw_Odbc&) = delete;

    void Begin() override {
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    void Commit() override { End(SQL_COMMIT); }
    void Rollback() override { End(SQL_ROLLBACK); }
protected:
    long Run(const std::string& sql, const std::vector<Raw_Value>& params, Raw_Rows& rows) override {
        Statement& st = statements_[sql];
        if (!st.handle) {
            SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st.handle);
            SQLSetStmtAttr(st.handle, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
            SQLSetStmtAttr(st.handle, SQL_ATTR_ROWS_FETCHED_PTR, &st.fetched, 0);
            if (!params.empty()) {
                std::string text = sql;
                if (!SQL_SUCCEEDED(SQLPrepare(st.handle, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
                    Fail(SQL_HANDLE_STMT, st.handle, sql);
                st.prepared = true;
            }
        }
        Parameters values(params.size());
        if (!params.empty()) Bind_Parameters(st.handle, params, values);
        SQLRETURN r;
        if (st.prepared) {
            r = SQLExecute(st.handle);
        } else {
            std::string text = sql;
            r = SQLExecDirect(st.handle, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
        }
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) Fail(SQL_HANDLE_STMT, st.handle, sql);
        long changed = 0;
        SQLSMALLINT columns = 0;
        SQLNumResultCols(st.handle, &columns);
        if (columns > 0) {
            if (!st.bound) Bind_Columns(st, columns);
            Fetch_All(st, rows);
        } else {
            SQLLEN count = 0;
            SQLRowCount(st.handle, &count);
            changed = static_cast<long>(count);
        }
        SQLFreeStmt(st.handle, SQL_CLOSE);
        if (!params.empty()) SQLFreeStmt(st.handle, SQL_RESET_PARAMS);
        return changed;
    }

private:
    static constexpr SQLULEN kBlock = 256;
    // A column's buffer: up to four UTF-8 bytes a character and the
    // terminator where its size is known and short; longer texts are read
    // again whole.
    static constexpr SQLULEN kLongest_Bound = 2000;
    static constexpr SQLLEN kUnknown_Width = 4 * 128 + 1;

    struct Column {
        SQLSMALLINT c_type = SQL_C_CHAR;
        SQLLEN width = 0;
        std::vector<char> cells;
        std::vector<SQLLEN> lengths;
    };
    struct Statement {
        SQLHSTMT handle = SQL_NULL_HSTMT;
        bool prepared = false;
        bool bound = false;
        SQLULEN fetched = 0;
        std::vector<Column> columns;
    };
    // The values a statement's parameters point at while it runs.
    struct Parameters {
        explicit Parameters(size_t n) : ints(n), doubles(n), stamps(n), lengths(n) {}
        std::vector<SQLINTEGER> ints;
        std::vector<SQLDOUBLE> doubles;
        std::vector<SQL_TIMESTAMP_STRUCT> stamps;
        std::vector<SQLLEN> lengths;
    };

    static void Bind_Parameters(SQLHSTMT st, const std::vector<Raw_Value>& params, Parameters& v) {
        for (size_t n = 0; n < params.size(); ++n) {
            const SQLUSMALLINT at = static_cast<SQLUSMALLINT>(n + 1);
            const Raw_Value& p = params[n];
            switch (p.kind) {
                case Raw_Value::Int:
                    v.ints[n] = static_cast<SQLINTEGER>(p.i);
                    SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &v.ints[n], 0, nullptr);
                    break;
                case Raw_Value::Real:
                    v.doubles[n] = p.d;
                    SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &v.doubles[n], 0,
                                     nullptr);
                    break;
                case Raw_Value::Text:
                    v.lengths[n] = static_cast<SQLLEN>(p.text.size());
                    SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 255, 0,
                                     const_cast<char*>(p.text.c_str()), 0, &v.lengths[n]);
                    break;
                case Raw_Value::Date: {
                    const vb::Date d = p.date;
                    v.stamps[n] = {static_cast<SQLSMALLINT>(vb::Year(d)), static_cast<SQLUSMALLINT>(vb::Month(d)),
                                   static_cast<SQLUSMALLINT>(vb::Day(d)), static_cast<SQLUSMALLINT>(vb::Hour(d)),
                                   static_cast<SQLUSMALLINT>(vb::Minute(d)), static_cast<SQLUSMALLINT>(vb::Second(d)),
                                   0};
                    SQLBindParameter(st, at, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0,
                                     &v.stamps[n], 0, nullptr);
                    break;
                }
            }
        }
    }

    void Bind_Columns(Statement& st, SQLSMALLINT columns) {
        st.columns.resize(static_cast<size_t>(columns));
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            SQLCHAR name[256];
            SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(st.handle, c, name, sizeof name, &name_length, &type, &size, &digits, &nullable);
            Column& col = st.columns[c - 1];
            const bool text = type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR ||
                              type == SQL_WCHAR || type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
            switch (type) {
                case SQL_TINYINT:
                case SQL_SMALLINT:
                case SQL_INTEGER:
                case SQL_BIGINT:
                    col.c_type = SQL_C_SBIGINT;
                    col.width = sizeof(SQLBIGINT);
                    break;
                case SQL_REAL:
                case SQL_FLOAT:
                case SQL_DOUBLE:
                    col.c_type = SQL_C_DOUBLE;
                    col.width = sizeof(SQLDOUBLE);
                    break;
                case SQL_TYPE_TIMESTAMP:
                case SQL_TYPE_DATE:
                case SQL_TIMESTAMP:
                case SQL_DATE:
                    col.c_type = SQL_C_TYPE_TIMESTAMP;
                    col.width = sizeof(SQL_TIMESTAMP_STRUCT);
                    break;
                default:
                    col.c_type = SQL_C_CHAR;
                    col.width = !text                                  ? 64
                                : size > 0 && size <= kLongest_Bound ? static_cast<SQLLEN>(4 * size + 1)
                                                                       : kUnknown_Width;
                    break;
            }
            col.cells.resize(static_cast<size_t>(col.width) * kBlock);
            col.lengths.resize(kBlock);
            if (!SQL_SUCCEEDED(SQLBindCol(st.handle, c, col.c_type, col.cells.data(), col.width, col.lengths.data())))
                Fail(SQL_HANDLE_STMT, st.handle, "bind");
        }
        st.bound = true;
    }

    void Fetch_All(Statement& st, Raw_Rows& rows) {
        const size_t columns = st.columns.size();
        for (;;) {
            const SQLRETURN r = SQLFetch(st.handle);
            if (r == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(r)) Fail(SQL_HANDLE_STMT, st.handle, "fetch");
            if (!rows.Wanted()) continue;
            for (SQLULEN k = 0; k < st.fetched; ++k) {
                Raw_Row& row = rows.Next(columns);
                for (size_t c = 0; c < columns; ++c) {
                    const Column& col = st.columns[c];
                    const SQLLEN length = col.lengths[k];
                    const char* at = col.cells.data() + static_cast<size_t>(col.width) * k;
                    if (length == SQL_NULL_DATA) {
                        row.Set_Null(c);
                    } else if (col.c_type == SQL_C_SBIGINT) {
                        SQLBIGINT v;
                        std::memcpy(&v, at, sizeof v);
                        row.Set_Whole(c, v);
                    } else if (col.c_type == SQL_C_DOUBLE) {
                        SQLDOUBLE v;
                        std::memcpy(&v, at, sizeof v);
                        row.Set_Real(c, v);
                    } else if (col.c_type == SQL_C_TYPE_TIMESTAMP) {
                        SQL_TIMESTAMP_STRUCT t;
                        std::memcpy(&t, at, sizeof t);
                        row.Set_Stamp(c, t.year, t.month, t.day, t.hour, t.minute, t.second, t.fraction);
                    } else if (length == SQL_NO_TOTAL || length >= col.width) {
                        const std::string whole = Read_Again(st.handle, k, c);
                        row.Set_Text(c, whole.data(), whole.size());
                    } else {
                        row.Set_Text(c, at, static_cast<size_t>(length));
                    }
                }
                rows.Done();
            }
        }
    }

    // A text longer than its bound buffer, read whole from its row.
    std::string Read_Again(SQLHSTMT st, SQLULEN k, size_t c) {
        if (!SQL_SUCCEEDED(SQLSetPos(st, static_cast<SQLSETPOSIROW>(k + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
            Fail(SQL_HANDLE_STMT, st, "position");
        std::string whole;
        char part[4096];
        for (;;) {
            SQLLEN length = 0;
            const SQLRETURN r = SQLGetData(st, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, part, sizeof part, &length);
            if (r == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(r)) Fail(SQL_HANDLE_STMT, st, "read");
            const bool more = length == SQL_NO_TOTAL || length >= static_cast<SQLLEN>(sizeof part);
            whole.append(part, more ? sizeof part - 1 : static_cast<size_t>(length));
            if (!more) break;
        }
        return whole;
    }

    void End(SQLSMALLINT completion) {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, completion);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    [[noreturn]] void Fail(SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
        SQLCHAR state[6], message[1024];
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
        Die(what + ": " + reinterpret_cast<char*>(message));
    }
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    std::unordered_map<std::string, Statement> statements_;
};

}  // namespace bench
