// frmClients: the client billing window.  The user picks a client, edits
// its billing address and initial balance (both reach the shown record)
// and the other billing boxes (on screen only), picks a default charge
// code and opens the project charge set-up and the invoice schedule.
// Nothing is stored: Apply's mark is the enabled state of cmdApply.
#pragma once

#include <cstdint>
#include <memory>

#include "ui/Form.h"

class QPushButton;

namespace ui {
class ComboBox;
class Frame;
class MultiLine_TextBox;
class OptionButton;
class TextBox;
}  // namespace ui

namespace QX_Billing {

class clsClientBillingDetail;

class frmClients : public ui::Form {
    Q_OBJECT

public:
    explicit frmClients(QWidget* parent = nullptr);

    void ChangesPending(bool value);
    bool ChangesPending() const;
    // Fills the controls from SelectedClient (the no-client state without one).
    void m_Refresh();
    std::int32_t ClientID() const { return ClientID_; }
    // Clears the pending mark; nothing else.
    void m_Save_Changes() { ChangesPending(false); }
    const std::shared_ptr<clsClientBillingDetail>& SelectedClient() const { return SelectedClient_; }

protected:
    void Form_Load() override;

private:
    void Build_Contact_Frame();
    void Build_Defaults_Frame();
    void Build_Charge_Frames();
    void Connect_Events();
    void Show_Record();
    void Show_Charge_Code(const std::string& code, const std::string& description, double value);
    void Enable_Options(bool enabled);
    void Lock_Billing_Boxes(bool locked);
    // The option chosen by code, its rule applied even when it was chosen already.
    void Choose(ui::OptionButton& option);

    void cmdSelectClient_Click();
    void optChargeCode_Click();
    void optDailyRate_Click();
    void cmdFindChargeCode_Click();
    void cmdCopyDetails_Click();
    void txtBillingAddress_Change();
    void txtInititalBalance_Change();
    void cmdCharging_Click();
    void cmdSetupInvoiceSchedule_Click();

    ui::Frame* fraMain_;
    ui::TextBox* txtClientName_;
    QPushButton* cmdSelectClient_;
    ui::MultiLine_TextBox* txtClientAddress_;
    ui::TextBox* txtClientPostalCode_;
    ui::TextBox* txtClientContact_;
    ui::TextBox* txtClientTelephone_;
    ui::TextBox* txtClientEmail_;
    QPushButton* cmdCopyDetails_;
    ui::MultiLine_TextBox* txtBillingAddress_;
    ui::TextBox* txtBillingPostcode_;
    ui::TextBox* txtBillingContact_;
    ui::TextBox* txtBillingTelephone_;
    ui::TextBox* txtBillingFax_;
    ui::TextBox* txtBillingEmail_;

    ui::Frame* fraDefaults_;
    ui::TextBox* txtInititalBalance_;
    ui::ComboBox* cboSummaryLevel_;
    ui::ComboBox* cboTax_;
    ui::TextBox* txtInvoiceSchedule_;
    QPushButton* cmdSetupInvoiceSchedule_;
    ui::TextBox* txtCurrnecySymbol_;
    QPushButton* cmdCharging_;

    ui::Frame* fraCharge_;
    ui::OptionButton* optChargeCode_;
    ui::TextBox* txtChargeCode_;
    QPushButton* cmdFindChargeCode_;
    ui::TextBox* txtChargeCodeDescription_;
    ui::TextBox* txtChargeCodeValue_;
    ui::OptionButton* optDailyRate_;
    ui::TextBox* txtDailyRate_;
    ui::TextBox* txtDayHours_;

    ui::Frame* fraExpense_;
    ui::OptionButton* optExpenseBillAll_;
    ui::OptionButton* optExpenseNotBilled_;

    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdApply_;
    QPushButton* Command1_;

    std::shared_ptr<clsClientBillingDetail> SelectedClient_;
    std::int32_t ClientID_ = 0;
    bool m_blnRefreshing = false;
    bool m_blnClientPicked = false;
};

}  // namespace QX_Billing
