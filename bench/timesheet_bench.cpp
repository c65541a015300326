// What the timesheet services cost over the SQL they run: on a generated
// database of resources x weeks x lines x days (200 x 260 x 12 x 5, about
// three million tblTimesheetData rows, by default), the time of loading a
// week, submitting it, one approval and an approver's list of 20 resources,
// each through the services and as the same statements run directly on
// the engine (sqlite3's C calls; ODBC calls for PostgreSQL).
//
// Usage: timesheet_bench [resources weeks lines days]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server, at the size in
// HV_BENCH_PG_SIZE ("resources,weeks", default "60,52").  HV_BENCH_KEEP keeps the
// SQLite file.  "Direct" runs the very statements the member runs, with the
// same parameters, through sqlite3 or ODBC calls of its own.
#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "ado/Connection.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "services/core/General.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

struct Sizes {
    long resources = 200, weeks = 260, lines = 12, days = 5;
    long Rows() const { return resources * weeks * lines * days; }
};

constexpr long kChains = 50;               // client/project/phase/task chains
constexpr long kResourcesPerApprover = 20;  // level-1 approver u approves resources 20(u-1)+1 .. 20u
constexpr long kSecondLevel = 1000;         // the level-2 approver of everyone
constexpr long kWaitingWeeks = 4;           // the last weeks but one wait at level 1; the last is open
constexpr int kRepeats = 101;

vb::Date Week_Date(long w) { return vb::DateAdd("d", 7.0 * static_cast<double>(w), vb::DateSerial(2000, 1, 3)); }
long Week_Id(const Sizes& s, long resource, long w) { return (resource - 1) * s.weeks + w + 1; }
long Approver_Of(long resource) { return (resource - 1) / kResourcesPerApprover + 1; }

double Now_Ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

[[noreturn]] void Die(const std::string& why) {
    std::fprintf(stderr, "timesheet_bench: %s\n", why.c_str());
    std::exit(1);
}

// ---- the statements the services run, for the direct runs -----------------

const std::string kWeekSelect =
    "SELECT TimeData.WorkDate, TimeData.ClientID, TimeData.ProjectID, Pro.ProjectName, TimeData.PhaseID, "
    "Pha.PhaseName, TimeData.TaskID, T.TaskName, TimeData.OverTime, TimeData.StartTime, TimeData.EndTime, "
    "TimeData.PauseTime, TimeData.CurrentCharge, TimeData.CurrentCost, TimeData.ChargeRate, "
    "TimeData.CostRate, TimeData.UDF1, TimeData.UDF2, TimeData.UDF3, TimeData.Description, TimeData.Notes, "
    "TimeData.LineNum, TimeData.TimeInMins, C.ClientName, Pro.Description AS Project_Description "
    "FROM tblTimesheetData TimeData "
    "INNER JOIN tblClients C ON TimeData.ClientID = C.ClientID "
    "INNER JOIN tblProjects Pro ON TimeData.ProjectID = Pro.ProjectID "
    "INNER JOIN tblPhases Pha ON TimeData.PhaseID = Pha.PhaseID "
    "INNER JOIN tblTasks T ON TimeData.TaskID = T.TaskID "
    "WHERE TimeData.ResourceID = ? AND TimeData.TimesheetId = ? "
    "ORDER BY C.ClientName, TimeData.LineNum";
const std::string kLockTake =
    "UPDATE tblTimesheets SET Locked = '1', UserID = ?, Lock_Date = ? WHERE TimesheetID = ?"
    " AND (Locked IS NULL OR Locked <> '1' OR UserID IS NULL OR UserID = ?)";
const std::string kLockRelease =
    "UPDATE tblTimesheets SET Locked = '0', UserID = ?, Lock_Date = ? WHERE TimesheetID = ?"
    " AND (Locked IS NULL OR Locked <> '1' OR UserID IS NULL OR UserID = ?)";
const std::string kFirstApprover = "SELECT TimeSheetSignOff1 FROM tblResources WHERE ResourceId = ?";
const std::string kSubmit =
    "UPDATE tblTimesheets SET StatusID = ?, SubmitDate = ? WHERE ResourceID = ? AND TimesheetDate = ?";
const std::string kReadWeek =
    "SELECT T.ResourceID, T.StatusID, R.ResourceId AS ChainOwner, R.TimeSheetSignOff1, R.TimeSheetSignOff2, "
    "R.TimeSheetSignOff3, R.TimeSheetSignOff4, R.TimeSheetSignOffAdmin "
    "FROM tblTimesheets T LEFT JOIN tblResources R ON R.ResourceId = T.ResourceID WHERE T.TimesheetID = ?";
const std::string kUserName = "SELECT UserName FROM tblUsers WHERE UserID = ?";
const std::string kApprove = "UPDATE tblTimesheets SET StatusID = ? WHERE TimesheetID = ? AND StatusID = ?";
const std::string kWaiting =
    "SELECT DISTINCT T.TimesheetID, R.TimeSheetSignOff1, R.TimeSheetSignOff2, R.TimeSheetSignOff3, "
    "R.TimeSheetSignOff4, T.SubmitDate, T.ResourceID, T.StatusID, R.ResourceName, T.TimesheetDate, "
    "R.TimeSheetSignOffAdmin FROM tblTimesheets T INNER JOIN tblResources R ON T.ResourceID = R.ResourceId"
    " WHERE T.SubmitDate IS NOT NULL AND T.StatusID IN (1, 2, 3, 4)"
    " AND (R.TimeSheetSignOffAdmin = ? OR (T.StatusID = 1 AND R.TimeSheetSignOff1 = ?) OR "
    "(T.StatusID = 2 AND R.TimeSheetSignOff2 = ?) OR (T.StatusID = 3 AND R.TimeSheetSignOff3 = ?) OR "
    "(T.StatusID = 4 AND R.TimeSheetSignOff4 = ?))";
const std::string kWeekMinutes =
    "SELECT SUM(D.TimeInMins) FROM tblTimesheetData D "
    "INNER JOIN tblProjects P ON D.ProjectID = P.ProjectID "
    "INNER JOIN tblPhases Ph ON D.PhaseID = Ph.PhaseID "
    "INNER JOIN tblTasks Tk ON D.TaskID = Tk.TaskID "
    "WHERE D.ResourceID = ? AND D.WorkDate >= ? AND D.WorkDate < ?";

// ---- direct runs -------------------------------------------------------------

struct Raw_Value {
    enum Kind { Int, Date } kind;
    long i = 0;
    vb::Date d{};
};
Raw_Value I(long v) { return {Raw_Value::Int, v, {}}; }
Raw_Value D(vb::Date v) { return {Raw_Value::Date, 0, v}; }

// One row of a result as the direct run reads it: every column's text.
using Raw_Row = std::vector<std::string>;

class Raw {
public:
    virtual ~Raw() = default;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    // Runs one statement; fills `rows` when it returns rows; the rows changed otherwise.
    virtual long Exec(const std::string& sql, const std::vector<Raw_Value>& params, std::vector<Raw_Row>* rows) = 0;
};

class Raw_Sqlite final : public Raw {
public:
    explicit Raw_Sqlite(const std::string& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) Die("cannot open " + file);
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    ~Raw_Sqlite() override {
        for (auto& [sql, st] : cache_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    void Begin() override { Plain("BEGIN IMMEDIATE"); }
    void Commit() override { Plain("COMMIT"); }
    long Exec(const std::string& sql, const std::vector<Raw_Value>& params, std::vector<Raw_Row>* rows) override {
        sqlite3_stmt*& st = cache_[sql];
        if (!st && sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) Die(sqlite3_errmsg(db_));
        for (size_t n = 0; n < params.size(); ++n) {
            const int at = static_cast<int>(n + 1);
            if (params[n].kind == Raw_Value::Int) {
                sqlite3_bind_int(st, at, static_cast<int>(params[n].i));
            } else {
                const std::string iso = vb::To_Iso_Text(params[n].d);
                sqlite3_bind_text(st, at, iso.c_str(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
            }
        }
        int rc;
        const int columns = sqlite3_column_count(st);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Raw_Row row(static_cast<size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                if (text) row[static_cast<size_t>(c)].assign(reinterpret_cast<const char*>(text));
            }
            if (rows) rows->push_back(std::move(row));
        }
        if (rc != SQLITE_DONE) Die(sqlite3_errmsg(db_));
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return sqlite3_changes(db_);
    }

private:
    void Plain(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Die(sqlite3_errmsg(db_));
    }
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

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
        SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt_);
    }
    ~Raw_Odbc() override {
        SQLFreeHandle(SQL_HANDLE_STMT, stmt_);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    void Begin() override {
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    void Commit() override {
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    }
    long Exec(const std::string& sql, const std::vector<Raw_Value>& params, std::vector<Raw_Row>* rows) override {
        std::vector<SQLINTEGER> ints(params.size());
        std::vector<SQL_TIMESTAMP_STRUCT> stamps(params.size());
        for (size_t n = 0; n < params.size(); ++n) {
            const SQLUSMALLINT at = static_cast<SQLUSMALLINT>(n + 1);
            if (params[n].kind == Raw_Value::Int) {
                ints[n] = static_cast<SQLINTEGER>(params[n].i);
                SQLBindParameter(stmt_, at, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &ints[n], 0, nullptr);
            } else {
                const vb::Date d = params[n].d;
                stamps[n] = {static_cast<SQLSMALLINT>(vb::Year(d)), static_cast<SQLUSMALLINT>(vb::Month(d)),
                             static_cast<SQLUSMALLINT>(vb::Day(d)), static_cast<SQLUSMALLINT>(vb::Hour(d)),
                             static_cast<SQLUSMALLINT>(vb::Minute(d)), static_cast<SQLUSMALLINT>(vb::Second(d)), 0};
                SQLBindParameter(stmt_, at, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, 0,
                                 &stamps[n], 0, nullptr);
            }
        }
        std::string text = sql;
        const SQLRETURN r = SQLExecDirect(stmt_, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) Fail(SQL_HANDLE_STMT, stmt_, sql);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt_, &columns);
        long changed = 0;
        if (columns > 0) {
            char buffer[4096];
            while (SQL_SUCCEEDED(SQLFetch(stmt_))) {
                Raw_Row row(static_cast<size_t>(columns));
                for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                    SQLLEN length = 0;
                    if (SQL_SUCCEEDED(SQLGetData(stmt_, c, SQL_C_CHAR, buffer, sizeof buffer, &length)) &&
                        length != SQL_NULL_DATA)
                        row[c - 1].assign(buffer);
                }
                if (rows) rows->push_back(std::move(row));
            }
        } else {
            SQLLEN count = 0;
            SQLRowCount(stmt_, &count);
            changed = static_cast<long>(count);
        }
        SQLFreeStmt(stmt_, SQL_CLOSE);
        SQLFreeStmt(stmt_, SQL_RESET_PARAMS);
        return changed;
    }

private:
    [[noreturn]] void Fail(SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
        SQLCHAR state[6], message[1024];
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
        Die(what + ": " + reinterpret_cast<char*>(message));
    }
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    SQLHSTMT stmt_ = SQL_NULL_HSTMT;
};

// ---- the database ------------------------------------------------------------

ado::Parameter P_Long(long v) { return General::Long_Param(v); }
ado::Parameter P_Text(const std::string& v) { return General::Text_Param(v); }
ado::Parameter P_Date(vb::Date v) { return ado::CreateParameter("", ado::adDate, vb::Variant(v)); }
ado::Parameter P_Null_Date() { return ado::CreateParameter("", ado::adDate, vb::Variant(vb::Null)); }
ado::Parameter P_Double(double v) { return ado::CreateParameter("", ado::adDouble, vb::Variant(v)); }

// "INSERT INTO t (cols) VALUES (?,..),(?,..)" for `rows` rows.
std::string Multi_Insert(const std::string& head, int columns, long rows) {
    std::string one = "(";
    for (int c = 0; c < columns; ++c) one += c ? ",?" : "?";
    one += ")";
    std::string sql = head + " VALUES ";
    for (long r = 0; r < rows; ++r) sql += (r ? "," : "") + one;
    return sql;
}

// Everything in one transaction, each table through one prepared
// multi-row statement (the file database keeps it prepared; the server
// gets few round trips).
double Generate(ado::Connection& cn, const Sizes& s) {
    const double start = Now_Ms();
    cn.BeginTrans();
    const long approvers = (s.resources + kResourcesPerApprover - 1) / kResourcesPerApprover;
    for (long u = 1; u <= approvers; ++u)
        cn.Execute("INSERT INTO tblUsers (UserId, UserName, Active, LoggedIn) VALUES (?, ?, '1', '0')",
                   {P_Long(u), P_Text("approver" + std::to_string(u))});
    cn.Execute("INSERT INTO tblUsers (UserId, UserName, Active, LoggedIn) VALUES (?, 'second', '1', '0')",
               {P_Long(kSecondLevel)});
    for (long c = 1; c <= kChains; ++c) {
        const std::string n = std::to_string(c);
        cn.Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (?, ?)", {P_Long(c), P_Text("Client " + n)});
        cn.Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Description) VALUES (?, ?, ?, ?)",
                   {P_Long(c * 10), P_Long(c), P_Text("Project " + n), P_Text("About " + n)});
        cn.Execute("INSERT INTO tblPhases (PhaseID, ProjectID, PhaseName) VALUES (?, ?, ?)",
                   {P_Long(c * 100), P_Long(c * 10), P_Text("Phase " + n)});
        cn.Execute("INSERT INTO tblTasks (TaskID, PhaseId, TaskName) VALUES (?, ?, ?)",
                   {P_Long(c * 1000), P_Long(c * 100), P_Text("Task " + n)});
    }
    for (long r = 1; r <= s.resources; ++r)
        cn.Execute("INSERT INTO tblResources (ResourceId, ResourceName, TimeSheetSignOff1, TimeSheetSignOff2) "
                   "VALUES (?, ?, ?, ?)",
                   {P_Long(r), P_Text("Resource " + std::to_string(r)), P_Long(Approver_Of(r)), P_Long(kSecondLevel)});

    // Weeks: all approved but the last few, which wait at level 1, and the
    // last, which is open.
    const vb::Date submitted = vb::DateTime(2004, 12, 31, 17, 0, 0);
    const std::string week_sql = Multi_Insert(
        "INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked, SubmitDate)", 6, s.weeks);
    for (long r = 1; r <= s.resources; ++r) {
        std::vector<ado::Parameter> params;
        params.reserve(static_cast<size_t>(6 * s.weeks));
        for (long w = 0; w < s.weeks; ++w) {
            const long state = w == s.weeks - 1 ? 0 : (w >= s.weeks - 1 - kWaitingWeeks ? 1 : 5);
            params.push_back(P_Long(Week_Id(s, r, w)));
            params.push_back(P_Long(r));
            params.push_back(P_Date(Week_Date(w)));
            params.push_back(P_Long(state));
            params.push_back(P_Text("0"));
            params.push_back(state == 0 ? P_Null_Date() : P_Date(submitted));
        }
        cn.Execute(week_sql, params);
    }

    // Entries: one statement per week of lines x days rows.
    const long per_week = s.lines * s.days;
    const std::string data_sql = Multi_Insert(
        "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, "
        "OverTime, Description, CurrentCharge, CurrentCost, ChargeRate, CostRate, TimeInMins, LineNum)",
        15, per_week);
    std::vector<ado::Parameter> params;
    params.reserve(static_cast<size_t>(15 * per_week));
    std::vector<std::string> descriptions;
    for (long l = 0; l < s.lines; ++l) descriptions.push_back("Line " + std::to_string(l));
    for (long r = 1; r <= s.resources; ++r) {
        for (long w = 0; w < s.weeks; ++w) {
            params.clear();
            const long id = Week_Id(s, r, w);
            const vb::Date monday = Week_Date(w);
            for (long l = 0; l < s.lines; ++l) {
                const long chain = (r + l) % kChains + 1;
                for (long d = 0; d < s.days; ++d) {
                    const long minutes = 30 + (l * 7 + d * 11) % 90;
                    params.push_back(P_Long(id));
                    params.push_back(P_Date(vb::Date(monday.Serial() + static_cast<double>(d))));
                    params.push_back(P_Long(r));
                    params.push_back(P_Long(chain));
                    params.push_back(P_Long(chain * 10));
                    params.push_back(P_Long(chain * 100));
                    params.push_back(P_Long(chain * 1000));
                    params.push_back(P_Text(l % 4 == 3 ? "Y" : "N"));
                    params.push_back(P_Text(descriptions[static_cast<size_t>(l)]));
                    params.push_back(P_Double(minutes * 1.5));
                    params.push_back(P_Double(minutes * 0.75));
                    params.push_back(P_Double(90.0));
                    params.push_back(P_Double(45.0));
                    params.push_back(P_Long(minutes));
                    params.push_back(P_Long(l));
                }
            }
            cn.Execute(data_sql, params);
        }
    }
    cn.CommitTrans();
    return Now_Ms() - start;
}

// ---- the measurements ----------------------------------------------------------

struct Result {
    const char* what;
    double service_ms, raw_ms;
};

template <class F>
double Timed(F&& f) {
    const double t0 = Now_Ms();
    f();
    return Now_Ms() - t0;
}

// Each repetition runs the service's way and then the direct way, so both
// meet the same load of a shared machine; each side reports the time of
// its own work only (set-up and putting back are outside it).
template <class S, class R>
Result Compare(const char* what, S&& service, R&& direct) {
    std::vector<double> service_times, direct_times;
    for (int i = 0; i < kRepeats; ++i) {
        service_times.push_back(service(i));
        direct_times.push_back(direct(i));
    }
    return {what, Median(std::move(service_times)), Median(std::move(direct_times))};
}

std::vector<Result> Measure(ado::Connection& cn, int kind, Raw& raw, const Sizes& s) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), kind);
    clsTS_Grid_Manager grid;
    clsTS_General_Manager general;
    std::vector<Result> results;
    const long user = 1;

    // Loading a week: the lines, taking the week's lock, releasing the week
    // left.  The two sides load different weeks of the same shape.
    auto week_of = [&](int i) {
        const long resource = 1 + (i * 37) % s.resources;
        const long w = 1 + (i * 13) % (s.weeks - 1);
        return std::pair{resource, w};
    };
    results.push_back(Compare(
        "load a week (DW_Get_Timesheet_Recordset)",
        [&](int i) {
            auto [resource, w] = week_of(2 * i);
            long lines = 0;
            const double ms = Timed([&] {
                ado::Recordset rs = grid.DW_Get_Timesheet_Recordset("C.ClientName", Week_Id(s, resource, w - 1),
                                                                    Week_Id(s, resource, w), user, resource);
                lines = rs.RecordCount();
            });
            if (lines != s.lines * s.days) Die("the week load read " + std::to_string(lines) + " rows");
            return ms;
        },
        [&](int i) {
            auto [resource, w] = week_of(2 * i + 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(kWeekSelect, {I(resource), I(Week_Id(s, resource, w))}, &rows);
                raw.Begin();
                raw.Exec(kLockTake, {I(user), D(vb::Now()), I(Week_Id(s, resource, w)), I(user)}, nullptr);
                raw.Commit();
                raw.Begin();
                raw.Exec(kLockRelease, {I(0), D(vb::Now()), I(Week_Id(s, resource, w - 1)), I(user)}, nullptr);
                raw.Commit();
            });
        }));

    // Submitting a week that waits already (its state stays 1).
    const long submitter_first = kResourcesPerApprover + 1;
    auto waiting_week = [&](int i) {
        const long resource = submitter_first + i % kResourcesPerApprover;
        const long w = s.weeks - 2 - (i / kResourcesPerApprover) % kWaitingWeeks;
        return std::pair{resource, w};
    };
    results.push_back(Compare(
        "submit a week (Submit_Timesheet)",
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            return Timed([&] { grid.Submit_Timesheet(resource, Week_Date(w)); });
        },
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            return Timed([&] {
                raw.Begin();
                std::vector<Raw_Row> rows;
                raw.Exec(kFirstApprover, {I(resource)}, &rows);
                raw.Exec(kSubmit, {I(1), D(vb::Now()), I(resource), D(Week_Date(w))}, nullptr);
                raw.Commit();
            });
        }));

    // One approval at level 1 by its approver, put back afterwards.
    const long approver = Approver_Of(submitter_first);
    General::Set_Current_User_Id(approver);
    auto put_back = [&](long id) {
        cn.Execute("UPDATE tblTimesheets SET StatusID = 1 WHERE TimesheetID = ?", {P_Long(id)});
    };
    results.push_back(Compare(
        "one approval (Approve_Timesheets)",
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            const long id = Week_Id(s, resource, w);
            auto list = std::make_shared<colTimesheets>();
            list->Add(id, "", "", resource, 1, "", "", "");
            const double ms = Timed([&] { general.Approve_Timesheets(list); });
            put_back(id);
            return ms;
        },
        [&](int i) {
            auto [resource, w] = waiting_week(i);
            const long id = Week_Id(s, resource, w);
            const double ms = Timed([&] {
                raw.Begin();
                std::vector<Raw_Row> rows;
                raw.Exec(kReadWeek, {I(id)}, &rows);
                raw.Exec(kUserName, {I(kSecondLevel)}, &rows);
                if (raw.Exec(kApprove, {I(2), I(id), I(1)}, nullptr) != 1) Die("the direct approval changed nothing");
                raw.Commit();
            });
            put_back(id);
            return ms;
        }));

    // The list of an approver of 20 resources, with each week's minutes.
    results.push_back(Compare(
        "approver's list, 20 resources (Get_Timesheets)",
        [&](int) {
            long listed = 0;
            const double ms = Timed([&] {
                auto list = general.Get_Timesheets(1, -1, false, false, false, false);
                listed = list ? list->Count() : 0;
            });
            if (listed != kResourcesPerApprover * kWaitingWeeks) Die("the approver's list has " + std::to_string(listed));
            return ms;
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> weeks, total;
                raw.Exec(kWaiting, {I(1), I(1), I(1), I(1), I(1)}, &weeks);
                for (const Raw_Row& week : weeks) {
                    const vb::Date monday = vb::DateValue(week[9]);
                    total.clear();
                    raw.Exec(kWeekMinutes, {I(std::stol(week[6])), D(monday), D(vb::DateAdd("d", 7, monday))},
                             &total);
                }
            });
        }));

    General::Drop_Connection();
    return results;
}

void Report(const char* engine, const Sizes& s, double generate_ms, const std::vector<Result>& results) {
    std::printf("\n%s: %ld resources x %ld weeks x %ld lines x %ld days = %ld tblTimesheetData rows\n", engine,
                s.resources, s.weeks, s.lines, s.days, s.Rows());
    std::printf("  generated in %.1f s (%.0f rows/s)\n", generate_ms / 1000.0,
                static_cast<double>(s.Rows()) / (generate_ms / 1000.0));
    std::printf("  %-48s %12s %12s %8s\n", "median of 101", "service ms", "direct ms", "ratio");
    for (const Result& r : results)
        std::printf("  %-48s %12.3f %12.3f %8.2f\n", r.what, r.service_ms, r.raw_ms, r.service_ms / r.raw_ms);
}

void Run_File(const Sizes& s) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hv-ts-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "bench.db").string();
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_close(db);
    }
    double generate_ms = 0;
    std::vector<Result> results;
    {
        // The load on a connection of its own; the measurements on a new
        // one, as a desktop opens the database.
        ado::Connection load;
        load.Open("Provider=HVFile;Data Source=" + file);
        hvdb::Create_Database(load, 2, QX_Schema());
        // A page cache that holds the whole load, so the one big
        // transaction does not spill pages to the log as it grows.
        load.Execute("PRAGMA cache_size = -1048576");
        generate_ms = Generate(load, s);
        load.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
        load.Close();
        // No ANALYZE: the desktops never run one, so the plans measured are
        // the ones they get.
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        Raw_Sqlite raw(file);
        results = Measure(cn, 2, raw, s);
    }
    if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
    else std::filesystem::remove_all(folder);
    Report("SQLite (file database)", s, generate_ms, results);
}

void Run_Pg(std::string server, const Sizes& s) {
    if (!server.empty() && server.back() != ';') server += ';';
    const std::string schema = "hv_ts_bench_" + std::to_string(::getpid());
    ado::Connection admin;
    admin.Open(server);
    admin.Execute("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    admin.Execute("CREATE SCHEMA " + schema);
    const std::string connection_string = server + "ConnSettings=SET search_path TO " + schema + ";";
    double generate_ms = 0;
    std::vector<Result> results;
    try {
        {
            ado::Connection load;
            load.Open(connection_string);
            hvdb::Create_Database(load, 1, QX_Schema());
            generate_ms = Generate(load, s);
            load.Execute("ANALYZE");
        }
        ado::Connection cn;
        cn.Open(connection_string);
        Raw_Odbc raw(connection_string);
        results = Measure(cn, 1, raw, s);
    } catch (...) {
        admin.Execute("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        throw;
    }
    admin.Execute("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
    Report("PostgreSQL", s, generate_ms, results);
}

}  // namespace

int main(int argc, char** argv) {
    Sizes file_size;
    if (argc == 5) {
        file_size = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: timesheet_bench [resources weeks lines days]\n");
        return 2;
    }
    if (file_size.resources < 2 * kResourcesPerApprover || file_size.weeks < kWaitingWeeks + 3)
        Die("at least 40 resources and 7 weeks");
    try {
        Run_File(file_size);
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) {
            Sizes pg_size = file_size;
            pg_size.resources = 60;
            pg_size.weeks = 52;
            if (const char* size = std::getenv("HV_BENCH_PG_SIZE"))
                std::sscanf(size, "%ld,%ld", &pg_size.resources, &pg_size.weeks);
            Run_Pg(server, pg_size);
        }
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}
