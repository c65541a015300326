// The system keys window.  A save that fails keeps the window open at the
// closing question, so the changes are not lost.
#include "frmSystemKeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Shows the system keys in a two-column grid and saves the edited values. m_Load_Keys fills the
// grid and keeps each loaded value in the cell's data; an edit is compared with it and collected
// by key in m_dicChanged. Saving sends that dictionary to the services, copies custom field
// captions to the tblQRFields table and loads the grid again. Whether changes are pending is held
// only in the enabled state of the Apply button, which OK and the closing question both read.
constexpr int kKey = 0;
constexpr int kValue = 1;
const char* const kForm_Name = "frmSystemKeys";

// The catalogue table of a custom field's entity code; none for groups.
const char* Catalogue_Table(std::string_view code) {
    // A null result tells m_Check_Custom_Fields to skip the key, so a new entity code has no
    // effect there until it is listed here.
    if (code == "CL") return "tblClients";
    if (code == "PR") return "tblProjects";
    if (code == "PH") return "tblPhases";
    if (code == "TA") return "tblTasks";
    if (code == "RE") return "tblResources";
    return nullptr;
}

}  // namespace

frmSystemKeys::frmSystemKeys(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Hourvane System Keys"));
    vflxKeys_ = new ui::FlexGrid(this);
    vflxKeys_->setObjectName(QStringLiteral("vflxKeys"));
    vflxKeys_->Cols(2);
    // The key column is fixed, which leaves only the values open to editing.
    vflxKeys_->FixedCols(1);
    vflxKeys_->Rows(1);
    vflxKeys_->TextMatrix(0, kKey, QStringLiteral(" Key"));
    vflxKeys_->TextMatrix(0, kValue, QStringLiteral("Value"));
    vflxKeys_->ColWidth(kKey, 2600);
    vflxKeys_->ColWidth(kValue, 4200);
    vflxKeys_->Editable(true);
    lblWarning_ = new QLabel(QStringLiteral("WARNING:"), this);
    lblWarning_->setObjectName(QStringLiteral("lblWarning"));
    Label1_ = new QLabel(
        QStringLiteral("Do not change any of the above key values unless instructed by Hourvane technical support."), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setWordWrap(true);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply_ = new QPushButton(QStringLiteral("&Apply"), this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    // Disabled also means that nothing is pending yet.
    cmdApply_->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(vflxKeys_, 0, 0, 1, 2);
    layout->addWidget(lblWarning_, 1, 0, Qt::AlignTop);
    layout->addWidget(Label1_, 1, 1, Qt::AlignTop);
    // The warning's text follows "WARNING:" on its line, not from the middle.
    layout->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdOK_, cmdCancel_, cmdApply_}) buttons->addWidget(button);
    layout->addLayout(buttons, 2, 0, 1, 2);
    resize(ui::Twips_To_Pixels(7400), ui::Twips_To_Pixels(6000));

    connect(cmdOK_, &QPushButton::clicked, this, &frmSystemKeys::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
    // The result is not needed here: the window stays open either way, and a failed save leaves
    // Apply enabled for another try.
    connect(cmdApply_, &QPushButton::clicked, this, [this] { m_Save_Changes(); });
    connect(&vflxKeys_->Events(), &ui::Grid_Events::Click, this, &frmSystemKeys::vflxKeys_Click);
    connect(&vflxKeys_->Events(), &ui::Grid_Events::AfterColUpdate, this, &frmSystemKeys::vflxKeys_AfterColUpdate);
}

frmSystemKeys::~frmSystemKeys() = default;

void frmSystemKeys::ReadOnly(bool read_only) {
    read_only_ = read_only;
    vflxKeys_->Editable(!read_only);
    const QString suffix = QStringLiteral(" (Read Only)");
    // The suffix is removed before it may be added, so repeated calls never pile it up.
    QString caption = Caption().remove(suffix);
    if (read_only) {
        caption += suffix;
        QPalette palette = vflxKeys_->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        palette.setColor(QPalette::Text, palette.color(QPalette::Dark));
        vflxKeys_->setPalette(palette);
    } else {
        // An empty palette drops the grey colours and lets the grid inherit its colours again.
        vflxKeys_->setPalette(QPalette());
    }
    Caption(caption);
}

// There is no separate flag, so anything that enables or disables this button also changes the
// answer here.
bool frmSystemKeys::ChangesPending() const { return cmdApply_->isEnabled(); }
void frmSystemKeys::ChangesPending(bool pending) { cmdApply_->setEnabled(pending); }

void frmSystemKeys::Form_Load() {
    if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), kForm_Name) == 1) ReadOnly(true);
    m_Load_Keys();
}

void frmSystemKeys::m_Load_Keys() {
    Client_Trap(".frmSystemKeys.m_Load_Keys", [&] {
        // A fresh dictionary forgets earlier edits, because the values about to be loaded are the
        // new base for comparison.
        m_dicChanged = std::make_shared<clsRVServices::Dictionary>();
        clsRVServices services;
        long count = 0;
        const clsRVServices::Row_Array keys = services.System_Keys_Get_All(count);
        // Row 0 is the heading, so three keys need four rows and fill rows 1 to 3.
        vflxKeys_->Rows(static_cast<int>(count) + 1);
        for (long i = 0; i < count; ++i) {
            const int row = static_cast<int>(i) + 1;
            // The array is indexed by field first and record second: field 0 is the key, field 1
            // its value.
            const vb::Variant& value = (*keys)(1, i);
            vflxKeys_->TextMatrix(row, kKey, QString::fromStdString(vb::Text((*keys)(0, i))));
            vflxKeys_->TextMatrix(row, kValue, value.IsNull() ? QString() : QString::fromStdString(vb::Text(value)));
            // The loaded value, null kept as no value.
            vflxKeys_->CellData(row, kValue, value.IsNull() ? QVariant() : QVariant(QString::fromStdString(vb::Text(value))));
        }
        ChangesPending(false);
    });
}

void frmSystemKeys::vflxKeys_Click() {
    if (!read_only_) vflxKeys_->EditCell();
}

void frmSystemKeys::vflxKeys_AfterColUpdate(int ColIndex) {
    // Only the value column can hold an edit that is to be saved.
    if (ColIndex != kValue) return;
    const int row = vflxKeys_->Row();
    const std::string key = vflxKeys_->TextMatrix(row, kKey).toStdString();
    const QString value = vflxKeys_->TextMatrix(row, kValue).trimmed();
    const QVariant loaded = vflxKeys_->CellData(row, kValue);
    // A null loaded value equals the empty text only.
    const bool changed = loaded.isValid() ? value != loaded.toString() : !value.isEmpty();
    // A key already collected is updated even when its text is back at the loaded value. With 5
    // loaded, typing 6 stores 6; typing 5 again is no change, but it must replace the 6, or the
    // save would write the abandoned value.
    if (changed || m_dicChanged->Exists(key)) {
        ChangesPending(true);
        m_dicChanged->Set_Item(key, vb::Variant(value.toStdString()));
    }
}

bool frmSystemKeys::m_Save_Changes() {
    return Client_Trap(".frmSystemKeys.m_Save_Changes", [&] {
        // The cell still being edited is brought in first, so its text is part of the save. If the
        // grid refuses it, the error ends the save before anything is written.
        if (!vflxKeys_->Events().Update()) vb::Raise(vb::vbErrInvalidPropertyValue);
        clsRVServices services;
        services.System_Keys_Save(m_dicChanged);
        m_dicChanged = std::make_shared<clsRVServices::Dictionary>();
        // Runs after the keys are saved because it reads the captions back through the services,
        // not from the dictionary.
        m_Check_Custom_Fields();
        ChangesPending(false);
        // Reloading makes the saved values the new base for spotting changes.
        m_Load_Keys();
    });
}

void frmSystemKeys::m_Check_Custom_Fields() {
    clsRVServices services;
    long count = 0;
    const clsRVServices::Row_Array keys = services.System_Keys_Get_Custom_Fields(count);
    ado::Connection& cn = General::Connection();
    // The loop does not look at which keys were edited; it writes the caption of each custom field
    // key that matches.
    for (long i = 0; i < count; ++i) {
        const std::string name = vb::Text((*keys)(0, i));
        // The length test comes first because subtracting 4 from a shorter unsigned size would
        // wrap around.
        if (name.size() < 4 || name.substr(name.size() - 4) != "NAME") continue;
        const char* table = Catalogue_Table(std::string_view(name).substr(2, 2));
        if (!table) continue;
        // The entity code is at positions 2 and 3 and the number starts at position 5. A name
        // shaped like xxCLx3NAME gives tblClients and UDF3, as Val stops at the first letter. The
        // bare name NAME has no position 5, but its code ME has no table and was skipped above.
        const std::string field = "UDF" + std::to_string(static_cast<long>(vb::Val(name.substr(5))));
        const vb::Variant& caption = (*keys)(1, i);
        // A null caption is written as empty text.
        cn.Execute("UPDATE tblQRFields SET Description = ? WHERE FieldName = ? AND TableName = ?",
                   {General::Text_Param(caption.IsNull() ? std::string() : vb::Text(caption)),
                    General::Text_Param(field), General::Text_Param(table)});
    }
}

void frmSystemKeys::cmdOK_Click() {
    if (ChangesPending()) m_Save_Changes();
    // After a failed save Apply is still enabled, so closing leads to the question in
    // Form_QueryUnload instead of losing the edits. After a good save nothing is pending and the
    // window closes at once.
    Unload();
}

void frmSystemKeys::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (!ChangesPending()) return;
    switch (modGeneral::Ask_Save_Changes(false)) {
        case vb::vbCancel:
            Cancel = 1;
            break;
        case vb::vbYes:
            // Unlike Apply, a failed save here keeps the window and its changes.
            if (!m_Save_Changes()) Cancel = 1;
            break;
        // Any other answer lets the window close and drops the collected edits.
        default:
            break;
    }
}
