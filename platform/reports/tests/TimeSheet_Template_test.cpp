// The project's TimeSheet template over the real tblReportTimeSheetData on
// both engines: the rows of one resource and user, by line, day columns
// from Monday, day and week totals, resource and week in the page header.
#include <gtest/gtest.h>

#include "Report_Test_Support.h"
#include "reports/Application.h"
#include "services/testing/Services_Fixture.h"

namespace {

using reports_test::Page_Line;
using reports_test::Pdf_Text;

class TimeSheetTemplate : public services_test::Services_Test {
protected:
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
    Line(7, 3, 1, "Alpha", {0, 0, 480, 0, 240, 0, 0}, "Drawings for O'Brien");
    Line(7, 4, 1, "Other user", {0, 0, 60, 0, 0, 0, 0});
    Line(8, 3, 1, "Other resource", {0, 0, 60, 0, 0, 0, 0});

    reports::Application app(Connection());
    const auto report = app.OpenReport((reports_test::Project_Reports() / "TimeSheet.rpt").string());
    report->ParameterFields(1).SetCurrentValue("05 March 2001", reports::crTextParameter);
    report->ParameterFields(2).SetCurrentValue(2, reports::crNumberParameter);
    report->ParameterFields(3).SetCurrentValue(7.0, reports::crNumberParameter);
    report->ParameterFields(4).SetCurrentValue("Ann Smith", reports::crTextParameter);
    report->ParameterFields(5).SetCurrentValue(3, reports::crNumberParameter);

    reports::Progress progress(QStringLiteral("test"));
    const reports::Report_Run run = report->Run(progress);
    ASSERT_EQ(run.data.rows.size(), 2u);
    ASSERT_EQ(run.pages.pages.size(), 1u);
    const QString page = Page_Line(run.pages.pages[0]);
    for (const char* expected :
         {"Resource: Ann Smith", "Week starting: 05 March 2001", "Mon Tue Wed Thu Fri Sat Sun Total",
          "Alpha Design Draw Drawings for O'Brien   N 08:00 04:00 12:00",
          "Beta Design Draw Review  call Sue N 07:30 07:30", "Week total 08:00 04:00 07:30 19:30",
          "Ann Smith Page 1 of 1"}) {
        SCOPED_TRACE(expected);
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << page.toStdString();
    }
    EXPECT_FALSE(page.contains("Other"));

    hv::test::Temp_Folder folder;
    const auto pdf = folder.File("week.pdf");
    ASSERT_TRUE(report->Export(pdf.string(), reports::crEFTPortableDocFormat));
    const auto text = Pdf_Text(pdf);
    ASSERT_TRUE(text);
    for (const char* expected : {"Timesheet", "Ann Smith", "05 March 2001", "Drawings for O", "19:30"}) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text->find(expected), std::string::npos) << *text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TimeSheetTemplate, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
