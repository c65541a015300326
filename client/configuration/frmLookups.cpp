// The list maintenance window: the items' codes, texts and active flags in
// an editable flex grid whose row data is the code the item's row has in
// the table.  Codes compare with their case, as the items do.
#include "frmLookups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "colLookupLists.h"
#include "modGeneral.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/Twips.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

namespace {

// Column numbers of the grid. Row 0 holds the headings, so list items start at row 1 and loops
// over the items begin there.
constexpr int kCode = 0;
constexpr int kText = 1;
constexpr int kActive = 2;
const char* const kValidation_Title = "Validation Failure";

std::string Std(const QString& text) { return text.toStdString(); }

}  // namespace

// Builds the window around a grid that has only its heading row. No list is attached yet: ListID
// must be called before a row is added, edited or saved, since those steps go through m_objList.
frmLookups::frmLookups(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmLookups"));
    Caption(QStringLiteral("Lookup List Administration"));
    fraEditList_ = new ui::Frame(QStringLiteral("List Items"), this);
    fraEditList_->setObjectName(QStringLiteral("fraEditList"));
    vflxLists_ = new ui::FlexGrid(fraEditList_);
    vflxLists_->setObjectName(QStringLiteral("vflxLists"));
    vflxLists_->Cols(3);
    vflxLists_->FixedCols(0);
    vflxLists_->Rows(1);
    vflxLists_->TextMatrix(0, kCode, QStringLiteral("Code"));
    vflxLists_->TextMatrix(0, kText, QStringLiteral("Description"));
    vflxLists_->TextMatrix(0, kActive, QStringLiteral("Active"));
    vflxLists_->ColWidth(kCode, 1200);
    vflxLists_->ColWidth(kText, 3600);
    vflxLists_->ColWidth(kActive, 800);
    vflxLists_->ColCheckBox(kActive, true);
    vflxLists_->Editable(true);
    cmdEditListAdd_ = new QPushButton(QStringLiteral("&New"), fraEditList_);
    cmdEditListAdd_->setObjectName(QStringLiteral("cmdEditListAdd"));
    auto* frame_layout = new QGridLayout(fraEditList_);
    frame_layout->addWidget(vflxLists_, 0, 0);
    frame_layout->addWidget(cmdEditListAdd_, 1, 0, Qt::AlignRight);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdApply_ = new QPushButton(QStringLiteral("Apply"), this);
    cmdApply_->setObjectName(QStringLiteral("cmdApply"));
    cmdApply_->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {cmdOK_, cmdCancel_, cmdApply_}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraEditList_);
    layout->addLayout(buttons);
    resize(ui::Twips_To_Pixels(6600), ui::Twips_To_Pixels(5200));

    connect(cmdEditListAdd_, &QPushButton::clicked, this, &frmLookups::cmdEditListAdd_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmLookups::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { m_Save_Changes(); });
    // Connected after the headings and column settings are in place, so that setup cannot reach
    // the edit handlers.
    ui::Grid_Events& events = vflxLists_->Events();
    connect(&events, &ui::Grid_Events::Change, this, &frmLookups::vflxLists_Change);
    connect(&events, &ui::Grid_Events::BeforeColUpdate, this, &frmLookups::vflxLists_BeforeColUpdate);
    connect(&events, &ui::Grid_Events::AfterColUpdate, this, &frmLookups::vflxLists_AfterColUpdate);
}

frmLookups::~frmLookups() = default;

// Hiding the codes changes more than the display: the description then becomes the value that must
// be unique, new rows start in the description column, and edits no longer alter an item's key.
void frmLookups::HideCodeCol(bool hide) {
    hide_code_col_ = hide;
    vflxLists_->ColHidden(kCode, hide);
}

// The id is kept as well as the list, because m_Save_Changes has to find the list again after
// reloading the collection.
void frmLookups::ListID(const QString& id) {
    m_strListID = Std(id);
    m_objList = gcolLookupLists.Item(std::string_view(m_strListID));
    Caption(QStringLiteral("List Maintenance - ") + QString::fromStdString(m_objList->LookupName));
    m_Refresh();
}

// The enabled state of the Apply button is itself the record of unsaved edits; there is no
// separate flag to keep in step.
bool frmLookups::ChangesPending() const { return cmdApply_->isEnabled(); }
void frmLookups::ChangesPending(bool pending) { cmdApply_->setEnabled(pending); }

// Rebuilds the grid from the list, one row per item under the heading: three items give four rows.
// m_blnLoading is up meanwhile so that filling cells does not count as editing.
void frmLookups::m_Refresh() {
    m_blnLoading = true;
    const colLookupItems& items = *m_objList->LookupItems;
    vflxLists_->Rows(static_cast<int>(items.Count()) + 1);
    int row = 0;
    for (const auto& item : items) {
        ++row;
        vflxLists_->TextMatrix(row, kCode, QString::fromStdString(item->ItemKey));
        vflxLists_->TextMatrix(row, kText, QString::fromStdString(item->ItemText));
        vflxLists_->TextMatrix(row, kActive, item->Active ? QStringLiteral("True") : QStringLiteral("False"));
        // The row carries OriginalKey rather than ItemKey, so after the code cell has been edited
        // the row still leads to the same item.
        vflxLists_->RowData(row, QString::fromStdString(item->OriginalKey));
    }
    m_blnLoading = false;
}

void frmLookups::cmdEditListAdd_Click() {
    const int last = vflxLists_->Rows() - 1;
    // The heading counts as a code, so an empty list always gets a row;
    // a last row still without a code (or text, codes hidden) is reused.
    if (!vflxLists_->TextMatrix(last, kCode).isEmpty()) {
        // Item and grid row are added together because a row without row data is matched to its
        // item by row number. State 3 marks an item added here, and later edits leave that mark
        // alone.
        m_objList->LookupItems->Add("", "", true)->ItemState = 3;
        m_blnLoading = true;
        vflxLists_->Rows(last + 2);
        vflxLists_->RowData(last + 1, QString());
        m_blnLoading = false;
    }
    const int row = vflxLists_->Rows() - 1;
    vflxLists_->Events().Move_To(row, hide_code_col_ ? kText : kCode);
    // Runs for a reused row too, so its Active tick is set again whatever it was before.
    vflxLists_->TextMatrix(row, kActive, QStringLiteral("True"));
    vflxLists_->setFocus();
    vflxLists_->EditCell();
}

void frmLookups::vflxLists_Change() {
    if (m_blnLoading) return;
    ChangesPending(true);
}

// Checks the text about to go into the cell; setting Cancel to 1 refuses it. Blank means empty
// after trimming, but duplicates are compared exactly, so "ab" and "AB" can both exist.
void frmLookups::vflxLists_BeforeColUpdate(int ColIndex, const QString& /*OldValue*/, std::int16_t& Cancel) {
    if (m_blnLoading) return;
    try {
        const QString text = vflxLists_->Events().Text();
        const int row = vflxLists_->Row();
        // Skips the edited row, so confirming a code unchanged is not reported as a duplicate of
        // itself.
        auto taken_by_another = [&](int col) {
            for (int r = 1; r < vflxLists_->Rows(); ++r)
                if (r != row && vflxLists_->TextMatrix(r, col) == text) return true;
            return false;
        };
        if (ColIndex == kCode && !hide_code_col_) {
            if (text.trimmed().isEmpty()) {
                vb::MsgBox("A lookup code must be specified.", vb::vbExclamation, kValidation_Title);
                Cancel = 1;
                return;
            }
            if (taken_by_another(kCode)) {
                vb::MsgBox("Lookup Code '" + Std(text) + "' already exists.", vb::vbExclamation, kValidation_Title);
                Cancel = 1;
            }
        } else if (ColIndex == kText) {
            if (text.trimmed().isEmpty()) {
                vb::MsgBox("A description must be specified.", vb::vbExclamation, kValidation_Title);
                Cancel = 1;
                return;
            }
            // Descriptions need to be unique only while the codes are hidden; with codes showing,
            // two items may share a description.
            if (hide_code_col_ && taken_by_another(kText)) {
                vb::MsgBox("Lookup description '" + Std(text) + "' already exists.", vb::vbExclamation,
                           kValidation_Title);
                Cancel = 1;
            }
        }
        ChangesPending(true);
    } catch (...) {
        // A failure inside the check ends it silently.
    }
}

// Copies the whole row into its item once a cell has been accepted, whichever column was edited.
// The list in memory therefore follows the grid, and SaveDB has no need to read the grid.
void frmLookups::vflxLists_AfterColUpdate(int /*ColIndex*/) {
    if (m_blnLoading) return;
    const int row = vflxLists_->Row();
    colLookupItems& items = *m_objList->LookupItems;
    const std::string row_key = Std(vflxLists_->RowData(row).toString());
    // Loaded rows find their item by original key; rows added since have empty row data and use
    // their position, so grid row 4 takes item 4.
    const std::shared_ptr<clsLookupItem> item = row_key.empty() ? items.Item(static_cast<long>(row)) : items.Item(row_key);
    // A new item stays at 3 however often it is edited; any other becomes 1.
    if (item->ItemState != 3) item->ItemState = 1;
    if (hide_code_col_) {
        item->ItemKey = row_key;
        m_blnLoading = true;
        // The hidden code cell mirrors the description, which lets cmdEditListAdd_Click test that
        // one cell to see whether the last row is still unfilled.
        vflxLists_->TextMatrix(row, kCode, vflxLists_->TextMatrix(row, kText));
        m_blnLoading = false;
    } else {
        item->ItemKey = Std(vflxLists_->TextMatrix(row, kCode));
    }
    item->ItemText = Std(vflxLists_->TextMatrix(row, kText));
    // An empty cell counts as inactive without asking the model.
    item->Active = !vflxLists_->TextMatrix(row, kActive).isEmpty() && vflxLists_->Model().Checked(row, kActive);
    ChangesPending(true);
}

// Moves to the offending cell before the message appears, then reopens it for editing.
void frmLookups::Refuse(int row, int col, const char* message) {
    vflxLists_->Events().Move_To(row, col);
    vb::MsgBox(message, vb::vbExclamation, kValidation_Title);
    vflxLists_->setFocus();
    vflxLists_->EditCell();
}

// Catches what the cell checks cannot, since those run only for edited cells: a new row given a
// code but no description is stopped here.
bool frmLookups::m_Validate_Row(int row) {
    if (!hide_code_col_ && vflxLists_->TextMatrix(row, kCode).trimmed().isEmpty()) {
        Refuse(row, kCode, "A code must be specified.");
        return false;
    }
    if (vflxLists_->TextMatrix(row, kText).trimmed().isEmpty()) {
        Refuse(row, kText, "A description must be specified.");
        return false;
    }
    return true;
}

bool frmLookups::m_Save_Changes() {
    // An edit still open is written (and checked) first.
    if (!vflxLists_->Events().Update()) return false;
    // The first incomplete row ends the save before anything is written.
    for (int row = 1; row < vflxLists_->Rows(); ++row)
        if (!m_Validate_Row(row)) return false;
    try {
        if (m_objList->LookupItems->SaveDB()) ChangesPending(false);
        gcolLookupLists.LoadDB();
        // LoadDB has reloaded the collection, so the list is fetched again by id and the grid
        // refilled, giving the rows the keys of the items now loaded.
        m_objList = gcolLookupLists.Item(std::string_view(m_strListID));
        m_Refresh();
        return true;
    } catch (...) {
        // When SaveDB throws, Apply is still enabled and the edits remain in the grid.
        const vb::Error failure = As_Vb_Error(std::current_exception());
        vb::MsgBox("Error Source: " + failure.source + "\r\nError Descrption:-\r\n\r\n" + failure.description,
                   vb::vbExclamation, "System Error");
        return false;
    }
}

// The flag is read again after the save, so a refused or failed save keeps the window open, while
// an unchanged list closes at once.
void frmLookups::cmdOK_Click() {
    if (ChangesPending()) m_Save_Changes();
    if (!ChangesPending()) Unload();
}

// Cancel, or Yes followed by a save that returns false, keeps the window open; No closes it
// without saving.
void frmLookups::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    if (ChangesPending()) {
        switch (modGeneral::Ask_Save_Changes(false)) {
            case vb::vbCancel:
                Cancel = 1;
                return;
            case vb::vbYes:
                if (!m_Save_Changes()) {
                    Cancel = 1;
                    return;
                }
                break;
            default:
                break;
        }
    }
    ChangesPending(false);
}
