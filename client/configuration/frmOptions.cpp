// The system options window: opening, the option controls and their checks,
// OK, Cancel and closing, and the save.  The save is one transaction: the
// options row, the periods and every audit event land together or not at
// all, so a failed save can be tried again whole (the services' own
// transactions nest inside it as savepoints).
#include "frmOptions.h"

#include <optional>
#include <string>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "Period_Editor.h"
#include "modAudit.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/UpDown.h"
#include "ui/Validation.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Shows the system options on tabs and writes them together with the periods held by
// Period_Editor. Form_Load reads the options object and fills the controls; after that an option
// edit goes straight into the object and sets the changed flag, except the standard hours, which
// arrive through their validation. OK and closing both validate the focused box and then call
// m_Save_SystemOptions if there is something to save. m_blnLoading mutes the handlers while
// controls are being filled, and the editor has a matching flag that must be switched with it.
const char* const kForm_Name = "frmOptions";
constexpr long kErr_Options_Missing = 513;
// 23 hours 59 minutes is 23 * 60 + 59 = 1439, the highest number txtStandardHours_Validate
// accepts.
constexpr int kMax_Standard_Minutes = 1439;

std::string Title() { return ui::App::Title().toStdString(); }

// The control is created as a child of parent, so Qt deletes it with that parent. The object name
// is more than a label: the handlers build their error places from it.
template <class Control>
Control* Named(QWidget* parent, const char* name) {
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

ui::CheckBox* Check(QWidget* parent, const char* name, const char* caption) {
    auto* box = Named<ui::CheckBox>(parent, name);
    box->Caption(QString::fromUtf8(caption));
    return box;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* label = Named<QLabel>(parent, name);
    label->setText(QString::fromUtf8(caption));
    return label;
}

ui::TextBox* Box(QWidget* parent, const char* name, int max_length) {
    auto* box = Named<ui::TextBox>(parent, name);
    box->MaxLength(max_length);
    return box;
}

// A label's access key leads to the control it names.
void Name_By(QLabel* label, QWidget* control) { label->setBuddy(control); }

// Null and empty values show as a blank box instead of going through the text conversion.
QString Text_Of(const vb::Variant& value) {
    return value.IsNull() || value.IsEmpty() ? QString() : QString::fromStdString(vb::Text(value));
}

// Val reads the leading number of the text, so "1" gives 1 and text without a leading number gives
// 0, an unchecked box.
int Box_Value(const vb::Variant& value) { return static_cast<int>(vb::CLng(vb::Variant(vb::Val(vb::Text(value))))); }

}  // namespace

frmOptions::frmOptions(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("System Options"));
    // Must come first: Connect_Controls uses the control pointers set here.
    Build_Controls();
    Lay_Out_Tabs();
    Connect_Controls();
    resize(ui::Twips_To_Pixels(9300), ui::Twips_To_Pixels(6900));
}

frmOptions::~frmOptions() = default;

void frmOptions::Build_Controls() {
    tabOptions_ = Named<ui::SSTab>(this, "tabOptions");
    // The order fixes the page numbers used below and in ReadOnlyMode: 0 is General, 3 the time
    // settings held by the editor, 4 the field labels.
    for (const char* caption : {"General", "Approvals", "Budgets", "Time Settings", "User Defined Field Labels"})
        tabOptions_->Add_Tab(QString::fromUtf8(caption));

    QWidget& general = tabOptions_->Page(0);
    chkEMail_ = Check(&general, "chkEMail", "Use &Email:");
    chkEMail_->setToolTip(QStringLiteral("Enables/disables Email facility."));
    fraResource_ = Named<ui::Frame>(&general, "fraResource");
    fraResource_->Caption(QStringLiteral("Resource Refs"));
    chkResourceIDUnique_ = Check(fraResource_, "chkResourceIDUnique", "&Unique:");
    chkResourceIDMandatory_ = Check(fraResource_, "chkResourceIDMandatory", "Ma&ndatory:");
    fraTimesheetMovement_ = Named<ui::Frame>(&general, "fraTimesheetMovement");
    fraTimesheetMovement_->Caption(QStringLiteral("Timesheet Display"));
    chkDisplayOption_ = Check(fraTimesheetMovement_, "chkDisplayOption", "Use Extended Display Set");
    chkAutoGrant_ = Check(&general, "chkAutoGrant", "Default Grant Pemissions");
    // The captions ending in ":" stand before their boxes.
    for (ui::CheckBox* box : {chkEMail_, chkResourceIDUnique_, chkResourceIDMandatory_})
        box->setLayoutDirection(Qt::RightToLeft);

    QWidget& approvals = tabOptions_->Page(1);
    lblApprovals_ = Label(&approvals, "lblApprovals",
                          "Specify the approval warning periods in days for Expenses and Timesheets.");
    lblApprovals_->setWordWrap(true);
    lblExpenses_ = Label(&approvals, "lblExpenses", "E&xpenses:");
    txtExpenses_ = Box(&approvals, "txtExpenses", 2);
    updExpenses_ = Named<ui::UpDown>(&approvals, "updExpenses");
    lblTimesheet_ = Label(&approvals, "lblTimesheet", "&Timesheets:");
    txtTimesheet_ = Box(&approvals, "txtTimesheet", 2);
    updTimesheet_ = Named<ui::UpDown>(&approvals, "updTimesheet");
    for (auto [updown, buddy] : {std::pair{updExpenses_, txtExpenses_}, std::pair{updTimesheet_, txtTimesheet_}}) {
        // The box takes two characters, so up to 99 can be typed; Warning_Period_Validate
        // therefore repeats this range of 1 to 10 and must change with it.
        updown->Min(1);
        updown->Max(10);
        updown->BuddyControl(buddy);
        updown->SyncBuddy(true);
    }
    Name_By(lblExpenses_, txtExpenses_);
    Name_By(lblTimesheet_, txtTimesheet_);

    QWidget& budgets = tabOptions_->Page(2);
    lblLimitIndicator_ = Label(&budgets, "lblLimitIndicator", "&Limit Indicator:");
    imgcboComplete_ = Named<ui::ImageCombo>(&budgets, "imgcboComplete");
    lblStandardHours_ = Label(&budgets, "lblStandardHours", "&Standard Hours:");
    txtStandardHours_ = Box(&budgets, "txtStandardHours", 5);
    chkIncludeExpenseInCalc_ = Check(&budgets, "chkIncludeExpenseInCalc", "&Include expenses in budget calculations:");
    chkIncludeExpenseInCalc_->setLayoutDirection(Qt::RightToLeft);
    Name_By(lblLimitIndicator_, imgcboComplete_);
    Name_By(lblStandardHours_, txtStandardHours_);

    editor_ = new Period_Editor(session_, Period_Editor::Settings::Default_Periods(), &tabOptions_->Page(3));

    QWidget& labels = tabOptions_->Page(4);
    lblUDF1_ = Label(&labels, "lblUDF1", "User Defined Field &1:");
    txtUDF1_ = Box(&labels, "txtUDF1", 24);
    lblUDF2_ = Label(&labels, "lblUDF2", "User Defined Field &2:");
    txtUDF2_ = Box(&labels, "txtUDF2", 24);
    lblUDF3_ = Label(&labels, "lblUDF3", "User Defined Field &3:");
    txtUDF3_ = Box(&labels, "txtUDF3", 24);
    Name_By(lblUDF1_, txtUDF1_);
    Name_By(lblUDF2_, txtUDF2_);
    Name_By(lblUDF3_, txtUDF3_);

    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabOptions_);
    layout->addLayout(ui::Button_Row({cmdOK_, cmdCancel_}));
}

void frmOptions::Connect_Controls() {
    // A click or an edit writes its option and marks the window changed;
    // nothing while the window fills its controls.
    auto on_click = [this](ui::CheckBox* box, auto write) {
        // box and write are captured by value because the handler runs long after this function
        // has returned.
        connect(box, &ui::CheckBox::Click, this, [this, box, write] {
            if (m_blnLoading) return;
            Client_Trap(".frmOptions." + box->objectName().toStdString() + "_Click", [&] {
                // The write comes first, so if Options() raises an error the window is not marked
                // as changed.
                write(Options(), box->Value());
                Option_Edited();
            });
        });
    };
    on_click(chkEMail_, [](clsSystemOptions& o, int v) { o.UseEmail = vb::Variant(static_cast<long>(v)); });
    on_click(chkResourceIDUnique_, [](clsSystemOptions& o, int v) { o.ResourceIdsUnique = v == ui::vbChecked; });
    on_click(chkResourceIDMandatory_,
             [](clsSystemOptions& o, int v) { o.ResourceIdsMandatory = v == ui::vbChecked; });
    // The raw box value is kept here, not a yes or no, and m_Populate_Form hands it back to the
    // box as it is.
    on_click(chkDisplayOption_, [](clsSystemOptions& o, int v) { o.DisplayOption = static_cast<std::int16_t>(v); });
    on_click(chkAutoGrant_, [](clsSystemOptions& o, int v) { o.AutoAddPermissions = v == ui::vbChecked; });
    on_click(chkIncludeExpenseInCalc_,
             [](clsSystemOptions& o, int v) { o.IncludeExpenseInBudgetCalcs = vb::Variant(static_cast<long>(v)); });

    auto on_change = [this](ui::TextBox* box, auto write) {
        connect(box, &ui::TextBox::Change, this, [this, box, write] {
            if (m_blnLoading) return;
            Client_Trap(".frmOptions." + box->objectName().toStdString() + "_Change", [&] {
                write(Options(), box->Text().toStdString());
                Option_Edited();
            });
        });
    };
    // Each edit stores the text as it is, even when it is out of range; the range is checked when
    // the box is left and when OK or closing validates the focused box.
    on_change(txtExpenses_, [](clsSystemOptions& o, std::string t) { o.ExpenseWarningPeriod = vb::Variant(t); });
    on_change(txtTimesheet_, [](clsSystemOptions& o, std::string t) { o.TimesheetWarningPeriod = vb::Variant(t); });
    on_change(txtUDF1_, [](clsSystemOptions& o, std::string t) { o.Label_UDF1 = std::move(t); });
    on_change(txtUDF2_, [](clsSystemOptions& o, std::string t) { o.Label_UDF2 = std::move(t); });
    on_change(txtUDF3_, [](clsSystemOptions& o, std::string t) { o.Label_UDF3 = std::move(t); });
    // The standard hours reach the options through the box's check.
    connect(txtStandardHours_, &ui::TextBox::Change, this, [this] {
        // Marked at the first edit, before the value is in the options; cmdOK_Click and
        // Form_QueryUnload validate before they save, which brings it in.
        if (!m_blnLoading && !read_only_) DataChanged(true);
    });
    connect(imgcboComplete_, &ui::ImageCombo::Click, this, [this] {
        if (m_blnLoading) return;
        Client_Trap(".frmOptions.imgcboComplete_Click", [&] {
            // The entry's key is stored, and m_Populate_Form looks the entry up by the same key.
            Options().StopIndicator = vb::Variant(imgcboComplete_->SelectedItem().Key.toStdString());
            Option_Edited();
        });
    });

    for (ui::TextBox* box : {txtExpenses_, txtTimesheet_}) {
        // Filters single keys and sees nothing of the resulting number, hence the range check
        // below.
        connect(box, &ui::TextBox::KeyPress, this,
                [](std::int16_t& KeyAscii) { KeyAscii = static_cast<std::int16_t>(modGeneral::Numeric_KeyPress(KeyAscii)); });
        ui::On_Validate(*box, [this, box](bool& Cancel) {
            Client_Trap(".frmOptions." + box->objectName().toStdString() + "_Validate",
                        [&] { Warning_Period_Validate(*box, Cancel); });
        });
    }
    ui::On_Validate(*txtStandardHours_, [this](bool& Cancel) {
        Client_Trap(".frmOptions.txtStandardHours_Validate", [&] { txtStandardHours_Validate(Cancel); });
    });
    for (ui::TextBox* box : {txtExpenses_, txtTimesheet_, txtStandardHours_, txtUDF1_, txtUDF2_, txtUDF3_})
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });

    // The editor itself does nothing while loading or read-only.
    connect(editor_, &Period_Editor::Changed, this, [this] { DataChanged(true); });
    connect(tabOptions_, &ui::SSTab::Click, this, &frmOptions::tabOptions_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmOptions::Option_Edited() { DataChanged(true); }

clsSystemOptions& frmOptions::Options() {
    // Missing when the options could not be read: the edit fails as VB's would.
    if (!m_objSystemOptions) vb::Raise(vb::vbErrObjectNotSet);
    return *m_objSystemOptions;
}

// ---- opening -------------------------------------------------------------------------------

void frmOptions::Form_Load() {
    // Held in an optional so the hourglass can be ended before Unload runs at the end.
    std::optional<ui::Hourglass> hourglass(std::in_place);
    const bool opened = Client_Trap(".frmOptions.Form_Load", [&] {
        chkResourceIDUnique_->setToolTip(
            QStringLiteral("Enables/Disables Unique Resource References For Resources."));
        chkResourceIDMandatory_->setToolTip(
            QStringLiteral("Enables/Disables Mandatory Resource References For Resources."));
        modGeneral::Centre_Form(*this, parentWidget());
        // Set before any control is filled, since the handlers are already connected and would
        // write the loaded values back and mark the window changed.
        m_blnLoading = true;
        editor_->Loading(true);
        Audit::Audit_Clear();
        m_objSystemOptions = gobjSystemManager->SystemOptions_Get();
        tabOptions_->Tab(0);
        Set_TabIndexes(0);
        // The combo needs its entries before m_Populate_Form can select the stored one.
        modGeneral::Fill_Stop_Indicator_Combo(*imgcboComplete_);
        m_Populate_Form();
        // The working periods and, separately, the copy the audit compares with.
        editor_->Load_Periods();
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1) ReadOnlyMode(true);
        Audit::Audit_View_Record(*this, session_.UserId(), "");
    });
    // These resets run after a failed load too, so neither loading flag stays set, and the freshly
    // filled window counts as unchanged.
    m_blnLoading = false;
    editor_->Loading(false);
    DataChanged(false);
    hourglass.reset();
    // With the changed flag cleared above, closing after a failed load does not ask about saving.
    if (!opened) Unload();
}

void frmOptions::m_Populate_Form() {
    Client_Trap(".frmOptions.m_Populate_Form", [&] {
        if (!m_objSystemOptions) {
            vb::MsgBox(
                "The System Options are not set in the database or have become corrupted.  Please contact a "
                "system administrator",
                vb::vbCritical, Title());
            vb::Raise(kErr_Options_Missing, "Database System Options",
                      "The System Options are not set in the database or have become corrupted");
        }
        const clsSystemOptions& o = *m_objSystemOptions;
        chkEMail_->Value(Box_Value(o.UseEmail));
        chkResourceIDUnique_->Value(o.ResourceIdsUnique ? ui::vbChecked : ui::vbUnchecked);
        chkResourceIDMandatory_->Value(o.ResourceIdsMandatory ? ui::vbChecked : ui::vbUnchecked);
        chkDisplayOption_->Value(o.DisplayOption);
        chkAutoGrant_->Value(o.AutoAddPermissions ? ui::vbChecked : ui::vbUnchecked);
        txtExpenses_->Text(Text_Of(o.ExpenseWarningPeriod));
        txtTimesheet_->Text(Text_Of(o.TimesheetWarningPeriod));
        // A stored key that is not in the list leaves the selection alone.
        if (imgcboComplete_->Index_Of(Text_Of(o.StopIndicator)) > 0) imgcboComplete_->Select(Text_Of(o.StopIndicator));
        // BudgetStandardHours holds minutes despite its name; they are turned into time text for
        // the box.
        txtStandardHours_->Text(Text_Of(modGeneral::Convert_Minutes_HHMM(vb::Variant(o.BudgetStandardHours))));
        chkIncludeExpenseInCalc_->Value(Box_Value(o.IncludeExpenseInBudgetCalcs));
        txtUDF1_->Text(QString::fromStdString(o.Label_UDF1));
        txtUDF2_->Text(QString::fromStdString(o.Label_UDF2));
        txtUDF3_->Text(QString::fromStdString(o.Label_UDF3));
    });
}

// Passing false only clears the flag; nothing that was locked is opened again. The broad lock
// comes first and OK and the tabs are enabled after it, since the reverse order could undo them.
void frmOptions::ReadOnlyMode(bool read_only) {
    read_only_ = read_only;
    if (!read_only) return;
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    // Page 3 is left out because the editor locks its own controls. The two frames sit on page 0
    // and are handled by their own calls.
    for (int tab : {0, 1, 2, 4}) modGeneral::Set_Form_Read_Only(tabOptions_->Page(tab), *this, false, false);
    modGeneral::Set_Form_Read_Only(*fraResource_, *this, false, false);
    modGeneral::Set_Form_Read_Only(*fraTimesheetMovement_, *this, false, false);
    // The periods stay browsable: the editor leaves its list usable.
    editor_->ReadOnlyMode(true);
    // Every tab can still be looked at, and OK closes the window.
    cmdOK_->setEnabled(true);
    tabOptions_->setEnabled(true);
    for (int tab = 1; tab < tabOptions_->Tabs(); ++tab) tabOptions_->TabEnabled(tab, true);
}

// ---- field checks ----------------------------------------------------------------------------

void frmOptions::Warning_Period_Validate(ui::TextBox& box, bool& Cancel) {
    // An empty box reads as 0 and is refused as below 1; 1 and 10 pass, 11 is refused.
    const double days = vb::Val(box.Text().toStdString());
    const char* refusal = days > 10  ? "The maximum value allowed is 10."
                          : days < 1 ? "The minimum value allowed is 1."
                                     : nullptr;
    if (!refusal) return;
    vb::MsgBox(refusal, vb::vbExclamation, Title());
    box.selectAll();
    // Setting Cancel keeps the focus in the box, with its text selected for retyping.
    Cancel = true;
}

void frmOptions::txtStandardHours_Validate(bool& Cancel) {
    if (m_blnLoading) return;
    const std::string typed = vb::Trim(txtStandardHours_->Text().toStdString());
    if (!typed.empty()) {
        // The converted text replaces what was typed. An empty result means the entry was not
        // accepted: the box is left blank and keeps the focus.
        const std::string normal = modGeneral::Convert_HHMM_Minutes(typed, 1440, false);
        txtStandardHours_->Text(QString::fromStdString(normal));
        if (normal.empty()) {
            Cancel = true;
            return;
        }
        // 1439 passes and 1440 does not. A refused entry is blanked, so the next check meets an
        // empty box and skips this block.
        if (vb::CLng(modGeneral::Convert_Minutes_HHMM(vb::Variant(normal))) > kMax_Standard_Minutes) {
            vb::MsgBox("Invalid time entry.", vb::vbExclamation, "Invalid Entry");
            txtStandardHours_->Text(QString());
            Cancel = true;
            return;
        }
    }
    // Read back from the box, so the normalised text is what gets converted; a blank box comes
    // here directly.
    const std::string text = txtStandardHours_->Text().toStdString();
    // The same number of minutes that was held against the limit: 7 hours 30 minutes is 7 * 60 +
    // 30 = 450.
    Options().BudgetStandardHours =
        static_cast<float>(vb::CLng(modGeneral::Convert_Minutes_HHMM(vb::Variant(text))));
}

// ---- OK, Cancel and closing ----------------------------------------------------------------

void frmOptions::cmdOK_Click() {
    // Enter presses OK without moving the focus: the focused box's check first.
    if (!ValidateControls()) return;
    // Read before the save, which clears the flag; the restart notice depends on it.
    const bool changed = DataChanged();
    // Returns true at once when nothing changed, so OK then simply closes. A failed save keeps the
    // window open with the edits in it.
    if (!m_Save_SystemOptions()) return;
    if (changed)
        vb::MsgBox("Please note that " + Title() + " needs to be restarted for certain changes to take effect.",
                   vb::vbExclamation, Title());
    Unload();
}

void frmOptions::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    // The focused box is validated first, since the standard hours reach the options only that
    // way. A refused value therefore keeps the window open, also after Cancel.
    if (!ValidateControls() || !m_Can_Unload()) Cancel = 1;
}

bool frmOptions::m_Can_Unload() {
    if (!DataChanged()) return true;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbCancel: return false;
        case vb::vbYes: return m_Save_SystemOptions();
        // Clearing the flag drops the edits as far as closing goes; nothing is written.
        default: DataChanged(false); return true;
    }
}

// ---- the save ------------------------------------------------------------------------------

bool frmOptions::m_Save_SystemOptions() {
    ui::Hourglass hourglass;
    // Nothing to write: stored periods that overlap (older data) do not
    // keep an unchanged window from closing.
    if (!DataChanged()) return true;
    // The overlap message has been shown; nothing is written.
    if (!editor_->Check_Periods()) return false;
    if (!m_Save_In_Transaction()) return false;
    // Only a committed save clears the flag, so after a failure the next OK writes everything
    // again.
    DataChanged(false);
    return true;
}

// Returns true only after Commit; false covers a refusal by the editor and an audit that was not
// written as well as an error. The transaction is declared outside the second trap so that it can
// be passed to it.
bool frmOptions::m_Save_In_Transaction() {
    constexpr const char* kPlace = ".frmOptions.m_Save_SystemOptions";
    std::optional<Client_Transaction> transaction;
    // Started in a trap of its own: if it cannot begin, there is no transaction to hand to the
    // next trap.
    if (!Client_Trap(kPlace, [&] { transaction.emplace(); })) return false;
    bool saved = false;
    Client_Trap(
        kPlace,
        [&] {
            gobjSystemManager->SystemOptions_Save(m_objSystemOptions);
            // The periods and their audit events.
            std::string message;
            if (!editor_->Write_Periods(true, message)) {
                // Rolled back before the message, so the transaction is not held open while the
                // user reads it.
                transaction->Rollback();
                if (!message.empty()) vb::MsgBox(message, vb::vbExclamation, Title());
                return;
            }
            // The capture reports its own failure and keeps its snapshot;
            // then nothing of the save stays.
            const bool pending = Audit::Pending_Events() != nullptr;
            // Events that were waiting before the call and are still there after it show that they
            // were not written. With none waiting beforehand, the test below does not apply.
            Audit::Audit_Save_Record(*this, session_.UserId(), false);
            if (pending && Audit::Pending_Events()) {
                transaction->Rollback();
                return;
            }
            transaction->Commit();
            // Set after Commit, so an error in Commit itself counts as a failed save.
            saved = true;
        },
        &*transaction);
    // What landed is what later changes are compared with; the save stands
    // even when reading it back fails.
    if (saved) Client_Trap(kPlace, [&] { editor_->Saved(); });
    return saved;
}

// The event list goes to the editor, which holds the periods. The result is true even when the
// trap caught an error.
bool frmOptions::Time_Setting_Changed(colAuditTrailEvents& events) {
    Client_Trap(".frmOptions.Time_Setting_Changed", [&] { editor_->Time_Setting_Changed(events); });
    return true;
}
