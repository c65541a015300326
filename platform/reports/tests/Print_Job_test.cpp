// The grid print job: a model's table over pages, the page-start callback,
// page breaks, hidden columns, cell looks, the printer dialog and PDF, and
// two jobs' document in the preview over a modal window.
#include <gtest/gtest.h>

#include <utility>

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QPrinter>
#include <QStandardItemModel>

#include "Report_Test_Support.h"
#include "reports/Preview_Window.h"
#include "reports/Print_Job.h"
#include "reports/Printer_Scope.h"
#include "reports/Text_Measure.h"
#include "reports/Progress_Responder.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using reports_test::Page_Texts;
using reports_test::Pdf_Text;

// Builds print jobs over item models and holds three results against each other: the draw
// operations of Lay_Out, the calls to the page-start callback and the text pdftotext reads from
// the finished PDF. Table supplies the rows, numbered from 1, with a middle column whose texts
// must not show up on paper. The settings go in before Lay_Out, Print or Print_To_Pdf is called.
// The last test puts two jobs into one preview, drives it while a modal window is up and reads the
// files back once that window has closed.
std::unique_ptr<QStandardItemModel> Table(int rows) {
    auto model = std::make_unique<QStandardItemModel>(rows, 3);
    model->setHorizontalHeaderLabels({"Task", "Hidden", "Hours"});
    for (int r = 0; r < rows; ++r) {
        model->setItem(r, 0, new QStandardItem(QStringLiteral("Task %1").arg(r + 1)));
        model->setItem(r, 1, new QStandardItem(QStringLiteral("secret %1").arg(r + 1)));
        auto* hours = new QStandardItem(QStringLiteral("%1:00").arg(r % 10));
        hours->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        model->setItem(r, 2, hours);
    }
    return model;
}

TEST(PrintJob, CallsThePageStartOncePerPageOfAHundredRows) {
    const auto model = Table(100);
    hv::test::Temp_Folder folder;
    reports::Print_Job job(*model, QStringLiteral("Tasks"));
    job.Column_Widths({3000, 0, 1200});
    job.Margins(720, 720, 720, 720);
    job.Heading_Height(400);
    std::vector<int> pages;
    std::vector<QRectF> bodies;
    // The callback notes what it is given in lists of the test's own, held by reference, so the
    // job must not draw after they go. It also paints, so the PDF shows that the heading reached
    // the page.
    job.On_Page_Start([&](QPainter& painter, const QRectF& body, int page) {
        pages.push_back(page);
        bodies.push_back(body);
        painter.drawText(QRectF(body.left(), body.top(), body.width(), 300), QStringLiteral("Heading %1").arg(page));
    });
    // Laying out does not call the callback: the count taken after the PDF equals the pages of one
    // pass, where a second round of calls would double it.
    const reports::Page_Set laid = job.Lay_Out();
    ASSERT_GT(laid.pages.size(), 1u);

    const auto pdf = folder.File("tasks.pdf");
    ASSERT_TRUE(job.Print_To_Pdf(QString::fromStdString(pdf.string())));
    ASSERT_EQ(pages.size(), laid.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], static_cast<int>(i + 1));
    // With 720 twips off each side of A4 the body is 10466 by 15398. It starts at the margin, not
    // below the 400 of the heading, so the callback draws inside the body's top strip.
    EXPECT_EQ(bodies[0], QRectF(720, 720, 11906 - 1440, 16838 - 1440));

    const auto text = Pdf_Text(pdf);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Heading 1"), std::string::npos);
    EXPECT_NE(text->find("Task 100"), std::string::npos);
    EXPECT_EQ(text->find("secret"), std::string::npos);  // a 0-wide column is left out

    // Every row once, none split, the header atop every page.
    int rows = 0;
    for (const reports::Page& page : laid.pages) {
        const QStringList texts = Page_Texts(page);
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[0], "Task");
        EXPECT_EQ(texts[1], "Hours");
        // After the two header texts each row adds two, Task and Hours. A page of 40 rows would
        // have 82 texts, and (82 - 2) / 2 gives 40 back.
        rows += static_cast<int>((texts.size() - 2) / 2);
    }
    EXPECT_EQ(rows, 100);
}

TEST(PrintJob, BreaksPagesWhereAskedAndKeepsTheCellsLooks) {
    auto model = Table(6);
    QFont bold(QStringLiteral("DejaVu Serif"), 12);
    bold.setBold(true);
    model->item(1, 0)->setFont(bold);
    model->item(1, 0)->setBackground(QColor(Qt::yellow));
    model->item(1, 0)->setForeground(QColor(Qt::red));
    model->item(2, 0)->setData(reports::Border_Bottom, reports::Print_Job::Border_Role);
    reports::Print_Job job(*model);
    job.Column_Widths({3000, 0, 1200});
    job.Header_Row(false);
    job.Orientation(reports::Orientation::Landscape);
    // Rows count from 0 here, so the break before row 3 puts Task 4 first on the second page.
    job.Page_Break_Before(3);
    job.Page_Break_Before(0);  // the first row never opens an empty page
    const reports::Page_Set laid = job.Lay_Out();
    ASSERT_EQ(laid.pages.size(), 2u);
    EXPECT_EQ(Page_Texts(laid.pages[0]), (QStringList{"Task 1", "0:00", "Task 2", "1:00", "Task 3", "2:00"}));
    EXPECT_EQ(Page_Texts(laid.pages[1]).first(), "Task 4");
    EXPECT_EQ(laid.setup.Page_Width(), 16838);

    const auto& ops = laid.pages[0].ops;  // box, text per visible cell
    // Two visible cells of two operations each make four a row: row r starts at 4r, so ops[4] and
    // ops[5] are the box and text of Task 2, ops[8] is the box of Task 3 and ops[3] the Hours text
    // of Task 1.
    const reports::Draw_Op& box = ops[4];
    const reports::Draw_Op& text = ops[5];
    EXPECT_EQ(box.fill, QColor(Qt::yellow));
    EXPECT_EQ(text.colour, QColor(Qt::red));
    EXPECT_TRUE(text.font.bold);
    EXPECT_EQ(text.font.family, "DejaVu Serif");
    EXPECT_EQ(text.font.points, 12);
    EXPECT_GT(box.rect.height(), ops[0].rect.height());  // the larger font makes the row taller
    EXPECT_EQ(ops[8].borders, reports::Border_Bottom);
    EXPECT_EQ(ops[0].borders, reports::Border_All);
    EXPECT_TRUE(ops[3].flags & Qt::AlignRight);
}

TEST(PrintJob, PrinterDialogStartsInTheJobsOrientationAndMayBeCancelled) {
    const auto model = Table(10);
    hv::test::Temp_Folder folder;
    reports::Print_Job job(*model);
    job.Orientation(reports::Orientation::Landscape);
    {
        // The dialog is shown and counted here but no printer comes of it, so Print returns false.
        // The inner block ends this scope before the test sets a prompt of its own.
        reports::Printer_Scope none{QString()};
        EXPECT_FALSE(job.Print());
        EXPECT_EQ(none.Dialogs_Shown(), 1);
    }
    const auto pdf = folder.File("printed.pdf");
    QPageLayout::Orientation seen = QPageLayout::Portrait;
    const reports::Printer_Prompt previous = reports::Set_Printer_Prompt([&](QPrinter& printer) {
        seen = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        return true;
    });
    EXPECT_TRUE(job.Print());
    // The prompt refers to locals of this test, so the former one goes back before they end. Print
    // is checked with EXPECT, not ASSERT, so a failure there still reaches this line.
    reports::Set_Printer_Prompt(previous);
    EXPECT_EQ(seen, QPageLayout::Landscape);
    const auto text = Pdf_Text(pdf);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Task 10"), std::string::npos);
}

TEST(PrintJob, ACancelledPdfLeavesNoFile) {
    const auto model = Table(100);
    hv::test::Temp_Folder folder;
    reports::Print_Job job(*model);
    const auto pdf = folder.File("cancelled.pdf");
    // Cancels once two pages are reported, so the run is stopped part way through its pages and
    // not before it begins. The responder has to live across the call below.
    reports::Progress_Responder cancel([](const reports::Progress_State& s) { return s.pages >= 2; });
    EXPECT_FALSE(job.Print_To_Pdf(QString::fromStdString(pdf.string())));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// A window's combined printout (its parameters as one job, its result as a
// second) previewed from a modal window's own command, as the user meets
// it: both jobs' pages with their own headings and page numbers, the second
// job on a new page; Print, Export and Close take input over the modal
// window, and the folder Export chose is where the next start's Export
// begins.
void Set_Up_Grid(reports::Print_Job& job) {
    job.Column_Widths({3000, 0, 1200});
    // The 1080 leaves room for the headings, which take 720 to 1020 down the page.
    job.Margins(720, 1080, 720, 720);
}

// Owns the two models for as long as it lives, while the jobs over them last for one call of
// Preview. Its object name is what the modal driver looks it up by, and preview turns null by
// itself when the preview window is deleted.
class Grid_Print_Window : public ui::Form {
public:
    Grid_Print_Window() : params_(Table(3)), data_(Table(80)) {
        setObjectName(QStringLiteral("frmGridPrint"));
        resize(420, 300);
        cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
        cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
        cmdPrint->setGeometry(20, 240, 120, 32);
        connect(cmdPrint, &QPushButton::clicked, this, [this] { preview = Preview(); });
    }

    reports::Preview_Window* Preview() {
        reports::Print_Job params(*params_, QStringLiteral("Grid Printout"));
        params.Header_Row(false);
        Set_Up_Grid(params);
        reports::Print_Job data(*data_, QStringLiteral("Grid Printout"));
        Set_Up_Grid(data);
        // Drawn at every page start, with nothing of this window's held by
        // reference: the preview keeps the callbacks after the jobs go.
        const auto heading = [](QString what, int first) {
            // Returns a callback that holds its own copies of what and first. The page it is
            // handed counts from 1 within its job, so page + first - 1 makes the result's first
            // page 1 + 2 - 1 = 2.
            return [what, first](QPainter& painter, const QRectF& body, int page) {
                reports::Font_Spec font;
                font.points = 10;
                painter.setFont(reports::Text_Measure::Qt_Font(font));
                painter.drawText(QRectF(body.left(), 720, body.width(), 300), Qt::AlignLeft,
                                 QStringLiteral("%1 heading, page %2").arg(what).arg(page + first - 1));
            };
        };
        params.On_Page_Start(heading(QStringLiteral("Parameters"), 1));
        // The 2 holds while the parameters fit on one page; with more rows there the result's
        // numbers would repeat the parameters' last ones.
        data.On_Page_Start(heading(QStringLiteral("Result"), 2));
        return reports::Print_Job::Preview({&params, &data});
    }

    QPushButton* cmdPrint = nullptr;
    QPointer<reports::Preview_Window> preview;

private:
    std::unique_ptr<QStandardItemModel> params_, data_;
};

// Cuts the text at form feeds, with which pdftotext ends each page: "a\fb\f" gives two pages, and
// a page without text keeps its place as an empty string. An unreadable PDF gives no pages, so the
// caller's page count fails.
std::vector<std::string> Pdf_Pages(const std::filesystem::path& pdf) {
    std::vector<std::string> pages;
    const auto text = Pdf_Text(pdf);
    if (!text) return pages;
    std::string page;
    for (const char c : *text) {
        if (c == '\f') pages.push_back(std::exchange(page, {}));
        else page += c;
    }
    if (!page.empty()) pages.push_back(page);
    return pages;
}

TEST(PrintJobPreview, ACombinedPrintoutPreviewsBothJobsOverTheModalWindowAndCloses) {
    hv::test::Settings_Scope settings;
    hv::test::Temp_Folder folder;
    const auto exports = folder.File("exports");
    std::filesystem::create_directories(exports);
    const auto printed = folder.File("printed.pdf");
    reports::Printer_Scope printer{QString::fromStdString(printed.string())};
    const std::size_t data_pages = [] {
        const auto model = Table(80);
        reports::Print_Job data(*model);
        Set_Up_Grid(data);
        return data.Lay_Out().pages.size();
    }();
    ASSERT_GE(data_pages, 2u);

    ui::Modal_Driver driver;
    QStringList export_starts;
    driver.On_Dialog(QStringLiteral("dlgSaveReport"), [&](ui::Dialog_Request& r) {
        export_starts << r.init_dir;
        r.file_name = QString::fromStdString((exports / "printout").string());  // typed without a type
        return true;
    });
    // An ASSERT inside the handler leaves just the handler, so this flag, set on its last line,
    // tells a full run from one cut short.
    bool driven = false;
    Grid_Print_Window window;
    driver.On(QStringLiteral("frmGridPrint"), [&](ui::Form&) {
        ui::test::Click_Through_Window(*window.cmdPrint);
        QPointer<reports::Preview_Window> preview = window.preview;
        ASSERT_TRUE(preview);
        EXPECT_TRUE(preview->isVisible());
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Grid Printout"));
        EXPECT_EQ(preview->Page_Count(), static_cast<int>(1 + data_pages));
        // The parameters fill page 1 alone; the result's header row opens page 2.
        EXPECT_EQ(Page_Texts(preview->Run().pages.pages[0]).front(), QStringLiteral("Task 1"));
        EXPECT_EQ(Page_Texts(preview->Run().pages.pages[1]).mid(0, 3),
                  (QStringList{"Task", "Hours", "Task 1"}));
        EXPECT_TRUE(preview->findChild<QWidget*>("cmdRefresh")->isHidden());

        const QString shots = qEnvironmentVariable("HV_SCREENSHOT_DIR");
        if (!shots.isEmpty()) preview->grab().save(shots + QStringLiteral("/grid_printout_page1.png"));
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdNext"));
        EXPECT_EQ(preview->Page_Text(), QStringLiteral("Page 2 of %1").arg(1 + data_pages));
        if (!shots.isEmpty()) preview->grab().save(shots + QStringLiteral("/grid_printout_page2.png"));

        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdPrint"));
        EXPECT_EQ(printer.Dialogs_Shown(), 1);
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdExport"));
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*preview, "cmdClose"));
        EXPECT_TRUE(!preview || !preview->isVisible());
        EXPECT_TRUE(window.isVisible());
        // The modal window takes input again.
        ui::test::Click_Through_Window(*window.cmdPrint);
        ASSERT_TRUE(window.preview);
        EXPECT_NE(window.preview, preview);
        {
            // Inside this scope the folder chosen by the first export is unknown; when it ends the
            // outer settings are back, so the export after it must start there again. The three
            // exports have to keep this order.
            hv::test::Settings_Scope next_user;  // another user's settings know no folder
            ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*window.preview, "cmdExport"));
        }
        ui::test::Click_Through_Window(ui::test::Control<QToolButton>(*window.preview, "cmdExport"));
        window.preview->close();
        driven = true;
    });
    window.Show_Modal();
    EXPECT_TRUE(driven);

    // What printed and what was exported are the previewed document: each
    // page with its own job's heading and number.
    for (const auto& pdf : {printed, exports / "printout.pdf"}) {
        const std::vector<std::string> pages = Pdf_Pages(pdf);
        ASSERT_EQ(pages.size(), 1 + data_pages) << pdf;
        EXPECT_NE(pages[0].find("Parameters heading, page 1"), std::string::npos) << pages[0];
        // Hours is a header text of the result, so finding it on page 1 would mean the second job
        // did not start a new page.
        EXPECT_EQ(pages[0].find("Hours"), std::string::npos) << "no result on the parameters' page";
        for (std::size_t p = 1; p < pages.size(); ++p)
            EXPECT_NE(pages[p].find("Result heading, page " + std::to_string(p + 1)), std::string::npos) << pages[p];
    }
    ASSERT_EQ(export_starts.size(), 3);
    EXPECT_NE(export_starts[0], QString::fromStdString(exports.string()));
    EXPECT_NE(export_starts[1], QString::fromStdString(exports.string())) << "kept only in the session";
    EXPECT_EQ(export_starts[2], QString::fromStdString(exports.string()));
}

}  // namespace
