// The configuration windows' tests' database, on each engine: the
// administrator (user 1, read and write on the code windows), a group, two
// resources of the administrator, a client, project, phase and task; the
// service objects the windows use, a session, the modal driver with the
// error window's record and the message-box responder.
#pragma once

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Shell_Fixture.h"
#include "services/core/clsSystemManager.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Settings_Scope.h"
#include "ui/App.h"
#include "ui/Modal_Driver.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/MsgBox.h"

namespace configuration_test {

using services_test::Long_Param;
using services_test::Text_Param;

class Code_Window_Test : public services_test::Services_Test {
protected:
    static constexpr long kAdmin = 1;

    Code_Window_Test() { ui::App::Title("Hourvane"); }

    void SetUp() override {
        Services_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(kAdmin, "admin");
        for (const char* form : {"frmChargeSetup", "frmCostSetup", "frmExpenseMaintenance", "frmNCMaintenance"})
            Insert("tblFormPermissions", {{"UserId", kAdmin}, {"FormId", std::string(form)}, {"PermissionLevel", 2L}});
        Log_In(kAdmin);
        gobjSystemManager = std::make_shared<clsSystemManager>();
        gobjExpenseComponent = std::make_shared<clsExpenseComponent>();
        session_.User(kAdmin, "admin");
    }

    void TearDown() override {
        gobjExpenseComponent.reset();
        gobjSystemManager.reset();
        Services_Test::TearDown();
    }

    // A window still open at the end is unloaded, its save question
    // answered No, so no test leaves a pending edit behind.
    template <class Window>
    void Close_Window(std::unique_ptr<Window>& window) {
        if (window && window->Loaded()) {
            boxes_.Queue(vb::vbNo);
            window->Unload();
        }
        window.reset();
    }

    void Add_Charge(const std::string& code, const std::string& description, double rate) {
        Cn().Execute("INSERT INTO tblDefaultChargeCodes (Code, Description, Charge) VALUES (?, ?, ?)",
                     {Text_Param(code), Text_Param(description), services_test::Double_Param(rate)});
    }
    void Add_Nominal(long id, const std::string& code, const std::string& description) {
        Insert("tblNominalCodes", {{"ID", id}, {"Code", code}, {"Description", description}});
    }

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

}  // namespace configuration_test
