// The maintenance windows' tests: the search window's database (clients
// Acme, Beta and Closed with their projects, phases and tasks, users and
// resources), rate codes, the user's levels on the windows, the system
// options the windows read, and helpers that open a window modally and
// act on it as a user would, picking records in the real search window.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "Client_Globals.h"
#include "Search_Window_Fixture.h"
#include "modAudit.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsAuditTrailEvent.h"
#include "ui/CheckBox.h"
#include "ui/SSTab.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "ui/tests/Window_Test_Kit.h"
#include "vb/Convert.h"

namespace maintenance_test {

using search_test::Long_Param;
using search_test::Text_Param;

class Maintenance_Test : public search_test::Search_Window_Test {
protected:
    void SetUp() override {
        Search_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        gobjSystemOptions = std::make_shared<clsSystemOptions>();
        gobjSystemOptions->BudgetStandardHours = 450;
        gobjSystemOptions->StopIndicator = vb::Variant(std::string("Warn"));
        for (const char* form :
             {"frmClientMaintenance", "frmProjectMaintenance", "frmPhaseMaintenance", "frmTaskMaintenance"})
            Permit(form, 2);
        Add_Code("tblDefaultChargeCodes", "ST02", "Standard two");
        Add_Code("tblDefaultChargeCodes", "ST01", "Standard one");
        Add_Code("tblDefaultChargeCodes", "OV1", "Overtime one");
        Add_Code("tblDefaultCostCodes", "STC", "Cost standard");
    }

    void TearDown() override {
        Audit::Audit_Clear();
        gobjSystemOptions.reset();
        Search_Window_Test::TearDown();
    }

    void Permit(const std::string& form, long level) {
        Cn().Execute("DELETE FROM tblFormPermissions WHERE UserId = ? AND FormId = ?",
                     {Long_Param(kUser), Text_Param(form)});
        Insert("tblFormPermissions", {{"UserId", kUser}, {"FormId", form}, {"PermissionLevel", level}});
    }

    void Add_Code(const std::string& table, const std::string& code, const std::string& description) {
        const std::string rate = table == "tblDefaultChargeCodes" ? "Charge" : "Cost";
        Cn().Execute("INSERT INTO " + table + " (Code, Description, " + rate + ") VALUES (?, ?, 1)",
                     {Text_Param(code), Text_Param(description)});
    }

    // Audits a window's edits (new records and amendments, not views).
    void Audit_On(const std::string& form) {
        Cn().Execute("UPDATE tblForms SET AuditEnable = 'Y', AuditNew = 'Y', AuditAmend = 'Y', AuditView = 'N' "
                     "WHERE FormName = ?",
                     {Text_Param(form)});
    }

    long Count(const std::string& sql) { return vb::CLng(Cn().Execute(sql)[0]); }
    std::string Text_Of(const std::string& sql) { return vb::Text(Cn().Execute(sql)[0]); }

    // The next search window picks the row with that text (after listing
    // every row) and presses OK.
    void Pick(const QString& text) {
        On_Search([text](frmSearch& w) {
            Search_For(w, "*");
            Click_Row(w, text);
            ui::test::Click(w.cmdOK());
        });
    }

    // The next search window: the tree node at `path` clicked, then its row
    // `text` picked.
    void Pick_Under(const QString& path, const QString& text) {
        On_Search([path, text](frmSearch& w) {
            Search_For(w, "*");
            Click_Node(w, Node(w, path));
            Click_Row(w, text);
            ui::test::Click(w.cmdOK());
        });
    }

    // Picks `text` in the search that the button opens, then gives the
    // window the focus back as the desktop does.
    void Search_Pick(QWidget& window, const char* button, const QString& text) {
        Pick(text);
        Click_Back(window, button);
    }
    // Clicks a search button whose search is already set up, and gives the
    // window the focus back.
    void Click_Back(QWidget& window, const char* button) {
        ui::test::Click(Button(window, button));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Shows the window modally; `act` runs while it is up, as the user.
    template <class Window>
    void Open(Window& window, std::function<void(Window&)> act) {
        driver_.On(window.objectName(), [act](ui::Form& f) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
            f.activateWindow();
            act(static_cast<Window&>(f));
        });
        window.Show_Modal();
        window.Unload();
    }

    template <class T>
    static T& C(QWidget& window, const char* name) {
        return ui::test::Control<T>(window, QString::fromLatin1(name));
    }
    static ui::TextBox& Box(QWidget& w, const char* name) { return C<ui::TextBox>(w, name); }
    static QPushButton& Button(QWidget& w, const char* name) { return C<QPushButton>(w, name); }
    static QString Focused() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    std::string Last_Prompt() const { return boxes_.Count() ? boxes_.Last().prompt : std::string(); }
};

}  // namespace maintenance_test
