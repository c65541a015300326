// The resource time settings window: a resource search, the period editor
// with the resource's settings, OK and Cancel.  The rules, and their audit
// events when anything changed, are written in one transaction: a failure
// anywhere leaves the stored rules as they were.
#include "frmResourceTimeConfig.h"

#include <optional>

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Period_Editor.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsResource.h"
#include "ui/App.h"
#include "ui/DTPicker.h"
#include "ui/Dialog_Buttons.h"
#include "ui/Frame.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"

namespace {

// Lets the user pick a resource, loads its periods into the period editor and saves them on OK or
// when a question about unsaved changes is answered with yes. An edit arrives as the editor's
// Changed signal and sets data_changed_, unless the window is loading or read-only. Both a new
// search and closing the window first go through m_Check_Save_Changes, which can stop them.
// Save_Settings checks the periods, then writes and commits them, and only after the commit is the
// changed flag cleared.
constexpr const char* kForm_Name = "frmResourceTimeConfig";
const QString kCaption = QStringLiteral("Resource Time Configuration");

void Button_Face(QWidget& control) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    control.setPalette(palette);
}

}  // namespace

frmResourceTimeConfig::frmResourceTimeConfig(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QLatin1String(kForm_Name));
    Caption(kCaption);
    // The search is held as a function so that Set_Finder can replace it. The lambda uses this
    // window's session at the time of the call.
    finder_ = [this](bool active_only, long user_id) {
        return modFind::Find_User_Resource(session_, active_only, user_id);
    };

    fraTime_ = new ui::Frame(this);
    fraTime_->setObjectName(QStringLiteral("fraTime"));
    txtResourceName_ = new ui::TextBox(fraTime_);
    txtResourceName_->setObjectName(QStringLiteral("txtResourceName"));
    txtResourceName_->Locked(true);
    Button_Face(*txtResourceName_);
    auto* lblResource = new QLabel(QStringLiteral("&Resource:"), fraTime_);
    lblResource->setObjectName(QStringLiteral("lblResource"));
    lblResource->setBuddy(txtResourceName_);
    cmdSearch_ = new QPushButton(QStringLiteral("..."), fraTime_);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setToolTip(QStringLiteral("Resource Search"));
    cmdSearch_->setAutoDefault(false);
    editor_ = new Period_Editor(session_, Period_Editor::Settings::Resource_Periods(), fraTime_);

    auto* frame_layout = new QGridLayout(fraTime_);
    frame_layout->addWidget(lblResource, 0, 0);
    frame_layout->addWidget(txtResourceName_, 0, 1);
    frame_layout->addWidget(cmdSearch_, 0, 2);
    frame_layout->addWidget(editor_, 1, 0, 1, 3);
    frame_layout->setColumnStretch(1, 1);

    std::tie(cmdOK_, cmdCancel_) = ui::Make_OK_Cancel(*this);
    cmdOK_->setDefault(false);
    // With default and auto-default both off, Enter pressed in a field does not press OK and so
    // does not save and close by accident.
    cmdOK_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraTime_);
    layout->addLayout(ui::Button_Row({cmdOK_, cmdCancel_}));
    resize(ui::Twips_To_Pixels(9600), ui::Twips_To_Pixels(6400));

    connect(editor_, &Period_Editor::Changed, this, [this] { DataChanged(true); });
    connect(cmdSearch_, &QPushButton::clicked, this, &frmResourceTimeConfig::cmdSearch_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmResourceTimeConfig::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmResourceTimeConfig::~frmResourceTimeConfig() = default;

// Filling the editor also raises its Changed signal, so requests are ignored while loading or
// read-only. Code that must reset the flag regardless writes data_changed_ directly.
void frmResourceTimeConfig::DataChanged(bool changed) {
    if (m_blnLoading || read_only_) return;
    data_changed_ = changed;
}

// The window and the editor each keep a loading flag; setting both here keeps them in step.
void frmResourceTimeConfig::Loading(bool loading) {
    m_blnLoading = loading;
    editor_->Loading(loading);
}

void frmResourceTimeConfig::ReadOnlyMode(bool read_only) {
    read_only_ = read_only;
    // Read-only is a one-way switch: false only stores the flag and does not undo an earlier true.
    // Each call with true adds the suffix to the caption again.
    if (!read_only) return;
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    editor_->ReadOnlyMode(true);
    // These buttons stay usable so that a read-only user can still look up resources and close the
    // window.
    for (QPushButton* button : {cmdOK_, cmdCancel_, cmdSearch_}) button->setEnabled(true);
}

void frmResourceTimeConfig::m_Set_Edit_State(bool blnEnabled) {
    editor_->Set_Edit_State(blnEnabled);
    // Whatever state is asked for, the search stays enabled, since it is the only way to choose a
    // resource, and the name box stays locked because its text comes from the search alone.
    cmdSearch_->setEnabled(true);
    txtResourceName_->Locked(true);
    Button_Face(*txtResourceName_);
}

void frmResourceTimeConfig::Form_Load() {
    Client_Trap("." + std::string(kForm_Name) + ".Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        Loading(true);
        if (session_.System_Manager().User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1)
            ReadOnlyMode(true);
        else
            m_Set_Edit_State(false);
        // The range starts as today to tomorrow. Loading is still on, so these values do not count
        // as an edit.
        editor_->dtpDateFrom().Value(vb::Variant(vb::Today()));
        editor_->dtpDateTo().Value(vb::Variant(vb::DateAdd("d", 1, vb::Today())));
    });
    // Placed after the trap so that the loading flag is lifted even when a step inside fails.
    Loading(false);
}

void frmResourceTimeConfig::cmdSearch_Click() {
    // Must come before anything is replaced: after Cancel or a failed save the current resource
    // and its edits stay as they are.
    if (!m_Check_Save_Changes()) return;
    Client_Trap("." + std::string(kForm_Name) + ".cmdSearch_Click", [&] {
        Loading(true);
        // No resource picked means the search was given up, and the window keeps the one it had.
        const std::shared_ptr<clsResource> picked = finder_(true, session_.UserId());
        if (!picked) {
            Loading(false);
            return;
        }
        m_lngResourceID = picked->ResourceID;
        const std::string name = vb::Text(picked->ResourceName);
        txtResourceName_->Text(QString::fromStdString(name));
        editor_->Resource_Name(name);
        editor_->Load_Periods(m_lngResourceID);
        Loading(false);
        data_changed_ = false;
        editor_->Show_Row(1);
        data_changed_ = false;  // showing a row counts as an edit
    });
    Loading(false);
}

bool frmResourceTimeConfig::Save_Settings() {
    if (read_only_) return true;
    bool saved = false;
    Client_Transaction transaction;
    Client_Trap(
        "." + std::string(kForm_Name) + ".Save_Settings",
        [&] {
            // Periods that do not pass the check end the save here with saved still false, so the
            // window stays open.
            if (!editor_->Check_Periods()) return;
            if (editor_->Has_Periods()) {
                std::string message;
                // Held in an optional so that the hourglass can be ended before the message box
                // appears, not at the end of the block.
                std::optional<ui::Hourglass> hourglass(std::in_place);
                if (!editor_->Write_Periods(data_changed_, message)) {
                    // Rolled back before the message is shown, so the transaction is not left open
                    // while the box waits for an answer.
                    transaction.Rollback();
                    hourglass.reset();
                    vb::MsgBox(message, vb::vbExclamation, ui::App::Title().toStdString());
                    cmdOK_->setFocus();
                    return;
                }
            }
            transaction.Commit();
            data_changed_ = false;
            saved = true;
        },
        &transaction);
    return saved;
}

void frmResourceTimeConfig::cmdOK_Click() {
    // A time or date still being typed is checked and stored first.
    if (!ValidateControls()) return;
    // In read-only mode Save_Settings returns true without writing, so OK simply closes the
    // window.
    if (Save_Settings()) Unload();
}

bool frmResourceTimeConfig::m_Check_Save_Changes() {
    if (!data_changed_) return true;
    try {
        switch (modGeneral::Ask_Save_Changes(false)) {
            case vb::vbCancel: return false;
            // Clearing the flag drops the edits and keeps the question from being asked a second
            // time.
            case vb::vbNo: data_changed_ = false; return true;
            default: return ValidateControls() && Save_Settings();
        }
    } catch (...) {
        // An exception counts as not saved, so the caller stops and the edits are kept.
        return false;
    }
}

void frmResourceTimeConfig::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (!m_Check_Save_Changes()) Cancel = 1;
}
