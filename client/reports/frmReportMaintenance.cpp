// The maintenance list report window.  Its query is cut around "ORDER BY"
// (and, for phases and tasks, "WHERE"); the permission condition stands in
// every list but the clients', whose template filters by its user id.
#include "frmReportMaintenance.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Report_Filter_Rows.h"
#include "Report_Launch.h"
#include "reports/Application.h"
#include "reports/Preview_Window.h"
#include "reports/Report.h"
#include "reports/View.h"
#include "services/core/clsSystemManager.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Screen.h"
#include "ui/Twips.h"

namespace {

// Runs one of four list reports, chosen by the number in report_type_, from a single window.
// m_Set_State fits the captions, filter rows and frame sizes to that number at load, so the number
// has to be set before then. A run collects the user's choices through State(), opens the summary
// or detail template named in kLists, has Report_Query rewrite its query and keeps the resulting
// preview in view_. The Close button hides the window and drops the engine, which Display_Report
// makes again on the next run. With a number outside 1 to 4 the general layout stays and a run
// does nothing.
struct List_Kind {
    const char* caption;
    const char* detail_caption;
    const char* state_caption;
    const char* summary_file;
    const char* summary_title;
    const char* detail_file;
    const char* detail_title;
    int width_taken;
    int height_taken;
};
// One row per report type, in order, found as kLists[report_type_ - 1], so type 3 reads the phase
// row at index 2. The last two numbers are twips taken off the full-size layout. Phase and task
// rows give up no width, because their Globals lists end at 4920 + 1335 = 6255 and need the wide
// frame.
constexpr List_Kind kLists[] = {
    {"Client Maintenance Reports", "Client Report Options", "Client &State:", "Client Summary List.rpt",
     "Client Summary Report", "Client Detail List.rpt", "Client Detail Report", 990, 1140},
    {"Project Maintenance Reports", "Project Report Options", "Project &State:", "Project Summary List.rpt",
     "Project Summary Report", "Project Detail List.rpt", "Project Detail Report", 990, 768},
    {"Phase Maintenance Reports", "Phase Report Options", "Phase &State:", "Phase Summary List.rpt",
     "Phase Summary Report", "Phase Detail List.rpt", "Phase Detail Report", 0, 450},
    {"Task Maintenance Reports", "Task Report Options", "Task &State:", "Task Summary List.rpt",
     "Task Summary Report", "Task Detail List.rpt", "Task Detail Report", 0, 0},
};

// These helpers read and write geometry in twips, so that the amounts in kLists can be subtracted
// without converting them at each use. Qt itself stores whole pixels, so a value read back may
// differ slightly from the one written.
int Left_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.x()); }
int Top_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.y()); }
int Width_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.width()); }
int Height_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.height()); }
void Move_To(QWidget& w, int left, int top) { w.move(ui::Twips_To_Pixels(left), ui::Twips_To_Pixels(top)); }
// A negative size becomes zero before it reaches Qt.
void Size_To(QWidget& w, int width, int height) {
    w.resize(ui::Twips_To_Pixels(std::max(0, width)), ui::Twips_To_Pixels(std::max(0, height)));
}

// The item texts matter beyond display: State() hands the chosen text, not its index, to
// Report_Query.
ui::ComboBox* Globals_List(QWidget& parent, const char* name) {
    auto* list = new ui::ComboBox(&parent);
    list->setObjectName(QString::fromLatin1(name));
    for (const char* item : {"Show", "Hide", "Globals Only"}) list->AddItem(QString::fromLatin1(item));
    return list;
}

}  // namespace

frmReportMaintenance::frmReportMaintenance(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmReportMaintenance"));
    Caption(QStringLiteral("Maintenance Reports"));

    // The widgets are made with new and owned by their Qt parent, so nothing here deletes them.
    // Controls inside a frame are placed relative to that frame, which is why moving fraDetail_
    // later carries its contents along.
    fraFilters_ = new QGroupBox(QStringLiteral("Hierarchy Filter"), this);
    fraFilters_->setObjectName(QStringLiteral("fraFilters"));
    ui::Place(*fraFilters_, 84, 24, 6372, 2055);
    Report_Filter_Rows::Settings settings;
    settings.shown[Report_Query::lvlResource] = false;
    settings.take_globals = true;
    settings.window_name = "frmReportMaintenance";
    filters_ = new Report_Filter_Rows(session_, *fraFilters_, settings);
    filters_->Place(45, 360, 360, 804, 2928);

    lblPhaseGlobal_ = new QLabel(QStringLiteral("&Globals:"), fraFilters_);
    lblPhaseGlobal_->setObjectName(QStringLiteral("lblPhaseGlobal"));
    cboPhaseGlobals_ = Globals_List(*fraFilters_, "cboPhaseGlobals");
    // The buddy link makes the letter after the ampersand in the caption jump to this list. The
    // two Globals captions use different letters, G and o, so that both can be reached while both
    // show.
    lblPhaseGlobal_->setBuddy(cboPhaseGlobals_);
    lblTaskGlobal_ = new QLabel(QStringLiteral("Gl&obals:"), fraFilters_);
    lblTaskGlobal_->setObjectName(QStringLiteral("lblTaskGlobal"));
    cboTaskGlobals_ = Globals_List(*fraFilters_, "cboTaskGlobals");
    lblTaskGlobal_->setBuddy(cboTaskGlobals_);
    // The labels and the check box run a little wider than designed, so
    // that their captions are not cut in this desktop's font.
    ui::Place(*lblPhaseGlobal_, 4260, 1140, 660, 252);
    ui::Place(*cboPhaseGlobals_, 4920, 1080, 1335, 288);
    ui::Place(*lblTaskGlobal_, 4260, 1500, 660, 252);
    ui::Place(*cboTaskGlobals_, 4920, 1440, 1335, 288);

    fraDetail_ = new QGroupBox(QStringLiteral("Client Detail"), this);
    fraDetail_->setObjectName(QStringLiteral("fraDetail"));
    ui::Place(*fraDetail_, 84, 2160, 6396, 945);
    lblState_ = new QLabel(QStringLiteral("Client &State:"), fraDetail_);
    lblState_->setObjectName(QStringLiteral("lblState"));
    cboState_ = new ui::ComboBox(fraDetail_);
    cboState_->setObjectName(QStringLiteral("cboState"));
    for (const char* item : {"Any", "Active Only", "Inactive Only"}) cboState_->AddItem(QString::fromLatin1(item));
    lblState_->setBuddy(cboState_);
    chkDetail_ = new ui::CheckBox(QStringLiteral("&Detailed:"), fraDetail_);
    chkDetail_->setObjectName(QStringLiteral("chkDetail"));
    chkDetail_->setToolTip(QStringLiteral("Detailed or Summary"));
    // Right-to-left layout puts the box after its caption instead of before it.
    chkDetail_->setLayoutDirection(Qt::RightToLeft);
    // The list starts a little right of its designed place, its right edge
    // kept, so that the longest caption ("Project &State:") stays clear of it;
    // the check box stays inside the frame the narrower lists shrink.
    ui::Place(*lblState_, 120, 420, 990, 255);
    ui::Place(*cboState_, 1125, 360, 2850, 288);
    // The right edge is 4245 + 1080 = 5325. Client and project lists cut the frame from 6396 to
    // 5406, which still leaves the check box inside; a wider one would be clipped there.
    ui::Place(*chkDetail_, 4245, 405, 1080, 255);

    const Report_Launch::Buttons buttons = Report_Launch::Make_Buttons(*this, "cmdReport", 3180);
    cmdClear_ = buttons.clear;
    cmdReport_ = buttons.report;
    cmdCancel_ = buttons.close;
    // This is the full size for the task list; m_Set_State subtracts from it for the smaller ones.
    Width(6510);
    Height(3615);

    connect(cmdReport_, &QPushButton::clicked, this, &frmReportMaintenance::cmdReport_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &frmReportMaintenance::m_Clear);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmReportMaintenance::cmdCancel_Click);
}

// Defined here rather than in the header, because destroying the unique_ptr needs the complete
// reports::Application type, which the header only forward declares.
frmReportMaintenance::~frmReportMaintenance() = default;

void frmReportMaintenance::Form_Load() {
    m_Set_State();
    // The engine reads through the client's own connection: no logon values.
    application_ = std::make_unique<reports::Application>(session_.System_Manager().DatabaseConnection());
}

void frmReportMaintenance::Make_Project_Invisible() {
    Client_Trap(".frmReportMaintenance.Make_Project_Invisible", [&] { filters_->Hide_Row(Report_Query::lvlProject); });
}

void frmReportMaintenance::Make_Phase_Invisible() {
    Client_Trap(".frmReportMaintenance.Make_Phase_Invisible", [&] {
        filters_->Hide_Row(Report_Query::lvlPhase);
        lblPhaseGlobal_->setVisible(false);
        cboPhaseGlobals_->setVisible(false);
    });
}

void frmReportMaintenance::Make_Task_Invisible() {
    Client_Trap(".frmReportMaintenance.Make_Task_Invisible", [&] {
        filters_->Hide_Row(Report_Query::lvlTask);
        lblTaskGlobal_->setVisible(false);
        cboTaskGlobals_->setVisible(false);
    });
}

// Subtracts from the geometry the window has at the time, so it counts on starting from the
// constructor's layout; a second pass would take the same amounts off again. For type 2 the filter
// frame goes from 6372 by 2055 to about 5382 by 1287, and the form from 6510 by 3615 to about 5520
// by 2847.
void frmReportMaintenance::m_Set_State() {
    if (report_type_ >= 1 && report_type_ <= 4) {
        const List_Kind& kind = kLists[report_type_ - 1];
        Caption(QString::fromLatin1(kind.caption));
        fraDetail_->setTitle(QString::fromLatin1(kind.detail_caption));
        lblState_->setText(QString::fromLatin1(kind.state_caption));
        // The conditions add up: clients lose the project, phase and task rows, projects lose
        // phase and task, phases lose task.
        if (report_type_ == 1) Make_Project_Invisible();
        if (report_type_ <= 2) Make_Phase_Invisible();
        if (report_type_ <= 3) Make_Task_Invisible();
        // The task list keeps its phase row but not the phase Globals list. That hidden list still
        // stands at its first item, so State() reports "Show" for phases.
        if (report_type_ == 4) {
            lblPhaseGlobal_->setVisible(false);
            cboPhaseGlobals_->setVisible(false);
        }
        if (const int w = kind.width_taken) {
            for (QWidget* frame : {static_cast<QWidget*>(fraFilters_), static_cast<QWidget*>(fraDetail_)})
                Size_To(*frame, Width_Of(*frame) - w, Height_Of(*frame));
            Width(Width() - w);
            // Moving the buttons by the same amount keeps their distance from the right edge of
            // the narrowed form.
            for (QPushButton* b : {cmdCancel_, cmdReport_, cmdClear_}) Move_To(*b, Left_Of(*b) - w, Top_Of(*b));
        }
        if (const int h = kind.height_taken) {
            Size_To(*fraFilters_, Width_Of(*fraFilters_), Height_Of(*fraFilters_) - h);
            Height(Height() - h);
            Move_To(*fraDetail_, Left_Of(*fraDetail_), Top_Of(*fraDetail_) - h);
            Move_To(*cmdCancel_, Left_Of(*cmdCancel_), Top_Of(*cmdCancel_) - h);
            // The top is copied from cmdCancel_, which has already moved up. Subtracting the
            // height again, or moving these buttons before it, would put the row out of line.
            Move_To(*cmdReport_, Left_Of(*cmdReport_), Top_Of(*cmdCancel_));
            Move_To(*cmdClear_, Left_Of(*cmdClear_), Top_Of(*cmdCancel_));
        }
    }
    // Runs for an unknown type as well, so State() finds a chosen text in each list.
    cboState_->ListIndex(0);
    cboPhaseGlobals_->ListIndex(0);
    cboTaskGlobals_->ListIndex(0);
}

void frmReportMaintenance::m_Clear() {
    filters_->Clear();
    cboPhaseGlobals_->ListIndex(0);
    cboTaskGlobals_->ListIndex(0);
    cboState_->ListIndex(0);
    chkDetail_->Value(0);
}

// Takes a snapshot of the controls. Rewording a list item changes what Report_Query receives,
// since texts are passed and not indexes.
Report_Query::Maintenance_State frmReportMaintenance::State() const {
    Report_Query::Maintenance_State state;
    state.type = report_type_;
    state.user = session_.UserId();
    state.filters = filters_->Choice();
    state.state_text = cboState_->Text().toStdString();
    state.phase_globals = cboPhaseGlobals_->Text().toStdString();
    state.task_globals = cboTaskGlobals_->Text().toStdString();
    return state;
}

void frmReportMaintenance::m_Build_Filter_Text(std::string& names, std::string& values) const {
    Report_Query::Maintenance_Filter_Text(State()).Copy_To(names, values);
}

// Display_Report handles its own failures; this catch takes what still escapes, because an
// exception must not pass through Qt's event loop.
void frmReportMaintenance::cmdReport_Click() {
    try {
        switch (report_type_) {
            case 1: m_Display_Client_Report(); break;
            case 2: m_Display_Project_Report(); break;
            case 3: m_Display_Phase_Report(); break;
            case 4: m_Display_Task_Report(); break;
            default: break;
        }
    } catch (...) {
        Report_Launch::Report_Engine_Error(As_Vb_Error(std::current_exception()));
    }
}

// These four differ only in the procedure name used for an error's source. The list that runs
// follows report_type_, whichever of them is called.
void frmReportMaintenance::m_Display_Client_Report() { Display_Report("m_Display_Client_Report"); }
void frmReportMaintenance::m_Display_Project_Report() { Display_Report("m_Display_Project_Report"); }
void frmReportMaintenance::m_Display_Phase_Report() { Display_Report("m_Display_Phase_Report"); }
void frmReportMaintenance::m_Display_Task_Report() { Display_Report("m_Display_Task_Report"); }

void frmReportMaintenance::Display_Report(const char* procedure) {
    if (report_type_ < 1 || report_type_ > 4) return;
    const List_Kind& kind = kLists[report_type_ - 1];
    const bool detailed = chkDetail_->Value() != 0;
    try {
        std::shared_ptr<reports::Report> report;
        {
            ui::Hourglass hourglass;
            if (!application_)  // closed and shown again
                application_ = std::make_unique<reports::Application>(session_.System_Manager().DatabaseConnection());
            report = application_->OpenReport(
                Report_Launch::Template_Path(detailed ? kind.detail_file : kind.summary_file));
            // Client and project templates take the user id as their first parameter, and it has
            // to be set before the run because prompting is switched off just below.
            if (report_type_ <= 2)
                report->ParameterFields(1).SetCurrentValue(vb::Variant(session_.UserId()), reports::crNumberParameter);
            report->EnableParameterPrompting(false);
            // One snapshot serves both the query and the summary text, so the printed filter
            // description matches the rows selected.
            const Report_Query::Maintenance_State state = State();
            // The template's own query is read, edited and written back. This relies on the report
            // having just been opened: a report kept from an earlier run would have its already
            // edited query cut again.
            report->SQLQueryString(Report_Query::Maintenance_Query(report->SQLQueryString(), state,
                                                                   session_.System_Manager().DatabaseType()));
            Report_Launch::Set_Summary(*report, Report_Query::Maintenance_Filter_Text(state), session_.UserName());
        }
        report->PrintWindowOptions().HasRefreshButton = true;
        const Report_Launch::Preview_Size size = Report_Launch::Main_Window_Size(session_);
        std::shared_ptr<reports::View> view = report->Preview(detailed ? kind.detail_title : kind.summary_title, 1, 1,
                                                              size.width - 1260, size.height,
                                                              Report_Launch::kPreview_Style);
        // When no view comes back, the one from an earlier run is kept.
        if (view) {
            view_ = std::move(view);
            view_->Zoom(75);
        }
    } catch (...) {
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (failure.number == Report_Launch::kErrReport_Not_Found) {
            Report_Launch::Report_Not_Found();
            if (report_type_ == 1) Hide();
        } else {
            Report_Error(failure, std::string(".frmReportMaintenance.") + procedure);
        }
    }
}

// The window is hidden, not unloaded, and the controls keep their choices. Dropping the engine
// here is why Display_Report tests application_ before using it.
void frmReportMaintenance::cmdCancel_Click() {
    application_.reset();
    view_.reset();
    Hide();
}

void frmReportMaintenance::Form_Unload(int& /*Cancel*/) {
    view_.reset();
    application_.reset();
}
