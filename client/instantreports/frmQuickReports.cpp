// The designer's window: its controls and pages, opening and showing a
// profile, change tracking, saving, OK, Cancel and Run Report.  The table
// and field lists and the subtotals are in frmQuickReports_Fields.cpp.
#include "frmQuickReports.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "Client_Session.h"
#include "QR_Window_Parts.h"
#include "clsQuickReport.h"
#include "frmQuickReportData.h"
#include "modGeneral.h"
#include "services/core/clsSystemManager.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/Frame.h"
#include "ui/ListBox.h"
#include "ui/OptionButton.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"

namespace {

using qr_window::Button;
using qr_window::Wait_Cursor;

// Positions and sizes are in twips, 1440 to the inch, or 15 to a pixel at 96 dpi, which makes the
// form 704 by 476 pixels. The tab control ends at 120 + 8835 = 8955, so the button column at 9105
// clears it by 150; a wider tab control needs the buttons moved as well.
constexpr int kForm_Width = 10560;
constexpr int kForm_Height = 7140;
constexpr int kTab_Left = 120;
constexpr int kTab_Top = 600;
constexpr int kTab_Width = 8835;
constexpr int kTab_Height = 6000;
constexpr int kFrame_Left = 120;
constexpr int kFrame_Width = 8475;
constexpr int kRow_Height = 315;
constexpr int kButton_Left = 9105;
constexpr int kButton_Width = 1335;
constexpr int kButton_Height = 375;

// The text a caption shows: "&" marks the access key, "&&" is one "&".
QString Shown(const QString& caption) {
    // Each "&" is handled together with the character after it, which the inner step consumes.
    // "&Task:" gives "Task:", "Charges && Costs" gives "Charges & Costs", and a lone "&" at the
    // end is dropped.
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) shown += QLatin1Char('&');
            ++i;
            if (i < caption.size() && caption[i] != QLatin1Char('&')) shown += caption[i];
            continue;
        }
        shown += caption[i];
    }
    return shown;
}

// A label without a buddy shows its text as it stands, so an "&" in it
// reads like a key mark left over; as rich text it is plainly part of the
// sentence, drawn the same.
void Caption_Without_Key(QLabel& label, const QString& caption) {
    const QString shown = Shown(caption);
    if (!shown.contains(QLatin1Char('&'))) {
        label.setText(shown);
        return;
    }
    // Rich text treats "&" as the start of an entity, so the text must be escaped: "Phase & Task"
    // is passed on as "Phase &amp; Task" and drawn with a single "&".
    label.setTextFormat(Qt::RichText);
    label.setText(shown.toHtmlEscaped());
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, QWidget* buddy, int left, int top,
              int width) {
    // A label with a buddy takes the access key; one without shows "&&" as "&".
    auto* label = new QLabel(parent);
    if (buddy) label->setText(caption);
    else Caption_Without_Key(*label, caption);
    label->setObjectName(QLatin1String(name));
    // The access key in the caption moves the focus to the buddy, which therefore has to exist
    // first. That is why the page builders create a control before its label.
    if (buddy) label->setBuddy(buddy);
    // The label sits 45 lower than the given top, so callers pass the same top for a label and the
    // control beside it.
    ui::Place(*label, left, top + 45, width, 255);
    return label;
}

ui::Frame* Frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height) {
    auto* frame = new ui::Frame(caption, parent);
    frame->setObjectName(QLatin1String(name));
    ui::Place(*frame, left, top, width, height);
    return frame;
}

// Creates any control that can be constructed from a parent alone, then names and places it. The
// parent owns it under Qt's rules, so the form's plain pointers are never deleted by hand and stay
// valid as long as the parent does.
template <class Control>
Control* Make(QWidget* parent, const char* name, int left, int top, int width, int height = kRow_Height) {
    auto* control = new Control(parent);
    control->setObjectName(QLatin1String(name));
    ui::Place(*control, left, top, width, height);
    return control;
}

ui::CheckBox* Check(QWidget* parent, const char* name, const QString& caption, int left, int top, int width) {
    auto* box = Make<ui::CheckBox>(parent, name, left, top, width, 285);
    box->Caption(caption);
    return box;
}

ui::OptionButton* Option(QWidget* parent, const char* name, const QString& caption, int left, int top,
                         int width) {
    auto* option = Make<ui::OptionButton>(parent, name, left, top, width, 285);
    option->Caption(caption);
    return option;
}

QPushButton* Placed_Button(QWidget* parent, const char* name, const QString& caption, int left, int top,
                           int width = kButton_Width, int height = kButton_Height, const QString& tip = {}) {
    QPushButton* button = Button(parent, name, caption, tip);
    ui::Place(*button, left, top, width, height);
    return button;
}

// Reads the string as UTF-8, the counterpart of the toStdString call in txtQRName_Change, so a
// name survives the way to the screen and back.
QString Text_Of(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

frmQuickReports::frmQuickReports(Client_Session& session, QWidget* parent) : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmQuickReports"));
    Caption(QStringLiteral("Instant Reports"));
    // The controls must exist before the connect calls, which use their pointers. Connecting
    // afterwards also means that filling the fixed lists during the build reaches none of these
    // handlers.
    Build_Controls();
    Connect_Events();
    Connect_Summary_Events();
    Connect_Filter_Events();
    // Uses the same searches as the prompt dialog, made for this session's logged-in user.
    finders_ = frmQuickReportPrompt::User_Finders(session_);
}

frmQuickReports::~frmQuickReports() = default;

void frmQuickReports::Build_Controls() {
    Move(0, 0, kForm_Width, kForm_Height);
    txtQRName_ = Make<ui::TextBox>(this, "txtQRName", 1500, 150, 7455);
    Label(this, "lblQRName", QStringLiteral("Report &Name:"), txtQRName_, 120, 150, 1335);

    sstabQR_ = Make<ui::SSTab>(this, "sstabQR", kTab_Left, kTab_Top, kTab_Width, kTab_Height);
    // The pages are fetched below by constant, so the order of these captions has to agree with
    // the order of the page constants.
    for (const char* caption : {"General", "Parameters", "Summary", "Sub Totals", "Field Selection", "Report Access"})
        sstabQR_->Add_Tab(QString::fromLatin1(caption));
    Build_General(sstabQR_->Page(General));
    Build_Parameters(sstabQR_->Page(Parameters));
    Build_Summary(sstabQR_->Page(Summary));
    Build_Sub_Totals(sstabQR_->Page(Sub_Totals));
    Build_Field_Selection(sstabQR_->Page(Field_Selection));
    // Report Access has no behaviour; the window keeps the user off it.
    Frame(&sstabQR_->Page(Report_Access), "fraReportAccess", QStringLiteral("Report Access"), kFrame_Left, 120,
          kFrame_Width, 1500);
    sstabQR_->TabEnabled(Report_Access, false);

    cmdOK_ = Placed_Button(this, "cmdOK", QStringLiteral("&OK"), kButton_Left, kTab_Top + 360);
    cmdCancel_ = Placed_Button(this, "cmdCancel", QStringLiteral("&Cancel"), kButton_Left, kTab_Top + 840);
    cmdApply_ = Placed_Button(this, "cmdApply", QStringLiteral("Apply"), kButton_Left, kTab_Top + 1320);
    cmdReport_ = Placed_Button(this, "cmdReport", QStringLiteral("&Run Report"), kButton_Left, kTab_Top + 2040);
    cmdClear_ = Placed_Button(this, "cmdClear", QStringLiteral("Cle&ar"), kButton_Left, kTab_Top + 2520);
    // The enabled state of Apply is what the ChangesPending getter reports, so the window starts
    // out with nothing pending.
    cmdApply_->setEnabled(false);
    Cancel_Button(cmdCancel_);
}

void frmQuickReports::Build_General(QWidget& page) {
    fraApproval_ = Frame(&page, "fraApproval", QStringLiteral("Approval Status"), kFrame_Left, 120, kFrame_Width, 720);
    // The order of the items matters: m_Display_Report uses Filter_Approved_Status directly as the
    // list position, so 0 is no filter, 1 approved only and 2 unapproved only. The item data
    // repeats the position.
    cboApproval_ = Make<ui::ComboBox>(fraApproval_, "cboApproval", 240, 300, 4095);
    for (const char* item :
         {"Do not filter on approval status", "Display approved data only", "Display unapproved data only"}) {
        cboApproval_->AddItem(QString::fromLatin1(item));
        cboApproval_->ItemData(cboApproval_->NewIndex(), cboApproval_->NewIndex());
    }

    fraFilters_ = Frame(&page, "fraFilters", QStringLiteral("Filters"), kFrame_Left, 960, kFrame_Width, 2235);
    // One row of the filter frame: names and captions, then the addresses of the member pointers,
    // so that the loop below can store the controls it creates in the right fields.
    struct Row_Design {
        const char *label, *caption, *text, *button, *tip, *check;
        ui::TextBox** box;
        QPushButton** search;
        ui::CheckBox** prompt;
    };
    const Row_Design rows[] = {
        {"lblResource", "R&esource:", "txtResource", "cmdSearchResource", "Resource Search", "chkPromptResource",
         &txtResource_, &cmdSearchResource_, &chkPromptResource_},
        {"lblClient", "Cl&ient:", "txtClient", "cmdSearchClient", "Client Search", "chkPromptClient", &txtClient_,
         &cmdSearchClient_, &chkPromptClient_},
        {"lblProject", "&Project:", "txtProject", "cmdSearchProject", "Project Search", "chkPromptProject",
         &txtProject_, &cmdSearchProject_, &chkPromptProject_},
        {"lblPhase", "P&hase:", "txtPhase", "cmdSearchPhase", "Phase Search", "chkPromptPhase", &txtPhase_,
         &cmdSearchPhase_, &chkPromptPhase_},
        {"lblTask", "&Task:", "txtTask", "cmdSearchTask", "Task Search", "chkPromptTask", &txtTask_,
         &cmdSearchTask_, &chkPromptTask_},
    };
    // Tops run 300, 690, 1080, 1470 and 1860. The last box ends at 1860 + 315 = 2175, just inside
    // the frame's height of 2235, so a sixth row would need a taller frame.
    int top = 300;
    for (const Row_Design& row : rows) {
        *row.box = Make<ui::TextBox>(fraFilters_, row.text, 1200, top, 4440);
        (*row.box)->Locked(true);
        // The text box is locked because it shows the name that belongs to a filter id. Typing
        // into it would change the name without changing the id.
        Label(fraFilters_, row.label, QString::fromLatin1(row.caption), *row.box, 240, top, 915);
        *row.search = Placed_Button(fraFilters_, row.button, QStringLiteral("..."), 5685, top, 360, kRow_Height,
                                    QString::fromLatin1(row.tip));
        *row.prompt = Check(fraFilters_, row.check, QStringLiteral("Prompt When Run"), 6135, top + 15, 2175);
        top += 390;
    }

    fraDates_ = Frame(&page, "fraDates", QStringLiteral("Date Filter"), kFrame_Left, 3315, kFrame_Width, 780);
    // The position is the profile's Filter_Date_Type: 0 for no range, 1 for a prompt and 2 for a
    // fixed range. m_Display_Report relies on this order and takes stored dates for 2 only.
    cboDatesType_ = Make<ui::ComboBox>(fraDates_, "cboDatesType", 240, 300, 2295);
    for (const char* item : {"No Date Range", "Prompt When Run", "Fixed Range"}) {
        cboDatesType_->AddItem(QString::fromLatin1(item));
        cboDatesType_->ItemData(cboDatesType_->NewIndex(), cboDatesType_->NewIndex());
    }
    dtpDateFrom_ = Make<ui::DTPicker>(fraDates_, "dtpDateFrom", 3300, 300, 1695);
    Label(fraDates_, "lblDateFrom", QStringLiteral("&From:"), dtpDateFrom_, 2700, 300, 555);
    dtpDateTo_ = Make<ui::DTPicker>(fraDates_, "dtpDateTo", 6000, 300, 1695);
    Label(fraDates_, "lblDateTo", QStringLiteral("T&o:"), dtpDateTo_, 5520, 300, 435);
}

void frmQuickReports::Build_Parameters(QWidget& page) {
    fraTotals_ = Frame(&page, "fraTotals", QStringLiteral("Charges && Costs"), kFrame_Left, 120, 3675, 1095);
    chkTotalCharges_ = Check(fraTotals_, "chkTotalCharges", QStringLiteral("Show Total Charges"), 240, 330, 3255);
    chkTotalCost_ = Check(fraTotals_, "chkTotalCost", QStringLiteral("Show Total Cost"), 240, 690, 3255);

    // The width of 8475 - 3840 = 4635 from a left of 3960 ends at 8595, the same right edge as the
    // full-width frames at 120.
    fraTimeFormat_ =
        Frame(&page, "fraTimeFormat", QStringLiteral("Time Output Format"), 3960, 120, kFrame_Width - 3840, 1695);
    // The four options stand in the order of the TimeFormat values 0 to 3, which m_Display_Report
    // maps to them one by one.
    optTime_Minutes_ = Option(fraTimeFormat_, "optTime_Minutes", QStringLiteral("Minutes"), 240, 330, 3255);
    optTime_Hours_Minutes_ =
        Option(fraTimeFormat_, "optTime_Hours_Minutes", QStringLiteral("Hours && Minutes"), 240, 660, 3255);
    optTime_Hours_Decimal_ =
        Option(fraTimeFormat_, "optTime_Hours_Decimal", QStringLiteral("Hours Decimal"), 240, 990, 3255);
    optTime_Days_ = Option(fraTimeFormat_, "optTime_Days", QStringLiteral("Days"), 240, 1320, 3255);

    fraExpense_ = Frame(&page, "fraExpense", QStringLiteral("Expense Inclusion"), kFrame_Left, 1935, kFrame_Width, 735);
    chkIncludeExpense_ = Check(fraExpense_, "chkIncludeExpense", QStringLiteral("Include Expense Data In This Report"),
                               240, 330, 5000);
}

void frmQuickReports::Build_Summary(QWidget& page) {
    fraSummary_ = Frame(&page, "fraSummary", QStringLiteral("Summary Level"), kFrame_Left, 120, kFrame_Width, 1575);
    // Control names count from 0 while the captions count from 1: level 0 builds
    // cboSummaryEntityType0 at top 330 beside "Summary Level 1", and level 2 stands at 1110.
    for (int level = 0; level < 3; ++level) {
        const int top = 330 + level * 390;
        const std::string type = "cboSummaryEntityType" + std::to_string(level);
        const std::string entity = "cboSummaryEntities" + std::to_string(level);
        cboSummaryEntityType_[level] = Make<ui::ComboBox>(fraSummary_, type.c_str(), 1980, top, 2955);
        cboSummaryEntities_[level] = Make<ui::ComboBox>(fraSummary_, entity.c_str(), 4980, top, 3255);
        const std::string label = "lblSummaryLevel" + std::to_string(level);
        Label(fraSummary_, label.c_str(), QStringLiteral("Summary Level %1").arg(level + 1), nullptr, 240, top, 1695);
    }

    fraNames_ = Frame(&page, "fraNames", QStringLiteral("Phase && Task Summary By Name"), kFrame_Left, 1815,
                      kFrame_Width, 2175);
    // Built by hand because the Label helper gives a height of 255, while this text wraps over
    // several lines and needs 615.
    lblNames_ = new QLabel(fraNames_);
    Caption_Without_Key(*lblNames_, QStringLiteral("Grouping by Phase or Task name allows the summary of time and "
                                                   "expense across Projects or Clients. Phase && Task names must "
                                                   "exactly match."));
    lblNames_->setObjectName(QStringLiteral("lblNames"));
    lblNames_->setWordWrap(true);
    ui::Place(*lblNames_, 240, 300, kFrame_Width - 480, 615);
    cboDistinctPhases_ = Make<ui::ComboBox>(fraNames_, "cboDistinctPhases", 2475, 1080, 3555);
    Label(fraNames_, "lblGroupPhase", QStringLiteral("Group By Phase Name:"), nullptr, 240, 1080, 2190);
    chkPromptPhaseName_ = Check(fraNames_, "chkPromptPhaseName", QStringLiteral("Prompt When Run"), 6135, 1095, 2175);
    cboDisitinctTask_ = Make<ui::ComboBox>(fraNames_, "cboDisitinctTask", 2475, 1560, 3555);
    Label(fraNames_, "lblGroupTask", QStringLiteral("Group By Task Name:"), nullptr, 240, 1560, 2190);
    chkPromptTaskName_ = Check(fraNames_, "chkPromptTaskName", QStringLiteral("Prompt When Run"), 6135, 1575, 2175);
}

void frmQuickReports::Build_Sub_Totals(QWidget& page) {
    Label(&page, "lblSubTotals", QStringLiteral("Sub total on:"), nullptr, kFrame_Left, 120, 3000);
    lstSubTotalFields_ = Make<ui::ListBox>(&page, "lstSubTotalFields", kFrame_Left, 480, 3600, 4335);
    // A click chooses an item, or clears a chosen one.
    lstSubTotalFields_->MultiSelect(ui::vbMultiSelectSimple);
}

void frmQuickReports::Build_Field_Selection(QWidget& page) {
    cboTables_ = Make<ui::ComboBox>(&page, "cboTables", 840, 120, 2700);
    Label(&page, "lblTables", QStringLiteral("Ta&ble:"), cboTables_, kFrame_Left, 120, 675);
    lstTableFields_ = Make<ui::ListBox>(&page, "lstTableFields", kFrame_Left, 555, 3855, 4575);
    cmdAddField_ = Placed_Button(&page, "cmdAddField", QStringLiteral("&Add >"), 4110, 1920, 1095);
    cmdRemoveReportField_ = Placed_Button(&page, "cmdRemoveReportField", QStringLiteral("< &Remove"), 4110, 2400, 1095);
    Label(&page, "lblReportFields", QStringLiteral("Report fields:"), nullptr, 5325, 120, 2700);
    lstReportFields_ = Make<ui::ListBox>(&page, "lstReportFields", 5325, 555, 3270, 4095);
    cmdExpFieldUp_ = Placed_Button(&page, "cmdExpFieldUp", QStringLiteral("&Up"), 5325, 4755, 1095);
    cmdExpFieldDown_ = Placed_Button(&page, "cmdExpFieldDown", QStringLiteral("&Down"), 6510, 4755, 1095);
    // Nothing is selected in either field list yet, so none of these buttons has a field to act
    // on.
    cmdAddField_->setEnabled(false);
    cmdRemoveReportField_->setEnabled(false);
    cmdExpFieldUp_->setEnabled(false);
    cmdExpFieldDown_->setEnabled(false);
}

void frmQuickReports::Connect_Events() {
    connect(cboTables_, &ui::ComboBox::Click, this, [this] { cboTables_Click(); });
    connect(lstTableFields_, &ui::ListBox::DblClick, this, [this] { lstTableFields_DblClick(); });
    connect(lstReportFields_, &ui::ListBox::Click, this, [this] { lstReportFields_Click(); });
    connect(lstSubTotalFields_, &ui::ListBox::Click, this, [this] { lstSubTotalFields_Click(); });
    connect(cmdAddField_, &QPushButton::clicked, this, [this] { cmdAddField_Click(); });
    connect(cmdRemoveReportField_, &QPushButton::clicked, this, [this] { cmdRemoveReportField_Click(); });
    connect(cmdExpFieldUp_, &QPushButton::clicked, this, [this] { cmdExpFieldUp_Click(); });
    connect(cmdExpFieldDown_, &QPushButton::clicked, this, [this] { cmdExpFieldDown_Click(); });
    // The handler also has to cope with text set by m_Display_Report, which is why it tests
    // m_blnLoading before it touches the profile.
    connect(txtQRName_, &ui::TextBox::Change, this, [this] { txtQRName_Change(); });
    connect(txtQRName_, &ui::TextBox::GotFocus, this, [this] { txtQRName_GotFocus(); });
    connect(cmdOK_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdReport_, &QPushButton::clicked, this, [this] { cmdReport_Click(); });
}

// Gives a control the standard background: the button colour for a greyed look, otherwise the
// normal entry colour. The colour comes from the application's palette and not from the control's
// own, so a second call can undo the first. Both roles are set because kinds of control differ in
// which one they paint with.
void frmQuickReports::Set_Back_Colour(QWidget& control, bool button_face) {
    QPalette palette = control.palette();
    const QPalette standard = QApplication::palette(&control);
    const QColor colour = button_face ? standard.color(QPalette::Button) : standard.color(QPalette::Base);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    control.setPalette(palette);
}

void frmQuickReports::Form_Load() { sstabQR_->TabEnabled(Report_Access, false); }

// ---- opening and showing a profile ------------------------------------------

void frmQuickReports::LoadNewReport() {
    auto report = std::make_shared<clsQuickReport>(session_.UserId());
    // State 3 marks a profile that is not stored yet. ChangesPending leaves a 3 alone, while it
    // turns other states into 1 at the first edit.
    report->State = 3;
    LoadReport(std::move(report));
}

// Shows a profile, which must not be null, and leaves the window with nothing pending. The window
// counts as cancelled from here until m_SaveChanges succeeds. The loading flag is raised before
// the lists are filled, so that handlers which test it do not mistake the filling for the user's
// edits.
void frmQuickReports::LoadReport(std::shared_ptr<clsQuickReport> report) {
    modGeneral::Centre_Form(*this, session_.Main_Window());
    m_blnUserCanceled = true;
    m_blnLoading = true;
    m_objServices = std::make_unique<clsRVServices>();
    report_ = std::move(report);
    Trap("LoadReport", [&] {
        m_Setup();
        m_Load_Report();
    });
    // m_Load_Report lowers the flag itself, but a failure caught by Trap can come before that.
    // Without this line the window would then go on ignoring edits, since txtQRName_Change returns
    // at once while the flag is up.
    m_blnLoading = false;
    ChangesPending(false);
}

void frmQuickReports::m_Setup() {
    // Refills a list of names, skipping nulls. A missing array leaves just the blank entry.
    const auto fill_names = [](ui::ComboBox& combo, const clsRVServices::Row_Array& names) {
        combo.Clear();
        if (names)
            for (long row = 0; row < names->Rows(); ++row)
                if (const vb::Variant& name = (*names)(0, row); !name.IsNull())
                    combo.AddItem(QString::fromStdString(vb::CStr(name)));
        // The blank entry comes last and lets the user go back to no name.
        combo.AddItem(QString());
    };
    fill_names(*cboDistinctPhases_, m_objServices->Phases_Get_Distinct_Names());
    fill_names(*cboDisitinctTask_, m_objServices->Tasks_Get_Distinct_Names());

    // Each pair is the database table and the name shown for it.
    m_varTables = {{{"tblClients", "Client"},
                    {"tblProjects", "Project"},
                    {"tblPhases", "Phase"},
                    {"tblTasks", "Task"},
                    {"tblResources", "Resource"},
                    {"tblResourceGroups", "Resource Group"},
                    {"tblTimesheets", "Timesheets"},
                    {"tblTimesheetData", "Timesheet Data"},
                    {"tblExpenseCategory", "Expense Category"},
                    {"tblExpenseGroups", "Expense Group"},
                    {"tblExpenses", "Expenses"}}};
    // Setup runs again for each profile loaded, so the dictionary is emptied first; adding a key
    // that is already there is an error in this kind of dictionary. The shown name is the key and
    // the table name the value: "Resource Group" leads to tblResourceGroups.
    m_dictTables.RemoveAll();
    for (const Table_Row& row : m_varTables) m_dictTables.Add(row.display, row.sql);
    Populate_Tables();

    m_astrSummaryTypes = {QStringLiteral("No Summary"), QStringLiteral("Time Allocation Level"),
                          QStringLiteral("Resource"), QStringLiteral("Expense")};
    // The blank first entry makes the real names count from 1: Client is 1 and Expense Category is
    // 8. Inserting or reordering names shifts these numbers.
    m_astrSubtotalNames = {QString(),
                           QStringLiteral("Client"),
                           QStringLiteral("Project"),
                           QStringLiteral("Phase"),
                           QStringLiteral("Task"),
                           QStringLiteral("Resource Group"),
                           QStringLiteral("Resource"),
                           QStringLiteral("Expense Group"),
                           QStringLiteral("Expense Category")};
    Populate_Summary_Levels(0);

    long count = 0;
    clsRVServices::Row_Array catalogue = m_objServices->QReports_Get_All_Fields(count);
    // The rows are moved out of the query's array, which is not used again, and a missing array
    // becomes an empty one, so later readers need no null test.
    m_varFieldCatalogue = catalogue ? std::move(*catalogue) : vb::Array2D();
    // Cleared first so that loading a second profile does not add the fields to those already
    // held. The count is taken after the load for the same reason.
    m_colAllFields.Clear();
    m_colAllFields.LoadAllFieldsDB();
    m_lngFieldCount = m_colAllFields.Count();
    m_dictSubtotals.RemoveAll();
    // Each load starts with the name box open to typing and in the normal entry colour.
    txtQRName_->Locked(false);
    Set_Back_Colour(*txtQRName_, false);
}

void frmQuickReports::m_Load_Report() {
    m_dictSubtotals.RemoveAll();
    // The levels are stored as one text with a backslash between them. A text holding A, B and A
    // again gives the keys A and B: the repeat is skipped, as adding an existing key would fail.
    // An empty text is not split, so it leaves no keys.
    if (!report_->Subtotal_Levels.empty())
        for (const std::string& piece : vb::Split(report_->Subtotal_Levels, "\\"))
            if (!m_dictSubtotals.Exists(piece)) m_dictSubtotals.Add(piece, true);
    sstabQR_->Tab(General);
    // The flag covers the display step and has to be down again before m_Set_State, which returns
    // without doing anything while a load is under way.
    m_blnLoading = true;
    m_Display_Report();
    m_blnLoading = false;
    m_Set_State();
}

void frmQuickReports::m_Display_Report() {
    clsQuickReport& r = *report_;
    txtQRName_->Text(Text_Of(r.ReportName));
    // The lookups below fill a box only when its id is set, so all five are emptied first;
    // otherwise a name from an earlier display would stay beside a filter that is no longer there.
    for (ui::TextBox* box : {txtResource_, txtClient_, txtProject_, txtPhase_, txtTask_}) box->Text(QString());
    cboDisitinctTask_->ListIndex(-1);
    cboDistinctPhases_->ListIndex(-1);

    // The profile stores ids and the window shows names, so each filter in use is looked up. An id
    // of 0 or less means no filter and leaves its box empty.
    clsSystemManager& names = *gobjSystemManager;
    if (r.Filter_ResourceID > 0)
        txtResource_->Text(Text_Of(names.Get_ResourceName_From_ResourceID(r.Filter_ResourceID)));
    if (r.Filter_ClientID > 0) txtClient_->Text(Text_Of(names.Get_ClientName_From_ClientID(r.Filter_ClientID)));
    if (r.Filter_ProjectID > 0) txtProject_->Text(Text_Of(names.Get_ProjectName_From_ProjectID(r.Filter_ProjectID)));
    if (r.Filter_PhaseID > 0) txtPhase_->Text(Text_Of(names.Get_PhaseName_By_PhaseId(r.Filter_PhaseID)));
    if (r.Filter_TaskID > 0) txtTask_->Text(Text_Of(names.Get_TaskName_From_TaskID(r.Filter_TaskID)));

    if (r.Prompt_Resource) chkPromptResource_->Value(ui::vbChecked);
    if (r.Prompt_Client) chkPromptClient_->Value(ui::vbChecked);
    if (r.Prompt_Project) chkPromptProject_->Value(ui::vbChecked);
    if (r.Prompt_Phase) chkPromptPhase_->Value(ui::vbChecked);
    if (r.Prompt_Task) chkPromptTask_->Value(ui::vbChecked);

    // A format outside 0 to 3 changes none of the options.
    switch (r.TimeFormat) {
    case 0: optTime_Minutes_->Value(true); break;
    case 1: optTime_Hours_Minutes_->Value(true); break;
    case 2: optTime_Hours_Decimal_->Value(true); break;
    case 3: optTime_Days_->Value(true); break;
    default: break;
    }

    // Both pickers get today's date first, so with type 0 or 1 they show today. The stored dates
    // replace it only for type 2, the fixed range.
    dtpDateFrom_->Value(vb::Variant(vb::Today()));
    dtpDateTo_->Value(vb::Variant(vb::Today()));
    // The stored type is used as a list position, so it is checked against the list first; a value
    // outside it leaves the selection as it was.
    if (r.Filter_Date_Type >= 0 && r.Filter_Date_Type < cboDatesType_->ListCount())
        cboDatesType_->ListIndex(r.Filter_Date_Type);
    if (r.Filter_Date_Type == 2) {
        dtpDateFrom_->Value(vb::Variant(r.Filter_Date_From));
        dtpDateTo_->Value(vb::Variant(r.Filter_Date_To));
    }
    if (r.Include_Expense) chkIncludeExpense_->Value(ui::vbChecked);
    if (r.Filter_Approved_Status >= 0 && r.Filter_Approved_Status < cboApproval_->ListCount())
        cboApproval_->ListIndex(r.Filter_Approved_Status);
    if (r.Prompt_Group_Phase_Name) chkPromptPhaseName_->Value(ui::vbChecked);
    if (r.Prompt_Group_Task_Name) chkPromptTaskName_->Value(ui::vbChecked);

    // A name no longer among the distinct names is not shown: a drop-down
    // list holds only its own entries.
    const auto show_name = [](ui::ComboBox& combo, const std::string& name) {
        // Trimming serves only the test for blank. The comparison uses the name as stored, so
        // "Design" with a trailing space does not match "Design". A blank name returns early and
        // leaves the list with no selection instead of choosing the blank entry.
        const QString text = Text_Of(name).trimmed();
        if (text.isEmpty()) return;
        for (int i = 0; i < combo.ListCount(); ++i)
            if (combo.List(i) == Text_Of(name)) {
                combo.ListIndex(i);
                return;
            }
    };
    show_name(*cboDistinctPhases_, r.Group_Phase_Name);
    show_name(*cboDisitinctTask_, r.Group_Task_Name);

    ui::ComboBox& level1 = *cboSummaryEntityType_[0];
    // The stored type is itself the position in the list, so a value outside the list is ignored.
    if (r.Summary_Entity_Type_1 >= 0 && r.Summary_Entity_Type_1 < level1.ListCount())
        level1.ListIndex(r.Summary_Entity_Type_1);

    if (r.ShowTotalCharge) chkTotalCharges_->Value(ui::vbChecked);
    if (r.ShowTotalCost) chkTotalCost_->Value(ui::vbChecked);
    Populate_SubTotals();
    Populate_Additional_Fields();
}

// ---- change tracking ----------------------------------------------------------

bool frmQuickReports::ChangesPending() const { return cmdApply_->isEnabled(); }

void frmQuickReports::ChangesPending(bool pending) {
    m_blnChangesPending = pending;
    // State 1 marks a stored profile as changed. A new one must keep its 3, or it would no longer
    // be known as new when it is saved. Passing false leaves the state alone.
    if (pending && report_ && report_->State != 3) report_->State = 1;
    m_Set_State();
    // The getter reads this button, so this line is what makes cmdOK_Click save or simply close.
    // It comes last, after the refresh in m_Set_State.
    cmdApply_->setEnabled(pending);
}

void frmQuickReports::m_Set_State() {
    // Does nothing while a profile is being shown, or before the first one arrives.
    if (m_blnLoading || !report_) return;
    // This routine's own trap names its place in its own way.
    Client_Trap("..frmQuickReports.m_Set_State ", [&] { Populate_Tables(); });
}

void frmQuickReports::txtQRName_Change() {
    // Showing a profile sets this box too, and that must not count as an edit.
    if (m_blnLoading || !report_) return;
    // The profile follows the box at each change, so m_SaveChanges can test and store the
    // profile's name without reading the control.
    report_->ReportName = txtQRName_->Text().toStdString();
    ChangesPending(true);
}

void frmQuickReports::txtQRName_GotFocus() {
    if (report_ && report_->Fixed_Report) modGeneral::Select_Text(txtQRName_);
}

// ---- saving, OK, Cancel, Run Report --------------------------------------------

bool frmQuickReports::m_SaveChanges() {
    // A name of spaces alone counts as empty. It is refused before the database is touched, and
    // the focus goes to the name box so the user can type at once when the message closes.
    if (vb::Trim(report_->ReportName).empty()) {
        txtQRName_->setFocus();
        vb::MsgBox("Please enter a name for this report.", vb::vbExclamation, "Instant Reports");
        return false;
    }
    colValidationErrors failures;
    {
        // The wait cursor is limited to the save itself, so it is gone before a message box opens.
        Wait_Cursor wait;
        failures = report_->SaveDB();
    }
    // Broken validation rules come back as a collection. All of them are listed in one message,
    // one line each, and the early return keeps the changes pending, so the user can correct them
    // and try again.
    if (failures.Count() > 0) {
        std::string text = "Unable to save the report due to the following validation errors:-\r\n\r\n";
        for (const auto& failure : failures) text += failure->FailReason + " - " + failure->FailDescription + "\r\n";
        vb::MsgBox(text, vb::vbExclamation, "Validation Failure");
        return false;
    }
    ChangesPending(false);
    // From here on the window no longer counts as cancelled, even if the user leaves with Cancel
    // later. The chooser relies on this to reload its list after a save.
    m_blnUserCanceled = false;
    return true;
}

void frmQuickReports::cmdOK_Click() {
    bool saved = false;
    // With nothing pending the save is skipped and the window closes. A failed validation leaves
    // saved false, and an error caught by Trap returns here; both keep the window open with the
    // edits in it.
    if (!Trap("cmdOK_Click", [&] { saved = !ChangesPending() || m_SaveChanges(); })) return;
    if (saved) Hide();
}

// Does not touch UserCanceled, which is still true from LoadReport unless a save has succeeded
// since.
void frmQuickReports::cmdCancel_Click() { Hide(); }

void frmQuickReports::cmdReport_Click() {
    // Runs the profile as it stands in the window, unsaved edits included, and without saving it.
    Trap("cmdReport_Click", [&] {
        // The run gets a copy: the prompts' answers belong to this run and
        // must not be stored by the next Apply.
        auto run = std::make_shared<clsQuickReport>(*report_);
        if (run->RequiresPrompts()) {
            // A replacement prompt, when one is set, takes the place of the dialog. Otherwise the
            // lambda runs at once, and the dialog writes its answers into the copy. The cancelled
            // flag is read before Unload.
            const bool answered = runners_.prompt ? runners_.prompt(run) : [&] {
                frmQuickReportPrompt prompt(session_);
                prompt.PromptForParams(run);
                prompt.Show_Modal();
                const bool canceled = prompt.UserCanceled();
                prompt.Unload();
                return !canceled;
            }();
            if (!answered) return;
        }
        // A replacement for the result window takes over the whole run from here, with the prompts
        // already answered.
        if (runners_.result) {
            runners_.result(run);
            return;
        }
        frmQuickReportData result(session_);
        bool built = false;
        {
            Wait_Cursor wait;
            // This inner trap turns a failed run into built being false. Left to the outer trap,
            // the error would skip the Unload below.
            built = Trap("cmdReport_Click", [&] { result.Show_Report(run); });
        }
        // The result window opens only for a run that succeeded and has something to show. By now
        // the block above has ended, so the wait cursor is gone.
        if (built && result.Has_Result()) result.Show_Modal();
        result.Unload();
    });
}
