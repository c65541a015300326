// The project's TimeSheet template over the real tblReportTimeSheetData on
// both engines: the rows of one resource and user, by line, day columns
// from Monday, day and week totals, resource and week in the page header.
#include <gtest/gtest.h>

#include "Report_Test_Support.h"
#include <QCoreApplication>

#include "reports/Application.h"
#include "reports/Preview_Window.h"
#include "reports/View.h"
#include "services/testing/Services_Fixture.h"
#include "testkit/Clock_Scope.h"

namespace {

using reports_test::Page_Line;
using reports_test::Pdf_Text;

// Prints the project's TimeSheet template from rows in tblReportTimeSheetData and checks the text
// that reaches the page. Each test inserts its rows, opens the report on the fixture's connection,
// sets the five parameters by position and only then runs or previews it. The first test checks
// the row filter, the totals and the PDF export; the second checks the preview window under a
// fixed clock. Both run once for each engine named at the end of the file.
class TimeSheetTemplate : public services_test::Services_Test {
protected:
    // Inserts one timesheet line for the week of Monday 5 March 2001. The days are minutes, so 450
    // prints as 07:30, and the vector must hold seven entries because they are indexed without a
    // check. Code, Task, OverTime and StartDay are the same for each line; a test that needs other
    // values has to insert its rows itself.
    void Line(long id, long user, int line, const std::string& project, const std::vector<long>& days,
              const std::string& description = "", const std::string& details = " ") {
        // days: Saturday to Friday, as the table's columns stand.
        Insert("tblReportTimeSheetData",
               {{"WorkDate", vb::Variant(vb::DateSerial(2001, 3, 5))}, {"ID", id}, {"Project", project},
                {"Code", "Design"}, {"Task", "Draw"}, {"OverTime", "N"}, {"Description", description},
                {"Details", details}, {"Saturday", days[0]}, {"Sunday", days[1]}, {"Monday", days[2]},
                {"Tuesday", days[3]}, {"Wednesday", days[4]}, {"Thursday", days[5]}, {"Friday", days[6]},
                {"StartDay", 2L}, {"LineNum", static_cast<long>(line)}, {"UserID", user}});
    }
};

TEST_P(TimeSheetTemplate, PrintsOneResourcesWeekForOneUserByLine) {
    Line(7, 3, 2, "Beta", {0, 0, 0, 0, 0, 0, 450}, "Review", " call Sue");
    // Index 2 is Monday and index 4 Wednesday: 480 and 240 minutes print as 08:00 and 04:00, with
    // 12:00 as the line's total. The apostrophe in the description must come through the database
    // and the page unchanged.
    Line(7, 3, 1, "Alpha", {0, 0, 480, 0, 240, 0, 0}, "Drawings for O'Brien");
    // This row differs from the wanted ones only in the user and the next only in the resource, so
    // dropping either condition from the query would let one of them in.
    Line(7, 4, 1, "Other user", {0, 0, 60, 0, 0, 0, 0});
    Line(8, 3, 1, "Other resource", {0, 0, 60, 0, 0, 0, 0});

    reports::Application app(Connection());
    const auto report = app.OpenReport((reports_test::Project_Reports() / "TimeSheet.rpt").string());
    // Fields count from 1 in the order the template declares them: start date, start day, resource
    // ID, resource name, user ID.
    report->ParameterFields(1).SetCurrentValue("05 March 2001", reports::crTextParameter);
    report->ParameterFields(2).SetCurrentValue(2, reports::crNumberParameter);
    report->ParameterFields(3).SetCurrentValue(7.0, reports::crNumberParameter);
    report->ParameterFields(4).SetCurrentValue("Ann Smith", reports::crTextParameter);
    report->ParameterFields(5).SetCurrentValue(3, reports::crNumberParameter);

    reports::Progress progress(QStringLiteral("test"));
    const reports::Report_Run run = report->Run(progress);
    // Two of the four rows inserted belong to resource 7 and user 3.
    ASSERT_EQ(run.data.rows.size(), 2u);
    ASSERT_EQ(run.pages.pages.size(), 1u);
    const QString page = Page_Line(run.pages.pages[0]);
    // The table's columns begin with Saturday, but the page begins with Monday. Days of zero print
    // nothing, so Alpha shows two times and its total. The week total adds the lines: 480 + 240 +
    // 450 = 1170 minutes, or 19:30. The double space before "call Sue" comes from the blank at the
    // start of the details.
    for (const char* expected :
         {"Resource: Ann Smith", "Week starting: 05 March 2001", "Mon Tue Wed Thu Fri Sat Sun Total",
          "Alpha Design Draw Drawings for O'Brien   N 08:00 04:00 12:00",
          "Beta Design Draw Review  call Sue N 07:30 07:30", "Week total 08:00 04:00 07:30 19:30",
          "Ann Smith Page 1 of 1"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << page.toStdString();
    }
    // Both unwanted projects start with "Other", so one search covers them.
    EXPECT_FALSE(page.contains("Other"));

    hv::test::Temp_Folder folder;
    const auto pdf = folder.File("week.pdf");
    ASSERT_TRUE(report->Export(pdf.string(), reports::crEFTPortableDocFormat));
    const auto text = Pdf_Text(pdf);
    // The text is dereferenced below, so the test has to stop here if none could be read.
    ASSERT_TRUE(text);
    // The pieces are short, and "Drawings for O" ends before the apostrophe, so the check does not
    // depend on how the PDF's text gives that character.
    for (const char* expected : {"Timesheet", "Ann Smith", "05 March 2001", "Drawings for O", "19:30"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text->find(expected), std::string::npos) << *text;
    }
}

// With HV_SCREENSHOTS naming a folder, the preview of a realistic week is
// saved there as timesheet-preview.png (docs/screenshots/ in the project).
TEST_P(TimeSheetTemplate, PreviewShowsTheWeekAt75PerCent) {
    // Days run from Saturday to Friday, in minutes, as in Line. Monday adds up to 240 + 210 + 30 =
    // 480, or 08:00, and Thursday holds only 450, or 07:30; the whole week is 2370 minutes, which
    // gives the 39:30 expected below.
    const struct {
        const char* project;
        const char* phase;
        const char* task;
        const char* description;
        std::vector<long> days;
    } week[] = {
        {"Harbour Bridge", "Design", "Structural drawings", "Deck sections, revision C", {0, 0, 240, 300, 180, 0, 240}},
        {"Harbour Bridge", "Site", "Inspection", "Pier 3 bearings", {0, 0, 0, 180, 0, 0, 0}},
        {"Northgate Library", "Survey", "Measured survey", "East wing, first floor", {0, 0, 210, 0, 120, 450, 0}},
        {"Northgate Library", "Design", "Concept", "Options for the reading room", {0, 0, 0, 0, 150, 0, 240}},
        {"Internal", "Admin", "Timesheets", "", {0, 0, 30, 0, 30, 0, 0}},
    };
    int line = 0;
    for (const auto& w : week) {
        ++line;
        // Inserted directly because phase and task vary here, while Line fixes both.
        Insert("tblReportTimeSheetData",
               {{"WorkDate", vb::Variant(vb::DateSerial(2001, 3, 5))}, {"ID", 7L}, {"Project", w.project},
                {"Code", w.phase}, {"Task", w.task}, {"OverTime", "N"}, {"Description", w.description},
                {"Details", " "}, {"Saturday", w.days[0]}, {"Sunday", w.days[1]}, {"Monday", w.days[2]},
                {"Tuesday", w.days[3]}, {"Wednesday", w.days[4]}, {"Thursday", w.days[5]}, {"Friday", w.days[6]},
                {"StartDay", 2L}, {"LineNum", static_cast<long>(line)}, {"UserID", 3L}});
    }
    reports::Application app(Connection());
    const auto report = app.OpenReport((reports_test::Project_Reports() / "TimeSheet.rpt").string());
    const vb::Variant values[] = {vb::Variant("05 March 2001"), vb::Variant(2), vb::Variant(7),
                                  vb::Variant("Ann Smith"), vb::Variant(3)};
    for (long i = 1; i <= 5; ++i)
        report->ParameterFields(i).SetCurrentValue(values[i - 1], i % 2 ? reports::crTextParameter
                                                                         : reports::crNumberParameter);
    // Has to stand before the preview, because the page prints the current date. The day is a week
    // after the timesheet's own, so the print date cannot be mistaken for the week's start.
    const hv::test::Clock_Scope clock(vb::DateTime(2001, 3, 12, 9, 30));
    const auto view = report->Preview("Timesheet", 1, 1, 18000, 12000);
    ASSERT_TRUE(view);
    view->Zoom(75);
    reports::Preview_Window* window = view->Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Page_Text(), "Page 1 of 1");
    const QString page = Page_Line(window->Run().pages.pages[0]);
    EXPECT_TRUE(page.contains("Week total 08:00 08:00 08:00 07:30 08:00 39:30")) << page.toStdString();
    // startsWith ties the date to the heading; "05 March 2001" elsewhere on the page would not
    // satisfy it.
    EXPECT_TRUE(page.startsWith("Timesheet 12 March 2001 ")) << page.toStdString();  // the print date
    // Without the variable, or with an empty one, no picture is taken. Only the "file" engine
    // saves it, as every engine would write to the same file name.
    if (const char* folder = std::getenv("HV_SCREENSHOTS"); folder && *folder && GetParam() == "file") {
        window->resize(1200, 760);
        // Lets Qt handle the pending resize before the window is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QString::fromUtf8(folder) + "/timesheet-preview.png"));
    }
    window->close();
}

// Makes each TEST_P above run once per engine, with the engine's name as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, TimeSheetTemplate, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
