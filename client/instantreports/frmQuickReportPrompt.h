// frmQuickReportPrompt: just before an instant report runs, asks for the
// filters the profile leaves to run time: resource, client, project, phase
// and task through the search window, a phase and a task name from the
// lists of distinct names, and a date range.  Rows and frames not asked
// for are hidden and the dialog shrinks to fit.  OK writes the choices into
// the profile; Cancel writes nothing.
//
// OK writes an entity filter only for a row the profile prompts for, or
// one that a pick in such a row filled (a task fills its phase, project and
// client), so a report's fixed filters survive the prompt.
#pragma once

#include <functional>
#include <memory>

#include "ui/Form.h"

class Client_Session;
class QLabel;
class QPushButton;
class clsClient;
class clsPhase;
class clsProject;
class clsQuickReport;
class clsResource;
class clsTask;

namespace ui {
class ComboBox;
class DTPicker;
class Frame;
class TextBox;
}  // namespace ui

class frmQuickReportPrompt : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(bool UserCanceled READ UserCanceled)

public:
    explicit frmQuickReportPrompt(Client_Session& session, QWidget* parent = nullptr);
    ~frmQuickReportPrompt() override;

    // Lays the dialog out for the profile and fills the name lists; with
    // no profile the one held stays.
    void PromptForParams(std::shared_ptr<clsQuickReport> report);
    bool UserCanceled() const { return canceled_; }

    void cmdSearchResource_Click();
    void cmdSearchClient_Click();
    void cmdSearchProject_Click();
    void cmdSearchPhase_Click();
    void cmdSearchTask_Click();
    void cmdClear_Click();
    void cmdOK_Click();
    void cmdCancel_Click() { Hide(); }

    // The five searches (modFind's by default, for the logged-in user);
    // tests answer them.
    struct Finders {
        std::function<std::shared_ptr<clsResource>()> resource;
        std::function<std::shared_ptr<clsClient>()> client;
        std::function<std::shared_ptr<clsProject>(long client_id)> project;
        std::function<std::shared_ptr<clsPhase>(long project_id)> phase;
        std::function<std::shared_ptr<clsTask>(long phase_id)> task;
    };
    Finders& Search() { return finders_; }
    // modFind's searches for the session's logged-in user.
    static Finders User_Finders(Client_Session& session);

    // ---- state and controls, as the dialog's own procedures see them ----
    long m_lngResourceID() const { return ids_[Resource]; }
    long m_lngClientID() const { return ids_[Client]; }
    long m_lngProjectID() const { return ids_[Project]; }
    long m_lngPhaseID() const { return ids_[Phase]; }
    long m_lngTaskID() const { return ids_[Task]; }
    ui::Frame& fraFilters_Entities() { return *fraFilters_Entities_; }
    ui::Frame& fraFilters_Names() { return *fraFilters_Names_; }
    ui::Frame& fraFilters_Dates() { return *fraFilters_Dates_; }
    ui::TextBox& txtResource() { return *rows_[Resource].text; }
    ui::TextBox& txtClient() { return *rows_[Client].text; }
    ui::TextBox& txtProject() { return *rows_[Project].text; }
    ui::TextBox& txtPhase() { return *rows_[Phase].text; }
    ui::TextBox& txtTask() { return *rows_[Task].text; }
    ui::ComboBox& cboDistinctPhases() { return *cboDistinctPhases_; }
    ui::ComboBox& cboDisitinctTask() { return *cboDisitinctTask_; }
    ui::DTPicker& dtpDateFrom() { return *dtpDateFrom_; }
    ui::DTPicker& dtpDateTo() { return *dtpDateTo_; }
    QPushButton& cmdOK() { return *cmdOK_; }
    QPushButton& cmdCancel() { return *cmdCancel_; }
    QPushButton& cmdClear() { return *cmdClear_; }

private:
    enum Entity { Resource, Client, Project, Phase, Task, Entity_Count };
    struct Entity_Row {
        QLabel* label = nullptr;
        ui::TextBox* text = nullptr;
        QPushButton* search = nullptr;
    };

    void Build_Controls();
    void m_Set_State();
    void Fit_Height();
    // One entity row shown at the running top, or hidden.
    void Set_Row_State(Entity entity, bool prompted, const char* routine);
    void Set_Phase_Name_State();
    void Set_Task_Name_State();
    void Fill_Names(ui::ComboBox& list, bool phases);
    // A pick sets an id; a nonzero one is then the pick's to write.
    void Pick(Entity entity, long id);
    bool Prompted(Entity entity) const;

    Client_Session& session_;
    std::shared_ptr<clsQuickReport> report_;
    Finders finders_;
    long ids_[Entity_Count] = {};
    bool picked_[Entity_Count] = {};
    bool canceled_ = true;
    int m_lngTop = 0;
    int m_lngNamesTop = 0;

    Entity_Row rows_[Entity_Count];
    ui::Frame* fraFilters_Entities_ = nullptr;
    ui::Frame* fraFilters_Names_ = nullptr;
    ui::Frame* fraFilters_Dates_ = nullptr;
    QLabel* lblPhase_Name_ = nullptr;
    QLabel* lblTask_Name_ = nullptr;
    ui::ComboBox* cboDistinctPhases_ = nullptr;
    ui::ComboBox* cboDisitinctTask_ = nullptr;
    QLabel* lblFrom_ = nullptr;
    QLabel* lblTo_ = nullptr;
    ui::DTPicker* dtpDateFrom_ = nullptr;
    ui::DTPicker* dtpDateTo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdClear_ = nullptr;
};
