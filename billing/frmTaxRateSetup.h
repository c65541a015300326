// frmTaxRateSetup: the tax codes and their dated rates in a grid, edited
// in memory.  One mode, no filters; Apply and OK only clear flags, and the
// edits end with the window.
#pragma once

#include <memory>
#include <string>

#include "ui/Form.h"

class QLabel;
class QPushButton;

namespace ui {
class CheckBox;
class DTPicker;
class FlexGrid;
class Frame;
class StatusBar;
class TextBox;
}  // namespace ui

namespace QX_Billing {

class clsTaxRate;
class colTaxRates;

class frmTaxRateSetup : public ui::Form {
    Q_OBJECT

public:
    explicit frmTaxRateSetup(QWidget* parent = nullptr);
    ~frmTaxRateSetup() override;

    bool ChangesPending() const;
    // True also says "Changes pending." in the status bar.
    void ChangesPending(bool value);
    bool Locked() const { return locked_; }
    void Locked(bool value);
    void m_Display_Row();
    void m_Refresh();
    void m_Setup();
    void StatusText(const std::string& text);
    bool UserCanceled() const { return user_canceled_; }

    colTaxRates& Rates() { return *list_; }

protected:
    void Form_Load() override;

private:
    std::shared_ptr<clsTaxRate> Current_Rate() const;
    int Row_Of_ID(int id) const;
    void Show_New(const clsTaxRate& rate);

    void chkActiveOnly_Click();
    void cmdNewCode_Click();
    void cmdNewRate_Click();
    void txtCode_Change();
    void txtDescription_Change();
    void txtRate_Change();
    void dtLiveDate_CloseUp();

    ui::Frame* fraRates_;
    ui::FlexGrid* vflxRates_;
    ui::CheckBox* chkActiveOnly_;
    ui::TextBox* txtCode_;
    ui::TextBox* txtRate_;
    ui::TextBox* txtDescription_;
    QLabel* lblLiveDate_;
    ui::DTPicker* dtLiveDate_;
    QLabel* lblEndDate_;
    ui::DTPicker* dtEndDate_;
    QPushButton* cmdNewCode_;
    QPushButton* cmdNewRate_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QPushButton* cmdApply_;
    ui::StatusBar* stbStatus_;

    std::shared_ptr<colTaxRates> list_;
    bool user_canceled_ = true;
    bool locked_ = false;
    bool busy_ = false;
};

}  // namespace QX_Billing
