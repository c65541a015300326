// The four permission windows over 200 users, 200 resources in 20 groups,
// 500 clients and 5 000 projects with 20 000 grants: each window opened to
// a painted window (the form and report windows with no user chosen, the
// resource window on "Ungrouped Resources", the user data window on its
// first user with that user's grants), and a user chosen in the form
// permissions window (one level read per form); each beside the same
// statements run directly (sqlite3's or ODBC's own calls, rows read into
// plain strings).  Target: each under 200 ms.
//
// Usage: permissions_bench [repeats]   HOURVANE_TEST_PG names a server,
// PostgreSQL in the same run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPixmap>
#include <QPushButton>

#include "Bench_Common.h"
#include "Scratch_Runs.h"
#include "Client_Globals.h"
#include "Client_Session.h"
#include "database/Schema.h"
#include "frmPermissionsResourceData.h"
#include "frmPermissionsUserData.h"
#include "frmPermissionsUserForm.h"
#include "frmPermissionsUserReport.h"
#include "services/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/search/clsFindComponent.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// Times four permission windows from Load to a finished picture, and one user choice, beside the
// bare statements for the same figures. Populate fills the database, Open and Choose_User drive
// the real windows, and Direct holds the statements. Measure sets the connection, the current user
// and the global service objects that the run shares, goes through all ten figures in every repeat
// and reports medians. main hands these functions to Measure_On_Each_Engine, which supplies the
// connections.
constexpr long kUsers = 200;
constexpr long kResources = 200;
constexpr long kGroups = 20;
constexpr long kClients = 500;
constexpr long kProjects = 5000;  // ten per client
// The first user in the user data window as well: "admin" sorts before the "user..." names.
constexpr long kAdmin = 1;
// Chosen_User_Finders gives this user the name "user1002", which Populate builds as 1000 + 2;
// change them together.
constexpr long kChosen = 2;

// The grants: 2 000 resource clients, 8 000 resource projects, 400 group
// clients, 2 000 group projects, 7 600 user projects.
void Populate(ado::Connection& cn) {
    // Commit is the last statement of the function, so it is reached only when every insert has
    // gone through.
    General::Transaction transaction(cn);
    // The callback is called for a row number counted from 1 and must push as many values as the
    // column list names, in that order.
    Insert_Rows(cn, "INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, LoggedIn)", 6, kUsers,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    // Adding 1000 gives the names equal length, so sorting by name keeps the order
                    // of the IDs; "user2" would otherwise come after "user10".
                    p.push_back(P_Text(i == kAdmin ? "admin" : "user" + std::to_string(1000 + i)));
                    p.push_back(P_Text("Fore" + std::to_string(i)));
                    p.push_back(P_Text("Sur" + std::to_string(i)));
                    p.push_back(P_Text("1"));
                    p.push_back(P_Text("0"));
                });
    // Levels are written for the administrator alone. The look-ups for kChosen are still sent, one
    // a form, but find no row from here.
    for (const char* form : {"frmPermissionsUserForm", "frmPermissionsUserReport", "frmPermissionsResourceData",
                             "frmPermissionsUserData"})
        cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (?, ?, 2)",
                   {P_Long(kAdmin), P_Text(form)});
    Insert_Rows(cn, "INSERT INTO tblResourceGroups (GroupId, Name, Description, Active)", 4, kGroups,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    p.push_back(P_Text("Group " + std::to_string(100 + i)));
                    p.push_back(P_Text(""));
                    p.push_back(P_Text("1"));
                });
    Insert_Rows(cn, "INSERT INTO tblResources (ResourceId, ResourceName, Surname, Forename, ResourceGroupId, Active)",
                6, kResources, [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    p.push_back(P_Text("Resource " + std::to_string(1000 + i)));
                    p.push_back(P_Text("Sur" + std::to_string(i)));
                    p.push_back(P_Text("Fore" + std::to_string(i)));
                    // Groups run from 1 to 20, so none of these resources is ungrouped and the
                    // query for group 0 or NULL in Resource_Open gets no row from them.
                    p.push_back(P_Long(1 + i % kGroups));
                    p.push_back(P_Text("1"));
                });
    Insert_Rows(cn, "INSERT INTO tblClients (ClientID, ClientName, Active)", 3, kClients,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    // 7919 shares no factor with 500, so the names are distinct but out of ID
                    // order, which leaves ORDER BY ClientName real sorting to do. Client 1 is
                    // "Client 10419", client 500 "Client 10000".
                    p.push_back(P_Text("Client " + std::to_string(10000 + (i * 7919) % kClients)));
                    // Every 25th client is inactive, which leaves 480 for the windows' lists.
                    p.push_back(P_Text(i % 25 == 0 ? "0" : "1"));
                });
    Insert_Rows(cn, "INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active)", 4, kProjects,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    // Projects 1 to 10 belong to client 1, 11 to 20 to client 2. The user grants
                    // below work out the client with the same formula.
                    p.push_back(P_Long(1 + (i - 1) / 10));
                    p.push_back(P_Text("Project " + std::to_string(100000 + i)));
                    p.push_back(P_Text(i % 30 == 0 ? "0" : "1"));
                });
    // Gives each owner per rows in one of the four two-column grant tables. Row i belongs to owner
    // 1 + (i - 1) / per, and the other IDs go up in steps of 13 from a start that moves by 7 an
    // owner. With per at 10, row 1 gives owner 1 the ID 8, row 2 the ID 21, and row 11 gives owner
    // 2 the ID 15. No owner gets an ID twice while per is below span and span is no multiple of
    // 13.
    auto pairs = [&](const char* table, const char* owner, const char* other, long owners, long per, long span) {
        Insert_Rows(cn, std::string("INSERT INTO ") + table + " (" + owner + ", " + other + ")", 2, owners * per,
                    [=](long i, std::vector<ado::Parameter>& p) {
                        const long who = 1 + (i - 1) / per;
                        p.push_back(P_Long(who));
                        p.push_back(P_Long(1 + ((i - 1) % per * 13 + who * 7) % span));
                    });
    };
    pairs("tblResourceClientPermissions", "ResourceId", "ClientID", kResources, 10, kClients);
    pairs("tblResourceProjectPermissions", "ResourceId", "ProjectID", kResources, 40, kProjects);
    pairs("tblResourceGrpClientPermissions", "ResourceGroupId", "ClientID", kGroups, 20, kClients);
    pairs("tblResourceGrpProjPermissions", "ResourceGroupId", "ProjectID", kGroups, 100, kProjects);
    // 38 projects of the user's first four clients and beyond.
    Insert_Rows(cn, "INSERT INTO tblUserProjClientPermissions (UserId, ClientID, ProjectId)", 3, kUsers * 38,
                [](long i, std::vector<ado::Parameter>& p) {
                    const long user = 1 + (i - 1) / 38;
                    // A run of 38 neighbouring projects whose start moves by 11 a user: user 1 has
                    // 12 to 49, which lie with clients 2 to 5, and user 2 has 23 to 60.
                    const long project = 1 + ((i - 1) % 38 + user * 11) % kProjects;
                    p.push_back(P_Long(user));
                    // The client must be the one that owns the project in tblProjects, as
                    // User_Data_Open reads the projects of a client and the grants for that client
                    // side by side.
                    p.push_back(P_Long(1 + (project - 1) / 10));
                    p.push_back(P_Long(project));
                });
    transaction.Commit();
}

// The user finder answers with the chosen user.
Resource_Finders Chosen_User_Finders() {
    Resource_Finders finders;
    // Answers at once without opening a search dialog, so the click in Choose_User can return with
    // no one at the screen. A new object is made for each call, with just the ID and the name
    // filled in.
    finders.Find_User = [](bool) {
        auto user = std::make_shared<clsUser>();
        user->UserID = kChosen;
        user->UserName = "user1002";
        return user;
    };
    return finders;
}

// Returns the milliseconds for Load, show and the first painting. Building the window, setting its
// finders and unloading it stay outside the figure.
template <class Window>
double Open(Client_Session& session) {
    double ms = 0;
    {
        Window window(session);
        window.Finders(Chosen_User_Finders());
        ms = Timed([&] {
            window.Load();
            window.show();
            // grab paints the window into the pixmap before it returns. show alone leaves painting
            // to the event loop, so the figure would end before anything was drawn.
            const QPixmap painted = window.grab();
            (void)painted;
        });
        window.Unload();
    }
    // Clears events left by the closed window, so that they are not handled inside the next timed
    // part.
    QApplication::processEvents();
    return ms;
}

// Opens the form window untimed and lets its events run out, so that the figure holds the choice
// and the repainting alone.
double Choose_User(Client_Session& session) {
    frmPermissionsUserForm window(session);
    window.Finders(Chosen_User_Finders());
    window.Load();
    window.show();
    QApplication::processEvents();
    const double ms = Timed([&] {
        // The button is found by its object name and used without a test for null, so renaming it
        // in the form means changing it here. click runs directly connected slots before it
        // returns, which puts the reading of the levels inside the timed part.
        window.findChild<QPushButton*>("cmdUserSearch")->click();
        const QPixmap painted = window.grab();
        (void)painted;
    });
    window.Unload();
    return ms;
}

// The services' statements of each figure, run directly.
struct Direct {
    Raw& raw;

    // Collects the rows into a vector that is thrown away, so the figure includes fetching the
    // data and not just running the statement.
    void Rows(const char* sql, const std::vector<Raw_Value>& values = {}) {
        std::vector<Raw_Row> rows;
        raw.Exec(sql, values, &rows);
    }
    double Form_Open() {
        return Timed([&] {
            Rows("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                 {I(kAdmin), T("frmPermissionsUserForm")});
            Rows("SELECT FormName, Description, AllowReadOnly FROM tblForms ORDER BY Description");
        });
    }
    double Form_Choose() {
        // The form list is read before the clock starts, because the window already has it when a
        // user is chosen. What is timed is one statement per form, so this figure grows with the
        // number of rows in tblForms.
        std::vector<Raw_Row> forms;
        raw.Exec("SELECT FormName FROM tblForms ORDER BY Description", {}, &forms);
        return Timed([&] {
            for (const Raw_Row& form : forms)
                Rows("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                     {I(kChosen), T(form[0])});
        });
    }
    double Report_Open() {
        return Timed([&] {
            Rows("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                 {I(kAdmin), T("frmPermissionsUserReport")});
            Rows("SELECT ReportName FROM tblReports ORDER BY ReportName");
            // User 0 means that no user is chosen; the statement is sent all the same and so is
            // part of the figure.
            Rows("SELECT ReportName FROM tblReportPermissions WHERE UserId = ?", {I(0)});
        });
    }
    double Resource_Open() {
        return Timed([&] {
            Rows("SELECT ClientID, ClientName FROM tblClients WHERE Active = '1' ORDER BY ClientName");
            Rows("SELECT GroupId, Name FROM tblResourceGroups WHERE Active = '1' ORDER BY Name");
            Rows("SELECT ResourceId, ResourceName, Surname, Forename FROM tblResources WHERE Active = '1' AND "
                 "(ResourceGroupId = 0 OR ResourceGroupId IS NULL) ORDER BY Surname, Forename");
            // Owner 0 goes with "Ungrouped Resources", where no resource is selected. Populate
            // numbers owners from 1, so this and the next statement find no grants from it.
            Rows("SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceId = ?", {I(0)});
            Rows("SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupId = ?", {I(0)});
        });
    }
    double User_Data_Open() {
        return Timed([&] {
            Rows("SELECT UserId, UserName, Forename, Surname FROM tblUsers WHERE Active = '1' ORDER BY UserName");
            Rows("SELECT ClientID, ClientName FROM tblClients WHERE Active = '1' ORDER BY ClientName");
            Rows("SELECT DISTINCT ClientID FROM tblUserProjClientPermissions WHERE UserId = ?", {I(kAdmin)});
            // Client 2 is the lowest-numbered client the administrator has grants for. It has ten
            // active projects, 11 to 20, and the next statement finds nine of them granted, 12 to
            // 20. A change to the grant formula in Populate means choosing this number again.
            Rows("SELECT ProjectID, ProjectName FROM tblProjects WHERE ClientID = ? AND Active = '1' ORDER BY "
                 "ProjectName",
                 {I(2)});
            Rows("SELECT ProjectId FROM tblUserProjClientPermissions WHERE UserId = ? AND ClientID = ?",
                 {I(kAdmin), I(2)});
        });
    }
};

std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    // The connection and the current user are set before the service objects and the session are
    // made, and those before the first window opens.
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kAdmin);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    gobjFindComponent = std::make_shared<clsFindComponent>();
    Client_Session session;
    session.User(kAdmin, "admin");
    Direct direct{raw};
    std::vector<double> form, choose, report, resource, user_data;
    std::vector<double> d_form, d_choose, d_report, d_resource, d_user_data;
    // Window and direct figures are taken in turn within a repeat, so a slow spell of the machine
    // falls on both sides and not on one.
    for (int i = 0; i < repeats; ++i) {
        form.push_back(Open<frmPermissionsUserForm>(session));
        choose.push_back(Choose_User(session));
        report.push_back(Open<frmPermissionsUserReport>(session));
        resource.push_back(Open<frmPermissionsResourceData>(session));
        user_data.push_back(Open<frmPermissionsUserData>(session));
        d_form.push_back(direct.Form_Open());
        d_choose.push_back(direct.Form_Choose());
        d_report.push_back(direct.Report_Open());
        d_resource.push_back(direct.Resource_Open());
        d_user_data.push_back(direct.User_Data_Open());
    }
    // The globals are released while the connection is still set, and before
    // Measure_On_Each_Engine goes on to another engine.
    gobjFindComponent.reset();
    gobjSystemManager.reset();
    General::Drop_Connection();
    // Load_Average is read here, after the loop, so the load shown is the one at the end of the
    // run.
    return {{"form permissions: open", Median(form), Median(d_form), Load_Average(), repeats},
            {"form permissions: choose a user", Median(choose), Median(d_choose), Load_Average(), repeats},
            {"report permissions: open", Median(report), Median(d_report), Load_Average(), repeats},
            {"resource data permissions: open", Median(resource), Median(d_resource), Load_Average(), repeats},
            {"user data permissions: open (first user)", Median(user_data), Median(d_user_data), Load_Average(), repeats}};
}

// The 20000 in the text is not computed. It is 200 x (10 + 40) + 20 x (20 + 100) + 200 x 38 and
// must be edited when a count in Populate changes.
void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("\n%s: %ld users, %ld resources in %ld groups, %ld clients, %ld projects, 20000 grants\n", engine,
                kUsers, kResources, kGroups, kClients, kProjects);
    Print_Results(results, 44);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when it is built. The last
    // argument 0 keeps a value that is already set, so the windows can still be watched on a real
    // screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt takes the options it knows out of argc and argv, so Repeats_Argument below sees what is
    // left.
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 11, "permissions_bench");
    Measure_On_Each_Engine(
        "hv-permissions-bench-", Populate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}
