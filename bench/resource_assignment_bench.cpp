// The assignment window for a user over 2 000 resources and 200 groups (the
// user holding 100 resources and 10 groups): opening it for the user (the
// user search's answer to the lists filled and painted), and moving every
// resource and every group across and saving (the user's rows of both link
// tables and one audit event per move, in one transaction); each beside the
// same rows read and written directly (sqlite3's or ODBC's own calls, rows
// read into plain strings, links and events by multi-row inserts).  After
// each repetition the user's assignments are put back, outside the timing.
// Target: each under 300 ms.
//
// Usage: resource_assignment_bench [repeats]   HOURVANE_TEST_PG names a
// server, PostgreSQL in the same run.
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
#include "frmResourceAssignment.h"
#include "services/Schema.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "ui/CheckBox.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "vb/Error.h"

namespace {

using namespace bench;

constexpr long kResources = 2000;
constexpr long kGroups = 200;
constexpr long kHeld_Resources = 100;  // resources 1..100 are the user's
constexpr long kHeld_Groups = 10;      // groups 1..10
constexpr long kUser = 2;
// The user who works in the window and signs the audit events; kUser is the one whose assignments
// change.
constexpr long kAdmin = 1;

// What UserResources_Get and UserResourceGroups_Get send.
const char* const kAssigned_Resources =
    "SELECT DISTINCT r.ResourceId, r.ResourceName, r.Active, r.ResourceGroupId FROM tblResources r INNER JOIN "
    "tblUserResources u ON r.ResourceId = u.ResourceId WHERE u.UserId = ? ORDER BY r.ResourceName";
// The IS NOT NULL test matters: one null in the list would stop NOT IN from being true for any
// row, and the query would return nothing.
const char* const kOther_Resources =
    "SELECT r.ResourceId, r.ResourceName, r.Active, r.ResourceGroupId FROM tblResources r WHERE r.ResourceId NOT IN "
    "(SELECT u.ResourceId FROM tblUserResources u WHERE u.UserId = ? AND u.ResourceId IS NOT NULL) ORDER BY "
    "r.ResourceName";
// DISTINCT keeps a group to one row even if the user's link to it is stored twice. The join also
// drops links whose group no longer exists.
const char* const kAssigned_Groups =
    "SELECT DISTINCT g.GroupId, g.Name, g.Active, g.Description FROM tblResourceGroups g INNER JOIN "
    "tblUserResourceGroups u ON g.GroupId = u.GroupId WHERE u.UserId = ? ORDER BY g.Name";
const char* const kOther_Groups =
    "SELECT g.GroupId, g.Name, g.Active, g.Description FROM tblResourceGroups g WHERE g.GroupId NOT IN (SELECT "
    "u.GroupId FROM tblUserResourceGroups u WHERE u.UserId = ? AND u.GroupId IS NOT NULL) ORDER BY g.Name";

void Populate(ado::Connection& cn) {
    General::Transaction transaction(cn);
    for (long user : {kAdmin, kUser})
        cn.Execute("INSERT INTO tblUsers (UserId, UserName, Active, LoggedIn) VALUES (?, ?, '1', '0')",
                   {P_Long(user), P_Text(user == kAdmin ? "admin" : "ann")});
    // Only kAdmin gets a permission row for the form, since Measure opens the window under that
    // user.
    cn.Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (?, ?, 2)",
               {P_Long(kAdmin), P_Text("frmResourceAssignment")});
    // The 4 must match both the columns named and the values the lambda pushes for each row.
    Insert_Rows(cn, "INSERT INTO tblResourceGroups (GroupId, Name, Description, Active)", 4, kGroups,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    // Starting from 10000 gives the numbers equal length, so sorting by name is
                    // also sorting by id: "Group 10009" comes before "Group 10010".
                    p.push_back(P_Text("Group " + std::to_string(10000 + i)));
                    p.push_back(P_Text("Group number " + std::to_string(i)));
                    p.push_back(P_Text(i % 20 == 0 ? "0" : "1"));
                });
    Insert_Rows(cn, "INSERT INTO tblResources (ResourceId, ResourceName, ResourceGroupId, Active)", 4, kResources,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(i));
                    // 7919 shares no factor with 2000, so the remainders for ids 1 to 2000 are all
                    // different. Ids 1 and 2 become "Resource 101919" and "Resource 101838": names
                    // are unique but not in id order, which leaves ORDER BY real sorting to do.
                    p.push_back(P_Text("Resource " + std::to_string(100000 + (i * 7919) % kResources)));
                    // Spreads the resources evenly, ten to a group: id 199 falls in group 200 and
                    // id 200 in group 1.
                    p.push_back(P_Long(1 + i % kGroups));
                    p.push_back(P_Text(i % 50 == 0 ? "0" : "1"));
                });
    transaction.Commit();
}

// The user's own assignments again, and no audit rows.
void Put_Back(ado::Connection& cn) {
    General::Transaction transaction(cn);
    // Only kUser's links are cleared, whatever their number, and the held ones are then inserted
    // afresh. It therefore works equally after a save and on a database that has just been
    // populated.
    cn.Execute("DELETE FROM tblUserResources WHERE UserId = ?", {P_Long(kUser)});
    cn.Execute("DELETE FROM tblUserResourceGroups WHERE UserId = ?", {P_Long(kUser)});
    // The audit table is emptied so that the count Window checks after saving covers that save
    // alone.
    cn.Execute("DELETE FROM tblAuditTrail");
    Insert_Rows(cn, "INSERT INTO tblUserResources (UserId, ResourceId)", 2, kHeld_Resources,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(kUser));
                    p.push_back(P_Long(i));
                });
    Insert_Rows(cn, "INSERT INTO tblUserResourceGroups (UserId, GroupId)", 2, kHeld_Groups,
                [](long i, std::vector<ado::Parameter>& p) {
                    p.push_back(P_Long(kUser));
                    p.push_back(P_Long(i));
                });
    transaction.Commit();
}

long Count(ado::Connection& cn, const std::string& table) {
    // COUNT(*) returns one row even for an empty table, so the first field can be read without
    // testing for the end.
    ado::Recordset rs = cn.Execute("SELECT COUNT(*) FROM " + table);
    return vb::CLng(rs[0]);
}

struct Window_Run {
    double open_ms = 0, save_ms = 0;
};

// The window opened for the user, then everything moved across and saved.
Window_Run Window(Client_Session& session, ado::Connection& cn) {
    Window_Run run;
    frmResourceAssignment window(session);
    Resource_Finders finders;
    // Answers the user search at once with a ready-made user, so the click on cmdSearch needs
    // nobody to pick one. The name must stay "ann", as in Populate and in the events Direct_Save
    // writes.
    finders.Find_User = [](bool) {
        auto user = std::make_shared<clsUser>();
        user->UserID = kUser;
        user->UserName = "ann";
        return user;
    };
    window.Finders(finders);
    window.Load();
    window.show();
    // Lets the window's first showing finish before the clock starts, so it is not counted as
    // opening a user.
    QApplication::processEvents();
    // findChild looks up object names and returns null when there is no match, so renaming a
    // control in the form breaks these lookups at run time and not at compile time.
    auto* search = window.findChild<QPushButton*>("cmdSearch");
    auto* assigned = window.findChild<ui::ListView*>("lvwAssigned");
    auto* others = window.findChild<ui::ListView*>("lvwNotAssigned");
    auto* by_group = window.findChild<ui::CheckBox*>("chkResourceGroup");
    run.open_ms = Timed([&] {
        search->click();
        // grab renders the window into a pixmap before it returns, which puts the painting inside
        // the timing without waiting for the event loop.
        const QPixmap painted = window.grab();
        (void)painted;
    });
    // The lists show groups first, so 10 are expected on the assigned side and 190 on the other.
    // The check stays outside the timing.
    if (assigned->ListItems().Count() != kHeld_Groups || others->ListItems().Count() != kGroups - kHeld_Groups)
        Die("the window listed other groups");
    // The order matters: the first Assign All moves the groups, clearing the check box switches
    // the lists to resources, the second moves those, and one Apply saves both.
    run.save_ms = Timed([&] {
        window.findChild<QPushButton*>("cmdAssignAll")->click();
        by_group->Value(ui::vbUnchecked);
        window.findChild<QPushButton*>("cmdAssignAll")->click();
        window.findChild<QPushButton*>("cmdApply")->click();
        const QPixmap painted = window.grab();
        (void)painted;
    });
    if (window.DataChanged() || assigned->ListItems().Count() != kResources) Die("the window did not save");
    // One event per move: 1900 resources and 190 groups make 2090. What the user already held must
    // not produce events.
    if (Count(cn, "tblAuditTrail") != (kResources - kHeld_Resources) + (kGroups - kHeld_Groups))
        Die("the window wrote other events");
    window.Unload();
    return run;
}

double Direct_Open(Raw& raw) {
    return Timed([&] {
        // The vectors live inside the timed lambda, so freeing the rows counts as well as reading
        // them.
        std::vector<Raw_Row> a, b, c, d;
        raw.Exec(kAssigned_Resources, {I(kUser)}, &a);
        raw.Exec(kOther_Resources, {I(kUser)}, &b);
        raw.Exec(kAssigned_Groups, {I(kUser)}, &c);
        raw.Exec(kOther_Groups, {I(kUser)}, &d);
        // One list from each pair is enough to show that the starting assignments are in place: 10
        // held groups and 1900 resources not held.
        if (static_cast<long>(c.size()) != kHeld_Groups || static_cast<long>(b.size()) != kResources - kHeld_Resources)
            Die("the direct run read other rows");
    });
}

double Direct_Save(Raw& raw, int kind) {
    return Timed([&] {
        raw.Begin();
        // The user's links as the save writes them: by the records' ids,
        // up to 500 in a statement.
        auto links = [&](const char* table, const char* column, const char* records, long count) {
            // The user's links are deleted and the full set written again, so the insert covers
            // all 2000 resources and not just the 1900 that moved.
            raw.Exec(std::string("DELETE FROM ") + table + " WHERE UserId = ?", {I(kUser)});
            // 2000 resources take four statements and 200 groups take one.
            for (long first = 1; first <= count; first += 500) {
                const long last = std::min(count, first + 499);
                // Selecting from the record table means an id without a record adds no link, where
                // a plain VALUES list would insert it regardless.
                std::string sql = std::string("INSERT INTO ") + table + " (UserId, " + column + ") SELECT ?, " +
                                  column + " FROM " + records + " WHERE " + column + " IN (";
                // The user id comes first because it fills the "?" in the select list, ahead of
                // those in the IN list. A full statement binds 501 values.
                std::vector<Raw_Value> values = {I(kUser)};
                for (long i = first; i <= last; ++i) {
                    sql += i == first ? "?" : ", ?";
                    values.push_back(I(i));
                }
                raw.Exec(sql + ")", values);
            }
        };
        links("tblUserResources", "ResourceId", "tblResources", kResources);
        links("tblUserResourceGroups", "GroupId", "tblResourceGroups", kGroups);
        // New event ids continue from the highest one, so other writers must be kept out between
        // reading it and the commit. SQLite has no LOCK TABLE and allows one writer at a time.
        if (kind != ado::dbAccess) raw.Exec("LOCK TABLE tblAuditTrail IN EXCLUSIVE MODE", {});
        std::vector<Raw_Row> top;
        raw.Exec("SELECT MAX(EventID) FROM tblAuditTrail", {}, &top);
        long id = top.empty() ? 0 : static_cast<long>(top[0].Number(0));
        // Read once, so all events of the save carry the same time.
        const vb::Date now = vb::Now();
        // One event per move, a hundred rows to a multi-row insert.
        std::vector<std::string> moved;
        // Starts after the groups already held: 11 to 200 gives 190 events. The resources below
        // add 101 to 2000, another 1900.
        for (long i = kHeld_Groups + 1; i <= kGroups; ++i) moved.push_back("Group " + std::to_string(10000 + i));
        for (long i = kHeld_Resources + 1; i <= kResources; ++i) moved.push_back("Resource " + std::to_string(i));
        constexpr size_t kPer_Insert = 100;
        // 2090 events make 21 statements, the last with 90 rows.
        for (size_t first = 0; first < moved.size(); first += kPer_Insert) {
            const size_t n = std::min(kPer_Insert, moved.size() - first);
            std::vector<Raw_Value> values;
            // Nine values per event, in the order of the columns named below. The braced list is
            // built once per event, so ++id advances by one each time and the first event gets the
            // highest stored id plus one.
            for (size_t k = first; k < first + n; ++k)
                for (Raw_Value v : {I(++id), D(now), I(kAdmin), T("frmResourceAssignment"), T(moved[k]),
                                    T("Not Assigned"), T("Assigned"), I(1), T("User: ann")})
                    values.push_back(std::move(v));
            raw.Exec(Multi_Insert("INSERT INTO tblAuditTrail (EventID, Event_DateTime, UserID, FormName, ControlName, "
                                  "Original_Value, New_Value, ActionID, ActionDetail)",
                                  9, static_cast<long>(n)),
                     values);
        }
        raw.Commit();
    });
}

std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    // The connection, user and system manager are process-wide, so they are set up before the
    // session and the windows, and cleared at the end for the next engine.
    General::Use_Connection(cn, kind);
    General::Set_Current_User_Id(kAdmin);
    gobjSystemManager = std::make_shared<clsSystemManager>();
    Client_Session session;
    session.User(kAdmin, "admin");
    std::vector<double> open, save, direct_open, direct_save;
    for (int i = 0; i < repeats; ++i) {
        Put_Back(*cn);
        const Window_Run run = Window(session, *cn);
        open.push_back(run.open_ms);
        save.push_back(run.save_ms);
        // The window has just assigned everything and left 2090 events, so the direct run needs
        // the starting rows back: with 200 groups held, the check in Direct_Open would stop the
        // benchmark.
        Put_Back(*cn);
        // Reading has to come before saving here, because Direct_Save leaves the user holding
        // everything.
        direct_open.push_back(Direct_Open(raw));
        direct_save.push_back(Direct_Save(raw, kind));
    }
    // The manager is released while the connection is still set, the reverse of the order they
    // were set up in.
    gobjSystemManager.reset();
    General::Drop_Connection();
    // The medians pair the window's time with the direct one for the same action, in the order
    // opening, then saving.
    return {{"open for a user, lists painted", Median(open), Median(direct_open), Load_Average(), repeats},
            {"move all resources and groups, save", Median(save), Median(direct_save), Load_Average(), repeats}};
}

void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("\n%s: %ld resources, %ld groups; the user holds %ld and %ld\n", engine, kResources, kGroups,
                kHeld_Resources, kHeld_Groups);
    Print_Results(results, 40);
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int repeats = Repeats_Argument(argc, argv, 21, "resource_assignment_bench");
    // The lambda adds the repeat count, which the callback's own arguments do not carry. Capturing
    // by reference is enough, as `repeats` lives until main returns.
    Measure_On_Each_Engine(
        "hv-assignment-bench-", Populate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}
