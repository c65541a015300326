// The expense report window.  Its query keeps the template's text before
// the first ";", and its conditions test the user's project and resource
// permissions together.
#include "frmReportExpenses.h"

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
#include "ui/CheckBox.h"
#include "ui/ImageCombo.h"
#include "ui/Screen.h"
#include "ui/Twips.h"
#include "vb/Convert.h"

namespace {

// The order of the status list after "Any": Approved, Open, Rejected, then the four sign-off
// stages. A number added here needs a case in Status_Text, or it is listed as "Invalid".
constexpr int kStatus_Order[] = {5, 0, 6, 1, 2, 3, 4};
// The chosen text itself goes into State() as sort_text, so rewording an entry changes what the
// query and summary builders receive. "Date" comes first and is therefore the default.
constexpr const char* kSort_Items[] = {"Date", "Resource", "Client", "Project", "Phase", "Task"};

}  // namespace

// Returns string literals, which outlive any caller. Numbers outside 0 to 6 give "Invalid" instead
// of failing.
const char* frmReportExpenses::Status_Text(int state) {
    switch (state) {
        case 0: return "Open";
        case 1: return "Sign Off - 1";
        case 2: return "Sign Off - 2";
        case 3: return "Sign Off - 3";
        case 4: return "Sign Off - 4";
        case 5: return "Approved";
        case 6: return "Rejected";
        default: return "Invalid";
    }
}

// Lays out the controls and connects the buttons, but leaves the status and sort lists empty;
// Form_Load fills them and creates the print engine that cmdOK_Click needs.
frmReportExpenses::frmReportExpenses(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmReportExpenses"));
    Caption(QStringLiteral("Report Expenses"));

    auto* fraFilters = new QGroupBox(QStringLiteral("Filters"), this);
    fraFilters->setObjectName(QStringLiteral("fraFilters"));
    ui::Place(*fraFilters, 84, 24, 6372, 2115);
    Report_Filter_Rows::Settings settings;
    // Every level is limited to active entries here, where the analysis window limits two of them.
    settings.active_only.fill(true);
    settings.window_name = "frmReportExpenses";
    filters_ = new Report_Filter_Rows(session_, *fraFilters, settings);
    filters_->Place(120, 330, 360, 1080, 4200);

    auto* fraStatus = new QGroupBox(QStringLiteral("Status Filter"), this);
    fraStatus->setObjectName(QStringLiteral("fraStatus"));
    ui::Place(*fraStatus, 84, 2220, 6372, 765);
    auto* lblStatus = new QLabel(QStringLiteral("St&atus:"), fraStatus);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    cboStatus_ = new ui::ImageCombo(fraStatus);
    cboStatus_->setObjectName(QStringLiteral("cboStatus"));
    // Makes the label's access key, Alt+A, move the focus to the list, since a label does not take
    // it itself.
    lblStatus->setBuddy(cboStatus_);
    ui::Place(*lblStatus, 120, 330, 900, 255);
    ui::Place(*cboStatus_, 1080, 300, 2895, 315);

    dates_ = new Report_Date_Filter(*this, 84, 3060, 6372);

    auto* fraFormat = new QGroupBox(QStringLiteral("Format"), this);
    fraFormat->setObjectName(QStringLiteral("fraFormat"));
    ui::Place(*fraFormat, 84, 4200, 6372, 765);
    auto* lblGroup = new QLabel(QStringLiteral("Sort &By:"), fraFormat);
    lblGroup->setObjectName(QStringLiteral("lblGroup"));
    imgcboGroup_ = new ui::ImageCombo(fraFormat);
    imgcboGroup_->setObjectName(QStringLiteral("imgcboGroup"));
    lblGroup->setBuddy(imgcboGroup_);
    chkDetailed_ = new ui::CheckBox(QStringLiteral("&Detailed:"), fraFormat);
    chkDetailed_->setObjectName(QStringLiteral("chkDetailed"));
    chkDetailed_->setToolTip(QStringLiteral("Detailed or Summary"));
    chkDetailed_->setLayoutDirection(Qt::RightToLeft);  // the caption stands left of the box
    ui::Place(*lblGroup, 120, 330, 900, 255);
    ui::Place(*imgcboGroup_, 1080, 300, 2895, 315);
    ui::Place(*chkDetailed_, 4245, 330, 1200, 255);

    const Report_Launch::Buttons buttons = Report_Launch::Make_Buttons(*this, "cmdOK", 5085);
    cmdClear_ = buttons.clear;
    cmdOK_ = buttons.report;
    cmdCancel_ = buttons.close;
    Width(6510);
    Height(5580);

    connect(cmdOK_, &QPushButton::clicked, this, &frmReportExpenses::cmdOK_Click);
    connect(cmdClear_, &QPushButton::clicked, this, &frmReportExpenses::cmdClear_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
}

frmReportExpenses::~frmReportExpenses() = default;

// Both lists are filled before their first entry is selected, and the dates are reset before
// cboDatesType_Click works from them.
void frmReportExpenses::Form_Load() {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    for (const char* item : kSort_Items) imgcboGroup_->Add(0, {}, QString::fromLatin1(item));
    imgcboGroup_->Select(1);
    dates_->Reset();
    // The key is a single character on purpose: State() converts keys longer than that to a status
    // number and gives 0 for this one.
    cboStatus_->Add(0, QStringLiteral("X"), QStringLiteral("Any"));
    for (int state : kStatus_Order)
        cboStatus_->Add(0, QString::fromStdString(modGeneral::Make_List_Key(std::to_string(state))),
                        QString::fromLatin1(Status_Text(state)));
    // Items count from 1 and "Any" was added first, so the window opens without a status filter.
    cboStatus_->Select(1);
    cboDatesType_Click();
    // The engine reads through the client's own connection, so no logon
    // values (and no database password) are handed to it.
    application_ = std::make_unique<reports::Application>(session_.System_Manager().DatabaseConnection());
}

// Hands over to the date filter, which owns the date controls; Form_Load calls it once to bring
// them into step with the reset.
void frmReportExpenses::cboDatesType_Click() { dates_->cboDatesType_Click(); }

// Gathers the choices once per call, for the query as well as for the summary text.
Report_Query::Expense_State frmReportExpenses::State() const {
    Report_Query::Expense_State state;
    state.user = session_.UserId();
    state.filters = filters_->Choice();
    state.status_text = cboStatus_->Text().toStdString();
    if (cboStatus_->Has_Selection()) {
        const std::string key = cboStatus_->SelectedItem().Key.toStdString();
        // "Any" has the key "X" and gives 0, which is also the number of "Open" in Status_Text.
        // The number alone therefore does not mark "Any", and status_text travels with it.
        state.status = key.size() > 1 ? vb::CInt(vb::Variant(modGeneral::List_Key_To_ID(key))) : 0;
    }
    state.dates = dates_->Filter();
    state.sort_text = imgcboGroup_->Text().toStdString();
    return state;
}

// Works from a fresh State(), so it describes what the window shows now, even if no report has
// been run.
void frmReportExpenses::m_Build_Filter_Text(std::string& names, std::string& values) const {
    Report_Query::Expense_Filter_Text(State()).Copy_To(names, values);
}

// Returns to the choices the window opens with: sorted by date, any status. The Detailed tick is
// cleared too, so the next run gives the summary report.
void frmReportExpenses::cmdClear_Click() {
    filters_->Clear();
    dates_->Choose_All();
    imgcboGroup_->Select(1);
    cboStatus_->Select(1);
    chkDetailed_->Value(0);
}

// Opens a template on every run, because the Detailed tick decides which of two files is used. The
// query is thus always rewritten from the template's own text, not from that of an earlier run.
void frmReportExpenses::cmdOK_Click() {
    const bool detailed = chkDetailed_->Value() == 1;
    const char* title = detailed ? "Expenses Detailed Report" : "Expenses Summary Report";
    const char* file = detailed ? "Expenses Details.rpt" : "Expenses Summary.rpt";
    try {
        {
            // Covers the opening of the template and ends with the inner block, before the query
            // is built and the preview opened.
            ui::Hourglass hourglass;
            // The previous report is let go first, so report_ is null if the open throws. The
            // engine itself comes from Form_Load, so the window must have been loaded.
            report_.reset();
            report_ = application_->OpenReport(Report_Launch::Template_Path(file), 1);
            report_->EnableParameterPrompting(false);
        }
        // One state serves the query and the summary, so the filters printed on the report are
        // those its conditions used.
        const Report_Query::Expense_State state = State();
        report_->SQLQueryString(
            Report_Query::Expense_Query(report_->SQLQueryString(), state, session_.System_Manager().DatabaseType()));
        // Set by name, so both templates, detailed and summary, must declare a "UserID" parameter.
        // Prompting was turned off above, so the value has to come from here.
        report_->ParameterFields("UserID").SetCurrentValue(vb::Variant(session_.UserId()), reports::crNumberParameter);
        Report_Launch::Set_Summary(*report_, Report_Query::Expense_Filter_Text(state), session_.UserName());
        // An earlier run's preview may still be open; it is released before the new report takes
        // its place.
        preview_.Release_Window();
        report_->PrintWindowOptions().HasRefreshButton = true;
        preview_.Open(*report_, title, session_, [this] { preview_.Release_View(); });
    } catch (...) {
        // A missing template gets its own message and hides the window without unloading it. After
        // any other error the window stays open, so the user can change the choices and try again.
        const vb::Error failure = As_Vb_Error(std::current_exception());
        if (failure.number == Report_Launch::kErrReport_Not_Found) {
            Report_Launch::Report_Not_Found();
            Hide();
        } else {
            Report_Error(failure, ".frmReportExpenses.cmdOK_Click");
        }
    }
}

// The preview window goes first, ahead of the engine and the report behind it, and the view last.
// The pointers may be empty if no report was run, which reset() accepts.
void frmReportExpenses::Form_Unload(int& /*Cancel*/) {
    preview_.Release_Window();
    application_.reset();
    report_.reset();
    preview_.Release_View();
}
