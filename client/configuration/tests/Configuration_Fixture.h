// The configuration windows' tests' database, on each engine: the
// administrator (user 1, read and write) and a reader (user 4, read only)
// on the windows, the service object the windows use, a session for the
// administrator, the modal driver with the error window's record and the
// message-box responder.  Config_Window_Test is the part the code windows'
// fixture shares.
#pragma once

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Shell_Fixture.h"
#include "services/core/clsSystemManager.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/FlexGrid.h"
#include "ui/Modal_Driver.h"
#include "ui/TextBox.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/MsgBox.h"

namespace configuration_test {

using services_test::Text_Param;

// What every configuration window test has: the service object, a
// session, the driver with the error window's record, the responder, and
// opening, typing into and closing a window.
class Config_Window_Test : public services_test::Services_Test {
protected:
    static constexpr long kAdmin = 1;

    Config_Window_Test() { ui::App::Title("Hourvane"); }

    void TearDown() override {
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // A window of that class, loaded and shown.
    template <class Window>
    std::unique_ptr<Window> Open_Window() {
        auto window = std::make_unique<Window>(session_);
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

    // Types into a grid cell as a user does: the cursor to it, the editor
    // opened, the text typed over the old, and the cell left.  False when
    // the edit was refused (the editor then stays open).
    static bool Type_Cell(ui::FlexGrid& grid, int row, int col, const QString& text) {
        grid.Events().Move_To(row, col);
        grid.EditCell();
        ui::TextBox& editor = grid.Events().Editor();
        editor.selectAll();
        if (text.isEmpty()) QTest::keyClick(&editor, Qt::Key_Delete);
        else QTest::keyClicks(&editor, text);
        return grid.Events().Update();
    }

    std::vector<std::string> Prompts() const { return shell_test::Prompts(boxes_); }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& shown : error_log_.shown)
            out.push_back(shown.source.toStdString() + ": " + shown.description.toStdString());
        return out;
    }

    hv::test::Settings_Scope settings_;
    ui::Modal_Driver driver_;
    shell_test::Error_Log error_log_{driver_};
    vb::MsgBox_Responder boxes_;
    Client_Session session_;
};

class Configuration_Test : public Config_Window_Test {
protected:
    static constexpr long kReader = 4;

    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("DELETE FROM tblSystemKeys");  // only the keys a test writes: a new database holds its DBVERSION
        Add_User(kAdmin, "admin");
        Add_User(kReader, "reader");
        for (const char* form : {"frmSystemKeys", "frmLookups", "frmOptions", "frmResourceTimeConfig"}) {
            Permit(kAdmin, form, 2);
            Permit(kReader, form, 1);
        }
        Log_In(kAdmin);
        gobjSystemManager = std::make_shared<clsSystemManager>();
        session_.User(kAdmin, "admin");
    }

    void Permit(long user, const char* form, long level) {
        Insert("tblFormPermissions", {{"UserId", user}, {"FormId", std::string(form)}, {"PermissionLevel", level}});
    }
    void Act_As(long user, const std::string& name) {
        session_.User(user, name);
        Log_In(user);
    }
    void Key(const std::string& name, const vb::Variant& value) {
        Insert("tblSystemKeys", {{"KeyName", name}, {"KeyValue", value}});
    }
};

}  // namespace configuration_test
