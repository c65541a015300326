// frmOptions, "System Options": the one row of system-wide options and the
// system's default working-time periods (the period editor on the Time
// Settings tab, which holds the periods and their copy as read), on five
// tabs.  The controls write
// into an options object of the window's own; nothing reaches the database
// before the save, which stores the options, the periods and their audit
// events in one transaction.
#pragma once

#include <memory>
#include <vector>

#include "ui/Form.h"

class Client_Session;
class clsSystemOptions;
class colAuditTrailEvents;
class Period_Editor;
class QLabel;
class QPushButton;

namespace ui {
class CheckBox;
class Frame;
class ImageCombo;
class SSTab;
class TextBox;
class UpDown;
}  // namespace ui

class frmOptions : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnlyMode READ ReadOnlyMode WRITE ReadOnlyMode)
    Q_PROPERTY(bool DataChanged READ DataChanged WRITE DataChanged)

public:
    explicit frmOptions(Client_Session& session, QWidget* parent = nullptr);
    ~frmOptions() override;

    bool ReadOnlyMode() const { return read_only_; }
    void ReadOnlyMode(bool read_only);
    bool DataChanged() const { return data_changed_; }
    void DataChanged(bool changed) { data_changed_ = changed; }

    // The audit events of the working-time periods since the window opened.
    bool Time_Setting_Changed(colAuditTrailEvents& events);

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // frmOptions.cpp
    void Build_Controls();
    void Connect_Controls();
    void m_Populate_Form();
    bool m_Save_SystemOptions();
    bool m_Save_In_Transaction();
    bool m_Can_Unload();
    void cmdOK_Click();
    void Option_Edited();
    clsSystemOptions& Options();
    void Warning_Period_Validate(ui::TextBox& box, bool& Cancel);
    void txtStandardHours_Validate(bool& Cancel);

    // frmOptions_Tabs.cpp
    void Lay_Out_Tabs();
    void tabOptions_Click(int PreviousTab);
    void Set_TabIndexes(int tab);
    void Set_TabIndexes_Tab0();
    void Set_TabIndexes_Tab1();
    void Set_TabIndexes_Tab2();
    void Set_TabIndexes_Tab3();
    void Set_TabIndexes_Tab4();
    void Set_TabStops_State_Tab0(bool state);
    void Set_TabStops_State_Tab1(bool state);
    void Set_TabStops_State_Tab2(bool state);
    void Set_TabStops_State_Tab3(bool state);
    void Set_TabStops_State_Tab4(bool state);
    void Key_Order(int shown, const std::vector<QWidget*>& order);

    Client_Session& session_;
    std::shared_ptr<clsSystemOptions> m_objSystemOptions;
    bool m_blnLoading = false;
    bool read_only_ = false;
    bool data_changed_ = false;

    ui::SSTab* tabOptions_;
    ui::CheckBox *chkEMail_, *chkResourceIDUnique_, *chkResourceIDMandatory_, *chkDisplayOption_, *chkAutoGrant_;
    ui::Frame *fraResource_, *fraTimesheetMovement_;
    QLabel *lblApprovals_, *lblExpenses_, *lblTimesheet_;
    ui::TextBox *txtExpenses_, *txtTimesheet_;
    ui::UpDown *updExpenses_, *updTimesheet_;
    QLabel *lblLimitIndicator_, *lblStandardHours_;
    ui::ImageCombo* imgcboComplete_;
    ui::TextBox* txtStandardHours_;
    ui::CheckBox* chkIncludeExpenseInCalc_;
    Period_Editor* editor_;  // the Time Settings tab
    QLabel *lblUDF1_, *lblUDF2_, *lblUDF3_;
    ui::TextBox *txtUDF1_, *txtUDF2_, *txtUDF3_;
    QPushButton *cmdOK_, *cmdCancel_;
};
