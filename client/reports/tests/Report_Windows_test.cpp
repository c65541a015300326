// The analysis, expense and maintenance list report windows offscreen on
// both engines, each previewing the project's own template: the records
// within ann's data permissions appear once each, the filter rows fill and
// empty as the searches choose, and the layouts follow the report type.
#include <gtest/gtest.h>

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "Report_Date_Filter.h"
#include "Report_Filter_Rows.h"
#include "Report_Window_Fixture.h"
#include "Reports_Windows.h"
#include "Window_Catalog.h"
#include "frmReportAnalysis.h"
#include "frmReportExpenses.h"
#include "frmReportMaintenance.h"
#include "reports/Preview_Window.h"
#include "reports/Report.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using report_test::Report_Window_Test;
using Level = Report_Query::Filter_Level;

// The values of a comma list in order, for rows whose order within a group
// the engines may differ on.
std::string Sorted(const std::string& csv) {
    // The parts are compared as numbers: "120,15" becomes "15,120", where a text sort would leave
    // 120 first. Text that is not a number counts as 0, so this suits number columns only.
    QStringList parts = QString::fromStdString(csv).split(QLatin1Char(','));
    std::sort(parts.begin(), parts.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return parts.join(QLatin1Char(',')).toStdString();
}

// The texts of a preview's first page, joined by blanks.
std::string Page_Text(const reports::Preview_Window* preview) {
    // No preview and a preview without pages both give an empty text, so a search for an expected
    // word fails instead of crashing.
    if (!preview || preview->Run().pages.pages.empty()) return {};
    QStringList texts;
    for (const reports::Draw_Op& op : preview->Run().pages.pages[0].ops)
        if (op.kind == reports::Draw_Op::Kind::Text) texts << op.text;
    return texts.join(QLatin1Char(' ')).toStdString();
}

std::string Box_Text(Report_Filter_Rows& rows, Level level) {
    // A level without a box reads differently from a box that is empty, which matters to the tests
    // that expect "" after a search.
    ui::TextBox* box = rows.Box(level);
    return box ? box->Text().toStdString() : "<no box>";
}

// ---- analysis ------------------------------------------------------------------------------

class AnalysisWindow : public Report_Window_Test {
protected:
    // The window goes before the base deletes the previews and resets the system manager. Some
    // tests unload it themselves, hence the Loaded check.
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        Report_Window_Test::TearDown();
    }
    // The type has to be set before Load, since the rows and sizes the tests measure straight
    // afterwards depend on it. A second call destroys the window of the first, so earlier
    // references die with it; callers unload the old one beforehand.
    frmReportAnalysis& Open(int type) {
        window_ = std::make_unique<frmReportAnalysis>(client_);
        window_->Analysis_Type(type);
        window_->Load();
        return *window_;
    }
    std::unique_ptr<frmReportAnalysis> window_;
};

TEST_P(AnalysisWindow, LeavesOutTimeOnAProjectGrantedOnlyToAnotherUser) {
    frmReportAnalysis& w = Open(4);
    ASSERT_TRUE(w.Loaded());
    EXPECT_EQ(w.Caption().toStdString(), "Task Analysis Report");
    w.cmdOK().click();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].prompt;
    reports::Preview_Window* preview = w.mobjPreviewWindow();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle().toStdString(), "Analysis Details Report");
    // Otto's 120 minutes on Hidden are gone; each of ann's rows stands once.
    EXPECT_EQ(Column(preview, "TaskName"), "Draw,Draw,Lay,Go");
    EXPECT_EQ(Sorted(Column(preview, "TimeInMins")), "15,30,45,60");
}

TEST_P(AnalysisWindow, ARangeAndAClientNarrowTheRowsAndASecondRunReplacesTheConditions) {
    frmReportAnalysis& w = Open(3);
    Report_Filter_Rows::Finders finders;
    // The finder stands in for the search window and returns its choice at once, so Search fills
    // the client row without a dialog.
    finders.client = [](bool, long) { return Client(3, "Acme"); };
    w.Filters().Finder(finders);
    w.Filters().Search(Report_Query::lvlClient);
    // Index 1 switches from any date to a range, which the two pickers then supply.
    w.Dates().cboDatesType().ListIndex(1);
    w.Dates().dtpDateFrom().Value(vb::Variant(vb::DateSerial(2003, 3, 1)));
    w.Dates().dtpDateTo().Value(vb::Variant(vb::DateSerial(2003, 3, 31)));
    w.cboDetailType().ListIndex(1);  // Charge Analysis
    w.cmdOK().click();
    ASSERT_TRUE(errors_.empty()) << errors_[0];
    ASSERT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes()[0].prompt;
    // 31 March is in, 1 April is not.
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "TimeInMins"), "60");
    // Kept for the second run below: if a run added its conditions to the previous query instead
    // of replacing them, the text would grow and the comparison would fail.
    const std::string first = w.Report()->SQLQueryString();
    // The second entry of the list, index 1, reaches the report as the value 2.
    EXPECT_EQ(vb::Text(*w.Report()->ParameterFields(1).Current_Value()), "2");
    EXPECT_NE(vb::Text(*w.Report()->ParameterFields("ParamValues").Current_Value()).find("Acme\r\n"), std::string::npos);
    EXPECT_EQ(vb::Text(*w.Report()->ParameterFields("User").Current_Value()), "ann");
    // The charge shows, not the time; the header prints the summary and the user.
    const std::string page = Page_Text(w.mobjPreviewWindow());
    EXPECT_NE(page.find("Charge"), std::string::npos) << page;
    EXPECT_NE(page.find("120.00"), std::string::npos) << page;
    // The one row is 60 minutes at a charge of 120.00, so 01:00 on the page would mean that the
    // time was printed as well.
    EXPECT_EQ(page.find("01:00"), std::string::npos) << page;
    EXPECT_NE(page.find("Display Type:"), std::string::npos) << page;
    EXPECT_NE(page.find("Charge Analysis"), std::string::npos) << page;
    EXPECT_NE(page.find("ann"), std::string::npos) << page;

    w.cmdOK().click();
    EXPECT_EQ(w.Report()->SQLQueryString(), first);
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "TimeInMins"), "60");

    // Clear: only the permission condition is left.
    w.cmdClear().click();
    w.cmdOK().click();
    EXPECT_EQ(Sorted(Column(w.mobjPreviewWindow(), "TimeInMins")), "15,30,45,60");
    std::string names, values;
    w.m_Build_Filter_Text(names, values);
    // Clear also puts back the detail type and the date choice, not just the searched rows. Type 3
    // has no task row, so four levels print as Any, and every line, the last included, ends in a
    // line break.
    EXPECT_EQ(values, "Any\r\nAny\r\nAny\r\nAny\r\nTime Analysis\r\nOn any date\r\n");
}

TEST_P(AnalysisWindow, TheTypeHidesRowsShrinksTheWindowAndNumbersTheTabs) {
    const struct {
        int type;
        // Reductions are in twips and are taken from the type 4 window, which shows every row. The
        // Cancel button's tab number falls by two for each row that is hidden, from 21 down to 15.
        int reduction;
        int cancel_tab;
        bool project, phase, task;
    } cases[] = {{1, 1100, 15, false, false, false}, {2, 720, 17, true, false, false},
                 {3, 350, 19, true, true, false}, {4, 0, 21, true, true, true}};
    int full_height = 0, full_frame = 0;
    {
        // The full size is measured and not written down, so the cases test only what each type
        // takes away.
        frmReportAnalysis& w = Open(4);
        full_height = w.Height();
        full_frame = ui::Pixels_To_Twips(w.fraFilters().height());
        w.Unload();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        frmReportAnalysis& w = Open(c.type);
        // The window and its frame must lose the same amount. The margin of 15 twips is one pixel
        // at 96 dots per inch, which allows for rounding between the two units; 720 twips are 48
        // pixels.
        EXPECT_NEAR(w.Height(), full_height - c.reduction, 15);
        EXPECT_NEAR(ui::Pixels_To_Twips(w.fraFilters().height()), full_frame - c.reduction, 15);
        EXPECT_EQ(w.cmdCancel().property("TabIndex").toInt(), c.cancel_tab);
        EXPECT_EQ(w.Filters().Row_Visible(Report_Query::lvlProject), c.project);
        EXPECT_EQ(w.Filters().Row_Visible(Report_Query::lvlPhase), c.phase);
        EXPECT_EQ(w.Filters().Row_Visible(Report_Query::lvlTask), c.task);
        // Both buttons move up when rows are hidden, and must stay on one line.
        EXPECT_EQ(w.cmdClear().y(), w.cmdOK().y());
        EXPECT_FALSE(w.Dates().dtpDateFrom().isEnabled());
        w.Unload();
    }
}

TEST_P(AnalysisWindow, ARunErrorGoesToTheReportErrorBoxAndTheWindowStays) {
    frmReportAnalysis& w = Open(2);
    // The table has no such column, so the run fails in the engine, after the window has done its
    // own part.
    w.Report()->SQLQueryString("SELECT NoSuchColumn FROM tblTimesheetData");
    w.cmdOK().click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Report Error");
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the prompt begins with the text.
    EXPECT_EQ(boxes_.Boxes()[0].prompt.rfind("Error Source: ", 0), 0u);
    EXPECT_NE(boxes_.Boxes()[0].prompt.find("\r\nError Description: "), std::string::npos);
    EXPECT_TRUE(w.Loaded());
}

TEST_P(AnalysisWindow, ClosingThePreviewReleasesTheViewAndAnotherRunOpensANewOne) {
    frmReportAnalysis& w = Open(1);
    w.cmdOK().click();
    // The pointer turns null if the preview is deleted, so it can be tested without touching a
    // dead window.
    QPointer<reports::Preview_Window> first = w.mobjPreviewWindow();
    ASSERT_TRUE(first);
    first->close();
    // The window must let go of its view when the user closes the preview, or the next run would
    // work on one that is gone.
    EXPECT_EQ(w.View(), nullptr);
    w.cmdOK().click();
    EXPECT_NE(w.mobjPreviewWindow(), nullptr);
    EXPECT_NE(w.View(), nullptr);
    // Unloading with a preview still open is a case of its own: the window goes first and the
    // preview must survive or go with it without a crash.
    w.Unload();  // with the preview open
}

TEST_P(AnalysisWindow, ItsPreviewTakesInputOverTheModalWindowAndClosingItGivesTheWindowBack) {
    window_ = std::make_unique<frmReportAnalysis>(client_);
    window_->Analysis_Type(1);
    // Show_Modal holds the test until the window closes, so the checks sit in the driver's
    // handler. This flag proves that the handler ran to its end; a failed ASSERT inside returns
    // only from the handler and leaves it false.
    bool driven = false;
    driver_.On("frmReportAnalysis", [&](ui::Form& form) {
        auto& w = static_cast<frmReportAnalysis&>(form);
        // A plain click() reaches a button even when a modal window blocks its own, so it could
        // not show which window takes input. These clicks go through the window for that reason.
        ui::test::Click_Through_Window(w.cmdOK());
        QPointer<reports::Preview_Window> preview = w.mobjPreviewWindow();
        ASSERT_TRUE(preview);
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdClose"));
        // Closing may delete the preview or merely hide it; either will do.
        EXPECT_TRUE(!preview || !preview->isVisible());
        EXPECT_EQ(w.View(), nullptr);
        EXPECT_TRUE(w.isVisible());
        ui::test::Click_Through_Window(w.cmdOK());  // the window still takes input
        EXPECT_NE(w.mobjPreviewWindow(), nullptr);
        driven = true;
    });
    window_->Show_Modal();
    EXPECT_TRUE(driven);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// ---- the filter rows -----------------------------------------------------------------------

TEST_P(AnalysisWindow, SearchesFillTheirOwnersAndEmptyTheLevelsBelow) {
    frmReportAnalysis& w = Open(4);
    Report_Filter_Rows& rows = w.Filters();
    // The finders hold this list by reference, so no search may run once the test body has ended.
    std::vector<std::string> calls;
    rows.Finder({
        .resource = [&](bool active, long user) {
            // Flags print as 1 or 0, so "resource 1 12" means active records only, for user 12.
            calls.push_back("resource " + std::to_string(active) + " " + std::to_string(user));
            auto r = std::make_shared<clsResource>();
            r->ResourceID = 1;
            r->ResourceName = vb::Variant(std::string("Ann Archer"));
            return r;
        },
        .client = [&](bool active, long) {
            calls.push_back("client " + std::to_string(active));
            return Client(4, "Beta Ltd");
        },
        .project = [&](long client, bool active, long) {
            calls.push_back("project " + std::to_string(client) + " " + std::to_string(active));
            return Project(3, 30, "Alpha");
        },
        .phase = [&](long project, bool active, bool globals, long) {
            calls.push_back("phase " + std::to_string(project) + " " + std::to_string(active) + " " +
                            std::to_string(globals));
            return Phase(3, 30, 300, "Design");
        },
        .task = [&](long phase, bool active, long) {
            calls.push_back("task " + std::to_string(phase) + " " + std::to_string(active));
            return Task(3, 30, 300, 3000, "Draw");
        },
    });
    // The result is project 30 of client 3, so the search fills the row above it as well as its
    // own.
    rows.Search(Report_Query::lvlProject);  // no client chosen: 0
    // The task brings its whole chain along, so the project box changes from "Alpha" to the
    // "Project 30" that the task result carries.
    rows.Search(Report_Query::lvlTask);
    EXPECT_EQ(Box_Text(rows, Report_Query::lvlClient), "Client 3");
    EXPECT_EQ(Box_Text(rows, Report_Query::lvlProject), "Project 30");
    EXPECT_EQ(Box_Text(rows, Report_Query::lvlPhase), "Phase 300");
    EXPECT_EQ(Box_Text(rows, Report_Query::lvlTask), "Draw");
    // The pieces join into one text, so the four conditions have to stand together and in this
    // order, from client down to task.
    EXPECT_NE(Report_Query::Analysis_Conditions(w.State(), 2).find(
                  " AND tblTimesheetData.ClientID = 3 AND tblTimesheetData.ProjectID = 30"
                  " AND tblTimesheetData.PhaseID = 300 AND tblTimesheetData.TaskID = 3000"),
              std::string::npos);
    rows.Search(Report_Query::lvlResource);  // keeps the others
    EXPECT_EQ(rows.Id(Report_Query::lvlTask), 3000);
    rows.Search(Report_Query::lvlClient);  // a new client empties what lies below it
    EXPECT_EQ(Box_Text(rows, Report_Query::lvlClient), "Beta Ltd");
    for (Level level : {Report_Query::lvlProject, Report_Query::lvlPhase, Report_Query::lvlTask}) {
        EXPECT_EQ(rows.Id(level), 0);
        EXPECT_EQ(Box_Text(rows, level), "");
    }
    // The resource is not part of the chain from client to task, so a new client leaves it alone.
    EXPECT_EQ(rows.Id(Report_Query::lvlResource), 1);
    // The analysis searches resources and phases active only, the others all.
    EXPECT_EQ(calls, (std::vector<std::string>{"project 0 0", "task 0 0", "resource 1 12", "client 0"}));
    // The client search emptied the project, so the phase finder gets project 0; the last 1 asks
    // for global phases too.
    rows.Search(Report_Query::lvlPhase);
    EXPECT_EQ(calls.back(), "phase 0 1 1");
}

// ---- expenses ------------------------------------------------------------------------------

class ExpensesWindow : public Report_Window_Test {
protected:
    // The same order as for the analysis window: unload if still loaded, destroy, then let the
    // base clear the previews.
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        Report_Window_Test::TearDown();
    }
    frmReportExpenses& Open() {
        window_ = std::make_unique<frmReportExpenses>(client_);
        window_->Load();
        return *window_;
    }
    std::unique_ptr<frmReportExpenses> window_;
};

// Claim 1 is ann's by project and by resource, yet must appear once. Claim 2 comes in by its
// project and claim 3 by its resource; 4 and 5 have neither and stay out.
TEST_P(ExpensesWindow, ListsTheClaimsOfTheUsersProjectsOrResourcesOnceEach) {
    frmReportExpenses& w = Open();
    EXPECT_EQ(w.cboStatus().Count(), 8);
    EXPECT_EQ(w.cboStatus().Text().toStdString(), "Any");
    EXPECT_FALSE(w.Dates().dtpDateTo().isEnabled());
    // The summary runs last, so the preview it leaves behind is the one checked after the loop.
    for (int detailed : {1, 0}) {
        SCOPED_TRACE(detailed);
        w.chkDetailed().Value(detailed);
        w.cmdOK().click();
        ASSERT_TRUE(errors_.empty()) << errors_[0];
        ASSERT_NE(w.mobjPreviewWindow(), nullptr);
        EXPECT_EQ(w.mobjPreviewWindow()->windowTitle().toStdString(),
                  detailed ? "Expenses Detailed Report" : "Expenses Summary Report");
    }
    // The summary groups by resource; the detail list keeps the date order.
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "ExpenseID"), "1,3,2");
    w.chkDetailed().Value(1);
    w.cmdOK().click();
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "ExpenseID"), "1,2,3");
    // The claims were inserted with states 5, 0 and 1, which the report shows as these names.
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "Status"), "Approved,Open,Sign Off - 1");
}

TEST_P(ExpensesWindow, StatusRangeAndSortNarrowAndOrderTheClaims) {
    frmReportExpenses& w = Open();
    w.chkDetailed().Value(1);
    w.cboStatus().Select(3);  // "Open"
    w.cmdOK().click();
    // Of the three claims ann can see, only claim 2 has state 0.
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "ExpenseID"), "2");
    // This puts the status back to Any, so the dates alone narrow the next run.
    w.cboStatus().Select(1);
    w.Dates().cboDatesType().ListIndex(1);
    EXPECT_TRUE(w.Dates().dtpDateFrom().isEnabled());
    w.Dates().dtpDateFrom().Value(vb::Variant(vb::DateSerial(2003, 3, 2)));
    w.Dates().dtpDateTo().Value(vb::Variant(vb::DateSerial(2003, 3, 3)));
    w.imgcboGroup().Select(2);  // Resource
    w.cmdOK().click();
    // Both ends of the range count: claims 2 and 3 are dated 2 and 3 March. Sorted by resource,
    // ann's claim 3 comes before otto's claim 2.
    EXPECT_EQ(Column(w.mobjPreviewWindow(), "ExpenseID"), "3,2");
    std::string names, values;
    w.m_Build_Filter_Text(names, values);
    // Six lines read Any: the five search levels and the status. The range and the sort follow.
    EXPECT_EQ(values, "Any\r\nAny\r\nAny\r\nAny\r\nAny\r\nAny\r\n02 March 2003 to 03 March 2003\r\nResource\r\n");
    w.cmdClear().click();
    EXPECT_FALSE(w.Dates().dtpDateFrom().isEnabled());
    // Clear switches the range off but leaves the date in the disabled picker; the sort does go
    // back to Date.
    EXPECT_EQ(vb::CDate(w.Dates().dtpDateFrom().Value()).Serial(), vb::DateSerial(2003, 3, 2).Serial());
    EXPECT_EQ(w.imgcboGroup().Text().toStdString(), "Date");
}

// ---- maintenance lists ---------------------------------------------------------------------

class MaintenanceWindow : public Report_Window_Test {
protected:
    void TearDown() override {
        if (window_ && window_->Loaded()) window_->Unload();
        window_.reset();
        Report_Window_Test::TearDown();
    }
    // As with the analysis window, the type comes before Load, and the caller unloads the previous
    // window before opening another.
    frmReportMaintenance& Open(int type) {
        window_ = std::make_unique<frmReportMaintenance>(client_);
        window_->ReportType(type);
        window_->Load();
        return *window_;
    }
    // The preview the last run opened.
    static reports::Preview_Window* Last_Preview() {
        // This finds the right window only because Run hides the earlier previews first.
        reports::Preview_Window* last = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<reports::Preview_Window*>(w); p && p->isVisible()) last = p;
        return last;
    }
    std::string Run(const char* field) {
        // Earlier previews are hidden so that a click that opens nothing gives "<no preview>" and
        // not the rows of the run before.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<reports::Preview_Window*>(w)) p->hide();
        window_->cmdReport().click();
        // An ASSERT needs a function that returns nothing, so this one can only note the error and
        // go on to return the column.
        EXPECT_TRUE(errors_.empty()) << (errors_.empty() ? "" : errors_.back());
        return Column(Last_Preview(), field);
    }
    std::unique_ptr<frmReportMaintenance> window_;
};

TEST_P(MaintenanceWindow, EachListKeepsToTheUsersPermissionsAndListsEachRecordOnce) {
    const struct {
        int type;
        const char* field;
        // The expected lists include inactive records such as Beta Ltd, since no state is chosen.
        // Each must come out the same in the plain and the detailed layout.
        const char* all;
    } cases[] = {
        {1, "ClientName", "Acme,Beta Ltd,Open Co"},  // Secret Co is otto's alone
        {2, "ProjectName", "Alpha,Bravo,Omega"},
        {3, "PhaseName", "Admin,Design,Build,Run"},  // the global phase has no client
        {4, "TaskName", "Meeting,Draw,Lay,Go"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        frmReportMaintenance& w = Open(c.type);
        for (int detailed : {0, 1}) {
            w.chkDetail().Value(detailed);
            EXPECT_EQ(Run(c.field), c.all) << detailed;
        }
        ASSERT_NE(w.View(), nullptr);
        w.Unload();
    }
}

TEST_P(MaintenanceWindow, StateHierarchyAndGlobalsNarrowTheLists) {
    frmReportMaintenance& w = Open(3);
    w.cboState().ListIndex(2);  // Inactive Only
    // Build is the only phase inserted with "0" as its active flag.
    EXPECT_EQ(Run("PhaseName"), "Build");
    w.cboState().ListIndex(0);
    w.cboPhaseGlobals().ListIndex(1);  // Hide
    EXPECT_EQ(Run("PhaseName"), "Design,Build,Run");
    w.cboPhaseGlobals().ListIndex(2);  // Globals Only
    EXPECT_EQ(Run("PhaseName"), "Admin");
    w.cboPhaseGlobals().ListIndex(0);
    Report_Filter_Rows::Finders finders;
    finders.client = [](bool, long) { return Client(3, "Acme"); };
    // This result has client and project 0 and the global flag set, unlike an ordinary phase,
    // which would fill its owners.
    finders.phase = [](long, bool, bool, long) { return Phase(0, 0, 900, "Admin", "1"); };
    w.Filters().Finder(finders);
    w.Filters().Search(Report_Query::lvlClient);
    // Client 3 owns phases 300 and 310, and 310 belongs to Hidden. Admin is gone too, since a
    // chosen client leaves out the global phases.
    EXPECT_EQ(Run("PhaseName"), "Design");  // Hidden's phase is otto's
    // A global phase empties its owners and still lists.
    w.Filters().Search(Report_Query::lvlPhase);
    // The client was 3 before this search; the global phase's own 0 replaces it, or the two
    // conditions together would find nothing.
    EXPECT_EQ(w.Filters().Id(Report_Query::lvlClient), 0);
    EXPECT_EQ(Box_Text(w.Filters(), Report_Query::lvlPhase), "Admin (Global)");
    EXPECT_EQ(Run("PhaseName"), "Admin");
    std::string names, values;
    w.m_Build_Filter_Text(names, values);
    // Names and values pair up line by line. There is no task line, because the phase list has no
    // task row.
    EXPECT_EQ(names, "Client:\r\nProject:\r\nPhase:\r\nGlobal Phases:\r\nClient State:\r\n");
    EXPECT_EQ(values, "Any\r\nAny\r\nAdmin (Global)\r\nShow\r\nAny\r\n");
}

TEST_P(MaintenanceWindow, AGlobalTaskListsAndAClientEmptiesWhatLiesBelow) {
    frmReportMaintenance& w = Open(4);
    Report_Filter_Rows::Finders finders;
    // The id shows which flag was passed: had the search asked for active clients only, it would
    // get client 0 and the list below would not narrow to Go.
    finders.client = [](bool active, long) { return Client(active ? 0 : 5, "Open Co"); };
    finders.task = [](long, bool, long) { return Task(0, 0, 0, 9000, "Meeting", "1"); };
    w.Filters().Finder(finders);
    w.Filters().Search(Report_Query::lvlTask);
    EXPECT_EQ(Box_Text(w.Filters(), Report_Query::lvlTask), "Meeting (Global)");
    EXPECT_EQ(Run("TaskName"), "Meeting");
    w.Filters().Search(Report_Query::lvlClient);  // all records, active or not
    EXPECT_EQ(w.Filters().Id(Report_Query::lvlTask), 0);
    // Client 5 has the single task Go. The chosen task 9000 was emptied by the client search, and
    // the global task does not belong to this client.
    EXPECT_EQ(Run("TaskName"), "Go");
    w.cboTaskGlobals().ListIndex(1);
    w.Filters().Clear();
    // Clearing the rows removes the client but not the Hide choice made in the combo box, so
    // Meeting is still left out.
    EXPECT_EQ(Run("TaskName"), "Draw,Lay,Go");
}

TEST_P(MaintenanceWindow, TheListTypeSetsCaptionsRowsAndSize) {
    const struct {
        int type;
        const char* caption;
        const char* frame;
        const char* state;
        // In twips, taken from the full 6510 by 3615 of the task list. The client list comes to
        // 5520 by 2475.
        int width_taken, height_taken;
    } cases[] = {{1, "Client Maintenance Reports", "Client Report Options", "Client &State:", 990, 1140},
                 {2, "Project Maintenance Reports", "Project Report Options", "Project &State:", 990, 768},
                 {3, "Phase Maintenance Reports", "Phase Report Options", "Phase &State:", 0, 450},
                 {4, "Task Maintenance Reports", "Task Report Options", "Task &State:", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        frmReportMaintenance& w = Open(c.type);
        EXPECT_EQ(w.Caption().toStdString(), c.caption);
        EXPECT_EQ(w.fraDetail().title().toStdString(), c.frame);
        EXPECT_EQ(w.lblState().text().toStdString(), c.state);
        EXPECT_NEAR(w.Width(), 6510 - c.width_taken, 15);
        EXPECT_NEAR(w.Height(), 3615 - c.height_taken, 15);
        EXPECT_EQ(w.Filters().Row_Visible(Report_Query::lvlTask), c.type == 4);
        // The window is loaded but not shown, so isVisible would be false for every control;
        // isVisibleTo asks whether it would show along with the window.
        EXPECT_EQ(w.cboPhaseGlobals().isVisibleTo(&w), c.type == 3);
        EXPECT_EQ(w.cboTaskGlobals().isVisibleTo(&w), c.type == 4);
        w.Unload();
    }
}

// ---- the Report menu -----------------------------------------------------------------------

TEST_P(AnalysisWindow, TheReportMenusWindowsComeFromTheCatalogueWithTheirTypes) {
    // Create looks windows up by name, so they have to be registered first.
    Reports_Windows::Register();
    // The expense window has no type, so its empty property name skips the second check.
    for (const auto& [name, property] : {std::pair<const char*, const char*>{"frmReportAnalysis", "Analysis_Type"},
                                         {"frmReportMaintenance", "ReportType"}, {"frmReportExpenses", ""}}) {
        SCOPED_TRACE(name);
        std::unique_ptr<ui::Form> window = Window_Catalog::Create(name, client_);
        ASSERT_NE(window, nullptr);
        if (*property) {
            Window_Catalog::Set_Property(*window, property, 2);
            EXPECT_EQ(window->property(property).toInt(), 2);
        }
    }
    // The catalogue is shared by the whole program, so the entries are taken out again for the
    // tests that follow.
    Window_Catalog::Clear();
}

// A TEST_P body runs only through a line like this, so a new window class needs its own.
INSTANTIATE_TEST_SUITE_P(Engines, AnalysisWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, ExpensesWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);
INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace

namespace {

// With HV_SCREENSHOTS naming a folder, the three windows and a task
// analysis preview are saved there (docs/screenshots/ in the project).
class ReportScreenshots : public report_test::Report_Window_Test {};

TEST_P(ReportScreenshots, TheWindowsAndAnAnalysisPreview) {
    const char* folder = std::getenv("HV_SCREENSHOTS");
    // Only the "file" engine takes pictures; the other would write the same file names again.
    if (!folder || !*folder || GetParam() != "file") GTEST_SKIP() << "HV_SCREENSHOTS names no folder";
    const QString to = QString::fromUtf8(folder) + "/";
    const auto save = [&](QWidget& w, const char* name) {
        w.show();
        // Pending layout and paint events are worked off before the grab. Saving does not create
        // the folder, so it must exist or the check fails.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(to + QString::fromLatin1(name)));
    };
    {
        frmReportAnalysis w(client_);
        w.Analysis_Type(4);
        w.Load();
        Report_Filter_Rows::Finders finders;
        finders.client = [](bool, long) { return Client(3, "Acme"); };
        w.Filters().Finder(finders);
        w.Filters().Search(Report_Query::lvlClient);
        save(w, "report-analysis.png");
        w.cmdOK().click();
        ASSERT_NE(w.mobjPreviewWindow(), nullptr);
        // This ends any maximised state, so that the size set next holds.
        w.mobjPreviewWindow()->showNormal();
        w.mobjPreviewWindow()->resize(900, 700);
        save(*w.mobjPreviewWindow(), "report-analysis-preview.png");
        w.Unload();
    }
    {
        frmReportExpenses w(client_);
        w.Load();
        w.chkDetailed().Value(1);
        save(w, "report-expenses.png");
        w.Unload();
    }
    {
        frmReportMaintenance w(client_);
        // Type 4 shows every row, so the picture has the window at its full size.
        w.ReportType(4);
        w.Load();
        save(w, "report-maintenance.png");
        w.Unload();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ReportScreenshots, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
