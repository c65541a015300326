// The main window loaded through the entry procedure on a fresh database,
// the logon driven as user 7 "Admin": the fixture of the tests of the main
// window's add-ins, custom reports and List Maintenance items.
#pragma once

#include <memory>

#include <QAction>
#include <QPushButton>

#include "Shell_Fixture.h"
#include "frmMain.h"
#include "ui/Menus.h"
#include "ui/TextBox.h"

namespace shell_test {

class Main_Window_Test : public Shell_Db_Test {
protected:
    void SetUp() override {
        Shell_Db_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        frmMain::Splash_Interval(0);
        Add_User(7, "Admin", "secret");
        Log_On_As("Admin", "secret");
    }
    void TearDown() override {
        if (main_ && main_->Loaded()) main_->Unload();
        frmMain::Splash_Interval(2000);
        frmMain::Options_Reader({});
        frmMain::Resource_Finder({});
        Shell_Db_Test::TearDown();
        main_.reset();
    }

    // The logon's handler: types the name and password and presses OK.
    void Log_On_As(const QString& user, const QString& password) {
        driver_.On("frmLogin", [user, password](ui::Form& f) {
            f.findChild<ui::TextBox*>("txtUserName")->Text(user);
            f.findChild<ui::TextBox*>("txtPassword")->Text(password);
            f.findChild<QPushButton*>("cmdOK")->click();
        });
    }

    // Creates the main window and runs the entry procedure.
    bool Start() {
        main_ = std::make_unique<frmMain>();
        return modGeneral::Main();
    }

    // Closes the window and starts a fresh one, as the next run would.
    bool Restart() {
        main_->Unload();
        main_.reset();
        modGeneral::Reset_Program_Ended();
        return Start();
    }

    QAction& Item(const char* name) { return main_->Menus().Item(name); }

    std::unique_ptr<frmMain> main_;
};

}  // namespace shell_test
