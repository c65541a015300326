// The frame the client, project, phase and task windows share: a tab
// control of four tabs (tab stops, tab order and access keys per tab), the
// dirty flag with OK / Apply / Cancel / New / Search and the save prompt,
// the four rate-code boxes with the key-pause lookup and the code
// searches, and the Budget tab (budget control, limit indicator, stop
// date).  Each window adds its own tab 0 and 1 controls, its record, its
// validation, its save service and its searches.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QPointer>
#include <QString>

#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;
class QTimer;
class utlBudgets;

namespace ui {
class CheckBox;
class DTPicker;
class ImageCombo;
class SSTab;
class TextBox;
}  // namespace ui

class Maintenance_Frame : public ui::Form {
    Q_OBJECT

public:
    // One control of a tab in reading order: a label (or check box) with
    // its caption carrying the access key, or an input with a tab stop.
    struct Tab_Entry {
        QWidget* control = nullptr;
        QString caption;  // with "&"; empty for a control without a caption
        bool stop = false;
    };

    // The key pause before a typed code is looked up.
    static constexpr int kKey_Pause_Ms = 1500;

    ~Maintenance_Frame() override;

    // ---- the frame's procedures (the windows' handlers call them) ----
    void m_Set_Timer(ui::TextBox& code, ui::TextBox& description);
    void tmrKeyPause_Timer();
    void m_Set_Changed(bool flag);
    bool m_Check_Save();
    bool Save_Details();
    bool m_Set_Read_Only() const { return m_blnReadOnly; }
    void m_Set_Read_Only(bool flag);
    void Set_Budget_Stopdate();
    void Set_Date_Enabled_State();
    // Tab stops, tab order and access keys for the tab shown.
    void Set_TabStops_State(int tab, bool flag);
    void m_Set_Tab_Order(int tab);
    void m_Set_Access_Keys(int tab, bool flag);

    // The record search (the Search button's click).
    virtual void cmdSearch_Click() = 0;

    // ---- what tests and the audit read ----
    bool Changed() const { return m_blnChanged; }
    bool Key_Pause_Running() const;
    int Key_Pause_Interval() const;
    ui::SSTab& Tab_Control() const { return *tab_; }

protected:
    // `trap_name` is the window's name as its error places give it
    // ("FrmClientMaintenance").
    Maintenance_Frame(Client_Session& session, const QString& form_name, const QString& caption,
                      const QString& tab_name, const QString& trap_name);

    // ---- the window's own part ----
    virtual bool m_Validate_Details() = 0;
    virtual bool Save_Record(std::string& message) = 0;  // the save service
    virtual std::string Audit_Description() const = 0;   // "Client: Acme"
    virtual void m_Set_Edit_State(bool flag) = 0;
    // The record into the window's controls.
    virtual void m_Load_Details() = 0;
    // The window's inputs emptied (the windows that clear them for New).
    virtual void m_Clear_Details() {}
    virtual void cmdNew_Click() = 0;
    virtual QWidget& Name_Box() = 0;
    virtual void After_Save() {}
    // The tab change (the tab control's click and the end of Form_Load).
    virtual void Tab_Changed(int tab);
    // The budget control's change, after the frame's checks.
    virtual bool Takes_Budget_Change() const;

    // ---- the record as the frame reads and writes it ----
    virtual bool Has_Record() const = 0;
    virtual std::string Record_Stop_Indicator() const = 0;
    virtual void Record_Stop_Indicator(const std::string& key) = 0;
    virtual std::string Record_Stop_Date() const = 0;
    virtual void Record_Stop_Date(const std::string& date) = 0;
    virtual void Record_Budget(std::int32_t minutes, double cost, double charge) = 0;
    virtual void Record_Codes(const std::string& std_cost, const std::string& ovt_cost, const std::string& std_charge,
                              const std::string& ovt_charge) = 0;

    // ---- shared steps of the windows ----
    // Form_Load's common steps: loading on, OK on, Apply off, permission,
    // the indicator combo, the picker, the tab change for tab 0.
    void Frame_Load(const QString& permission_name);
    // Form_Load run under the hourglass; a failing step reports its error
    // and the window closes (the steps after it have not run).
    void Load_Or_Close(const std::function<void()>& steps);
    // The record search's start: the shown record's changes settled and its
    // audit snapshot taken; false when the user cancels.
    bool Search_Start();
    // A record the search found: loaded, its view audited, and the search no
    // longer the default button.
    void Show_Loaded();
    // New's buttons: Search and New off until the save, Apply on.
    void New_Buttons();
    // New's last step: the name box focused and the new record audited.
    void Announce_New(const char* audit_text);
    // The Notes, code and Budget tabs usable or not.
    void Other_Tabs_Enabled(bool flag);
    // The inputs of the code and Budget tabs emptied: no budget, the default
    // indicator, today as the stop date, no codes.
    void Clear_Budget_And_Codes();
    // The client (and project) searches of the hierarchy on tab 0: the
    // chosen one's ids kept and its names shown; false when cancelled.
    bool Choose_Client(ui::TextBox& client_box, long& client_id);
    bool Choose_Project(ui::TextBox& client_box, ui::TextBox& project_box, long& client_id, long& project_id);
    // The budget control from a record, the indicator (written back into
    // the record when asked), the four codes with their descriptions.
    void Show_Budget(std::int32_t minutes, double charge, double cost);
    void Show_Stop_Indicator(bool write_back);
    void Show_Codes(const std::string& std_cost, const std::string& ovt_cost, const std::string& std_charge,
                    const std::string& ovt_charge);
    // A validation refusal: the control's tab shown (a control of a hidden
    // tab takes no focus), the focus moved, the message shown; false.
    bool Refuse(const char* message, QWidget& focus);
    // Shows the tab whose page holds the control (a refusal's focus).
    void Show_Tab_Of(QWidget& control);
    // Validate_Code_Fields (the refused box's tab shown first), then the
    // four codes into the record.
    bool Validate_And_Copy_Codes();
    // The key of the limit indicator chosen ("" for none).
    std::string Selected_Indicator() const;
    // The system options the windows read.
    double Budget_Day_Minutes() const;
    std::string Default_Stop_Indicator() const;
    // The picker's value as the record keeps it.
    std::string Picker_Text() const;
    // Reports a trapped error with the window's place ("..FrmClientMaintenance..<procedure>").
    void Trap(const char* procedure);
    std::string Place(const char* procedure) const;
    // Messages titled with the application's title.
    void Exclamation(const std::string& text) const;
    // A text box (single or multi-line) that copies its text into the
    // record on every change, and selects its text on the focus.
    template <class Box>
    void On_Text_Edit(Box& box, std::function<void(const std::string&)> copy) {
        Box* control = &box;
        connect(control, &Box::GotFocus, this, [control] { Select_Whole_Text(control); });
        connect(control, &Box::Change, this, [this, control, copy = std::move(copy)] {
            Text_Edited(*control, control->Text().toStdString(), copy);
        });
    }
    static void Select_Whole_Text(QWidget* control);
    void Text_Edited(QWidget& control, const std::string& text, const std::function<void(const std::string&)>& copy);
    // A check box that copies its value ("1"/"0") into the record.
    void On_Check_Edit(ui::CheckBox& box, std::function<void(const std::string&)> copy);
    // The captions of the four code rows (standard cost, overtime cost,
    // standard charge, overtime charge), with their access keys.
    void Code_Captions(const std::array<QString, 4>& captions);
    // A place in the hierarchy on tab 0: its label, the box that only shows
    // its name, and its search button (which the label's key reaches).
    struct Place_Row {
        QLabel* label;
        ui::TextBox* box;
        QPushButton* search;
    };
    Place_Row Make_Place(const char* label, const char* box, const char* button, const QString& tooltip);
    // A button whose click runs `body` under the window's trap.
    void On_Click(QPushButton& button, const char* procedure, std::function<void()> body);
    // `body` as a handler that reports its errors with the procedure's place.
    std::function<void()> Trapped(const char* procedure, std::function<void()> body);
    // Lays out a tab page from rows of (label, control, button) widgets.
    void Lay_Out_Rows(int tab, const std::vector<std::array<QWidget*, 3>>& rows);
    void Process_Pending_Paints() const;
    // An input made usable (window-background colour) or not (button face).
    static void Set_Input_State(QWidget& control, bool flag);
    // A tab's controls in reading order, as the window lists them.
    void Tab_Entries(int tab, std::vector<Tab_Entry> entries) { tab_entries_[static_cast<std::size_t>(tab)] = std::move(entries); }
    long Form_Level(const QString& permission_name) const;

    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

    Client_Session& session_;
    std::string trap_name_;
    // Processes pending window events (repaints) in m_Set_Changed and after
    // a save (the project, phase and task windows).
    bool pending_events_ = false;
    // The phase window: an indicator other than "Future" leaves the stop
    // date shown as it was, and "Future" shows the record's date whether or
    // not the record names an indicator.
    bool keep_stop_date_ = false;
    // Search is the default button on tab 0 only (the project, phase and
    // task windows).
    bool search_default_by_tab_ = false;

    // Window state.
    bool m_blnLoading = false;
    bool m_blnReadOnly = false;
    bool m_blnChanged = false;
    bool m_blnActivated = false;
    bool m_blnNewRecord = false;
    QPointer<ui::TextBox> m_txtCode;
    QPointer<ui::TextBox> m_txtDesc;

    // The shared controls.
    ui::SSTab* tab_;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QPushButton* cmdNew;
    QPushButton* cmdSearch;
    QTimer* tmrKeyPause;
    QLabel* lblStandardCost;
    QLabel* lblOvertimeCostCode;
    QLabel* lblStandardCharge;
    QLabel* lblOvertimeCharge;
    ui::TextBox* txtStdCostCode;
    ui::TextBox* txtOvtCostCode;
    ui::TextBox* txtStdChargeCode;
    ui::TextBox* txtOvtChargeCode;
    ui::TextBox* txtStdCostCodeDesc;
    ui::TextBox* txtOvtCostCodeDesc;
    ui::TextBox* txtStdChrgCodeDesc;
    ui::TextBox* txtOvtChrgCodeDesc;
    QPushButton* cmdStdCstSrch;
    QPushButton* cmdOvtCstSrch;
    QPushButton* cmdStdChgSrch;
    QPushButton* cmdOvtChgSrch;
    utlBudgets* utlBudgets1;
    QLabel* lblBudgetLimitIndicator;
    ui::ImageCombo* imgcboStopIndicator;
    QLabel* lblBudgetDate;
    ui::DTPicker* dtpFuture_Date;

    // Each tab's controls in reading order; tabs 2 and 3 are the frame's.
    std::array<std::vector<Tab_Entry>, 4> tab_entries_;

private:
    void Build_Frame();
    void Build_Codes_Tab();
    void Build_Budget_Tab();
    void Code_Search(ui::TextBox& code, ui::TextBox& description, bool cost);
    void utlBudgets1_BudgetChanged();
    void imgcboStopIndicator_Click();
    void dtpFuture_Date_Change();
};
