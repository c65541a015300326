// The timesheet print window.  The selected week keeps its date and id in
// the list item (never read back from its text) and sorts by that date, not
// by its day-month text; the week query binds its bounds, and a run that
// cannot build its rows, or that the user cancels, prints nothing.
#include "frmTimesheetPrint.h"

#include <cstdint>
#include <string>
#include <vector>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "Report_Launch.h"
#include "modFind.h"
#include "modGeneral.h"
#include "reports/Application.h"
#include "reports/Preview_Window.h"
#include "reports/Report.h"
#include "reports/Report_Errors.h"
#include "reports/View.h"
#include "services/core/clsSystemManager.h"
#include "services/masterdata/clsResource.h"
#include "services/timesheets/clsTS_General_Manager.h"
#include "services/timesheets/colTimesheets.h"
#include "ui/App.h"
#include "ui/ComboBox.h"
#include "ui/CommonDialog.h"
#include "ui/DTPicker.h"
#include "ui/Dialog_Buttons.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"
#include "vb/MsgBox.h"

namespace {

// Lets the user pick a resource, a date range and one of that resource's timesheets, then sends
// the week to a window, the printer or a file. Choosing a resource or changing a date refills the
// list, and the selected item carries the week's date into the run. SetWarParams clears the report
// table, has BuildReportTable fill it with one row per timesheet line, and opens a template over
// it. Those rows are state shared between runs, so they are cleared before a run and again after
// it or when the window unloads. Start_On and Preview_TimeSheet enter the same path with a known
// week.
constexpr long kErrNo_Default_Printer = 20545;
// These values are list indexes in cboOutputOptions_, so they must follow the order in which the
// constructor adds "Window", "Printer" and "File".
constexpr int kOutput_Window = 0;
constexpr int kOutput_Printer = 1;
constexpr int kOutput_File = 2;

// A state outside 0 to 6 shows as an empty status, not as an error.
const char* Status_Text(int state) {
    switch (state) {
        case 0: return "Open";
        case 1: return "Signoff1";
        case 2: return "Signoff2";
        case 3: return "Signoff3";
        case 4: return "Signoff4";
        case 5: return "Approved";
        case 6: return "Rejected";
        default: return "";
    }
}

// One timesheet line of the week, its minutes by weekday (Sunday first).
struct Report_Line {
    std::string project, phase, task, overtime, description, notes;
    std::int16_t minutes[7] = {0, 0, 0, 0, 0, 0, 0};
    std::int16_t line_number = 0;
};

// The sum is formed as a double, so the addition cannot wrap in 16 bits; narrowing is left to
// vb::CInt. A total of 450 with 30 more gives 480.
std::int16_t Add_Minutes(std::int16_t total, const vb::Variant& minutes) {
    return vb::CInt(vb::Variant(static_cast<double>(total) + vb::CDbl(minutes)));
}

// A NULL column turns into an empty string here, before vb::CStr would have to convert it.
std::string Text_Or_Empty(const vb::Variant& value) {
    return value.IsNull() || value.IsEmpty() ? std::string() : vb::CStr(value);
}

// The print engine's messages; anything else is a failure like any other.
void Report_Print_Failure(long number, const std::string& place) {
    const std::string title = ui::App::Title().toStdString();
    if (number == Report_Launch::kErrReport_Not_Found) {
        Report_Launch::Report_Not_Found();
    } else if (number == kErrNo_Default_Printer) {
        vb::MsgBox("There is no default printer setup.", vb::vbExclamation, title);
    } else {
        // Works only when called from inside a catch block: the exception is fetched again here,
        // and std::current_exception() holds nothing elsewhere.
        Report_Error(As_Vb_Error(std::current_exception()), place);
    }
}

}  // namespace

frmTimesheetPrint::frmTimesheetPrint(Client_Session& session, QWidget* parent)
    : ui::Form(parent), session_(session) {
    setObjectName(QStringLiteral("frmTimesheetPrint"));
    Caption(QStringLiteral("Print Timesheet"));

    lblResourceName_ = new QLabel(QStringLiteral("&Resource:"), this);
    txtResourceName_ = new ui::TextBox(this);
    txtResourceName_->setObjectName(QStringLiteral("txtResourceName"));
    // The name is display only. It has to agree with selected_resource_id_, which typing into the
    // box would not change.
    txtResourceName_->Locked(true);
    lblResourceName_->setBuddy(txtResourceName_);
    cmdSearch_ = new QPushButton(QStringLiteral("..."), this);
    cmdSearch_->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch_->setToolTip(QStringLiteral("Resource Search"));
    lblFrom_ = new QLabel(QStringLiteral("&From:"), this);
    dtpFrom_ = new ui::DTPicker(this);
    dtpFrom_->setObjectName(QStringLiteral("dtpFrom"));
    lblTo_ = new QLabel(QStringLiteral("T&o:"), this);
    dtpTo_ = new ui::DTPicker(this);
    dtpTo_->setObjectName(QStringLiteral("dtpTo"));
    for (ui::DTPicker* picker : {dtpFrom_, dtpTo_}) {
        picker->Format(ui::dtpCustom);
        picker->CustomFormat(QStringLiteral("dd MMM yyyy"));
        // The dates stay disabled until SelectedResourceID receives a positive id.
        picker->setEnabled(false);
    }
    lblFrom_->setBuddy(dtpFrom_);
    lblTo_->setBuddy(dtpTo_);
    lblTimesheets_ = new QLabel(QStringLiteral("&Timesheets:"), this);
    lvwTimesheets_ = new ui::ListView(this);
    lvwTimesheets_->setObjectName(QStringLiteral("lvwTimesheets"));
    // The icons are looked up later by the names "Ascending" and "Descending", so the list view
    // needs this image list for its column headers.
    ui::ListView::Add_Sort_Icons(ilsIcons_);
    lvwTimesheets_->ColumnHeaderIcons(&ilsIcons_);
    lvwTimesheets_->Add_Column(QStringLiteral("Timesheet Date"), 2200);
    lvwTimesheets_->Add_Column(QStringLiteral("Status"), 1425);
    lblTimesheets_->setBuddy(lvwTimesheets_);

    auto* fraOptions = new QGroupBox(QStringLiteral("Report Options"), this);
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    lblOutput_ = new QLabel(QStringLiteral("O&utput:"), fraOptions);
    cboOutputOptions_ = new ui::ComboBox(fraOptions);
    cboOutputOptions_->setObjectName(QStringLiteral("cboOutputOptions"));
    for (const char* output : {"Window", "Printer", "File"}) cboOutputOptions_->AddItem(QString::fromLatin1(output));
    lblOutput_->setBuddy(cboOutputOptions_);

    cmdOK_ = new QPushButton(QStringLiteral("Print"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // Fill_After_Search enables the button once the list has a row.
    cmdOK_->setEnabled(false);
    cmdOK_->setDefault(true);
    cmdCancel_ = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    Cancel_Button(cmdCancel_);
    cmdSaveReport_ = new ui::CommonDialog(this);
    cmdSaveReport_->setObjectName(QStringLiteral("cmdSaveReport"));

    auto* grid = new QGridLayout;
    grid->addWidget(lblResourceName_, 0, 0);
    grid->addWidget(txtResourceName_, 0, 1, 1, 2);
    grid->addWidget(cmdSearch_, 0, 3);
    grid->addWidget(lblFrom_, 1, 0);
    grid->addWidget(dtpFrom_, 1, 1);
    grid->addWidget(lblTo_, 2, 0);
    grid->addWidget(dtpTo_, 2, 1);
    grid->addWidget(lblTimesheets_, 3, 0, 1, 4);
    grid->addWidget(lvwTimesheets_, 4, 0, 1, 4);
    grid->setColumnStretch(2, 1);
    auto* options = new QHBoxLayout(fraOptions);
    options->addWidget(lblOutput_);
    options->addWidget(cboOutputOptions_, 1);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(fraOptions);
    all->addLayout(ui::Button_Row({cmdOK_, cmdCancel_}));
    resize(ui::Twips_To_Pixels(4860), ui::Twips_To_Pixels(5505));

    connect(cmdSearch_, &QPushButton::clicked, this, &frmTimesheetPrint::cmdSearch_Click);
    connect(cmdOK_, &QPushButton::clicked, this, &frmTimesheetPrint::cmdOK_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Unload(); });
    connect(dtpFrom_, &ui::DTPicker::Change, this, [this] { Date_Changed(true); });
    connect(dtpTo_, &ui::DTPicker::Change, this, [this] { Date_Changed(false); });
    connect(lvwTimesheets_, &ui::ListView::ColumnClick, this, &frmTimesheetPrint::lvwTimesheets_ColumnClick);
}

frmTimesheetPrint::~frmTimesheetPrint() = default;

vb::Date frmTimesheetPrint::Start_Of_Month(int offset) { return modGeneral::Start_Of_Month(offset); }

vb::Date frmTimesheetPrint::End_Of_Month(int offset) { return modGeneral::End_Of_Month(offset); }

void frmTimesheetPrint::Form_Load() {
    Client_Trap(".frmTimesheetPrint.Form_Load", [&] {
        ui::Hourglass hourglass;
        modGeneral::Centre_Form(*this, session_.Main_Window());
        // Both values are set before either limit, because each limit is derived from the other
        // picker. From may go no later than the day before To, and To no earlier than the day
        // after From, so the range cannot turn round.
        dtpFrom_->Value(vb::Variant(Start_Of_Month(-1)));
        dtpTo_->Value(vb::Variant(End_Of_Month(1)));
        dtpFrom_->MaxDate(vb::DateAdd("d", -1, vb::CDate(dtpTo_->Value())));
        dtpTo_->MinDate(vb::DateAdd("d", 1, vb::CDate(dtpFrom_->Value())));
        cboOutputOptions_->ListIndex(kOutput_Window);
        // Column icons count from 1 while sort keys count from 0, so both lines mean the date
        // column.
        lvwTimesheets_->Column_Icon(1, QStringLiteral("Ascending"));
        lvwTimesheets_->ListItems().Sort_By(0, ui::lvwAscending);
    });
}

void frmTimesheetPrint::Form_Unload(int& /*Cancel*/) {
    // Removes the rows that a file export or a failed run left in the table. Without a chosen
    // resource there is nothing to clear.
    if (Resource_Number() > 0) modGeneral::Cleanup_Report_Table_This_User(session_, Resource_Number());
}

// Stores the id and switches the date pickers, but loads nothing. Callers fill the name and the
// list themselves afterwards.
void frmTimesheetPrint::SelectedResourceID(const QString& id) {
    selected_resource_id_ = id;
    const bool chosen = Resource_Number() > 0;
    dtpFrom_->setEnabled(chosen);
    dtpTo_->setEnabled(chosen);
}

// Turns the stored text into a number, with 0 meaning that no resource is chosen. Empty,
// non-numeric or overflowing text also gives 0: " 42 " yields 42, "42a" yields 0.
long frmTimesheetPrint::Resource_Number() const {
    bool ok = false;
    const long id = selected_resource_id_.trimmed().toLong(&ok);
    return ok ? id : 0;
}

// When finder_ is set, it answers in place of the modFind search. An empty result means that
// nobody was chosen.
std::shared_ptr<clsResource> frmTimesheetPrint::Find_User_Resource() {
    // Inactive resources are listed too: an old week may be theirs.
    if (finder_) return finder_(*this);
    return modFind::Find_User_Resource(session_, false, session_.UserId());
}

void frmTimesheetPrint::cmdSearch_Click() {
    Client_Trap(".frmTimesheetPrint.cmdSearch_Click", [&] {
        const std::shared_ptr<clsResource> found = Find_User_Resource();
        // Leaving the search without a choice keeps the present resource and its list.
        if (!found) return;
        SelectedResourceID(QString::number(found->ResourceID));
        Fill_After_Search();
    });
}

// The shared refill after a search, a date change or Start_On. Without a resource it leaves the
// list's rows alone and only sets the column width and the button to suit them.
void frmTimesheetPrint::Fill_After_Search() {
    if (Resource_Number() > 0) {
        m_Load_Resource_Details();
        Load_Resource_Timesheets();
    }
    // From 13 rows on, the status column narrows from 1425 to 900, which frees 525 twips of the
    // list's width.
    lvwTimesheets_->Column_Width(2, lvwTimesheets_->ListItems().Count() >= 13 ? 900 : 1425);
    // Stricter than the setting made in Load_Resource_Timesheets, which enables the button for an
    // empty collection too, so this has to run after it.
    cmdOK_->setEnabled(lvwTimesheets_->ListItems().Count() > 0);
}

void frmTimesheetPrint::m_Load_Resource_Details() {
    resource_ = session_.System_Manager().Resource_Get(Resource_Number());
    // An unknown resource leaves the name empty, and cmdOK_Click refuses to print without a name.
    txtResourceName_->Text(resource_ ? QString::fromStdString(vb::CStr(resource_->ResourceName)) : QString());
}

void frmTimesheetPrint::Load_Resource_Timesheets() {
    Client_Trap(".frmTimesheetPrint.Load_Resource_Timesheets", [&] {
        ui::Hourglass hourglass;
        // Cleared before the query, so a failing query leaves an empty list and not the weeks of
        // another resource or range.
        lvwTimesheets_->ListItems().Clear();
        const std::shared_ptr<colTimesheets> weeks = session_.Services().TSGeneralManager->Get_All_Timesheets(
            Resource_Number(), vb::CDate(dtpFrom_->Value()), vb::CDate(dtpTo_->Value()));
        if (weeks) {
            for (const auto& week : *weeks) {
                const vb::Date date = vb::CDate(vb::Variant(week->TimeSheetDate));
                ui::ListItem& item = lvwTimesheets_->ListItems().Add(
                    0, QString::fromStdString(modGeneral::Make_List_Key(std::to_string(week->TimeSheetId))),
                    QString::fromStdString(modGeneral::Format_Medium_Date(vb::Variant(date))));
                // The date serial stored here is what BuildReportTable, SetWarParams and Start_On
                // read back to know which week the item stands for.
                item.Item_Data(date.Serial());
                // The week sorts by its date: "28-Dec-26" before "04-Jan-27".
                item.Sort_Data(0, date.Serial());
                item.SubItems(1, QString::fromLatin1(Status_Text(week->StatusID)));
            }
        }
        cmdOK_->setEnabled(weeks != nullptr);
    });
}

void frmTimesheetPrint::Date_Changed(bool from_changed) {
    Client_Trap(from_changed ? ".frmTimesheetPrint.dtpFrom_Change" : ".frmTimesheetPrint.dtpTo_Change", [&] {
        // Moves the other picker's limit before reloading: with From on 10 March, To can go no
        // earlier than 11 March.
        if (from_changed) dtpTo_->MinDate(vb::DateAdd("d", 1, vb::CDate(dtpFrom_->Value())));
        else dtpFrom_->MaxDate(vb::DateAdd("d", -1, vb::CDate(dtpTo_->Value())));
        if (Resource_Number() > 0) Fill_After_Search();
    });
}

void frmTimesheetPrint::lvwTimesheets_ColumnClick(int column) {
    const int index = column - 1;
    if (index < 0 || index > 1) return;
    // SortKey() still names the previously sorted column here, so its arrow is removed before the
    // new sort replaces it.
    lvwTimesheets_->Column_Icon(lvwTimesheets_->SortKey() + 1, QString());
    // A reference into sort_directions_, so the flipped direction is remembered for each column
    // separately. Clicking the status column does not disturb the direction kept for the dates.
    int& direction = sort_directions_[index];
    direction = direction == ui::lvwDescending ? ui::lvwAscending : ui::lvwDescending;
    // One sort, by the dates behind the first column's texts or by the
    // status texts.
    lvwTimesheets_->ListItems().Sort_By(index, direction);
    lvwTimesheets_->Column_Icon(column, direction == ui::lvwAscending ? QStringLiteral("Ascending")
                                                                      : QStringLiteral("Descending"));
}

void frmTimesheetPrint::cmdOK_Click() {
    // The button's state alone is not relied on: an empty name or list ends the click without
    // touching the report table.
    if (txtResourceName_->Text().trimmed().isEmpty() || lvwTimesheets_->ListItems().Count() == 0) return;
    SetWarParams();
}

// Returns the start day for the template, or no value after a failure that has already been
// reported. The entries are read and grouped in memory first, and written in one transaction
// afterwards.
std::optional<int> frmTimesheetPrint::BuildReportTable() {
    // Declared outside the try so that the catch can hand it to Report_Error. It stays empty until
    // the first insert is due, and then a null pointer is passed.
    std::optional<Client_Transaction> transaction;
    try {
        const ui::ListItem* item = lvwTimesheets_->SelectedItem();
        // Caught by this method's own handler, so a missing selection is reported and ends the run
        // like a failed query.
        if (!item) throw vb::Error(91, "", "No timesheet is selected.");
        const vb::Date week = vb::Date(item->Item_Data().toDouble());
        const long resource = Resource_Number();
        const long user = session_.UserId();
        ado::Connection& cn = *session_.System_Manager().DatabaseConnection();

        // The upper bound is exclusive: for a week starting on 4 January it takes everything up to
        // the end of the 10th, whatever the time of day, and nothing from the 11th. LineNum must
        // stay first in the ordering, because the loop below merges only neighbouring records.
        ado::Recordset rs = cn.Execute(
            "SELECT P.ProjectName, TS.WorkDate, Ph.PhaseName, T.TaskName, TS.OverTime, TS.Description, "
            "TS.TimeInMins, TS.Notes, TS.LineNum FROM tblTimesheetData TS, tblProjects P, tblPhases Ph, tblTasks T "
            "WHERE TS.ResourceID = ? AND TS.WorkDate >= ? AND TS.WorkDate < ? AND TS.ProjectID = P.ProjectID "
            "AND TS.PhaseID = Ph.PhaseID AND TS.TaskID = T.TaskID "
            "ORDER BY TS.LineNum, TS.ProjectID, TS.PhaseID, TS.TaskID",
            {ado::CreateParameter("", ado::adInteger, vb::Variant(resource)),
             ado::CreateParameter("", ado::adDate, vb::Variant(week)),
             ado::CreateParameter("", ado::adDate, vb::Variant(vb::DateAdd("d", 7, week)))});
        std::vector<Report_Line> lines;
        lines.reserve(20);
        long previous = -1;
        for (; !rs.EOF_(); rs.MoveNext()) {
            // vb::Weekday counts Sunday as 1, so subtracting one gives the index into minutes:
            // Sunday 0, Saturday 6.
            const int day = vb::Weekday(vb::CDate(rs["WorkDate"])) - 1;
            const std::int16_t line_number = vb::CInt(rs["LineNum"]);
            if (line_number == previous && !lines.empty()) {
                lines.back().minutes[day] = Add_Minutes(lines.back().minutes[day], rs["TimeInMins"]);
            } else {
                Report_Line line;
                line.project = Text_Or_Empty(rs["ProjectName"]);
                line.phase = Text_Or_Empty(rs["PhaseName"]);
                line.task = Text_Or_Empty(rs["TaskName"]);
                // Exactly "N" stays "N"; other values, NULL included, become "Y".
                line.overtime = Text_Or_Empty(rs["OverTime"]) == "N" ? "N" : "Y";
                line.description = Text_Or_Empty(rs["Description"]);
                line.notes = Text_Or_Empty(rs["Notes"]);
                line.line_number = line_number;
                line.minutes[day] = Add_Minutes(0, rs["TimeInMins"]);
                lines.push_back(std::move(line));
            }
            previous = line_number;
        }
        // A week without entries is not a failure: no row is written, no transaction is opened,
        // and the run goes on with the same start day.
        if (lines.empty()) return 2;

        // Opened only now, so the reading above stays outside it. The lines are committed together
        // after the last insert.
        transaction.emplace();
        for (const Report_Line& line : lines) {
            // The parameters are bound by position, so their order must follow the column list
            // below: eight here, seven days and three closing values make the 18 placeholders. The
            // phase goes into the column called Code. Details gets a leading space, so it is never
            // an empty string.
            std::vector<ado::Parameter> values = {
                ado::CreateParameter("", ado::adDate, vb::Variant(week)),
                ado::CreateParameter("", ado::adInteger, vb::Variant(resource)),
                ado::CreateParameter("", ado::adVarChar, vb::Variant(line.project)),
                ado::CreateParameter("", ado::adVarChar, vb::Variant(line.phase)),
                ado::CreateParameter("", ado::adVarChar, vb::Variant(line.task)),
                ado::CreateParameter("", ado::adVarChar, vb::Variant(line.overtime)),
                ado::CreateParameter("", ado::adVarChar, vb::Variant(line.description)),
                ado::CreateParameter("", ado::adVarChar, vb::Variant(" " + line.notes))};
            // The array starts on Sunday but the table's day columns start on Saturday, hence
            // index 6 first.
            for (int day : {6, 0, 1, 2, 3, 4, 5})  // Saturday, Sunday, Monday ... Friday
                values.push_back(ado::CreateParameter("", ado::adInteger, vb::Variant(long{line.minutes[day]})));
            // The same start day that the method returns, so the rows and the template's second
            // parameter agree.
            values.push_back(ado::CreateParameter("", ado::adInteger, vb::Variant(2L)));
            values.push_back(ado::CreateParameter("", ado::adInteger, vb::Variant(long{line.line_number})));
            values.push_back(ado::CreateParameter("", ado::adInteger, vb::Variant(user)));
            cn.Execute(
                "INSERT INTO tblReportTimeSheetData (WorkDate, ID, Project, Code, Task, OverTime, Description, Details, "
                "Saturday, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, StartDay, LineNum, UserID) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
        }
        transaction->Commit();
        return 2;
    } catch (...) {
        Report_Error(As_Vb_Error(std::current_exception()), ".frmTimesheetPrint.BuildReportTable",
                     transaction ? &*transaction : nullptr);
    }
    return std::nullopt;
}

void frmTimesheetPrint::SetWarParams() {
    ui::Hourglass hourglass;
    // Lets waiting repaints happen before the blocking database work. Handlers can run during this
    // call, which is why the output and the resource are read after it.
    QApplication::processEvents();
    const int output = cboOutputOptions_->ListIndex();
    const long resource = Resource_Number();
    try {
        // BuildReportTable only adds rows, so any left by an earlier export or failure would
        // otherwise be printed along with the new ones.
        modGeneral::Cleanup_Report_Table_This_User(session_, resource);
        const std::optional<int> start_day = BuildReportTable();
        if (!start_day) return;  // reported; an empty sheet helps nobody

        // Every output reads through the client's own connection.
        application_ = std::make_unique<reports::Application>(session_.System_Manager().DatabaseConnection());
        const std::shared_ptr<reports::Report> report =
            application_->OpenReport(ui::App::Path().toStdString() + "/Reports/TimeSheet.rpt");
        const ui::ListItem* item = lvwTimesheets_->SelectedItem();
        const vb::Date week = vb::Date(item->Item_Data().toDouble());
        // Parameters are addressed by position, counted from 1, and must match the template in
        // order and type. The week goes in as text, such as "04 January 2027".
        report->ParameterFields(1).SetCurrentValue(vb::Variant(vb::Format(vb::Variant(week), "dd mmmm yyyy")),
                                                   reports::crTextParameter);
        report->ParameterFields(2).SetCurrentValue(vb::Variant(long{*start_day}), reports::crNumberParameter);
        report->ParameterFields(3).SetCurrentValue(vb::Variant(static_cast<double>(resource)),
                                                   reports::crNumberParameter);
        report->ParameterFields(4).SetCurrentValue(vb::Variant(txtResourceName_->Text().trimmed().toStdString()),
                                                   reports::crTextParameter);
        report->ParameterFields(5).SetCurrentValue(vb::Variant(session_.UserId()), reports::crNumberParameter);
        // The rows are gone once the run ends, so a refresh would show nothing.
        report->PrintWindowOptions().HasRefreshButton = false;

        if (output == kOutput_File) {
            SaveToFile(*report);
            return;  // the rows stay until the next run or the window closes
        }
        if (output == kOutput_Window) {
            long width = 0;
            long height = 0;
            // The preview is sized from the main window, less 1260 twips of width, or from the
            // screen when there is no main window.
            if (const QWidget* main = session_.Main_Window()) {
                width = ui::Pixels_To_Twips(main->frameGeometry().width()) - 1260;
                height = ui::Pixels_To_Twips(main->frameGeometry().height());
            } else {
                width = ui::Screen::Width() - 1260;
                height = ui::Screen::Height();
            }
            view_ = report->Preview("Timesheet", 1, 1, width, height, reports::Preview_Maximized_Style);
            // Without a view there is nothing to zoom or connect, and the run still goes on to
            // clear its rows.
            if (view_) {
                view_->Zoom(75);
                m_objPreviewWindow_ = view_->Window();
                connect(m_objPreviewWindow_.data(), &reports::Preview_Window::ClosePrintWindow, this,
                        &frmTimesheetPrint::m_objPreviewWindow_ClosePrintWindow);
            }
        } else {
            cmdOK_->setEnabled(true);
            report->PrintOut();
        }
        // Reached by the window and printer outputs; the file output has returned above.
        modGeneral::Cleanup_Report_Table_This_User(session_, resource);
    } catch (...) {
        // The rows stay for the next run or the window's close.
        Report_Print_Failure(As_Vb_Error(std::current_exception()).number, ".frmTimesheetPrint.SetWarParams");
    }
}

// Returns false when the dialog is cancelled or yields no name; otherwise the result is that of
// the export.
bool frmTimesheetPrint::SaveToFile(reports::Report& report) {
    ui::CommonDialog& dialog = *cmdSaveReport_;
    dialog.DialogTitle(QStringLiteral("Save Report To File"));
    dialog.Flags(ui::cdlOFNOverwritePrompt | ui::cdlOFNHideReadOnly | ui::cdlOFNPathMustExist | ui::cdlOFNExplorer |
                 ui::cdlOFNNoLongNames);
    dialog.Filter(QStringLiteral(
        "Text Files (*.txt)|*.txt|Comma Separated Values(*.csv)|*.csv|PDF Document (*.pdf)|*.pdf"));
    dialog.FilterIndex(3);
    // Cancelling then shows as a false result from ShowSave instead of a raised error.
    dialog.CancelError(false);
    if (!dialog.ShowSave(this) || dialog.FileName().isEmpty()) return false;
    // The order must follow the filter string above. FilterIndex counts from 1, so choosing the
    // second filter gives kFormats[1], comma separated values; an index outside 1 to 3 falls back
    // to PDF.
    static constexpr reports::Export_Format kFormats[] = {
        reports::crEFTText, reports::crEFTCommaSeparatedValues, reports::crEFTPortableDocFormat};
    const int index = dialog.FilterIndex();
    const reports::Export_Format format = index >= 1 && index <= 3 ? kFormats[index - 1] : reports::crEFTPortableDocFormat;
    // Starts after the dialog has closed, so the wait pointer covers the export alone.
    ui::Hourglass hourglass;
    return report.Export(dialog.FileName().toStdString(), format);
}

void frmTimesheetPrint::m_objPreviewWindow_ClosePrintWindow() { cmdOK_->setEnabled(true); }

void frmTimesheetPrint::Start_On(int resource_id, QDate week) {
    Client_Trap(".frmTimesheetPrint.Start_On", [&] {
        // Loading comes first because Form_Load sets the default range, which would otherwise
        // replace the dates widened below. With no valid resource or week, the window simply stays
        // at those defaults.
        Load();
        if (resource_id <= 0 || !week.isValid()) return;
        const vb::Date date = vb::DateSerial(week.year(), week.month(), week.day());
        // The range is only ever widened to take in the week. A date after To moves To to the
        // week's last day: 4 January gives 10 January. The limits are then worked out again from
        // the final pair.
        if (date < vb::CDate(dtpFrom_->Value())) dtpFrom_->Value(vb::Variant(date));
        if (date > vb::CDate(dtpTo_->Value())) dtpTo_->Value(vb::Variant(vb::DateAdd("d", 6, date)));
        dtpFrom_->MaxDate(vb::DateAdd("d", -1, vb::CDate(dtpTo_->Value())));
        dtpTo_->MinDate(vb::DateAdd("d", 1, vb::CDate(dtpFrom_->Value())));
        SelectedResourceID(QString::number(resource_id));
        Fill_After_Search();
        ui::ListItems& items = lvwTimesheets_->ListItems();
        // Items count from 1. The match is on the exact date serial; when no item has it, the
        // selection is left as it was.
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Item_Data().toDouble() == date.Serial()) lvwTimesheets_->SelectedItem(&items.Item(i));
    });
}

// Prints a known week without a search: it puts that single week into the list, selects it and
// calls SetWarParams directly, past the checks in cmdOK_Click. The resource name is taken from the
// caller, not looked up.
void frmTimesheetPrint::Preview_TimeSheet(long resource_id, const QString& resource_name, vb::Date timesheet_date,
                                          long timesheet_id) {
    Load();
    SelectedResourceID(QString::number(resource_id));
    txtResourceName_->Text(resource_name);
    cboOutputOptions_->ListIndex(kOutput_Window);
    lvwTimesheets_->ListItems().Clear();
    ui::ListItem& item = lvwTimesheets_->ListItems().Add(
        0, QString::fromStdString(modGeneral::Make_List_Key(std::to_string(timesheet_id))),
        QString::fromStdString(modGeneral::Format_Medium_Date(vb::Variant(timesheet_date))));
    item.Item_Data(timesheet_date.Serial());
    item.Sort_Data(0, timesheet_date.Serial());
    // The selection is required, since BuildReportTable takes its week from the selected item and
    // fails without one.
    lvwTimesheets_->SelectedItem(&item);
    SetWarParams();
    Unload();
}
