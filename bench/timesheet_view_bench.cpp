// The read-only viewer's week on the generated database (timesheet_bench's
// data: 200 resources x 260 weeks x 12 lines x 5 days, about three million
// tblTimesheetData rows, by default), beside the same statements run
// directly on sqlite3:
// - DisplayTimeSheet of one week to a painted viewer: the resource, its
//   latest week with lines, its first week, the week's lines through the
//   stored query, the state, the grid and totals.  Target: under 100 ms.
//
// Usage: timesheet_view_bench [resources weeks lines days]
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
#include "Client_Session.h"
#include "Timesheet_Data.h"
#include "frmTimesheetView.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "ui/FlexGrid.h"
#include "vb/Error.h"

namespace {

using namespace bench;
using namespace bench::timesheet_data;

constexpr long kUser = 1;

std::vector<Result> Measure(ado::Connection& cn, Raw& raw, const Sizes& s) {
    General::Use_Connection(std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {}), 2);
    General::Set_Current_User_Id(kUser);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    gobjSystemOptions = std::make_shared<clsSystemOptions>();
    Client_Session client;
    client.User(kUser, "bench");

    // The stored query's text, as the catalogue holds it.
    std::vector<Raw_Row> text;
    raw.Exec("SELECT SQLText FROM hvStoredQueries WHERE Name = 'qry_Timesheet_Opt_0'", {}, &text);
    if (text.empty()) Die("no qry_Timesheet_Opt_0 in the catalogue");
    const std::string week_query = text[0][0];

    // Two resources, one per side, so neither side meets the other's cache;
    // both first weeks stored, as after a first opening.
    const long viewer_resource = 5, direct_resource = 6;
    for (long r : {viewer_resource, direct_resource})
        cn.Execute("UPDATE tblResources SET First_Timesheet = ? WHERE ResourceID = ?",
                   {P_Date(Week_Date(0)), P_Long(r)});
    frmTimesheetView view(client);
    view.show();
    std::vector<Result> results;
    results.push_back(Compare(
        "DisplayTimeSheet, one week to a painted viewer", kRepeats,
        [&](int i) {
            const long w = 1 + (i * 13) % (s.weeks - 1);
            const double ms = Timed([&] {
                view.DisplayTimeSheet(viewer_resource, false, Week_Date(w));
                const QPixmap painted = view.grab();
                (void)painted;
            });
            if (view.m_intRowCount() != s.lines + 1)
                Die("the viewer showed " + std::to_string(view.m_intRowCount() - 1) + " lines");
            return ms;
        },
        [&](int i) {
            const long w = 1 + (i * 13) % (s.weeks - 1);
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec("SELECT * FROM tblResources WHERE ResourceID = ?", {I(direct_resource)}, &rows);
                raw.Exec(
                    "SELECT MAX(T.TimesheetDate) AS MaxOfWORKDATE FROM tblTimesheets T WHERE T.ResourceID = ? AND "
                    "EXISTS (SELECT 1 FROM tblTimesheetData TD WHERE TD.TimesheetId = T.TimesheetID)",
                    {I(direct_resource)}, &rows);
                std::vector<Raw_Row> lines;
                raw.Exec(week_query, {D(Week_Date(w)), I(direct_resource)}, &lines);
                if (static_cast<long>(lines.size()) != s.lines)
                    Die("the direct week read " + std::to_string(lines.size()) + " lines");
                raw.Exec("SELECT StatusID FROM tblTimesheets WHERE ResourceID = ? AND TimesheetDate = ?",
                         {I(direct_resource), D(Week_Date(w))}, &rows);
            });
        }));
    view.Unload();
    gobjSystemManager.reset();
    gobjSystemOptions.reset();
    General::Drop_Connection();
    return results;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    return Run_On_Generated_File(argc, argv, "timesheet_view_bench", 6, Measure);
}
