// A report run end to end on both engines: the query read and rewritten,
// parameters by name and position, selection and sort, groups and totals,
// page count, the preview window and its close signal, printing, the
// exports and the modes of the files they save, and cancelled runs.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>

#include "Report_Test_Support.h"
#include "reports/Application.h"
#include "reports/Preview_Window.h"
#include "reports/Print_Job.h"
#include "reports/Printer_Scope.h"
#include "reports/Progress_Responder.h"
#include "reports/Report_Errors.h"
#include "reports/View.h"
#include "reports/Workbook_Writer.h"
#include "ui/Modal_Driver.h"
#include "testkit/Database_Fixture.h"
#include "testkit/File_Mode.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"
#include "vb/Date.h"

namespace {

using reports_test::Error_Of;
using reports_test::Page_Line;
using reports_test::Pdf_Text;

// Runs a report from template text to pages, preview, printer and files against a five-row table,
// once for each engine. Open writes the template to a folder of the fixture and opens it; a test
// then sets pMin, which has no default, and calls Run, Preview, PrintOut or Export. Where a user
// would answer a dialog or cancel, scope objects and prompts give the answer for a stretch of the
// test. The expected texts follow from the template and the rows of SetUp, so a change to either
// moves names, sums and page counts in many tests.
const char* const Hours_Template = R"(hourvane report 1
title "Hours"
page A4 portrait margins 720 720 720 720
query
SELECT ID, Name, Grp, Hours, WorkDate FROM tblHours
WHERE Hours >= {?pMin}
ORDER BY ID
end query
parameter pMin number
parameter pTitle text default "All hours"
section page header height 400
  text 0 0 2000 300 "Hours report" bold
  parameter 2000 0 4000 300 pTitle
  pagenumber 7000 0 3000 300 align right
end section
section detail height 300
  field 0 0 800 300 ID align right
  field 1000 0 2000 300 Name
  field 3000 0 1000 300 Hours minutes align right
  field 4200 0 1600 300 WorkDate format "dd/mm/yyyy"
end section
section report footer height 300
  sum 3000 0 1000 300 Hours minutes align right
  count 4200 0 1600 300 format "0 rows"
end section
)";

// Fixture on an open connection to one engine, with a new tblHours for each test. Hours holds
// minutes: 480 prints as 08:00 where an item says minutes and as 480 where it does not.
class ReportRun : public hv::test::Database_Test {
protected:
    void SetUp() override {
        Database_Test::SetUp();
        // A skip or a fatal failure in the base SetUp returns here without ending this one, so it
        // has to be asked for; going on would use a connection that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("CREATE TABLE tblHours (ID INTEGER, Name VARCHAR(50), Grp VARCHAR(10), Hours INTEGER, "
                     "WorkDate TIMESTAMP)");
        const struct {
            int id;
            const char* name;
            const char* grp;
            int hours;
            int day;
        } rows[] = {{1, "Ann", "A", 480, 5}, {2, "Bob", "B", 240, 6}, {3, "Cid", "A", 120, 7},
                    {4, "Dee", "B", 60, 8},  {5, "Eve", "A", 30, 9}};
        for (const auto& r : rows) Insert(r.id, r.name, r.grp, r.hours, vb::DateSerial(2001, 3, r.day));
    }

    ado::Connection& Cn() { return *Connection(); }

    void Insert(int id, const std::string& name, const std::string& grp, int hours, vb::Date day) {
        Cn().Execute("INSERT INTO tblHours (ID, Name, Grp, Hours, WorkDate) VALUES (?, ?, ?, ?, ?)",
                     {ado::CreateParameter("", ado::adInteger, vb::Variant(id)),
                      ado::CreateParameter("", ado::adVarChar, vb::Variant(name)),
                      ado::CreateParameter("", ado::adVarChar, vb::Variant(grp)),
                      ado::CreateParameter("", ado::adInteger, vb::Variant(hours)),
                      ado::CreateParameter("", ado::adDate, vb::Variant(day))});
    }

    std::shared_ptr<reports::Report> Open(const std::string& text = Hours_Template) {
        // Each call writes the same Hours.rpt anew and returns a separate report, with no
        // parameter value carried over from an earlier one. The report goes on working after app
        // ends with this function.
        const auto path = folder_.Write("Hours.rpt", text);
        reports::Application app(Connection());
        app.LogOnServer("pdsodbc.dll", "HourMill", "Hourvane.mdb", "admin", "secret");
        auto report = app.OpenReport(path.string());
        return report;
    }

    // The names of a run's rows, in order.
    static std::string Names(const reports::Report_Run& run) {
        std::string names;
        const int c = run.data.Index_Of("Name");
        for (const auto& row : run.data.rows) names += (names.empty() ? "" : ",") + vb::Text(row[static_cast<size_t>(c)]);
        return names;
    }

    static reports::Report_Run Run(reports::Report& report) {
        reports::Progress progress(QStringLiteral("test"));
        return report.Run(progress);
    }

    hv::test::Temp_Folder folder_;
};

TEST_P(ReportRun, QueryIsTheTemplatesUntilRewritten) {
    auto report = Open();
    EXPECT_EQ(report->SQLQueryString().rfind("SELECT ID, Name, Grp, Hours, WorkDate FROM tblHours", 0), 0u);
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    EXPECT_EQ(Names(Run(*report)), "Ann,Bob,Cid,Dee,Eve");

    // No row reaches 100000, yet the report still has a page: its header, the title's default and
    // a count of 0 rows. The sum over no rows prints no text.
    report->ParameterFields(1).SetCurrentValue(100000, reports::crNumberParameter);
    const reports::Report_Run none = Run(*report);
    EXPECT_TRUE(none.data.rows.empty());
    ASSERT_EQ(none.pages.pages.size(), 1u);
    EXPECT_EQ(Page_Line(none.pages.pages[0]), "Hours report All hours Page 1 of 1 0 rows");

    // The new query may use pMin in another way: here it is an upper bound, and of group B Bob
    // with 240 falls out while Dee with 60 stays.
    report->SQLQueryString("SELECT ID, Name, Grp, Hours, WorkDate FROM tblHours WHERE Grp = 'B' AND Hours < {?pMin}");
    report->ParameterFields(1).SetCurrentValue(100, reports::crNumberParameter);
    EXPECT_EQ(Names(Run(*report)), "Dee");
}

TEST_P(ReportRun, ParametersByPositionAndByName) {
    auto report = Open();
    EXPECT_EQ(report->ParameterFields_Count(), 2);
    report->ParameterFields(1).SetCurrentValue(200, reports::crNumberParameter);
    EXPECT_EQ(Names(Run(*report)), "Ann,Bob");
    // The name is found whatever its case, and the text 100 is compared as a number, so Cid with
    // 120 comes in.
    report->ParameterFields("PMIN").SetCurrentValue("100", reports::crTextParameter);
    EXPECT_EQ(Names(Run(*report)), "Ann,Bob,Cid");
    EXPECT_EQ(report->ParameterFields("pTitle").Name(), "pTitle");
    // Positions run from 1 to 2. A position outside raises a subscript error, an unknown name an
    // invalid call.
    EXPECT_EQ(Error_Of([&] { report->ParameterFields(3); }).number, vb::vbErrSubscriptOutOfRange);
    EXPECT_EQ(Error_Of([&] { report->ParameterFields(0); }).number, vb::vbErrSubscriptOutOfRange);
    EXPECT_EQ(Error_Of([&] { report->ParameterFields("pNone"); }).number, vb::vbErrInvalidProcedureCall);

    // A new report, since the first already holds a value for pMin. pTitle has a default and may
    // stay unset; the message has to name pMin.
    auto unset = Open();
    const vb::Error e = Error_Of([&] { Run(*unset); });
    EXPECT_EQ(e.number, reports::errNoParameterValue);
    EXPECT_NE(e.description.find("pMin"), std::string::npos);
    EXPECT_NE(e.source.find(".Report.Run"), std::string::npos);
}

TEST_P(ReportRun, SelectionAndSortApplyToTheFetchedRows) {
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    EXPECT_EQ(report->RecordSelectionFormula(), "");
    // Text compares without case, so 'a' takes Ann, Cid and Eve of group A; the date adds Dee of 8
    // March. Bob, group B and 6 March, meets neither.
    report->RecordSelectionFormula("{Grp} = 'a' Or {WorkDate} >= #2001-03-08#");
    EXPECT_EQ(Names(Run(*report)), "Ann,Cid,Dee,Eve");
    report->RecordSortFields().Add("-{tblHours.Hours}");
    EXPECT_EQ(Names(Run(*report)), "Ann,Cid,Dee,Eve");
    report->RecordSortFields().Clear();
    report->RecordSortFields().Add("+{Grp}");
    // The fields apply in the order added: group A before B, and within A the names backwards,
    // Eve, Cid, Ann.
    report->RecordSortFields().Add("-{Name}");
    EXPECT_EQ(Names(Run(*report)), "Eve,Cid,Ann,Dee");
    // A formula that does not parse is refused when it is set and the former one stays in force;
    // an unknown field is found at the run.
    EXPECT_EQ(Error_Of([&] { report->RecordSelectionFormula("{Grp} = "); }).number, reports::errFormula);
    EXPECT_EQ(report->RecordSelectionFormula(), "{Grp} = 'a' Or {WorkDate} >= #2001-03-08#");
    report->RecordSelectionFormula("{Missing} = 1");
    EXPECT_EQ(Error_Of([&] { Run(*report); }).number, reports::errFormula);
    report->RecordSelectionFormula("");
    report->RecordSortFields().Add("Nothing");
    EXPECT_EQ(Error_Of([&] { Run(*report); }).number, reports::errFormula);
}

TEST_P(ReportRun, GroupsCarryTheirHeadersAndTotals) {
    auto report = Open(R"(hourvane report 1
query
SELECT ID, Name, Grp, Hours FROM tblHours
end query
sort Name
group Grp descending
section group 1 header height 300
  field 0 0 2000 300 Grp
end section
section detail height 300
  field 0 0 2000 300 Name
  field 2000 0 1000 300 Hours
end section
section group 1 footer height 300
  text 0 0 2000 300 "Total"
  sum 2000 0 1000 300 Hours
  count 3000 0 1000 300 Name
end section
section report footer height 300
  text 0 0 2000 300 "All"
  sum 2000 0 1000 300 Hours minutes
  count 3000 0 1000 300
end section
)");
    const reports::Report_Run run = Run(*report);
    ASSERT_EQ(run.pages.pages.size(), 1u);
    // Descending puts group B first, with names rising inside each group. B adds 240 + 60 = 300
    // and A 480 + 120 + 30 = 630; the footer's 930 minutes print as 15:30.
    EXPECT_EQ(Page_Line(run.pages.pages[0]),
              "B Bob 240 Dee 60 Total 300 2 "
              "A Ann 480 Cid 120 Eve 30 Total 630 3 "
              "All 15:30 5");
}

// A report that shows one of several values by a parameter (time, charge
// or cost), and prints a text of CR LF lines as separate lines.
TEST_P(ReportRun, ItemsWithAConditionPrintOnlyForTheirParametersValue) {
    // The two conditional fields share one place, so at most one may print: pShow 0 gives the
    // hours, 2 the ID as 1.00, and 1 matches neither and leaves the name alone.
    const char* const text = R"(hourvane report 1
query
SELECT ID, Name, Hours FROM tblHours WHERE ID = 1
end query
parameter pShow number
parameter pLines text
section report header height 300
  parameter 0 0 3000 300 pLines grow
end section
section detail height 300
  field 0 0 2000 300 Name
  field 2000 0 1000 300 Hours minutes when pShow 0
  field 2000 0 1000 300 ID format "0.00" when pShow 2
end section
)";
    const struct {
        long show;
        const char* line;
    } cases[] = {{0, "A B Ann 08:00"}, {2, "A B Ann 1.00"}, {1, "A B Ann"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.show);
        auto report = Open(text);
        report->ParameterFields("pShow").SetCurrentValue(vb::Variant(c.show), reports::crNumberParameter);
        report->ParameterFields("pLines").SetCurrentValue(vb::Variant(std::string("A\r\nB\r\n")),
                                                          reports::crTextParameter);
        const reports::Report_Run run = Run(*report);
        ASSERT_EQ(run.pages.pages.size(), 1u);
        QString line = Page_Line(run.pages.pages[0]);
        EXPECT_FALSE(line.contains(QLatin1Char('\r')));
        // Line feeds left inside a text become blanks, and simplified folds doubled and trailing
        // ones, so the check does not depend on how the last line end is kept.
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        EXPECT_EQ(line.simplified().toStdString(), c.line);
    }
}

TEST_P(ReportRun, PagesBreakWhereTheBodyIsFullAndCountThemselves) {
    // Fifteen more rows of 10 minutes make 20, which at six a page fill three pages and leave two
    // rows for a fourth.
    for (int id = 6; id <= 20; ++id) Insert(id, "N" + std::to_string(id), "C", 10, vb::DateSerial(2001, 3, 10));
    auto report = Open(R"(hourvane report 1
page 4000x3000 margins 200 200 200 200
query
SELECT ID, Hours FROM tblHours ORDER BY ID
end query
section page header height 500
  pagenumber 0 0 3000 300
  field 0 250 1000 250 ID
end section
section detail height 300
  field 0 0 1000 300 ID
end section
section page footer height 300
  sum 0 0 1000 300 Hours
  field 1000 0 1000 300 ID
end section
)");
    const reports::Report_Run run = Run(*report);
    // 2600 twips inside the margins, less header and footer: six lines a page.
    ASSERT_EQ(run.pages.pages.size(), 4u);
    // The header's field shows the page's first row and the footer's its last, and the footer's
    // sum covers that page alone: 480 + 240 + 120 + 60 + 30 + 10 = 940 here, 6 x 10 = 60 on the
    // next.
    EXPECT_EQ(Page_Line(run.pages.pages[0]), "Page 1 of 4 1 1 2 3 4 5 6 940 6");
    EXPECT_EQ(Page_Line(run.pages.pages[1]), "Page 2 of 4 7 7 8 9 10 11 12 60 12");
    EXPECT_EQ(Page_Line(run.pages.pages[3]), "Page 4 of 4 19 19 20 20 20");
}

TEST_P(ReportRun, PreviewOpensModelessAndSignalsItsClosing) {
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    report->EnableParameterPrompting(false);
    report->ReportOptions().Set(5, false);
    const std::shared_ptr<reports::View> view = report->Preview("Hours", 1, 1, 9000, 7000, 30081024);
    ASSERT_TRUE(view);
    QPointer<reports::Preview_Window> window = view->Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->windowTitle(), "Hours");
    EXPECT_EQ(window->findChild<QLabel*>("lblPage")->text(), "Page 1 of 1");
    EXPECT_FALSE(window->findChild<QToolButton*>("cmdRefresh")->isVisibleTo(window));
    EXPECT_FALSE(window->findChild<QToolButton*>("cmdNext")->isEnabled());
    view->Zoom(75);
    EXPECT_EQ(window->Zoom_Level(), 75);
    // A twip is 1/1440 inch, so the scale is pixels per twip: at 96 dots an inch, 0.75 x 96 / 1440
    // = 0.05.
    EXPECT_NEAR(window->Scale(), 0.75 * window->logicalDpiX() / 1440.0, 1e-9);
    view->Zoom(reports::crZoomWholePage);
    EXPECT_LT(window->Scale() * 16838, window->height());

    QSignalSpy closed(window.data(), &reports::Preview_Window::ClosePrintWindow);
    QTest::mouseClick(window->findChild<QToolButton*>("cmdClose"), Qt::LeftButton);
    EXPECT_EQ(closed.count(), 1);
    // The deletion is put off to the event loop, which does not run here, so the pending delete is
    // carried out by hand before the pointers are looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(view->Window(), nullptr);
    view->Zoom(100);  // nothing once closed

    // No narrowing of the size: a preview wider than 16 bits of twips opens.
    const auto wide = report->Preview("Hours", 1, 1, 40000, 33000);
    ASSERT_TRUE(wide);
    // 40000 / 15 is 2666.67, so the width is rounded and not cut; a signed 16-bit size would have
    // stopped at 32767.
    EXPECT_EQ(wide->Window()->width(), 2667);  // 40000 twips at 15 a pixel
    // Print and Export without an answer are recorded by the test driver, never shown.
    ui::Modal_Driver driver;
    QTest::mouseClick(wide->Window()->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
    QTest::mouseClick(wide->Window()->findChild<QToolButton*>("cmdExport"), Qt::LeftButton);
    EXPECT_EQ(driver.Shown(), (QStringList{"dlgPrint", "dlgSaveReport"}));
    wide->Window()->close();
}

TEST_P(ReportRun, PreviewPagesAndRefreshWhenAskedFor) {
    for (int id = 6; id <= 130; ++id) Insert(id, "N" + std::to_string(id), "C", 10, vb::DateSerial(2001, 3, 10));
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    report->PrintWindowOptions().HasRefreshButton = true;
    const auto view = report->Preview("Hours", 1, 1, 12000, 9000);
    ASSERT_TRUE(view);
    reports::Preview_Window* window = view->Window();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isMaximized());
    // A4 leaves 16838 - 1440 - 400 = 14998 twips for rows of 300, which is 49 whole lines. 130
    // rows make 49, 49 and 32, and the report footer still fits on page 3.
    EXPECT_EQ(window->Page_Text(), "Page 1 of 3");
    QTest::mouseClick(window->findChild<QToolButton*>("cmdNext"), Qt::LeftButton);
    EXPECT_EQ(window->findChild<QLabel*>("lblPage")->text(), "Page 2 of 3");
    QTest::mouseClick(window->findChild<QToolButton*>("cmdLast"), Qt::LeftButton);
    EXPECT_EQ(window->Page(), 3);
    EXPECT_FALSE(window->findChild<QToolButton*>("cmdNext")->isEnabled());
    QTest::mouseClick(window->findChild<QToolButton*>("cmdFirst"), Qt::LeftButton);
    EXPECT_EQ(window->Page(), 1);

    QToolButton* refresh = window->findChild<QToolButton*>("cmdRefresh");
    ASSERT_TRUE(refresh->isVisible());
    for (int id = 131; id <= 200; ++id) Insert(id, "M" + std::to_string(id), "C", 10, vb::DateSerial(2001, 3, 10));
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Refresh fetches the rows again, so the 70 added since are in. 200 rows fill four pages of 49
    // and leave 4 with the footer on a fifth.
    EXPECT_EQ(window->Run().data.rows.size(), 200u);
    EXPECT_EQ(window->Page_Text(), "Page 1 of 5");  // 49 lines a page
    window->close();
}

TEST_P(ReportRun, PreviewPrintsAndExportsTheRowsItHoldsAfterTheyAreGone) {
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    const auto view = report->Preview("Hours", 1, 1, 9000, 7000);
    ASSERT_TRUE(view);
    Cn().Execute("DELETE FROM tblHours");  // as a work table is emptied once the preview is open

    const auto pdf = folder_.File("preview.pdf");
    // The prompt gives both answers of a save dialog: the path as its result and the chosen type
    // through selected, which names PDF among the types offered.
    const reports::File_Prompt previous = reports::Set_File_Prompt([&](const QString&, const QString& filter, QString& selected) {
        EXPECT_TRUE(filter.contains("*.csv"));
        selected = QStringLiteral("PDF Document (*.pdf)");
        return QString::fromStdString(pdf.string());
    });
    QTest::mouseClick(view->Window()->findChild<QToolButton*>("cmdExport"), Qt::LeftButton);
    reports::Set_File_Prompt(previous);
    const auto text = Pdf_Text(pdf);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Ann"), std::string::npos);
    EXPECT_NE(text->find("Eve"), std::string::npos);

    const auto printed = folder_.File("printed.pdf");
    {
        reports::Printer_Scope printer(QString::fromStdString(printed.string()));
        QTest::mouseClick(view->Window()->findChild<QToolButton*>("cmdPrint"), Qt::LeftButton);
        EXPECT_EQ(printer.Dialogs_Shown(), 1);
    }
    const auto printed_text = Pdf_Text(printed);
    ASSERT_TRUE(printed_text);
    EXPECT_NE(printed_text->find("Cid"), std::string::npos);
    view->Window()->close();
}

TEST_P(ReportRun, PrintOutGoesToTheDefaultPrinterOrRaises20545) {
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    {
        // With no printer PrintOut raises, where a cancelled run returns false. The block ends
        // this scope before the next one names a printer.
        reports::Printer_Scope none{QString()};
        const vb::Error e = Error_Of([&] { report->PrintOut(); });
        EXPECT_EQ(e.number, reports::errNoDefaultPrinter);
    }
    const auto pdf = folder_.File("printer.pdf");
    reports::Printer_Scope printer(QString::fromStdString(pdf.string()));
    EXPECT_TRUE(report->PrintOut());
    const auto text = Pdf_Text(pdf);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Hours report"), std::string::npos);
    EXPECT_NE(text->find("Dee"), std::string::npos);
}

TEST_P(ReportRun, PdfExportHoldsTheReportsTexts) {
    auto report = Open();
    report->ParameterFields("pMin").SetCurrentValue(100, reports::crNumberParameter);
    report->ParameterFields("pTitle").SetCurrentValue("March hours", reports::crTextParameter);
    const auto pdf = folder_.File("hours.pdf");
    ASSERT_TRUE(report->Export(pdf.string(), reports::crEFTPortableDocFormat));
    const auto text = Pdf_Text(pdf);
    ASSERT_TRUE(text);
    // At a minimum of 100 Ann, Bob and Cid stay: 480 + 240 + 120 = 840 minutes, printed as 14:00,
    // and 3 rows. Dee has 60 and must be missing.
    for (const char* expected : {"Hours report", "March hours", "Page 1 of 1", "Ann", "08:00", "05/03/2001", "Cid",
                                 "02:00", "14:00", "3 rows"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text->find(expected), std::string::npos) << *text;
    }
    EXPECT_EQ(text->find("Dee"), std::string::npos);
}

TEST_P(ReportRun, DelimitedExportsWriteTheDetailFields) {
    // A name with a comma and quotes: it has to come out in quotes with its own quotes doubled.
    // Its 90 minutes equal the minimum, which lets it in.
    Insert(6, "Fay, \"Jr\"", "C", 90, vb::DateSerial(2001, 3, 10));
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(90, reports::crNumberParameter);
    const auto csv = folder_.File("hours.csv");
    ASSERT_TRUE(report->Export(csv.string(), reports::crEFTCommaSeparatedValues));
    // The columns are the fields of the detail section, so Grp is missing though the query selects
    // it; page header and totals are left out as well. Values keep the item's format, 480 as
    // 08:00.
    EXPECT_EQ(folder_.Read("hours.csv"),
              "ID,Name,Hours,WorkDate\r\n"
              "1,Ann,08:00,05/03/2001\r\n"
              "2,Bob,04:00,06/03/2001\r\n"
              "3,Cid,02:00,07/03/2001\r\n"
              "6,\"Fay, \"\"Jr\"\"\",01:30,10/03/2001\r\n");
    const auto txt = folder_.File("hours.txt");
    ASSERT_TRUE(report->Export(txt.string(), reports::crEFTText));
    EXPECT_EQ(folder_.Read("hours.txt"),
              "ID\tName\tHours\tWorkDate\r\n"
              "1\tAnn\t08:00\t05/03/2001\r\n"
              "2\tBob\t04:00\t06/03/2001\r\n"
              "3\tCid\t02:00\t07/03/2001\r\n"
              "6\t\"Fay, \"\"Jr\"\"\"\t01:30\t10/03/2001\r\n");
    // The cast makes a format the export does not write; it is refused as an invalid call. A
    // folder that does not exist gives the error for files that cannot be written.
    EXPECT_EQ(Error_Of([&] { report->Export(txt.string(), static_cast<reports::Export_Format>(19)); }).number,
              vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Of([&] { report->Export(folder_.File("no/such/folder/x.pdf").string(),
                                            reports::crEFTPortableDocFormat); })
                  .number,
              reports::errCannotWrite);
}

TEST_P(ReportRun, EveryFileItSavesTakesTheUsersModeOrKeepsTheReplacedOnes) {
    // Every writer of the print engine saves aside and renames, so each
    // must give its file the mode on purpose: a new file 0666 less the
    // umask, a replaced file the permissions it had.
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    QStandardItemModel model(2, 1);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("Task 1")));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("Task 2")));
    reports::Print_Job job(model, QStringLiteral("Tasks"));
    const struct {
        const char* name;
        const char* extension;
        std::function<bool(const std::string&)> save;
    } writers[] = {
        {"report as PDF", "pdf", [&](const std::string& f) { return report->Export(f, reports::crEFTPortableDocFormat); }},
        {"report as CSV", "csv",
         [&](const std::string& f) { return report->Export(f, reports::crEFTCommaSeparatedValues); }},
        {"report as text", "txt", [&](const std::string& f) { return report->Export(f, reports::crEFTText); }},
        {"grid as PDF", "pdf", [&](const std::string& f) { return job.Print_To_Pdf(QString::fromStdString(f)); }},
        {"workbook", "xlsx",
         [](const std::string& f) {
             reports::Workbook_Writer book(f);
             book.Text("Task 1");
             book.End_Row();
             book.Commit();
             return true;
         }},
    };
    // A new file gets 0666 less the umask: 022 gives 0644, 077 gives 0600, 002 gives 0664. The
    // last two cases replace a file whose mode the umask alone would not give, so a writer that
    // ignored the old mode would be seen.
    const struct {
        mode_t umask;
        mode_t earlier;  // 0: a new file
        mode_t expected;
    } modes[] = {{022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664}, {077, 0644, 0644}, {022, 0600, 0600}};
    for (const auto& writer : writers) {
        for (const auto& m : modes) {
            SCOPED_TRACE(std::string(writer.name) + " under umask 0" + std::to_string(m.umask) + ", earlier 0" +
                         std::to_string(m.earlier));
            // Both PDF writers use saved.pdf, so the folder ends with four saved files and
            // Hours.rpt, the five counted below.
            const auto file = folder_.File(std::string("saved.") + writer.extension);
            // The cases share a file name, so the last one's file must go or a new file would
            // count as a replacement.
            std::filesystem::remove(file);
            if (m.earlier) {
                folder_.Write(file.filename().string(), "earlier");
                // Set outright, since the mode of the file just written depends on the umask then
                // in force.
                std::filesystem::permissions(file, static_cast<std::filesystem::perms>(m.earlier));
            }
            hv::test::Umask_Scope mask(m.umask);
            ASSERT_TRUE(writer.save(file.string()));
            EXPECT_NE(folder_.Read(file.filename().string()), "earlier");
            EXPECT_EQ(hv::test::Mode_Of(file), m.expected);
        }
    }
    // Nothing is left beside the files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 5);
}

TEST_P(ReportRun, ACancelledRunPreviewsPrintsAndWritesNothing) {
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    const auto pdf = folder_.File("cancelled.pdf");
    const auto kept = folder_.Write("kept.csv", "earlier export");
    using Stage = reports::Progress_State::Stage;
    // One rule for each step of a run: while rows are fetched, at layout and at writing. All three
    // have to leave no file, however far the export got.
    const reports::Progress_Responder::Rule rules[] = {
        [](const reports::Progress_State& s) { return s.rows >= 2; },
        [](const reports::Progress_State& s) { return s.stage == Stage::Laying_Out; },
        [](const reports::Progress_State& s) { return s.stage == Stage::Writing; },
    };
    for (const auto& rule : rules) {
        reports::Progress_Responder cancel(rule);
        EXPECT_FALSE(report->Export(pdf.string(), reports::crEFTPortableDocFormat));
        EXPECT_TRUE(cancel.Cancelled());
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
    {
        // Stops at the third of five rows. The one responder serves a file export, a preview and a
        // print: the file to be replaced keeps its old content, Preview returns null and PrintOut
        // false.
        reports::Progress_Responder cancel([](const reports::Progress_State& s) { return s.rows >= 3; });
        EXPECT_FALSE(report->Export(kept.string(), reports::crEFTCommaSeparatedValues));
        EXPECT_EQ(folder_.Read("kept.csv"), "earlier export");
        EXPECT_EQ(report->Preview("Hours", 1, 1, 9000, 7000), nullptr);
        reports::Printer_Scope printer(QString::fromStdString(pdf.string()));
        EXPECT_FALSE(report->PrintOut());
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
    {
        reports::Progress_Responder cancel([](const reports::Progress_State& s) { return s.stage == Stage::Writing; });
        reports::Printer_Scope printer(QString::fromStdString(pdf.string()));
        EXPECT_FALSE(report->PrintOut());
    }
    // Without a rule it records the steps and cancels nothing. The same report then exports in
    // full, so the cancelled runs have left it fit for use.
    reports::Progress_Responder watch;
    EXPECT_TRUE(report->Export(pdf.string(), reports::crEFTPortableDocFormat));
    ASSERT_FALSE(watch.Steps().empty());
    EXPECT_EQ(watch.Steps().back().stage, Stage::Writing);
    EXPECT_EQ(watch.Steps().back().rows, 5);
    EXPECT_EQ(watch.Steps().back().pages, 1);
}

TEST_P(ReportRun, ARunWithoutAnOpenConnectionRaises3709) {
    auto report = Open();
    report->ParameterFields(1).SetCurrentValue(0, reports::crNumberParameter);
    // Taking the connection away after the parameter is set leaves it as the one thing missing, so
    // the error is not that of an unset value.
    report->Connection(nullptr);
    EXPECT_EQ(Error_Of([&] { report->Export(folder_.File("x.pdf").string(), reports::crEFTPortableDocFormat); })
                  .number,
              ado::adErrInvalidConnection);
}

// Runs each TEST_P above once for each engine and takes the test's name from the engine.
INSTANTIATE_TEST_SUITE_P(Engines, ReportRun, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
