// The designer's filters and options: approval, dates, the entity filters
// with their searches and run-time prompts, grouping by a phase or task
// name, the totals, the time format and expense inclusion; then Apply and
// Clear.  Each handler writes the user's choice straight into the profile
// and marks a change; while the window fills itself they do nothing.
#include "frmQuickReports.h"

#include <QPushButton>

#include <array>
#include <string>

#include "clsQuickReport.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsTask.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/ListBox.h"
#include "ui/OptionButton.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"

namespace {

// Carries each choice on the filter, grouping and option controls into the report profile.
// Connect_Filter_Events ties the controls to their handlers, and handlers that differ only in
// their control pass it to a shared helper working on references to the profile and the widgets.
// Trap wraps each handler's work under the handler's name. m_blnLoading silences the handlers, and
// Flag_Scope also raises it briefly where one control resets another. Clearing raises
// m_blnClearing instead, so the handlers here still run and update the profile.
QString Text_Of(const std::string& s) { return QString::fromStdString(s); }

// Any state other than vbChecked counts as not ticked. Option_Flag tests the other way round, so a
// greyed box is off here but on there.
bool Ticked(const ui::CheckBox& box) { return box.Value() == ui::vbChecked; }

// Sets a flag for a scope and puts back what it held.
class Flag_Scope {
public:
    // The old value is copied before the new one is set, and it is the old value that comes back,
    // not simply false, so scopes can nest.
    Flag_Scope(bool& flag, bool value) : flag_(flag), was_(flag) { flag_ = value; }
    // Runs on an early return or an exception too, so the flag cannot stay raised.
    ~Flag_Scope() { flag_ = was_; }
    // A copy would restore the flag a second time, at the end of its own life.
    Flag_Scope(const Flag_Scope&) = delete;
    Flag_Scope& operator=(const Flag_Scope&) = delete;

private:
    bool& flag_;
    bool was_;
};

// The entity filters, widest first; the resource stands alone.
enum Filter_Level { Client_Level, Project_Level, Phase_Level, Task_Level, Resource_Level };

// One filter: the profile's id and prompt flag, its text box, prompt box
// and search button.
struct Filter_Row {
    // The members are references, so assigning to them writes straight into the profile and the
    // form. A row must not outlive either of them.
    std::int32_t& id;
    bool& prompt;
    ui::TextBox& text;
    ui::CheckBox& box;
    QPushButton& search;
};

// The rows stand in the order of Filter_Level, because the helpers use a level as the index. A new
// level needs its row at the same place.
std::array<Filter_Row, 5> Filter_Rows(frmQuickReports& w) {
    clsQuickReport& r = *w.m_objReport();
    return {{{r.Filter_ClientID, r.Prompt_Client, w.txtClient(), w.chkPromptClient(), w.cmdSearchClient()},
             {r.Filter_ProjectID, r.Prompt_Project, w.txtProject(), w.chkPromptProject(), w.cmdSearchProject()},
             {r.Filter_PhaseID, r.Prompt_Phase, w.txtPhase(), w.chkPromptPhase(), w.cmdSearchPhase()},
             {r.Filter_TaskID, r.Prompt_Task, w.txtTask(), w.chkPromptTask(), w.cmdSearchTask()},
             {r.Filter_ResourceID, r.Prompt_Resource, w.txtResource(), w.chkPromptResource(),
              w.cmdSearchResource()}}};
}

// A record chosen at `level` of the hierarchy fills that level and the
// levels above from its ids and names (widest first) and empties the
// levels below.
void Hierarchy_Picked(frmQuickReports& w, Filter_Level level, const std::array<long, 4>& ids,
                      const std::array<std::string, 4>& names) {
    std::array<Filter_Row, 5> rows = Filter_Rows(w);
    // Stops at the task, so the resource filter in row 4 is left alone and the four-element arrays
    // are not overrun.
    for (int n = Client_Level; n <= Task_Level; ++n) {
        // A project picked with ids {7, 12, 0, 0} sets client 7 and project 12, and empties phase
        // and task, which may belong to another project.
        const bool filled = n <= level;
        rows[n].id = filled ? static_cast<std::int32_t>(ids[n]) : 0;
        rows[n].text.Text(filled ? Text_Of(names[n]) : QString());
    }
    w.ChangesPending(true);
}

// A prompt box clears the filters of its level and of every level below
// (the resource only its own), sets its prompt flag and leaves its search
// to run time.
void Prompt_Filter_Click(frmQuickReports& w, Filter_Level level, const char* routine) {
    w.Trap(routine, [&] {
        if (w.m_blnLoading) return;
        std::array<Filter_Row, 5> rows = Filter_Rows(w);
        // Project_Level clears rows 1 to 3, that is project, phase and task. Resource_Level clears
        // only row 4. The clearing happens on unticking as well as on ticking.
        const int last = level == Resource_Level ? Resource_Level : Task_Level;
        for (int below = level; below <= last; ++below) {
            rows[below].id = 0;
            rows[below].text.Text(QString());
        }
        Filter_Row& own = rows[level];
        // Only this level's prompt flag and search button change; the levels below lose their ids
        // and texts but keep their own prompt settings.
        own.prompt = Ticked(own.box);
        own.search.setEnabled(!own.prompt);
        w.ChangesPending(true);
    });
}

// One of the two group-by-name rows: its list of names, its prompt box,
// and the profile's name and prompt flag.  A fixed name and a prompt
// exclude each other, each cleared without running the other's handler.
struct Name_Group {
    // As these are references, the helpers can write through them although they receive the struct
    // as const.
    ui::ComboBox& names;
    ui::CheckBox& prompt;
    std::string& name;
    bool& prompted;
};

void Name_Picked(frmQuickReports& w, const Name_Group& g, const char* routine) {
    w.Trap(routine, [&] {
        if (w.m_blnLoading) return;
        g.name = g.names.Text().toStdString();
        {
            // Unticking the box runs its click handler. Unless it is silenced, Name_Prompt_Click
            // would deselect and clear the name that was just picked.
            Flag_Scope quiet(w.m_blnLoading, true);
            g.prompt.Value(ui::vbUnchecked);
        }
        // Set by hand because the silenced handler did not do it. The quiet scope has already
        // closed, so m_blnLoading is back to its earlier value.
        g.prompted = false;
        w.ChangesPending(true);
    });
}

void Name_Prompt_Click(frmQuickReports& w, const Name_Group& g, const char* routine) {
    w.Trap(routine, [&] {
        if (w.m_blnLoading) return;
        g.prompted = Ticked(g.prompt);
        {
            // Deselecting the name would otherwise run Name_Picked, which unticks the box the user
            // has just clicked.
            Flag_Scope quiet(w.m_blnLoading, true);
            g.names.ListIndex(-1);
        }
        // The silenced handler leaves the old name in the profile, so it is cleared here. This
        // happens on unticking too.
        g.name.clear();
        w.ChangesPending(true);
    });
}

// Built anew for each click, so the references point into the profile in use at that moment.
Name_Group Phase_Names(frmQuickReports& w) {
    clsQuickReport& r = *w.m_objReport();
    return {w.cboDistinctPhases(), w.chkPromptPhaseName(), r.Group_Phase_Name, r.Prompt_Group_Phase_Name};
}

Name_Group Task_Names(frmQuickReports& w) {
    clsQuickReport& r = *w.m_objReport();
    return {w.cboDisitinctTask(), w.chkPromptTaskName(), r.Group_Task_Name, r.Prompt_Group_Task_Name};
}

// A totals or expense box: its flag is set unless the box is unticked.
void Option_Flag(frmQuickReports& w, bool clsQuickReport::*flag, const ui::CheckBox& box, const char* routine) {
    // The pointer to member lets one routine serve all three flags; the caller must pair it with
    // the matching box.
    w.Trap(routine, [&] {
        if (w.m_blnLoading) return;
        (*w.m_objReport()).*flag = box.Value() != ui::vbUnchecked;
        w.ChangesPending(true);
    });
}

void Time_Format(frmQuickReports& w, std::int32_t format, const char* routine) {
    w.Trap(routine, [&] {
        if (w.m_blnLoading) return;
        w.m_objReport()->TimeFormat = format;
        w.ChangesPending(true);
    });
}

}  // namespace

// Needs the controls to exist already, and must run once per form: a second call would connect
// every lambda again and run each handler twice. Passing this as the context ends the connections
// when the form is destroyed.
void frmQuickReports::Connect_Filter_Events() {
    connect(cboApproval_, &ui::ComboBox::Click, this, [this] { cboApproval_Click(); });
    connect(cboDatesType_, &ui::ComboBox::Click, this, [this] { cboDatesType_Click(); });
    // The pickers report through Change, although the handlers are named as clicks.
    connect(dtpDateFrom_, &ui::DTPicker::Change, this, [this] { dtpDateFrom_Click(); });
    connect(dtpDateTo_, &ui::DTPicker::Change, this, [this] { dtpDateTo_Click(); });
    connect(cmdSearchResource_, &QPushButton::clicked, this, [this] { cmdSearchResource_Click(); });
    connect(cmdSearchClient_, &QPushButton::clicked, this, [this] { cmdSearchClient_Click(); });
    connect(cmdSearchProject_, &QPushButton::clicked, this, [this] { cmdSearchProject_Click(); });
    connect(cmdSearchPhase_, &QPushButton::clicked, this, [this] { cmdSearchPhase_Click(); });
    connect(cmdSearchTask_, &QPushButton::clicked, this, [this] { cmdSearchTask_Click(); });
    connect(chkPromptResource_, &ui::CheckBox::Click, this, [this] { chkPromptResource_Click(); });
    connect(chkPromptClient_, &ui::CheckBox::Click, this, [this] { chkPromptClient_Click(); });
    connect(chkPromptProject_, &ui::CheckBox::Click, this, [this] { chkPromptProject_Click(); });
    connect(chkPromptPhase_, &ui::CheckBox::Click, this, [this] { chkPromptPhase_Click(); });
    connect(chkPromptTask_, &ui::CheckBox::Click, this, [this] { chkPromptTask_Click(); });
    connect(cboDistinctPhases_, &ui::ComboBox::Click, this, [this] { cboDistinctPhases_Click(); });
    connect(cboDisitinctTask_, &ui::ComboBox::Click, this, [this] { cboDisitinctTask_Click(); });
    connect(chkPromptPhaseName_, &ui::CheckBox::Click, this, [this] { chkPromptPhaseName_Click(); });
    connect(chkPromptTaskName_, &ui::CheckBox::Click, this, [this] { chkPromptTaskName_Click(); });
    connect(chkTotalCharges_, &ui::CheckBox::Click, this, [this] { chkTotalCharges_Click(); });
    connect(chkTotalCost_, &ui::CheckBox::Click, this, [this] { chkTotalCost_Click(); });
    connect(chkIncludeExpense_, &ui::CheckBox::Click, this, [this] { chkIncludeExpense_Click(); });
    connect(optTime_Minutes_, &ui::OptionButton::Click, this, [this] { optTime_Minutes_Click(); });
    connect(optTime_Hours_Minutes_, &ui::OptionButton::Click, this, [this] { optTime_Hours_Minutes_Click(); });
    connect(optTime_Hours_Decimal_, &ui::OptionButton::Click, this, [this] { optTime_Hours_Decimal_Click(); });
    connect(optTime_Days_, &ui::OptionButton::Click, this, [this] { optTime_Days_Click(); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdClear_, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
}

// ---- approval and dates --------------------------------------------------------

void frmQuickReports::cboApproval_Click() {
    Trap("cboApproval_Click", [&] {
        if (m_blnLoading) return;
        // The list position itself is stored as the status, so reordering the combo's entries
        // would change what saved profiles mean.
        report_->Filter_Approved_Status = static_cast<std::int16_t>(cboApproval().ListIndex());
        ChangesPending(true);
    });
}

void frmQuickReports::cboDatesType_Click() {
    Trap("cboDatesType_Click", [&] {
        // Unlike the other handlers this one acts while loading: it switches both date pickers
        // off, but leaves the profile alone.
        if (m_blnLoading) {
            dtpDateFrom().setEnabled(false);
            dtpDateTo().setEnabled(false);
            return;
        }
        clsQuickReport& r = *report_;
        const int index = cboDatesType().ListIndex();
        // Entry 2 is the range with its own dates: both pickers open and their present values are
        // stored at once, so the range is complete even if the user touches neither.
        if (index == 2) {
            dtpDateFrom().setEnabled(true);
            dtpDateTo().setEnabled(true);
            r.Filter_Date_Type = 2;
            r.Filter_Date_From = vb::CDate(dtpDateFrom().Value());
            r.Filter_Date_To = vb::CDate(dtpDateTo().Value());
        } else {
            // Every other entry stores zero dates, so no earlier range stays behind in the
            // profile.
            r.Filter_Date_From = vb::Date(0.0);
            r.Filter_Date_To = vb::Date(0.0);
            r.Filter_Date_Type = static_cast<std::int16_t>(index);
        }
        ChangesPending(true);
    });
}

void frmQuickReports::dtpDateFrom_Click() {
    Trap("dtpDateFrom_Click", [&] {
        if (m_blnLoading) return;
        const vb::Date from = vb::CDate(dtpDateFrom().Value());
        // The end date may not come before the start; dtpDateTo_Click sets the opposite limit, so
        // the two pickers bound each other.
        dtpDateTo().MinDate(from);
        report_->Filter_Date_From = from;
        ChangesPending(true);
    });
}

void frmQuickReports::dtpDateTo_Click() {
    Trap("dtpDateTo_Click", [&] {
        if (m_blnLoading) return;
        const vb::Date to = vb::CDate(dtpDateTo().Value());
        dtpDateFrom().MaxDate(to);
        report_->Filter_Date_To = to;
        ChangesPending(true);
    });
}

// ---- entity filters ---------------------------------------------------------------

void frmQuickReports::cmdSearchClient_Click() {
    Trap("cmdSearchClient_Click", [&] {
        const std::shared_ptr<clsClient> c = finders_.client();
        // A null result leaves all filters as they were. A new client empties project, phase and
        // task, since those belonged to the earlier choice.
        if (c) Hierarchy_Picked(*this, Client_Level, {vb::CLng(c->Id), 0, 0, 0}, {c->ClientName, "", "", ""});
    });
}

void frmQuickReports::cmdSearchProject_Click() {
    Trap("cmdSearchProject_Click", [&] {
        // The finder receives the current client id, 0 if none is set. The picked project then
        // supplies its own client as well, so the two filters agree.
        const std::shared_ptr<clsProject> p = finders_.project(report_->Filter_ClientID);
        if (p)
            Hierarchy_Picked(*this, Project_Level, {p->ClientID, p->ProjectID, 0, 0},
                             {p->ClientName, p->ProjectName, "", ""});
    });
}

void frmQuickReports::cmdSearchPhase_Click() {
    Trap("cmdSearchPhase_Click", [&] {
        const std::shared_ptr<clsPhase> p = finders_.phase(report_->Filter_ProjectID);
        if (p)
            Hierarchy_Picked(*this, Phase_Level, {p->ClientID, p->ProjectID, p->PhaseID, 0},
                             {p->ClientName, p->ProjectName, p->PhaseName, ""});
    });
}

void frmQuickReports::cmdSearchTask_Click() {
    Trap("cmdSearchTask_Click", [&] {
        // A task record carries the ids and names of all four levels, so picking one fills the
        // whole hierarchy even if nothing was chosen before.
        const std::shared_ptr<clsTask> t = finders_.task(report_->Filter_PhaseID);
        if (t)
            Hierarchy_Picked(*this, Task_Level, {t->ClientID, t->ProjectID, t->PhaseID, t->TaskID},
                             {t->ClientName, t->ProjectName, t->PhaseName, t->TaskName});
    });
}

void frmQuickReports::cmdSearchResource_Click() {
    Trap("cmdSearchResource_Click", [&] {
        const std::shared_ptr<clsResource> found = finders_.resource();
        if (!found) return;
        // The resource is outside the hierarchy, so only its own id and text change and
        // Hierarchy_Picked is not used.
        report_->Filter_ResourceID = found->ResourceID;
        txtResource().Text(QString::fromStdString(vb::Text(found->ResourceName)));
        ChangesPending(true);
    });
}

// The literal passed along is the name that Trap is given, so it should follow the handler if that
// is renamed.
void frmQuickReports::chkPromptClient_Click() { Prompt_Filter_Click(*this, Client_Level, "chkPromptClient_Click"); }
void frmQuickReports::chkPromptProject_Click() { Prompt_Filter_Click(*this, Project_Level, "chkPromptProject_Click"); }
void frmQuickReports::chkPromptPhase_Click() { Prompt_Filter_Click(*this, Phase_Level, "chkPromptPhase_Click"); }
void frmQuickReports::chkPromptTask_Click() { Prompt_Filter_Click(*this, Task_Level, "chkPromptTask_Click"); }
void frmQuickReports::chkPromptResource_Click() {
    Prompt_Filter_Click(*this, Resource_Level, "chkPromptResource_Click");
}

// ---- grouping by a phase or task name ----------------------------------------

void frmQuickReports::cboDistinctPhases_Click() { Name_Picked(*this, Phase_Names(*this), "cboDistinctPhases_Click"); }
void frmQuickReports::cboDisitinctTask_Click() { Name_Picked(*this, Task_Names(*this), "cboDisitinctTask_Click"); }
void frmQuickReports::chkPromptPhaseName_Click() {
    Name_Prompt_Click(*this, Phase_Names(*this), "chkPromptPhaseName_Click");
}
void frmQuickReports::chkPromptTaskName_Click() {
    Name_Prompt_Click(*this, Task_Names(*this), "chkPromptTaskName_Click");
}

// ---- totals, time format, expenses -------------------------------------------

void frmQuickReports::chkTotalCharges_Click() {
    Option_Flag(*this, &clsQuickReport::ShowTotalCharge, *chkTotalCharges_, "chkTotalCharges_Click");
}
void frmQuickReports::chkTotalCost_Click() {
    Option_Flag(*this, &clsQuickReport::ShowTotalCost, *chkTotalCost_, "chkTotalCost_Click");
}
void frmQuickReports::chkIncludeExpense_Click() {
    Option_Flag(*this, &clsQuickReport::Include_Expense, *chkIncludeExpense_, "chkIncludeExpense_Click");
}

// The number is the value stored in TimeFormat, 0 to 3 across these four handlers; saved profiles
// depend on it staying the same.
void frmQuickReports::optTime_Minutes_Click() { Time_Format(*this, 0, "optTime_Minutes_Click"); }
void frmQuickReports::optTime_Hours_Minutes_Click() { Time_Format(*this, 1, "optTime_Hours_Minutes_Click"); }
void frmQuickReports::optTime_Hours_Decimal_Click() { Time_Format(*this, 2, "optTime_Hours_Decimal_Click"); }
void frmQuickReports::optTime_Days_Click() { Time_Format(*this, 3, "optTime_Days_Click"); }

// ---- Apply and Clear --------------------------------------------------------------

void frmQuickReports::cmdApply_Click() {
    Trap("cmdApply_Click", [&] {
        // A save that returns false leaves the pending mark as it was, so the changes still count
        // as unsaved.
        if (m_SaveChanges()) ChangesPending(false);
    });
}

void frmQuickReports::cmdClear_Click() {
    Trap("cmdClear_Click", [&] {
        if (vb::MsgBox("Please confirm that you wish to clear all report selections ?", vb::vbYesNo | vb::vbQuestion,
                       Caption().toStdString()) == vb::vbNo)
            return;
        // Raised only after the user has agreed, and dropped on leaving the lambda by any path.
        Flag_Scope clearing(m_blnClearing, true);
        clsQuickReport& r = *report_;
        // Zeroed directly, because a prompt box that is already unticked does not change and so
        // would not run the handler that clears its filter.
        r.Filter_ClientID = r.Filter_ProjectID = r.Filter_PhaseID = r.Filter_TaskID = r.Filter_ResourceID = 0;
        // Each box that changes runs its handler, which updates the profile.
        for (ui::CheckBox* box : {&chkPromptClient(), &chkPromptProject(), &chkPromptPhase(), &chkPromptTask(),
                                  &chkPromptResource(), &chkPromptTaskName(), &chkPromptPhaseName(),
                                  &chkIncludeExpense()})
            box->Value(ui::vbUnchecked);
        // Hours and minutes is the format after a clear; its handler stores 1.
        optTime_Hours_Minutes().Value(true);
        // Blanked here for the same reason as the ids: the prompt handlers run only for boxes that
        // changed.
        for (ui::TextBox* box : {&txtResource(), &txtClient(), &txtProject(), &txtPhase(), &txtTask()})
            box->Text(QString());
        cboDatesType().ListIndex(0);
        cboApproval().ListIndex(0);

        // The summary handlers stand still while clearing.
        cboSummaryEntityType(0).ListIndex(0);
        for (ui::ComboBox* combo : {&cboSummaryEntityType(1), &cboSummaryEntityType(2), &cboSummaryEntities(0),
                                    &cboSummaryEntities(1), &cboSummaryEntities(2)}) {
            // Only the first summary type stays open to choice; the two further types and all
            // three entities lose their selection and are switched off.
            combo->ListIndex(-1);
            combo->setEnabled(false);
            Set_Back_Colour(*combo, true);
        }
        // With the summary handlers standing still, nothing else would reset these six values.
        r.Summary_Entity_Type_1 = r.Summary_Entity_Type_2 = r.Summary_Entity_Type_3 = 0;
        r.Summary_Entity_1 = r.Summary_Entity_2 = r.Summary_Entity_3 = 0;

        cboDistinctPhases().ListIndex(-1);
        cboDisitinctTask().ListIndex(-1);
        // Cleared after the combos are reset, so that whatever a click handler writes during the
        // reset does not remain.
        r.Group_Phase_Name.clear();
        r.Group_Task_Name.clear();

        lstReportFields().Clear();
        lstSubTotalFields().Clear();
        lstTableFields().Clear();
        cboTables().Clear();
        // The list on screen only mirrors this collection. If it were left filled, the next
        // Populate_Additional_Fields would bring the old fields back.
        r.QRFields().Clear();
        cmdReport().setEnabled(false);
        r.Subtotal_Levels.clear();
        // The chosen subtotals go with Subtotal_Levels, so that a summary
        // chosen later does not bring them back.
        m_dictSubtotals.RemoveAll();
        // Comes last because the handlers run by the resets above each mark a change.
        ChangesPending(false);
    });
}
