// The analysis report window.  Its query's head is cut at the first "}",
// else before the first "WHERE", so a second run replaces the conditions
// of the first instead of adding to them.
#include "frmReportAnalysis.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Report_Date_Filter.h"
#include "Report_Filter_Rows.h"
#include "Report_Launch.h"
#include "modGeneral.h"
#include "reports/Application.h"
#include "reports/Preview_Window.h"
#include "reports/Report.h"
#include "services/core/clsSystemManager.h"
#include "ui/App.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/MsgBox.h"

namespace {

using Report_Query::Filter_Level;

// One entry for each analysis type, indexed by the type less one: type 2 takes the second entry,
// the project report with its reduction of 720. A new entry must keep that order and widen the
// range test in m_Prepare_Report.
struct Analysis_Kind {
    const char* caption;
    const char* file;
    int reduction;  // twips the filter frame loses for the rows it hides
};
constexpr Analysis_Kind kKinds[] = {
    {"Client Analysis Report", "Analysis Reports by Client.rpt", 1100},
    {"Project Analysis Report", "Analysis Reports by Project.rpt", 720},
    {"Phase Analysis Report", "Analysis Reports by Phase.rpt", 350},
    {"Task Analysis Report", "Analysis Reports by Task.rpt", 0},
};

// The display types and the number each gives the template.
constexpr std::pair<const char*, int> kDetail_Types[] = {
    {"Time Analysis", 0}, {"Charge Analysis", 2}, {"Cost Analysis", 1}};

// Twips, for the window with all five filter rows showing. m_Prepare_Report takes the kind's
// reduction off: by client, the height goes from 4755 to 3655 and the buttons' top from 4260 to
// 3160.
constexpr int kWindow_Width = 6510;
constexpr int kWindow_Height = 4755;
constexpr int kButtons_Top = 4260;

// Qt places widgets in pixels while this window's layout is kept in twips, so these helpers
// convert on the way in and out.
int Top_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.y()); }
int Height_Of(const QWidget& w) { return ui::Pixels_To_Twips(w.height()); }
void Move_Top(QWidget& w, int top) { w.move(w.x(), ui::Twips_To_Pixels(top)); }

}  // namespace

// Builds the layout at full size, as the analysis type is set through its property after
// construction. The hiding of rows and the shrinking wait for m_Prepare_Report.
frmReportAnalysis::frmReportAnalysis(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmReportAnalysis"));
    Caption(QStringLiteral("Analysis Reports"));

    fraFilters_ = new QGroupBox(QStringLiteral("Filters"), this);
    fraFilters_->setObjectName(QStringLiteral("fraFilters"));
    ui::Place(*fraFilters_, 84, 24, 6372, 2115);
    Report_Filter_Rows::Settings settings;
    // Resources and phases alone are limited here; the other levels keep the settings' own
    // defaults.
    settings.active_only[Report_Query::lvlResource] = true;
    settings.active_only[Report_Query::lvlPhase] = true;
    settings.window_name = "frmReportAnalysis";
    filters_ = new Report_Filter_Rows(session_, *fraFilters_, settings);
    filters_->Place(120, 330, 360, 1080, 4200);

    fraDetailType_ = new QGroupBox(QStringLiteral("Detail Type"), this);
    fraDetailType_->setObjectName(QStringLiteral("fraDetailType"));
    ui::Place(*fraDetailType_, 84, 2220, 6372, 765);
    lblDisplayAs_ = new QLabel(QStringLiteral("&Display As:"), fraDetailType_);
    lblDisplayAs_->setObjectName(QStringLiteral("lblDisplayAs"));
    cboDetailType_ = new ui::ComboBox(fraDetailType_);
    cboDetailType_->setObjectName(QStringLiteral("cboDetailType"));
    lblDisplayAs_->setBuddy(cboDetailType_);
    // The number is stored with the item because it differs from the list position: "Charge
    // Analysis" stands second but carries 2, and "Cost Analysis" third but carries 1.
    for (const auto& [text, number] : kDetail_Types) {
        const int at = cboDetailType_->AddItem(QString::fromLatin1(text));
        cboDetailType_->ItemData(at, number);
    }
    ui::Place(*lblDisplayAs_, 120, 330, 1200, 255);
    ui::Place(*cboDetailType_, 1380, 300, 2895, 315);

    dates_ = new Report_Date_Filter(*this, 84, 3060, 6372);

    const Report_Launch::Buttons buttons = Report_Launch::Make_Buttons(*this, "cmdOK", kButtons_Top);
    cmdClear_ = buttons.clear;
    cmdOK_ = buttons.report;
    cmdCancel_ = buttons.close;
    Width(kWindow_Width);
    Height(kWindow_Height);

    connect(cmdOK_, &QPushButton::clicked, this, &frmReportAnalysis::cmdOK_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &frmReportAnalysis::cmdClear_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

// Defined here and not in the header, where reports::Application is just declared: unique_ptr
// needs the complete type to delete it.
frmReportAnalysis::~frmReportAnalysis() = default;

// A failed preparation has already shown its message, so the window simply closes.
void frmReportAnalysis::Form_Load() {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    m_blnLoading = true;
    const bool ready = m_Prepare_Report();
    m_blnLoading = false;
    if (!ready) Unload();
}

bool frmReportAnalysis::m_Prepare_Report() {
    ui::Hourglass hourglass;
    try {
        application_ = std::make_unique<reports::Application>(session_.System_Manager().DatabaseConnection());
        // Types outside 1 to 4, including the initial 0, give a null kind. The layout then stays
        // at full size and no row is hidden.
        const Analysis_Kind* kind = analysis_type_ >= 1 && analysis_type_ <= 4 ? &kKinds[analysis_type_ - 1] : nullptr;
        if (kind) {
            Caption(QString::fromLatin1(kind->caption));
            // The tests add up: type 1 hides project, phase and task, type 2 phase and task, type
            // 3 task, and type 4 nothing. The reductions in kKinds shrink in step.
            if (analysis_type_ == 1) filters_->Hide_Row(Report_Query::lvlProject);
            if (analysis_type_ <= 2) filters_->Hide_Row(Report_Query::lvlPhase);
            if (analysis_type_ <= 3) filters_->Hide_Row(Report_Query::lvlTask);
            Set_Tabs(analysis_type_);
            // Each move starts from the present position, so this counts on running once per
            // window. The task report's reduction of 0 skips the block.
            if (const int r = kind->reduction) {
                fraFilters_->resize(fraFilters_->width(), ui::Twips_To_Pixels(Height_Of(*fraFilters_) - r));
                Height(Height() - r);
                Move_Top(*fraDetailType_, Top_Of(*fraDetailType_) - r);
                Move_Top(dates_->fraDates(), Top_Of(dates_->fraDates()) - r);
                Move_Top(*cmdOK_, Top_Of(*cmdOK_) - r);
                // cmdOK has already moved, so the other two buttons take its new top without
                // subtracting the reduction again.
                Move_Top(*cmdCancel_, Top_Of(*cmdOK_));
                Move_Top(*cmdClear_, Top_Of(*cmdOK_));
            }
        }
        // Dropped before the open, so that report_ is null if the open throws; cmdOK_Click tests
        // for that.
        report_.reset();
        // An unknown type names no template, so the open fails as a missing one.
        report_ = application_->OpenReport(Report_Launch::Template_Path(kind ? kind->file : ""));
        dates_->Reset();
        cboDetailType_->ListIndex(0);
        return true;
    } catch (...) {
        // A missing template has a message of its own, and other errors go to the general report.
        // Either way the result is false.
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (failure.number == Report_Launch::kErrReport_Not_Found) Report_Launch::Report_Not_Found();
        else Report_Error(failure, ".frmReportAnalysis.m_Prepare_Report");
    }
    return false;
}

// Gathers the visible rows' labels and buttons, then the controls below them, in the order the
// user should walk through them. Rows the type hides are left out, so they leave no gaps in the
// numbering.
void frmReportAnalysis::Set_Tabs(int type) {
    static constexpr Filter_Level kRows[] = {Report_Query::lvlResource, Report_Query::lvlClient,
                                             Report_Query::lvlProject, Report_Query::lvlPhase,
                                             Report_Query::lvlTask};
    std::vector<QWidget*> order;
    for (Filter_Level level : kRows) {
        if (!Report_Query::Analysis_Shows(type, level)) continue;
        order.push_back(filters_->Label(level));
        order.push_back(filters_->Button(level));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             lblDisplayAs_, cboDetailType_, &dates_->lblDatesType(), &dates_->cboDatesType(), &dates_->lblFrom(),
             &dates_->dtpDateFrom(), &dates_->lblTo(), &dates_->dtpDateTo(), cmdClear_, cmdOK_, cmdCancel_})
        order.push_back(w);
    // The desktop's tab indexes count the labels, which carry the rows' access
    // keys; Qt's chain takes the controls that take the focus.
    QWidget* previous = nullptr;
    // With label, button, label, button, the TabIndex values run 1 to 4, while Qt's chain links 2
    // to 4. setTabOrder works on pairs, so previous carries the last control that was not a label.
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->setProperty("TabIndex", static_cast<int>(i + 1));
        if (qobject_cast<QLabel*>(order[i])) continue;
        if (previous) QWidget::setTabOrder(previous, order[i]);
        previous = order[i];
    }
}

// Takes every choice at one moment, so a run can build its query and its summary text from the
// same values.
Report_Query::Analysis_State frmReportAnalysis::State() const {
    Report_Query::Analysis_State state;
    state.type = analysis_type_;
    state.user = session_.UserId();
    state.filters = filters_->Choice();
    state.display_text = cboDetailType_->Text().toStdString();
    state.dates = dates_->Filter();
    return state;
}

// Reads the controls afresh, so the text follows the window's present choices and not those of the
// last run.
void frmReportAnalysis::m_Build_Filter_Text(std::string& names, std::string& values) const {
    Report_Query::Analysis_Filter_Text(State()).Copy_To(names, values);
}

// Puts the rows, the detail type and the dates back, and leaves the opened report alone.
void frmReportAnalysis::cmdClear_Click() {
    filters_->Clear();
    cboDetailType_->ListIndex(0);
    dates_->Choose_All();
}

// Reuses the report opened at load. The state is taken once and serves both the query and the
// summary, so the printed filters match the conditions.
void frmReportAnalysis::cmdOK_Click() {
    ui::Hourglass hourglass;
    try {
        if (!report_) {
            vb::MsgBox("Error - Unable to load analysis report.", vb::vbExclamation, ui::App::Title().toStdString());
            return;
        }
        // The parameter is given its value in code just below, so the engine need not ask the user
        // for it.
        report_->EnableParameterPrompting(false);
        report_->ReportOptions().Set(5, false);
        // The item's stored number is passed, not its position: "Charge Analysis" sends 2. With
        // nothing selected the index is negative and 0 is sent, the number of "Time Analysis".
        const int index = cboDetailType_->ListIndex();
        report_->ParameterFields(1).SetCurrentValue(vb::Variant(long{index >= 0 ? cboDetailType_->ItemData(index) : 0}),
                                                    reports::crNumberParameter);
        const Report_Query::Analysis_State state = State();
        report_->SQLQueryString(
            Report_Query::Analysis_Query(report_->SQLQueryString(), state, session_.System_Manager().DatabaseType()));
        // The preview of the previous run goes before the new summary is written and the next
        // preview opened.
        preview_.Release_Window();
        Report_Launch::Set_Summary(*report_, Report_Query::Analysis_Filter_Text(state), session_.UserName());
        // Set before the preview opens, so that this preview offers Refresh.
        report_->PrintWindowOptions().HasRefreshButton = true;
        // Closing the preview releases its view; nothing else.
        preview_.Open(*report_, "Analysis Details Report", session_, [this] { preview_.Release_View(); });
    } catch (...) {
        Report_Launch::Report_Engine_Error(As_Vb_Error(std::current_exception()));
    }
}

// The preview window is released before the report it shows. Resetting an empty pointer does
// nothing, so this also works when Form_Load closes the window after a failed open. Cancel is left
// alone, so the close goes ahead.
void frmReportAnalysis::Form_Unload(int& /*Cancel*/) {
    preview_.Release_Window();
    application_.reset();
    report_.reset();
    preview_.Release_View();
}
