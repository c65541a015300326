// frmInvoices: the invoice list's layout ("Invoices Due").  Nothing opens
// it and its grid stays empty; Details shows the shared invoice detail.
#pragma once

#include <memory>

#include "billing/Resizable_Form.h"

class QPushButton;

namespace ui {
class FlexGrid;
}

namespace QX_Billing {

class frmInvoiceDetail;

class frmInvoices : public Resizable_Form {
    Q_OBJECT

public:
    explicit frmInvoices(QWidget* parent = nullptr);
    ~frmInvoices() override;

    frmInvoiceDetail& Invoice_Detail();

protected:
    void Place_Controls(int width, int height) override;

private:
    ui::FlexGrid* vflxBilling_;
    QPushButton* cmdPrintInvoices_;
    QPushButton* cmdInvoice_;
    QPushButton* cmdRefresh_;
    QPushButton* cmdEdit_;
    QPushButton* cmdClose_;
    std::unique_ptr<frmInvoiceDetail> detail_;  // the shared instance
};

}  // namespace QX_Billing
