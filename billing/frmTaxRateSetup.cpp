// The tax-rate window.  Rates are fractions (0.175); the rate box shows
// and takes them as percentages.
#include "billing/frmTaxRateSetup.h"

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/clsTaxRate.h"
#include "billing/colTaxRates.h"
#include "billing/modGen.h"
#include "ui/CheckBox.h"
#include "ui/DTPicker.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Date.h"
#include "vb/Format.h"

namespace QX_Billing {

namespace {

// Loads the tax rates into a list of shared objects, shows them in a grid and lets the boxes below
// it edit the rate of the current row. Each data row carries its rate's ID in the code column, and
// the edit handlers find their object through that ID, so list_ holds the data and the grid is
// only a view of it. Moving to another row fills the boxes; an edit goes straight to the object
// and to its grid cell. The flag busy_ tells the two directions apart: while it is set, changes in
// the boxes come from the program and are ignored.
constexpr const char* kObject_Name = "frmTaxRateSetup";
// The grid's columns, in the order of the headings passed to Grid in the constructor; a column
// added or moved there has to be changed here too.
enum Col { kCode, kRate, kDescription, kLiveDate, kEndDate };

using controls::Sys_Colour;

QString Q(const std::string& text) { return QString::fromStdString(text); }
using controls::Short_Date;
// The percent sign in the format multiplies by 100, so the fraction goes in unchanged: 0.175 gives
// "17.5%".
QString Percent_Text(float rate) { return Q(vb::Format(vb::Variant(rate), "#.##%")); }

}  // namespace

// The handlers are connected after the controls are built and given their first state, so nothing
// set here reaches them. Controls whose parent is the frame are placed relative to the frame, not
// to the window.
frmTaxRateSetup::frmTaxRateSetup(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QString::fromLatin1(kObject_Name));
    Caption(QStringLiteral("Tax Rate Setup"));
    fraRates_ = Frame(this, "fraRates", QStringLiteral("Current Rates"), 120, 60, 5895, 5160);
    QWidget* f = fraRates_;
    vflxRates_ = Grid(f, "vflxRates",
                      {{"Tax Code", 900}, {"%", 780}, {"Description", 1980},
                       {"Active Date", 960, false, ui::grdAlignCentre}, {"End Date", 960, false, ui::grdAlignCentre}});
    ui::Place(*vflxRates_, 120, 300, 5655, 2880);
    chkActiveOnly_ = Check(f, "chkActiveOnly", QStringLiteral("Show Active Only"), 120, 3240, 2000, 285);
    Label(f, "lblCode", QStringLiteral("Tax Code:"), 120, 3645, 1000, 255);
    txtCode_ = Text_Box(f, "txtCode", 1200, 3600, 1500, 0, {}, 15);
    Lock_Grey(*txtCode_, true);
    Label(f, "lblRate", QStringLiteral("Rate%:"), 2880, 3645, 700, 255);
    txtRate_ = Text_Box(f, "txtRate", 3600, 3600, 900, 0, {}, 10);
    txtRate_->setAlignment(Qt::AlignRight);
    Label(f, "lblDescription", QStringLiteral("Description:"), 120, 4005, 1000, 255);
    txtDescription_ = Text_Box(f, "txtDescription", 1200, 3960, 4575, 0, {}, 50);
    lblLiveDate_ = Label(f, "lblLiveDate", QStringLiteral("Live Date:"), 120, 4365, 1000, 255);
    dtLiveDate_ = new ui::DTPicker(f);
    dtLiveDate_->setObjectName(QStringLiteral("dtLiveDate"));
    ui::Place(*dtLiveDate_, 1200, 4320, 1620, 315);
    lblEndDate_ = Label(f, "lblEndDate", QStringLiteral("End Date:"), 2880, 4365, 900, 255);
    dtEndDate_ = new ui::DTPicker(f);
    dtEndDate_->setObjectName(QStringLiteral("dtEndDate"));
    // The end date is for display only: it follows from the live date of the next rate, which
    // dtLiveDate_CloseUp works out.
    dtEndDate_->setEnabled(false);
    ui::Place(*dtEndDate_, 3780, 4320, 1620, 315);
    cmdNewCode_ = Button(f, "cmdNewCode", QStringLiteral("New Code"), 3180, 4680, 1215, 375);
    cmdNewRate_ = Button(f, "cmdNewRate", QStringLiteral("New Rate"), 4560, 4680, 1215, 375);

    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), 2160, 5340, 1215, 375);
    controls::Default_Button(*cmdOK_);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"), 3480, 5340, 1215, 375);
    Cancel_Button(cmdCancel_);
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("Apply"), 4800, 5340, 1215, 375);
    // The button's enabled state is itself the record of pending changes, so it has to start
    // disabled.
    cmdApply_->setEnabled(false);
    stbStatus_ = new ui::StatusBar(this);
    stbStatus_->setObjectName(QStringLiteral("stbStatus"));
    stbStatus_->Add_Panel();
    ui::Place(*stbStatus_, 0, 5820, 6135, 330);
    resize(ui::Twips_To_Pixels(6135), ui::Twips_To_Pixels(6150));

    const auto on = [this](auto* sender, auto signal, const char* procedure, void (frmTaxRateSetup::*handler)()) {
        controls::On(this, sender, signal, kObject_Name, procedure, handler);
    };
    on(chkActiveOnly_, &ui::CheckBox::Click, "chkActiveOnly_Click", &frmTaxRateSetup::chkActiveOnly_Click);
    on(cmdNewCode_, &QPushButton::clicked, "cmdNewCode_Click", &frmTaxRateSetup::cmdNewCode_Click);
    on(cmdNewRate_, &QPushButton::clicked, "cmdNewRate_Click", &frmTaxRateSetup::cmdNewRate_Click);
    on(txtCode_, &ui::TextBox::Change, "txtCode_Change", &frmTaxRateSetup::txtCode_Change);
    on(txtDescription_, &ui::TextBox::Change, "txtDescription_Change", &frmTaxRateSetup::txtDescription_Change);
    on(txtRate_, &ui::TextBox::Change, "txtRate_Change", &frmTaxRateSetup::txtRate_Change);
    on(dtLiveDate_, &ui::DTPicker::Change, "dtLiveDate_CloseUp", &frmTaxRateSetup::dtLiveDate_CloseUp);
    // Only a change of row refills the boxes; moving between the columns of one row would
    // otherwise rewrite what the user is typing.
    connect(&vflxRates_->Events(), &ui::Grid_Events::RowColChange, this, [this](int last_row, int) {
        if (vflxRates_->Row() != last_row) m_Display_Row();
    });
    // The edits are already in the objects by now, so nothing is copied here.
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        user_canceled_ = false;
        ChangesPending(false);
    });
    connect(cmdOK_, &QPushButton::clicked, this, [this] {
        user_canceled_ = false;
        Hide();
    });
    // Cancel leaves user_canceled_ as it stands: still true unless Apply or OK was pressed since
    // m_Setup.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Hide(); });
}

frmTaxRateSetup::~frmTaxRateSetup() = default;

// No separate flag exists, so code that enables or disables the Apply button directly also changes
// this answer.
bool frmTaxRateSetup::ChangesPending() const { return cmdApply_->isEnabled(); }

void frmTaxRateSetup::ChangesPending(bool value) {
    cmdApply_->setEnabled(value);
    if (value) StatusText("Changes pending.");
}

// The code box is greyed for both values, because a code is typed only for a new entry;
// cmdNewCode_Click opens the box itself after the row has been displayed.
void frmTaxRateSetup::Locked(bool value) {
    locked_ = value;
    controls::Lock_Grey(*txtCode_, true);
    controls::Lock_Grey(*txtRate_, value);
    controls::Lock_Grey(*txtDescription_, value);
    dtLiveDate_->setEnabled(!value);
}

void frmTaxRateSetup::StatusText(const std::string& text) { stbStatus_->Panel_Text(1, Q(text)); }

void frmTaxRateSetup::Form_Load() { m_Setup(); }

// Sets the live-date picker's limits, then loads a new list and fills the grid from it. Running it
// again replaces list_, and edits held only in the old list go with it.
void frmTaxRateSetup::m_Setup() {
    controls::Trap(kObject_Name, "m_Setup", [this] {
        StatusText("Ready.");
        // Setting the picker can raise its Change signal, which dtLiveDate_CloseUp would take for
        // an edit by the user.
        busy_ = true;
        dtLiveDate_->MinDate(vb::DateSerial(1997, 1, 1));
        dtLiveDate_->MaxDate(vb::DateAdd("d", 1000, vb::Today()));
        dtLiveDate_->Value(vb::Variant(vb::Today()));
        busy_ = false;
        user_canceled_ = true;
        list_ = std::make_shared<colTaxRates>();
        list_->DBLoadAll();
        m_Refresh();
    });
    // Repeated outside the trapped part, so that an error between the two assignments cannot leave
    // the edit handlers switched off.
    busy_ = false;
}

// Row 0 is the heading, so data rows start at 1. Gives null on the heading, outside the grid or
// before the list is loaded; callers have to test for it.
std::shared_ptr<clsTaxRate> frmTaxRateSetup::Current_Rate() const {
    const int row = vflxRates_->Row();
    if (row < 1 || row >= vflxRates_->Rows() || !list_) return nullptr;
    return list_->Item(vb::Variant(static_cast<std::int32_t>(vflxRates_->CellData(row, kCode).toInt())));
}

// Gives -1 when no row carries the ID, as for an inactive rate while only active ones are shown.
// Callers therefore test for a row above 0.
int frmTaxRateSetup::Row_Of_ID(int id) const {
    for (int row = 1; row < vflxRates_->Rows(); ++row)
        if (vflxRates_->CellData(row, kCode).toInt() == id) return row;
    return -1;
}

void frmTaxRateSetup::m_Refresh() {
    controls::Trap(kObject_Name, "m_Refresh", [this] {
        const bool active_only = chkActiveOnly_->Value() == ui::vbChecked;
        vflxRates_->Redraw(false);
        // Keeps the heading row and drops the data rows, which are then added again from list_.
        vflxRates_->Rows(1);
        for (const auto& rate : *list_) {
            if (active_only && !rate->IsActive) continue;
            const int row = vflxRates_->AddItem({Q(rate->Code), Percent_Text(rate->Rate), Q(rate->Description),
                                                 Short_Date(rate->LiveDate),
                                                 rate->IsActive ? QStringLiteral("Active") : Short_Date(rate->LastDate)});
            // This ID is the only link from a row back to its object; without it Current_Rate and
            // Row_Of_ID could not find the rate.
            vflxRates_->CellData(row, kCode, rate->ID);
            if (!rate->IsActive)
                for (int c = kCode; c <= kEndDate; ++c)
                    vflxRates_->CellBackColor(row, c, controls::Colour(Sys_Colour::Button_Face));
        }
        vflxRates_->Redraw(true);
    });
}

// Copies the current row's rate into the boxes and sets which of them can be edited. An inactive
// rate is locked and shows its end date; an active one is open and hides it.
void frmTaxRateSetup::m_Display_Row() {
    busy_ = true;
    controls::Trap(kObject_Name, "m_Display_Row", [this] {
        const auto rate = Current_Rate();
        if (!rate) return;
        if (rate->IsActive) {
            Locked(false);
            if (rate->LiveDate < vb::Today()) cmdNewRate_->setEnabled(true);
            lblEndDate_->setVisible(false);
            dtEndDate_->setVisible(false);
        } else {
            Locked(true);
            cmdNewRate_->setEnabled(false);
            lblEndDate_->setVisible(true);
            dtEndDate_->setVisible(true);
        }
        txtCode_->Text(Q(rate->Code));
        txtDescription_->Text(Q(rate->Description));
        // The box takes two fixed decimals and no percent sign: 0.175 shows here as "17.50", but
        // as "17.5%" in the grid.
        txtRate_->Text(Q(vb::Format(vb::Variant(static_cast<double>(rate->Rate) * 100), "0.00")));
        // The limit belongs to the rate and is moved before the value, since the limit left by the
        // previous row may lie after this rate's live date.
        dtLiveDate_->MinDate(rate->EarliestDate);
        dtLiveDate_->Value(vb::Variant(rate->LiveDate));
        dtEndDate_->Value(vb::Variant(rate->LastDate));
    });
    // The early return above leaves only the lambda, so the flag is cleared on that path as well.
    busy_ = false;
}

// Rebuilds the grid so that the new rate can be found by its ID, then makes its row current and
// scrolls to it. If the rate has no row, the current row stays and is displayed again.
void frmTaxRateSetup::Show_New(const clsTaxRate& rate) {
    m_Refresh();
    if (const int row = Row_Of_ID(rate.ID); row > 0) {
        vflxRates_->Row(row);
        vflxRates_->scrollTo(vflxRates_->Model().index(vflxRates_->Model().Qt_Row(row), 0));
    }
    // Called directly as well, because the RowColChange handler does nothing when the row number
    // is the same as before.
    m_Display_Row();
}

void frmTaxRateSetup::chkActiveOnly_Click() {
    fraRates_->Caption(chkActiveOnly_->Value() == ui::vbChecked ? QStringLiteral("Current Rates (Active Only)")
                                                                 : QStringLiteral("Current Rates"));
    m_Refresh();
}

void frmTaxRateSetup::cmdNewCode_Click() {
    const auto rate = list_->New_Rate(vb::Variant(""));
    if (!rate) return;
    Show_New(*rate);
    // Has to follow Show_New, whose m_Display_Row greys the code box again through Locked.
    controls::Lock_Grey(*txtCode_, false);
    txtCode_->Text(QStringLiteral("NEW"));  // as any edit: the new code's Code, shown in the grid
    txtCode_->setFocus();
    // Selects the three letters of "NEW", so that the first key typed replaces them.
    txtCode_->SelStart(0);
    txtCode_->SelLength(3);
    cmdNewCode_->setEnabled(false);
    cmdNewRate_->setEnabled(false);
    ChangesPending(true);
}

// Passes on the current row's code, so the new rate is made for that same code.
void frmTaxRateSetup::cmdNewRate_Click() {
    const auto current = Current_Rate();
    if (!current) return;
    const auto rate = list_->New_Rate(vb::Variant(current->Code));
    if (!rate) return;
    Show_New(*rate);
    ChangesPending(true);
}

// Runs at each change of the text, so the object and the grid cell follow the box as the user
// types.
void frmTaxRateSetup::txtCode_Change() {
    if (busy_) return;
    const auto rate = Current_Rate();
    if (!rate) return;
    vflxRates_->TextMatrix(vflxRates_->Row(), kCode, txtCode_->Text());
    rate->Code = txtCode_->Text().toStdString();
    ChangesPending(true);
}

void frmTaxRateSetup::txtDescription_Change() {
    if (busy_) return;
    const auto rate = Current_Rate();
    if (!rate) return;
    vflxRates_->TextMatrix(vflxRates_->Row(), kDescription, txtDescription_->Text());
    rate->Description = txtDescription_->Text().toStdString();
    ChangesPending(true);
}

// A typed "17.5" is stored as 0.175 and the grid cell becomes "17.5%". The box itself keeps the
// text as typed.
void frmTaxRateSetup::txtRate_Change() {
    if (busy_) return;
    const auto rate = Current_Rate();
    if (!rate) return;
    // Read first: a text that is no number is reported and the rate keeps its value.
    rate->Rate = static_cast<float>(controls::Amount_Of(txtRate_->Text()) / 100);
    vflxRates_->TextMatrix(vflxRates_->Row(), kRate, Percent_Text(rate->Rate));
    ChangesPending(true);
}

void frmTaxRateSetup::dtLiveDate_CloseUp() {
    if (busy_) return;
    const auto rate = Current_Rate();
    if (!rate || dtLiveDate_->Value().IsNull()) return;
    // Drops any time of day, so the stored live date is a whole day.
    const vb::Date date = vb::DateOnly(dtLiveDate_->Value().Date());
    vflxRates_->TextMatrix(vflxRates_->Row(), kLiveDate, Short_Date(date));
    rate->LiveDate = date;
    // An ID below 1 means that no earlier rate exists. Otherwise the earlier rate ends the day
    // before this one starts: a live date of 1 April gives it a last date of 31 March.
    if (rate->PreviousRateID >= 1) {
        if (const auto previous = list_->Item(vb::Variant(rate->PreviousRateID))) {
            previous->LastDate = vb::DateAdd("d", -1, date);
            // The earlier rate may have no row under the active-only filter; its object has been
            // updated by then in either case.
            if (const int row = Row_Of_ID(previous->ID); row > 0)
                vflxRates_->TextMatrix(row, kEndDate, Short_Date(previous->LastDate));
        }
    }
}

}  // namespace QX_Billing
