// The grid print job: a model's table over pages, the page-start callback,
// page breaks, hidden columns, cell looks, the printer dialog and PDF.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QStandardItemModel>

#include "Report_Test_Support.h"
#include "reports/Print_Job.h"
#include "reports/Printer_Scope.h"
#include "reports/Progress_Responder.h"
#include "testkit/Temp_Folder.h"

namespace {

using reports_test::Page_Texts;
using reports_test::Pdf_Text;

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
    job.On_Page_Start([&](QPainter& painter, const QRectF& body, int page) {
        pages.push_back(page);
        bodies.push_back(body);
        painter.drawText(QRectF(body.left(), body.top(), body.width(), 300), QStringLiteral("Heading %1").arg(page));
    });
    const reports::Page_Set laid = job.Lay_Out();
    ASSERT_GT(laid.pages.size(), 1u);

    const auto pdf = folder.File("tasks.pdf");
    ASSERT_TRUE(job.Print_To_Pdf(QString::fromStdString(pdf.string())));
    ASSERT_EQ(pages.size(), laid.pages.size());
    for (size_t i = 0; i < pages.size(); ++i) EXPECT_EQ(pages[i], static_cast<int>(i + 1));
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
    job.Page_Break_Before(3);
    job.Page_Break_Before(0);  // the first row never opens an empty page
    const reports::Page_Set laid = job.Lay_Out();
    ASSERT_EQ(laid.pages.size(), 2u);
    EXPECT_EQ(Page_Texts(laid.pages[0]), (QStringList{"Task 1", "0:00", "Task 2", "1:00", "Task 3", "2:00"}));
    EXPECT_EQ(Page_Texts(laid.pages[1]).first(), "Task 4");
    EXPECT_EQ(laid.setup.Page_Width(), 16838);

    const auto& ops = laid.pages[0].ops;  // box, text per visible cell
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
    reports::Progress_Responder cancel([](const reports::Progress_State& s) { return s.pages >= 2; });
    EXPECT_FALSE(job.Print_To_Pdf(QString::fromStdString(pdf.string())));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
