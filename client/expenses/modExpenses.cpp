// modExpenses.  The claim form runs on the client's own connection, so the
// engine is never given a database login; the preview it opens is held
// here, one at a time, for as long as it stays open.
#include "modExpenses.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include <QObject>
#include <QWidget>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Window_Catalog.h"
#include "mail/Mail_Errors.h"
#include "modGeneral.h"
#include "modGeneral_EMail.h"
#include "reports/Application.h"
#include "reports/ParameterField.h"
#include "reports/Preview_Window.h"
#include "reports/Report.h"
#include "reports/View.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/expenses/clsExpenseComponent.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace modExpenses {

namespace {

// The print engine objects of the open preview.  Replaced by each print.
struct Held_Preview {
    // Each object comes from the one above it: the application opens the report and the report
    // makes the view. Both places that clear them go the other way, view first and application
    // last.
    std::unique_ptr<reports::Application> application;
    std::shared_ptr<reports::Report> report;
    std::shared_ptr<reports::View> view;
};

// The static object is built on first use and lives until the process ends, so a modeless preview
// keeps its engine objects after Print_Expense has returned. Every caller gets a reference to the
// same three pointers.
Held_Preview& Held() {
    static Held_Preview held;
    return held;
}

std::string Title() { return ui::App::Title().toStdString(); }

// QObject::property gives an invalid QVariant for a name the window does not have, and toString on
// that gives empty text.
QVariant Property(QObject& window, const char* name) { return window.property(name); }

}  // namespace

bool Find_Nominal_Code(Client_Session& session, long& id, std::string& code, std::string& description) {
    std::unique_ptr<ui::Form> window = Window_Catalog::Create("frmCodeSearch", session);
    if (!window) {
        Window_Catalog::Not_Available(QStringLiteral("Code Search"));
        return false;
    }
    // The search type has to be set before Show_Modal, which does not return until the user has
    // finished with the window. The answer then comes back through the window's properties.
    Window_Catalog::Set_Property(*window, "SearchType", 3);
    window->Show_Modal();
    bool chosen = false;
    if (!Property(*window, "UserCanceled").toBool()) {
        id = vb::CLng(vb::Variant(Property(*window, "ID").toString().toStdString()));
        code = Property(*window, "Code").toString().toStdString();
        description = Property(*window, "Description").toString().toStdString();
        chosen = true;
    }
    // The window is unloaded only after its properties have been copied out, and on the cancelled
    // path as well as the chosen one.
    window->Unload();
    return chosen;
}

// The sums come from the text of the rows, not from the claims, so they cover just what the list
// holds at the time of the call. Two rows with 12.50 and 7.25 under TOTALVALUE show 19.75.
void Display_Totals(ui::TextBox& value_total, ui::TextBox& tax_total, const ui::ListView& list) {
    Client_Trap(".modExpenses.Display_Totals", [&] {
        double value = 0;
        double tax = 0;
        const ui::ListItems& items = list.ListItems();
        // List items count from 1, so the loop includes Count itself; an empty list skips it and
        // both sums stay 0.
        for (int i = 1; i <= items.Count(); ++i) {
            const ui::ListItem& item = items.Item(i);
            // Val reads the leading number with a point as decimal sign and gives 0 for empty
            // text, so a blank amount adds nothing.
            tax += vb::Val(item.SubItems(QStringLiteral("TAXAMOUNT")).toStdString());
            value += vb::Val(item.SubItems(QStringLiteral("TOTALVALUE")).toStdString());
        }
        value_total.Text(QString::fromStdString(vb::Format(vb::Variant(value), "#0.00")));
        tax_total.Text(QString::fromStdString(vb::Format(vb::Variant(tax), "#0.00")));
    });
}

bool Print_Expense(Client_Session& session, const clsExpense& claim) {
    Client_Trap(".modExpenses.Print_Expense", [&] {
        // A return in here leaves only the lambda; the method still goes on to its final return,
        // so callers cannot tell a refusal from a print.
        if (vb::MsgBox(kPrint_Question, vb::vbYesNo | vb::vbExclamation, Title()) != vb::vbYes) return;
        const std::filesystem::path path =
            std::filesystem::path(ui::App::Path().toStdString()) / "Reports" / kClaim_Form_File;
        // The file is checked before the held preview is released, so a missing report leaves the
        // preview that is already open alone.
        if (!std::filesystem::exists(path)) {
            vb::MsgBox(kReport_Missing, vb::vbExclamation, Title());
            return;
        }
        // The new print replaces the held one, its preview closed first.
        Release_Preview();
        Held_Preview& held = Held();
        held.application = std::make_unique<reports::Application>(session.System_Manager().DatabaseConnection());
        held.report = held.application->OpenReport(path.string());
        // The parameter must have its value before Preview runs, as it picks the claim the form
        // shows. The long id is passed as a double to match the number parameter type.
        held.report->ParameterFields(1).SetCurrentValue(vb::Variant(static_cast<double>(claim.ExpenseID)),
                                                        reports::crNumberParameter);
        held.report->PrintWindowOptions().HasRefreshButton = true;

        // Sized from the main window, as twips; kept as long, never narrowed.
        long width = 0;
        long height = 0;
        if (const QWidget* main = session.Main_Window()) {
            // A twip is 1/1440 inch, so 1260 takes seven eighths of an inch off the width. At 15
            // twips to the pixel, a frame 960 pixels wide gives 14400 - 1260 = 13140.
            width = ui::Pixels_To_Twips(main->frameGeometry().width()) - 1260;
            height = ui::Pixels_To_Twips(main->frameGeometry().height());
        } else {
            width = ui::Screen::Width() - 1260;
            height = ui::Screen::Height();
        }
        held.view = held.report->Preview("Submitted Expense", 1, 1, width, height, reports::Preview_Maximized_Style);
        // Without a window there is nothing to zoom or connect to. The application and report then
        // stay held until the next print or Release_Preview clears them.
        if (!held.view || !held.view->Window()) return;
        held.view->Zoom(75);
        // The handler captures nothing and clears whatever Held() contains when it runs. That is
        // why the old preview is closed before new objects are stored: a later close of the old
        // window would drop the new ones.
        QObject::connect(held.view->Window(), &reports::Preview_Window::ClosePrintWindow, [] {
            // The window deletes itself; only the engine objects go here.
            Held_Preview& h = Held();
            h.view.reset();
            h.report.reset();
            h.application.reset();
        });
    });
    return false;
}

reports::Preview_Window* Preview_Window() {
    const Held_Preview& held = Held();
    return held.view ? held.view->Window() : nullptr;
}

void Release_Preview() {
    Held_Preview& held = Held();
    // Closing can run the ClosePrintWindow handler, which empties the same three pointers. The
    // resets below are then harmless repeats, and they do the work when there was no window to
    // close.
    if (held.view && held.view->Window()) held.view->Window()->close();
    held.view.reset();
    held.report.reset();
    held.application.reset();
}

bool Expense_Categories_Exist(Client_Session& session) {
    const std::shared_ptr<colExpenseCatGroups> groups = session.System_Manager().ExpensesCatGroups_Get(true, 0);
    // A null collection counts as an empty one, so both end in the message and false.
    if (!groups || groups->Count() == 0) {
        vb::MsgBox(kNo_Categories, vb::vbExclamation, Title());
        return false;
    }
    return true;
}

// Only the expense and resource ids go through Make_List_Key; the other six are plain numbers.
// Claim 12 in group 1 gives "<ExpenseID>X12</ExpenseID>" and later "<GroupID>1</GroupID>". Code
// that reads the key back depends on these tag names and on that difference.
std::string Expense_List_Key(const clsExpense& claim) {
    auto tag = [](const char* name, const std::string& value) {
        return std::string("<") + name + ">" + value + "</" + name + ">";
    };
    return tag("ExpenseID", modGeneral::Make_List_Key(std::to_string(claim.ExpenseID))) +
           tag("ResourceID", modGeneral::Make_List_Key(std::to_string(claim.ResourceID))) +
           tag("GroupID", std::to_string(claim.GroupID)) + tag("CategoryID", std::to_string(claim.CategoryID)) +
           tag("ClientID", std::to_string(claim.ClientID)) + tag("ProjectID", std::to_string(claim.ProjectID)) +
           tag("PhaseID", std::to_string(claim.PhaseID)) + tag("TaskID", std::to_string(claim.TaskID));
}

void Do_Mail_Function(Client_Session& session, const clsExpense& claim, bool approve) {
    try {
        clsSystemManager& manager = session.System_Manager();
        clsExpenseComponent& expenses = *session.Services().ExpenseComponent;
        const std::string claim_date = modGeneral::Format_Medium_Date(vb::Variant(claim.ExpDate));
        // Kept as a lambda so that the resource is loaded only when the claimant is the one to be
        // written to. A resource that is not found gives an empty address.
        const auto claimant_address = [&] {
            const std::shared_ptr<clsResource> resource = manager.Resource_Get(claim.ResourceID);
            return resource ? vb::Text(resource->Email) : std::string();
        };
        if (approve) {
            // The state is fetched by id instead of being taken from the claim passed in, whose
            // copy may date from before the approval.
            const long state = expenses.Admin_Expense_Status_Get_By_ID(claim.ExpenseID);
            long approver = 0;
            if (state != esApproved) {
                const std::string id = expenses.ID_Of_Current_Signoff_Get(claim.ResourceID, static_cast<ExpenseStatus>(state));
                // The marker for no further sign-offs is tested before the text is converted to a
                // number. In that case, as for a fully approved claim, approver stays 0.
                if (id != kExpenseNoMoreSignoffs) approver = vb::CLng(vb::Variant(id));
            }
            const std::shared_ptr<clsUser> next = manager.User_Get(approver);
            const std::string next_address = next ? next->Email : std::string();
            const std::string text = "An expense for " + manager.Get_ResourceName_From_ResourceID(claim.ResourceID) +
                                     " has been added to your list for approval.";
            // True ends the method here, so the claimant is not written to while the claim goes on
            // to another approver. False leads on to the claimant's notice.
            if (modGeneral::Send_EMail_Notice(next_address, "New expense for approval.", text)) return;
            const std::shared_ptr<clsUser> me = manager.User_Get(session.UserId());
            modGeneral::Send_EMail_Notice(claimant_address(), "Expense approved.",
                                          "Your expense dated " + claim_date + " was approved by " +
                                              (me ? me->UserName : std::string()) + ".");
            return;
        }
        // Trim is used only for the test: notes of nothing but spaces become " - none given",
        // while other notes go out exactly as typed.
        const std::string notes = vb::Trim(claim.RejectNotes).empty() ? std::string(" - none given") : claim.RejectNotes;
        modGeneral::Send_EMail_Notice(
            claimant_address(), "Your expense dated " + claim_date + " was rejected.",
            "The reasons for rejection are " + notes + ", the expense was rejected by " +
                manager.Get_UserName_From_UserID(session.UserId()) + " on the " +
                modGeneral::Format_Medium_Date(vb::Variant(vb::Now())) + ".");
    } catch (...) {
        // Any exception is turned into a vb::Error so that its number can be compared. A cancelled
        // mail logon gets its own message, after the mouse pointer is put back to normal; the rest
        // go to Report_Error under this routine's name.
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (failure.number == mail::MAPI_E_USER_CANCEL) {
            ui::Screen::MousePointer(ui::vbDefault);
            vb::MsgBox(kEMail_Not_Setup, vb::vbOKOnly, Title());
            return;
        }
        Report_Error(failure, ".modExpenses.Do_Mail_Function");
    }
}

}  // namespace modExpenses
