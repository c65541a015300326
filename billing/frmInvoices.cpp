// The invoice list.  Its inputs carry no behaviour; the grid's money
// columns would show "#,###.##" once rows came.
#include "billing/frmInvoices.h"

#include <QLabel>
#include <QPushButton>

#include "billing/Billing_Controls.h"
#include "billing/frmInvoiceDetail.h"
#include "ui/DTPicker.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

namespace QX_Billing {

frmInvoices::frmInvoices(QWidget* parent) : Resizable_Form(parent) {
    using namespace controls;
    setObjectName(QStringLiteral("frmInvoices"));
    Caption(QStringLiteral("Invoices Due"));
    QLabel* from_label = Label(this, "Label2", QStringLiteral("&From:"), 120, 180, 600, 255);
    auto* from = new ui::DTPicker(this);
    from->setObjectName(QStringLiteral("DTPicker1"));
    ui::Place(*from, 720, 120, 1620, 315);
    // A label hands its key only to a control that takes focus itself; the
    // picker passes focus on to its box, so the box is the buddy.
    from_label->setBuddy(from->focusProxy());
    QLabel* to_label = Label(this, "Label3", QStringLiteral("&To:"), 2520, 180, 400, 255);
    auto* to = new ui::DTPicker(this);
    to->setObjectName(QStringLiteral("DTPicker2"));
    ui::Place(*to, 2940, 120, 1620, 315);
    to_label->setBuddy(to->focusProxy());
    Check(this, "chkShowBilled", QStringLiteral("Include &Previous Invoices"), 4800, 135, 2600, 285);
    // "Internal Comment" is wider than designed: no form font fits it in 960.
    vflxBilling_ = Grid(this, "vflxBilling",
                        {{"Select", 585, true}, {"Invoice No.", 915}, {"Invoice Date", 1080}, {"Client", 1905},
                         {"Net", 1140}, {"Tax", 1050}, {"Total", 1140}, {"Currency", 795}, {"Internal Comment", 1500}});
    ui::Place(*vflxBilling_, 60, 600, 10650, 4050);
    cmdPrintInvoices_ = Button(this, "cmdPrintInvoices", QStringLiteral("&Print Invoices"), 120, 4755, 1455, 375);
    cmdInvoice_ = Button(this, "cmdInvoice", QStringLiteral("&Invoice Now"), 1695, 4755, 1455, 375);
    cmdRefresh_ = Button(this, "cmdRefresh", QStringLiteral("&Refresh"), 0, 4755, 1215, 375);
    cmdEdit_ = Button(this, "cmdEdit", QStringLiteral("&Details"), 0, 4755, 1215, 375);
    cmdClose_ = Button(this, "cmdClose", QStringLiteral("&Close"), 0, 4755, 1215, 375);
    resize(ui::Twips_To_Pixels(10770), ui::Twips_To_Pixels(5535));
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { Invoice_Detail().Show_Modeless(); });
    m_Resize();
}

frmInvoices::~frmInvoices() = default;

frmInvoiceDetail& frmInvoices::Invoice_Detail() {
    if (!detail_) detail_ = std::make_unique<frmInvoiceDetail>();
    return *detail_;
}

void frmInvoices::Place_Controls(int width, int height) {
    ui::Place(*vflxBilling_, 60, 600, width - 120, height - 1485);
    const int top = height - 780;
    const int close_left = width - Width_Of(*cmdClose_) - 195;
    const int edit_left = close_left - Width_Of(*cmdEdit_) - 120;
    Move_To(*cmdClose_, close_left, top);
    Move_To(*cmdEdit_, edit_left, top);
    Move_To(*cmdRefresh_, edit_left - Width_Of(*cmdRefresh_) - 120, top);
    Move_To(*cmdPrintInvoices_, Left_Of(*cmdPrintInvoices_), top);
    Move_To(*cmdInvoice_, Left_Of(*cmdInvoice_), top);
}

}  // namespace QX_Billing
