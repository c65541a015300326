// The charge-code window.  Every edit works on the window's own list;
// Apply and OK only validate the entry under edit and clear the pending
// mark.  The grid refuses to leave a row whose entry is not valid.
#include "billing/frmChargeCodes.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/clsChargeCode.h"
#include "billing/colChargeCodes.h"
#include "billing/modGen.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace QX_Billing {

namespace {

// Keeps three things in step: the list of entries, the grid that shows them and the boxes that
// edit the current one. Each grid row carries its entry's ID in the data of the code cell; a
// handler goes from current row to ID to entry, writes both cell and entry, then enables Apply,
// whose enabled state is the pending mark. While code fills the grid or boxes, busy_ keeps the
// edit handlers from writing back. m_Refresh rebuilds the rows from the list, reading the table
// again only when given true, and Display fills the boxes for one row.
constexpr const char* kObject_Name = "frmChargeCodes";
// These values index the headings and Layout's widths. The picker keeps only the first three
// columns, so one meant for maintenance alone has to come after kValue.
enum Col { kCode, kDescription, kValue, kLiveDate, kEndDate, kActive };

using controls::Sys_Colour;

QString Q(const std::string& text) { return QString::fromStdString(text); }
using controls::Short_Date;

// The two layouts: maintenance, then picker.
struct Layout {
    int window_height, frame_height, description_top, ok_top;
    int cols;
    // Only the first cols widths are read; the picker's three zeros just fill the array.
    int widths[6];
};
constexpr Layout kMaintenance{7110, 5940, 5040, 6120, 6, {1050, 2115, 1110, 1020, 1020, 600}};
constexpr Layout kPicker{6315, 5115, 4680, 5310, 3, {1670, 3600, 1110, 0, 0, 0}};
constexpr int kWindow_Width = 7455;

}  // namespace

// Build has to run first, because the other two use the widgets it makes. AllowMaintenace then
// completes the layout with the grid's columns and the status bar's place. The list is not made
// until Form_Load, so Rates() must not be called before that.
frmChargeCodes::frmChargeCodes(QWidget* parent) : ui::Form(parent) {
    setObjectName(QString::fromLatin1(kObject_Name));
    Caption(QStringLiteral("Charge Codes"));
    Build();
    Connect_Events();
    AllowMaintenace(true);
}

frmChargeCodes::~frmChargeCodes() = default;

// Uses the maintenance positions; AllowMaintenace places again whatever differs in the picker, so
// a change to one of those positions has to be made there too.
void frmChargeCodes::Build() {
    using namespace controls;
    fraRates_ = Frame(this, "fraRates", QStringLiteral("Current Rates"), 120, 60, 7215, 5940);
    QWidget* f = fraRates_;
    lblCodeFilter_ = Label(f, "lblCodeFilter", QStringLiteral("Code Filter:"), 120, 330, 1000, 255);
    txtCodeFilter_ = Text_Box(f, "txtCodeFilter", 1140, 300, 1080);
    lblDescriptionFilter_ = Label(f, "lblDescriptionFilter", QStringLiteral("Description Filter:"), 2340, 330, 1620, 255);
    txtDescriptionFilter_ = Text_Box(f, "txtDescriptionFilter", 3960, 300, 1800);
    cmdRefresh_ = Button(f, "cmdRefresh", QStringLiteral("&Refresh"), 5880, 270, 1215, 375);
    vflxRates_ = new ui::FlexGrid(f);
    vflxRates_->setObjectName(QStringLiteral("vflxRates"));
    vflxRates_->FixedCols(0);
    // The one row is the heading, row 0. An empty grid therefore has Rows() of 1 and entries start
    // at row 1, which the loops and bounds checks below rely on.
    vflxRates_->Rows(1);
    ui::Place(*vflxRates_, 120, 720, 6975, 2880);
    chkLiveOnly_ = Check(f, "chkLiveOnly", QStringLiteral("Show Live Only"), 120, 3660, 2000, 285);
    lblCode_ = Label(f, "lblCode", QStringLiteral("Charge Code:"), 120, 4005, 1320, 255);
    txtCode_ = Text_Box(f, "txtCode", 1440, 3960, 1380, 0, {}, 15);
    Back_Color(*txtCode_, Sys_Colour::Button_Face);
    chkCodeIsActive_ = Check(f, "chkCodeIsActive", QStringLiteral("Code Active:"), 3000, 3975, 1800, 285);
    chkCodeIsActive_->setLayoutDirection(Qt::RightToLeft);
    lblValue_ = Label(f, "lblValue", QStringLiteral("Charge Value:"), 120, 4365, 1320, 255);
    txtValue_ = Text_Box(f, "txtValue", 1440, 4320, 1380, 0, QStringLiteral("0.00"), 12);
    txtValue_->setAlignment(Qt::AlignRight);
    lblLiveDate_ = Label(f, "lblLiveDate", QStringLiteral("Live Date:"), 3000, 4365, 900, 255);
    dtLiveDate_ = new ui::DTPicker(f);
    dtLiveDate_->setObjectName(QStringLiteral("dtLiveDate"));
    ui::Place(*dtLiveDate_, 3960, 4320, 1620, 315);
    lblEndDate_ = Label(f, "lblEndDate", QStringLiteral("End Date:"), 3000, 4725, 900, 255);
    dtEndDate_ = new ui::DTPicker(f);
    dtEndDate_->setObjectName(QStringLiteral("dtEndDate"));
    // Stays disabled in both modes: an end date is not typed but follows from the live date of the
    // next rate, as dtLiveDate_Change shows.
    dtEndDate_->setEnabled(false);
    ui::Place(*dtEndDate_, 3960, 4680, 1620, 315);
    lblDescription_ = Label(f, "lblDescription", QStringLiteral("Description:"), 120, 5085, 1320, 255);
    txtDescription_ = Text_Box(f, "txtDescription", 1440, 5040, 4140, 0, {}, 50);
    cmdNewCode_ = Button(f, "cmdNewCode", QStringLiteral("New Code"), 5880, 3960, 1215, 375);
    cmdNewRate_ = Button(f, "cmdNewRate", QStringLiteral("New Rate"), 5880, 4380, 1215, 375);

    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), 3480, 6120, 1215, 375);
    controls::Default_Button(*cmdOK_);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"), 4800, 6120, 1215, 375);
    Cancel_Button(cmdCancel_);
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("Apply"), 6120, 6120, 1215, 375);
    cmdApply_->setEnabled(false);
    stbStatus_ = new ui::StatusBar(this);
    stbStatus_->setObjectName(QStringLiteral("stbStatus"));
    stbStatus_->Add_Panel();
}

void frmChargeCodes::Connect_Events() {
    const auto on = [this](auto* sender, auto signal, const char* procedure, void (frmChargeCodes::*handler)()) {
        controls::On(this, sender, signal, kObject_Name, procedure, handler);
    };
    on(cmdNewCode_, &QPushButton::clicked, "cmdNewCode_Click", &frmChargeCodes::cmdNewCode_Click);
    on(cmdNewRate_, &QPushButton::clicked, "cmdNewRate_Click", &frmChargeCodes::cmdNewRate_Click);
    on(txtCode_, &ui::TextBox::Change, "txtCode_Change", &frmChargeCodes::txtCode_Change);
    on(txtDescription_, &ui::TextBox::Change, "txtDescription_Change", &frmChargeCodes::txtDescription_Change);
    on(txtValue_, &ui::TextBox::Change, "txtValue_Change", &frmChargeCodes::txtValue_Change);
    on(txtValue_, &ui::TextBox::LostFocus, "txtValue_LostFocus", &frmChargeCodes::txtValue_LostFocus);
    on(chkCodeIsActive_, &ui::CheckBox::Click, "chkCodeIsActive_Click", &frmChargeCodes::chkCodeIsActive_Click);
    on(dtLiveDate_, &ui::DTPicker::Change, "dtLiveDate_CloseUp", &frmChargeCodes::dtLiveDate_Change);
    on(chkLiveOnly_, &ui::CheckBox::Click, "chkLiveOnly_Click", &frmChargeCodes::chkLiveOnly_Click);
    on(cmdOK_, &QPushButton::clicked, "cmdOK_Click", &frmChargeCodes::cmdOK_Click);
    connect(cmdRefresh_, &QPushButton::clicked, this, [this] { m_Refresh(true); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { m_Save_Changes(); });
    // The flag goes up before Unload, so SelectedChargeCode already gives nothing while the unload
    // runs its events.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        if (!Unload()) cancelled_ = false;  // the unload was refused: the window stays
    });
    // The key comes by reference, so the value returned replaces the one typed.
    connect(txtValue_, &ui::TextBox::KeyPress, this, [this](std::int16_t& key) {
        key = modGen::gfDecimal_KeyPress(key, txtValue_->Text().toStdString(), 2,
                                         static_cast<std::int16_t>(txtValue_->SelStart()));
    });
    for (ui::TextBox* box : {txtCode_, txtCodeFilter_, txtDescription_, txtDescriptionFilter_, txtValue_})
        connect(box, &ui::TextBox::GotFocus, this, [box] {
            if (!box->Locked()) modGen::gSelect_Text(box);
        });
    // Runs before the grid moves, so Row() is still the old row and the new one is handed to
    // Display directly. Moves within a row, and those made by code under busy_, pass without the
    // check.
    connect(&vflxRates_->Events(), &ui::Grid_Events::BeforeRowColChange, this,
            [this](int old_row, int, int new_row, int, bool& cancel) {
                if (busy_ || new_row == old_row) return;
                if (IsItemValid()) Display(new_row);
                else cancel = true;
            });
    // Double-clicking picks only in picker mode, and only when there is a row besides the heading.
    connect(&vflxRates_->Events(), &ui::Grid_Events::DblClick, this, [this] {
        if (!allow_maintenace_ && vflxRates_->Rows() > 1) controls::Trap(kObject_Name, "vflxRates_DblClick", [this] { cmdOK_Click(); });
    });
}

// Rows already in the grid are not filled again for the new mode, so choose the mode before the
// list is loaded.
void frmChargeCodes::AllowMaintenace(bool value) {
    allow_maintenace_ = value;
    const Layout& layout = value ? kMaintenance : kPicker;
    resize(ui::Twips_To_Pixels(kWindow_Width), ui::Twips_To_Pixels(layout.window_height));
    ui::Place(*fraRates_, 120, 60, 7215, layout.frame_height);
    // In the picker the description moves up to 4680, the place of the end date, which that mode
    // hides.
    ui::Place(*txtDescription_, 1440, layout.description_top, 4140, 315);
    ui::Place(*lblDescription_, 120, layout.description_top + 45, 1320, 255);
    // Hiding Apply does not touch its enabled state, so the pending mark works in the picker as
    // well.
    for (QWidget* w : std::initializer_list<QWidget*>{dtLiveDate_, dtEndDate_, lblLiveDate_, lblEndDate_, chkLiveOnly_,
                                                      chkCodeIsActive_, cmdApply_})
        w->setVisible(value);
    ui::Place(*cmdOK_, 3480, layout.ok_top, 1215, 375);
    ui::Place(*cmdCancel_, 4800, layout.ok_top, 1215, 375);
    ui::Place(*cmdApply_, 6120, layout.ok_top, 1215, 375);
    ui::Place(*stbStatus_, 0, layout.window_height - 330, kWindow_Width, 330);
    vflxRates_->Cols(layout.cols);
    const char* headers[] = {"Code", "Description", "Value", "Live Date", "End Date", "Active"};
    for (int c = 0; c < layout.cols; ++c) {
        vflxRates_->TextMatrix(0, c, QString::fromLatin1(headers[c]));
        vflxRates_->ColWidth(c, layout.widths[c]);
        vflxRates_->ColAlignment(c, c == kValue ? ui::grdAlignRight : c >= kLiveDate ? ui::grdAlignCentre : ui::grdAlignLeft);
    }
    if (value) vflxRates_->ColCheckBox(kActive, true);
}

// There is no separate field for pending changes: disabling or enabling Apply anywhere else would
// change the answer.
bool frmChargeCodes::ChangesPending() const { return cmdApply_->isEnabled(); }

// The entry is marked for false as well as for true, so clearing Apply does not reset
// ChangedState. The 2 given by cmdNewCode_Click survives; any other value becomes 1.
void frmChargeCodes::ChangesPending(bool value) {
    if (auto rate = SelectedChargeCode(); rate && rate->ChangedState != 2) rate->ChangedState = 1;
    cmdApply_->setEnabled(value);
}

void frmChargeCodes::StatusText(const std::string& text) { stbStatus_->Panel_Text(1, Q(text)); }

void frmChargeCodes::Form_Load() {
    list_ = std::make_shared<colChargeCodes>();
    m_Refresh(true);
}

// The heading row, the -1 of Row_Of_ID, a row past the end and a call before Form_Load all give
// nothing, so callers need only test for null.
std::shared_ptr<clsChargeCode> frmChargeCodes::Rate_Of_Row(int row) const {
    if (row < 1 || row >= vflxRates_->Rows() || !list_) return nullptr;
    return list_->Item(static_cast<long>(vflxRates_->CellData(row, kCode).toInt()));
}

std::shared_ptr<clsChargeCode> frmChargeCodes::SelectedChargeCode() const {
    if (cancelled_) return nullptr;
    return Rate_Of_Row(vflxRates_->Row());
}

// Row numbers change with every rebuild while the entry keeps its ID, so callers remember the ID
// and look the row up afterwards. Gives -1 when the entry has no row, as when Show Live Only hides
// it.
int frmChargeCodes::Row_Of_ID(int id) const {
    for (int row = 1; row < vflxRates_->Rows(); ++row)
        if (vflxRates_->CellData(row, kCode).toInt() == id) return row;
    return -1;
}

// With busy_ set the row check neither validates nor displays, so the caller has to show the row
// itself. It leaves busy_ false, so do not call it while busy_ must stay set.
void frmChargeCodes::Make_Current(int row) {
    busy_ = true;
    vflxRates_->Row(row);
    busy_ = false;
    vflxRates_->scrollTo(vflxRates_->Model().index(vflxRates_->Model().Qt_Row(row), 0));
}

// Tests only unlocked boxes: the code counts just for a new code, and a past rate, with all its
// boxes locked, passes. Blanks alone count as empty. A refusal also disables New Code and Show
// Live Only, so the user cannot start another code or rebuild the grid from there.
bool frmChargeCodes::IsItemValid() {
    const auto refuse = [this](ui::TextBox& box, const char* message) {
        modGen::gSelect_Text(&box);
        vb::MsgBox(message, vb::vbExclamation | vb::vbOKOnly, Caption().toStdString());
        cmdNewCode_->setEnabled(false);
        chkLiveOnly_->setEnabled(false);
        return false;
    };
    if (!txtCode_->Locked() && vb::Trim(txtCode_->Text().toStdString()).empty())
        return refuse(*txtCode_, "A charge code must be specified.");
    if (!txtDescription_->Locked() && vb::Trim(txtDescription_->Text().toStdString()).empty())
        return refuse(*txtDescription_, "A charge code must have a description.");
    // Also undoes what cmdNewCode_Click switched off, so another code can be started once the
    // first one is valid.
    cmdNewCode_->setEnabled(true);
    chkLiveOnly_->setEnabled(true);
    return true;
}

// The answer goes back by reference, and both callers stop only on vbCancel.
void frmChargeCodes::Ask_On_Pending(int& answer) {
    answer = modGen::gfAsk_Save_Changes(*this);
    if (answer == vb::vbYes && IsItemValid()) m_Save_Changes();
}

// With true the list is read again through the two filters; with false the rows are rebuilt from
// memory, so edits and new rates are kept. A return inside the lambda leaves only the lambda.
void frmChargeCodes::m_Refresh(bool pblnRefresh) {
    controls::Trap(kObject_Name, "m_Refresh", [&] {
        if (pblnRefresh) {
            // Starting from vbNo lets the reload go on without a question when nothing is pending.
            int answer = vb::vbNo;
            if (ChangesPending()) Ask_On_Pending(answer);
            if (answer == vb::vbCancel) return;
            list_->DBLoadAll(txtCodeFilter_->Text().toStdString(), txtDescriptionFilter_->Text().toStdString());
            chkLiveOnly_->setEnabled(true);
            // Set directly, because ChangesPending(false) would mark a freshly loaded entry as
            // changed if the old current row still pointed at its ID.
            cmdApply_->setEnabled(false);
        }
        vflxRates_->Redraw(false);
        // Dropping and adding rows can move the current row, which must not set off validation or
        // a display halfway through.
        busy_ = true;
        vflxRates_->Rows(1);
        const bool live_only = chkLiveOnly_->Value() == ui::vbChecked;
        for (const auto& rate : *list_) {
            // Skipping entries makes rows and IDs differ: if entry 1 is past and entry 2 live,
            // entry 2 sits in row 1. That is why the ID is kept in the cell data.
            if (live_only && !rate->IsLive) continue;
            const int row = vflxRates_->AddItem({});
            Fill_Row(row, *rate);
        }
        // Has to be cleared before m_Display_Row, which returns at once while busy_ is set.
        busy_ = false;
        vflxRates_->Redraw(true);
        m_Display_Row();
        const int shown = vflxRates_->Rows() - 1;
        StatusText(shown == 1 ? "1 charge code loaded." : std::to_string(shown) + " charge codes loaded.");
    });
    // If the lambda ends early through a failure, busy_ is still set here, and the edit handlers
    // would stay silent from then on.
    busy_ = false;
}

void frmChargeCodes::Fill_Row(int row, const clsChargeCode& rate) {
    vflxRates_->CellData(row, kCode, rate.ID);
    vflxRates_->TextMatrix(row, kCode, Q(rate.Code));
    vflxRates_->TextMatrix(row, kDescription, Q(rate.Description));
    // The # places drop zeros, so 1234.50 reads 1,234.5 in the grid but 1234.50 in the edit box.
    vflxRates_->TextMatrix(row, kValue, Q(vb::Format(vb::Variant(rate.Value), "#,###.##")));
    // The picker's grid has no columns beyond the value, so these cells exist in maintenance only.
    if (allow_maintenace_) {
        vflxRates_->TextMatrix(row, kLiveDate, Short_Date(rate.LiveDate));
        vflxRates_->TextMatrix(row, kEndDate, rate.IsLive ? QStringLiteral("Live") : Short_Date(rate.LastDate));
        if (rate.IsLive) vflxRates_->Cell_Checked(row, kActive, rate.Active);
        else vflxRates_->Cell_Type(row, kActive, ui::Grid_Cell_Type::Read_Only);  // only live rates show the box
    }
    if (!rate.IsLive) vflxRates_->Model().Row_Value(row, Qt::BackgroundRole, controls::Colour(Sys_Colour::Button_Face));
}

// Zero, or the -1 of Row_Of_ID, means the current row, and failing that row 1. In an empty grid
// the row stays below 1 and Display blanks the boxes.
void frmChargeCodes::m_Display_Row(int plngRow) {
    if (busy_) return;
    int row = plngRow > 0 ? plngRow : vflxRates_->Row();
    if (row < 1 && vflxRates_->Rows() > 1) row = 1;
    if (row >= 1 && row < vflxRates_->Rows() && row != vflxRates_->Row()) Make_Current(row);
    Display(row);
}

// Takes the row as an argument because the grid may not have moved there yet. busy_ keeps the
// values set here from coming back through the Change handlers as edits; it is false afterwards,
// whatever it was before.
void frmChargeCodes::Display(int row) {
    busy_ = true;
    controls::Trap(kObject_Name, "m_Display_Row", [&] {
        using controls::Lock_Grey;
        const auto rate = Rate_Of_Row(row);
        if (!rate) {
            cmdNewRate_->setEnabled(false);
            lblEndDate_->setVisible(allow_maintenace_);
            dtEndDate_->setVisible(allow_maintenace_);
            for (ui::TextBox* box : {txtCode_, txtDescription_, txtValue_}) {
                box->Text(QString());
                Lock_Grey(*box, true);
            }
            dtLiveDate_->setEnabled(false);
            chkCodeIsActive_->setEnabled(false);
            return;
        }
        if (rate->IsLive) {
            if (rate->LiveDate < vb::Today()) cmdNewRate_->setEnabled(true);
            lblEndDate_->setVisible(false);
            dtEndDate_->setVisible(false);
            // The code stays locked even on a live rate; cmdNewCode_Click unlocks it after this
            // has run.
            Lock_Grey(*txtCode_, true);
            Lock_Grey(*txtDescription_, false);
            Lock_Grey(*txtValue_, false);
            dtLiveDate_->setEnabled(true);
            chkCodeIsActive_->setEnabled(true);
        } else {
            cmdNewRate_->setEnabled(false);
            lblEndDate_->setVisible(allow_maintenace_);
            dtEndDate_->setVisible(allow_maintenace_);
            for (ui::TextBox* box : {txtCode_, txtDescription_, txtValue_}) Lock_Grey(*box, true);
            dtLiveDate_->setEnabled(false);
            chkCodeIsActive_->setEnabled(false);
        }
        txtCode_->Text(Q(rate->Code));
        txtDescription_->Text(Q(rate->Description));
        txtValue_->Text(Q(vb::Format(vb::Variant(rate->Value), "0.00")));
        chkCodeIsActive_->Value(rate->Active ? ui::vbChecked : ui::vbUnchecked);
        // Rows of one code on one date give an earliest date past the live date.
        dtLiveDate_->MinDate(std::min(rate->EarliestDate, rate->LiveDate));
        dtLiveDate_->Value(vb::Variant(rate->LiveDate));
        dtEndDate_->Value(vb::Variant(rate->LastDate));
    });
    busy_ = false;
}

// A refused entry leaves Apply enabled, so the question comes up again at the next reload or
// close.
void frmChargeCodes::m_Save_Changes() {
    if (IsItemValid()) ChangesPending(false);
}

void frmChargeCodes::cmdNewCode_Click() {
    const auto rate = list_->New_Rate(vb::Variant(""));
    if (!rate) return;
    // Must come before ChangesPending(true), which would otherwise set the state to 1.
    rate->ChangedState = 2;
    m_Refresh(false);
    const int row = Row_Of_ID(rate->ID);
    m_Display_Row(row);
    // Follows m_Display_Row, since displaying an entry locks its code box.
    controls::Lock_Grey(*txtCode_, false);
    chkLiveOnly_->setEnabled(false);
    cmdNewCode_->setEnabled(false);
    cmdNewRate_->setEnabled(false);
    ChangesPending(true);
    if (row > 0) Make_Current(row);
    txtCode_->setFocus();
}

// The rebuild puts the new rate in its place in the list's order, so its row is known only through
// its ID. That row has to be current before ChangesPending(true), which marks the selected entry.
void frmChargeCodes::cmdNewRate_Click() {
    const auto current = SelectedChargeCode();
    if (!current) return;
    const auto rate = list_->New_Rate(vb::Variant(current->Code));
    if (!rate) return;
    m_Refresh(false);
    const int row = Row_Of_ID(rate->ID);
    if (row > 0) Make_Current(row);
    m_Display_Row(row);
    modGen::gSelect_Text(txtValue_);
    ChangesPending(true);
}

// Uses the same format as Fill_Row, so an edited cell looks the same after the next rebuild.
QString frmChargeCodes::Value_Text(const QString& text) const {
    return Q(vb::Format(vb::Variant(text.toStdString()), "#,###.##"));
}

// Each change of the text goes to cell and entry as typed, even when empty; the check waits for
// IsItemValid.
void frmChargeCodes::txtCode_Change() {
    if (busy_) return;
    const auto rate = SelectedChargeCode();
    if (!rate) return;
    vflxRates_->TextMatrix(vflxRates_->Row(), kCode, txtCode_->Text());
    rate->Code = txtCode_->Text().toStdString();
    ChangesPending(true);
}

void frmChargeCodes::txtDescription_Change() {
    if (busy_) return;
    const auto rate = SelectedChargeCode();
    if (!rate) return;
    const QString text = txtDescription_->Text();
    vflxRates_->TextMatrix(vflxRates_->Row(), kDescription, text);
    rate->Description = text.toStdString();
    // Every earlier rate of the code carries the code's description.
    for (long position = rate->ID - 1; position >= 1; --position) {
        const auto& earlier = list_->Item(position);
        if (earlier->Code != rate->Code) break;
        earlier->Description = rate->Description;
        earlier->ChangedState = 1;
    }
    const QString code = Q(rate->Code);
    // Goes by the code shown in the grid, since rows and IDs need not match while past rates are
    // hidden.
    for (int row = 1; row < vflxRates_->Rows(); ++row)
        if (vflxRates_->TextMatrix(row, kCode).compare(code, Qt::CaseInsensitive) == 0)
            vflxRates_->TextMatrix(row, kDescription, text);
    ChangesPending(true);
}

void frmChargeCodes::txtValue_Change() {
    if (busy_) return;
    const auto rate = SelectedChargeCode();
    if (!rate) return;
    // Read first: a text that is no number is reported and the rate keeps its value.
    const double value = controls::Amount_Of(txtValue_->Text());
    vflxRates_->TextMatrix(vflxRates_->Row(), kValue, Value_Text(txtValue_->Text()));
    // CCur keeps four decimals, so 12.344 is held in full while the cell shows 12.34.
    rate->Value = vb::CCur(vb::Variant(value));
    ChangesPending(true);
}

void frmChargeCodes::txtValue_LostFocus() {
    // A locked box belongs to a past rate or to no entry, and reformatting it must not count as an
    // edit.
    if (busy_ || txtValue_->Locked()) return;
    // busy_ is not set, so a Change raised by this runs txtValue_Change and the entry takes the
    // rounded amount: 12.344 becomes 12.34.
    txtValue_->Text(Q(vb::Format(vb::Variant(controls::Amount_Of(txtValue_->Text())), "0.00")));
}

// Only a live rate gets here by a click, because Display disables the box for the others.
void frmChargeCodes::chkCodeIsActive_Click() {
    if (busy_) return;
    const auto rate = SelectedChargeCode();
    if (!rate) return;
    const bool active = chkCodeIsActive_->Value() == ui::vbChecked;
    vflxRates_->Cell_Checked(vflxRates_->Row(), kActive, active);
    rate->Active = active;
    ChangesPending(true);
}

void frmChargeCodes::dtLiveDate_Change() {
    if (busy_) return;
    const auto rate = SelectedChargeCode();
    if (!rate || dtLiveDate_->Value().IsNull()) return;
    const vb::Date date = vb::DateOnly(dtLiveDate_->Value().Date());
    vflxRates_->TextMatrix(vflxRates_->Row(), kLiveDate, Short_Date(date));
    rate->LiveDate = date;
    // The rate before ends the day before this one starts: a live date of 10 March gives it 9
    // March. A PreviousRateID of 0 means there is none.
    if (rate->PreviousRateID > 0) list_->Item(static_cast<long>(rate->PreviousRateID))->LastDate = vb::DateAdd("d", -1, date);
    ChangesPending(true);
    const int id = rate->ID;
    // The previous rate's end date has changed too, so the whole grid is rebuilt. The pending mark
    // had to be set first, while the current row was still this entry's.
    m_Refresh(false);
    if (const int row = Row_Of_ID(id); row > 0) m_Display_Row(row);
    dtLiveDate_->setFocus();
}

void frmChargeCodes::chkLiveOnly_Click() {
    // Taken before the rebuild, which may leave another entry in the current row.
    const auto rate = SelectedChargeCode();
    m_Refresh(false);
    if (!rate) return;
    if (const int row = Row_Of_ID(rate->ID); row > 0) {
        vflxRates_->Row(row);  // a move as the user's, shown when the entry is valid
        vflxRates_->scrollTo(vflxRates_->Model().index(vflxRates_->Model().Qt_Row(row), 0));
    } else if (vflxRates_->Rows() > 1) {
        // The entry is now hidden, so the first row left takes its place.
        vflxRates_->Row(1);
    }
}

void frmChargeCodes::cmdOK_Click() {
    if (ChangesPending()) m_Save_Changes();
    // Hides and does not unload, so the list and the current row are still there when the caller
    // reads SelectedChargeCode.
    Hide();
}

void frmChargeCodes::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // Noted before the early return, because Form_Unload is not told how the window was closed.
    closing_by_user_ = UnloadMode == ui::vbFormControlMenu;
    if (!ChangesPending()) return;
    int answer = vb::vbNo;
    Ask_On_Pending(answer);
    if (answer == vb::vbCancel) Cancel = 1;
}

void frmChargeCodes::Form_Unload(int& /*Cancel*/) {
    // Done here and not in Form_QueryUnload, where the user can still cancel and keep the window
    // with its selection.
    if (closing_by_user_) cancelled_ = true;  // the close box leaves no selection
}

}  // namespace QX_Billing
