// The report windows' tests: on each engine, user 12 (ann) and user 13 with
// their resources; clients, projects, phases and tasks some of which are
// granted to ann, one granted only to user 13, one to nobody, and a global
// phase and task; time and expense claims on them; a client session for
// ann, every run's progress answered, the message boxes and the error
// window recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "reports/Preview_Window.h"
#include "reports/Progress_Responder.h"
#include "reports/Report.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsTask.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Clock_Scope.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Error_Window_Log.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"

namespace report_test {

using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Long_Param;

// The numbers nest: project 30 belongs to client 3, phase 300 to project 30 and task 3000 to phase
// 300. A new record has to follow the same pattern, because Client_Of works out the client from
// the project number.
class Report_Window_Test : public services_test::Services_Test {
protected:
    static constexpr long kAnn = 12;
    static constexpr long kOther = 13;

    // The members are built by the time this body runs, so driver_ and errors_ can be handed over
    // here, before a test opens its first window.
    Report_Window_Test() {
        ui::App::Title("Hourvane");
        ui::Log_Error_Windows(driver_, errors_);
    }

    void SetUp() override {
        Services_Test::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be asked for here; the inserts below would otherwise run on an engine that is not
        // ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kAnn, "ann", "Ann", "Archer");
        Add_User(kOther, "otto", "Otto", "Other");
        Add_Resource(1, "Ann Archer");
        Add_Resource(2, "Otto Other");
        // Claims are visible through the resource as well as through the project, so this link is
        // what lets ann see expense 3.
        Insert("tblUserResources", {{"UserId", kAnn}, {"ResourceId", 1L}});
        Insert("tblUserResources", {{"UserId", kOther}, {"ResourceId", 2L}});

        Add_Client(3, "Acme");
        // The "0" marks an inactive record: client 4, project 40 and phase 400 carry it, and the
        // Inactive Only list of phases finds just Build.
        Add_Client(4, "Beta Ltd", "0");
        Add_Client(5, "Open Co");
        Add_Client(6, "Secret Co");
        Add_Project(30, 3, "Alpha");
        Add_Project(31, 3, "Hidden");
        Add_Project(40, 4, "Bravo", "0");
        // No Permit below names project 50. The tests expect ann to see it in the lists and in the
        // analysis all the same, but not otto's claim on it.
        Add_Project(50, 5, "Omega");
        Add_Project(60, 6, "Vault");
        Permit(kAnn, 3, 30);
        // Project 30 is granted twice on purpose of the "once each" checks: a query that joined
        // the permissions without keeping to one user would list Alpha and its time twice.
        Permit(kOther, 3, 30);
        // Ann holds project 30 of client 3 but not 31, so a query that checked only the client
        // would let Hidden through.
        Permit(kOther, 3, 31);
        Permit(kAnn, 4, 40);
        Permit(kOther, 6, 60);
        Add_Phase(300, 30, "Design");
        Add_Phase(310, 31, "Secret");
        Add_Phase(400, 40, "Build", "0");
        Add_Phase(500, 50, "Run");
        // Global records have owner 0, so they reach a list only if the query does not insist on a
        // project or client.
        Add_Phase(900, 0, "Admin", "1", "1");
        Add_Task(3000, 300, "Draw");
        Add_Task(3100, 310, "Spy");
        Add_Task(4000, 400, "Lay");
        Add_Task(5000, 500, "Go");
        Add_Task(9000, 0, "Meeting", "1", "1");

        Time(1, 1, 30, 300, 3000, vb::DateSerial(2003, 3, 31), 60);
        Time(2, 1, 30, 300, 3000, vb::DateSerial(2003, 4, 1), 30);
        Time(3, 2, 31, 310, 3100, vb::DateSerial(2003, 3, 15), 120);  // a project granted only to otto
        Time(4, 1, 40, 400, 4000, vb::DateSerial(2003, 3, 10), 45);
        Time(5, 1, 50, 500, 5000, vb::DateSerial(2003, 3, 11), 15);

        // Claims 1, 2 and 3 are the ones ann should get: by both routes, by project alone and by
        // resource alone. Each amount is double the one before, so a total also tells which claims
        // are in it.
        Expense(1, 1, 30, 300, 3000, 5, 10.0);  // ann's project and resource
        Expense(2, 2, 40, 400, 4000, 0, 20.0);  // ann's project, otto's resource
        Expense(3, 1, 31, 310, 3100, 1, 40.0);  // ann's resource on otto's project
        Expense(4, 2, 31, 310, 3100, 5, 80.0);  // neither is ann's
        Expense(5, 2, 50, 500, 5000, 6, 160.0);  // neither: a project nobody holds, otto's resource
        Log_In(kAnn);

        // This is a global shared by the whole program, so TearDown resets it before the next test
        // sets up its own.
        gobjSystemManager = std::make_shared<clsSystemManager>();
        client_.User(kAnn, "ann");
    }

    // Previews are top-level windows and can outlast the report window that opened them, so they
    // are deleted here, ahead of the manager and the base's data. The widget list is a copy, so
    // deleting during the loop does not upset it.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::Preview_Window*>(w)) delete w;
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    void Permit(long user, long client, long project) {
        Insert("tblUserProjClientPermissions", {{"UserId", user}, {"ClientID", client}, {"ProjectId", project}});
    }
    // Whole-number division drops the last digit: 31 / 10 = 3. It holds only for two-digit project
    // numbers.
    long Client_Of(long project) { return project / 10; }
    // The charge is twice the minutes and the cost equals them, so the two cannot be mistaken for
    // each other: 60 minutes give a charge of 120.00, which the charge analysis test looks for on
    // the page.
    void Time(long line, long resource, long project, long phase, long task, vb::Date day, long minutes) {
        Insert("tblTimesheetData", {{"TimesheetId", line},
                                    {"WorkDate", day},
                                    {"ResourceID", resource},
                                    {"ClientID", Client_Of(project)},
                                    {"ProjectID", project},
                                    {"PhaseID", phase},
                                    {"TaskID", task},
                                    {"OverTime", std::string("N")},
                                    {"TimeInMins", minutes},
                                    {"CurrentCharge", minutes * 2.0},
                                    {"CurrentCost", minutes * 1.0},
                                    {"LineNum", line}});
    }
    // The id is also the day in March 2003, so date order is id order and claim 3 falls on 3
    // March. Ids should stay between 1 and 31.
    void Expense(long id, long resource, long project, long phase, long task, long state, double value) {
        Insert("tblExpenses", {{"ExpenseID", id},
                               {"ResourceID", resource},
                               {"ClientId", Client_Of(project)},
                               {"ProjectId", project},
                               {"PhaseId", phase},
                               {"TaskId", task},
                               {"ExpDate", vb::DateSerial(2003, 3, static_cast<int>(id))},
                               {"StatusID", state},
                               {"Description", std::string("Claim ") + std::to_string(id)},
                               {"Amount", value},
                               {"TaxAmount", 0.0},
                               {"ExpenseValue", value}});
    }

    // The values of one column of the preview's rows, joined by ",".
    static std::string Column(const reports::Preview_Window* preview, const char* field) {
        // The marks in angle brackets make a failed comparison say what was lacking; a report
        // without rows gives an empty string instead.
        if (!preview) return "<no preview>";
        const reports::Report_Data& data = preview->Run().data;
        const int c = data.Index_Of(field);
        if (c < 0) return "<no field>";
        std::string all;
        for (const auto& row : data.rows) all += (all.empty() ? "" : ",") + vb::Text(row[static_cast<size_t>(c)]);
        return all;
    }
    // Tests compare the whole list, so an extra box fails them as surely as a missing one.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> prompts;
        for (const auto& box : boxes_.Boxes()) prompts.push_back(box.prompt);
        return prompts;
    }

    // The search results the finders hand back.
    static std::shared_ptr<clsTask> Task(long client, long project, long phase, long task, const char* name,
                                         const char* global = "0") {
        // Owner names are made from the ids, "Client 3" and not "Acme", so a filter box that shows
        // one took it from the search result and not from the tables. An owner id of 0 leaves the
        // name empty, as a global task needs.
        auto t = std::make_shared<clsTask>();
        t->ClientID = client;
        t->ClientName = client ? "Client " + std::to_string(client) : "";
        t->ProjectID = project;
        t->ProjectName = project ? "Project " + std::to_string(project) : "";
        t->PhaseID = phase;
        t->PhaseName = phase ? "Phase " + std::to_string(phase) : "";
        t->TaskID = task;
        t->TaskName = name;
        t->GlobalTask = global;
        return t;
    }
    static std::shared_ptr<clsPhase> Phase(long client, long project, long phase, const char* name,
                                           const char* global = "0") {
        auto p = std::make_shared<clsPhase>();
        p->ClientID = client;
        p->ClientName = client ? "Client " + std::to_string(client) : "";
        p->ProjectID = project;
        p->ProjectName = project ? "Project " + std::to_string(project) : "";
        p->PhaseID = phase;
        p->PhaseName = name;
        p->GlobalPhase = global;
        return p;
    }
    static std::shared_ptr<clsClient> Client(long id, const char* name) {
        auto c = std::make_shared<clsClient>();
        c->Id = vb::Variant(id);
        c->ClientName = name;
        return c;
    }
    static std::shared_ptr<clsProject> Project(long client, long project, const char* name) {
        auto p = std::make_shared<clsProject>();
        p->ClientID = client;
        p->ClientName = "Client " + std::to_string(client);
        p->ProjectID = project;
        p->ProjectName = name;
        return p;
    }

    hv::test::Settings_Scope settings_;
    // The clock stands at 15 April 2003, after the last of the inserted entries, so nothing
    // depends on the day the tests run.
    hv::test::Clock_Scope clock_{vb::DateTime(2003, 4, 15, 10, 0, 0)};
    ui::Modal_Driver driver_;
    vb::MsgBox_Responder boxes_;
    reports::Progress_Responder progress_;
    std::vector<std::string> errors_;
    Client_Session client_;
};

}  // namespace report_test
