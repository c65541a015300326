// What the ADO layer costs over the engines' own C calls: 100 000
// parameterised inserts (id, name, amount, date) in one transaction, then a
// select of the 100 000 rows read to the end into plain structs, each done
// through platform/ado and directly.  The direct side opens the engine as
// the provider does (SQLite: NOMUTEX, WAL, NORMAL syncing; PostgreSQL: the
// same driver options) and uses the engine's fast forms: one prepared
// insert, and for PostgreSQL bound columns fetched in blocks, texts as the
// UTF-8 the Unicode driver hands over, as the provider reads them.
// Usage: ado_bench [rows] [runs]   (PostgreSQL too when HOURVANE_TEST_PG names a server;
// HV_BENCH_ENGINE=file or =pg runs one engine)
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "ado/Connection.h"
#include "ado/SqlScan.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// The direct and the ado reads both fill this struct, so copying the name and building the date
// are paid for on either side and the difference left is the layer's own.
struct Row {
    long id = 0;
    std::string name;
    double amount = 0;
    vb::Date created;
};

// The two tables differ in column types but keep the same names and order, so one insert and one
// select text serve both engines and both sides.
const char* kCreateFile =
    "CREATE TABLE tblBench (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Amount REAL, Created DATETIME)";
const char* kCreatePg =
    "CREATE TABLE tblBench (ID integer PRIMARY KEY, Name varchar(50), Amount double precision, Created timestamp(0))";
const char* kInsert = "INSERT INTO tblBench (ID, Name, Amount, Created) VALUES (?, ?, ?, ?)";
// Check_Rows relies on this order: it takes the last row read to be the one with the highest ID.
const char* kSelect = "SELECT ID, Name, Amount, Created FROM tblBench ORDER BY ID";

std::string Name_Of(long i) { return "Resource number " + std::to_string(i); }
// The day repeats every 1000 rows and the time is a quarter of a day, 06:00. That is exact in a
// double and has no part of a second, so it survives ISO text and timestamp(0) unchanged.
vb::Date Date_Of(long i) { return vb::Date(37690.0 + static_cast<double>(i % 1000) + 0.25); }

// Only the count and the last row are compared, outside the timed part. `expected` must be at
// least 1, which main ensures, or back() would have no row to give.
void Check_Rows(const std::vector<Row>& rows, long expected) {
    if (static_cast<long>(rows.size()) != expected) Die("read " + std::to_string(rows.size()) + " rows");
    const Row& last = rows.back();
    // The amounts can be compared exactly, as multiples of 1.25 of this size have no rounding in a
    // double. The dates are compared as text, so a last-bit difference from rebuilding the day
    // fraction would not count.
    if (last.id != expected || last.name != Name_Of(expected) || last.amount != expected * 1.25 ||
        vb::To_Iso_Text(last.created) != vb::To_Iso_Text(Date_Of(expected)))
        Die("the last row reads back wrong");
}

// ---- SQLite's own calls ---------------------------------------------------------

void Sqlite_Check(int rc, sqlite3* db) {
    // The three codes accepted cover exec and prepare, which give SQLITE_OK, and step, which gives
    // SQLITE_ROW or SQLITE_DONE.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) Die(std::string("sqlite: ") + sqlite3_errmsg(db));
}

// One connection to a file that must not hold tblBench yet, since the constructor creates the
// table and stops the run if that fails. Insert is called once, then Select as often as wanted.
class Sqlite_Session {
public:
    explicit Sqlite_Session(const std::string& path) {
        // As the provider opens its file.
        Sqlite_Check(sqlite3_open_v2(path.c_str(), &db_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr),
                     db_);
        sqlite3_busy_timeout(db_, 5000);
        // These settings weigh on the insert's time: in WAL mode with NORMAL syncing a commit does
        // not wait for the log to reach the disk.
        Sqlite_Check(sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=OFF",
                                  nullptr, nullptr, nullptr),
                     db_);
        Sqlite_Check(sqlite3_exec(db_, kCreateFile, nullptr, nullptr, nullptr), db_);
    }
    // sqlite3_close refuses while a statement is still prepared, so Insert and Select finalize
    // theirs before they return.
    ~Sqlite_Session() { sqlite3_close(db_); }
    Sqlite_Session(const Sqlite_Session&) = delete;
    Sqlite_Session& operator=(const Sqlite_Session&) = delete;

    void Insert(long rows) {
        // IMMEDIATE takes the write lock here and not at the first insert.
        Sqlite_Check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db_);
        sqlite3_stmt* st = nullptr;
        Sqlite_Check(sqlite3_prepare_v2(db_, kInsert, -1, &st, nullptr), db_);
        for (long i = 1; i <= rows; ++i) {
            const std::string name = Name_Of(i);
            const std::string date = vb::To_Iso_Text(Date_Of(i));
            sqlite3_bind_int(st, 1, static_cast<int>(i));
            // SQLITE_STATIC makes SQLite keep the pointer without copying the text. `name` and
            // `date` live to the end of the loop's body, past the step that reads them, and the
            // next pass binds new ones before it steps.
            sqlite3_bind_text(st, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 3, static_cast<double>(i) * 1.25);
            sqlite3_bind_text(st, 4, date.c_str(), static_cast<int>(date.size()), SQLITE_STATIC);
            Sqlite_Check(sqlite3_step(st), db_);
            // Without the reset the next row's binds would be refused, as a statement that has
            // been stepped takes no new values until then.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Sqlite_Check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), db_);
    }

    void Select(std::vector<Row>& out) {
        sqlite3_stmt* st = nullptr;
        Sqlite_Check(sqlite3_prepare_v2(db_, kSelect, -1, &st, nullptr), db_);
        // The loop ends on any result but a row, an error included; Check_Rows then finds the rows
        // that are missing.
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            r.id = sqlite3_column_int(st, 0);
            r.name.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                          static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            r.amount = sqlite3_column_double(st, 2);
            // SQLite has no date type of its own. The column holds the ISO text that was inserted,
            // and parsing it is part of the read's cost.
            ado::sql::Read_Iso_Date(std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)),
                                                     static_cast<size_t>(sqlite3_column_bytes(st, 3))),
                                    r.created);
            out.push_back(std::move(r));
        }
        sqlite3_finalize(st);
    }

private:
    sqlite3* db_ = nullptr;
};

// ---- ODBC's own calls -----------------------------------------------------------

std::basic_string<SQLWCHAR> Wide_Of(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

// One statement handle serves Direct, Insert and Select in turn, so each has to leave it without
// an open cursor and without bindings to its own local variables.
class Odbc_Session {
public:
    // The ODBC version must be set on the environment before a connection can be allocated from
    // it. The connection string must not be empty, as its last character decides whether a ';'
    // goes before the added options.
    explicit Odbc_Session(const std::string& connection_string) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        // The options the provider gives psqlODBC.
        auto text = Wide_Of(connection_string + (connection_string.back() == ';' ? "" : ";") +
                            "Protocol=7.4-2;BoolsAsChar=0;UseDeclareFetch=0;LFConversion=0;");
        SQLWCHAR out[2048];
        SQLSMALLINT out_len = 0;
        Ok(SQLDriverConnectW(dbc_, nullptr, text.data(), static_cast<SQLSMALLINT>(text.size()), out, 2048, &out_len,
                             SQL_DRIVER_NOPROMPT),
           SQL_HANDLE_DBC, dbc_, "connect");
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st_);
    }
    // Handles go in the reverse order of their making: a connection can be freed only once
    // disconnected, and the environment only once it has no connections.
    ~Odbc_Session() {
        SQLFreeHandle(SQL_HANDLE_STMT, st_);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Odbc_Session(const Odbc_Session&) = delete;
    Odbc_Session& operator=(const Odbc_Session&) = delete;

    void Direct(const char* sql) {
        auto text = Wide_Of(sql);
        const SQLRETURN r = SQLExecDirectW(st_, text.data(), static_cast<SQLINTEGER>(text.size()));
        // SQL_NO_DATA is what a statement that touched no rows may return, and it is not a
        // failure.
        if (r != SQL_NO_DATA) Ok(r, SQL_HANDLE_STMT, st_, sql);
        SQLFreeStmt(st_, SQL_CLOSE);
    }

    void Insert(long rows) { Insert_Rows(rows); }
    void Select(std::vector<Row>& out) { Select_Rows(out); }

private:
    // SQL_SUCCEEDED also lets SQL_SUCCESS_WITH_INFO through, so warnings do not stop the run.
    // SQL_NO_DATA does not pass, so callers that expect it test for it first.
    void Ok(SQLRETURN r, SQLSMALLINT type, SQLHANDLE h, const std::string& what) {
        if (SQL_SUCCEEDED(r)) return;
        SQLCHAR state[6] = {}, message[1024] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(type, h, 1, state, &native, message, sizeof message, &length);
        Die(what + ": " + reinterpret_cast<char*>(message));
    }

    void Insert_Rows(long rows) {
        // With autocommit off the first insert opens the transaction and SQLEndTran closes it;
        // otherwise each row would be a commit of its own.
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
        auto text = Wide_Of(kInsert);
        Ok(SQLPrepareW(st_, text.data(), static_cast<SQLINTEGER>(text.size())), SQL_HANDLE_STMT, st_, "prepare");
        // The variables stand outside the loop because binding only records their addresses; the
        // driver reads the values at SQLExecute.
        SQLINTEGER id = 0;
        std::basic_string<SQLWCHAR> name;
        SQLLEN name_length = 0;
        SQLDOUBLE amount = 0;
        SQL_TIMESTAMP_STRUCT created{};
        for (long i = 1; i <= rows; ++i) {
            id = static_cast<SQLINTEGER>(i);
            name = Wide_Of(Name_Of(i));
            // The length is in bytes, not characters: "Resource number 1" has 17 characters, so 34
            // bytes where SQLWCHAR takes two.
            name_length = static_cast<SQLLEN>(name.size() * sizeof(SQLWCHAR));
            amount = static_cast<double>(i) * 1.25;
            const vb::Date d = Date_Of(i);
            created = {static_cast<SQLSMALLINT>(vb::Year(d)), static_cast<SQLUSMALLINT>(vb::Month(d)),
                       static_cast<SQLUSMALLINT>(vb::Day(d)),  static_cast<SQLUSMALLINT>(vb::Hour(d)),
                       static_cast<SQLUSMALLINT>(vb::Minute(d)), static_cast<SQLUSMALLINT>(vb::Second(d)), 0};
            // Bound again for each row, as a caller's values move.
            SQLBindParameter(st_, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 10, 0, &id, 0, nullptr);
            // The column size is given in characters and the buffer length in bytes, with two more
            // for the terminator. A new name may lie at another address, so the pointer from the
            // row before cannot be kept.
            SQLBindParameter(st_, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, name.size(), 0, name.data(),
                             name_length + 2, &name_length);
            SQLBindParameter(st_, 3, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &amount, 0, nullptr);
            SQLBindParameter(st_, 4, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0, &created, 0,
                             nullptr);
            Ok(SQLExecute(st_), SQL_HANDLE_STMT, st_, "insert");
        }
        // The bound addresses belong to this function's variables, so they are dropped before it
        // returns and the handle is used for other statements.
        SQLFreeStmt(st_, SQL_RESET_PARAMS);
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }

    void Select_Rows(std::vector<Row>& out) {
        // Rows arrive up to 256 at a time, each column in an array of its own, which saves a
        // driver call per value.
        constexpr SQLULEN kBlock = 256;
        constexpr size_t kNameWidth = 201;  // varchar(50): up to four UTF-8 bytes a character, and the terminator
        std::vector<SQLINTEGER> ids(kBlock);
        std::vector<char> names(kBlock * kNameWidth);
        std::vector<SQLDOUBLE> amounts(kBlock);
        std::vector<SQL_TIMESTAMP_STRUCT> stamps(kBlock);
        // One vector holds the lengths of all four columns, a block for each: the name's length
        // for row k is at 256 + k.
        std::vector<SQLLEN> ind(4 * kBlock);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(st_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
        // The driver writes the number of rows it delivered to this address at each fetch.
        SQLSetStmtAttr(st_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        auto text = Wide_Of(kSelect);
        Ok(SQLExecDirectW(st_, text.data(), static_cast<SQLINTEGER>(text.size())), SQL_HANDLE_STMT, st_, "select");
        SQLBindCol(st_, 1, SQL_C_SLONG, ids.data(), 0, &ind[0]);
        SQLBindCol(st_, 2, SQL_C_CHAR, names.data(), kNameWidth, &ind[kBlock]);
        SQLBindCol(st_, 3, SQL_C_DOUBLE, amounts.data(), 0, &ind[2 * kBlock]);
        SQLBindCol(st_, 4, SQL_C_TYPE_TIMESTAMP, stamps.data(), 0, &ind[3 * kBlock]);
        for (;;) {
            const SQLRETURN r = SQLFetch(st_);
            if (r == SQL_NO_DATA) break;
            Ok(r, SQL_HANDLE_STMT, st_, "fetch");
            // The last block is usually short: 100 000 rows are 390 full blocks and one of 160.
            // Slots past `fetched` still hold rows of the block before and must not be read.
            for (SQLULEN k = 0; k < fetched; ++k) {
                Row row;
                row.id = ids[k];
                // Name k starts at k * 201, and its length comes from the indicator, so no search
                // for the terminator is needed.
                row.name.assign(&names[k * kNameWidth], static_cast<size_t>(ind[kBlock + k]));
                row.amount = amounts[k];
                const SQL_TIMESTAMP_STRUCT& s = stamps[k];
                // The day number is the whole part and the seconds over 86400 the fraction: 06:00
                // is 21600 / 86400 = 0.25, as Date_Of made it.
                row.created = vb::Date(static_cast<double>(vb::Day_Number(s.year, s.month, s.day)) +
                                       (s.hour * 3600.0 + s.minute * 60.0 + s.second) / 86400.0);
                out.push_back(std::move(row));
            }
        }
        SQLFreeStmt(st_, SQL_CLOSE);
        SQLFreeStmt(st_, SQL_UNBIND);
        // The handle is used again, so it goes back to single rows and forgets `fetched`, a local
        // variable that a later fetch would otherwise write to after it is gone.
        SQLSetStmtAttr(st_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLSetStmtAttr(st_, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }

    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT st_ = SQL_NULL_HSTMT;
};

// ---- through platform/ado ------------------------------------------------------

double Ado_Insert(ado::Connection& cn, long rows) {
    // Beginning and committing are inside the time, as they are in both direct inserts.
    return Timed([&] {
        cn.BeginTrans();
        // One vector for the loop, its values moved in: what a loop of
        // saves does, as the direct side keeps one statement.
        std::vector<ado::Parameter> params;
        params.reserve(4);
        for (long i = 1; i <= rows; ++i) {
            // Clearing keeps the room reserved above, so the vector itself allocates nothing after
            // the first row. The values must follow the order of the '?' marks in kInsert.
            params.clear();
            params.push_back(ado::CreateParameter("ID", ado::adInteger, vb::Variant(i)));
            params.push_back(ado::CreateParameter("Name", ado::adVarChar, vb::Variant(Name_Of(i))));
            params.push_back(ado::CreateParameter("Amount", ado::adDouble, vb::Variant(static_cast<double>(i) * 1.25)));
            params.push_back(ado::CreateParameter("Created", ado::adDate, vb::Variant(Date_Of(i))));
            cn.Execute(kInsert, params);
        }
        cn.CommitTrans();
    });
}

// The three ways of reading the select through platform/ado.
enum class Way { Variant_Fields, Text_View, Reader };

// The query is run in here too, so a timing around this call covers executing as well as reading.
// Rows are added to `out`, which callers hand over empty.
void Ado_Select(ado::Connection& cn, Way way, std::vector<Row>& out) {
    if (way == Way::Reader) {
        // The Reader is moved to the first row by its first Read(), while the Recordset below
        // already stands on it and is moved on after each row.
        for (ado::Reader rd = cn.Read(kSelect); rd.Read();) {
            Row r;
            r.id = rd.Long(0);
            r.name = rd.Text(1);
            r.amount = rd.Double(2);
            r.created = rd.Date(3);
            out.push_back(std::move(r));
        }
        return;
    }
    ado::Recordset rs = cn.Execute(kSelect);
    for (; !rs.EOF_(); rs.MoveNext()) {
        Row r;
        r.id = rs[0].Long();
        // The two Recordset ways differ in this column alone, so the gap between their figures is
        // the cost of taking the name through a Variant.
        if (way == Way::Text_View) r.name = rs.Text(1);
        else r.name = rs[1].String();
        r.amount = rs[2].Double();
        r.created = rs[3].Date();
        out.push_back(std::move(r));
    }
}

// Each run inserts both ways, then reads three times, each direct read
// followed by the three ado reads in turn, so both sides meet the same load.
constexpr int kReadsPerRun = 3;

// The samples of one engine, gathered over all runs. With 7 runs there are 7 for each insert and
// 21 for each way of reading, the direct one included.
struct Figures {
    std::vector<double> raw_insert, ado_insert, raw_select, ado_select[3];

    template <class Direct_Select, class Ado_Select_Of>
    void Reads(long rows, Direct_Select&& direct, Ado_Select_Of&& through_ado) {
        for (int k = 0; k < kReadsPerRun; ++k) {
            {
                std::vector<Row> out;  // outlives the timing, as the ado rows do
                raw_select.push_back(Timed([&] { direct(out); }));
                Check_Rows(out, rows);
            }
            // The three ways take turns at going first, so none always
            // meets the heap the others left behind.
            for (int turn = 0; turn < 3; ++turn) {
                // For k = 0, 1, 2 the orders are 0 1 2, 1 2 0 and 2 0 1, so each way goes first
                // once a run. That holds while kReadsPerRun is a multiple of 3.
                const int w = (turn + k) % 3;
                std::vector<Row> out;
                // The number w is both the index into ado_select and the value of Way, so the
                // order of that enum must agree with the labels in Print.
                ado_select[w].push_back(Timed([&] { through_ado(static_cast<Way>(w), out); }));
                Check_Rows(out, rows);
            }
        }
    }

    void Print(const char* engine, long rows, int runs) const {
        std::printf("\n%s: %ld rows, median of %d runs (reads: %d a run)\n", engine, rows, runs, kReadsPerRun);
        std::printf("  %-50s %10s %10s %7s %6s\n", "", "direct ms", "ado ms", "ratio", "load");
        auto line = [](const char* what, const std::vector<double>& raw, const std::vector<double>& ado) {
            // The ratio is the ado median over the direct one: 2.00 means twice the time. The load
            // is taken while printing, not during the runs.
            const double r = Median(raw), a = Median(ado);
            std::printf("  %-50s %10.1f %10.1f %7.2f %6.1f\n", what, r, a, a / r, Load_Average());
        };
        line("insert, one transaction", raw_insert, ado_insert);
        line("select read to the end: Recordset, Variant fields", raw_select, ado_select[0]);
        line("  the same, the name by string_view", raw_select, ado_select[1]);
        line("  the same through the forward-only Reader", raw_select, ado_select[2]);
    }
};

void Run_File(long rows, int runs) {
    // mkdtemp writes the folder's name over the X's, so this has to be an array that can be
    // changed, and `folder` points into it.
    char pattern[] = "/tmp/ado-bench.XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) Die("no temporary folder");
    const std::filesystem::path dir(folder);
    Figures f;
    for (int run = 0; run < runs; ++run) {
        // Each side gets a new file in every run, so no insert meets pages or a log left by an
        // earlier one. Both connections end with the loop's body, before the folder is removed.
        Sqlite_Session raw((dir / ("raw" + std::to_string(run) + ".db")).string());
        f.raw_insert.push_back(Timed([&] { raw.Insert(rows); }));
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + (dir / ("ado" + std::to_string(run) + ".db")).string() + ";Create=1");
        cn.Execute(kCreateFile);
        f.ado_insert.push_back(Ado_Insert(cn, rows));
        f.Reads(rows, [&](std::vector<Row>& out) { raw.Select(out); },
                [&](Way way, std::vector<Row>& out) { Ado_Select(cn, way, out); });
    }
    std::filesystem::remove_all(dir);
    f.Print("SQLite (file database)", rows, runs);
}

// Both sides work on one table of the same schema, so they take turns with it. `schema` is
// declared first and so outlives both connections.
void Run_Pg(const std::string& server, long rows, int runs) {
    const Pg_Schema schema(server, "hv_ado_bench_");
    ado::Connection cn;
    cn.Open(schema.Connection_String());
    Odbc_Session raw(schema.Connection_String());
    Figures f;
    for (int run = 0; run < runs; ++run) {
        // The first run finds no table, hence IF EXISTS; later runs find the one the ado side
        // filled.
        raw.Direct("DROP TABLE IF EXISTS tblBench");
        raw.Direct(kCreatePg);
        f.raw_insert.push_back(Timed([&] { raw.Insert(rows); }));
        // The directly inserted rows are checked here, untimed, because the table is dropped
        // before the timed reads begin.
        std::vector<Row> check;
        raw.Select(check);
        Check_Rows(check, rows);
        // Another connection can drop the table only because the direct one has committed and gone
        // back to autocommit. A transaction left open there would hold its lock on tblBench, and
        // this would wait.
        cn.Execute("DROP TABLE tblBench");
        cn.Execute(kCreatePg);
        f.ado_insert.push_back(Ado_Insert(cn, rows));
        // Both sides now read the same rows, those the ado insert wrote.
        f.Reads(rows, [&](std::vector<Row>& out) { raw.Select(out); },
                [&](Way way, std::vector<Row>& out) { Ado_Select(cn, way, out); });
    }
    cn.Execute("DROP TABLE tblBench");
    f.Print("PostgreSQL", rows, runs);
}

}  // namespace

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 7;
    // atol and atoi give 0 for text that is not a number, so such arguments end here as well. At
    // least one row and one run are needed for Check_Rows and the medians.
    if (rows < 1 || runs < 1) {
        std::fprintf(stderr, "usage: ado_bench [rows] [runs]\n");
        return 2;
    }
    Run_Engines([&] { Run_File(rows, runs); }, [&](const std::string& server) { Run_Pg(server, rows, runs); });
    return 0;
}
