// frmChargeCodes: the charge codes with their dated rates in a grid, in
// two modes chosen before it is shown: maintenance (filter, add codes and
// rates, edit the live rate) and picker (choose a rate; the caller reads
// SelectedChargeCode once the window has closed).  It works on a list of
// its own; nothing it does reaches the database.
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

class clsChargeCode;
class colChargeCodes;

class frmChargeCodes : public ui::Form {
    Q_OBJECT

public:
    explicit frmChargeCodes(QWidget* parent = nullptr);
    ~frmChargeCodes() override;

    void AllowMaintenace(bool value);
    bool ChangesPending() const;
    // Marks the selected rate changed (unless new), then sets Apply.
    void ChangesPending(bool value);
    bool IsItemValid();
    void m_Refresh(bool pblnRefresh);
    void m_Display_Row(int plngRow = 0);
    void m_Save_Changes();
    // The rate of the grid's current row; nothing after Cancel or with no rows.
    std::shared_ptr<clsChargeCode> SelectedChargeCode() const;
    void StatusText(const std::string& text);
    bool AllowMaintenace() const { return allow_maintenace_; }

    colChargeCodes& Rates() { return *list_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void Build();
    void Connect_Events();
    std::shared_ptr<clsChargeCode> Rate_Of_Row(int row) const;
    int Row_Of_ID(int id) const;
    // Makes a row current as a user's move would, without the row check.
    void Make_Current(int row);
    void Display(int row);
    void Fill_Row(int row, const clsChargeCode& rate);
    QString Value_Text(const QString& text) const;
    void Ask_On_Pending(int& answer);

    void cmdNewCode_Click();
    void cmdNewRate_Click();
    void txtCode_Change();
    void txtDescription_Change();
    void txtValue_Change();
    void txtValue_LostFocus();
    void chkCodeIsActive_Click();
    void dtLiveDate_Change();
    void chkLiveOnly_Click();
    void cmdOK_Click();

    QLabel* lblCodeFilter_;
    ui::TextBox* txtCodeFilter_;
    QLabel* lblDescriptionFilter_;
    ui::TextBox* txtDescriptionFilter_;
    QPushButton* cmdRefresh_;
    ui::Frame* fraRates_;
    ui::FlexGrid* vflxRates_;
    ui::CheckBox* chkLiveOnly_;
    QLabel* lblCode_;
    ui::TextBox* txtCode_;
    QLabel* lblDescription_;
    ui::TextBox* txtDescription_;
    QLabel* lblValue_;
    ui::TextBox* txtValue_;
    ui::CheckBox* chkCodeIsActive_;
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

    std::shared_ptr<colChargeCodes> list_;
    bool allow_maintenace_ = true;
    bool busy_ = false;
    bool cancelled_ = false;  // closed without a pick
    bool closing_by_user_ = false;
};

}  // namespace QX_Billing
