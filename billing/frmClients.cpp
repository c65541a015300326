// The client billing window.  Choices of this build where the design left
// them open: a cancelled pick keeps the shown client and its id (so the
// charge set-up never opens for client 0); the charge-code button and the
// four options stay disabled until a record is shown; the summary level
// offers its four items once a client is shown; every handler reports its
// errors through HandleError instead of ending the host.
#include "billing/frmClients.h"

#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/clsBillingServices.h"
#include "billing/clsChargeCode.h"
#include "billing/clsClientBillingDetail.h"
#include "billing/clsDataServices.h"
#include "billing/colChargeCodes.h"
#include "billing/colTaxRates.h"
#include "billing/frmChargeSetup.h"
#include "billing/frmInvoiceSchedule.h"
#include "billing/mdHVBilling.h"
#include "billing/modGen.h"
#include "ui/ComboBox.h"
#include "ui/Frame.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace QX_Billing {

namespace {

// Shows and edits the billing details of one client. Picking a client loads its record into
// SelectedClient_, and m_Refresh then copies the record to the controls, or blanks and locks them
// when there is no record. Edits of the billing address and initial balance go straight back to
// that record through the Change handlers, which stay quiet while m_blnRefreshing is set. The
// enabled state of cmdApply doubles as the mark for pending changes. The two charge options decide
// which boxes are readable and whether a charge code can be searched for.
constexpr const char* kObject_Name = "frmClients";
// Separates the lines in the two multi-line address boxes.
const QString kCrLf = QStringLiteral("\r\n");

using controls::Sys_Colour;

// Reads the record's text as UTF-8, as fromStdString does.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The Build methods must run before Connect_Events, because the control pointers have no value
// until then. Connecting last also means that the starting values set while building run none of
// this window's handlers.
frmClients::frmClients(QWidget* parent) : ui::Form(parent) {
    setObjectName(QString::fromLatin1(kObject_Name));
    Caption(QStringLiteral("Client Detail (No Client Selected)"));
    Build_Contact_Frame();
    Build_Defaults_Frame();
    Build_Charge_Frames();
    using controls::Button;
    Command1_ = Button(this, "Command1", QStringLiteral("Help"), 120, 6840, 1215, 375);
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), 5400, 6840, 1215, 375);
    controls::Default_Button(*cmdOK_);
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("Cancel"), 6750, 6840, 1215, 375);
    Cancel_Button(cmdCancel_);
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("Apply"), 8100, 6840, 1215, 375);
    // Disabled means that no change is pending; see ChangesPending.
    cmdApply_->setEnabled(false);
    resize(ui::Twips_To_Pixels(9495), ui::Twips_To_Pixels(7350));
    Connect_Events();
}

// The left half shows the client's own details in grey boxes, and the right half holds the billing
// details, which can be edited once a record is shown.
void frmClients::Build_Contact_Frame() {
    using namespace controls;
    fraMain_ = Frame(this, "fraMain", QStringLiteral("Contact Details"), 120, 60, 9255, 3900);
    QWidget* f = fraMain_;
    const auto grey_box = [f](const char* name, int left, int top, int width) { return Grey_Box(f, name, left, top, width); };
    // The multi-line counterpart of grey_box, except that it leaves the box unlocked: the client
    // address is locked right after it is made, while the billing address follows
    // Lock_Billing_Boxes.
    const auto multi = [f](const char* name, int left, int top, int width, int height) {
        auto* box = new ui::MultiLine_TextBox(f);
        box->setObjectName(QString::fromLatin1(name));
        box->ScrollBars(ui::vbVertical);
        ui::Place(*box, left, top, width, height);
        return box;
    };
    Label(f, "lblClientName", QStringLiteral("Client Name:"), 120, 330, 1650, 255);
    txtClientName_ = grey_box("txtClientName", 1800, 300, 2400);
    cmdSelectClient_ = Button(f, "cmdSelectClient", QStringLiteral("..."), 4230, 300, 345, 315);
    cmdSelectClient_->setToolTip(QStringLiteral("Select Client"));
    Label(f, "lblClientAddress", QStringLiteral("Client Address:"), 120, 690, 1650, 255);
    txtClientAddress_ = multi("txtClientAddress", 1800, 660, 2775, 1140);
    Lock_Grey(*txtClientAddress_, true);
    txtClientPostalCode_ = grey_box("txtClientPostalCode", 1800, 1860, 1500);
    Label(f, "lblClientContact", QStringLiteral("Client Contact:"), 120, 2250, 1650, 255);
    txtClientContact_ = grey_box("txtClientContact", 1800, 2220, 2775);
    Label(f, "lblContactTelephone", QStringLiteral("Contact Telephone:"), 120, 2610, 1650, 255);
    txtClientTelephone_ = grey_box("txtClientTelephone", 1800, 2580, 2775);
    Label(f, "lblContactEmail", QStringLiteral("Contact Email:"), 120, 2970, 1650, 255);
    txtClientEmail_ = grey_box("txtClientEmail", 1800, 2940, 2775);

    Label(f, "lblBillingAddress", QStringLiteral("Billing Address:"), 4740, 330, 1700, 255);
    txtBillingAddress_ = multi("txtBillingAddress", 6480, 300, 2640, 1200);
    txtBillingAddress_->MaxLength(260);
    Label(f, "lblBillingPostalCode", QStringLiteral("Billing Postal Code:"), 4740, 1590, 1700, 255);
    txtBillingPostcode_ = Text_Box(f, "txtBillingPostcode", 6480, 1560, 1500, 0, {}, 15);
    Label(f, "lblBillingContact", QStringLiteral("Billing Contact:"), 4740, 1950, 1700, 255);
    txtBillingContact_ = Text_Box(f, "txtBillingContact", 6480, 1920, 2640, 0, {}, 50);
    Label(f, "lblBillingTelephone", QStringLiteral("Billing Telephone:"), 4740, 2310, 1700, 255);
    txtBillingTelephone_ = Text_Box(f, "txtBillingTelephone", 6480, 2280, 2640, 0, {}, 30);
    Label(f, "lblBillingFax", QStringLiteral("Billing Fax:"), 4740, 2670, 1700, 255);
    txtBillingFax_ = Text_Box(f, "txtBillingFax", 6480, 2640, 2640, 0, {}, 30);
    Label(f, "lblBillingEmail", QStringLiteral("Billing Email:"), 4740, 3030, 1700, 255);
    txtBillingEmail_ = Text_Box(f, "txtBillingEmail", 6480, 3000, 2640, 0, {}, 50);
    cmdCopyDetails_ = Button(f, "cmdCopyDetails", QStringLiteral("Copy to Billing Details"), 1800, 3360, 2775, 375);
    // Enabled by the first successful pick in cmdSelectClient_Click and not disabled again after
    // that.
    cmdCopyDetails_->setEnabled(false);
}

void frmClients::Build_Defaults_Frame() {
    using namespace controls;
    fraDefaults_ = Frame(this, "fraDefaults", QStringLiteral("Billing Defaults"), 120, 4020, 4560, 2700);
    QWidget* f = fraDefaults_;
    Label(f, "lblInitialBalance", QStringLiteral("Initial balance:"), 120, 330, 1650, 255);
    txtInititalBalance_ = Text_Box(f, "txtInititalBalance", 1800, 300, 1380, 0, QStringLiteral("0.00"));
    txtInititalBalance_->setAlignment(Qt::AlignRight);
    Label(f, "lblSummaryLevel", QStringLiteral("Summary Level:"), 120, 690, 1650, 255);
    cboSummaryLevel_ = Combo(f, "cboSummaryLevel", 1800, 660, 2000);
    // m_Refresh empties this list while there is no client, and Show_Record adds the same four
    // levels again. A change to the levels has to be made in both places.
    for (const char* level : {"Project", "Phase", "Task", "Resource"}) cboSummaryLevel_->AddItem(QString::fromLatin1(level));
    Label(f, "lblTaxRate", QStringLiteral("Tax Rate:"), 120, 1050, 1650, 255);
    cboTax_ = Combo(f, "cboTax", 1800, 1020, 2640);
    Label(f, "lblInvoiceSchedule", QStringLiteral("Invoice Schedule:"), 120, 1410, 1650, 255);
    txtInvoiceSchedule_ = Text_Box(f, "txtInvoiceSchedule", 1800, 1380, 1560, 0, QStringLiteral("Periodic"));
    // The text is fixed at Periodic: Lock_Billing_Boxes leaves this box out, so it stays locked
    // with a client shown too.
    Lock_Grey(*txtInvoiceSchedule_, true);
    cmdSetupInvoiceSchedule_ = Button(f, "cmdSetupInvoiceSchedule", QStringLiteral("Setup"), 3450, 1350, 990, 375);
    Label(f, "lblCurrencySymbol", QStringLiteral("Currency Symbol:"), 120, 1770, 1650, 255);
    txtCurrnecySymbol_ = Text_Box(f, "txtCurrnecySymbol", 1800, 1740, 690, 0, {}, 5);
    cmdCharging_ = Button(f, "cmdCharging", QStringLiteral("Complex Charge Setup"), 1800, 2160, 2640, 375);
    // m_Refresh enables it only after a record has been shown, so the charge set-up opens with the
    // id of a loaded client.
    cmdCharging_->setEnabled(false);
}

void frmClients::Build_Charge_Frames() {
    using namespace controls;
    fraCharge_ = Frame(this, "fraCharge", QStringLiteral("Time Charge Defaults"), 4800, 4020, 4575, 1560);
    QWidget* f = fraCharge_;
    const auto grey_box = [f](const char* name, int left, int top, int width, const char* text) {
        return Grey_Box(f, name, left, top, width, QString::fromLatin1(text));
    };
    optChargeCode_ = Option(f, "optChargeCode", QStringLiteral("Charge Code:"), 120, 300, 1560, 315);
    // Chosen before the handlers are connected, so optChargeCode_Click does not run for it. Choose
    // allows for an option that is already on in this way.
    optChargeCode_->Value(true);
    txtChargeCode_ = grey_box("txtChargeCode", 1710, 300, 900, "C001");
    cmdFindChargeCode_ = Button(f, "cmdFindChargeCode", QStringLiteral("..."), 2640, 300, 345, 315);
    txtChargeCodeValue_ = grey_box("txtChargeCodeValue", 3030, 300, 1410, "0.00");
    txtChargeCodeValue_->setAlignment(Qt::AlignRight);
    txtChargeCodeDescription_ = grey_box("txtChargeCodeDescription", 1710, 660, 2730, "Standard Charge Code");
    optDailyRate_ = Option(f, "optDailyRate", QStringLiteral("Daily Rate:"), 120, 1080, 1560, 315);
    txtDailyRate_ = grey_box("txtDailyRate", 1710, 1080, 900, "0.00");
    txtDailyRate_->setAlignment(Qt::AlignRight);
    // Drawn in the button face colour, the figure merges with the grey box. optDailyRate_Click
    // makes it readable by switching to the button text colour; the day hours below work the same
    // way.
    Fore_Color(*txtDailyRate_, Sys_Colour::Button_Face);
    Label(f, "lblDayHours", QStringLiteral("Day Hours:"), 2700, 1110, 1000, 255);
    txtDayHours_ = grey_box("txtDayHours", 3720, 1080, 720, "07:30");
    txtDayHours_->setAlignment(Qt::AlignCenter);
    // Five characters are just enough for a time such as 07:30.
    txtDayHours_->MaxLength(5);
    Fore_Color(*txtDayHours_, Sys_Colour::Button_Face);

    fraExpense_ = Frame(this, "fraExpense", QStringLiteral("Expense Charge Defaults"), 4800, 5700, 4575, 1020);
    optExpenseBillAll_ = Option(fraExpense_, "optExpenseBillAll", QStringLiteral("Bill All Expense"), 120, 360, 2040, 315);
    optExpenseBillAll_->Value(true);
    optExpenseNotBilled_ =
        Option(fraExpense_, "optExpenseNotBilled", QStringLiteral("Expense Not Billed"), 2280, 360, 2160, 315);
}

// Handlers go through controls::On, which gets the window and procedure names to report an error
// under. The plain connect calls are for small lambdas that need no such name.
void frmClients::Connect_Events() {
    const auto on = [this](auto* sender, auto signal, const char* procedure, void (frmClients::*handler)()) {
        controls::On(this, sender, signal, kObject_Name, procedure, handler);
    };
    on(cmdSelectClient_, &QPushButton::clicked, "cmdSelectClient_Click", &frmClients::cmdSelectClient_Click);
    on(optChargeCode_, &ui::OptionButton::Click, "optChargeCode_Click", &frmClients::optChargeCode_Click);
    on(optDailyRate_, &ui::OptionButton::Click, "optDailyRate_Click", &frmClients::optDailyRate_Click);
    on(cmdFindChargeCode_, &QPushButton::clicked, "cmdFindChargeCode_Click", &frmClients::cmdFindChargeCode_Click);
    on(cmdCopyDetails_, &QPushButton::clicked, "cmdCopyDetails_Click", &frmClients::cmdCopyDetails_Click);
    on(txtBillingAddress_, &ui::MultiLine_TextBox::Change, "txtBillingAddress_Change", &frmClients::txtBillingAddress_Change);
    on(txtInititalBalance_, &ui::TextBox::Change, "txtInititalBalance_Change", &frmClients::txtInititalBalance_Change);
    on(cmdCharging_, &QPushButton::clicked, "cmdCharging_Click", &frmClients::cmdCharging_Click);
    on(cmdSetupInvoiceSchedule_, &QPushButton::clicked, "cmdSetupInvoiceSchedule_Click",
       &frmClients::cmdSetupInvoiceSchedule_Click);
    connect(txtInititalBalance_, &ui::TextBox::KeyPress, this, [this](std::int16_t& key) {
        // The key arrives by reference, so the value returned here replaces the one typed. The
        // helper gets the present text and the caret position, since whether a character fits
        // depends on where it would land.
        key = modGen::gfDecimal_KeyPress(key, txtInititalBalance_->Text().toStdString(), 2,
                                         static_cast<std::int16_t>(txtInititalBalance_->SelStart()));
    });
    // The lambda captures the box pointer by value; a reference to the loop variable would dangle
    // once the loop ends.
    for (ui::TextBox* box : {txtBillingContact_, txtBillingEmail_, txtBillingFax_, txtBillingPostcode_,
                             txtBillingTelephone_, txtCurrnecySymbol_, txtDayHours_, txtInititalBalance_})
        connect(box, &ui::TextBox::GotFocus, this, [box] { modGen::gSelect_Text(box); });
    // Neither button touches the record: address and balance edits reached it as they were typed,
    // so OK and Cancel both just hide the window.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Hide(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Hide(); });
}

// There is no separate flag. Enabling or disabling cmdApply anywhere else would also change
// whether cmdSelectClient_Click asks about saving.
void frmClients::ChangesPending(bool value) { cmdApply_->setEnabled(value); }
bool frmClients::ChangesPending() const { return cmdApply_->isEnabled(); }

// No client has been picked when the window first loads, so m_Refresh takes its no-client path and
// empties and locks the controls.
void frmClients::Form_Load() {
    controls::Trap(kObject_Name, "Form_Load", [this] {
        m_Refresh();
        Enable_Options(false);
    });
}

void frmClients::Enable_Options(bool enabled) {
    for (ui::OptionButton* option : {optChargeCode_, optExpenseNotBilled_, optExpenseBillAll_, optDailyRate_})
        option->setEnabled(enabled);
    // The search button is only ever disabled here. Enabling it depends on which option is chosen,
    // so that is left to optChargeCode_Click.
    if (!enabled) cmdFindChargeCode_->setEnabled(false);
}

// Unlocking also restores the window background, so a box's colour tells whether it can be edited.
// The day hours are not covered here; Show_Record unlocks them for clients on a daily rate.
void frmClients::Lock_Billing_Boxes(bool locked) {
    using controls::Lock_Grey;
    for (ui::ComboBox* combo : {cboSummaryLevel_, cboTax_}) {
        combo->Locked(locked);
        controls::Back_Color(*combo, locked ? Sys_Colour::Button_Face : Sys_Colour::Window_Background);
    }
    Lock_Grey(*txtBillingAddress_, locked);
    for (ui::TextBox* box : {txtBillingPostcode_, txtBillingContact_, txtBillingEmail_, txtBillingTelephone_,
                             txtBillingFax_, txtCurrnecySymbol_, txtInititalBalance_})
        Lock_Grey(*box, locked);
}

void frmClients::m_Refresh() {
    // Filling the boxes raises their Change events. Without this flag the handlers would write the
    // text back to the record and mark a change the user never made.
    m_blnRefreshing = true;
    // The flag goes however the refresh ends.
    struct Clear_Flag {
        bool& flag;
        // Runs on the early return and on an exception as well. A flag left set would silence the
        // Change handlers for good.
        ~Clear_Flag() { flag = false; }
    } clear{m_blnRefreshing};
    // Reached at load, and also when a client was picked but its record came back null. In the
    // second case the name box and caption keep the picked name, as they are not cleared here.
    if (!SelectedClient_) {
        cboSummaryLevel_->Clear();
        cboTax_->Clear();
        for (ui::TextBox* box : {txtClientPostalCode_, txtBillingPostcode_, txtBillingContact_, txtBillingEmail_,
                                 txtBillingTelephone_, txtBillingFax_, txtClientEmail_, txtClientContact_,
                                 txtClientTelephone_, txtCurrnecySymbol_, txtInititalBalance_})
            box->Text(QString());
        txtClientAddress_->Text(QString());
        txtBillingAddress_->Text(QString());
        cmdCharging_->setEnabled(false);
        Enable_Options(false);
        Lock_Billing_Boxes(true);
        return;
    }
    Enable_Options(true);
    // Comes before the two calls below, so if filling the controls throws, the charge set-up
    // button and the locks stay as they were.
    Show_Record();
    cmdCharging_->setEnabled(true);
    Lock_Billing_Boxes(false);
}

// Needs a record and needs m_blnRefreshing to be set, so call it through m_Refresh only. Otherwise
// setting the billing address would split and store it again.
void frmClients::Show_Record() {
    const clsClientBillingDetail& client = *SelectedClient_;
    cboSummaryLevel_->Clear();
    for (const char* level : {"Project", "Phase", "Task", "Resource"}) cboSummaryLevel_->AddItem(QString::fromLatin1(level));
    cboTax_->Clear();
    // Stays -1, meaning no selection, when no active rate has the client's tax code. An inactive
    // rate is not listed, so a client still carrying its code shows no rate.
    int chosen = -1;
    if (mdHVBilling::gcolTaxRates) {
        for (const auto& rate : *mdHVBilling::gcolTaxRates) {
            if (!rate->IsActive) continue;
            const int index = cboTax_->AddItem(Q(rate->Description));
            if (rate->Code == client.TaxCode) chosen = index;  // the last match wins
        }
    }
    cboTax_->ListIndex(chosen);

    // The postal code becomes the last line of the address as well as filling its own box.
    // cmdCopyDetails_Click relies on this when it takes the code out again.
    txtClientAddress_->Text(Q(client.ClientAddress) + kCrLf + Q(client.ClientPostalCode));
    QString billing = Q(client.BillingAddress1);
    // Blank lines are left out, so Mill House, an empty line and Leeds show as two lines with no
    // gap. The first line is taken as it is, blank or not.
    for (const std::string* line : {&client.BillingAddress2, &client.BillingAddress3, &client.BillingAddress4,
                                    &client.BillingAddress5})
        if (!vb::Trim(*line).empty()) billing += kCrLf + Q(*line);
    txtBillingAddress_->Text(billing);
    txtBillingPostcode_->Text(Q(client.BillingPostalCode));
    txtBillingContact_->Text(Q(client.BillingContactName));
    txtBillingEmail_->Text(Q(client.BillingContactEmail));
    txtBillingTelephone_->Text(Q(client.BillingContactTelephone));
    txtBillingFax_->Text(Q(client.BillingContactFax));
    txtClientPostalCode_->Text(Q(client.ClientPostalCode));
    txtClientEmail_->Text(Q(client.ClientContactEmail));
    txtClientContact_->Text(Q(client.ClientContact));
    txtClientTelephone_->Text(Q(client.ClientContactTelephone));
    txtCurrnecySymbol_->Text(Q(client.CurrencySymbol));
    // Two decimals without thousands separators: 1234.5 shows as 1234.50.
    txtInititalBalance_->Text(Q(vb::Format(vb::Variant(client.InitialBalance), "0.00")));

    // An empty default charge code is what marks a client as charged by daily rate; no other field
    // is asked.
    if (!client.DefaultChargeCode.empty()) {
        Choose(*optChargeCode_);
        // Only Code is set for the lookup. The description and value shown come from the object
        // after GetActiveCode has returned true.
        auto code = std::make_shared<clsChargeCode>();
        code->Code = client.DefaultChargeCode;
        if (mdHVBilling::gcolChargeCodes && mdHVBilling::gcolChargeCodes->GetActiveCode(code))
            Show_Charge_Code(code->Code, code->Description, code->Value.To_Double());
    } else {
        Choose(*optDailyRate_);
        // DayHours is converted from minutes, so 450 stands for seven and a half hours.
        txtDayHours_->Text(Q(modGen::gfConvert_Minutes_HHMM(vb::CLng(vb::Variant(client.DayHours)))));
        controls::Lock_Grey(*txtDayHours_, false);
    }
}

// Setting an option that is already on raises no Click, so its rule would be skipped when two
// clients in a row use the same kind of charge. In that case the handler is called directly,
// inside a Trap with the same procedure name, so that an error is reported as if the user had
// clicked.
void frmClients::Choose(ui::OptionButton& option) {
    if (!option.Value()) {
        option.Value(true);  // its Click applies the rule
        return;
    }
    controls::Trap(kObject_Name, &option == optChargeCode_ ? "optChargeCode_Click" : "optDailyRate_Click", [&] {
        if (&option == optChargeCode_) optChargeCode_Click();
        else optDailyRate_Click();
    });
}

// Fills the three charge-code boxes for both the shown record and a fresh search. It sets no
// colours: the text stays invisible if the option rule has hidden it, so the caller must see to
// that.
void frmClients::Show_Charge_Code(const std::string& code, const std::string& description, double value) {
    txtChargeCode_->Text(Q(code));
    txtChargeCode_->setToolTip(Q("Code: " + code));
    txtChargeCodeDescription_->Text(Q(description));
    txtChargeCodeDescription_->setToolTip(Q("Code Description: " + description));
    txtChargeCodeValue_->Text(Q(vb::Format(vb::Variant(value), "0.00")));
}

void frmClients::cmdSelectClient_Click() {
    // Asked before the picker opens, so Cancel leaves the window exactly as it is.
    if (ChangesPending()) {
        const int answer = modGen::gfAsk_Save_Changes(*this);
        if (answer == vb::vbCancel) return;
        if (answer == vb::vbYes) m_Save_Changes();
    }
    std::int32_t type = 1;
    // The picker hands back id and name by reference; they are used only when it returns true.
    std::int32_t id = 0;
    std::string name;
    if (mdHVBilling::gSelect_Object(type, id, name)) {
        // Stays true for the life of the window. The address handler still checks the record as
        // well, since a picked client can have none.
        m_blnClientPicked = true;
        cmdCopyDetails_->setEnabled(true);
        txtClientName_->Text(Q(name));
        ClientID_ = id;
        // May be null. m_Refresh then shows the no-client state and keeps the charge set-up
        // disabled.
        SelectedClient_ = mdHVBilling::gobjDataServices->Customers_Get_Billing_Details(id);
        Caption(Q("Client Detail: " + name));
    }
    // Runs after a cancelled pick too. The shown client is then redrawn from its record, so text
    // held on screen only, such as an edited billing contact, returns to the record's value.
    m_Refresh();
}

void frmClients::optChargeCode_Click() {
    // Without a default code the boxes hold text that is not this client's, so it is drawn in the
    // button face colour to hide it until a code is found.
    const bool has_code = SelectedClient_ && !SelectedClient_->DefaultChargeCode.empty();
    for (ui::TextBox* box : {txtChargeCode_, txtChargeCodeDescription_, txtChargeCodeValue_})
        controls::Fore_Color(*box, has_code ? Sys_Colour::Button_Text : Sys_Colour::Button_Face);
    controls::Fore_Color(*txtDayHours_, Sys_Colour::Button_Face);
    controls::Fore_Color(*txtDailyRate_, Sys_Colour::Button_Face);
    txtDailyRate_->setEnabled(true);
    controls::Back_Color(*txtDayHours_, Sys_Colour::Button_Face);
    // A search writes its result to the record, so the button needs one.
    cmdFindChargeCode_->setEnabled(SelectedClient_ != nullptr);
    if (cmdFindChargeCode_->isEnabled()) cmdFindChargeCode_->setFocus();
}

// The reverse of optChargeCode_Click: it hides the charge code texts, makes the day hours and
// daily rate readable and turns the search off.
void frmClients::optDailyRate_Click() {
    for (ui::TextBox* box : {txtChargeCode_, txtChargeCodeDescription_, txtChargeCodeValue_})
        controls::Fore_Color(*box, Sys_Colour::Button_Face);
    for (ui::TextBox* box : {txtDayHours_, txtDailyRate_}) {
        controls::Fore_Color(*box, Sys_Colour::Button_Text);
        box->setEnabled(true);
    }
    cmdFindChargeCode_->setEnabled(false);
    controls::Back_Color(*txtDayHours_, Sys_Colour::Window_Background);
    // The focus moves only when the user chose the option. During a refresh Choose brings control
    // here, and picking a client should not pull the focus into this box.
    if (!m_blnRefreshing) txtDayHours_->setFocus();
}

void frmClients::cmdFindChargeCode_Click() {
    if (!SelectedClient_ || !mdHVBilling::gobjBillingServices) return;
    std::shared_ptr<clsChargeCode> code;
    // Both a false result and a missing object leave the record and the boxes untouched.
    if (!mdHVBilling::gobjBillingServices->Charge_Code_Find(code) || !code) return;
    Show_Charge_Code(code->Code, code->Description, code->Value.To_Double());
    // From now on the record counts as charged by code, so the next m_Refresh chooses
    // optChargeCode_ for it.
    SelectedClient_->DefaultChargeCode = code->Code;
    // Needed for a client that had no default code: optChargeCode_Click had hidden these texts,
    // and it does not run again here.
    for (ui::TextBox* box : {txtChargeCode_, txtChargeCodeDescription_, txtChargeCodeValue_})
        controls::Fore_Color(*box, Sys_Colour::Button_Text);
}

void frmClients::cmdCopyDetails_Click() {
    QString address = txtClientAddress_->Text();
    // The billing postal code has its own box, so it is taken out of the copied address. Each
    // match is removed but the line break before it stays: Mill House, break, LS1 becomes Mill
    // House and a break.
    if (!txtClientPostalCode_->Text().isEmpty()) address.remove(txtClientPostalCode_->Text(), Qt::CaseSensitive);
    // Not a refresh, so the Change handler stores the copied address in the record and marks the
    // change. The boxes set below have no such handler and change on screen only.
    txtBillingAddress_->Text(address);
    txtBillingContact_->Text(txtClientContact_->Text());
    txtBillingEmail_->Text(txtClientEmail_->Text());
    txtBillingTelephone_->Text(txtClientTelephone_->Text());
    txtBillingPostcode_->Text(txtClientPostalCode_->Text());
}

void frmClients::txtBillingAddress_Change() {
    if (m_blnRefreshing) return;
    // Without a record (its load failed) there is nothing to write to.
    if (m_blnClientPicked && SelectedClient_) {
        const std::string text = txtBillingAddress_->Text().toStdString();
        modGen::AddressLines lines;
        // A blank text skips the split and leaves all five lines empty, so clearing the box clears
        // the whole address in the record.
        if (!vb::Trim(text).empty()) lines = modGen::gfExtract_Address_Line(text);
        SelectedClient_->BillingAddress1 = lines.Line1;
        SelectedClient_->BillingAddress2 = lines.Line2;
        SelectedClient_->BillingAddress3 = lines.Line3;
        SelectedClient_->BillingAddress4 = lines.Line4;
        SelectedClient_->BillingAddress5 = lines.Line5;
    }
    // Reached for every change outside a refresh, with or without a record to write to.
    ChangesPending(true);
}

void frmClients::txtInititalBalance_Change() {
    if (m_blnRefreshing) return;
    // Read first: a text that is no number raises here and the record keeps its value.
    const double balance = controls::Amount_Of(txtInititalBalance_->Text());
    if (SelectedClient_) SelectedClient_->InitialBalance = vb::CCur(vb::Variant(balance));
    // Not reached when the text is no number, so a half-typed amount marks no change either.
    ChangesPending(true);
}

// Id and name are passed as local copies because Setup takes them by reference; this way ClientID_
// cannot be changed through it. Load comes before Setup, and Setup before the modal showing, so
// the lists are filled when the window appears.
void frmClients::cmdCharging_Click() {
    frmChargeSetup setup(this);
    setup.Load();
    std::int32_t id = ClientID_;
    std::string name = txtClientName_->Text().toStdString();
    setup.Setup(id, name);
    setup.Show_Modal();
    setup.Unload();
}

// Needs no client: nothing is passed in or read back, and the button is not tied to a loaded
// record.
void frmClients::cmdSetupInvoiceSchedule_Click() {
    frmInvoiceSchedule schedule(this);
    schedule.Show_Modal();
    schedule.Unload();
}

}  // namespace QX_Billing
