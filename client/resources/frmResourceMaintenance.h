// frmResourceMaintenance, "Resource Maintenance": one resource at a time,
// held as the services' clsResource, with its general fields, address,
// contact details and notes, its timesheet and expense sign-off chains, its
// default task and its first week, on seven tabs whose keyboard layout is
// rebuilt at each change of tab.  Every edit writes into the held record;
// a save hands it whole to Resource_Save.
//
// The frame lives in frmResourceMaintenance.cpp, the sign-off chains in
// _Signoffs.cpp, the default task in _Defaults.cpp and the keyboard layout
// of the tabs in _Tabs.cpp.
#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "Resource_Finders.h"
#include "services/masterdata/clsResource.h"
#include "ui/Form.h"
#include "ui/ImageList.h"

class Client_Session;
class QLabel;
class QPushButton;

namespace ui {
class CheckBox;
class ImageCombo;
class MultiLine_TextBox;
class SSTab;
class TextBox;
}  // namespace ui

class frmResourceMaintenance : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(QString ClientId READ ClientId WRITE ClientId)
    Q_PROPERTY(QString ProjectID READ ProjectID WRITE ProjectID)
    Q_PROPERTY(QString PhaseId READ PhaseId WRITE PhaseId)
    Q_PROPERTY(QString TaskID READ TaskID WRITE TaskID)
    Q_PROPERTY(QString Project READ Project WRITE Project)
    Q_PROPERTY(QString Phase READ Phase WRITE Phase)
    Q_PROPERTY(QString Task READ Task WRITE Task)
    Q_PROPERTY(bool GlobalPhase READ GlobalPhase WRITE GlobalPhase)
    Q_PROPERTY(bool GlobalTask READ GlobalTask WRITE GlobalTask)

public:
    explicit frmResourceMaintenance(Client_Session& session, QWidget* parent = nullptr);
    ~frmResourceMaintenance() override;

    // The searches (the search window unless a test sets its own).
    void Finders(Resource_Finders finders) { finders_ = std::move(finders); }

    // ---- the default-task properties: only held (Project, Phase and Task
    // also show their text) ----
    QString ClientId() const { return client_id_; }
    void ClientId(const QString& value) { client_id_ = value; }
    QString ProjectID() const { return project_id_; }
    void ProjectID(const QString& value) { project_id_ = value; }
    QString PhaseId() const { return phase_id_; }
    void PhaseId(const QString& value) { phase_id_ = value; }
    QString TaskID() const { return task_id_; }
    void TaskID(const QString& value) { task_id_ = value; }
    QString Project() const { return project_; }
    void Project(const QString& value);
    QString Phase() const { return phase_; }
    void Phase(const QString& value);
    QString Task() const { return task_; }
    void Task(const QString& value);
    bool GlobalPhase() const { return global_phase_; }
    void GlobalPhase(bool value) { global_phase_ = value; }
    bool GlobalTask() const { return global_task_; }
    void GlobalTask(bool value) { global_task_ = value; }

    // What the window holds, for the tests' checks.
    const std::shared_ptr<clsResource>& Held_Resource() const { return m_objResource; }
    bool DataChanged() const { return data_changed_; }
    bool NewRecord() const { return new_record_; }
    bool ReadOnlyMode() const { return read_only_; }
    bool Loading() const { return m_blnLoading; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    // ---- the frame ----
    void Build_Controls();
    void Build_General(QWidget& page);
    void Build_Address(QWidget& page);
    void Build_Contact(QWidget& page);
    void Build_Notes(QWidget& page);
    void Build_Expenses(QWidget& page);
    void Build_Timesheets(QWidget& page);
    void Build_Defaults(QWidget& page);
    void Connect_Fields();
    void DataChanged(bool value);
    void ReadOnlyMode(bool value);
    void NewRecord(bool value) { new_record_ = value; }
    void m_Load_Titles();
    void M_Load_ResourceGroups();
    void m_Load_Resource_Details();
    void m_Set_Form_State(bool blnEnabled);
    void cmdNewResource_Click();
    void cmdSearch_Click();
    void cmdApply_Click();
    void cmdOK_Click();
    void cmdClose_Click();
    void tabResource_Click(int PreviousTab);
    bool Validate();
    bool Save_Resource_Details();
    bool m_Check_Save_Changes();
    // An edit of a field: ignored while loading, else written and marked.
    template <class Write>
    void Field_Edit(const char* procedure, Write write);
    void Focus_On(int tab, QWidget& box);
    long User_Id() const;
    void Snapshot();

    // ---- the sign-off chains ----
    enum class Chain { Timesheet, Expense };
    struct Approver_Level {
        Chain chain;
        ui::TextBox* box;
        QPushButton* find;
        vb::Variant clsResource::*field;  // none for the administrator
    };
    void Connect_Signoffs();
    void Choose_Approver(const char* procedure, int level_index);
    void cmdClearTS_SignOffs_Click();
    void cmdClearExpenses_Signoffs_Click();
    bool TS_Signoff_Selected();
    bool Ex_SignOff_Selected();
    void Set_Signoff_Button_Start_States();
    void Set_Expense_Signoff_Button_Start_States();
    void Set_Signoff_Button_STates();
    void Set_Expense_Signoff_Button_STates();
    void Apply_Enabling_Rule(ui::TextBox* const (&boxes)[4], QPushButton* const (&finds)[4]);
    void Write_Pending_Links();

    // ---- the default task ----
    void Connect_Defaults();
    void cmdProjectSearch_Click();
    void cmdPhaseSearch_Click();
    void cmdTaskSearch_Click();
    void cmdClearDefaults_Click();
    bool Default_Task();

    // ---- the keyboard layout of the tabs ----
    void Set_TabIndexes(int tab);
    void Set_TabIndexes_Tab0();
    void Set_TabIndexes_Tab1();
    void Set_TabIndexes_Tab2();
    void Set_TabIndexes_Tab3();
    void Set_TabIndexes_Tab4();
    void Set_TabIndexes_Tab5();
    void Set_TabIndexes_Tab6();
    void Set_TabStops_State_Tab0(bool state);
    void Set_TabStops_State_Tab1(bool state);
    void Set_TabStops_State_Tab2(bool state);
    void Set_TabStops_State_Tab3(bool state);
    void Set_TabStops_State_Tab4(bool state);
    void Set_TabStops_State_Tab5(bool state);
    void Set_TabStops_State_Tab6(bool state);
    void Set_Access_Keys_Tab0(bool state);
    void Set_Access_Keys_Tab1(bool state);
    void Set_Access_Keys_Tab2(bool state);
    void Set_Access_Keys_Tab3(bool state);
    void Set_Access_Keys_Tab4(bool state);
    void Set_Access_Keys_Tab5(bool state);
    void Set_Access_Keys_Tab6(bool state);
    void Layout_For(int shown, const std::vector<QWidget*>& order);

    Client_Session& session_;
    Resource_Finders finders_;
    std::shared_ptr<clsResource> m_objResource;
    bool m_blnLoading = false;
    bool data_changed_ = false;
    bool read_only_ = false;
    bool new_record_ = false;
    bool m_blnActivated = false;
    // Approvers picked for a resource not saved yet: linked to it, once
    // each, right after its first save gives it an id.
    std::vector<long> pending_links_;

    QString client_id_, project_id_, phase_id_, task_id_, project_, phase_, task_;
    bool global_phase_ = false;
    bool global_task_ = false;

    ui::ImageList images_;
    ui::SSTab* tabResource_;
    QPushButton* cmdNewResource_;
    QPushButton* cmdApply_;
    QPushButton* cmdOK_;
    QPushButton* cmdClose_;
    // General
    QLabel *lblResourceID_, *lblName_, *lblForename_, *lblSurname_, *lblTitle_, *lblGrade_, *lblJobTitle_, *lblGroup_;
    ui::TextBox *txtResourceID_, *txtResourceName_, *txtForename_, *txtSurname_, *txtGrade_, *txtJobTitle_;
    ui::ImageCombo *imgcboTitle_, *imgcboResourceGroup_;
    ui::CheckBox *chkActive_, *chkHuman_, *chkExpenses_Permitted_;
    QPushButton* cmdSearch_;
    // Address, contact details, notes
    QLabel *lblAddress_, *lblPostcode_, *lblTelNoHome_, *lblTelNoInternal_, *lblFaxNo_, *lblEMail_, *lblNotes_;
    ui::MultiLine_TextBox *txtAddress_, *txtNotes_;
    ui::TextBox *txtPostcode_, *txtTelNoHome_, *txtTelNoInternal_, *txtFaxNo_, *txtEmail_;
    // Expenses and timesheets
    QLabel* lblEx_SignOff_[4];
    ui::TextBox* txtExSignOff_[4];
    QPushButton* cmdFindExSignOff_[4];
    QLabel* lblTS_SignOff_[4];
    ui::TextBox* txtTSSignOff_[4];
    QPushButton* cmdFindTSSignOff_[4];
    QLabel* lblTS_SignOffAdmin_;
    ui::TextBox* txtTSSignOffAdmin_;
    QPushButton* cmdFindTSSignOffAdmin_;
    QPushButton* cmdClearTS_SignOffs_;
    QPushButton* cmdClearExpenses_Signoffs_;
    QLabel* lblFirstTimeSheet_;
    ui::TextBox* txtFirstWeek_;
    // Defaults
    QLabel *lblProject_, *lblPhase_, *lblTask_;
    ui::TextBox *txtProject_, *txtPhase_, *txtTask_;
    QPushButton *cmdProjectSearch_, *cmdPhaseSearch_, *cmdTaskSearch_, *cmdClearDefaults_;
    std::vector<Approver_Level> levels_;  // timesheet 1-4, administrator, expense 1-4
};
