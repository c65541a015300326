// frmInvoiceDetail: one invoice's layout, its due items and adjustments.
// Its grids stay empty; Edit shows the shared adjustment detail modally.
#pragma once

#include <memory>

#include "billing/Resizable_Form.h"

class QPushButton;

namespace ui {
class FlexGrid;
class Frame;
class OptionButton;
}  // namespace ui

namespace QX_Billing {

class frmAdjustmentDetail;

class frmInvoiceDetail : public Resizable_Form {
    Q_OBJECT

public:
    explicit frmInvoiceDetail(QWidget* parent = nullptr);
    ~frmInvoiceDetail() override;

    frmAdjustmentDetail& Adjustment_Detail();

protected:
    void Place_Controls(int width, int height) override;

private:
    ui::Frame* fraDue_;
    ui::FlexGrid* vflxDetail_;
    ui::OptionButton* Option3_;
    ui::OptionButton* Option4_;
    QPushButton* cmdCreateAdjustment_;
    ui::Frame* fraAdjust_;
    ui::FlexGrid* vflxAdjustments_;
    ui::OptionButton* Option1_;
    ui::OptionButton* Option2_;
    QPushButton* cmdEdit_;
    QPushButton* cmdAddLine_;
    QPushButton* cmdCredit_;
    QPushButton* cmdApply_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    std::unique_ptr<frmAdjustmentDetail> adjustment_;  // the shared instance
};

}  // namespace QX_Billing
