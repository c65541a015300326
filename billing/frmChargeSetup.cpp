// The project charge set-up.  The charge-code list holds one item per
// dated rate; the default-code list offers each code once, since every
// rate of a code leads to the same live rate.
#include "billing/frmChargeSetup.h"

#include <set>

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/clsChargeCode.h"
#include "billing/clsDataServices.h"
#include "billing/colChargeCodes.h"
#include "billing/frmChargeDetail.h"
#include "billing/mdHVBilling.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace QX_Billing {

namespace {

// Shows how one client's projects are charged. The caller runs Setup, which stores the client id,
// fills the default-code list from the shared charge codes and then calls m_Refresh to list the
// client's projects. From there the two lists drive the screen: a chosen code looks up its live
// value and description, and a chosen project rebuilds the summary grid. The project handlers read
// the id kept in the list's item data, so the text and the id of an entry must be added together.
constexpr const char* kObject_Name = "frmChargeSetup";

}  // namespace

// Positions and sizes are in twips, and the helpers convert them; resize is a plain Qt call, so it
// needs Twips_To_Pixels itself. The handlers are connected last, when the controls they use exist.
frmChargeSetup::frmChargeSetup(QWidget* parent) : ui::Form(parent) {
    using namespace controls;
    setObjectName(QString::fromLatin1(kObject_Name));
    Label(this, "lblClientChargeCode", QStringLiteral("Default Client Charge Code:"), 120, 180, 2160, 255);
    cboClientChargeCode_ = Combo(this, "cboClientChargeCode", 2280, 150, 1800);
    Label(this, "lblDescription", QStringLiteral("Description:"), 120, 540, 2160, 255);
    txtDescription_ = Grey_Box(this, "txtDescription", 2280, 510, 4200);
    Label(this, "lblValue", QStringLiteral("Value:"), 4200, 180, 600, 255);
    txtClientChargeValue_ = Grey_Box(this, "txtClientChargeValue", 4800, 150, 1380);
    txtClientChargeValue_->setAlignment(Qt::AlignRight);
    lblCurrency_ = Label(this, "lblCurrency", QString(), 6240, 180, 300, 255);
    Label(this, "lblProject", QStringLiteral("Project Selection:"), 120, 900, 2160, 255);
    cboProject_ = Combo(this, "cboProject", 2280, 870, 4200);

    fraOverrides_ = Frame(this, "fraOverrides", QStringLiteral("Client Charge Overrides"), 120, 1320, 9000, 3240);
    vflxCharges_ = Grid(fraOverrides_, "vflxCharges",
                        {{"Project", 1995}, {"Phase", 1500}, {"Task", 1500}, {"Resource", 1500}, {"Expense", 960},
                         {"Charge", 1290}});
    ui::Place(*vflxCharges_, 120, 300, 8760, 2280);
    cmdNew_ = Button(fraOverrides_, "cmdNew", QStringLiteral("&New"), 5160, 2700, 1155, 375);
    cmdEdit_ = Button(fraOverrides_, "cmdEdit", QStringLiteral("&Edit"), 6435, 2700, 1155, 375);
    Command1_ = Button(fraOverrides_, "Command1", QStringLiteral("&Delete"), 7710, 2700, 1155, 375);

    cmdOK_ = Button(this, "cmdOK", QStringLiteral("OK"), 5190, 4680, 1215, 375);
    Cancel_ = Button(this, "Cancel", QStringLiteral("Cancel"), 6540, 4680, 1215, 375);
    Cancel_Button(Cancel_);
    cmdApply_ = Button(this, "cmdApply", QStringLiteral("Apply"), 7890, 4680, 1215, 375);
    controls::Default_Button(*cmdApply_);
    resize(ui::Twips_To_Pixels(9240), ui::Twips_To_Pixels(5190));

    On(this, cboClientChargeCode_, &ui::ComboBox::Click, kObject_Name, "cboClientChargeCode_Click",
       &frmChargeSetup::cboClientChargeCode_Click);
    // The summary has no handler of its own: choosing a project runs m_Refresh_Summary directly,
    // which reads the choice back from the list.
    On(this, cboProject_, &ui::ComboBox::Click, kObject_Name, "cboProject_Click", &frmChargeSetup::m_Refresh_Summary);
    On(this, cmdEdit_, &QPushButton::clicked, kObject_Name, "cmdEdit_Click", &frmChargeSetup::cmdEdit_Click);
    // OK and Cancel do the same thing: they hide the window, and the caller that showed it unloads
    // it.
    connect(cmdOK_, &QPushButton::clicked, this, [this] { Hide(); });
    connect(Cancel_, &QPushButton::clicked, this, [this] { Hide(); });
}

void frmChargeSetup::Setup(std::int32_t& client_id, std::string& client_name) {
    Caption(QString::fromStdString("Charge Setup - " + client_name));
    m_strClientName = client_name;
    // Must be stored before m_Refresh below, which asks for the projects of this id.
    m_lngClientID = client_id;
    cboClientChargeCode_->Clear();
    if (mdHVBilling::gcolChargeCodes) {
        std::set<std::string> listed;
        for (const auto& rate : *mdHVBilling::gcolChargeCodes) {
            // The set's insert reports false for a code already seen. Rates for C001, C001 and
            // C002 therefore give two entries, C001 and C002.
            if (!listed.insert(rate->Code).second) continue;
            cboClientChargeCode_->AddItem(QString::fromStdString(rate->Code));
            cboClientChargeCode_->ListIndex(0);  // the first entry, each time
        }
    }
    m_Refresh();
}

// gobjDataServices must be set before this runs. A null result and an empty one are treated alike:
// the list gets one placeholder entry, which is selected at once.
void frmChargeSetup::m_Refresh() {
    cboProject_->Clear();
    const auto projects = mdHVBilling::gobjDataServices->Projects_Get_By_ClientID(m_lngClientID);
    if (!projects || projects->Rows() == 0) {
        cboProject_->AddItem(QStringLiteral("<No Active Projects>"));
        cboProject_->ListIndex(0);
        return;
    }
    for (long r = 0; r < projects->Rows(); ++r) {
        // Column 1 holds the text to show and column 0 the project id. The id is attached at the
        // index AddItem returns, so it belongs to the entry just added.
        const int index = cboProject_->AddItem(QString::fromStdString(vb::Text(projects->Data(1, r))));
        cboProject_->ItemData(index, static_cast<std::int32_t>(vb::CLng(projects->Data(0, r))));
    }
}

void frmChargeSetup::m_Refresh_Summary() {
    // Cut back to one row before the early returns, so a project without a charge code doesn't
    // keep the summary of the one chosen before.
    vflxCharges_->Rows(1);
    const int index = cboProject_->ListIndex();
    if (index < 0) return;
    const std::string code = mdHVBilling::gobjDataServices->Projects_Get_Charge_Code(cboProject_->ItemData(index));
    if (code.empty()) return;
    vflxCharges_->AddItem({cboProject_->List(index), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"),
                           QStringLiteral("Charge All"), QStringLiteral("Charge Code ") + cboClientChargeCode_->Text()});
}

void frmChargeSetup::cboClientChargeCode_Click() {
    if (!mdHVBilling::gcolChargeCodes) return;
    // A probe object: only its Code is filled in before the lookup. Value and Description are read
    // from it once GetActiveCode returns true; on false both boxes keep their text.
    auto code = std::make_shared<clsChargeCode>();
    code->Code = cboClientChargeCode_->Text().toStdString();
    if (!mdHVBilling::gcolChargeCodes->GetActiveCode(code)) return;
    // The format groups thousands and keeps two decimals, so 1234.5 shows as 1,234.50.
    txtClientChargeValue_->Text(QString::fromStdString(vb::Format(vb::Variant(code->Value), "#,###.00")));
    txtDescription_->Text(QString::fromStdString(code->Description));
}

void frmChargeSetup::cmdEdit_Click() {
    // Lives on the stack for one modal showing. Nothing is read back from it, so the grid stays as
    // it was.
    frmChargeDetail detail(this);
    detail.Load();
    detail.Show_Modal();
    detail.Unload();
}

}  // namespace QX_Billing
