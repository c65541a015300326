// The prompt dialog: its twips layout, the five searches, the name lists,
// Clear, OK and Cancel.  Nothing is validated: empty choices, a range that
// starts after it ends and no selected name are all accepted.
#include "frmQuickReportPrompt.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "QR_Window_Parts.h"
#include "clsQuickReport.h"
#include "modFind.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsRVServices.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/clsTask.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/Frame.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"

namespace {

using namespace qr_window;


constexpr int kForm_Width = 5520;
constexpr int kFrame_Left = 120;
constexpr int kFrame_Width = 5235;
constexpr int kRow_Height = 315;
// A frame's first row stands below the frame's title and line.
constexpr int kFirst_Row = 270;
constexpr int kButton_Width = 1095;
constexpr int kButton_Height = 375;

// Place takes a whole rectangle, so these two read the other three values back and change one.
void Set_Top(QWidget& w, int top) { ui::Place(w, Left_Of(w), top, Width_Of(w), Height_Of(w)); }
void Set_Height(QWidget& w, int height) { ui::Place(w, Left_Of(w), Top_Of(w), Width_Of(w), height); }

// Shown controls are in the tab order; hidden ones are not.
void Show(QWidget& w, bool shown, bool tab_stop) {
    w.setVisible(shown);
    // Labels pass false for tab_stop, which leaves their focus policy alone.
    if (tab_stop) w.setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QString Text_Of(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The session is kept by reference here and by pointer in the finders, so it must outlive the
// dialog.
frmQuickReportPrompt::frmQuickReportPrompt(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmQuickReportPrompt"));
    Build_Controls();
    finders_ = User_Finders(session_);
}

// The searches limited to the signed-in user. The lambdas copy the pointer, not the local
// variable, so they stay valid after this returns. The user's id is read when a search runs, not
// when the dialog is built. The project, phase and task searches take the id of the level above,
// which is 0 when nothing is chosen there.
frmQuickReportPrompt::Finders frmQuickReportPrompt::User_Finders(Client_Session& session) {
    Client_Session* s = &session;
    Finders finders;
    finders.resource = [s] { return modFind::Find_User_Resource(*s, true, s->UserId()); };
    finders.client = [s] { return modFind::Find_Client(*s, false, true, 0, s->UserId()); };
    finders.project = [s](long client) { return modFind::Find_Project(*s, client, false, true, 0, s->UserId()); };
    finders.phase = [s](long project) {
        return modFind::Find_Phase(*s, project, true, true, true, 0, s->UserId(), false);
    };
    finders.task = [s](long phase) { return modFind::Find_Task(*s, phase, false, true, 0, s->UserId(), false); };
    return finders;
}

frmQuickReportPrompt::~frmQuickReportPrompt() = default;

// Creates the controls in a full layout with every row visible; m_Set_State later closes the gaps
// for rows a report does not ask for. The controls belong to their parent widgets, which delete
// them.
void frmQuickReportPrompt::Build_Controls() {
    Move(0, 0, kForm_Width, 4800);
    fraFilters_Entities_ = new ui::Frame(QStringLiteral("Filters"), this);
    fraFilters_Entities_->setObjectName(QStringLiteral("fraFilters_Entities"));
    ui::Place(*fraFilters_Entities_, kFrame_Left, 120, kFrame_Width, 2235);
    struct Row_Design {
        const char *label, *caption, *text, *button, *tip;
    };
    // The order must be that of the Entity values: the loop pairs each entry with rows_[e] by
    // position, while the rest of the class reaches the same rows by name.
    const Row_Design designs[Entity_Count] = {
        {"lblResource", "R&esource:", "txtResource", "cmdSearchResource", "Resource Search"},
        {"lblClient", "Cl&ient:", "txtClient", "cmdSearchClient", "Client Search"},
        {"lblProject", "&Project:", "txtProject", "cmdSearchProject", "Project Search"},
        {"lblPhase", "P&hase:", "txtPhase", "cmdSearchPhase", "Phase Search"},
        {"lblTask", "&Task:", "txtTask", "cmdSearchTask", "Task Search"},
    };
    for (int e = 0; e < Entity_Count; ++e) {
        const Row_Design& d = designs[e];
        Entity_Row& row = rows_[e];
        row.label = Label(fraFilters_Entities_, d.label, QString::fromLatin1(d.caption));
        row.text = new ui::TextBox(fraFilters_Entities_);
        row.text->setObjectName(QLatin1String(d.text));
        // The buddy makes the label's underlined letter move the focus to the text box.
        row.label->setBuddy(row.text);
        row.search = Button(fraFilters_Entities_, d.button, QStringLiteral("..."), QString::fromLatin1(d.tip));
        // Rows are 390 apart, a height of 315 and a gap of 75: 270, 660, 1050, 1440 and 1830. The
        // last ends at 2145, inside the frame's 2235.
        const int top = kFirst_Row + e * 390;
        ui::Place(*row.label, 120, top + 45, 855, 255);
        ui::Place(*row.text, 1035, top, 3675, kRow_Height);
        ui::Place(*row.search, 4755, top, 360, kRow_Height);
    }

    fraFilters_Names_ = new ui::Frame(QStringLiteral("Phase / Task Name Filters"), this);
    fraFilters_Names_->setObjectName(QStringLiteral("fraFilters_Names"));
    ui::Place(*fraFilters_Names_, kFrame_Left, 2475, kFrame_Width, 1200);
    lblPhase_Name_ = Label(fraFilters_Names_, "lblPhase_Name", QStringLiteral("Phase Name:"));
    cboDistinctPhases_ = new ui::ComboBox(fraFilters_Names_);
    cboDistinctPhases_->setObjectName(QStringLiteral("cboDistinctPhases"));
    lblTask_Name_ = Label(fraFilters_Names_, "lblTask_Name", QStringLiteral("Task Name:"));
    cboDisitinctTask_ = new ui::ComboBox(fraFilters_Names_);
    cboDisitinctTask_->setObjectName(QStringLiteral("cboDisitinctTask"));
    ui::Place(*lblPhase_Name_, 120, kFirst_Row + 45, 1095, 255);
    ui::Place(*cboDistinctPhases_, 1260, kFirst_Row, 3855, kRow_Height);
    ui::Place(*lblTask_Name_, 120, kFirst_Row + 480, 1095, 255);
    ui::Place(*cboDisitinctTask_, 1260, kFirst_Row + 435, 3855, kRow_Height);

    fraFilters_Dates_ = new ui::Frame(QStringLiteral("Date Filter"), this);
    fraFilters_Dates_->setObjectName(QStringLiteral("fraFilters_Dates"));
    // The height comes to 270 + 315 + 180 = 765, so the frame ends at 4560, above the buttons at
    // 4650.
    ui::Place(*fraFilters_Dates_, kFrame_Left, 3795, kFrame_Width, kFirst_Row + kRow_Height + 180);
    lblFrom_ = Label(fraFilters_Dates_, "lblFrom", QStringLiteral("&From:"));
    dtpDateFrom_ = new ui::DTPicker(fraFilters_Dates_);
    dtpDateFrom_->setObjectName(QStringLiteral("dtpDateFrom"));
    lblTo_ = Label(fraFilters_Dates_, "lblTo", QStringLiteral("T&o:"));
    dtpDateTo_ = new ui::DTPicker(fraFilters_Dates_);
    dtpDateTo_->setObjectName(QStringLiteral("dtpDateTo"));
    lblFrom_->setBuddy(dtpDateFrom_);
    lblTo_->setBuddy(dtpDateTo_);
    ui::Place(*lblFrom_, 120, kFirst_Row + 45, 555, 255);
    ui::Place(*dtpDateFrom_, 720, kFirst_Row, 1695, kRow_Height);
    ui::Place(*lblTo_, 2640, kFirst_Row + 45, 435, 255);
    ui::Place(*dtpDateTo_, 3120, kFirst_Row, 1695, kRow_Height);

    cmdClear_ = Button(this, "cmdClear", QStringLiteral("Cle&ar"));
    cmdOK_ = Button(this, "cmdOK", QStringLiteral("&OK"));
    cmdCancel_ = Button(this, "cmdCancel", QStringLiteral("&Cancel"));
    ui::Place(*cmdClear_, 120, 4650, kButton_Width, kButton_Height);
    ui::Place(*cmdOK_, 3060, 4650, kButton_Width, kButton_Height);
    ui::Place(*cmdCancel_, 4260, 4650, kButton_Width, kButton_Height);
    Cancel_Button(cmdCancel_);
    // Until a profile lays it out, the dialog shows every row, each frame
    // holding its rows, and is as high as its buttons need.
    Fit_Height();

    // With the dialog as context object, Qt drops these connections when it is destroyed, so the
    // captured pointer is not used afterwards.
    connect(rows_[Resource].search, &QPushButton::clicked, this, [this] { cmdSearchResource_Click(); });
    connect(rows_[Client].search, &QPushButton::clicked, this, [this] { cmdSearchClient_Click(); });
    connect(rows_[Project].search, &QPushButton::clicked, this, [this] { cmdSearchProject_Click(); });
    connect(rows_[Phase].search, &QPushButton::clicked, this, [this] { cmdSearchPhase_Click(); });
    connect(rows_[Task].search, &QPushButton::clicked, this, [this] { cmdSearchTask_Click(); });
    connect(cmdClear_, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmQuickReportPrompt::PromptForParams(std::shared_ptr<clsQuickReport> report) {
    // A null report means "the same one again", which is how cmdClear_Click resets the dialog. If
    // no report was given before, nothing happens.
    if (report) report_ = std::move(report);
    if (!report_) return;
    m_Set_State();
    Caption(Text_Of(report_->ReportName) + QStringLiteral(" - Filter Options"));
    // Each list holds every name once: emptied before it is filled.
    if (report_->Prompt_Group_Phase_Name) Fill_Names(*cboDistinctPhases_, true);
    if (report_->Prompt_Group_Task_Name) Fill_Names(*cboDisitinctTask_, false);
}

// The names are fetched before the list is emptied, so if the query throws, the old entries
// remain.
void frmQuickReportPrompt::Fill_Names(ui::ComboBox& list, bool phases) {
    clsRVServices services;
    const clsRVServices::Row_Array names =
        phases ? services.Phases_Get_Distinct_Names() : services.Tasks_Get_Distinct_Names();
    list.Clear();
    if (!names) return;  // no names in the database: the list stays empty
    // The array is indexed column first, then row, and its upper bound is itself a valid row,
    // hence the <=.
    for (long row = 0; row <= names->UBound2(); ++row) list.AddItem(QString::fromStdString(vb::Text((*names)(0, row))));
}

// Tells whether the report asks for this row. It reads report_, so a report must have been set.
bool frmQuickReportPrompt::Prompted(Entity entity) const {
    switch (entity) {
        case Resource: return report_->Prompt_Resource;
        case Client: return report_->Prompt_Client;
        case Project: return report_->Prompt_Project;
        case Phase: return report_->Prompt_Phase;
        case Task: return report_->Prompt_Task;
        default: return false;
    }
}

// Lays the dialog out from top to bottom for the report's prompts, with m_lngTop as the running
// position: within the filter frame while its rows are placed, then on the form. With Client and
// Task asked for, the rows stand at 270 and 705, the frame is 1140 high and ends at 1260, and the
// next frame starts at 1380.
void frmQuickReportPrompt::m_Set_State() {
    Client_Trap("..frmQuickReportPrompt.m_Set_State ", [&] {
        const clsQuickReport& r = *report_;
        // Each row stands 120 below the one above; the first below the title.
        m_lngTop = kFirst_Row - 120;
        if (!r.Prompt_Resource && !r.Prompt_Client && !r.Prompt_Project && !r.Prompt_Phase && !r.Prompt_Task) {
            // With no rows to show, the next frame moves up to 120, the place the hidden one had.
            m_lngTop = 0;
            fraFilters_Entities_->hide();
        } else {
            fraFilters_Entities_->show();
            // The calls must go from top to bottom, as each one starts from the position the row
            // before it left.
            Set_Row_State(Resource, r.Prompt_Resource, ".frmQuickReportPrompt.Set_Resource_State");
            Set_Row_State(Client, r.Prompt_Client, ".frmQuickReportPrompt.Set_Client_State");
            Set_Row_State(Project, r.Prompt_Project, ".frmQuickReportPrompt.Set_Project_State");
            Set_Row_State(Phase, r.Prompt_Phase, ".frmQuickReportPrompt.Set_Phase_State");
            Set_Row_State(Task, r.Prompt_Task, ".frmQuickReportPrompt.Set_Task_State");
            // 120 twips are left below the last shown row. The next line changes m_lngTop from a
            // position in the frame to one on the form.
            Set_Height(*fraFilters_Entities_, m_lngTop + 120);
            m_lngTop = Top_Of(*fraFilters_Entities_) + Height_Of(*fraFilters_Entities_);
        }
        m_lngTop += 120;
        // Placed even when it is about to be hidden. In that case m_lngTop is not moved on, and
        // the date frame takes the same place.
        Set_Top(*fraFilters_Names_, m_lngTop);
        if (!r.Prompt_Group_Phase_Name && !r.Prompt_Group_Task_Name) {
            fraFilters_Names_->hide();
        } else {
            fraFilters_Names_->show();
            // The phase row goes first because the task row is placed from the m_lngNamesTop it
            // leaves.
            Set_Phase_Name_State();
            Set_Task_Name_State();
            Set_Height(*fraFilters_Names_, m_lngNamesTop + 120);
            m_lngTop = Top_Of(*fraFilters_Names_) + Height_Of(*fraFilters_Names_) + 120;
        }
        Set_Top(*fraFilters_Dates_, m_lngTop);
        if (r.Filter_Date_Type == 1) {
            fraFilters_Dates_->show();
            // Both dates go back to today whenever the layout is set, so Clear also resets a range
            // the user had chosen.
            dtpDateFrom_->Value(vb::Variant(vb::Today()));
            dtpDateTo_->Value(vb::Variant(vb::Today()));
            m_lngTop = Top_Of(*fraFilters_Dates_) + Height_Of(*fraFilters_Dates_) + 120;
        } else {
            fraFilters_Dates_->hide();
        }
        // The buttons share one top, below the last shown frame. Fit_Height reads it from the OK
        // button, so it has to come after this.
        for (QPushButton* button : {cmdCancel_, cmdOK_, cmdClear_}) Set_Top(*button, m_lngTop);
        Fit_Height();
    });
}

// The 480 twips below the buttons are the outer height's: they hold the
// window manager's title bar and border as well as the margin.  A title bar
// taller than that would hide the buttons, so a margin is always kept.
void frmQuickReportPrompt::Fit_Height() {
    constexpr int kOuter_Margin = 480;
    constexpr int kLeast_Margin = 120;
    // The title bar and border together, in twips. Qt does not know them until the window has been
    // shown, and the difference is 0 before that.
    const int frame_extra = ui::Pixels_To_Twips(frameGeometry().height() - height());
    const int buttons_bottom = Top_Of(*cmdOK_) + Height_Of(*cmdOK_);
    // With 300 twips of title bar and border, 180 remain below the buttons; with 450 the remainder
    // would be 30, so the least margin of 120 is used.
    Height(buttons_bottom + std::max(kOuter_Margin - frame_extra, kLeast_Margin));
}

// Shows or hides one filter row. A hidden row leaves m_lngTop as it is, so the next shown row
// closes the gap. Its text and chosen id are not cleared.
void frmQuickReportPrompt::Set_Row_State(Entity entity, bool prompted, const char* routine) {
    Client_Trap(routine, [&] {
        Entity_Row& row = rows_[entity];
        Show(*row.label, prompted, false);
        Show(*row.text, prompted, true);
        Show(*row.search, prompted, true);
        if (!prompted) return;
        Set_Top(*row.text, m_lngTop + 120);
        Set_Top(*row.search, m_lngTop + 120);
        // 45 lower than the text box, as in Build_Controls, to bring the caption level with the
        // text.
        Set_Top(*row.label, m_lngTop + 165);
        // The row's bottom becomes the starting point for the next row.
        m_lngTop = Top_Of(*row.text) + Height_Of(*row.text);
    });
}

// The phase list has a fixed place at the top of its frame. When it is hidden, m_lngNamesTop is
// not set here, and Set_Task_Name_State supplies the start itself.
void frmQuickReportPrompt::Set_Phase_Name_State() {
    Client_Trap(".frmQuickReportPrompt.Set_Phase_Name_State", [&] {
        const bool shown = report_->Prompt_Group_Phase_Name;
        Show(*lblPhase_Name_, shown, false);
        Show(*cboDistinctPhases_, shown, true);
        if (!shown) return;
        Set_Top(*lblPhase_Name_, kFirst_Row + 45);
        Set_Top(*cboDistinctPhases_, kFirst_Row);
        m_lngNamesTop = Top_Of(*cboDistinctPhases_) + Height_Of(*cboDistinctPhases_);
    });
}

void frmQuickReportPrompt::Set_Task_Name_State() {
    Client_Trap(".frmQuickReportPrompt.Set_Task_Name_State", [&] {
        const bool shown = report_->Prompt_Group_Task_Name;
        Show(*lblTask_Name_, shown, false);
        Show(*cboDisitinctTask_, shown, true);
        if (!shown) return;
        // Without the phase row the position would be left over from an earlier layout. Starting
        // at 150 puts the task list at 270, the frame's first row; below a phase row ending at 585
        // it stands at 705.
        if (!report_->Prompt_Group_Phase_Name) m_lngNamesTop = kFirst_Row - 120;
        Set_Top(*lblTask_Name_, m_lngNamesTop + 165);
        Set_Top(*cboDisitinctTask_, m_lngNamesTop + 120);
        m_lngNamesTop = Top_Of(*cboDisitinctTask_) + Height_Of(*cboDisitinctTask_);
    });
}

// An id of 0 means nothing is chosen. picked_ lets cmdOK_Click tell a choice made in the dialog
// from a row that was left alone.
void frmQuickReportPrompt::Pick(Entity entity, long id) {
    ids_[entity] = id;
    picked_[entity] = id != 0;
}

// A resource stands outside the chain of client, project, phase and task, so choosing one leaves
// the other rows as they are.
void frmQuickReportPrompt::cmdSearchResource_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdSearchResource_Click", [&] {
        const std::shared_ptr<clsResource> found = finders_.resource();
        // A search that returns nothing keeps the earlier choice.
        if (!found) return;
        Pick(Resource, found->ResourceID);
        rows_[Resource].text->setText(QString::fromStdString(vb::Text(found->ResourceName)));
    });
}

// A new client makes the project, phase and task chosen under the old one meaningless, so those
// three are emptied.
void frmQuickReportPrompt::cmdSearchClient_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdSearchClient_Click", [&] {
        const std::shared_ptr<clsClient> found = finders_.client();
        if (!found) return;
        // The id is converted before the other rows are touched, so a conversion that throws
        // leaves the dialog as it was.
        Pick(Client, vb::CLng(found->Id));
        for (Entity e : {Project, Phase, Task}) {
            Pick(e, 0);
            rows_[e].text->clear();
        }
        rows_[Client].text->setText(Text_Of(found->ClientName));
    });
}

// The search is narrowed by the chosen client. The project found brings its own client along, so
// the row above is filled even if it was empty, and the phase and task below are emptied.
void frmQuickReportPrompt::cmdSearchProject_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdSearchProject_Click", [&] {
        const std::shared_ptr<clsProject> found = finders_.project(ids_[Client]);
        if (!found) return;
        rows_[Project].text->setText(Text_Of(found->ProjectName));
        rows_[Client].text->setText(Text_Of(found->ClientName));
        rows_[Phase].text->clear();
        rows_[Task].text->clear();
        Pick(Client, found->ClientID);
        Pick(Project, found->ProjectID);
        Pick(Phase, 0);
        Pick(Task, 0);
    });
}

// Works as the project search does, one level down: the project and client are taken from the
// phase found, and the task is emptied.
void frmQuickReportPrompt::cmdSearchPhase_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdSearchPhase_Click", [&] {
        const std::shared_ptr<clsPhase> found = finders_.phase(ids_[Project]);
        if (!found) return;
        Pick(Project, found->ProjectID);
        rows_[Phase].text->setText(Text_Of(found->PhaseName));
        rows_[Project].text->setText(Text_Of(found->ProjectName));
        rows_[Client].text->setText(Text_Of(found->ClientName));
        rows_[Task].text->clear();
        Pick(Phase, found->PhaseID);
        Pick(Client, found->ClientID);
        Pick(Task, 0);
    });
}

// The task is the lowest level, so nothing is emptied; the three levels above are filled from the
// task found, so that the four ids belong together.
void frmQuickReportPrompt::cmdSearchTask_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdSearchTask_Click", [&] {
        const std::shared_ptr<clsTask> found = finders_.task(ids_[Phase]);
        if (!found) return;
        rows_[Task].text->setText(Text_Of(found->TaskName));
        rows_[Phase].text->setText(Text_Of(found->PhaseName));
        rows_[Project].text->setText(Text_Of(found->ProjectName));
        rows_[Client].text->setText(Text_Of(found->ClientName));
        Pick(Task, found->TaskID);
        Pick(Project, found->ProjectID);
        Pick(Phase, found->PhaseID);
        Pick(Client, found->ClientID);
    });
}

// Forgets the choices, then runs PromptForParams again for the same report, which sets the dates
// to today and reloads the lists shown. The report's own filters are not changed here.
void frmQuickReportPrompt::cmdClear_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdClear_Click", [&] {
        for (int e = 0; e < Entity_Count; ++e) {
            Pick(static_cast<Entity>(e), 0);
            rows_[e].text->clear();
        }
        // Set by hand because PromptForParams refills just the lists the report asks for; a hidden
        // list would otherwise keep its selection.
        cboDistinctPhases_->ListIndex(-1);
        cboDisitinctTask_->ListIndex(-1);
        PromptForParams(nullptr);
    });
}

// Writes the choices into the shared report, where the caller finds them, and hides the dialog.
void frmQuickReportPrompt::cmdOK_Click() {
    Client_Trap(".frmQuickReportPrompt.cmdOK_Click", [&] {
        clsQuickReport& r = *report_;
        // In the order of the Entity values, as the loop below uses one index for the filters, the
        // ids and the picked marks.
        std::int32_t* filters[Entity_Count] = {&r.Filter_ResourceID, &r.Filter_ClientID, &r.Filter_ProjectID,
                                               &r.Filter_PhaseID, &r.Filter_TaskID};
        // A row that was asked for is written even when empty, so 0 removes that filter. A row not
        // asked for is written only if a search filled it. A report fixed to client 12 that asks
        // for a task keeps client 12 when no task is chosen, and takes the task's own client when
        // one is.
        for (int e = 0; e < Entity_Count; ++e)
            if (Prompted(static_cast<Entity>(e)) || picked_[e]) *filters[e] = static_cast<std::int32_t>(ids_[e]);
        // Without the date prompt, the report keeps the range it came with.
        if (r.Filter_Date_Type == 1) {
            r.Filter_Date_From = vb::CDate(dtpDateFrom_->Value());
            r.Filter_Date_To = vb::CDate(dtpDateTo_->Value());
        }
        // With no name selected, the report's own name is left as it is.
        if (cboDistinctPhases_->ListIndex() >= 0) r.Group_Phase_Name = cboDistinctPhases_->Text().toStdString();
        if (cboDisitinctTask_->ListIndex() >= 0) r.Group_Task_Name = cboDisitinctTask_->Text().toStdString();
        // Reached once everything is written. If a date conversion throws, the dialog stays open
        // and canceled_ keeps its value.
        canceled_ = false;
        Hide();
    });
}
