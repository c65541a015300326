// The result window on both engines: the rows, total rows and spacers of a
// report subtotalled by client and project, the time formats, the
// parameters grid, a run without a recordset, the days conversion over a
// standard day of 0, the resize rule on a tiny window, and the printout of
// both grids read back from a PDF.
#include <gtest/gtest.h>

#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>

#include "QR_Window_Fixture.h"
#include "frmQuickReportData.h"
#include "reports/Printer_Scope.h"
#include "testkit/Raised_Error.h"
#include "ui/FlexGrid.h"
#include "ui/Twips.h"

namespace {

// Window makes the result window on first use; a test that needs another one resets window_ first.
// Shown_Rows and Parameter turn the two grids into plain text for comparison.
class Result_Window : public qr_test::QR_Window_Test {
protected:
    frmQuickReportData& Window() {
        if (!window_) window_ = std::make_unique<frmQuickReportData>(session_);
        return *window_;
    }

    // Each row's shown texts of the visible columns, "|" between cells;
    // a hidden key column's text is added in brackets when it is set.
    std::vector<std::string> Shown_Rows() {
        ui::FlexGrid& g = Window().vflxData();
        std::vector<std::string> rows;
        for (int r = 1; r < g.Rows(); ++r) {
            QString line, keys;
            for (int c = 0; c < g.Cols(); ++c) {
                if (g.ColHidden(c)) {
                    if (!g.TextMatrix(r, c).isEmpty()) keys += QLatin1Char('[') + g.TextMatrix(r, c) + QLatin1Char(']');
                    continue;
                }
                // A bar goes before each visible cell unless it stands in column 0. The hidden
                // keys come ahead of the first visible column, so a data row reads
                // [1][10]|A|p1|1:00 and a blank one |||.
                if (!line.isEmpty() || c > 0) line += QLatin1Char('|');
                line += g.Model().Formatted_Text(r, c);
            }
            rows.push_back((keys + line).toStdString());
        }
        return rows;
    }

    QString Parameter(const QString& label) {
        ui::FlexGrid& p = Window().vflxParams();
        for (int r = 0; r < p.Rows(); ++r)
            if (p.TextMatrix(r, 0) == label) return p.TextMatrix(r, 1);
        // Marks a label that has no row, which an empty string would not tell from a row with an
        // empty value.
        return QStringLiteral("<none>");
    }

    std::unique_ptr<frmQuickReportData> window_;
};

// The end of each project, and then of each client, gives a total row and a spacer. Client A has
// 1:00 and 0:30, so 1:30; B has 0:45; together 2:15. Three blank rows hold -1 in a hidden key
// column: the one before the last client total and the two at the end.
TEST_P(Result_Window, ClientAndProjectSubtotalsGiveTheirRowsSpacersAndTrailingKeys) {
    Seed_Sample();
    Window().Show_Report(Client_Project_Report(1));
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    ui::FlexGrid& g = Window().vflxData();
    EXPECT_EQ(g.TextMatrix(0, g.Cols() - 1).toStdString(), "Total Time (Hours Minutes)");
    // The key columns are hidden; a total or spacer row carries no key.
    const std::vector<std::string> expected{
        "[1][10]|A|p1|1:00",
        "||Project Sub Total:|1:00",
        "|||",
        "[1][11]|A|p2|0:30",
        "||Project Sub Total:|0:30",
        "|||",
        "||Client Sub Total:|1:30",
        "|||",
        "[2][20]|B|p3|0:45",
        "||Project Sub Total:|0:45",
        "|||",
        "[-1]|||",
        "||Client Sub Total:|0:45",
        "|||",
        "|| Grand Total:|2:15",
        "|||",
        "[-1]|||",
        "[-1]|||",
    };
    EXPECT_EQ(Shown_Rows(), expected);
    EXPECT_EQ(g.Rows(), 19);
    EXPECT_TRUE(g.CellValue(0, 2, Qt::FontRole).value<QFont>().underline());
}

TEST_P(Result_Window, TimeFormatsShowTheMinutesAsTheReportAsks) {
    struct Case {
        long minutes;
        int format;
        const char* head;
        const char* shown;
    };
    // Ninety minutes appear as 1:30, as 1.50 hours or as .20 days, the last without a leading
    // zero. Format 0 leaves 75 minutes as they are but shows a total of 0 as an empty cell.
    const Case cases[] = {
        {90, 1, "Total Time (Hours Minutes)", "1:30"}, {59, 1, "Total Time (Hours Minutes)", "0:59"},
        {600, 1, "Total Time (Hours Minutes)", "10:00"}, {90, 2, "Total Time (Hours Decimal)", "1.50"},
        {90, 3, "Total Time (Days)", ".20"},           {0, 0, "Total Time (Minutes)", ""},
        {75, 0, "Total Time (Minutes)", "75"},
    };
    Add_Client(1, "A");
    Add_Project(10, 1, "p1");
    Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", 1L}, {"ProjectId", 10L}});
    Add_Week(1, 1, vb::DateSerial(2026, 3, 2), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minutes) + " minutes, format " + std::to_string(c.format));
        // Entries left from the case before would be added to this one's total.
        Cn().Execute("DELETE FROM tblTimesheetData");
        Time(vb::DateSerial(2026, 3, 2), 1, 10, 100, 1000, c.minutes, 1);
        auto r = Client_Project_Report(c.format);
        // Without subtotals the grid is the header, one data row and the grand total, which is why
        // row 2 is read below.
        r->Subtotal_Levels.clear();
        window_.reset();
        Window().Show_Report(r);
        ASSERT_TRUE(errors_.empty()) << errors_.front().description;
        ui::FlexGrid& g = Window().vflxData();
        const int time = g.Cols() - 1;
        EXPECT_EQ(g.TextMatrix(0, time).toStdString(), c.head);
        EXPECT_EQ(g.TextDisplay(1, time).toStdString(), c.shown);
        // The grand total is converted the same way.
        EXPECT_EQ(g.TextDisplay(2, time).toStdString(), c.shown);
    }
}

TEST_P(Result_Window, MoneyColumnsShowTwoPlacesAndTheirTotals) {
    Seed_Sample();
    auto r = Client_Project_Report(0);
    r->ShowTotalCharge = true;
    // Subtotals by client alone put A's total in row 3, straight after its two projects. In format
    // 0 the time column beside the charge holds plain minutes, 60 + 30 = 90.
    r->Subtotal_Levels = "client";
    Window().Show_Report(r);
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    ui::FlexGrid& g = Window().vflxData();
    const int charge = g.Model().Column_Index(QStringLiteral("Total Charge"));
    // The total's label is read one column to the left, so index 0 would not do.
    ASSERT_GT(charge, 0);
    EXPECT_EQ(g.ColDataType(charge), ui::Grid_Data_Type::Currency);
    EXPECT_EQ(g.TextDisplay(1, charge), QStringLiteral("90.00"));
    // A's client total: 90 + 45, in the row after A's two data rows.
    EXPECT_EQ(g.TextMatrix(3, charge - 1), QStringLiteral("Client Sub Total:"));
    EXPECT_EQ(g.TextDisplay(3, charge), QStringLiteral("135.00"));
    EXPECT_EQ(g.TextDisplay(3, charge + 1), QStringLiteral("90"));
    // Money stands at the right like the time beside it, on data and total rows.
    for (int row : {1, 3})
        for (int col : {charge, charge + 1}) {
            // The model's index counts data rows only, while the grid's row numbers include the
            // fixed header: with one header row, grid row 3 is model row 2.
            const QVariant alignment = g.Model().index(row - g.FixedRows(), col).data(Qt::TextAlignmentRole);
            EXPECT_TRUE(Qt::Alignment(alignment.toInt()) & Qt::AlignRight) << "row " << row << ", column " << col;
        }
}

// The grid shows what a filter means and not its stored number: client 2 appears as B, approval
// status 2 as unapproved data only. A filter left unset, such as the project, gets no row.
TEST_P(Result_Window, ParametersListTheFiltersTheRunUsed) {
    Seed_Sample();
    auto r = Client_Project_Report(1);
    r->Filter_ClientID = 2;
    r->Filter_Approved_Status = 2;
    r->Filter_Date_Type = 2;
    r->Filter_Date_From = vb::DateSerial(2026, 3, 1);
    r->Filter_Date_To = vb::DateSerial(2026, 3, 31);
    r->Group_Task_Name = "Check";
    Window().Show_Report(r);
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    EXPECT_EQ(Parameter(QStringLiteral("Report:")), QStringLiteral("Hours by project"));
    EXPECT_EQ(Parameter(QStringLiteral("Filter Client:")), QStringLiteral("B"));
    EXPECT_EQ(Parameter(QStringLiteral("Filter Project:")), QStringLiteral("<none>"));
    EXPECT_EQ(Parameter(QStringLiteral("Summarised By:")), QStringLiteral("Client,Project"));
    EXPECT_EQ(Parameter(QStringLiteral("Summary Task Name:")), QStringLiteral("Check"));
    EXPECT_EQ(Parameter(QStringLiteral("Summary Phase Name:")), QStringLiteral("<none>"));
    EXPECT_EQ(Parameter(QStringLiteral("Date Range:")), QStringLiteral("01/03/2026 to 31/03/2026"));
    EXPECT_EQ(Parameter(QStringLiteral("Approval:")), QStringLiteral("Show unapproved data only"));
    ui::FlexGrid& p = Window().vflxParams();
    EXPECT_EQ(p.TextMatrix(0, 0), QString());
    EXPECT_EQ(p.CellValue(1, 0, ui::Grid_Model::Border_Role).toInt(),
              ui::Grid_Model::Border_Left | ui::Grid_Model::Border_Top | ui::Grid_Model::Border_Right |
                  ui::Grid_Model::Border_Bottom);
    // The result grid starts where the parameters end.
    EXPECT_EQ(Window().vflxData().y(), p.y() + p.height());
}

TEST_P(Result_Window, SummarisedByNamesTheLevelsThatAreSet) {
    struct Case {
        int e1, e2, e3;
        const char* value;
    };
    // The second and third names bring their own comma whether or not a name stands before them. A
    // gap in the middle gives Client,Task, while an empty first level leaves the comma in front,
    // as in ,Project.
    for (const Case& c : {Case{1, 0, 4, "Client,Task"}, Case{0, 2, 0, ",Project"}, Case{0, 0, 0, ""}}) {
        SCOPED_TRACE(c.value);
        auto r = std::make_shared<clsQuickReport>(kUser);
        r->Summary_Entity_1 = static_cast<std::int16_t>(c.e1);
        r->Summary_Entity_2 = static_cast<std::int16_t>(c.e2);
        r->Summary_Entity_3 = static_cast<std::int16_t>(c.e3);
        window_.reset();
        errors_.clear();
        Window().Show_Report(r);
        EXPECT_EQ(Parameter(QStringLiteral("Summarised By:")).toStdString(), c.value);
    }
}

// A run that finds nothing and one that fails look different: the first keeps the header row,
// without a grand total, and the second leaves no columns at all.
TEST_P(Result_Window, ARunWithoutRowsOrWithoutARecordsetShowsTheHeaderAtMost) {
    Seed_Sample();
    auto none = Client_Project_Report(1);
    none->Filter_ClientID = 99;
    Window().Show_Report(none);
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    EXPECT_EQ(Window().vflxData().Rows(), 1);

    // A run that fails has told the user; the window shows an empty grid.
    window_.reset();
    // Taking the table away makes the query fail. The failure lands in errors_, and Show_Report
    // still returns normally.
    Cn().Execute("DROP TABLE tblTimesheetData");
    Window().Show_Report(Client_Project_Report(1));
    EXPECT_FALSE(errors_.empty());
    EXPECT_EQ(Window().vflxData().Cols(), 0);
}

TEST_P(Result_Window, DaysOverAStandardDayOfZeroRaiseDivisionByZero) {
    Seed_Sample();
    gobjSystemOptions->BudgetStandardHours = 0.4f;  // rounds to 0
    // Format 3 shows days and so divides by the standard day. This error leaves Show_Report as a
    // raised one, where a failed query is reported through errors_.
    const vb::Error raised = hv::test::Raised_Error([&] { Window().Show_Report(Client_Project_Report(3)); });
    EXPECT_EQ(raised.number, 11);
    EXPECT_EQ(raised.description, "Division by zero");
}

TEST_P(Result_Window, AWindowSmallerThanItsMarginsKeepsItsSizesAtZero) {
    Seed_Sample();
    frmQuickReportData& w = Window();
    w.Show_Report(Client_Project_Report(1));
    // The margins take more room than this window has, so plain subtraction would give negative
    // sizes; the layout must stop at 0.
    w.resize(5, 5);
    w.Resize_Controls();
    EXPECT_EQ(w.vflxData().width(), 0);
    EXPECT_EQ(w.vflxData().height(), 0);
    EXPECT_EQ(w.shpBorder().height(), 0);
    w.resize(ui::Twips_To_Pixels(9000), ui::Twips_To_Pixels(6000));
    w.Resize_Controls();
    // The close button keeps 150 twips free at its right: in a window 9000 wide, a button of 1200
    // would start at 9000 - 1200 - 150 = 7650.
    EXPECT_EQ(ui::Pixels_To_Twips(w.cmdClose().x()), 9000 - ui::Pixels_To_Twips(w.cmdClose().width()) - 150);
    EXPECT_EQ(w.vflxParams().width(), w.vflxData().width());
}

TEST_P(Result_Window, PrintingSendsTheParametersAsPageOneAndTheResultFromPageTwo) {
    // Enough clients for the result to need more than one page.
    Seed_Sample();
    // Clients 3 to 59 add 57 groups of one entry each, with their subtotals. The ids are built
    // from the client's number, so client 3 gets project 30, phase 300 and task 3000, clear of the
    // sample's projects 10, 11 and 20.
    for (long c = 3; c < 60; ++c) {
        Add_Client(c, "Client " + std::to_string(c));
        Add_Project(c * 10, c, "Project " + std::to_string(c));
        Add_Phase(c * 100, c * 10, "Ph");
        Add_Task(c * 1000, c * 100, "T");
        Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", c}, {"ProjectId", c * 10}});
        Time(vb::DateSerial(2026, 3, 2), c, c * 10, c * 100, c * 1000, 15, c + 3);
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // While this object lives, printing goes to the PDF and the dialogs are counted.
    reports::Printer_Scope printer(pdf);
    auto r = Client_Project_Report(1);
    Window().Show_Report(r);
    ASSERT_TRUE(errors_.empty()) << errors_.front().description;
    EXPECT_EQ(r->Orientation(), 0);
    Window().cmdPrint().click();
    EXPECT_EQ(printer.Dialogs_Shown(), 1);
    // Showing the report left the orientation at 0; it is the print that changes it.
    EXPECT_EQ(r->Orientation(), 1);
    const QStringList pages = Pdf_Pages(pdf);
    // One page of parameters and at least two of results. This is asserted because the first two
    // pages are read by index below.
    ASSERT_GE(pages.size(), 3);
    // The heading, report name, user and footer must stand on each page, and the numbering runs on
    // from the parameters into the result.
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QString& page = pages[p];
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1").arg(p + 1))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Hourvane Instant Report")));
        EXPECT_TRUE(page.contains(QStringLiteral("Instant Report: Hours by project")));
        EXPECT_TRUE(page.contains(QStringLiteral("Printed by 'ann'")));
        EXPECT_TRUE(page.contains(QStringLiteral("For internal use only.")));
    }
    // The parameters and the result do not share a page: the first has no subtotal, and the column
    // header is found on the second.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Summarised By:")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Project Sub Total:")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Total Time (Hours Minutes)")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Project Sub Total:")));
    // The grand total follows the last sub total; the empty rows after it may
    // run onto a page of their own, depending on the font's line height.
    const QString all = pages.join(QLatin1Char('\f'));
    // Compares the last places found in the joined text. A missing grand total gives -1 and so
    // fails as well.
    EXPECT_GT(all.lastIndexOf(QStringLiteral("Grand Total:")), all.lastIndexOf(QStringLiteral("Sub Total:")));
}

TEST_P(Result_Window, ACancelledPrinterDialogStillSetsPortrait) {
    Seed_Sample();
    reports::Printer_Scope printer{QString()};  // the dialog is cancelled
    auto r = Client_Project_Report(1);
    Window().Show_Report(r);
    Window().cmdPrint_Click();
    EXPECT_EQ(printer.Dialogs_Shown(), 1);
    // The handler sets the orientation whatever the dialog's answer, so after a cancel the report
    // holds 1 although nothing was printed.
    EXPECT_EQ(r->Orientation(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Result_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
