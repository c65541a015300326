// The configuration windows' tests' database, on each engine: the
// administrator (user 1, read and write on the code windows), a group, two
// resources of the administrator, a client, project, phase and task; the
// service objects the windows use, a session, the modal driver with the
// error window's record and the message-box responder.
#pragma once

#include <memory>
#include <string>

#include "Client_Globals.h"
#include "Configuration_Fixture.h"
#include "services/core/clsSystemManager.h"
#include "services/expenses/clsExpenseComponent.h"

namespace configuration_test {

using services_test::Long_Param;

class Code_Window_Test : public Config_Window_Test {
protected:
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
        Config_Window_Test::TearDown();
    }

    void Add_Charge(const std::string& code, const std::string& description, double rate) {
        Cn().Execute("INSERT INTO tblDefaultChargeCodes (Code, Description, Charge) VALUES (?, ?, ?)",
                     {Text_Param(code), Text_Param(description), services_test::Double_Param(rate)});
    }
    void Add_Nominal(long id, const std::string& code, const std::string& description) {
        Insert("tblNominalCodes", {{"ID", id}, {"Code", code}, {"Description", description}});
    }
};

}  // namespace configuration_test
