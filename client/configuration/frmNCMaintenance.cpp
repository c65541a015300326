// The nominal code window.  Every save, of a new code or a renamed one,
// checks the trimmed code against the other codes in the transaction that
// stores it, so two codes can never differ only by case or blanks.
#include "frmNCMaintenance.h"

#include <optional>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "modExpenses.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/expenses/clsExpenseComponent.h"
#include "ui/App.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Keeps one nominal code in two text boxes and writes it through gobjExpenseComponent. New or a
// search fills the boxes, typing sets the pending flag, and Save_Details stores the result and
// clears that flag. New, search and closing first pass m_Check_Save_Changes, so pending edits are
// saved, dropped or kept before the boxes change. m_blnLoading is shared by the handlers: while it
// is set ChangesPending ignores its callers, so code that fills the boxes must clear it before
// setting the flag. m_lngNominalCodeId ties the boxes to the stored record.
const char* const kForm_Name = "frmNCMaintenance";

void Message(const std::string& text) { vb::MsgBox(text, vb::vbExclamation, ui::App::Title().toStdString()); }

// The colour comes from the window's palette because the box's own Base may already be overwritten
// by an earlier call. Asking for Base after Button therefore brings back the normal background.
void Paint_Box(ui::TextBox& box, QPalette::ColorRole role) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, box.window()->palette().color(role));
    box.setPalette(palette);
}

}  // namespace

frmNCMaintenance::frmNCMaintenance(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Nominal Code Maintenance"));

    auto* lblNC = new QLabel(QStringLiteral("Nominal &Code:"), this);
    lblNC->setObjectName(QStringLiteral("lblNC"));
    txtNominalCode_ = new ui::TextBox(this);
    txtNominalCode_->setObjectName(QStringLiteral("txtNominalCode"));
    txtNominalCode_->MaxLength(50);
    lblNC->setBuddy(txtNominalCode_);
    auto* lblDescription = new QLabel(QStringLiteral("&Description:"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    txtDescription_ = new ui::TextBox(this);
    txtDescription_->setObjectName(QStringLiteral("txtDescription"));
    txtDescription_->MaxLength(100);
    lblDescription->setBuddy(txtDescription_);
    cmdSearch_ = new QPushButton(QStringLiteral("..."), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setToolTip(QStringLiteral("Nominal Code Search"));
    cmdSearch_->setFixedWidth(ui::Twips_To_Pixels(375));
    cmdNew_ = new QPushButton(QStringLiteral("&New"), this);
    cmdNew_->setObjectName(QStringLiteral("cmdNew"));
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply_ = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdApply_->setEnabled(false);
    // Qt makes buttons inside a dialog auto-default, which lets Enter press one of them while the
    // user is still typing in a box.
    for (QPushButton* b : {cmdSearch_, cmdNew_, cmdOK_, cmdCancel_, cmdApply_}) b->setAutoDefault(false);
    Cancel_Button(cmdCancel_);

    auto* fields = new QGridLayout;
    fields->addWidget(lblNC, 0, 0);
    fields->addWidget(txtNominalCode_, 0, 1);
    fields->addWidget(cmdSearch_, 0, 2);
    fields->addWidget(lblDescription, 1, 0);
    fields->addWidget(txtDescription_, 1, 1, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(fields);
    all->addStretch();
    all->addLayout(ui::Button_Row({cmdNew_, cmdOK_, cmdCancel_, cmdApply_}));
    resize(ui::Twips_To_Pixels(6000), ui::Twips_To_Pixels(1900));

    for (ui::TextBox* box : {txtNominalCode_, txtDescription_}) {
        connect(box, &ui::TextBox::Change, this, &frmNCMaintenance::Box_Changed);
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGeneral::Select_Text(box); });
    }
    connect(cmdNew_, &QPushButton::clicked, this, &frmNCMaintenance::cmdNew_Click);
    connect(cmdSearch_, &QPushButton::clicked, this, &frmNCMaintenance::cmdSearch_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        Client_Trap("..frmNCMaintenance..CmdApply_Click", [&] { Save_Details(); });
    });
    connect(cmdOK_, &QPushButton::clicked, this, &frmNCMaintenance::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmNCMaintenance::~frmNCMaintenance() = default;

// Does nothing while m_blnLoading is set, for true and false alike. Apply follows the flag but
// stays off in read-only mode.
void frmNCMaintenance::ChangesPending(bool pending) {
    if (m_blnLoading) return;
    changes_pending_ = pending;
    cmdApply_->setEnabled(pending && !read_only_);
}

void frmNCMaintenance::NewRecord(bool value) {
    new_record_ = value;
    cmdNew_->setEnabled(!value && !read_only_);
}

// Works in one direction: false only clears the flag, and true adds the caption suffix on each
// call, so Form_Load calls it once. The boxes are locked, not disabled, and search is left on so
// codes can still be looked up.
void frmNCMaintenance::ReadOnly(bool value) {
    read_only_ = value;
    if (!value) return;
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    for (ui::TextBox* box : {txtNominalCode_, txtDescription_}) {
        Paint_Box(*box, QPalette::Button);
        box->Locked(true);
    }
    cmdNew_->setEnabled(false);
    cmdApply_->setEnabled(false);
}

void frmNCMaintenance::m_Enable_Fields(bool enabled) {
    for (ui::TextBox* box : {txtNominalCode_, txtDescription_}) {
        Paint_Box(*box, enabled ? QPalette::Base : QPalette::Button);
        box->setEnabled(enabled);
    }
}

void frmNCMaintenance::Form_Load() {
    m_blnLoading = true;
    ui::Hourglass hourglass;
    Client_Trap(".Form_Load", [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // A result of 1 opens the window read-only. Otherwise the boxes stay disabled until New or
        // a search supplies a record to edit.
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1) ReadOnly(true);
        else m_Enable_Fields(false);
    });
    // Outside the trap, so a failed load does not leave change tracking muted.
    m_blnLoading = false;
}

void frmNCMaintenance::Box_Changed() {
    if (!m_blnLoading && !read_only_) ChangesPending(true);
}

// Returns true when the caller may go on: nothing was pending, the user gave the edits up, or the
// save succeeded. Cancel and a failed save both stop the caller.
bool frmNCMaintenance::m_Check_Save_Changes() {
    if (!changes_pending_) return true;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbCancel: return false;
        case vb::vbNo: ChangesPending(false); return true;
        default: return Save_Details();
    }
}

void frmNCMaintenance::cmdNew_Click() {
    try {
        if (!m_Check_Save_Changes()) return;
        // Search stays off until Save_Details has stored the new code.
        cmdSearch_->setEnabled(false);
        m_blnLoading = true;
        txtNominalCode_->Text({});
        txtDescription_->Text({});
        // Cleared before ChangesPending(true) below, which would otherwise be ignored.
        m_blnLoading = false;
        m_lngNominalCodeId = 0;
        m_Enable_Fields(true);
        NewRecord(true);
        // A new record counts as changed from the start, so OK on blank boxes runs the checks
        // instead of just closing.
        ChangesPending(true);
        txtNominalCode_->setFocus();
    } catch (...) {
        m_blnLoading = false;  // a failure here ends New without a word
    }
}

void frmNCMaintenance::cmdSearch_Click() {
    Client_Trap(".cmdSearch_Click", [&] {
        if (!m_Check_Save_Changes()) return;
        m_blnLoading = true;
        // A copy goes to the search, so the field still names the shown record when the user
        // chooses nothing.
        long id = m_lngNominalCodeId;
        std::string code, description;
        const bool chosen = modExpenses::Find_Nominal_Code(session_, id, code, description);
        if (chosen) {
            m_lngNominalCodeId = id;
            txtNominalCode_->Text(QString::fromStdString(code));
            txtDescription_->Text(QString::fromStdString(description));
            if (!read_only_) m_Enable_Fields(true);
        }
        m_blnLoading = false;
    });
    // Repeated for the case where an exception skipped the reset inside the trap.
    m_blnLoading = false;
}

// The code is checked as it will be stored: trimmed (so blanks alone are
// no code), against every other code whatever its case (the caller asks
// the database).
bool frmNCMaintenance::m_Validate_Details(const std::string& code, bool unique) {
    // Save_Details calls this first with unique as true, to catch an empty code before any
    // database work, and again with false just to show the duplicate message.
    if (code.empty()) {
        Message(std::string(expense_errors::kNoNominalCodeText));
        txtNominalCode_->setFocus();
        return false;
    }
    if (!unique) {
        Message("This Nominal Code already exists in the system.  Please type in a unique Nominal Code.");
        txtNominalCode_->setFocus();
        return false;
    }
    return true;
}

bool frmNCMaintenance::Save_Details() {
    // Trimmed once here, so the check, the write and the text shown afterwards agree: " 4000 " is
    // handled as "4000".
    const std::string code = vb::Trim(txtNominalCode_->Text().toStdString());
    if (!m_Validate_Details(code, true)) return false;
    std::optional<bool> unique;  // none when the check itself failed
    bool saved = false;
    Client_Trap("..frmNCMaintenance..Save_Details", [&] {
        // The check and the write share one transaction; a failure rolls it
        // back as the stack unwinds, before the error window shows.
        Client_Transaction transaction;
        unique = gobjExpenseComponent->Is_NominalCode_Unique(code, m_lngNominalCodeId);
        if (!*unique) return;
        long id = m_lngNominalCodeId;
        gobjExpenseComponent->NominalCode_Save(id, code, txtDescription_->Text().toStdString());
        transaction.Commit();
        // Taken over only after Commit, so a failed save of a new code keeps id 0 and can be tried
        // again as new.
        m_lngNominalCodeId = id;
        saved = true;
    });
    if (!saved) {
        // Only a duplicate still needs a message. With unique empty or true, an exception ended
        // the save and the trap has dealt with it.
        if (unique && !*unique) m_Validate_Details(code, false);
        return false;
    }
    m_blnLoading = true;
    txtNominalCode_->Text(QString::fromStdString(code));
    m_blnLoading = false;
    ChangesPending(false);
    NewRecord(false);
    cmdSearch_->setEnabled(true);
    return true;
}

void frmNCMaintenance::cmdOK_Click() {
    Client_Trap(".cmdOK_Click", [&] {
        // Save_Details clears the pending flag, so the closing check does not ask again.
        if (changes_pending_ && !Save_Details()) return;
        Unload();
    });
}

void frmNCMaintenance::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_QueryUnload", [&] {
        if (!m_Check_Save_Changes()) Cancel = 1;
    });
}
