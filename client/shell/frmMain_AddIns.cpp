// The main window's add-ins and custom reports: the two add-in slots of
// Tools > Additional Tools, named by their add-ins and granted like windows
// (the identifier is the permission key), and the custom-reports component,
// whose first five report names fill Report > Custom.  Both are set up once,
// at login, and recover from their own failures.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <QAction>

#include "AddIn_Loader.h"
#include "Client_Globals.h"
#include "Client_Trap.h"
#include "frmMain.h"
#include "registry/Registry.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "services/masterdata/clsRVServices.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

namespace {

constexpr const char* kCustom_Reports_ProgID = "HVCstmRpts.clsReportInterface";
constexpr const char* kCustom_Reports_Permission = "frmReportAnalysis";

// The database login settings of the installation, and the password value
// of each database kind (0 SQL Server, 1 Oracle and PostgreSQL, 2 the file
// database).
constexpr std::string_view kDatabase_Key = "SOFTWARE\\Hourvane\\Database";

std::string Password_Value_Name(int kind) {
    switch (kind) {
        case 0: return "SQLServerPassword";
        case 1: return "OraclePassword";
        default: return "AccessPassword";
    }
}

// The database password, read when the custom reports need it and wiped
// after the call; never kept by the client, never written anywhere.
class Database_Password {
public:
    explicit Database_Password(int kind)
        : text_(Registry::Get_Value(Registry::HKEY_LOCAL_MACHINE, kDatabase_Key, Password_Value_Name(kind))
                    .value_or("")) {}
    ~Database_Password() {
        volatile char* p = text_.data();
        for (std::size_t i = 0; i < text_.size(); ++i) p[i] = '\0';
    }
    Database_Password(const Database_Password&) = delete;
    Database_Password& operator=(const Database_Password&) = delete;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

long Report_Count(addin::ReportInterface& reports) {
    const std::optional<std::vector<std::string>> names = reports.ReportNames();
    return names ? static_cast<long>(names->size()) : 0;
}

std::string Report_Name(addin::ReportInterface& reports, long index) {
    const std::optional<std::vector<std::string>> names = reports.ReportNames();
    if (!names || index < 1 || index > static_cast<long>(names->size())) vb::Raise(vb::vbErrSubscriptOutOfRange);
    return (*names)[static_cast<std::size_t>(index - 1)];
}

QString Item_Name(const char* stem, int number) {
    return QString::fromLatin1(stem) + QString::number(number).rightJustified(2, QLatin1Char('0'));
}

}  // namespace

void frmMain::Setup_Addins() {
    const char* const items[] = {"mnuAddin1", "mnuAddin2"};
    bool failed = false;
    try {
        gstrAddinProgID1_ = AddIn_Loader::Slot_ProgID(1);
        gstrAddinProgID2_ = AddIn_Loader::Slot_ProgID(2);
        for (int slot = 1; slot <= 2; ++slot) {
            const std::string& prog_id = slot == 1 ? gstrAddinProgID1_ : gstrAddinProgID2_;
            std::unique_ptr<AddIn_Loader::Object>& object = slot == 1 ? gobjAddin1_ : gobjAddin2_;
            QAction& item = Menus().Item(QString::fromLatin1(items[slot - 1]));
            if (prog_id.empty()) {
                item.setEnabled(false);
                item.setVisible(false);
                continue;
            }
            object = AddIn_Loader::CreateObject(prog_id);
            const std::string name = object->Addin().Name();
            gobjSystemManager->Validate_Addin_Permisisons(prog_id, name);
            item.setText(QString::fromStdString(object->Addin().Name()));
            if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), prog_id) == fplNoAccess) {
                // Slot 1 shows disabled under the add-in's name; slot 2
                // stays hidden.
                item.setEnabled(false);
            } else {
                item.setEnabled(true);
                item.setVisible(true);
            }
            object.reset();
        }
    } catch (...) {
        failed = true;
    }
    // Released outside the handler: the failure may be of a type of the
    // add-in's library, which goes with the last object made by it.
    if (!failed) return;
    gobjAddin1_.reset();
    gobjAddin2_.reset();
    for (int k = 1; k <= 5; ++k) Menus().Item(QStringLiteral("mnuAddin%1").arg(k)).setVisible(false);
}

void frmMain::Setup_Custom_Reports() {
    QAction& custom = Menus().Item(QStringLiteral("mnuReport_Custom"));
    try {
        custom.setEnabled(false);
        gobjCustomReports_ = AddIn_Loader::CreateObject(kCustom_Reports_ProgID);
        addin::ReportInterface& reports = gobjCustomReports_->Reports();
        const FormPermissionLevel level = gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kCustom_Reports_Permission);
        if (!reports.ReportNames() || level == fplNoAccess) return;
        if (Report_Count(reports) > 0) {
            custom.setEnabled(true);
            Menus().Item(Item_Name("mnuReport_Custom", 1)).setText(QString::fromStdString(Report_Name(reports, 1)));
        }
        // Names beyond the fifth are not offered.
        for (int k = 2; k <= 5; ++k) {
            if (Report_Count(reports) <= k - 1) continue;
            QAction& item = Menus().Item(Item_Name("mnuReport_Custom", k));
            item.setVisible(true);
            item.setText(QString::fromStdString(Report_Name(reports, k)));
        }
    } catch (...) {
        custom.setEnabled(false);
    }
}

void frmMain::mnuAddin_Click(int slot) {
    std::unique_ptr<AddIn_Loader::Object>& object = slot == 1 ? gobjAddin1_ : gobjAddin2_;
    const std::string& prog_id = slot == 1 ? gstrAddinProgID1_ : gstrAddinProgID2_;
    std::optional<vb::Error> failure;
    try {
        ui::Screen::MousePointer(ui::vbHourglass);
        object = AddIn_Loader::CreateObject(prog_id);
        object->Addin().Activate(session_.UserId(), gobjSystemManager, gobjFindComponent, gobjSystemManager->DatabaseConnection());
    } catch (...) {
        // Copied while the add-in's library is still loaded.
        failure = As_Vb_Error(std::current_exception());
    }
    object.reset();
    ui::Screen::MousePointer(ui::vbDefault);
    if (failure)
        vb::MsgBox("A critical error occurred in the Add-In :-\r\n\r\n" + failure->description, vb::vbCritical,
                   Caption().toStdString());
}

void frmMain::mnuReport_Custom_Click(int report_number) {
    // No handling of its own: a failing component reaches the command's trap.
    if (!gobjCustomReports_) return;
    addin::ReportInterface& reports = gobjCustomReports_->Reports();
    if (report_number == 1) {
        auto services = std::make_shared<clsRVServices>();
        // The component gets the open connection; the password only where
        // its contract asks for it, read from the settings now.
        const Database_Password password(gobjSystemManager->DatabaseType());
        reports.Activate(session_.UserId(), services, gobjSystemManager->DatabaseConnection(), 1, password.Text());
        return;
    }
    reports.DisplayReport(static_cast<std::int16_t>(report_number));
}
