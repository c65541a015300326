// The shared frame of the four maintenance windows: what happens the same
// way on each of them, with the window's own parts behind virtual members.
#include "Maintenance_Frame.h"

#include "Maintenance_Controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "modAudit.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/clsUserPermission.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsProject.h"
#include "ui/App.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "utlBudgets.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

using maintenance::Button;
using maintenance::Label;
using maintenance::Make;

// Runs the life of a maintenance window: it builds the controls, loads under a guard flag, tracks
// edits, saves, and keeps the rate codes and stop date in step with the record. Edits pass through
// small handlers that copy the value into the record through virtual members and then call
// m_Set_Changed, which also drives Apply. OK, Apply, closing and searching all end in Save_Details
// when there is something to save. While m_blnLoading is on, the edit handlers copy nothing and
// the dirty flag cannot move, so a load must switch it on first and off last.
QString Plain(const QString& caption) {
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    return plain;
}

ui::TextBox* Box(QWidget* parent, const char* name) { return Make<ui::TextBox>(parent, name); }

}  // namespace

// The derived window does not exist yet while this constructor runs, so Build_Frame must not call
// the pure virtual members directly. It only mentions them inside handlers, which run once the
// window is complete.
Maintenance_Frame::Maintenance_Frame(Client_Session& session, const QString& form_name, const QString& caption,
                                     const QString& tab_name, const QString& trap_name)
    : session_(session), trap_name_(trap_name.toStdString()) {
    setObjectName(form_name);
    Caption(caption);
    tab_ = new ui::SSTab(this);
    tab_->setObjectName(tab_name);
    Build_Frame();
}

// The raw control pointers are not deleted here: the widgets were created with the form or one of
// its pages as parent, and Qt deletes children with their parent.
Maintenance_Frame::~Maintenance_Frame() = default;

// ---- building -----------------------------------------------------------------------------

void Maintenance_Frame::Build_Frame() {
    // The order of these captions fixes the tab numbers used everywhere else: 0 General, 1 Notes,
    // 2 the codes and 3 the budget.
    for (const char* caption : {"General", "Notes", "Charges / Costs", "Budget"}) tab_->Add_Tab(caption);
    cmdOK = Button(this, "cmdOK", "OK");
    cmdCancel = Button(this, "cmdCancel", "Cancel");
    cmdApply = Button(this, "cmdApply", "&Apply");
    cmdNew = Button(this, "cmdNew", "&New");
    cmdSearch = maintenance::Search_Button(&tab_->Page(0), "cmdSearch", {});
    // Button sets the narrow width only for a button with a tooltip, and this one is made without,
    // so the width is set here.
    cmdSearch->setFixedWidth(28);
    Cancel_Button(cmdCancel);
    tmrKeyPause = new QTimer(this);
    tmrKeyPause->setObjectName(QStringLiteral("tmrKeyPause"));
    // Single shot, so one pause in typing gives one lookup; m_Set_Timer starts it again on the
    // next key.
    tmrKeyPause->setSingleShot(true);
    tmrKeyPause->setInterval(kKey_Pause_Ms);
    connect(tmrKeyPause, &QTimer::timeout, this, [this] { tmrKeyPause_Timer(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew);
    buttons->addStretch();
    for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tab_);
    layout->addLayout(buttons);

    // These need the pages added above, and they fill the entries of tabs 2 and 3 that the tab
    // order and access keys read later.
    Build_Codes_Tab();
    Build_Budget_Tab();

    // With changes pending, the window closes only if the save succeeds. Save_Details clears the
    // dirty flag, so the check in Form_Unload then has nothing to ask about. Without changes, OK
    // simply closes.
    On_Click(*cmdOK, "cmdOK_Click", [this] {
        if (m_blnChanged && !Save_Details()) return;
        Unload();
    });
    On_Click(*cmdCancel, "cmdCancel_Click", [this] { Unload(); });
    On_Click(*cmdApply, "CmdApply_Click", [this] { Save_Details(); });
    On_Click(*cmdNew, "cmdNew_Click", [this] { cmdNew_Click(); });
    On_Click(*cmdSearch, "cmdSearch_Click", [this] { cmdSearch_Click(); });
    connect(tab_, &ui::SSTab::Click, this, [this](int) {
        // Qt does not support exceptions leaving a slot, so the handlers catch everything and
        // report it through Trap.
        try {
            Tab_Changed(tab_->Tab());
        } catch (...) {
            Trap("tab_Click");
        }
    });
}

void Maintenance_Frame::Build_Codes_Tab() {
    QWidget* page = &tab_->Page(2);
    lblStandardCost = Label(page, "lblStandardCost");
    lblOvertimeCostCode = Label(page, "lblOvertimeCostCode");
    lblStandardCharge = Label(page, "lblStandardCharge");
    lblOvertimeCharge = Label(page, "lblOvertimeCharge");
    txtStdCostCode = Box(page, "txtStdCostCode");
    txtOvtCostCode = Box(page, "txtOvtCostCode");
    txtStdChargeCode = Box(page, "txtStdChargeCode");
    txtOvtChargeCode = Box(page, "txtOvtChargeCode");
    txtStdCostCodeDesc = Box(page, "txtStdCostCodeDesc");
    txtOvtCostCodeDesc = Box(page, "txtOvtCostCodeDesc");
    txtStdChrgCodeDesc = Box(page, "txtStdChrgCodeDesc");
    txtOvtChrgCodeDesc = Box(page, "txtOvtChrgCodeDesc");
    cmdStdCstSrch = Button(page, "cmdStdCstSrch", "...", "Cost Code Search");
    cmdOvtCstSrch = Button(page, "cmdOvtCstSrch", "...", "Cost Code Search");
    cmdStdChgSrch = Button(page, "cmdStdChgSrch", "...", "Charge Code Search");
    cmdOvtChgSrch = Button(page, "cmdOvtChgSrch", "...", "Charge Code Search");

    struct Row {
        QLabel* label;
        ui::TextBox* code;
        QPushButton* search;
        ui::TextBox* description;
        bool cost;
    };
    const Row rows[] = {
        {lblStandardCost, txtStdCostCode, cmdStdCstSrch, txtStdCostCodeDesc, true},
        {lblOvertimeCostCode, txtOvtCostCode, cmdOvtCstSrch, txtOvtCostCodeDesc, true},
        {lblStandardCharge, txtStdChargeCode, cmdStdChgSrch, txtStdChrgCodeDesc, false},
        {lblOvertimeCharge, txtOvtChargeCode, cmdOvtChgSrch, txtOvtChrgCodeDesc, false},
    };
    auto* grid = new QGridLayout(page);
    int at = 0;
    for (const Row& row : rows) {
        // The label's access key moves the focus to its buddy, here the code box.
        row.label->setBuddy(row.code);
        // Shown only: the window writes the descriptions, never reads them.
        row.description->Locked(true);
        row.description->setStyleSheet(QStringLiteral("background-color: palette(button);"));
        ui::TabStop(*row.description, false);
        grid->addWidget(row.label, at, 0);
        grid->addWidget(row.code, at, 1);
        grid->addWidget(row.search, at, 2);
        grid->addWidget(row.description, at, 3);
        ++at;
        // Each row adds exactly three entries in the order label, code, search; Code_Captions
        // finds the labels by that spacing. The description box is left out because it never takes
        // a tab stop.
        tab_entries_[2].push_back({row.label, {}, false});
        tab_entries_[2].push_back({row.code, {}, true});
        tab_entries_[2].push_back({row.search, {}, true});

        // The handlers outlive the local rows array, so they capture copies of the pointers and
        // not the row itself.
        ui::TextBox* code = row.code;
        ui::TextBox* description = row.description;
        connect(code, &ui::TextBox::GotFocus, this, [code] { modGeneral::Select_Text(code); });
        // KeyUp comes from the keyboard only, so when the lookup or a search writes the box's
        // text, it does not start another lookup.
        connect(code, &ui::TextBox::KeyUp, this, [this, code, description](std::int16_t&, std::int16_t) {
            try {
                m_Set_Timer(*code, *description);
                m_Set_Changed(true);
            } catch (...) {
                Trap("txtCode_KeyUp");
            }
        });
        // Leaving the box completes the lookup before the next control's click.
        connect(code, &ui::TextBox::LostFocus, this, [this] { tmrKeyPause_Timer(); });
        const bool cost = row.cost;
        connect(row.search, &QPushButton::clicked, this,
                [this, code, description, cost] { Code_Search(*code, *description, cost); });
    }
    // The description column takes the spare width, and the empty row after the last code takes
    // the spare height, which keeps the rows together at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(at, 1);
}

void Maintenance_Frame::Build_Budget_Tab() {
    QWidget* page = &tab_->Page(3);
    utlBudgets1 = new utlBudgets(page);
    utlBudgets1->setObjectName(QStringLiteral("utlBudgets1"));
    lblBudgetLimitIndicator = Label(page, "lblBudgetLimitIndicator");
    imgcboStopIndicator = new ui::ImageCombo(page);
    imgcboStopIndicator->setObjectName(QStringLiteral("imgcboStopIndicator"));
    imgcboStopIndicator->setToolTip(QStringLiteral("Setup action if Budget exceeded"));
    lblBudgetDate = Label(page, "lblBudgetDate");
    dtpFuture_Date = new ui::DTPicker(page);
    dtpFuture_Date->setObjectName(QStringLiteral("dtpFuture_Date"));
    dtpFuture_Date->Format(ui::dtpCustom);
    dtpFuture_Date->CustomFormat(QStringLiteral("dd MMM yyyy"));
    lblBudgetLimitIndicator->setBuddy(imgcboStopIndicator);
    lblBudgetDate->setBuddy(dtpFuture_Date);

    auto* grid = new QGridLayout(page);
    grid->addWidget(utlBudgets1, 0, 0, 1, 2);
    grid->addWidget(lblBudgetLimitIndicator, 1, 0);
    grid->addWidget(imgcboStopIndicator, 1, 1);
    grid->addWidget(lblBudgetDate, 2, 0);
    grid->addWidget(dtpFuture_Date, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    // Only the two labels carry captions here; the budget control's own captions are switched
    // separately in m_Set_Access_Keys. This assignment replaces the whole list, so the order
    // written is the tab order.
    tab_entries_[3] = {{utlBudgets1, {}, true},
                       {lblBudgetLimitIndicator, QStringLiteral("&Limit Indicator:"), false},
                       {imgcboStopIndicator, {}, true},
                       {lblBudgetDate, QStringLiteral("Da&te:"), false},
                       {dtpFuture_Date, {}, true}};

    connect(utlBudgets1, &utlBudgets::BudgetChanged, this, [this] { utlBudgets1_BudgetChanged(); });
    connect(imgcboStopIndicator, &ui::ImageCombo::Click, this, [this] { imgcboStopIndicator_Click(); });
    connect(dtpFuture_Date, &ui::DTPicker::Change, this, [this] { dtpFuture_Date_Change(); });
}

void Maintenance_Frame::Code_Captions(const std::array<QString, 4>& captions) {
    // The labels are every third entry of the codes tab.
    for (std::size_t i = 0; i < captions.size(); ++i) tab_entries_[2][i * 3].caption = captions[i];
}

Maintenance_Frame::Place_Row Maintenance_Frame::Make_Place(const char* label, const char* box, const char* button,
                                                           const QString& tooltip) {
    QWidget* general = &tab_->Page(0);
    Place_Row row{Label(general, label), maintenance::Shown_Only(general, box),
                  maintenance::Search_Button(general, button, tooltip)};
    // The box beside the label is locked and out of the tab order, so the access key goes to the
    // search button. Lay_Out_Rows keeps this buddy because it only sets one where none exists.
    row.label->setBuddy(row.search);
    return row;
}

// The closure keeps the procedure pointer and not a copy of the text, so pass a string literal or
// something else that outlives the connection.
std::function<void()> Maintenance_Frame::Trapped(const char* procedure, std::function<void()> body) {
    return [this, procedure, body = std::move(body)] {
        try {
            body();
        } catch (...) {
            Trap(procedure);
        }
    };
}

void Maintenance_Frame::On_Click(QPushButton& button, const char* procedure, std::function<void()> body) {
    // Passing the form as context ends the connection when the form is destroyed, so the captured
    // pointer is not used after that.
    connect(&button, &QPushButton::clicked, this, Trapped(procedure, std::move(body)));
}

// Call this once per page, and not for tabs 2 and 3: a widget holds a single layout, and those two
// pages get theirs while the frame is built.
void Maintenance_Frame::Lay_Out_Rows(int tab, const std::vector<std::array<QWidget*, 3>>& rows) {
    auto* grid = new QGridLayout(&tab_->Page(tab));
    int at = 0;
    for (const auto& row : rows) {
        for (int column = 0; column < 3; ++column)
            if (row[static_cast<std::size_t>(column)]) grid->addWidget(row[static_cast<std::size_t>(column)], at, column);
        // A null cell leaves its column empty. A row of label, null and button therefore gets no
        // buddy here, while a label followed by an input is paired with that input.
        if (auto* label = qobject_cast<QLabel*>(row[0]); label && row[1] && !label->buddy()) label->setBuddy(row[1]);
        ++at;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(at, 1);
}

void Maintenance_Frame::Select_Whole_Text(QWidget* control) { modGeneral::Select_Text(control); }

void Maintenance_Frame::Text_Edited(QWidget& control, const std::string& text,
                                    const std::function<void(const std::string&)>& copy) {
    // Runs on every change of the text, including changes made by code, so the guard below is what
    // keeps a load from writing back into the record or marking it changed.
    try {
        // Nothing to copy into while no record is shown.
        if (m_blnLoading || !Has_Record()) return;
        copy(text);
        m_Set_Changed(true);
    } catch (...) {
        // The temporary string lives until the end of this full expression, so the pointer stays
        // valid for the whole Trap call.
        Trap((control.objectName() + "_Change").toStdString().c_str());
    }
}

void Maintenance_Frame::On_Check_Edit(ui::CheckBox& box, std::function<void(const std::string&)> copy) {
    ui::CheckBox* control = &box;
    connect(control, &ui::CheckBox::Click, this, [this, control, copy = std::move(copy)] {
        try {
            // Same guard as Text_Edited: a box set during a load, or with no record shown, changes
            // nothing.
            if (m_blnLoading || !Has_Record()) return;
            copy(std::to_string(control->Value()));
            m_Set_Changed(true);
        } catch (...) {
            Trap((control->objectName() + "_Click").toStdString().c_str());
        }
    });
}

void Maintenance_Frame::Set_Input_State(QWidget& control, bool flag) {
    maintenance::Input_Colour(control, flag);
    control.setEnabled(flag);
}

// ---- errors and messages -----------------------------------------------------------------

std::string Maintenance_Frame::Place(const char* procedure) const { return ".." + trap_name_ + ".." + procedure; }

// Call it only from inside a catch block: it takes the error from std::current_exception, which is
// null elsewhere.
void Maintenance_Frame::Trap(const char* procedure) {
    Report_Error(As_Vb_Error(std::current_exception()), Place(procedure));
}

void Maintenance_Frame::Exclamation(const std::string& text) const {
    vb::MsgBox(text, vb::vbExclamation, ui::App::Title().toStdString());
}

// ---- opening ------------------------------------------------------------------------------

void Maintenance_Frame::Frame_Load(const QString& permission_name) {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    m_blnLoading = true;
    cmdOK->setEnabled(true);
    cmdApply->setEnabled(false);
    m_Set_Access_Keys(0, true);
    // Only tab 0 starts with access keys; Tab_Changed at the end sets them again together with the
    // tab order.
    for (int tab = 1; tab < 4; ++tab) m_Set_Access_Keys(tab, false);
    tab_->Tab(0);
    // The permission picks one of two starting states: read only locks the pages, any other level
    // starts with the window's edit state off until a record is chosen.
    if (Form_Level(permission_name) == fplReadOnly) m_Set_Read_Only(true);
    else m_Set_Edit_State(false);
    // The combo has to be filled before the default indicator can be selected in it.
    modGeneral::Fill_Stop_Indicator_Combo(*imgcboStopIndicator);
    imgcboStopIndicator->Select(QString::fromStdString(Default_Stop_Indicator()));
    dtpFuture_Date->Value(vb::Variant(vb::Now()));
    // Called directly so that the tab order and access keys are set up for the first tab whether
    // or not setting the tab raised a click. It is virtual, so a window's own version runs here
    // too.
    Tab_Changed(0);
}

// The hourglass is a local of the try block, so it is gone before the catch block shows the error.
// Loading is switched off on both paths; on failure that happens before Unload, so the closing
// code does not run in the loading state.
void Maintenance_Frame::Load_Or_Close(const std::function<void()>& steps) {
    try {
        ui::Hourglass hourglass;
        steps();
        m_blnLoading = false;
    } catch (...) {
        Trap("Form_Load");
        m_blnLoading = false;
        Unload();
    }
}

long Maintenance_Frame::Form_Level(const QString& permission_name) const {
    return static_cast<long>(
        session_.System_Manager().User_Has_Form_Permisison(session_.UserId(), permission_name.toStdString()));
}

void Maintenance_Frame::Form_Activate() {
    // Only the first activation moves the focus to Search. Without the flag, coming back from
    // another window would pull the focus away from the box being edited.
    if (m_blnActivated) return;
    m_blnActivated = true;
    cmdSearch->setDefault(true);
    cmdSearch->setFocus();
}

void Maintenance_Frame::Form_Unload(int& Cancel) {
    try {
        // Setting Cancel keeps the window open, either because the user cancelled the prompt or
        // because the save they asked for did not succeed.
        if (!m_Check_Save()) Cancel = 1;
    } catch (...) {
        Trap("Form_Unload");
    }
}

// ---- tabs ---------------------------------------------------------------------------------

void Maintenance_Frame::Tab_Changed(int tab) {
    if (search_default_by_tab_) cmdSearch->setDefault(tab == 0);
    m_Set_Tab_Order(tab);
    for (int each = 0; each < 4; ++each) m_Set_Access_Keys(each, each == tab);
}

void Maintenance_Frame::Set_TabStops_State(int tab, bool flag) {
    // Entries without a stop, such as labels, are skipped and keep whatever setting they have.
    for (const Tab_Entry& entry : tab_entries_[static_cast<std::size_t>(tab)])
        if (entry.stop) ui::TabStop(*entry.control, flag);
}

// Numbers run from the tab control through the shown tab's entries to the bottom buttons. On tab
// 3, with its five entries, the tab control gets 0, the entries 1 to 5, and New, OK, Cancel and
// Apply 6 to 9. Stops on the other tabs go off first, so Tab never lands on a hidden page.
void Maintenance_Frame::m_Set_Tab_Order(int tab) {
    for (int each = 0; each < 4; ++each) Set_TabStops_State(each, each == tab);
    int index = 0;
    ui::TabIndex(*tab_, index++);
    for (const Tab_Entry& entry : tab_entries_[static_cast<std::size_t>(tab)]) ui::TabIndex(*entry.control, index++);
    for (QPushButton* button : {cmdNew, cmdOK, cmdCancel, cmdApply}) ui::TabIndex(*button, index++);
}

void Maintenance_Frame::m_Set_Access_Keys(int tab, bool flag) {
    for (const Tab_Entry& entry : tab_entries_[static_cast<std::size_t>(tab)]) {
        if (entry.caption.isEmpty()) continue;
        // The ampersand marks the access key, so a tab that is not shown gets its text without it:
        // "Da&te:" becomes "Date:". The entry keeps the marked caption, which is how the key comes
        // back when the tab is shown again.
        const QString text = flag ? entry.caption : Plain(entry.caption);
        if (auto* label = qobject_cast<QLabel*>(entry.control)) label->setText(text);
        else if (auto* check = qobject_cast<ui::CheckBox*>(entry.control)) check->Caption(text);
    }
    // The budget control has captions of its own inside, which the entry list cannot reach.
    if (tab == 3) modGeneral::Label_Budget_OCX(*utlBudgets1, flag);
}

// ---- dirty flag and saving -------------------------------------------------------------------

void Maintenance_Frame::Process_Pending_Paints() const {
    // Repaints only: no click can re-enter a save half way.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Maintenance_Frame::m_Set_Changed(bool flag) {
    if (pending_events_) Process_Pending_Paints();
    // A read-only or loading window ignores the call completely, for false as well as true. The
    // pending repaints above are still processed.
    if (m_blnReadOnly || m_blnLoading) return;
    m_blnChanged = flag;
    // Apply follows the flag, except in New_Buttons, which enables it on its own.
    cmdApply->setEnabled(flag);
}

// True means the caller may go on and leave the record: nothing was changed, the changes were
// dropped, or they were saved.
bool Maintenance_Frame::m_Check_Save() {
    if (!m_blnChanged) return true;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbCancel: return false;
        // Clearing the flag makes the answer final, so a search followed by closing the window
        // does not ask again about the same edits.
        case vb::vbNo: m_Set_Changed(false); return true;
        default: return Save_Details();
    }
}

// Returns false for a refused validation, a failed save and a trapped error alike, and has told
// the user about the last two itself. Callers use the result to decide whether they may close or
// move on.
bool Maintenance_Frame::Save_Details() {
    try {
        if (!m_Validate_Details()) return false;
        std::string message;
        bool saved = false;
        {
            ui::Hourglass hourglass;
            saved = Save_Record(message);
        }
        if (!saved) {
            // The name box may sit on a tab that is not shown, where it could not take the focus
            // set below.
            Show_Tab_Of(Name_Box());
            Exclamation(message);
            m_Set_Changed(false);
            Name_Box().setFocus();
            return false;
        }
        ui::Hourglass hourglass;
        // The save is audited first, then the record is logged as viewed under the description it
        // has after the save.
        Audit::Audit_Save_Record(*this, session_.UserId(), false);
        Audit::Audit_View_Record(*this, session_.UserId(), Audit_Description());
        // Undoes New_Buttons: once a new record is stored, Search and New are available again.
        cmdSearch->setEnabled(true);
        cmdNew->setEnabled(true);
        cmdApply->setEnabled(false);
        m_Set_Changed(false);
        // The window's own step runs after the dirty flag is cleared, so anything it changes
        // through m_Set_Changed is not wiped out.
        After_Save();
        if (pending_events_) Process_Pending_Paints();
        return true;
    } catch (...) {
        Trap("Save_Details");
        return false;
    }
}

// ---- search and New -----------------------------------------------------------------------

bool Maintenance_Frame::Search_Start() {
    // The pending edits are settled before the audit call, so a cancelled prompt leaves no audit
    // entry and the shown record stays as it is.
    if (!m_Check_Save()) return false;
    Audit::Audit_Save_Record(*this, session_.UserId(), true);
    return true;
}

void Maintenance_Frame::Show_Loaded() {
    // Loading comes first because Audit_Description is asked for the record now shown, not the one
    // before it.
    m_Load_Details();
    Audit::Audit_View_Record(*this, session_.UserId(), Audit_Description());
    cmdSearch->setDefault(false);
}

void Maintenance_Frame::New_Buttons() {
    cmdSearch->setEnabled(false);
    cmdNew->setEnabled(false);
    // Apply is enabled without going through m_Set_Changed, so a new record can be applied before
    // any edit while m_blnChanged stays as it was.
    cmdApply->setEnabled(true);
}

void Maintenance_Frame::Announce_New(const char* audit_text) {
    Name_Box().setFocus();
    Audit::Audit_New_Record(*this, session_.UserId(), audit_text);
}

bool Maintenance_Frame::Choose_Client(ui::TextBox& client_box, long& client_id) {
    std::shared_ptr<clsClient> found = modFind::Find_Client(session_, false, false, 1, session_.ResourceID());
    // A cancelled search returns before anything is written, so the caller's id and box keep the
    // earlier choice together.
    if (!found) return false;
    client_id = maintenance::Id_Of(*found);
    client_box.Text(QString::fromStdString(found->ClientName));
    return true;
}

// client_id works both ways: it goes into the search and comes back as the client of the chosen
// project. Picking a project therefore also fills in the client's box, and the two stay
// consistent.
bool Maintenance_Frame::Choose_Project(ui::TextBox& client_box, ui::TextBox& project_box, long& client_id,
                                       long& project_id) {
    std::shared_ptr<clsProject> found =
        modFind::Find_Project(session_, client_id, false, false, 1, session_.ResourceID());
    if (!found) return false;
    project_id = found->ProjectID;
    client_id = found->ClientID;
    project_box.Text(QString::fromStdString(found->ProjectName));
    client_box.Text(QString::fromStdString(found->ClientName));
    return true;
}

void Maintenance_Frame::Other_Tabs_Enabled(bool flag) {
    // Starts at 1 because tab 0 stays usable: it holds the Search button and the name.
    for (int tab = 1; tab < 4; ++tab) tab_->TabEnabled(tab, flag);
}

void Maintenance_Frame::Clear_Budget_And_Codes() {
    utlBudgets1->BudgetMinutes(0);
    utlBudgets1->BudgetCharge(0);
    utlBudgets1->BudgetCost(0);
    const QString key = QString::fromStdString(Default_Stop_Indicator());
    // Selects only a key the combo really holds; with an unknown default, the present choice
    // stays.
    if (imgcboStopIndicator->Index_Of(key) > 0) imgcboStopIndicator->Select(key);
    dtpFuture_Date->Value(vb::Variant(vb::Now()));
    for (ui::TextBox* box : {txtStdCostCode, txtOvtCostCode, txtStdChargeCode, txtOvtChargeCode, txtStdCostCodeDesc,
                             txtOvtCostCodeDesc, txtStdChrgCodeDesc, txtOvtChrgCodeDesc})
        box->Text({});
}

// The order matters: the tab is shown so that the control can take the focus, and the focus is set
// before the message so that it is already in place when the message closes. The fixed false
// result lets a validation end with "return Refuse(...)".
bool Maintenance_Frame::Refuse(const char* message, QWidget& focus) {
    Show_Tab_Of(focus);
    focus.setFocus();
    Exclamation(message);
    return false;
}

void Maintenance_Frame::Show_Tab_Of(QWidget& control) {
    const int tab = tab_->Tab_Of(control);
    // A negative number means the control is on none of the pages, and then the shown tab stays.
    // The second test avoids setting the tab that is already shown.
    if (tab >= 0 && tab != tab_->Tab()) tab_->Tab(tab);
}

bool Maintenance_Frame::Validate_And_Copy_Codes() {
    // A refused box on a hidden tab could not take the focus.
    for (ui::TextBox* box : {txtStdCostCode, txtOvtCostCode, txtStdChargeCode, txtOvtChargeCode}) {
        // An empty box needs no check, and a tag means the code was confirmed. With the standard
        // cost tagged and the overtime cost typed but untagged, the second box decides the tab and
        // the loop stops there.
        if (box->Text().isEmpty() || !box->Tag().isEmpty()) continue;
        Show_Tab_Of(*box);
        break;
    }
    if (!modGeneral::Validate_Code_Fields(*this)) return false;
    // The record is written only after all four codes pass, so a refusal leaves its earlier codes
    // untouched.
    Record_Codes(txtStdCostCode->Text().toStdString(), txtOvtCostCode->Text().toStdString(),
                 txtStdChargeCode->Text().toStdString(), txtOvtChargeCode->Text().toStdString());
    return true;
}

void Maintenance_Frame::m_Set_Read_Only(bool flag) {
    m_blnReadOnly = flag;
    // Passing false only clears the flag; the caption and the locked controls are not restored.
    if (!flag) return;
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    for (int tab = 0; tab < 4; ++tab) modGeneral::Set_Form_Read_Only(tab_->Page(tab), *this, false, false);
    cmdNew->setEnabled(false);
    // Must follow the loop over the pages: Search sits on page 0, and a read-only user still needs
    // it to find records and needs OK and Cancel to leave.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdSearch}) b->setEnabled(true);
    tab_->setEnabled(true);
    Other_Tabs_Enabled(true);
}

// ---- rate codes ---------------------------------------------------------------------------

void Maintenance_Frame::m_Set_Timer(ui::TextBox& code, ui::TextBox& description) {
    tmrKeyPause->stop();
    m_txtCode = &code;
    m_txtDesc = &description;
    tmrKeyPause->setInterval(kKey_Pause_Ms);
    tmrKeyPause->start();
}

bool Maintenance_Frame::Key_Pause_Running() const { return tmrKeyPause->isActive(); }

int Maintenance_Frame::Key_Pause_Interval() const { return tmrKeyPause->interval(); }

// Reached both from the timer and from a code box losing the focus. Stopping the timer first keeps
// a lookup done on leaving from running a second time when the pause ends.
void Maintenance_Frame::tmrKeyPause_Timer() {
    try {
        tmrKeyPause->stop();
        // The pointers are null until the first key in a code box, so just tabbing through the
        // boxes looks nothing up. As QPointers they also turn null if the box is destroyed.
        if (!m_txtCode || !m_txtDesc) return;
        ui::Hourglass hourglass;
        std::string code = m_txtCode->Text().toStdString();
        // Clearing a code also removes its tag and description, without asking the service.
        if (code.empty()) {
            m_txtCode->Tag({});
            m_txtDesc->Text({});
            return;
        }
        std::string description;
        const QString name = m_txtCode->objectName();
        // The object name chooses between cost and charge codes. Renaming either cost box in
        // Build_Codes_Tab without changing it here would send its code to the charge lookup.
        if (name == QLatin1String("txtStdCostCode") || name == QLatin1String("txtOvtCostCode"))
            session_.System_Manager().Costs_Get_Code_Descr_Sngl(code, description, false);
        else
            session_.System_Manager().Charges_Get_Code_Descr_Sngl(code, description, false);
        // The code goes to the service as a variable and is written back from it, so the box shows
        // the code as the lookup left it.
        m_txtCode->Text(QString::fromStdString(code));
        m_txtDesc->Text(QString::fromStdString(description));
        // An empty description counts as not found: the tag is cleared, and
        // Validate_And_Copy_Codes then treats the code as unconfirmed.
        m_txtCode->Tag(description.empty() ? QString() : QStringLiteral("Valid"));
    } catch (...) {
        Trap("tmrKeyPause_Timer");
    }
}

void Maintenance_Frame::Code_Search(ui::TextBox& code, ui::TextBox& description, bool cost) {
    try {
        // The typed text goes into the search and comes back as the chosen code, with its
        // description in found. When the user picks nothing, both boxes stay as they were.
        std::string text = code.Text().toStdString();
        std::string found;
        const bool picked = cost ? modFind::Find_Cost_Code(session_, text, found)
                                 : modFind::Find_Charge_Code(session_, text, found);
        if (!picked) return;
        code.Text(QString::fromStdString(text));
        // A code picked from the search needs no lookup, so it is marked as confirmed at once.
        code.Tag(QStringLiteral("Valid"));
        description.Text(QString::fromStdString(found));
        m_Set_Changed(true);
    } catch (...) {
        Trap(cost ? "cmdCstSrch_Click" : "cmdChgSrch_Click");
    }
}

void Maintenance_Frame::Show_Codes(const std::string& std_cost, const std::string& ovt_cost,
                                   const std::string& std_charge, const std::string& ovt_charge) {
    txtStdCostCode->Text(QString::fromStdString(std_cost));
    txtOvtCostCode->Text(QString::fromStdString(ovt_cost));
    txtStdChargeCode->Text(QString::fromStdString(std_charge));
    txtOvtChargeCode->Text(QString::fromStdString(ovt_charge));
    // Cleared before the lookup, so a description from the record shown before cannot stay beside
    // a new code. With no codes at all, the service is not called.
    for (ui::TextBox* d : {txtStdCostCodeDesc, txtOvtCostCodeDesc, txtStdChrgCodeDesc, txtOvtChrgCodeDesc}) d->Text({});
    if (std_cost.empty() && ovt_cost.empty() && std_charge.empty() && ovt_charge.empty()) return;
    std::string cs, co, hs, ho;
    // The results come back in the order of the codes: standard cost, overtime cost, standard
    // charge, overtime charge. All are strings, so a swapped pair would compile and show
    // descriptions in the wrong rows.
    session_.System_Manager().Charges_Costs_Descr(std_cost, ovt_cost, std_charge, ovt_charge, cs, co, hs, ho);
    const std::pair<ui::TextBox*, std::string*> shown[] = {
        {txtStdCostCodeDesc, &cs}, {txtOvtCostCodeDesc, &co}, {txtStdChrgCodeDesc, &hs}, {txtOvtChrgCodeDesc, &ho}};
    for (const auto& [box, text] : shown)
        if (!vb::Trim(*text).empty()) box->Text(QString::fromStdString(*text));
    // Codes that came with the record count as confirmed, so saving it without touching them does
    // not make the code check stop at one of them.
    for (ui::TextBox* c : {txtStdCostCode, txtOvtCostCode, txtStdChargeCode, txtOvtChargeCode})
        c->Tag(QStringLiteral("Valid"));
}

// ---- budget tab -----------------------------------------------------------------------------

double Maintenance_Frame::Budget_Day_Minutes() const {
    const auto& options = session_.Services().SystemOptions;
    // Without system options the rate is 0, so callers need no null check of their own.
    return options ? static_cast<double>(options->BudgetStandardHours) : 0.0;
}

std::string Maintenance_Frame::Default_Stop_Indicator() const {
    const auto& options = session_.Services().SystemOptions;
    // Missing options, a null value and an empty value all give the empty key, so callers test for
    // a single case.
    if (!options || options->StopIndicator.IsNull() || options->StopIndicator.IsEmpty()) return {};
    return vb::Text(options->StopIndicator);
}

std::string Maintenance_Frame::Selected_Indicator() const {
    return imgcboStopIndicator->Has_Selection() ? imgcboStopIndicator->SelectedItem().Key.toStdString() : std::string();
}

std::string Maintenance_Frame::Picker_Text() const { return vb::Text(dtpFuture_Date->Value()); }

void Maintenance_Frame::Show_Budget(std::int32_t minutes, double charge, double cost) {
    utlBudgets1->DailyRate(Budget_Day_Minutes());
    utlBudgets1->BudgetMinutes(minutes);
    utlBudgets1->BudgetCharge(charge);
    utlBudgets1->BudgetCost(cost);
}

void Maintenance_Frame::Show_Stop_Indicator(bool write_back) {
    const std::string stored = Record_Stop_Indicator();
    // The record's own indicator wins over the system default. With nothing stored and a default
    // of "Warn", the combo shows "Warn", and write_back puts "Warn" into the record as well.
    const std::string key = stored.empty() ? Default_Stop_Indicator() : stored;
    if (imgcboStopIndicator->Index_Of(QString::fromStdString(key)) > 0)
        imgcboStopIndicator->Select(QString::fromStdString(key));
    if (write_back) Record_Stop_Indicator(Selected_Indicator());
    // Comes last because it reads the combo's selection and, for "Future", whether the record
    // names an indicator, which the write above may just have changed.
    Set_Budget_Stopdate();
}

// Only "Future" uses a stop date. Any other choice disables the picker and, unless keep_stop_date_
// is set, puts it back to the current date.
void Maintenance_Frame::Set_Budget_Stopdate() {
    try {
        if (Selected_Indicator() != "Future") {
            if (!keep_stop_date_) dtpFuture_Date->Value(vb::Variant(vb::Now()));
            dtpFuture_Date->setEnabled(false);
            return;
        }
        vb::Variant shown(vb::Now());
        const std::string stored = Has_Record() ? Record_Stop_Date() : std::string();
        // The stored date counts only when the record names an indicator or keep_stop_date_ is
        // set. If "Future" is shown merely as the default over an empty indicator, the picker
        // shows the current date even when a date is stored.
        const bool named = keep_stop_date_ || (Has_Record() && !Record_Stop_Indicator().empty());
        if (named && !vb::Trim(stored).empty()) {
            // A stop date that cannot be read shows the current date.
            try {
                shown = vb::Variant(vb::CDate(vb::Variant(stored)));
            } catch (const vb::Error&) {
            }
        }
        dtpFuture_Date->Value(shown);
        // A read-only window shows the date but leaves the picker as it is.
        if (!m_blnReadOnly) dtpFuture_Date->setEnabled(true);
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".Set_Budget_Stopdate");
    }
}

// Changes only whether the picker can be used, never the date in it, unlike Set_Budget_Stopdate. A
// key other than "Warn", "Stop" or "Future", such as the empty one, leaves the picker's state
// alone.
void Maintenance_Frame::Set_Date_Enabled_State() {
    try {
        if (m_blnReadOnly) {
            dtpFuture_Date->setEnabled(false);
            return;
        }
        const std::string key = Selected_Indicator();
        if (key == "Warn" || key == "Stop") dtpFuture_Date->setEnabled(false);
        else if (key == "Future") dtpFuture_Date->setEnabled(true);
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".Set_Date_Enabled_State");
    }
}

bool Maintenance_Frame::Takes_Budget_Change() const { return true; }

void Maintenance_Frame::utlBudgets1_BudgetChanged() {
    try {
        // Besides loading and a missing record, a new record not yet saved is skipped, and a
        // window can refuse through Takes_Budget_Change.
        if (m_blnLoading || m_blnNewRecord || !Has_Record() || !Takes_Budget_Change()) return;
        // Cost comes before charge here, while Show_Budget takes charge before cost. Both are
        // doubles, so the compiler would not notice a swap.
        Record_Budget(utlBudgets1->BudgetMinutes(), utlBudgets1->BudgetCost(), utlBudgets1->BudgetCharge());
        // The amounts are now in the record, so the control's own changed flag is reset.
        utlBudgets1->Let_BudgetChanged(false);
        m_Set_Changed(true);
    } catch (...) {
        // The control's change event ignores its errors.
    }
}

void Maintenance_Frame::imgcboStopIndicator_Click() {
    try {
        if (m_blnLoading || !Has_Record()) return;
        // The record gets the new key before the picker is switched. The stop date itself is not
        // written here; that happens when the picker changes.
        Record_Stop_Indicator(Selected_Indicator());
        Set_Date_Enabled_State();
        m_Set_Changed(true);
    } catch (...) {
        Trap("imgcboStopIndicator_Click");
    }
}

void Maintenance_Frame::dtpFuture_Date_Change() {
    try {
        if (m_blnLoading || !Has_Record()) return;
        // The record keeps the date as text, the same text Set_Budget_Stopdate later converts back
        // to a date for the picker.
        Record_Stop_Date(Picker_Text());
        m_Set_Changed(true);
    } catch (...) {
        Trap("dtpFuture_Date_Click");
    }
}
