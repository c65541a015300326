// The unsubmitted timesheets window's Search: 1,000 active resources
// assigned to the user (800 directly, 200 through a group), 200 others, 62
// weeks each, the week of 4 March 2024 in every state and missing for some;
// from the click to the painted list, beside the raw SQL of its two
// service calls (the user's resources, the week's timesheets) on the same
// engine.  The target is under 200 ms on each engine.
//
// Usage: unsubmitted_bench [repeats]
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>

#include "Bench_Common.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "Scratch_Runs.h"
#include "frmNotSubmitted.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/search/clsFindComponent.h"
#include "ui/ComboBox.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace {

using namespace bench;

// The inserts into tblUsers and tblUserResourceGroups in Populate write this id as a literal 1, so
// a change here has to be made there too.
constexpr long kUser = 1;
constexpr long kAssigned = 1000;
constexpr long kDirect = 800;     // the rest through group 1
constexpr long kOthers = 200;     // in group 2, not the user's
constexpr long kWeeks = 62;       // 2 January 2023 to 4 March 2024
constexpr double kTargetMs = 200;

vb::Date First_Monday() { return vb::DateSerial(2023, 1, 2); }
// Has to be the last week Populate writes: 2 January 2023 plus 61 weeks (kWeeks - 1) is 4 March
// 2024. If the two drift apart, the spread of states lands on another week than the one searched.
vb::Date Searched_Week() { return vb::DateSerial(2024, 3, 4); }

// The week's state of a resource: -1 for none, else 0 to 6.
int Week_State(long resource) { return resource % 10 == 0 ? -1 : static_cast<int>(resource % 7); }

// Fills an empty schema in one transaction. Rows are sent in multi-row inserts, so each parameter
// list must follow its statement's column order exactly.
void Populate(ado::Connection& cn) {
    cn.BeginTrans();
    cn.Execute("INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn, SignOffUser, "
               "LastLoggedInResourceId, UserResourceId, Lock_UserId) VALUES (1, 'user1', 'B', 'B', '1', '0', '0', 0, "
               "0, 0)");
    cn.Execute("INSERT INTO tblResourceGroups (GroupId, Name, Description, Active) VALUES (1, 'Surveyors', '', '1')");
    cn.Execute("INSERT INTO tblResourceGroups (GroupId, Name, Description, Active) VALUES (2, 'Others', '', '1')");
    cn.Execute("INSERT INTO tblUserResourceGroups (UserId, GroupId) VALUES (1, 1)");
    // Has to divide both kDirect and kAssigned + kOthers, because the inner loops run to first +
    // batch without a check against the total. With 100, the 1,200 resources take 12 statements
    // and the direct links 8.
    constexpr long batch = 100;
    for (long first = 1; first <= kAssigned + kOthers; first += batch) {
        std::vector<ado::Parameter> params;
        // The multiplier spreads the names so that id order is not name order and ORDER BY
        // ResourceName has work to do: resource 1 is "Resource 107919", resource 13 is "Resource
        // 102947". Direct resources get group 0, which has no link to the user, so each assigned
        // resource is reached by one route only.
        for (long r = first; r < first + batch; ++r)
            for (ado::Parameter p : {P_Long(r), P_Text("Resource " + std::to_string(100000 + r * 7919 % 100000)),
                                     P_Long(r <= kDirect ? 0 : r <= kAssigned ? 1 : 2), P_Text("1"),
                                     P_Date(First_Monday()), P_Text(std::to_string(2000 + r)),
                                     P_Text("resource" + std::to_string(r) + "@example.com")})
                params.push_back(std::move(p));
        cn.Execute(Multi_Insert("INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active, "
                                "First_Timesheet, TelNoInternal, Email)",
                                7, batch),
                   params);
    }
    for (long first = 1; first <= kDirect; first += batch) {
        std::vector<ado::Parameter> params;
        for (long r = first; r < first + batch; ++r) {
            params.push_back(P_Long(kUser));
            params.push_back(P_Long(r));
        }
        cn.Execute(Multi_Insert("INSERT INTO tblUserResources (UserId, ResourceId)", 2, batch), params);
    }
    // Runs on across resources. A skipped week takes no number, so the ids stay unique and without
    // gaps.
    long id = 1;
    for (long r = 1; r <= kAssigned + kOthers; ++r) {
        std::vector<ado::Parameter> params;
        long rows = 0;
        for (long w = 0; w < kWeeks; ++w) {
            const vb::Date monday = vb::DateAdd("ww", w, First_Monday());
            // Only the last week varies in state; the 61 before it are all stored with state 5 and
            // merely give the table its size.
            const bool searched = w == kWeeks - 1;
            const int state = searched ? Week_State(r) : 5;
            // Leaves before an id, a parameter or the row count is touched, so rows still matches
            // the parameters. Resource 10 ends with 61 rows and 305 parameters, resource 11 with
            // 62 and 310.
            if (state < 0) continue;
            params.push_back(P_Long(id++));
            params.push_back(P_Long(r));
            params.push_back(P_Date(monday));
            params.push_back(P_Long(state));
            // State 0 has no submit date; any other state is dated the Friday of its week.
            params.push_back(state == 0 ? P_Null_Date() : P_Date(vb::DateAdd("d", 4, monday)));
            ++rows;
        }
        cn.Execute(Multi_Insert("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, SubmitDate)",
                                5, rows),
                   params);
    }
    cn.CommitTrans();
}

// The two statements the window's Search has the services send.
const char* kResources_Query =
    "SELECT r.ResourceId, r.ResourceGroupId, r.Forename, r.Surname, r.Title, r.Grade, r.JobTitle, r.HumanResource, "
    "r.ExpenseClaimsPermitted, r.Address, r.PostCode, r.TelNoInternal, r.TelNoHome, r.FaxNo, r.Email, r.QXNote, "
    "r.Rate, r.Cost, r.ExpenseSignOff1, r.ExpenseSignOff2, r.ExpenseSignOff3, r.ExpenseSignOff4, r.Active, "
    "r.TimeSheetSignOff1, r.TimeSheetSignOff2, r.TimeSheetSignOff3, r.TimeSheetSignOff4, r.TimeSheetSignOffAdmin, "
    "r.ResourceName, r.Id, r.Default_ClientID, r.Default_ProjectID, r.Default_PhaseID, r.Default_TaskID, "
    "r.Default_GlobalTask, r.Default_GlobalPhase FROM tblResources r WHERE (EXISTS (SELECT 1 FROM tblUserResources "
    "ur WHERE ur.ResourceId = r.ResourceId AND ur.UserId = ?) OR EXISTS (SELECT 1 FROM tblUserResourceGroups ug "
    "WHERE ug.GroupId = r.ResourceGroupId AND ug.UserId = ?)) AND r.First_Timesheet < ? AND r.Active = '1' "
    "ORDER BY r.ResourceName";
// Has no condition on the user, so it also reads the 200 others' rows: 1,080 in all, the 1,200
// resources less the 120 without a row that week.
const char* kTimesheets_Query =
    "SELECT T.ResourceID, R.ResourceName, G.Description, R.Active, T.StatusID, T.TimesheetDate, T.SubmitDate, "
    "R.TelNoInternal, R.Email FROM tblTimesheets T LEFT JOIN tblResources R ON R.ResourceId = T.ResourceID "
    "LEFT JOIN tblResourceGroups G ON G.GroupId = R.ResourceGroupId WHERE T.TimesheetDate = ?";

// Counts the assigned resources the list should show. A missing week (-1) also differs from 5 and
// so counts. Of the 1,000, 143 have r % 7 == 5, but 14 of those are multiples of 10 and have no
// row, which leaves 129 out and 871 expected.
long Expected_Rows() {
    long rows = 0;
    for (long r = 1; r <= kAssigned; ++r) rows += Week_State(r) != 5;
    return rows;
}

// Sets up the process-wide connection, user and services before the window is built, and takes
// them down again at the end, so the next engine starts from its own.
std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kUser);
    Client_Services& services = Client_Services::Process();
    services.SystemManager = gobjSystemManager = std::make_shared<clsSystemManager>();
    services.FindComponent = gobjFindComponent = std::make_shared<clsFindComponent>();
    services.SystemOptions = std::make_shared<clsSystemOptions>();
    services.SystemOptions->UseEmail = "1";
    std::vector<Result> results;
    {
        Client_Session session;
        session.User(kUser, "user1");
        frmNotSubmitted window(session);
        window.Load();
        window.cboApproved().ListIndex(1);  // every row not approved
        window.show();
        // Depends on the fixed clock set in main; on another week the expected count below would
        // not hold.
        if (window.Selected_Week().Serial() != Searched_Week().Serial()) Die("the newest week is not 4 March 2024");
        const long expected = Expected_Rows();
        results.push_back(Compare(
            "Search: both reads, rows, painted", repeats,
            [&](int) {
                // Calls the search handler directly. The grab renders the window at once, so
                // painting falls inside the timed span instead of waiting for the event loop.
                const double ms = Timed([&] {
                    window.m_Search();
                    const QPixmap painted = window.grab();
                    (void)painted;
                });
                // Checked outside the timed part, so that a quick but wrong search ends the run
                // without adding to the time.
                if (window.lvwResources().ListItems().Count() != expected)
                    Die("the list holds " + std::to_string(window.lvwResources().ListItems().Count()));
                return ms;
            },
            [&](int) {
                std::vector<Raw_Row> resources, weeks;
                const double ms = Timed([&] {
                    // The bound date is the day after the searched Monday because the query
                    // compares with <: a first timesheet on 4 March itself still qualifies.
                    raw.Exec(kResources_Query, {I(kUser), I(kUser), D(vb::DateAdd("d", 1, Searched_Week()))},
                             &resources);
                    raw.Exec(kTimesheets_Query, {D(Searched_Week())}, &weeks);
                });
                if (static_cast<long>(resources.size()) != kAssigned)
                    Die("the direct query read " + std::to_string(resources.size()) + " resources");
                return ms;
            }));
        window.Unload();
    }
    // Runs after the block above has destroyed the window and its session. The system manager is
    // held both here and in the global, so both are reset before the connection is dropped.
    services.Release_All_But_System_Manager();
    services.SystemManager.reset();
    gobjSystemManager.reset();
    gobjFindComponent.reset();
    General::Drop_Connection();
    return results;
}

void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("\n%s: %ld resources assigned to the user, %ld others, %ld weeks each\n", engine, kAssigned, kOthers,
                kWeeks);
    Print_Results(results, 36);
    // Judges the window's time, not the direct SQL's, and reads the first result, so the Search
    // has to stay first in the list.
    std::printf("  target < %.0f ms: %s\n", kTargetMs, results.front().service_ms < kTargetMs ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed. The final 0
    // keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 51, "unsubmitted_bench");
    // Wednesday 13 March 2024: the newest week offered is 4 March.
    vb::Set_Clock([] { return vb::DateTime(2024, 3, 13, 10, 0, 0); });
    Measure_On_Each_Engine(
        "hv-unsubmitted-bench-", Populate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}
