// The code window: layout, load, the code grid, its editor and the save.
// The override half is in frmCostSetup_Overrides.cpp.  A save writes the
// codes, the overrides and their audit events in one transaction; a
// refused save keeps every edit pending.
#include "frmCostSetup.h"

#include <optional>

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Client_Globals.h"
#include "Client_Session.h"
#include "Client_Trap.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colAuditTrailEvents.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsResourceGroup.h"
#include "services/masterdata/colChargesGen.h"
#include "ui/App.h"
#include "ui/Desktop.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

// Shows the codes that match two filters in one grid and the overrides of the selected code in a
// second, and lets both be edited through a text box laid over a cell. Row r of the code grid
// stands for member r of m_colCharges; rows past its Count are blank or hold a code still being
// typed. charge_row_ and charge_col_ remember the highlighted cell, and so the row an editor
// writes to. While a grid's Tag is "Highlight", its row-change and scroll handlers do nothing, so
// code can move the grid. Edits change the grid and the list first, and m_Save_Changes writes them
// out together.
const QColor kHighlight(192, 255, 192);
const QColor kNormal(255, 255, 255);
constexpr int kMin_Rows = 10;
// The grid's own alignments, each centred vertically.
constexpr int kLeft_Centre = ui::grdAlignLeft;
constexpr int kRight_Centre = ui::grdAlignRight;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Goes through a number, so "2.5" becomes "2.500" and an empty text becomes "0.000".
std::string Format_Rate(const std::string& text) { return vb::Format(vb::Variant(vb::Val(text)), "0.000"); }

}  // namespace

frmCostSetup::frmCostSetup(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmCostSetup"));
    // The two Add buttons reach their pickers through finders_, which is filled here before a
    // handler can run.
    finders_.Find_User_Resource = [this](bool active_only, long user) {
        return modFind::Find_User_Resource(session_, active_only, user);
    };
    finders_.Find_Resource_Group = [this] { return modFind::Find_Resource_Group(session_); };

    // The editor is a child of the grid's frame, not of the grid: m_Move_TextBox_To_Cell computes
    // its position in the coordinates of the grid's parent. It is frameless and has the highlight
    // colour, so it blends into the selected row.
    auto editor = [](QWidget* parent, const char* name) {
        auto* box = new ui::TextBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, kHighlight);
        box->setPalette(palette);
        box->setFrame(false);
        box->hide();
        return box;
    };
    auto button = [this](const QString& caption, const char* name, QWidget* parent) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        // Enter commits an editor or reloads from a filter box, so no button may pick it up merely
        // by having the focus.
        b->setAutoDefault(false);
        return b;
    };

    fraCharges_ = new ui::Frame(this);
    fraCharges_->setObjectName(QStringLiteral("fraCharges"));
    auto* lblCodeFilter = new QLabel(QStringLiteral("&Code Filter"), fraCharges_);
    lblCodeFilter->setObjectName(QStringLiteral("lblCodeFilter"));
    txtCodeFilter_ = new ui::TextBox(fraCharges_);
    txtCodeFilter_->setObjectName(QStringLiteral("txtCodeFilter"));
    lblCodeFilter->setBuddy(txtCodeFilter_);
    auto* LblDescription = new QLabel(QStringLiteral("&Description Filter"), fraCharges_);
    LblDescription->setObjectName(QStringLiteral("LblDescription"));
    txtDescFilter_ = new ui::TextBox(fraCharges_);
    txtDescFilter_->setObjectName(QStringLiteral("txtDescFilter"));
    LblDescription->setBuddy(txtDescFilter_);
    cmdRefresh_ = button(QStringLiteral("&Refresh"), "cmdRefresh", fraCharges_);
    flxgrdCharges_ = new ui::FlexGrid(fraCharges_);
    flxgrdCharges_->setObjectName(QStringLiteral("flxgrdCharges"));
    txtCCEntry_ = editor(fraCharges_, "txtCCEntry");
    cmdNewCharge_ = button(QString(), "cmdNewCharge", fraCharges_);
    lblChargeCount_ = new QLabel(fraCharges_);
    lblChargeCount_->setObjectName(QStringLiteral("lblChargeCount"));
    auto* filters = new QGridLayout(fraCharges_);
    filters->addWidget(lblCodeFilter, 0, 0);
    filters->addWidget(txtCodeFilter_, 0, 1);
    filters->addWidget(LblDescription, 0, 2);
    filters->addWidget(txtDescFilter_, 0, 3);
    filters->addWidget(cmdRefresh_, 0, 4);
    filters->addWidget(flxgrdCharges_, 1, 0, 1, 5);
    filters->addWidget(lblChargeCount_, 2, 0, 1, 3);
    filters->addWidget(cmdNewCharge_, 2, 4);

    fraResources_ = new ui::Frame(QStringLiteral("Resource Override"), this);
    fraResources_->setObjectName(QStringLiteral("fraResources"));
    flxgrdResource_ = new ui::FlexGrid(fraResources_);
    flxgrdResource_->setObjectName(QStringLiteral("flxgrdResource"));
    txtResourceEntry_ = editor(fraResources_, "txtResourceEntry");
    cmdAddResource_ = button(QStringLiteral("Add R&esource"), "cmdAddResource", fraResources_);
    cmdAddResourceGroup_ = button(QStringLiteral("Add Resource &Group"), "cmdAddResourceGroup", fraResources_);
    cmdRemoveOveride_ = button(QStringLiteral("Remove &Override"), "cmdRemoveOveride", fraResources_);
    auto* overrides = new QGridLayout(fraResources_);
    overrides->addWidget(flxgrdResource_, 0, 0, 1, 4);
    overrides->addWidget(cmdAddResource_, 1, 1);
    overrides->addWidget(cmdAddResourceGroup_, 1, 2);
    overrides->addWidget(cmdRemoveOveride_, 1, 3);
    overrides->setColumnStretch(0, 1);

    cmdOK_ = button(QStringLiteral("OK"), "cmdOK", this);
    cmdCancel_ = button(QStringLiteral("Cancel"), "cmdCancel", this);
    cmdApply_ = button(QStringLiteral("&Apply"), "cmdApply", this);
    Cancel_Button(cmdCancel_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdApply_);
    auto* all = new QVBoxLayout(this);
    all->addWidget(fraCharges_, 1);
    all->addWidget(fraResources_, 1);
    all->addLayout(buttons);
    // Apply waits for ChangesPending(true), and the two Add buttons wait until a row with a code
    // is selected.
    for (QPushButton* b : {cmdApply_, cmdAddResource_, cmdAddResourceGroup_, cmdRemoveOveride_}) b->setEnabled(false);
    for (ui::FlexGrid* grid : {flxgrdCharges_, flxgrdResource_}) {
        grid->FixedCols(0);
        // Three columns are assumed by the column tables and the loop in m_Setup_Grid; change them
        // together.
        grid->Cols(3);
        grid->setMinimumHeight(ui::Twips_To_Pixels(2490));
    }
    resize(ui::Twips_To_Pixels(8300), ui::Twips_To_Pixels(7800));

    ui::Grid_Events& charges = flxgrdCharges_->Events();
    connect(&charges, &ui::Grid_Events::RowColChange, this, [this](int, int) { flxgrdCharges_RowColChange(); });
    connect(&charges, &ui::Grid_Events::Click, this, [this] { flxgrdCharges_Click(); });
    connect(&charges, &ui::Grid_Events::DblClick, this, [this] {
        const int row = flxgrdCharges_->Row(), col = flxgrdCharges_->Col();
        // A double click edits the description or the value, and only on a row that has a code.
        // The code column is left out: its editor is opened by cmdNewCharge_Click.
        if ((col == 1 || col == 2) && row >= 1 && !Code_At(row).trimmed().isEmpty()) m_Move_TextBox_To_Cell(*flxgrdCharges_);
    });
    connect(&charges, &ui::Grid_Events::KeyUp, this, [this](std::int16_t& key, std::int16_t) { Code_Grid_Key_Up(key); });
    ui::Grid_Events& resources = flxgrdResource_->Events();
    connect(&resources, &ui::Grid_Events::Click, this, [this] { Override_Row_Selected(); });
    connect(&resources, &ui::Grid_Events::DblClick, this, [this] {
        const int row = flxgrdResource_->Row();
        // In the override grid the value in column 2 is the one cell a double click can edit.
        if (flxgrdResource_->Col() == 2 && row >= 1 && !flxgrdResource_->TextMatrix(row, 0).trimmed().isEmpty())
            m_Move_TextBox_To_Cell(*flxgrdResource_);
    });
    connect(&resources, &ui::Grid_Events::KeyUp, this,
            [this](std::int16_t& key, std::int16_t) { Resource_Grid_Key_Up(key); });
    for (ui::FlexGrid* grid : {flxgrdCharges_, flxgrdResource_})
        connect(grid, &ui::Grid_View::Scroll, this, [this, grid] { Grid_Scrolled(*grid); });

    // The text at the start is kept so that m_Update_From_Charge_Text can tell an edit from a
    // visit.
    connect(txtCCEntry_, &ui::TextBox::GotFocus, this, [this] { charge_start_text_ = txtCCEntry_->Text(); });
    connect(txtCCEntry_, &ui::TextBox::KeyPress, this, &frmCostSetup::Code_Editor_KeyPress);
    connect(txtResourceEntry_, &ui::TextBox::GotFocus, this, [this] { resource_start_text_ = txtResourceEntry_->Text(); });
    connect(txtResourceEntry_, &ui::TextBox::KeyPress, this, [this](std::int16_t& key) {
        // The key comes by reference, so the filter's answer replaces the typed character. The
        // filter is applied in the value column alone.
        if (resource_col_ == 2)
            key = static_cast<std::int16_t>(
                modGeneral::Decimal_KeyPress(key, txtResourceEntry_->Text().toStdString(), 0));
    });
    for (ui::TextBox* box : {txtCodeFilter_, txtDescFilter_})
        connect(box, &ui::TextBox::GotFocus, this, [this, box] {
            modGeneral::Select_Text(box);
            m_Grey_Both_Rows();
        });

    connect(cmdRefresh_, &QPushButton::clicked, this, [this] {
        Client_Trap(".cmdRefresh_Click", [&] {
            // The open editor is committed first, so its text is part of what a Yes to the
            // question saves.
            if (txtCCEntry_->isVisible()) m_Update_From_Charge_Text();
            Ask_Then_Reload();
        });
    });
    connect(cmdNewCharge_, &QPushButton::clicked, this, &frmCostSetup::cmdNewCharge_Click);
    connect(cmdAddResource_, &QPushButton::clicked, this, [this] {
        Client_Trap(".cmdAddResource_Click", [&] {
            m_Grey_Both_Rows();
            // An empty pick adds nothing. The first argument of Add_Override tells the kinds
            // apart: 1 for a single resource, 2 for a group in the handler below.
            if (auto picked = finders_.Find_User_Resource(true, session_.UserId()))
                Add_Override(1, picked->ResourceID, vb::Text(picked->ResourceName));
        });
    });
    connect(cmdAddResourceGroup_, &QPushButton::clicked, this, [this] {
        Client_Trap(".cmdAddResourceGroup_Click", [&] {
            m_Grey_Both_Rows();
            if (auto picked = finders_.Find_Resource_Group())
                Add_Override(2, vb::CLng(picked->GroupID), vb::Text(picked->GroupName));
        });
    });
    connect(cmdRemoveOveride_, &QPushButton::clicked, this, &frmCostSetup::cmdRemoveOveride_Click);
    connect(cmdApply_, &QPushButton::clicked, this, [this] { m_Save_Changes(); });
    connect(cmdOK_, &QPushButton::clicked, this, &frmCostSetup::cmdOK_Click);
    // Cancel asks nothing itself; the question about pending changes belongs to Form_QueryUnload.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmCostSetup::~frmCostSetup() = default;

// The header row and rows outside the grid read as empty, so callers such as Code_Editor_Tab may
// ask for row + 1 without checking the end first.
QString frmCostSetup::Code_At(int row) const {
    return row >= 1 && row < flxgrdCharges_->Rows() ? flxgrdCharges_->TextMatrix(row, 0) : QString();
}

// Apply follows the pending state, except in read-only mode, where it stays disabled whatever is
// set.
void frmCostSetup::ChangesPending(bool pending) {
    changes_pending_ = pending;
    cmdApply_->setEnabled(pending && !read_only_);
}

int frmCostSetup::ChargeGridRows() const { return flxgrdCharges_->Rows(); }
void frmCostSetup::ChargeGridRows(int rows) {
    flxgrdCharges_->Rows(rows);
    // Rows include the header. From 11 rows on, the description column gives up the width of a
    // vertical scroll bar, so the three columns still fit side by side.
    flxgrdCharges_->ColWidth(1, rows >= 11 ? 4145 - gintScrollWidth : 4145);
}
int frmCostSetup::ResourceGridRows() const { return flxgrdResource_->Rows(); }
void frmCostSetup::ResourceGridRows(int rows) {
    flxgrdResource_->Rows(rows);
    // Works as in ChargeGridRows, with the override grid's own base width.
    flxgrdResource_->ColWidth(1, rows >= 11 ? 4290 - gintScrollWidth : 4290);
}

// Works in one direction: false just stores the flag and enables nothing again. In read-only mode
// Cancel is disabled as well, which leaves OK as the button that closes the window. Code that
// enables a button later has to test read_only_ itself, as Code_Row_Selected does.
void frmCostSetup::ReadOnlyMode(bool value) {
    read_only_ = value;
    if (!value) return;
    for (QPushButton* b : {cmdAddResource_, cmdAddResourceGroup_, cmdRemoveOveride_, cmdApply_, cmdNewCharge_, cmdCancel_})
        b->setEnabled(false);
    cmdOK_->setEnabled(true);
    Caption(Caption() + QStringLiteral(" (Read Only)"));
}

void frmCostSetup::Form_Load() {
    Client_Trap(".Form_Load", [&] {
        const QString word = Q(Type_Word());
        // The help topic depends on the kind: 600 for type 2, the charges, and 700 otherwise.
        help_context_ = code_type_ == 2 ? 600 : 700;
        m_colCharges = std::make_shared<colChargesGen>();
        fraCharges_->Caption(word + QStringLiteral("s"));
        cmdNewCharge_->setText(QStringLiteral("&New ") + word);
        Caption(word + QStringLiteral(" Maintenance"));
        // A permission value of 1 means that the user may look but not edit. This has to come
        // after the caption is set, because ReadOnlyMode appends its note to the caption.
        if (gobjSystemManager->User_Has_Form_Permisison(session_.UserId(), Form_Permission_Name()) == 1)
            ReadOnlyMode(true);
        m_Setup_Grid();
        m_Refresh();
        // The overrides are loaded after m_Refresh, which has highlighted the first code by then.
        m_Refresh_Resources();
    });
}

// Also replaces m_colCharges with an empty list, so whoever calls this must fill the list
// afterwards, as m_Refresh does with the codes it fetched.
void frmCostSetup::m_Setup_Grid() {
    m_colCharges = std::make_shared<colChargesGen>();
    struct Column { const char* head; int width; int alignment; };
    const std::string word = Type_Word();
    // The column tables keep only pointers into this text and into word, so both strings have to
    // live until the loop below is done.
    const std::string default_head = "Default " + word;
    const Column charges[3] = {{"Code", 1490, kLeft_Centre}, {"Description", 4145, kLeft_Centre},
                               {default_head.c_str(), 1306, kRight_Centre}};
    const Column resources[3] = {{"Type", 1290, kLeft_Centre}, {"Description", 4300, kLeft_Centre},
                                 {word.c_str(), 1350, kRight_Centre}};
    // The arrays become plain pointers inside the pairs and lose their length, which is why the
    // inner loop carries the 3 itself.
    for (auto [grid, columns] : {std::pair{flxgrdCharges_, charges}, std::pair{flxgrdResource_, resources}}) {
        grid->FixedRows(1);
        for (int c = 0; c < 3; ++c) {
            grid->ColWidth(c, columns[c].width);
            grid->TextMatrix(0, c, QString::fromLatin1(columns[c].head));
            grid->ColAlignment(c, columns[c].alignment);
        }
    }
    // Header cells are centred by the grid's heads.
}

// Throws away the loaded list with any edits in it and reads it again under the two filters.
// Callers that must keep edits have to save first, as Ask_Then_Reload does on a Yes.
void frmCostSetup::m_Refresh() {
    ui::Hourglass hourglass;
    txtCCEntry_->hide();
    // Clearing the rows moves the current cell; the tag keeps that from being taken for a move to
    // another code, which could start a save.
    flxgrdCharges_->Tag(QStringLiteral("Highlight"));
    flxgrdCharges_->Clear_Rows();
    flxgrdResource_->Clear_Rows();
    m_Setup_Grid();
    // 0 means that no row is highlighted, so m_HighLight_Row will not try to repaint a row of the
    // old list.
    charge_row_ = 0;
    charge_col_ = 0;
    const std::string code = txtCodeFilter_->Text().toStdString(), desc = txtDescFilter_->Text().toStdString();
    std::shared_ptr<colChargesGen> codes =
        code_type_ == 2 ? gobjSystemManager->Charges_Get(code, desc, {}, false) : gobjSystemManager->Costs_Get(code, desc, {}, false);
    flxgrdCharges_->Tag({});
    // With no list returned, the grid shows blank rows and m_colCharges is still a valid empty
    // list, so loops over it need no null test.
    if (!codes) {
        m_colCharges = std::make_shared<colChargesGen>();
        ChargeGridRows(kMin_Rows);
        return;
    }
    m_colCharges = codes;
    const long count = codes->Count();
    flxgrdCharges_->Tag(QStringLiteral("Highlight"));
    flxgrdCharges_->Redraw(false);
    // One row more than there are codes, for the header; the codes then fill rows 1 to count.
    ChargeGridRows(static_cast<int>(count) + 1);
    int row = 1;
    for (const auto& member : *codes) {
        flxgrdCharges_->TextMatrix(row, 0, Q(member->Code));
        flxgrdCharges_->TextMatrix(row, 1, Q(member->Description));
        flxgrdCharges_->TextMatrix(row, 2, Q(vb::Format(vb::Variant(member->Value), "0.000")));
        ++row;
    }
    // The grid is padded with blank rows: 3 codes give 4 rows, which become 10, while 12 codes
    // give 13 and stay so.
    if (ChargeGridRows() < kMin_Rows) ChargeGridRows(kMin_Rows);
    flxgrdCharges_->Redraw(true);
    lblChargeCount_->setText(QStringLiteral(" ") + QString::number(count) + QStringLiteral(" ") + Q(Type_Word()) +
                             (count == 1 ? QStringLiteral(" record returned.") : QStringLiteral(" records returned.")));
    // The grid is placed on row 1 while the tag still mutes it, and then highlighted. With no
    // codes, row 1 is blank, so m_HighLight_Row turns back and charge_row_ stays 0.
    flxgrdCharges_->Row(1);
    flxgrdCharges_->Col(0);
    flxgrdCharges_->Tag({});
    m_HighLight_Row(*flxgrdCharges_, 1, charge_row_, charge_col_, false);
    fraResources_->Caption(flxgrdCharges_->TextMatrix(1, 1) + QStringLiteral(" - Default ") + Q(Type_Word()) +
                           QStringLiteral(" Override"));
}

// Paints the new row, clears the old one and stores the new position in last_row and last_col,
// which are the caller's own fields. The blank test looks at the grid's current row, not at the
// row argument, so callers move the grid there first.
void frmCostSetup::m_HighLight_Row(ui::FlexGrid& grid, int row, int& last_row, int& last_col, bool blank_rows_allowed) {
    grid.Tag(QStringLiteral("Highlight"));
    const int col = std::max(grid.Col(), 0);
    if ((grid.TextMatrix(grid.Row(), 0).trimmed().isEmpty() && !blank_rows_allowed) || grid.Row() < 1) {
        // A blank or header row is refused by sending the grid back to the last highlighted cell.
        // With blank_rows_allowed a row without a code is accepted, as a new code needs.
        if (last_row >= 1) {
            grid.Row(last_row);
            grid.Col(last_col);
        }
        grid.Tag({});
        return;
    }
    for (int c = 0; c < grid.Cols(); ++c) {
        grid.CellBackColor(row, c, kHighlight);
        // The old row is left alone when it is the new one, which would lose its colour again, or
        // when the grid has shrunk and the row is gone.
        if (last_row >= 1 && last_row != row && last_row < grid.Rows()) grid.CellBackColor(last_row, c, kNormal);
    }
    last_row = row;
    last_col = col;
    grid.Row(row);
    grid.Col(col);
    // The tag always ends up empty, even if the caller had set it; a caller that needs the grid
    // muted for longer must set it again.
    grid.Tag({});
}

// Marks the selection of a grid that is losing the focus. The row stays the current one, and
// m_HighLight_Row colours it again later.
void frmCostSetup::m_Grey_Current_Row(ui::FlexGrid& grid) {
    const int row = grid.Row();
    if (row < 1 || grid.TextMatrix(row, 0).trimmed().isEmpty()) return;
    grid.Tag(QStringLiteral("Highlight"));
    for (int c = 0; c < grid.Cols(); ++c) grid.CellBackColor(row, c, QColor(230, 230, 230));
    grid.Tag({});
}

void frmCostSetup::m_Grey_Both_Rows() {
    for (ui::FlexGrid* grid : {flxgrdCharges_, flxgrdResource_}) {
        if (grid->Row() < 1 || grid->TextMatrix(grid->Row(), 0).trimmed().isEmpty()) return;
        m_Grey_Current_Row(*grid);
    }
    txtCCEntry_->hide();
    txtResourceEntry_->hide();
}

// Opens the editor on the grid's current cell and records that cell as the target of the later
// commit. The read-only test here stops every route that edits through this method, whether by
// mouse, key or Tab.
void frmCostSetup::m_Move_TextBox_To_Cell(ui::FlexGrid& grid) {
    if (read_only_) return;
    ui::TextBox& box = &grid == flxgrdCharges_ ? *txtCCEntry_ : *txtResourceEntry_;
    if (&grid == flxgrdCharges_) {
        charge_row_ = grid.Row();
        charge_col_ = grid.Col();
    } else {
        resource_row_ = grid.Row();
        resource_col_ = grid.Col();
    }
    // Scrolling the cell into view raises the grid's Scroll signal, and Grid_Scrolled would commit
    // and hide the editor. The flag tells it that this scroll is part of opening one.
    placing_editor_ = true;
    grid.scrollTo(grid.model()->index(grid.Model().Qt_Row(grid.Row()), grid.Col()));
    placing_editor_ = false;
    // Read after the scroll, since the cell's rectangle may have moved with it.
    const QRect cell = grid.Cell_Rect(grid.Row(), grid.Col());
    box.setGeometry(QRect(grid.mapTo(grid.parentWidget(), cell.topLeft()), cell.size()));
    box.Text(grid.TextMatrix(grid.Row(), grid.Col()));
    const bool left = grid.Col() < 2;
    box.setAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    // Code and description take up to 50 characters, the value up to 9.
    box.MaxLength(left ? 50 : 9);
    box.selectAll();
    box.show();
    box.raise();
    box.setFocus();
    // Set here as well as on GotFocus: when the box has the focus already, setFocus raises no
    // event and the start text would still be that of the previous cell.
    if (&grid == flxgrdCharges_) charge_start_text_ = box.Text(); else resource_start_text_ = box.Text();
}

// A new code is trimmed before it is compared and before it is keyed, so
// " ab" beside "AB" is the duplicate it is and never reaches the database.
void frmCostSetup::m_Update_From_Charge_Text() {
    // Hidden before anything else, so a focus change or message box during the commit finds no
    // visible editor and does not commit a second time. The text can still be read from the hidden
    // box.
    txtCCEntry_->hide();
    const int row = charge_row_, col = charge_col_;
    if (row < 1 || row >= ChargeGridRows()) return;
    QString text = txtCCEntry_->Text();
    // An unchanged text returns here, so opening and leaving a cell does not mark its code as
    // changed.
    if (text == charge_start_text_) return;
    if (col == 2) text = Q(Format_Rate(text.toStdString()));
    if (col == 0) text = text.trimmed();
    flxgrdCharges_->TextMatrix(row, col, text);
    // Rows up to Count belong to loaded members. With 12 codes, row 12 updates the twelfth member,
    // while row 13 goes on to the new-code part below.
    if (row <= m_colCharges->Count()) {
        const std::shared_ptr<clsChargeGen>& member = m_colCharges->Item(static_cast<long>(row));
        if (col == 0) member->Code = text.toStdString();
        member->Description = flxgrdCharges_->TextMatrix(row, 1).toStdString();
        member->Value = vb::Val(flxgrdCharges_->TextMatrix(row, 2).toStdString());
        // A code that has not been saved yet stays new however often it is edited, so the save
        // still treats it as new and writes its audit events.
        if (member->State != crsNew) member->State = crsChanged;
        return;
    }
    // On a row without a member, a description or value lives only in the grid until the code is
    // entered; the Add below then picks both up from the row.
    if (col != 0) return;
    const std::string code = text.toStdString();
    for (const auto& member : *m_colCharges) {
        // Both sides are put in upper case, so "ab" and "AB" count as the same code.
        if (vb::UCase(member->Code) == vb::UCase(code)) {
            vb::MsgBox("The " + Type_Word() + " code '" + code + "' already exists." + "\r\n\r\n" +
                           "Please enter a unique code.",
                       vb::vbExclamation, Caption().toStdString());
            // The emptied cell is also the sign by which Code_Editor_Tab sees that the code was
            // refused.
            flxgrdCharges_->TextMatrix(row, 0, {});
            return;
        }
    }
    m_colCharges->Add(code, vb::Trim(flxgrdCharges_->TextMatrix(row, 1).toStdString()),
                      vb::Val(flxgrdCharges_->TextMatrix(row, 2).toStdString()), crsNew);
}

void frmCostSetup::Code_Editor_KeyPress(std::int16_t& key) {
    // Description and value belong to a code, so typing in them is turned down while the row has
    // none; setting the key to 0 drops the character.
    if ((charge_col_ == 1 || charge_col_ == 2) && Code_At(charge_row_).trimmed().isEmpty()) {
        vb::MsgBox("You must populate the 'Charge Code' field before enterting the additional information.",
                   vb::vbExclamation, Caption().toStdString());
        key = 0;
        return;
    }
    if (charge_col_ == 2)
        key = static_cast<std::int16_t>(modGeneral::Decimal_KeyPress(key, txtCCEntry_->Text().toStdString(), 0));
}

// Tab, Shift+Tab, the modifiers and F1 move, hold or ask; they change no text.
bool frmCostSetup::Edits_Nothing(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Shift || key == Qt::Key_Control ||
           key == Qt::Key_Alt || key == Qt::Key_F1;
}

void frmCostSetup::Code_Editor_Key_Up(int key) {
    if (Edits_Nothing(key)) return;
    // Enter commits, and Escape hides the editor without writing, so the cell keeps its old text.
    // Both hand the focus back to the grid.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_Update_From_Charge_Text();
        flxgrdCharges_->setFocus();
    } else if (key == Qt::Key_Escape) {
        txtCCEntry_->hide();
        flxgrdCharges_->setFocus();
    } else {
        // Edits count as pending from the first key, before the text is committed, so Apply is
        // available while the editor is still open. m_Save_Changes then commits the open editor
        // itself.
        ChangesPending(true);
    }
}

void frmCostSetup::Code_Grid_Key_Up(int key) {
    // 13 is Enter. It opens the description of the current code, moving to column 1 first because
    // the editor opens on the grid's current cell.
    if (key != 13 || txtCCEntry_->isVisible()) return;
    const int row = flxgrdCharges_->Row();
    if (Code_At(row).trimmed().isEmpty()) return;
    flxgrdCharges_->Col(1);
    m_Move_TextBox_To_Cell(*flxgrdCharges_);
}

// Every move to another code, by mouse, Tab or arrow key, saves what is
// pending before the next code's overrides are loaded, so no override
// edit is dropped by the move.
void frmCostSetup::flxgrdCharges_RowColChange() {
    if (flxgrdCharges_->Tag() == QStringLiteral("Highlight")) return;
    Client_Trap(".flxgrdCharges_RowColChange", [&] {
        flxgrdCharges_->Tag(QStringLiteral("Highlight"));
        // Tidies rows past the list that never got a code: cmdNewCharge_Click puts "0.000" in such
        // a row, and it is wiped once the user has moved elsewhere. The row being worked on,
        // charge_row_, is spared.
        for (int r = static_cast<int>(m_colCharges->Count()) + 1; r < ChargeGridRows(); ++r)
            if (Code_At(r).trimmed().isEmpty() && r != charge_row_) flxgrdCharges_->TextMatrix(r, 2, {});
        flxgrdCharges_->Tag({});
        const int row = flxgrdCharges_->Row();
        // A move between columns of the same code needs neither a save nor a reload.
        if (row == charge_row_) return;
        if (Code_At(row).trimmed().isEmpty()) {
            // A blank row cannot be selected; the grid is put back on the last code, muted so that
            // this step does not call the handler again.
            if (charge_row_ >= 1) {
                flxgrdCharges_->Tag(QStringLiteral("Highlight"));
                flxgrdCharges_->Row(charge_row_);
                flxgrdCharges_->Tag({});
            }
            return;
        }
        // charge_row_ still names the code being left, so the text goes to the right row although
        // the grid has moved on. It changes only in Code_Row_Selected below.
        if (txtCCEntry_->isVisible()) m_Update_From_Charge_Text();
        // A refused save puts the grid back on the old code, whose edits are still there to be
        // corrected.
        if (changes_pending_ && !m_Save_Changes()) {
            flxgrdCharges_->Tag(QStringLiteral("Highlight"));
            flxgrdCharges_->Row(charge_row_);
            flxgrdCharges_->Tag({});
            return;
        }
        Code_Row_Selected();
    });
}

void frmCostSetup::Code_Row_Selected() {
    const int row = flxgrdCharges_->Row();
    // The highlight moves charge_row_ to the new code before its overrides are loaded.
    m_HighLight_Row(*flxgrdCharges_, row, charge_row_, charge_col_, false);
    m_Refresh_Resources();
    fraResources_->Caption(flxgrdCharges_->TextMatrix(row, 1) + QStringLiteral(" - Default ") + Q(Type_Word()) +
                           QStringLiteral(" Override"));
    if (!read_only_) {
        cmdAddResource_->setEnabled(true);
        cmdAddResourceGroup_->setEnabled(true);
    }
}

// A click on the row that is already current makes flxgrdCharges_RowColChange return early, so the
// open editor is committed and a greyed row is coloured again here.
void frmCostSetup::flxgrdCharges_Click() {
    Client_Trap(".flxgrdCharges_MouseDown", [&] {
        if (txtCCEntry_->isVisible()) m_Update_From_Charge_Text();
        const int row = flxgrdCharges_->Row();
        if (Code_At(row).trimmed().isEmpty()) return;
        m_HighLight_Row(*flxgrdCharges_, row, charge_row_, charge_col_, false);
        if (!read_only_) {
            cmdAddResource_->setEnabled(true);
            cmdAddResourceGroup_->setEnabled(true);
        }
    });
}

void frmCostSetup::cmdNewCharge_Click() {
    Client_Trap(".cmdNewCharge_Click", [&] {
        ChangesPending(true);
        // Both editors are committed while the remembered rows are still the old ones; after the
        // move below the texts would land in the wrong row.
        if (txtCCEntry_->isVisible()) m_Update_From_Charge_Text();
        if (txtResourceEntry_->isVisible()) m_Update_From_Resource_Text();
        int row = 0;
        // Takes the first blank row past the list. With 3 codes in 10 rows that is row 4; with 12
        // codes in 13 rows there is none, so the grid grows to 14 and row 13 is used.
        for (int r = static_cast<int>(m_colCharges->Count()) + 1; r < ChargeGridRows() && !row; ++r)
            if (Code_At(r).trimmed().isEmpty()) row = r;
        if (!row) {
            ChargeGridRows(ChargeGridRows() + 1);
            row = ChargeGridRows() - 1;
        }
        // Without the tag the row-change handler would see a row with no code and send the grid
        // back.
        flxgrdCharges_->Tag(QStringLiteral("Highlight"));
        flxgrdCharges_->TextMatrix(row, 2, QStringLiteral("0.000"));
        flxgrdCharges_->TextMatrix(row, 0, {});
        flxgrdCharges_->Row(row);
        flxgrdCharges_->Col(0);
        flxgrdCharges_->Tag({});
        m_HighLight_Row(*flxgrdCharges_, row, charge_row_, charge_col_, true);
        m_Refresh_Resources();
        m_Move_TextBox_To_Cell(*flxgrdCharges_);
        // Overrides hang on a code, so their buttons stay off until a row with a code is selected.
        for (QPushButton* b : {cmdAddResource_, cmdAddResourceGroup_, cmdRemoveOveride_}) b->setEnabled(false);
    });
}

void frmCostSetup::Add_Audit(long action, const std::string& description, const std::string& control,
                             const std::string& old_value, const std::string& new_value) {
    // The list is made with its first event, so a null list means that there is nothing to store.
    // m_Save_Changes relies on this when it decides whether to write the trail.
    if (!m_colAuditEvents) m_colAuditEvents = std::make_shared<colAuditTrailEvents>();
    m_colAuditEvents->Add(action, description, vb::Now(), session_.UserId(), control, old_value, new_value);
}

// One transaction for the codes, the overrides and then their events; the
// states, the events and ChangesPending move on only after the commit, so
// a refused save leaves every edit as it was, still pending.
bool frmCostSetup::m_Save_Changes() {
    bool saved = false;
    Client_Transaction transaction;
    Client_Trap(
        ".m_Save_Changes",
        [&] {
            // Open editors are committed first, so the text in them is part of this save.
            if (txtCCEntry_->isVisible()) m_Update_From_Charge_Text();
            if (txtResourceEntry_->isVisible()) m_Update_From_Resource_Text();
            // Held in an optional so that the wait cursor can be ended before the message box of a
            // refused save appears.
            std::optional<ui::Hourglass> hourglass(std::in_place);
            const std::string word = Type_Word();
            auto to_write = std::make_shared<colChargesGen>();
            // Events left by an earlier failed attempt are dropped; they are built anew below and
            // would otherwise be stored twice.
            m_colAuditEvents.reset();
            for (const auto& member : *m_colCharges) {
                if (member->State != crsChanged && member->State != crsNew) continue;
                // The changed and new codes go into a list of their own, while the members of
                // m_colCharges keep their states until the commit, so a second attempt finds the
                // same work.
                to_write->Add(member->Code, member->Description, member->Value, member->State);
                // This loop writes events for new codes, three for each: the code, its description
                // and its value, all with an empty old value.
                if (member->State != crsNew) continue;
                const std::string about = word + " Code: " + member->Code;
                Add_Audit(2, {}, word + "Code", {}, member->Code);
                Add_Audit(2, about, word + "CodeDesc", {}, member->Description);
                Add_Audit(2, about, word + "CodeValue", {}, vb::Format(vb::Variant(member->Value), "0.000"));
            }
            if (to_write->Count() > 0) {
                std::string message;
                const bool ok = code_type_ == 1 ? gobjSystemManager->Costs_Save(to_write, message)
                                                : gobjSystemManager->Charges_Save(to_write, message);
                if (!ok) {
                    // Rolled back before the message is shown, so the transaction is not held open
                    // while the user reads it.
                    transaction.Rollback();
                    m_colAuditEvents.reset();
                    hourglass.reset();
                    vb::MsgBox(message, vb::vbExclamation, ui::App::Title().toStdString());
                    cmdOK_->setFocus();
                    return;
                }
            }
            Save_Overrides();
            // Codes are not stored without their trail: if it cannot be written, the raise leaves
            // the block before the commit and saved stays false.
            if (m_colAuditEvents && m_colAuditEvents->Count() > 0 &&
                !gobjSystemManager->Save_Audit_Trail(Form_Permission_Name(), m_colAuditEvents))
                vb::Raise(vb::vbObjectError + 1, {}, "The audit trail of the changes could not be stored.");
            transaction.Commit();
            m_colAuditEvents.reset();
            // From here on the lists match the database, so the next save picks up just what is
            // edited after this one.
            for (const auto& member : *m_colCharges) member->State = crsUnchanged;
            for (long& state : row_states_) state = crsUnchanged;
            ChangesPending(false);
            saved = true;
        },
        &transaction);
    return saved;
}

void frmCostSetup::cmdOK_Click() {
    Client_Trap(".cmdOK_Click", [&] {
        // A refused save leaves the window open, with its message already shown.
        if (changes_pending_ && !m_Save_Changes()) return;
        changes_pending_ = false;
        Unload();
    });
}

// The codes come first: m_Refresh clears both grids and picks the row that is highlighted when the
// overrides are read.
void frmCostSetup::Reload_Both() {
    m_Refresh();
    m_Refresh_Resources();
}

// Refresh and Enter in a filter box both ask first when changes are pending.
bool frmCostSetup::Ask_Then_Reload() {
    if (changes_pending_) {
        // Cancel leaves everything as it is, Yes reloads only after a save that went through, and
        // No reloads and so gives up the edits in the list.
        switch (modGeneral::Ask_Save_Changes(false)) {
            case vb::vbCancel: return false;
            case vb::vbYes:
                if (!m_Save_Changes()) return false;
                break;
            default: break;
        }
    }
    Reload_Both();
    return true;
}

// Yes closes only when the save went through; a refused save keeps the
// window open with its edits.
void frmCostSetup::Form_QueryUnload(int& Cancel, int /*UnloadMode*/) {
    Client_Trap(".Form_Unload", [&] {
        if (changes_pending_) {
            switch (modGeneral::Ask_Save_Changes(false)) {
                // Setting Cancel to 1 keeps the window open. The position is stored further down,
                // so it is not written when the closing is called off.
                case vb::vbCancel: Cancel = 1; return;
                case vb::vbYes:
                    if (!m_Save_Changes()) {
                        Cancel = 1;
                        return;
                    }
                    break;
                default: break;
            }
        }
        modGeneral::Save_Form_Position(*this);
    });
}

// The form sees every event of the application first (its focus and key
// preview); the editors' key-ups and the filters' Enter are taken here.
bool frmCostSetup::eventFilter(QObject* watched, QEvent* event) {
    // Events of other windows arrive here too, so a key press counts only if its widget belongs to
    // this window. The widget test comes first because it makes the cast valid.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        const auto& key = static_cast<QKeyEvent&>(*event);
        if (key.key() == Qt::Key_F1) {
            Show_Help();
            return true;
        }
        const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
        // Qt reports Shift+Tab as Key_Backtab, so either that key or a held Shift means going
        // back.
        const bool shift = key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
        if (tab && watched == txtCCEntry_ && txtCCEntry_->isVisible()) {
            Code_Editor_Tab(shift);
            // Reporting Tab as handled stops Qt from moving the focus to the next control.
            return true;
        }
        if (tab && watched == txtResourceEntry_ && txtResourceEntry_->isVisible()) {
            Resource_Editor_Tab(shift);
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key releases are looked at but passed on, unlike the keys above, which end here.
        if (watched == txtCCEntry_) Code_Editor_Key_Up(key);
        else if (watched == txtResourceEntry_) Resource_Editor_Key_Up(key);
    } else if (event->type() == QEvent::KeyPress && (watched == txtCodeFilter_ || watched == txtDescFilter_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Client_Trap(".txtCodeFilter_KeyDown", [&] { Ask_Then_Reload(); });
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == flxgrdCharges_) {
        // When the focus enters one grid, the other one is greyed and its open editor committed,
        // so edits are not left in a box beside the grid in use.
        m_Grey_Current_Row(*flxgrdResource_);
        if (txtResourceEntry_->isVisible()) m_Update_From_Resource_Text();
    } else if (event->type() == QEvent::FocusIn && watched == flxgrdResource_) {
        m_Grey_Current_Row(*flxgrdCharges_);
        if (txtCCEntry_->isVisible() && !txtCCEntry_->hasFocus()) m_Update_From_Charge_Text();
    }
    return ui::Form::eventFilter(watched, event);
}

// Tab from the code editor commits it and walks on: one column right, and
// from the last column on to the next code's description; Shift+Tab walks
// back, never into the code column.  A move to another code goes through
// the grid's row change, so pending edits are saved first.
void frmCostSetup::Code_Editor_Tab(bool shift) {
    Client_Trap(".txtCCEntry_LostFocus", [&] {
        // Copied, because the commit and the moves below can change the remembered cell.
        const int row = charge_row_, col = charge_col_;
        auto reopen_at = [&](int r, int c) {
            // The move may trigger a save, and a refused save puts the grid back. The editor opens
            // on the cell where the grid ended up, not blindly at r and c.
            flxgrdCharges_->Events().Move_To(r, c);
            m_Move_TextBox_To_Cell(*flxgrdCharges_);
        };
        // An empty new code is caught before the commit, and the editor opens again on the same
        // cell.
        if (col == 0 && txtCCEntry_->Text().trimmed().isEmpty()) {
            vb::MsgBox("A code must be specified.", vb::vbExclamation, Caption().toStdString());
            reopen_at(row, col);
            return;
        }
        m_Update_From_Charge_Text();
        if (Code_At(row).trimmed().isEmpty()) {  // the new code was refused: it is to be typed again
            reopen_at(row, 0);
            return;
        }
        int next_row = row, next_col = col;
        if (!shift) {
            // Tab from the value in row 4 goes to the description in row 5 if that row has a code,
            // and otherwise to the description in row 4.
            if (col == 2) {
                next_col = 1;
                if (!Code_At(row + 1).trimmed().isEmpty()) ++next_row;
            } else {
                ++next_col;
            }
        } else if (col == 1) {
            next_col = 2;
            // Shift+Tab from the description in row 4 goes to the value in row 3; from the value
            // it goes to the description of the same row.
            if (row >= 2) --next_row;
        } else if (col == 2) {
            next_col = 1;
        }  // from the code column there is none to the left: the editor stays on it
        reopen_at(next_row, next_col);
    });
}

// Tab from the override editor commits it and moves one row down, Shift+Tab
// one row up; a blank row snaps back to the one left.
void frmCostSetup::Resource_Editor_Tab(bool shift) {
    Client_Trap(".txtResourceEntry_LostFocus", [&] {
        m_Update_From_Resource_Text();
        int row = resource_row_;
        // At the last row, and at row 1 going back, the row stays the same and the editor opens
        // there again.
        if (!shift && row + 1 < ResourceGridRows()) ++row;
        else if (shift && row >= 2) --row;
        flxgrdResource_->Tag(QStringLiteral("Highlight"));
        flxgrdResource_->Events().Move_To(row, resource_col_);
        flxgrdResource_->Tag({});
        // With overrides in rows 1 to 3, Tab from row 3 reaches the blank row 4, and this call
        // returns the grid to row 3. The editor below then opens on the row the grid settled on.
        m_HighLight_Row(*flxgrdResource_, row, resource_row_, resource_col_, false);
        m_Move_TextBox_To_Cell(*flxgrdResource_);
    });
}

// A scrolled grid commits its open editor, which would no longer sit over
// its cell, and shows its current row highlighted again.
void frmCostSetup::Grid_Scrolled(ui::FlexGrid& grid) {
    // Ignores scrolls that come from opening an editor or from code that has muted the grid.
    if (placing_editor_ || grid.Tag() == QStringLiteral("Highlight")) return;
    const bool codes = &grid == flxgrdCharges_;
    Client_Trap(codes ? ".flxgrdCharges_Scroll" : ".flxgrdResource_Scroll", [&] {
        if (codes) {
            if (txtCCEntry_->isVisible()) m_Update_From_Charge_Text();
            m_HighLight_Row(grid, grid.Row(), charge_row_, charge_col_, false);
        } else {
            if (txtResourceEntry_->isVisible()) m_Update_From_Resource_Text();
            m_HighLight_Row(grid, grid.Row(), resource_row_, resource_col_, false);
        }
    });
}

// F1: the help file beside the program, at the topic of the code kind.
void frmCostSetup::Show_Help() {
    Client_Trap(".Form_Help", [&] {
        // The help page is named after the program's title and lies in its folder; if it is
        // missing, the user gets a message and nothing is opened.
        const QString file = ui::App::Path() + QLatin1Char('/') + ui::App::Title() + QStringLiteral(".html");
        if (!QFile::exists(file)) {
            vb::MsgBox("The Help file cannot be located.\r\rPlease contact a system administrator.",
                       vb::vbExclamation | vb::vbOKOnly);
            return;
        }
        QUrl url = QUrl::fromLocalFile(file);
        // The topic number becomes the page's anchor, so type 2 opens the page at #600.
        url.setFragment(QString::number(help_context_));
        ui::Desktop::Open(url);
    });
}
