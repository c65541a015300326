// The read-only viewer on both engines: the latest week for the zero date,
// the resource without lines, the first week worked out once, the columns
// narrowed for the scroll bar, standard time only for "N", the steps
// clamped to the first and latest weeks, errors caught, and the print to a
// PDF file read back page by page.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "Client_Session.h"
#include "TS_Fixture.h"
#include "frmTimesheetView.h"
#include "modGeneral.h"
#include "reports/Printer_Scope.h"
#include "reports/Progress_Responder.h"
#include "services/masterdata/clsResource.h"
#include "ui/FlexGrid.h"
#include "ui/TextBox.h"
#include "ui/tests/Layout_Check.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using ts_test::Long_Param;

// The pages of a PDF file as pdftotext reads them.
QStringList Pdf_Pages(const QString& file) {
    // A program that cannot start or runs past 20 seconds gives an empty list, so callers check
    // the page count before they index a page.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!run.waitForFinished(20000)) return {};
    // pdftotext ends each page with a form feed, so two pages split into three pieces and the loop
    // below drops the empty third. A blank page in the middle stays, which keeps the page numbers
    // right.
    QStringList pages = QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\f'));
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Each test adds its lines first, then calls View() and DisplayTimeSheet. The helpers On and Cell
// read through view_, so they need a View() call before them.
class TimesheetView : public ts_test::Timesheet_Test {
protected:
    static constexpr long kLater = 3;  // a week after the latest with lines, without lines
    void SetUp() override {
        Timesheet_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Week(kLater, kResource, vb::DateSerial(2024, 3, 11));
        client_.User(kUser, "ann");
        // A fixed scroll bar width makes the narrowed column widths the same on any machine. It is
        // a global, so TearDown sets it back to 0 for the tests that follow.
        gintScrollWidth = 255;
    }
    // The viewer is unloaded and destroyed before the base fixture is taken down, since the member
    // itself would otherwise outlive that step.
    void TearDown() override {
        if (view_ && view_->Loaded()) view_->Unload();
        view_.reset();
        gintScrollWidth = 0;
        Timesheet_Test::TearDown();
    }
    // Each call destroys the viewer of the call before, so a reference kept from an earlier call
    // must not be used again. The finder reads picked_ when the search runs, which lets a test
    // choose the resource after the viewer exists.
    frmTimesheetView& View() {
        view_ = std::make_unique<frmTimesheetView>(client_);
        view_->Finder([this] { return picked_ ? gobjSystemManager->Resource_Get(picked_) : nullptr; });
        return *view_;
    }
    // n lines of the earlier week, each an hour on its first day.
    void Lines(int n) {
        for (int line = 0; line < n; ++line)
            Add_Entry({.line = line,
                       .day = 1,
                       .minutes = 60,
                       .week = kEarlierWeek,
                       .week_date = vb::DateSerial(2024, 2, 26)});
    }
    bool On(const char* button) { return ui::test::Control<QPushButton>(*view_, QLatin1String(button)).isEnabled(); }
    QString Cell(int row, int col) { return view_->vflxTimesheet().TextMatrix(row, col); }
    QString File(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    Client_Session client_;
    QTemporaryDir dir_;
    reports::Progress_Responder progress_;
    // The resource the search will find; 0 stands for a cancelled search and makes the finder
    // return null.
    long picked_ = 0;
    std::unique_ptr<frmTimesheetView> view_;
};

TEST_P(TimesheetView, TheZeroDateShowsTheLatestWeekWithLinesAndOnlyNCountsAsStandard) {
    Add_Entry({.line = 0,
               .day = 1,
               .minutes = 450,
               .overtime = "N",
               .description = "std",
               .week = kEarlierWeek,
               .week_date = vb::DateSerial(2024, 2, 26)});
    Add_Entry({.line = 0,
               .day = 4,
               .minutes = 75,
               .overtime = "N",
               .description = "std",
               .week = kEarlierWeek,
               .week_date = vb::DateSerial(2024, 2, 26)});
    Add_Entry({.line = 1,
               .day = 1,
               .minutes = 30,
               .overtime = "n",
               .week = kEarlierWeek,
               .week_date = vb::DateSerial(2024, 2, 26)});
    Add_Entry({.line = 2,
               .day = 1,
               .minutes = 15,
               .overtime = "Y",
               .week = kEarlierWeek,
               .week_date = vb::DateSerial(2024, 2, 26)});
    frmTimesheetView& v = View();
    // The weeks of 4 and 11 March exist but hold no lines here, so the zero date must pass over
    // both and land on 26 February.
    v.DisplayTimeSheet(kResource, false, vb::Date());
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(v.m_dtmWeek(), vb::DateSerial(2024, 2, 26));
    EXPECT_EQ(v.m_dtmLastWeek(), vb::DateSerial(2024, 2, 26));
    EXPECT_EQ(v.txtResource().text(), "Ann Archer");
    EXPECT_EQ(v.txtDate().text(), "26/02/2024");
    EXPECT_EQ(v.txtStatus().text().toStdString(), modGeneral::Timesheet_Status_Text(5));
    // Columns 0 to 4 hold texts, 5 to 11 the seven days and 12 the total, 13 in all. Day 4 is
    // therefore column 5 + 4 - 1 = 8.
    EXPECT_EQ(v.m_intFirstDayCol(), 5);
    EXPECT_EQ(v.vflxTimesheet().Cols(), 13);
    // The row count includes the heading: three lines give 4. The grid itself is filled with blank
    // rows up to 19.
    EXPECT_EQ(v.m_intRowCount(), 4);
    EXPECT_EQ(v.vflxTimesheet().Rows(), 19);
    // The line's texts, days and total, in line order.
    EXPECT_EQ(Cell(1, 0), "N");
    EXPECT_EQ(Cell(1, 1), "Alpha");
    EXPECT_EQ(Cell(1, 3), "Build");
    EXPECT_EQ(Cell(1, 4), "std");
    EXPECT_EQ(Cell(1, 5), "07:30");
    EXPECT_EQ(Cell(1, 6), "");
    EXPECT_EQ(Cell(1, 8), "01:15");
    // 450 minutes on day 1 and 75 on day 4 make 525, or 08:45. Both entries carry line number 0
    // and so share one row.
    EXPECT_EQ(Cell(1, 12), "08:45");
    EXPECT_EQ(Cell(2, 0), "n");
    EXPECT_EQ(Cell(0, 5), "26/02\nMon");
    // "n" and "Y" are overtime.
    EXPECT_EQ(v.vflxTotals().TextMatrix(0, 1), "07:30");
    // Row 0 of the strip is standard time and row 1 overtime; column 1 is the first day and column
    // 8 the week. The 30 minutes of "n" and the 15 of "Y" make 00:45.
    EXPECT_EQ(v.vflxTotals().TextMatrix(1, 1), "00:45");
    EXPECT_EQ(v.vflxTotals().TextMatrix(0, 8), "08:45");
    EXPECT_EQ(v.vflxTotals().TextMatrix(1, 8), "00:45");
    // A day without time is left blank instead of showing 00:00.
    EXPECT_EQ(v.vflxTotals().TextMatrix(1, 2), "");
    // 525 standard and 45 overtime minutes make 570, or 09:30.
    EXPECT_EQ(v.txtTotal().text(), "09:30");
    // The first and the latest week: no step either way.
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast"}) EXPECT_FALSE(On(b)) << b;
    EXPECT_TRUE(On("cmdPreviousTSList"));
    EXPECT_TRUE(On("cmdPrint"));

    // A later week without lines: 19 empty rows, no state, blank totals.
    v.DisplayTimeSheet(kResource, false, vb::DateSerial(2024, 3, 11));
    EXPECT_EQ(v.m_intRowCount(), 1);
    EXPECT_EQ(v.vflxTimesheet().Rows(), 19);
    EXPECT_EQ(v.txtStatus().text(), "");
    EXPECT_EQ(v.txtTotal().text(), "");
    EXPECT_FALSE(On("cmdNext"));
    EXPECT_FALSE(On("cmdLast"));
    EXPECT_TRUE(On("cmdPrevious"));
    // From 11 March the step goes to 4 March, which has no lines either; it does not jump to the
    // last week that has some.
    v.cmdPrevious_Click();
    EXPECT_EQ(v.m_dtmWeek(), vb::DateSerial(2024, 3, 4));
}

TEST_P(TimesheetView, AResourceWithoutLinesSaysSoAndOnlyTheSearchStaysOn) {
    frmTimesheetView& v = View();
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdPreviousTSList", "cmdPrint"})
        EXPECT_FALSE(On(b)) << b << " before any week is shown";
    EXPECT_TRUE(On("cmdResourceSearch"));
    // No week: the day headings name no dates; the Total column as designed.
    for (int col = 5; col < 12; ++col) EXPECT_EQ(Cell(0, col), "") << col;
    EXPECT_EQ(Cell(0, 12), "Total");
    EXPECT_EQ(v.vflxTimesheet().ColWidth(12), 480);
    // The true asks for a print along with the display, as in the thirty-line test; with no lines
    // the message is the one box that appears.
    v.DisplayTimeSheet(kResource, true, vb::Date());
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "No timesheets data available for the selected resource.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation);
    // Just the heading is left: the filler up to 19 rows belongs to a week on display.
    EXPECT_EQ(v.vflxTimesheet().Rows(), 1);
    for (const char* b : {"cmdFirst", "cmdPrevious", "cmdNext", "cmdLast", "cmdPreviousTSList", "cmdPrint"})
        EXPECT_FALSE(On(b)) << b;
    EXPECT_TRUE(On("cmdResourceSearch"));
    EXPECT_TRUE(errors_.empty()) << errors_.front();

    // The search moves to a resource with lines; a cancelled one changes nothing.
    Add_Resource(2, "Bob Baker");
    Add_Week(20, 2, vb::DateSerial(2024, 1, 8));
    Add_Entry({.line = 0, .day = 2, .minutes = 60, .week = 20, .week_date = vb::DateSerial(2024, 1, 8)});
    // Add_Entry was given no resource, so its line is moved to resource 2 here; otherwise the
    // search would find a resource without lines.
    Cn().Execute("UPDATE tblTimesheetData SET ResourceID = 2 WHERE TimesheetId = 20");
    picked_ = 2;
    v.cmdResourceSearch_Click();
    EXPECT_EQ(v.txtResource().text(), "Bob Baker");
    EXPECT_EQ(v.m_dtmWeek(), vb::DateSerial(2024, 1, 8));
    EXPECT_TRUE(On("cmdPrint"));
    picked_ = 0;
    v.cmdResourceSearch_Click();
    EXPECT_EQ(v.txtResource().text(), "Bob Baker");
}

TEST_P(TimesheetView, AnUnsetFirstWeekIsWorkedOutAndWrittenOnce) {
    Lines(1);
    // Kept as the database's own text, so the comparisons below set like against like on either
    // engine.
    const std::string first_week = Value("SELECT MIN(TimesheetDate) FROM tblTimesheets WHERE ResourceID = 1");
    struct Case {
        const char* stored;  // "" for Null
        bool written;
    };
    // Null and the 1997 date both count as unset. 1 January 2024 is kept although the first real
    // week is 26 February, which shows that a usable stored date is not checked against the weeks.
    for (const Case& c : {Case{"", true}, Case{"1997-12-31", true}, Case{"2024-01-01", false}}) {
        SCOPED_TRACE(c.stored);
        if (*c.stored) {
            const int y = std::stoi(std::string(c.stored).substr(0, 4));
            const int m = std::stoi(std::string(c.stored).substr(5, 2));
            const int d = std::stoi(std::string(c.stored).substr(8, 2));
            Cn().Execute("UPDATE tblResources SET First_Timesheet = ? WHERE ResourceID = 1",
                         {services_test::Date_Param(vb::DateSerial(y, m, d))});
        } else {
            Cn().Execute("UPDATE tblResources SET First_Timesheet = NULL WHERE ResourceID = 1");
        }
        const std::string before = Value("SELECT First_Timesheet FROM tblResources WHERE ResourceID = 1");
        frmTimesheetView& v = View();
        v.DisplayTimeSheet(kResource, false, vb::Date());
        const std::string after = Value("SELECT First_Timesheet FROM tblResources WHERE ResourceID = 1");
        if (c.written) {
            EXPECT_EQ(after, first_week);
            EXPECT_EQ(v.m_dtmFirstWeek(), vb::DateSerial(2024, 2, 26));
            // The second opening reads what was stored and writes nothing.
            Cn().Execute("UPDATE tblTimesheets SET TimesheetDate = ? WHERE TimesheetID = 3",
                         {services_test::Date_Param(vb::DateSerial(2024, 1, 1))});
            // Week 3 now starts on 1 January, so working out the earliest week again would store
            // that date; the unchanged value shows it was not. This call also destroys the viewer
            // behind v.
            View().DisplayTimeSheet(kResource, false, vb::Date());
            EXPECT_EQ(Value("SELECT First_Timesheet FROM tblResources WHERE ResourceID = 1"), first_week);
            // The week goes back to 11 March, or the next case would find 1 January as the
            // earliest week and miss first_week.
            Cn().Execute("UPDATE tblTimesheets SET TimesheetDate = ? WHERE TimesheetID = 3",
                         {services_test::Date_Param(vb::DateSerial(2024, 3, 11))});
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(v.m_dtmFirstWeek(), vb::DateSerial(2024, 1, 1));
            EXPECT_TRUE(On("cmdFirst"));
        }
    }
}

TEST_P(TimesheetView, TwentyLinesNarrowTheTextColumnsForTheScrollBar) {
    // The two counts stand on either side of the limit: 19 lines leave the columns at full width,
    // 20 bring the scroll bar.
    for (const int lines : {19, 20}) {
        SCOPED_TRACE(lines);
        // Without this the second round would add its lines to the 19 of the first.
        Cn().Execute("DELETE FROM tblTimesheetData");
        Lines(lines);
        frmTimesheetView& v = View();
        v.DisplayTimeSheet(kResource, false, vb::Date());
        EXPECT_EQ(v.m_intRowCount(), lines + 1);
        // With 255 for the scroll bar each column gives up 255 / 5 = 51 and 15 more, 66 in all, so
        // a width of 1000 would become 934.
        const int expected =
            lines < 20 ? v.m_intColWidth() : static_cast<int>(std::lround(v.m_intColWidth() - 255.0 / 5 - 15));
        for (int c = 1; c < 5; ++c) EXPECT_EQ(v.vflxTimesheet().ColWidth(c), expected) << c;
        // The totals strip stays within the grid, with or without its scroll bar.
        v.show();
        const std::vector<ui::test::Deliberate_Overlap> seams = {
            {"frmTimesheetView", "vflxTotals", "vflxTimesheet", "the totals' top border is the grid's bottom one"}};
        for (const std::string& fault : ui::test::Layout_Faults(v, seams)) ADD_FAILURE() << fault;
        v.hide();
    }
}

TEST_P(TimesheetView, ErrorsOfDisplayAndTheButtonsGoToTheErrorWindow) {
    Lines(1);
    frmTimesheetView& v = View();
    v.DisplayTimeSheet(kResource, false, vb::Date());
    ASSERT_TRUE(errors_.empty());
    // With the table gone both reads below must fail, and each has to report exactly one error
    // under the method that caught it.
    Cn().Execute("DROP TABLE tblTimesheetData");
    v.DisplayTimeSheet(kResource, false, vb::Date());
    v.cmdFirst_Click();
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_NE(errors_[0].find(".frmTimesheetView.DisplayTimeSheet"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[1].find(".frmTimesheetView.m_Refresh"), std::string::npos) << errors_[1];
}

TEST_P(TimesheetView, ThirtyLinesPrintOnSeveralPagesEachWithItsHeadAndFoot) {
    Lines(30);
    const QString pdf = File("week.pdf");
    // The scope must be alive when the print starts: it answers the print dialog and sends the
    // pages to the file.
    reports::Printer_Scope printer(pdf);
    frmTimesheetView& v = View();
    v.DisplayTimeSheet(kResource, true, vb::DateSerial(2024, 2, 26));
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(printer.Dialogs_Shown(), 1);
    const QStringList pages = Pdf_Pages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& page = pages[p];
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(p + 1))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Hourvane Resource Timesheet")));
        EXPECT_TRUE(page.contains(QStringLiteral("Resource:Ann Archer")));
        EXPECT_TRUE(page.contains(QStringLiteral("Date:26/02/2024")));
        EXPECT_TRUE(page.contains(QStringLiteral("Status:") + v.txtStatus().text()));
        EXPECT_TRUE(page.contains(QStringLiteral("Printed by 'ann'")));
        EXPECT_TRUE(page.contains(QStringLiteral("For internal use only.")));
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Standard Hours:")));
    // Thirty lines of 60 minutes each.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("30:00")));
    // The screen shows the same week as before, filler rows and heading kept.
    EXPECT_EQ(v.m_dtmWeek(), vb::DateSerial(2024, 2, 26));
    // Thirty lines and the heading are more than 19 rows, so no filler is needed.
    EXPECT_EQ(v.vflxTimesheet().Rows(), 31);
    EXPECT_EQ(v.vflxTimesheet().FixedRows(), 1);
}

TEST_P(TimesheetView, AWeekWithoutLinesPrintsTheHeadingAndTheTwoTotalRows) {
    Lines(1);
    const QString pdf = File("empty.pdf");
    reports::Printer_Scope printer(pdf);
    frmTimesheetView& v = View();
    // The one line lies in the week of 26 February, so the empty week has to be asked for by its
    // date.
    v.DisplayTimeSheet(kResource, false, vb::DateSerial(2024, 3, 4));
    v.cmdPrint_Click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    const QStringList pages = Pdf_Pages(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"OT", "Project", "Total", "Standard Hours:", "Overtime Hours:", "04/03"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(text))) << text;
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Alpha")));
    EXPECT_EQ(v.vflxTimesheet().Rows(), 19);
    EXPECT_EQ(v.m_dtmWeek(), vb::DateSerial(2024, 3, 4));
}

TEST_P(TimesheetView, ACancelledDialogPrintsNothingAndAFailedPrintIsReported) {
    Lines(2);
    frmTimesheetView& v = View();
    v.DisplayTimeSheet(kResource, false, vb::Date());
    const QString before = Cell(1, 1);
    {
        // A null file name makes the scope act as a cancelled dialog. The block ends it before the
        // next scope takes over.
        reports::Printer_Scope cancel{QString()};
        v.cmdPrint_Click();
        EXPECT_EQ(cancel.Dialogs_Shown(), 1);
    }
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    {
        // The folder does not exist, so the file cannot be written. The single error counted below
        // comes from this print, as the cancelled one left none.
        reports::Printer_Scope broken(File("no/such/folder/week.pdf"));
        v.cmdPrint_Click();
    }
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".frmTimesheetView.cmdPrint_Click"), std::string::npos) << errors_[0];
    // The screen is as it was.
    EXPECT_EQ(v.vflxTimesheet().Rows(), 19);
    EXPECT_EQ(v.vflxTimesheet().FixedRows(), 1);
    EXPECT_EQ(Cell(1, 1), before);
    // Two lines need no scroll bar, so the column must be back at its full screen width even after
    // a failed print.
    EXPECT_EQ(v.vflxTimesheet().ColWidth(1), v.m_intColWidth());
}

// Runs every test of the fixture once for each engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, TimesheetView, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
