// The lock list keeps the services' order.  After a release the row at the
// same position is selected again; when the list has become too short for
// it, none is (the list's out-of-range error is the expected outcome there,
// not a failure).
#include "frmReleaseTimesheets.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/colLockedTimesheets.h"
#include "ui/App.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/Update_Guard.h"
#include "vb/Convert.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"
#include "vb/Variant.h"

namespace {

// Lists the locked timesheets and lets the user release one lock at a time. Load_Locked_Timesheets
// fetches the locks into m_colLocked and rebuilds the list, storing each timesheet's ID in its
// row's key; Release_Timesheet reads that key back to tell the service which lock to release. Each
// release is followed by a full reload, so the list shows what the service then reports.
// m_blnReadOnly is shared between the load and Set_Read_Only and keeps Release disabled across
// reloads.
QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string Place(const char* procedure) { return std::string(".frmReleaseTimesheets.") + procedure; }

// A lock row may carry no date; its cell stays blank.
QString Medium_Date(const std::string& text) {
    return vb::Trim(text).empty() ? QString() : Q(modGeneral::Format_Medium_Date(vb::Variant(text)));
}

}  // namespace

frmReleaseTimesheets::frmReleaseTimesheets(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmReleaseTimesheets"));
    Caption(QStringLiteral("Release Timesheets"));
    auto* frame = new QGroupBox(QStringLiteral("Timesheets"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    lvwTimesheets_ = new ui::ListView(frame);
    lvwTimesheets_->setObjectName(QStringLiteral("lvwTimesheets"));
    // Load_Locked_Timesheets fills these columns by position, User Name as the item's text and the
    // others as sub-items 1 to 3, so a change of order has to be made in both places.
    lvwTimesheets_->Add_Column(QStringLiteral("User Name"), 1920);
    lvwTimesheets_->Add_Column(QStringLiteral("Lock Date"), 1670);
    lvwTimesheets_->Add_Column(QStringLiteral("Resource Name"), 1920);
    lvwTimesheets_->Add_Column(QStringLiteral("Timesheet Date"), 1670);
    cmdRelease_ = new QPushButton(QStringLiteral("&Release"), this);
    cmdRelease_->setObjectName(QStringLiteral("cmdRelease"));
    cmdRelease_->setAutoDefault(false);
    cmdClose_ = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    cmdClose_->setAutoDefault(false);
    Cancel_Button(cmdClose_);

    auto* in_frame = new QVBoxLayout(frame);
    in_frame->addWidget(lvwTimesheets_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(frame, 1);
    all->addLayout(ui::Button_Row({cmdRelease_, cmdClose_}));
    resize(ui::Twips_To_Pixels(8250), ui::Twips_To_Pixels(4200));

    connect(cmdRelease_, &QPushButton::clicked, this, &frmReleaseTimesheets::cmdRelease_Click);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmReleaseTimesheets::~frmReleaseTimesheets() = default;

void frmReleaseTimesheets::Form_Load() {
    Client_Trap(Place("Form_Load"), [&] {
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // Loading comes before the permission check because it may enable Release; Set_Read_Only
        // then has the last word.
        Load_Locked_Timesheets();
        if (session_.System_Manager().User_Has_Form_Permisison(session_.UserId(), "frmReleaseTimesheets") ==
            fplReadOnly)
            Set_Read_Only();
    });
}

// Meant to run once for each window, as every call appends the suffix to the caption again.
void frmReleaseTimesheets::Set_Read_Only() {
    Caption(Caption() + QStringLiteral(" (Read Only)"));
    lvwTimesheets_->setStyleSheet(QStringLiteral("background: palette(button);"));
    cmdRelease_->setEnabled(false);
    // Disabling the button alone would not last, since the next load sets it again from this flag.
    m_blnReadOnly = true;
}

void frmReleaseTimesheets::Load_Locked_Timesheets() {
    // The fetch comes before the list is cleared, so an exception from the service leaves the old
    // rows in place.
    m_colLocked = session_.Services().TSGeneralManager->Load_Locked_Timesheets();
    ui::ListItems& items = lvwTimesheets_->ListItems();
    const ui::Update_Guard<ui::ListItems> fill(items);
    items.Clear();
    // No collection at all empties the list and disables Release. An empty collection leaves the
    // button enabled for a user with write access, and cmdRelease_Click then returns at its count
    // check.
    if (!m_colLocked) {
        cmdRelease_->setEnabled(false);
        return;
    }
    cmdRelease_->setEnabled(!m_blnReadOnly);
    for (const auto& lock : *m_colLocked) {
        // Make_List_Key and List_Key_To_ID have to stay a matching pair, because the key is the
        // only place the row keeps its timesheet ID.
        ui::ListItem& row =
            items.Add(0, Q(modGeneral::Make_List_Key(std::to_string(lock->TimeSheetId))), Q(lock->UserName));
        row.SubItems(1, Medium_Date(lock->Lock_Date));
        row.SubItems(2, Q(lock->ResourceName));
        row.SubItems(3, Medium_Date(lock->Start_Date));
    }
}

// Needs a selected row, as the pointer is used without a test; cmdRelease_Click makes sure of one
// before calling.
void frmReleaseTimesheets::Release_Timesheet() {
    const ui::ListItem* row = lvwTimesheets_->SelectedItem();
    const long id = vb::CLng(vb::Variant(vb::Val(modGeneral::List_Key_To_ID(row->Key().toStdString()))));
    session_.Services().TSGeneralManager->Admin_TS_Release_Lock(id);
}

void frmReleaseTimesheets::cmdRelease_Click() {
    Client_Trap(Place("cmdRelease_Click"), [&] {
        ui::ListItems& items = lvwTimesheets_->ListItems();
        if (items.Count() == 0) return;
        if (vb::MsgBox("Are you sure you want to release this timesheet?", vb::vbYesNo | vb::vbExclamation,
                       ui::App::Title().toStdString()) != vb::vbYes)
            return;
        const ui::ListItem* selected = lvwTimesheets_->SelectedItem();
        if (!selected) return;
        // The position is copied as a number because the reload clears the list, after which the
        // selected pointer must no longer be used.
        const int position = selected->Index();
        {
            ui::Hourglass hourglass;
            Release_Timesheet();
            Load_Locked_Timesheets();
        }
        // If row 3 of 3 is released and two remain, 3 exceeds 2 and nothing is selected. If row 2
        // is released instead, the former third row has moved up to position 2 and becomes the
        // selection.
        lvwTimesheets_->SelectedItem(position <= items.Count() ? &items.Item(position) : nullptr);
    });
}

// Gives up the window's hold on the last fetched locks; a later load would assign a new
// collection.
void frmReleaseTimesheets::Form_Unload(int&) { m_colLocked.reset(); }
