// The resource windows' tests' database, on each engine: the administrator
// (user 1, read and write on the three windows), a reader (user 4, read
// only), two more users, two groups (one inactive), two resources (Ann in
// Builders, Bob without a group), a project with a phase and a task and a
// global phase and task; the service objects the windows use; a session
// for the administrator; searches that answer what the test queues; the
// modal driver with the error window's record and the message-box
// responder.
#pragma once

#include <QTest>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Resource_Finders.h"
#include "Shell_Fixture.h"
#include "modAudit.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUser.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/masterdata/clsTask.h"
#include "services/search/clsFindComponent.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Modal_Driver.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/MsgBox.h"

namespace resources_test {

using services_test::Long_Param;
using services_test::Text_Param;

class Resources_Test : public services_test::Services_Test {
protected:
    static constexpr long kAdmin = 1;
    static constexpr long kAnn = 2;
    static constexpr long kBob = 3;
    static constexpr long kReader = 4;

    Resources_Test() { ui::App::Title("Hourvane"); }

    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kAdmin, "admin");
        Add_User(kAnn, "ann");
        Add_User(kBob, "bob");
        Add_User(kReader, "reader");
        Add_Group(1, "Builders");
        Add_Group(2, "Retired", "0");
        Add_Resource(1, "Ann Archer", 1);
        Add_Resource(2, "Bob Baker");
        Add_Client(1, "Acme");
        Add_Project(10, 1, "Alpha");
        Add_Project(11, 1, "Apex");
        Add_Phase(100, 10, "Design");
        Add_Phase(900, 0, "Admin", "1", "1");
        Add_Task(1000, 100, "Draw");
        Add_Task(9000, 0, "Holiday", "1", "1");
        for (const char* form : {"frmResourceMaintenance", "frmResourceGrpMaintenance", "frmResourceAssignment"}) {
            Permit(kAdmin, form, 2);
            Permit(kReader, form, 1);
        }
        Log_In(kAdmin);
        gobjSystemManager = std::make_shared<clsSystemManager>();
        gobjFindComponent = std::make_shared<clsFindComponent>();
        gobjSystemOptions = gobjSystemManager->SystemOptions_Get();
        session_.User(kAdmin, "admin");
    }

    void TearDown() override {
        Audit::Audit_Clear();
        gobjSystemOptions.reset();
        gobjFindComponent.reset();
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // A window of that class, its searches the test's, loaded and shown.
    template <class Window>
    std::unique_ptr<Window> Open_Window() {
        auto window = std::make_unique<Window>(session_);
        window->Finders(Finders());
        window->Load();
        window->Show_Modeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }
    // Closes a window still open, giving up its changes.
    template <class Window>
    void Close(std::unique_ptr<Window>& window) {
        if (window && window->Loaded()) {
            boxes_.Queue(vb::vbNo);
            window->Unload();
        }
        window.reset();
    }

    void Permit(long user, const char* form, long level) {
        Insert("tblFormPermissions", {{"UserId", user}, {"FormId", std::string(form)}, {"PermissionLevel", level}});
    }
    void Act_As(long user, const std::string& name) {
        session_.User(user, name);
        Log_In(user);
    }

    // The searches: each answers the next record queued (none when the
    // queue is empty, as a cancelled search), and records what it was asked.
    Resource_Finders Finders() {
        Resource_Finders f;
        f.Find_Resource = [this](bool active_only) {
            asked_.push_back("resource " + std::to_string(active_only));
            return Next(resources_);
        };
        f.Find_Resource_Group = [this] { return Next(groups_); };
        f.Find_User = [this](bool active_only) {
            asked_.push_back("user " + std::to_string(active_only));
            return Next(users_);
        };
        f.Find_Project = [this](long client, long resource) {
            asked_.push_back("project " + std::to_string(client) + " " + std::to_string(resource));
            return Next(projects_);
        };
        f.Find_Phase = [this](long project, long resource) {
            asked_.push_back("phase " + std::to_string(project) + " " + std::to_string(resource));
            return Next(phases_);
        };
        f.Find_Task = [this](long phase, long resource) {
            asked_.push_back("task " + std::to_string(phase) + " " + std::to_string(resource));
            return Next(tasks_);
        };
        return f;
    }
    void Queue_Resource(long id) { resources_.push_back(gobjSystemManager->Resource_Get(id)); }
    void Queue_Group(long id) { groups_.push_back(gobjSystemManager->ResourceGroup_Get(id)); }
    void Queue_User(long id, const std::string& name) {
        auto user = std::make_shared<clsUser>();
        user->UserID = id;
        user->UserName = name;
        users_.push_back(user);
    }
    void Queue_Cancel_User() { users_.push_back(nullptr); }

    // What the error window showed: "source: description".
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& shown : error_log_.shown)
            out.push_back(shown.source.toStdString() + ": " + shown.description.toStdString());
        return out;
    }
    std::vector<std::string> Prompts() const { return shell_test::Prompts(boxes_); }

    template <class T>
    static std::shared_ptr<T> Next(std::deque<std::shared_ptr<T>>& queue) {
        if (queue.empty()) return nullptr;
        std::shared_ptr<T> next = queue.front();
        queue.pop_front();
        return next;
    }

    hv::test::Settings_Scope settings_;
    ui::Modal_Driver driver_;
    shell_test::Error_Log error_log_{driver_};
    vb::MsgBox_Responder boxes_;
    Client_Session session_;
    std::deque<std::shared_ptr<clsResource>> resources_;
    std::deque<std::shared_ptr<clsResourceGroup>> groups_;
    std::deque<std::shared_ptr<clsUser>> users_;
    std::deque<std::shared_ptr<clsProject>> projects_;
    std::deque<std::shared_ptr<clsPhase>> phases_;
    std::deque<std::shared_ptr<clsTask>> tasks_;
    std::vector<std::string> asked_;
};

}  // namespace resources_test
