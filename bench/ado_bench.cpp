// What the ADO layer costs over SQLite's C calls on the file database:
// 100 000 parameterised inserts (id, name, amount, date) in one transaction,
// then a select of the 100 000 rows read to the end, each done through
// platform/ado and through raw sqlite3 calls with one prepared statement.
// Usage: ado_bench [rows]
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ado/Connection.h"
#include "ado/SqlScan.h"
#include "vb/Date.h"

namespace {

struct Row {
    long id = 0;
    std::string name;
    double amount = 0;
    vb::Date created;
};

const char* kCreate = "CREATE TABLE tblBench (ID INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Amount REAL, Created DATETIME)";
const char* kInsert = "INSERT INTO tblBench (ID, Name, Amount, Created) VALUES (?, ?, ?, ?)";
const char* kSelect = "SELECT ID, Name, Amount, Created FROM tblBench ORDER BY ID";

std::string Name_Of(long i) { return "Resource number " + std::to_string(i); }
vb::Date Date_Of(long i) { return vb::Date(37690.0 + static_cast<double>(i % 1000) + 0.25); }

double Seconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

struct Raw_Times {
    double insert, select;
};

Raw_Times Raw(const std::string& path, long rows) {
    sqlite3* db = nullptr;
    Check(sqlite3_open(path.c_str(), &db), db);
    Check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    Check(sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr), db);
    Raw_Times t{};
    t.insert = Seconds([&] {
        Check(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(db, kInsert, -1, &st, nullptr), db);
        for (long i = 1; i <= rows; ++i) {
            const std::string name = Name_Of(i);
            const std::string date = vb::To_Iso_Text(Date_Of(i));
            sqlite3_bind_int(st, 1, static_cast<int>(i));
            sqlite3_bind_text(st, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_bind_double(st, 3, static_cast<double>(i) * 1.25);
            sqlite3_bind_text(st, 4, date.c_str(), static_cast<int>(date.size()), SQLITE_STATIC);
            Check(sqlite3_step(st), db);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    });
    std::vector<Row> out;
    t.select = Seconds([&] {
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr), db);
        while (sqlite3_step(st) == SQLITE_ROW) {
            Row r;
            r.id = sqlite3_column_int(st, 0);
            r.name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            r.amount = sqlite3_column_double(st, 2);
            ado::sql::Read_Iso_Date(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)), r.created);
            out.push_back(std::move(r));
        }
        sqlite3_finalize(st);
    });
    if (static_cast<long>(out.size()) != rows) std::exit(2);
    sqlite3_close(db);
    return t;
}

Raw_Times Through_Ado(const std::string& path, long rows) {
    ado::Connection cn;
    cn.Open("Provider=HVFile;Data Source=" + path + ";Create=1");
    cn.Execute(kCreate);
    Raw_Times t{};
    t.insert = Seconds([&] {
        cn.BeginTrans();
        for (long i = 1; i <= rows; ++i) {
            cn.Execute(kInsert, {ado::CreateParameter("ID", ado::adInteger, vb::Variant(i)),
                                 ado::CreateParameter("Name", ado::adVarChar, vb::Variant(Name_Of(i))),
                                 ado::CreateParameter("Amount", ado::adDouble, vb::Variant(static_cast<double>(i) * 1.25)),
                                 ado::CreateParameter("Created", ado::adDate, vb::Variant(Date_Of(i)))});
        }
        cn.CommitTrans();
    });
    std::vector<Row> out;
    ado::Recordset rs;  // outlives the timing, as the raw rows do
    t.select = Seconds([&] {
        rs = cn.Execute(kSelect);
        for (; !rs.EOF_(); rs.MoveNext()) {
            Row r;
            r.id = rs[0].Long();
            r.name = rs[1].String();
            r.amount = rs[2].Double();
            r.created = rs[3].Date();
            out.push_back(std::move(r));
        }
    });
    if (static_cast<long>(out.size()) != rows) std::exit(2);
    cn.Close();
    return t;
}

}  // namespace

// Best of several runs: the machine may be busy with other work.
constexpr int kRuns = 7;

int main(int argc, char** argv) {
    const long rows = argc > 1 ? std::atol(argv[1]) : 100000;
    char pattern[] = "/tmp/ado-bench.XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) return 1;
    const std::filesystem::path dir(folder);

    Raw_Times raw{1e9, 1e9}, layer{1e9, 1e9};
    for (int run = 0; run < kRuns; ++run) {
        const auto r = Raw((dir / ("raw" + std::to_string(run) + ".db")).string(), rows);
        const auto a = Through_Ado((dir / ("ado" + std::to_string(run) + ".db")).string(), rows);
        raw.insert = std::min(raw.insert, r.insert);
        raw.select = std::min(raw.select, r.select);
        layer.insert = std::min(layer.insert, a.insert);
        layer.select = std::min(layer.select, a.select);
    }
    std::filesystem::remove_all(dir);

    std::printf("%ld rows, best of %d runs\n", rows, kRuns);
    std::printf("%-28s %10s %10s %7s\n", "", "raw (ms)", "ado (ms)", "ratio");
    std::printf("%-28s %10.1f %10.1f %7.2f\n", "insert, one transaction", raw.insert * 1e3, layer.insert * 1e3,
                layer.insert / raw.insert);
    std::printf("%-28s %10.1f %10.1f %7.2f\n", "select, read to the end", raw.select * 1e3, layer.select * 1e3,
                layer.select / raw.select);
    return 0;
}
