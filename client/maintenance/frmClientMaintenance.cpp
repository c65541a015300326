// The client window: its own controls, loading, validation, save and
// searches; the rest is the frame's.
#include "frmClientMaintenance.h"

#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Maintenance_Controls.h"
#include "modAudit.h"
#include "modFind.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "ui/CheckBox.h"
#include "ui/SSTab.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "utlBudgets.h"
#include "vb/Convert.h"

namespace {

using maintenance::Make;

// Every entry box of this window is made here, so none is built without a length limit, such as 10
// for the postcode or 254 for the name.
ui::TextBox* Input(QWidget* parent, const char* name, int max_length) {
    auto* box = Make<ui::TextBox>(parent, name);
    box->MaxLength(max_length);
    return box;
}

}  // namespace

// The body relies on the base constructor having made tab_ and cmdSearch. It calls neither
// Make_Description nor Build_Notes_Tab, so txtDescription and txtNotes stay null in this window;
// Clear_Record_Inputs, which dereferences both, must not be called from here.
frmClientMaintenance::frmClientMaintenance(Client_Session& session)
    : Maintenance_Record(session, QStringLiteral("frmClientMaintenance"), QStringLiteral("Client Maintenance"),
                         QStringLiteral("tabClient"), QStringLiteral("FrmClientMaintenance")) {
    tab_->TabCaption(1, QStringLiteral("Contact Details"));
    tab_->TabCaption(2, QStringLiteral("Charges/ Cost"));
    cmdSearch->setToolTip(QStringLiteral("Client Search"));

    QWidget* general = &tab_->Page(0);
    lblClientName = Make<QLabel>(general, "lblClientName");
    txtName = Input(general, "txtName", 254);
    lblAddress = Make<QLabel>(general, "lblAddress");
    txtAddress = Input(general, "txtAddress", 250);
    lblPostcode = Make<QLabel>(general, "lblPostcode");
    txtPostcode = Input(general, "txtPostcode", 10);
    lblClientTelno = Make<QLabel>(general, "lblClientTelno");
    txtTelNo = Input(general, "txtTelNo", 30);
    lblFaxNo = Make<QLabel>(general, "lblFaxNo");
    txtFaxNo = Input(general, "txtFaxNo", 30);
    lblClientEMail = Make<QLabel>(general, "lblClientEMail");
    txtEmail = Input(general, "txtEmail", 50);
    // Has to come before Lay_Out_Rows and Tab_Entries, which are handed chkActive: until this call
    // the pointer is null.
    Make_Active(general);
    // The search button comes from the frame and is moved to this page so that it can share the
    // name's row.
    cmdSearch->setParent(general);
    Lay_Out_Rows(0, {{lblClientName, txtName, cmdSearch},
                     {lblAddress, txtAddress, nullptr},
                     {lblPostcode, txtPostcode, nullptr},
                     {lblClientTelno, txtTelNo, nullptr},
                     {lblFaxNo, txtFaxNo, nullptr},
                     {lblClientEMail, txtEmail, nullptr},
                     {chkActive, nullptr, nullptr}});

    QWidget* contact = &tab_->Page(1);
    lblContactName = Make<QLabel>(contact, "lblContactName");
    txtContactName = Input(contact, "txtContactName", 50);
    lblContactTelno = Make<QLabel>(contact, "lblContactTelno");
    txtContactTelNo = Input(contact, "txtContactTelNo", 30);
    lblContactEMail = Make<QLabel>(contact, "lblContactEMail");
    txtContactEMail = Input(contact, "txtContactEMail", 50);
    Lay_Out_Rows(1, {{lblContactName, txtContactName, nullptr},
                     {lblContactTelno, txtContactTelNo, nullptr},
                     {lblContactEMail, txtContactEMail, nullptr}});

    // The letter after & is the access key and should stay unique within a page: here M, D, P, T,
    // X, L and V. The contact page can use M and T again because it is a separate tab.
    Tab_Entries(0, {{lblClientName, "Na&me:"},
                    {txtName, {}, true},
                    {cmdSearch, {}, true},
                    {lblAddress, "A&ddress:"},
                    {txtAddress, {}, true},
                    {lblPostcode, "&Postcode:"},
                    {txtPostcode, {}, true},
                    {lblClientTelno, "&Tel No:"},
                    {txtTelNo, {}, true},
                    {lblFaxNo, "Fa&x No:"},
                    {txtFaxNo, {}, true},
                    {lblClientEMail, "Emai&l:"},
                    {txtEmail, {}, true},
                    {chkActive, "Acti&ve:", true}});
    Tab_Entries(1, {{lblContactName, "Na&me:"},
                    {txtContactName, {}, true},
                    {lblContactTelno, "&Tel No:"},
                    {txtContactTelNo, {}, true},
                    {lblContactEMail, "&Email:"},
                    {txtContactEMail, {}, true}});
    Code_Captions({"&Standard Cost Code:", "&Overtime Cost Code:", "S&tandard Charge Code:", "O&vertime Charge Code:"});

    // Edits go straight into the record, so Save_Record has no boxes to gather. The handlers
    // capture this and look up record_ when they run, which is why cmdSearch_Click and
    // cmdNew_Click can swap the record without connecting anything again.
    On_Text_Edit(*txtName, [this](const std::string& t) { record_->ClientName = t; });
    On_Text_Edit(*txtAddress, [this](const std::string& t) { record_->Address = t; });
    On_Text_Edit(*txtPostcode, [this](const std::string& t) { record_->Postcode = t; });
    On_Text_Edit(*txtTelNo, [this](const std::string& t) { record_->TelNo = t; });
    On_Text_Edit(*txtFaxNo, [this](const std::string& t) { record_->FaxNo = t; });
    On_Text_Edit(*txtEmail, [this](const std::string& t) { record_->Email = t; });
    On_Text_Edit(*txtContactName, [this](const std::string& t) { record_->ContactName = t; });
    On_Text_Edit(*txtContactTelNo, [this](const std::string& t) { record_->ContactTelNo = t; });
    On_Text_Edit(*txtContactEMail, [this](const std::string& t) { record_->ContactEmail = t; });
    // The key arrives by reference, so the handler can put another in its place. Only typed keys
    // pass through here; a postcode filled in by m_Load_Details is shown as the record holds it.
    connect(txtPostcode, &ui::TextBox::KeyPress, this,
            [](std::int16_t& KeyAscii) { KeyAscii = static_cast<std::int16_t>(modGeneral::Upper_Case_Key(KeyAscii)); });
    resize(520, 380);
}

QWidget& frmClientMaintenance::Name_Box() { return *txtName; }

void frmClientMaintenance::Form_Load() {
    Load_Or_Close([this] { Frame_Load(QStringLiteral("frmClientMaintenance")); });
}

// The loop names only the boxes of the first tab; the contact boxes are left to
// Other_Tabs_Enabled. The budget control is hidden rather than disabled. Load_Record calls this
// with true before it fills the window, unless the window is read-only.
void frmClientMaintenance::m_Set_Edit_State(bool flag) {
    for (ui::TextBox* box : {txtName, txtAddress, txtPostcode, txtTelNo, txtFaxNo, txtEmail}) Set_Input_State(*box, flag);
    chkActive->setEnabled(flag);
    utlBudgets1->setVisible(flag);
    Other_Tabs_Enabled(flag);
}

// Needs a record, whether found or new. Load_Record runs the lambda first, with m_blnLoading set,
// then shows the budget and indicator, and the codes last. It catches a failure itself and reports
// it, so callers carry on after this returns, perhaps with the window only partly filled.
void frmClientMaintenance::m_Load_Details() {
    // The client window writes the shown indicator back into the record and
    // leaves the dirty flag as it was.
    Load_Record(
        [this] {
            const clsClient& c = *record_;
            txtName->Text(QString::fromStdString(c.ClientName));
            txtAddress->Text(QString::fromStdString(c.Address));
            txtPostcode->Text(QString::fromStdString(c.Postcode));
            txtTelNo->Text(QString::fromStdString(c.TelNo));
            txtFaxNo->Text(QString::fromStdString(c.FaxNo));
            txtEmail->Text(QString::fromStdString(c.Email));
            txtContactName->Text(QString::fromStdString(c.ContactName));
            txtContactEMail->Text(QString::fromStdString(c.ContactEmail));
            txtContactTelNo->Text(QString::fromStdString(c.ContactTelNo));
            // Active is text and is compared as a number with exactly 1: "1" ticks the box, while
            // "0" or "-1" clears it.
            chkActive->Value(vb::Val(c.Active) == 1 ? 1 : 0);
        },
        true, {}, false);
}

// The checks run from cheapest to dearest and stop at the first refusal: an empty name is caught
// before the system manager is asked, and the codes are not looked at until the name has passed.
bool frmClientMaintenance::m_Validate_Details() {
    if (txtName->Text().isEmpty()) return Refuse("Please type in a name for this client.", *txtName);
    // The id goes along with the name so that the check can tell this client from another of the
    // same name.
    const long id = maintenance::Id_Of(*record_);
    if (!session_.System_Manager().Is_Client_Unique(txtName->Text().toStdString(), id))
        return Refuse("This client already exists in the system.  Please type in a unique client name.", *txtName);
    return Validate_And_Copy_Codes();
}

bool frmClientMaintenance::Save_Record(std::string& message) {
    return session_.System_Manager().Client_Save(record_, message);
}

// Reads the record, not the box, so it needs a record to be present; a client named Acme gives
// "Client: Acme".
std::string frmClientMaintenance::Audit_Description() const { return "Client: " + record_->ClientName; }

// The result is held in a local until it is known to be a client, so a search that returns nothing
// leaves the current record and window alone. record_ is replaced before Show_Loaded, which has to
// show the new one.
void frmClientMaintenance::cmdSearch_Click() {
    if (!Search_Start()) return;
    std::shared_ptr<clsClient> found = modFind::Find_Client(session_, false, false, 1, session_.ResourceID());
    if (!found) return;
    record_ = std::move(found);
    Show_Loaded();
}

// m_Check_Save comes first because Make_New_Record lets go of the current record. Take_Shown_Stop
// must run before m_Load_Details, while the Budget tab still shows the stop the new record is to
// take. Loading the otherwise blank record then empties the boxes, and its Active of "1" ticks the
// check box.
void frmClientMaintenance::cmdNew_Click() {
    if (!m_Check_Save()) return;
    Make_New_Record();
    Take_Shown_Stop();
    tab_->Tab(0);
    New_Buttons();
    m_blnNewRecord = true;
    m_Load_Details();
    // The flag covers the load alone. It is cleared even after a failed load, since Load_Record
    // catches the exception.
    m_blnNewRecord = false;
    Announce_New("New Client");
}
