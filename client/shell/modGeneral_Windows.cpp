// modGeneral's window, list and record routines: placing windows and keeping
// their positions, the read-only switch, the save question, the rate-code
// check, selected-item counts, the budget-indicator combo and captions, the
// timesheet state texts, and the records several windows read or clear.
#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "Client_Session.h"
#include "Window_Catalog.h"
#include "modGeneral.h"
#include "registry/Settings.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/colItems.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/colTimesheets.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "ui/ImageCombo.h"
#include "ui/ListView.h"
#include "ui/MDIForm.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace modGeneral {

namespace {

// Acts on the window, list or session the caller passes in and keeps no state of its own. Window
// positions travel through the settings registry: saving and restoring meet in a section named
// after the form, under the application title returned here. Rates and locked timesheets come from
// the global service objects, while the resource list and the report clean-up go through the
// session's system manager. The counting, caption, rate and record routines catch their own
// failures and report them with their place, so callers see a partial, empty or unchanged result
// instead of an exception. Saving, restoring and code checking let failures through.
std::string Title() { return ui::App::Title().toStdString(); }

// The height and width a window is placed by, in twips.
struct Extent {
    int width = 0;
    int height = 0;
};

// Forms and the MDI frame report their own size, while a plain widget's pixels are converted, so
// callers can subtract one extent from another in the same unit.
Extent Extent_Of(QWidget& w) {
    if (auto* form = qobject_cast<ui::Form*>(&w)) return {form->Width(), form->Height()};
    if (auto* mdi = qobject_cast<ui::MDIForm*>(&w)) return {mdi->Width(), mdi->Height()};
    return {ui::Pixels_To_Twips(w.width()), ui::Pixels_To_Twips(w.height())};
}

// The palette is copied, changed and set back because a widget hands out its palette read-only.
// Setting the role without a colour group covers the active, inactive and disabled groups, so a
// disabled combo shows the colour too.
void Set_Background(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, colour);
    control.setPalette(palette);
}

}  // namespace

// Centres an MDI child within the main window and any other window on the screen. Without a main
// window the screen is used, even for a child.
void Centre_Form(ui::Form& window, QWidget* main_window) {
    try {
        const bool child = main_window && qobject_cast<QMdiSubWindow*>(window.parentWidget());
        int top = 0;
        int left = 0;
        if (child) {
            const Extent main = Extent_Of(*main_window);
            // For a main window 9000 high and a form 5001 high, half the difference is 1999.5,
            // floored to 1999, and less 400 gives a top of 1599.
            top = static_cast<int>(std::floor((main.height - window.Height()) / 2.0)) - 400;
            left = static_cast<int>(std::floor((main.width - window.Width()) / 2.0));
        } else {
            top = static_cast<int>(std::floor((ui::Screen::Height() - window.Height()) / 2.0));
            left = static_cast<int>(std::floor((ui::Screen::Width() - window.Width()) / 2.0));
        }
        // A form larger than its surroundings gives a negative offset, which becomes 0 so that its
        // title bar and left edge stay reachable. With heights of 5400 and 5000, 200 - 400 = -200
        // also ends as 0.
        window.Top(std::max(0, top));
        window.Left(std::max(0, left));
    } catch (...) {
        // A window that cannot be placed stays where it is.
    }
}

// The section and the four key names must match those in Restore_Form_Position, or a saved
// position is not found again.
bool Save_Form_Position(ui::Form& window) {
    const std::string section = "Form_" + window.Form_Name().toStdString();
    vb::SaveSetting(Title(), section, "Top", std::to_string(window.Top()));
    vb::SaveSetting(Title(), section, "Left", std::to_string(window.Left()));
    vb::SaveSetting(Title(), section, "Height", std::to_string(window.Height()));
    vb::SaveSetting(Title(), section, "Width", std::to_string(window.Width()));
    return true;
}

bool Restore_Form_Position(ui::Form& window) {
    const std::string section = "Form_" + window.Form_Name().toStdString();
    const std::string top = vb::GetSetting(Title(), section, "Top");
    // Top serves as the marker for a saved position. When it is blank the form keeps its present
    // place and size, and that still counts as success.
    if (vb::Trim(top).empty()) return true;
    // A stored Top with a missing or broken key beside it is the caller's
    // failure, as CLng of an empty text was.
    auto number = [&](const char* key) { return vb::CLng(vb::Variant(vb::GetSetting(Title(), section, key))); };
    // The values are applied one at a time, so if a later key fails to convert, those before it
    // are already in force.
    window.Top(vb::CLng(vb::Variant(top)));
    window.Left(number("Left"));
    window.Height(number("Height"));
    window.Width(number("Width"));
    return true;
}

// Switches the direct children of the container between editable and read-only. Controls nested in
// a frame are not visited one by one; they follow the frame, because Qt disables the children of a
// disabled widget.
void Set_Form_Read_Only(QWidget& container, QWidget& /*window*/, bool enabled, bool labels_too) {
    const QColor normal(Qt::white);
    // The read-only shade is taken from the container's own palette, so locked boxes blend in with
    // the surface they sit on.
    const QColor read_only = container.palette().color(QPalette::Button);
    const QColor background = enabled ? normal : read_only;
    for (QObject* child : container.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Children that are not widgets, such as layouts, and separate windows owned by the
        // container are left alone.
        if (!control || control->isWindow()) continue;
        try {
            if (qobject_cast<QLabel*>(control)) {
                if (labels_too) control->setEnabled(enabled);
            } else if (qobject_cast<QCheckBox*>(control)) {
                control->setEnabled(enabled);
            } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
                // A text box stays enabled, so its text can still be read and copied.
                Set_Background(*line, background);
                line->setReadOnly(!enabled);
            } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
                Set_Background(*plain, background);
                plain->setReadOnly(!enabled);
            } else if (auto* rich = qobject_cast<QTextEdit*>(control)) {
                Set_Background(*rich, background);
                rich->setReadOnly(!enabled);
            } else if (auto* combo = qobject_cast<ui::ImageCombo*>(control)) {
                Set_Background(*combo, background);
                combo->setEnabled(enabled);
            } else {
                // Everything without a branch above, such as buttons, frames and lists, is simply
                // enabled or disabled. Only controls that paint their own background or scroll are
                // recoloured as well.
                control->setEnabled(enabled);
                if (control->autoFillBackground() || control->inherits("QAbstractScrollArea"))
                    Set_Background(*control, background);
            }
        } catch (...) {
            // One control that refuses does not stop the others.
        }
    }
}

void Set_Tree_State_Images(ui::TreeView& tree) { tree.Checkboxes(true); }

// Returns the message box answer unchanged. Unless no_cancel is set, Cancel is a third possible
// answer that the caller must handle apart from No.
int Ask_Save_Changes(bool no_cancel) {
    return vb::MsgBox("Do you wish to save the changes you have made?",
                      (no_cancel ? vb::vbYesNo : vb::vbYesNoCancel) | vb::vbExclamation, Title());
}

// A code is accepted when its box is blank or carries a non-empty Tag; the text itself is not
// looked up here. Boxes are checked in table order and the first failure ends the check, so the
// user sees one message at a time.
bool Validate_Code_Fields(QWidget& window) {
    static const std::pair<const char*, const char*> kBoxes[] = {
        {"txtStdCostCode", "The 'Standard Cost Code' is invalid."},
        {"txtOvtCostCode", "The 'Overtime Cost Code' is invalid."},
        {"txtStdChargeCode", "The 'Standard Charge Code' is invalid."},
        {"txtOvtChargeCode", "The 'Overtime Charge Code' is invalid."},
    };
    for (const auto& [name, line] : kBoxes) {
        auto* box = window.findChild<ui::TextBox*>(QString::fromLatin1(name));
        // A window lacking one of the four boxes raises an error, so a misnamed control cannot
        // pass as a valid code.
        if (!box) vb::Raise(vb::vbErrObjectNotSet, kClient_Name, std::string("No box ") + name);
        if (!box->Text().isEmpty() && box->Tag().isEmpty()) {
            // Focus and selection are set before the message, so the rejected text is ready to be
            // overtyped once the message is closed.
            box->setFocus();
            Select_Text(box);
            vb::MsgBox(std::string(line) + "\r\rThis field must either be left blank or a valid cost code entered.",
                       vb::vbExclamation, window.windowTitle().toStdString());
            return false;
        }
    }
    return true;
}

// List items are numbered from 1, hence the inclusive upper bound. If reading an item fails, the
// failure is reported and the count reached so far is returned.
short Number_Selected(const ui::ListView& list) {
    short count = 0;
    try {
        const ui::ListItems& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Selected()) ++count;
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.Number_Selected");
    }
    return count;
}

// Same walk and failure rule as Number_Selected, but counted in a long.
long ListItems_Selected(const ui::ListView& list) {
    long count = 0;
    try {
        const ui::ListItems& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) count += items.Item(i).Selected() ? 1 : 0;
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.ListItems_Selected");
    }
    return count;
}

// The combo is not cleared here, so it is expected to arrive empty.
void Fill_Stop_Indicator_Combo(ui::ImageCombo& combo) {
    combo.Add(0, "Stop", "Stop", "Stop");
    combo.Add(0, "Warn", "Warn", "Warn");
    combo.Add(0, "Future", "Stop Future Entries", "Future");
    combo.Select(1);
}

// These texts differ from those in Load_Resource_Timesheets: state 2 is "With Signoff 2" here and
// "Signoff2" there. A new state has to be added to both.
std::string Timesheet_Status_Text(long state) {
    switch (state) {
        case 0: return "Open";
        case 1: return "With Signoff 1";
        case 2: return "With Signoff 2";
        case 3: return "With Signoff 3";
        case 4: return "With Signoff 4";
        case 5: return "Approved";
        case 6: return "Rejected";
        default: return "[ERROR]";
    }
}

// The captions are set by property name at run time. An ampersand marks the access key, so
// "Char&ge:" answers to Alt+G; without access_keys the captions claim no keys. The first property
// that fails ends the run, leaving the later captions as they were.
void Label_Budget_OCX(QWidget& budget, bool access_keys) {
    try {
        using Window_Catalog::Set_Property;
        Set_Property(budget, "Charge_Label", access_keys ? QStringLiteral("Char&ge:") : QStringLiteral("Charge:"));
        Set_Property(budget, "Cost_Label", access_keys ? QStringLiteral("C&ost:") : QStringLiteral("Cost:"));
        Set_Property(budget, "Days_Label", access_keys ? QStringLiteral("&Days:") : QStringLiteral("Days:"));
        Set_Property(budget, "Hours_Label", access_keys ? QStringLiteral("&Hours:") : QStringLiteral("Hours:"));
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.Label_Budget_OCX");
    }
}

void Default_Charge(const std::string& project_id, const std::string& phase_id, const std::string& task_id,
                    const std::string& resource_id, const std::string& overtime, double& charge_rate,
                    double& cost_rate) {
    try {
        auto id = [](const std::string& text) { return vb::CLng(vb::Variant(text)); };
        // The service works on copies, so a failed call or an id that is not a number leaves the
        // caller's rates untouched. Mind the order: the service takes cost before charge, the
        // reverse of this routine's parameters.
        double cost = cost_rate;
        double charge = charge_rate;
        // The service's own result is not used; the rates are.
        gobjSystemManager->Charge_Cost_Default_Get(id(project_id), id(phase_id), id(task_id), id(resource_id),
                                                   overtime == "Y", cost, charge);
        charge_rate = charge;
        cost_rate = cost;
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.Default_Charge");
    }
}

std::string Create_Resource_List(const Client_Session& session) {
    std::string list;
    try {
        std::shared_ptr<colItems> resources = session.System_Manager().UserResources_Get(session.UserId(), true, true);
        std::string ids;
        if (resources) {
            for (const auto& item : *resources) {
                if (!ids.empty()) ids += ", ";
                ids += vb::Text(item->Key);
            }
        }
        // An empty IN list is not valid SQL, so 0 stands in when there are no resources.
        list = ids.empty() ? " E.ResourceID IN (0) " : " E.ResourceID IN (" + ids + ")";
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.Create_Resource_List");
    }
    return list;
}

void Load_Resource_Timesheets(ui::ListView& list, const std::string& resource_key) {
    try {
        // The key is converted before the list is cleared, so a malformed key leaves the old rows
        // on show.
        const long resource = vb::CLng(vb::Variant(List_Key_To_ID(resource_key)));
        list.ListItems().Clear();
        std::shared_ptr<colTimesheets> weeks = gobjTSGeneralManager->Timesheets_Locked_Get(resource);
        if (!weeks) return;
        for (const auto& week : *weeks) {
            ui::ListItem& item = list.ListItems().Add(
                0, QString::fromStdString(Make_List_Key(std::to_string(week->TimeSheetId))),
                QString::fromStdString(Format_Medium_Date(vb::Variant(week->TimeSheetDate))));
            item.SubItems(1, QString::fromStdString(Format_Medium_Date(vb::Variant(week->SUBMITDATE))));
            const long state = week->StatusID;
            // States without a case here, such as 0 and 6, leave the third column blank.
            switch (state) {
                case 5: item.SubItems(2, "Approved"); break;
                case 1: item.SubItems(2, "Signoff1"); break;
                case 2: item.SubItems(2, "Signoff2"); break;
                case 3: item.SubItems(2, "Signoff3"); break;
                case 4: item.SubItems(2, "Signoff4"); break;
                default: break;
            }
        }
    } catch (...) {
        Report_Current_Error(As_Vb_Error(std::current_exception()), ".General..Load_Resource_Timesheets");
    }
}

// Both the run and the user must match, so another user's rows under the same run number stay.
void Cleanup_Report_Table_This_User(const Client_Session& session, long run_id) {
    try {
        Client_Transaction transaction;
        try {
            const long user = session.UserId();
            session.System_Manager().DatabaseConnection()->Execute(
                "DELETE FROM tblReportTimeSheetData WHERE ID = ? AND UserID = ?",
                {ado::CreateParameter("", ado::adInteger, vb::Variant(run_id)),
                 ado::CreateParameter("", ado::adInteger, vb::Variant(user))});
            transaction.Commit();
        } catch (...) {
            // The transaction is still in scope here and is handed to the report. The outer catch
            // deals with a failure to begin one, when there is nothing to hand over.
            Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.Cleanup_Report_Table_This_User",
                         &transaction);
        }
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".modGeneral.Cleanup_Report_Table_This_User");
    }
}

}  // namespace modGeneral
