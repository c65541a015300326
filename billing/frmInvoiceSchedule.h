// frmInvoiceSchedule: five ways to schedule a client's invoices, each
// enabling its inputs.  It returns nothing and nothing reads its inputs.
#pragma once

#include "ui/Form.h"

namespace ui {
class ComboBox;
class OptionButton;
class TextBox;
}  // namespace ui

namespace QX_Billing {

class frmInvoiceSchedule : public ui::Form {
    Q_OBJECT

public:
    explicit frmInvoiceSchedule(QWidget* parent = nullptr);

    // Locks and unlocks the inputs for the option just chosen (the active
    // control).
    void m_Set_State();

private:
    void Lock_Balance(bool locked);
    void Lock_Period(bool locked);
    void Lock_Day(bool locked);
    void cboPeriodType_Click();

    ui::OptionButton* optPeriod_;
    ui::ComboBox* cboPeriodType_;
    ui::TextBox* txtDay_;
    ui::OptionButton* optBalance_;
    ui::TextBox* txtBalance_;
    ui::OptionButton* optEndProject_;
    ui::OptionButton* optEndPhase_;
    ui::OptionButton* optEndTask_;
    QWidget* chosen_ = nullptr;  // the option whose Click runs m_Set_State
};

}  // namespace QX_Billing
