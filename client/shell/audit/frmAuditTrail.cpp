// The audit trail viewer.  The shown "dd/mm/yyyy hh:nn" is not the order of
// time, so each row's date column carries the event's time as its sort
// data and the list sorts by that; the other columns sort by their text
// without regard to case.
#include "frmAuditTrail.h"

#include <algorithm>

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "Client_Globals.h"
#include "Client_Trap.h"
#include "frmAuditArchive.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUserPermission.h"
#include "ui/DTPicker.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Update_Guard.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/Strings.h"

namespace {

// Lists the audit events the service returns for a chosen start day and opens the archive dialog.
// m_Load_Audit_Trail is the one place that fills the list: opening, Refresh, a new date and the
// return from archiving all go through it. It adds a row per event, keyed by event id, and then
// uses a second result to put better field names into those rows. loading_ stops a date set by
// code from starting a load of its own. read_only_ is settled before the first load, because each
// load decides again whether archiving is enabled.
constexpr const char* kForm_Name = "frmAuditTrail";
constexpr int kDate_Column = 0;  // the sort key of "Date/Time": the item's own text

// The services' rows, column by column.
enum Event_Column : long {
    // The values are column indexes into the result of Get_Audit_Trail_All, so their order must
    // match the order of its columns.
    kEventId,
    kDateTime,
    kUserName,
    kFormDescription,
    kControlName,
    kOldValue,
    kNewValue,
    kActionDescription,
    kDetail,
};

// The layout numbers are for the outer window, its border and caption
// included; the form's own size is the inner area.
constexpr int kBorder_Width = 120;
constexpr int kBorder_Height = 405;
constexpr int kMargin = 120;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 375;
// Leaves room for the date row above the list: the picker starts at 270 and is 315 high, so it
// ends at 585.
constexpr int kListTop = 600;

using ui::Place;

QString Q(const vb::Variant& value) { return QString::fromStdString(vb::Text(value)); }

// A result without rows: the services' one empty element.
bool No_Rows(const vb::Array2D& rows) {
    // Both shapes count as empty, a result with no rows and a single empty cell. Without the
    // second test the load would treat that cell as an event and read columns it does not have.
    return rows.Rows() == 0 || (rows.Columns() == 1 && rows.Rows() == 1 && rows(0, 0).IsEmpty());
}

using ui::Hourglass;

}  // namespace

frmAuditTrail::frmAuditTrail(long user_id, QWidget* parent) : ui::Form(parent), user_id_(user_id) {
    setObjectName(QString::fromLatin1(kForm_Name));
    Caption(QStringLiteral("Audit Trail"));

    fraEvents_ = new QGroupBox(QStringLiteral("Details"), this);
    fraEvents_->setObjectName(QStringLiteral("fraEvents"));
    lblFromDate_ = new QLabel(QStringLiteral("&Events From:"), fraEvents_);
    lblFromDate_->setObjectName(QStringLiteral("lblFromDate"));
    dtpFromDate_ = new ui::DTPicker(fraEvents_);
    dtpFromDate_->setObjectName(QStringLiteral("dtpFromDate"));
    dtpFromDate_->Format(ui::dtpCustom);
    dtpFromDate_->CustomFormat(QStringLiteral("dd MMM yyyy"));
    lblFromDate_->setBuddy(dtpFromDate_);

    lvwEvents_ = new ui::ListView(fraEvents_);
    lvwEvents_->setObjectName(QStringLiteral("lvwEvents"));
    lvwEvents_->Add_Column(QStringLiteral("Date/Time"), 1500, QStringLiteral("DateField"));
    lvwEvents_->Add_Column(QStringLiteral("Username"), 1200);
    lvwEvents_->Add_Column(QStringLiteral("Form"), 1800);
    lvwEvents_->Add_Column(QStringLiteral("Field Name"), 1800);
    lvwEvents_->Add_Column(QStringLiteral("Old Field Value"), 1800);
    lvwEvents_->Add_Column(QStringLiteral("New Field Value"), 1800);
    lvwEvents_->Add_Column(QStringLiteral("Action"), 1200);
    lvwEvents_->Add_Column(QStringLiteral("Details"), 2400);
    lvwEvents_->Add_Column(QStringLiteral("DateTime(H)"), 0);
    // Columns count from 1 here, so 9 is "DateTime(H)". The load puts no text in it; sorting by
    // time uses the sort data of the first column.
    lvwEvents_->Column_Hidden(9, true);
    // No arrow is shown until m_Show_Sort has a real sort order to show.
    lvwEvents_->header()->setSortIndicatorShown(false);

    txtNoEvents_ = new ui::TextBox(fraEvents_);
    txtNoEvents_->setObjectName(QStringLiteral("txtNoEvents"));
    txtNoEvents_->Text(QStringLiteral("There are currently no events in the audit trail"));
    txtNoEvents_->Locked(true);
    txtNoEvents_->setFrame(false);
    txtNoEvents_->setVisible(false);

    cmdArchiving_ = new QPushButton(QStringLiteral("&Archiving..."), this);
    cmdArchiving_->setObjectName(QStringLiteral("cmdArchiving"));
    cmdRefresh_ = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh_->setObjectName(QStringLiteral("cmdRefresh"));
    cmdClose_ = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));
    Cancel_Button(cmdClose_);

    stbAudit_ = new ui::StatusBar(this);
    stbAudit_->setObjectName(QStringLiteral("stbAudit"));
    stbAudit_->setSizeGripEnabled(false);
    stbAudit_->Add_Panel();

    resize(ui::Twips_To_Pixels(10000), ui::Twips_To_Pixels(6000));

    // Alt+F4 pressed in the date picker closes the window.
    dtpFromDate_->installEventFilter(this);
    // The key press goes to whichever widget has the focus, which may be an edit inside the
    // picker, so those need the filter as well.
    for (QDateTimeEdit* edit : dtpFromDate_->findChildren<QDateTimeEdit*>()) edit->installEventFilter(this);

    connect(dtpFromDate_, &ui::DTPicker::Change, this, [this] {
        if (!loading_) m_Load_Audit_Trail();
    });
    connect(lvwEvents_, &ui::ListView::ColumnClick, this, &frmAuditTrail::lvwEvents_ColumnClick);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { m_Load_Audit_Trail(); });
    connect(cmdArchiving_, &QPushButton::clicked, this, &frmAuditTrail::cmdArchiving_Click);
    // Hiding ends the modal display but does not unload the window; the code that called
    // Show_Modal does that next.
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Hide(); });
}

// ---- opening ------------------------------------------------------------------------------

void frmAuditTrail::Form_Load() {
    setMinimumSize(ui::Twips_To_Pixels(kMinWidth - kBorder_Width), ui::Twips_To_Pixels(kMinHeight - kBorder_Height));
    Client_Trap(".frmAuditTrail.Form_Load", [&] {
        // Only fplReadOnly restricts the window. The list can still be read, refreshed and sorted;
        // just archiving is closed off.
        if (gobjSystemManager->User_Has_Form_Permisison(user_id_, kForm_Name) == fplReadOnly) {
            read_only_ = true;
            Caption(Caption() + QStringLiteral(" (Read Only)"));
        }
    });
    if (read_only_) cmdArchiving_->setEnabled(false);
    m_Open_List();
    Client_Trap(".frmAuditTrail.Form_Load", [&] { modGeneral::Restore_Form_Position(*this); });
    // Laid out last, so the controls fit the size the window has after its saved position is
    // restored.
    m_Form_Resize();
}

// Puts the window back in its opening state: today's date, a fresh load, newest first. A start day
// the user had chosen is lost.
void frmAuditTrail::m_Open_List() {
    // Setting the value can raise Change, whose handler loads the list; the flag holds that back
    // so the list is loaded once, by the call below.
    loading_ = true;
    dtpFromDate_->Value(vb::Variant(vb::Now()));
    loading_ = false;
    m_Load_Audit_Trail();
    // Newest first, as a first click on "Date/Time" orders it.  Set rather
    // than flipped, so that coming back from the archive dialog does not
    // turn the list round.
    lvwEvents_->SortKey(kDate_Column);
    lvwEvents_->SortOrder(ui::lvwDescending);
    m_Show_Sort();
}

void frmAuditTrail::m_Load_Audit_Trail() {
    Hourglass hourglass;
    Client_Trap(".frmAuditTrail.m_Load_Audit_Trail", [&] {
        // The picker's value may carry a time of day, such as 14:30 from vb::Now. Cutting it to
        // 00:00:00 makes the start the beginning of the day, so that day's earlier events are not
        // missed.
        const vb::Date day = vb::DateOnly(vb::CDate(dtpFromDate_->Value()));
        const std::string from = vb::Format(vb::Variant(day), "yyyy mm dd hh:mm:ss");

        // Fetched before the list is cleared, so if the call fails the rows already shown stay.
        const vb::Array2D events = gobjSystemManager->Get_Audit_Trail_All(from);
        ui::ListItems& items = lvwEvents_->ListItems();
        // One reset and one sort for the whole list, however long.
        const ui::Update_Guard<ui::ListItems> fill(items);
        // The guard lasts to the end of the trapped block, so the field names written further down
        // fall under it too.
        items.Clear();
        const bool none = No_Rows(events);
        txtNoEvents_->setVisible(none);
        if (!none) {
            for (long r = 0; r < events.Rows(); ++r) {
                const vb::Variant& when = events(kDateTime, r);
                // The key is "A" plus the event id, so event 42 becomes "A42". The second pass
                // below builds the same key to find the row, and the two must stay alike.
                ui::ListItem& item = items.Add(0, QStringLiteral("A") + Q(events(kEventId, r)),
                                               QString::fromStdString(vb::Format(when, "dd/mm/yyyy hh:nn")));
                item.SubItems(1, Q(events(kUserName, r)));
                item.SubItems(2, Q(events(kFormDescription, r)));
                item.SubItems(3, Q(events(kControlName, r)));
                item.SubItems(4, Q(events(kOldValue, r)));  // Null shows as empty
                item.SubItems(5, Q(events(kNewValue, r)));
                item.SubItems(6, Q(events(kActionDescription, r)));
                item.SubItems(7, Q(events(kDetail, r)));
                item.Tag(QString::fromStdString(modGeneral::Format_Sort_Date(when)));
                // The shown text puts 02/01 of a new year before 31/12 of the old one; the serial
                // number grows with time and keeps them in order.
                item.Sort_Data(kDate_Column, vb::CDate(when).Serial());
            }
        }

        // Asked with the same start as the listing, so both results cover the same period. Column
        // 0 is the event id and column 1 the description of the control.
        const vb::Array2D controls = gobjSystemManager->Get_Audit_Trail_Controls(from);
        if (!No_Rows(controls)) {
            for (long r = 0; r < controls.Rows(); ++r) {
                const std::string description = vb::Trim(vb::Text(controls(1, r)));
                // A blank description leaves the control name from the first pass in place.
                if (description.empty()) continue;
                // An event the listing left out (its user, form or action
                // row is gone) has no row here to name.
                if (ui::ListItem* item = items.Find(QStringLiteral("A") + Q(controls(0, r))))
                    item->SubItems(3, QString::fromStdString(description));
            }
        }

        // Counted from the list itself, so the status text and the button agree with what is
        // shown.
        const int count = items.Count();
        if (count == 0) stbAudit_->Panel_Text(1, QStringLiteral("No audit events currently recorded."));
        else if (count == 1) stbAudit_->Panel_Text(1, QStringLiteral("1 audit event recorded."));
        else stbAudit_->Panel_Text(1, QStringLiteral("%1 audit events recorded.").arg(count));
        // The read-only test is repeated here because otherwise a load that finds events would
        // enable the button Form_Load had disabled.
        cmdArchiving_->setEnabled(count > 0 && !read_only_);
    });
}

// ---- sorting ------------------------------------------------------------------------------

void frmAuditTrail::lvwEvents_ColumnClick(int column) {
    Hourglass hourglass;
    Client_Trap(".frmAuditTrail.lvwEvents_ColumnClick", [&] {
        // The click counts columns from 1 and the sort key from 0, so "Username", column 2, gives
        // key 1. The lower bound keeps the key from going negative.
        lvwEvents_->SortKey(std::max(0, column - 1));
        // The direction flips on each click, also when another column is chosen. After opening,
        // newest first, a click on "Username" sorts ascending and a following click on "Form"
        // descending.
        lvwEvents_->SortOrder(lvwEvents_->SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending);
        m_Show_Sort();
    });
}

// Call it after the sort key and order are set. It switches sorting on if it is still off and
// makes the header arrow match; the sort key serves directly as the header's section number, both
// counting from 0.
void frmAuditTrail::m_Show_Sort() {
    if (!lvwEvents_->Sorted()) lvwEvents_->Sorted(true);
    QHeaderView* header = lvwEvents_->header();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(lvwEvents_->SortKey(),
                             lvwEvents_->SortOrder() == ui::lvwDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// ---- commands -----------------------------------------------------------------------------

void frmAuditTrail::cmdArchiving_Click() {
    Client_Trap(".frmAuditTrail.cmdArchiving_Click", [&] {
        frmAuditArchive archive(this);
        archive.Show_Modal();
        // The dialog's own buttons only hide it, so it is unloaded here once the modal call has
        // returned.
        archive.Unload();
    });
    // Outside the trap and without asking how the dialog ended, so the list is reloaded after an
    // archive, a cancel or an error alike.
    m_Open_List();
    m_Form_Resize();
}

bool frmAuditTrail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Other modifiers may be held as well, as long as Alt is among them. Returning true keeps
        // the key from the picker; other events go on to the base class.
        if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier)) {
            close();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void frmAuditTrail::Form_Unload(int& /*Cancel*/) {
    Client_Trap(".frmAuditTrail.Form_Unload", [&] { modGeneral::Save_Form_Position(*this); });
}

// ---- layout -------------------------------------------------------------------------------

void frmAuditTrail::Form_Resize() { m_Form_Resize(); }

void frmAuditTrail::m_Form_Resize() {
    // Works in outer sizes, held at the minimum. An inner width of 10000 gives 10120, a frame of
    // 9760 and a list of 9520, with Close, Refresh and Archiving at 8650, 7360 and 6070.
    const int width = std::max(ScaleWidth() + kBorder_Width, kMinWidth);
    const int height = std::max(ScaleHeight() + kBorder_Height, kMinHeight);
    const int frame_width = width - 360;
    const int frame_height = height - 1230;
    Place(*fraEvents_, kMargin, kMargin, frame_width, frame_height);
    Place(*lblFromDate_, kMargin, 300, 1300, 285);
    Place(*dtpFromDate_, kMargin + 1350, 270, 1800, 315);
    const int list_width = frame_width - 240;
    // The list starts at 600 and is 705 shorter than the frame, which leaves 105 twips below it.
    Place(*lvwEvents_, kMargin, kListTop, list_width, frame_height - 705);
    Place(*txtNoEvents_, kMargin + 45, kListTop + 330, list_width - 75, 285);
    // The message lies over the list, and both have the same parent, so it must be raised or the
    // list could cover it.
    txtNoEvents_->raise();
    const int top = height - 1065;
    const int close = width - 1470;
    Place(*cmdClose_, close, top, kButtonWidth, kButtonHeight);
    Place(*cmdRefresh_, close - 1290, top, kButtonWidth, kButtonHeight);
    Place(*cmdArchiving_, close - 2 * 1290, top, kButtonWidth, kButtonHeight);
    // This height is in pixels while the layout is in twips, so it is subtracted only after the
    // window height has been converted.
    const int bar = stbAudit_->sizeHint().height();
    const int inner_width = ui::Twips_To_Pixels(width - kBorder_Width);
    stbAudit_->setGeometry(0, ui::Twips_To_Pixels(height - kBorder_Height) - bar, inner_width, bar);
}
