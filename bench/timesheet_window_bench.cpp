// The timesheet window's week on the generated database (timesheet_bench's
// data: 200 resources x 260 weeks x 12 lines x 5 days, about three million
// tblTimesheetData rows, by default), each beside the same statements run
// directly on sqlite3:
// - Build_Timesheet_Grid of one week, from the loader's call to a painted
//   grid (captions, totals and the state line as a move shows them);
// - opening the window: its load (the default week under the lock, the
//   build, the state, the week recorded as the last one) to the painted
//   grid with its text columns fixed.  Target: under 100 ms;
// - Apply of a changed 20-line week of 100 entries: the task-complete and
//   budget checks, the lock confirmed, the delete, the inserts, the budget
//   totals and the commit.  Target: under 50 ms;
// - the entry dialog opened in edit mode on a day cell of that week (its
//   tab permissions, task, client and expense look-ups) to a painted
//   dialog.  Target: under 50 ms.
//
// Usage: timesheet_window_bench [resources weeks lines days]
// HV_BENCH_KEEP keeps the SQLite file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Timesheet_Data.h"
#include "frmTimesheet.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/timesheets/clsTS_Budget_Manager.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/clsTS_Grid_Manager.h"
#include "services/timesheets/clsTimeSheetNew.h"
#include "ui/DataGrid.h"
#include "ui/Modal_Driver.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace {

using namespace bench;
using namespace bench::timesheet_data;

constexpr long kUser = 1;
constexpr long kApply_Lines = 20;
constexpr long kApply_Days = 5;

long Chain_Of(long resource, long line) { return (resource + line) % kChains + 1; }

// The week `w` of a resource rewritten as 20 lines of five days.
void Write_Apply_Week(ado::Connection& cn, const Sizes& s, long resource, long w) {
    const long id = Week_Id(s, resource, w);
    cn.BeginTrans();
    cn.Execute("DELETE FROM tblTimesheetData WHERE TimesheetId = ?", {P_Long(id)});
    for (long l = 0; l < kApply_Lines; ++l) {
        const long chain = Chain_Of(resource, l);
        for (long d = 0; d < kApply_Days; ++d)
            cn.Execute("INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, "
                       "TaskID, OverTime, Description, CurrentCharge, CurrentCost, ChargeRate, CostRate, TimeInMins, "
                       "LineNum) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, 90, 45, 90, 45, 60, ?)",
                       {P_Long(id), P_Date(vb::DateAdd("d", static_cast<double>(d), Week_Date(w))), P_Long(resource),
                        P_Long(chain), P_Long(chain * 10), P_Long(chain * 100), P_Long(chain * 1000),
                        P_Text("Line " + std::to_string(l)), P_Long(l)});
    }
    cn.CommitTrans();
}

// The direct save of that week: what the checks read (each task's state,
// the levels' budgets and running totals, the week as stored), then in one
// transaction the lock confirmed, the delete, the inserts, one totals
// update per id of each level, and the commit.
void Direct_Apply(Raw& raw, const Sizes& s, long resource, long w, long changed_minutes) {
    const long id = Week_Id(s, resource, w);
    std::vector<Raw_Row> rows;
    std::string ids[4];
    for (long l = 0; l < kApply_Lines; ++l) {
        const long chain = Chain_Of(resource, l);
        const long level_ids[4] = {chain, chain * 10, chain * 100, chain * 1000};
        for (int k = 0; k < 4; ++k) ids[k] += (l ? ", " : "") + std::to_string(level_ids[k]);
        for (long d = 0; d < kApply_Days; ++d)
            raw.Exec("SELECT TaskComplete FROM tblTasks WHERE TaskID = ?", {I(chain * 1000)}, &rows);
    }
    static const char* const kLevels[4][2] = {
        {"tblClients", "ClientID"}, {"tblProjects", "ProjectID"}, {"tblPhases", "PhaseID"}, {"tblTasks", "TaskID"}};
    for (int k = 0; k < 4; ++k) {
        raw.Exec(std::string("SELECT ") + kLevels[k][1] + ", BudgetCharge, BudgetCost, BudgetTime, BudgetStopIndicator, "
                 "BudgetStopDate, TotalCharge, TotalCost, TotalTime FROM " + kLevels[k][0] + " WHERE " + kLevels[k][1] +
                 " IN (" + ids[k] + ")", {}, &rows);
        raw.Exec(std::string("SELECT ") + kLevels[k][1] + ", SUM(CurrentCharge), SUM(CurrentCost), SUM(TimeInMins) FROM "
                 "tblTimesheetData WHERE ResourceID = ? AND TimesheetId = ? GROUP BY " + kLevels[k][1],
                 {I(resource), I(id)}, &rows);
    }
    raw.Begin();
    raw.Exec("UPDATE tblTimesheets SET Locked = '1' WHERE TimesheetID = ? AND Locked = '1' AND UserID = ?",
             {I(id), I(kUser)}, nullptr);
    raw.Exec("DELETE FROM tblTimesheetData WHERE ResourceID = ? AND TimesheetId = ?", {I(resource), I(id)}, nullptr);
    for (long l = 0; l < kApply_Lines; ++l) {
        const long chain = Chain_Of(resource, l);
        for (long d = 0; d < kApply_Days; ++d)
            raw.Exec("INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, "
                     "TaskID, OverTime, StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, "
                     "ChargeRate, CostRate, UDF1, UDF2, UDF3, TimeInMins, LineNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {I(id), D(vb::DateAdd("d", static_cast<double>(d), Week_Date(w))), I(resource), I(chain),
                      I(chain * 10), I(chain * 100), I(chain * 1000), T("N"), T(""), T(""), T(""),
                      T("Line " + std::to_string(l)), T(""), Real(90), Real(45), Real(90), Real(45), T(""), T(""), T(""),
                      I(l == 0 && d == 0 ? changed_minutes : 60), I(l)},
                     nullptr);
    }
    for (int k = 0; k < 4; ++k)
        for (long l = 0; l < kApply_Lines; ++l) {
            const long chain = Chain_Of(resource, l);
            const long level_ids[4] = {chain, chain * 10, chain * 100, chain * 1000};
            raw.Exec(std::string("UPDATE ") + kLevels[k][0] + " SET TotalCharge = TotalCharge + ?, TotalCost = "
                     "TotalCost + ?, TotalTime = TotalTime + ? WHERE " + kLevels[k][1] + " = ?",
                     {Real(0), Real(0), I(0), I(level_ids[k])}, nullptr);
        }
    raw.Commit();
}

// Expense claims on the weekdays of every resource's weeks, one or two a
// day, so the dialog's day look-ups meet a table of some size.
void Add_Claims(ado::Connection& cn, const Sizes& s) {
    long id = 0;
    cn.BeginTrans();
    for (long r = 1; r <= s.resources; ++r)
        for (long w = 1; w <= s.weeks; w += 4)
            for (long d = 0; d < kApply_Days; ++d)
                for (long k = 0; k <= d % 2; ++k)
                    cn.Execute("INSERT INTO tblExpenses (ExpenseID, ResourceID, ExpDate, ExpenseValue, StatusID) VALUES "
                               "(?, ?, ?, ?, ?)",
                               {P_Long(++id), P_Long(r), P_Date(vb::DateAdd("d", static_cast<double>(d), Week_Date(w))),
                                P_Double(12.5 + k), P_Long(k ? 5 : 0)});
    cn.CommitTrans();
}

std::vector<Result> Measure(ado::Connection& cn, Raw& raw, const Sizes& s) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), 2);
    General::Set_Current_User_Id(kUser);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    gobjSystemOptions = std::make_shared<clsSystemOptions>();
    gobjSystemOptions->TimesheetMovement = "Weekly";

    // Two resources, one per side, so neither side meets the other's cache.
    auto session_for = [&](long resource) {
        TS_Session session;
        session.UserId = kUser;
        session.ResourceID = resource;
        session.SystemManager = gobjSystemManager;
        session.SystemOptions = gobjSystemOptions;
        session.TSGridManager = std::make_shared<clsTS_Grid_Manager>();
        session.TSBudgetManager = std::make_shared<clsTS_Budget_Manager>();
        session.TSGeneralManager = std::make_shared<clsTS_General_Manager>();
        session.TimeSheetNew = std::make_shared<clsTimeSheetNew>();
        return session;
    };
    const long window_resource = 3;
    const long direct_resource = 4;
    frmTimesheet window(session_for(window_resource));
    window.Load();
    long open_week = 0;

    std::vector<Result> results;
    results.push_back(Compare(
        "Build_Timesheet_Grid, one week to a painted grid", kRepeats,
        [&](int i) {
            const long w = 1 + (i * 13) % (s.weeks - 1);
            const long id = Week_Id(s, window_resource, w);
            int lines = 0;
            const double ms = Timed([&] {
                window.Timesheet_Date(Week_Date(w));
                window.TimesheetID(id);
                window.Build_Timesheet_Grid(open_week);
                lines = window.m_intNumRows;
                window.Update_Screen("", "", "", "");
                const QPixmap painted = window.grab();
                (void)painted;
            });
            open_week = id;
            if (lines != s.lines) Die("the window built " + std::to_string(lines) + " lines");
            return ms;
        },
        [&](int i) {
            const long w = 1 + (i * 13) % (s.weeks - 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(Week_Select("Pro.ProjectName"), {I(direct_resource), I(Week_Id(s, direct_resource, w))}, &rows);
                raw.Begin();
                raw.Exec(kLockTake, {I(kUser), D(vb::Now()), I(Week_Id(s, direct_resource, w)), I(kUser)}, nullptr);
                raw.Commit();
                raw.Begin();
                raw.Exec(kLockRelease, {I(0), D(vb::Now()), I(Week_Id(s, direct_resource, w - 1)), I(kUser)}, nullptr);
                raw.Commit();
                if (static_cast<long>(rows.size()) != s.lines * s.days) Die("the direct load read too few rows");
            });
        }));
    // The same without the paint: the build, captions, totals and state.
    results.push_back(Compare(
        "the same, not painted", kRepeats,
        [&](int i) {
            const long w = 1 + (i * 17) % (s.weeks - 1);
            const long id = Week_Id(s, window_resource, w);
            const double ms = Timed([&] {
                window.Timesheet_Date(Week_Date(w));
                window.TimesheetID(id);
                window.Build_Timesheet_Grid(open_week);
                window.Update_Screen("", "", "", "");
            });
            open_week = id;
            return ms;
        },
        [&](int i) {
            const long w = 1 + (i * 17) % (s.weeks - 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(Week_Select("Pro.ProjectName"), {I(direct_resource), I(Week_Id(s, direct_resource, w))}, &rows);
            });
        }));
    window.Unload();

    // Opening: a new window each time, its default week the user's last one.
    auto last_opened = [&](long resource, long w) {
        cn.Execute("DELETE FROM tblUserLastTimesheet WHERE UserID = ? AND ResourceID = ?", {P_Long(kUser), P_Long(resource)});
        cn.Execute("INSERT INTO tblUserLastTimesheet (UserID, ResourceID, TimesheetID, TimesheetDate) VALUES (?, ?, ?, ?)",
                   {P_Long(kUser), P_Long(resource), P_Long(Week_Id(s, resource, w)), P_Date(Week_Date(w))});
    };
    results.push_back(Compare(
        "opening the window, load to a painted grid", kRepeats,
        [&](int i) {
            const long w = 1 + (i * 19) % (s.weeks - 1);
            last_opened(window_resource, w);
            frmTimesheet opened(session_for(window_resource));
            const double ms = Timed([&] {
                opened.Load();
                const QPixmap painted = opened.grab();
                (void)painted;
            });
            if (opened.TimesheetID() != Week_Id(s, window_resource, w) || opened.m_intNumRows != s.lines)
                Die("the window opened another week");
            // The painted grid is the one a user meets: its text columns fixed.
            if (opened.ssdTimesheet().Fixed_Columns() != opened.m_intFirstDayCol() || opened.ssdTimesheet().Fixed_Width() == 0)
                Die("the window opened without its fixed text columns");
            opened.Unload();
            return ms;
        },
        [&](int i) {
            const long w = 1 + (i * 19) % (s.weeks - 1);
            last_opened(direct_resource, w);
            const long id = Week_Id(s, direct_resource, w);
            const double ms = Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec("SELECT TimesheetID, TimesheetDate FROM tblUserLastTimesheet WHERE ResourceID = ? AND UserID = ?",
                         {I(direct_resource), I(kUser)}, &rows);
                raw.Begin();
                raw.Exec(kLockTake, {I(kUser), D(vb::Now()), I(id), I(kUser)}, nullptr);
                raw.Commit();
                for (int build = 0; build < 2; ++build)
                    raw.Exec(Week_Select("Pro.ProjectName"), {I(direct_resource), I(id)}, &rows);
                raw.Exec("SELECT StatusID FROM tblTimesheets WHERE TimesheetDate = ? AND ResourceID = ?",
                         {D(Week_Date(w)), I(direct_resource)}, &rows);
                raw.Begin();
                raw.Exec("DELETE FROM tblUserLastTimesheet WHERE UserID = ? AND ResourceID = ?", {I(kUser), I(direct_resource)},
                         nullptr);
                raw.Exec("INSERT INTO tblUserLastTimesheet (UserID, ResourceID, TimesheetID, TimesheetDate) VALUES (?, ?, ?, ?)",
                         {I(kUser), I(direct_resource), I(id), D(Week_Date(w))}, nullptr);
                raw.Commit();
            });
            raw.Begin();
            raw.Exec(kLockRelease, {I(0), D(vb::Now()), I(id), I(kUser)}, nullptr);
            raw.Commit();
            return ms;
        }));

    // Apply of a changed 20-line week: one cell changed each time.
    const long apply_week = s.weeks / 2;
    Write_Apply_Week(cn, s, window_resource, apply_week);
    Write_Apply_Week(cn, s, direct_resource, apply_week);
    last_opened(window_resource, apply_week);
    {
        frmTimesheet applying(session_for(window_resource));
        applying.Load();
        if (applying.m_intNumRows != kApply_Lines) Die("the 20-line week opened with " + std::to_string(applying.m_intNumRows));
        const int monday = applying.m_intFirstDayCol();
        results.push_back(Compare(
            "Apply of a changed 20-line week (100 entries)", kRepeats,
            [&](int i) {
                applying.ssdTimesheet().Model().Text(0, monday, i % 2 ? QStringLiteral("01:00") : QStringLiteral("01:30"));
                applying.Updates(true);
                const double ms = Timed([&] { applying.cmdApply_Click(); });
                if (applying.Apply_Failed() || applying.Updates()) Die("the Apply did not save");
                return ms;
            },
            [&](int i) { return Timed([&] { Direct_Apply(raw, s, direct_resource, apply_week, i % 2 ? 60 : 90); }); }));

        // The entry dialog on a day cell of that week: set up from the cell,
        // its look-ups (tab permissions, task complete, the client's name,
        // the day's claims), shown and painted.
        Add_Claims(cn, s);
        ui::Modal_Driver driver;
        double to_painted = 0;
        double opened_at = 0;
        driver.On("frmTaskSelection", [&](ui::Form& dialog) {
            const QPixmap painted = dialog.grab();
            (void)painted;
            to_painted = Now_Ms() - opened_at;
            dialog.Hide();
        });
        results.push_back(Compare(
            "entry dialog on a cell, edit mode, to a painted dialog", kRepeats,
            [&](int i) {
                applying.ssdTimesheet().Row(i % kApply_Lines);
                applying.ssdTimesheet().Col(monday + i % kApply_Days);
                to_painted = -1;
                opened_at = Now_Ms();
                applying.Initialise_TaskSelection_Form_For_Edit();
                if (to_painted < 0) Die("the entry dialog did not open");
                return to_painted;
            },
            [&](int i) {
                const long chain = Chain_Of(direct_resource, i % kApply_Lines);
                const vb::Date day = vb::DateAdd("d", static_cast<double>(i % kApply_Days), Week_Date(apply_week));
                return Timed([&] {
                    std::vector<Raw_Row> rows;
                    for (const char* key : {"frmViewExpenses", "frmTaskSelectionTab2", "frmTaskSelectionTab3"})
                        raw.Exec("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                                 {I(kUser), T(key)}, &rows);
                    raw.Exec("SELECT TaskComplete FROM tblTasks WHERE TaskID = ?", {I(chain * 1000)}, &rows);
                    raw.Exec("SELECT ClientName FROM tblClients WHERE ClientID = ?", {I(chain)}, &rows);
                    raw.Exec("SELECT StatusID FROM tblExpenses WHERE ResourceId = ? AND ExpDate = ?",
                             {I(direct_resource), D(day)}, &rows);
                    raw.Exec("SELECT SUM(ExpenseValue) FROM tblExpenses WHERE ResourceId = ? AND ExpDate = ?",
                             {I(direct_resource), D(day)}, &rows);
                });
            }));
        applying.Unload();
    }
    gobjSystemManager.reset();
    gobjSystemOptions.reset();
    General::Drop_Connection();
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return Run_On_Generated_File(argc, argv, "timesheet_window_bench", 4, Measure);
}
