// The viewer's print: the week as a table through the print engine's print
// job, with the heading row, the lines and the two total rows, their borders
// and backgrounds, and a head and foot drawn at every page start.
//
// The table is a copy of the grid's rows, so the screen grid never takes a
// print layout and a failed print cannot leave it in one.  Every failure
// is reported except the printer dialog's Cancel, which prints nothing.
#include <cmath>
#include <memory>
#include <vector>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QStandardItemModel>

#include "Client_Session.h"
#include "Client_Trap.h"
#include "frmTimesheetView.h"
#include "reports/Page_Text.h"
#include "reports/Print_Job.h"
#include "reports/Text_Measure.h"
#include "services/masterdata/clsResource.h"
#include "ui/FlexGrid.h"
#include "ui/Grid_Column.h"
#include "ui/TextBox.h"
#include "vb/Format.h"

namespace {

constexpr int kSide_Margin = 600;
constexpr int kTop_Margin = 1440;     // the grid print's inch, room for the head
constexpr int kBottom_Margin = 1440;  // and for the foot
constexpr int kPrint_Row_Height = 330;
constexpr double kSmall_Points = 8;
constexpr double kDetail_Points = 14;
const char* const kOwner_Notice = "For internal use only.";

using reports::Border_Bottom;
using reports::Border_Left;
using reports::Border_Right;
using reports::Border_Top;

Qt::Alignment Alignment_Of(int grid_alignment) {
    switch (grid_alignment) {
        case ui::grdAlignCentre:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        case ui::grdAlignRight:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// The printout's table: rows 0 to R - 1 as the grid shows them, then the
// standard and overtime rows with their labels in the last text column.
std::unique_ptr<QStandardItemModel> Print_Table(const ui::FlexGrid& grid, const ui::FlexGrid& totals, int row_count,
                                                int first_day) {
    const int cols = grid.Cols();
    const int R = row_count;
    auto model = std::make_unique<QStandardItemModel>(R + 2, cols);
    const QFont font = grid.font();
    const QColor window = QApplication::palette().color(QPalette::Window);
    auto put = [&](int r, int c, const QString& text, Qt::Alignment align, int borders) {
        auto* item = new QStandardItem(text);
        item->setTextAlignment(align);
        item->setFont(font);
        item->setData(borders, reports::Print_Job::Border_Role);
        if (r >= R) item->setBackground(window);
        model->setItem(r, c, item);
    };
    for (int r = 0; r < R; ++r) {
        for (int c = 0; c < cols; ++c) {
            int borders = 0;
            if (c == 0) {
                if (r == 0)
                    borders = Border_Left | Border_Top | Border_Right | Border_Bottom;
                else
                    borders = Border_Left | Border_Right;
            } else if (r == 0) {
                borders = Border_Top | Border_Right | Border_Bottom;
            } else {
                borders = Border_Right;
            }
            const Qt::Alignment align =
                r == 0 ? (Qt::AlignBottom | (c >= first_day || c == 0 ? Qt::AlignHCenter : Qt::AlignLeft))
                       : Alignment_Of(grid.Model().Column(c).Alignment);
            put(r, c, grid.TextMatrix(r, c), align, borders);
        }
    }
    const QString labels[2] = {QStringLiteral("Standard Hours:"), QStringLiteral("Overtime Hours:")};
    for (int t = 0; t < 2; ++t) {
        const int r = R + t;
        for (int c = 0; c < cols; ++c) {
            int borders = 0;
            QString text;
            Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter;
            if (c < first_day - 1) {
                borders = t == 0 ? Border_Top : 0;
            } else if (c == first_day - 1) {
                borders = (t == 0 ? Border_Top : 0) | Border_Right;
                text = labels[t];
                align = Qt::AlignRight | Qt::AlignVCenter;
            } else {
                borders = Border_Top | Border_Right | Border_Bottom;
                text = totals.TextMatrix(t, c - first_day + 1);
            }
            put(r, c, text, align, borders);
        }
    }
    return model;
}

}  // namespace

void frmTimesheetView::cmdPrint_Click() {
    bool printed = false;
    Client_Trap(".frmTimesheetView.cmdPrint_Click", [&] { printed = m_Print_Week(); });
    // The week is loaded again, as after the desktop's print.
    if (printed && resource_) DisplayTimeSheet(resource_->ResourceID, false, week_);
}

bool frmTimesheetView::m_Print_Week() {
    const int first_day = first_day_col_;
    const std::unique_ptr<QStandardItemModel> table = Print_Table(*vflxTimesheet_, *vflxTotals_, row_count_, first_day);
    reports::Print_Job job(*table, QStringLiteral("Hourvane Resource Timesheet"));
    job.Header_Row(false);
    job.Orientation(reports::Orientation::Landscape);
    job.Margins(kSide_Margin, kTop_Margin, kSide_Margin, kBottom_Margin);
    const std::unique_ptr<QPrinter> printer = job.Choose_Printer(this);
    if (!printer) return false;

    // The text columns share what the page has beyond the grid's width;
    // the divisor is the first day's column, as designed.
    const reports::Page_Setup setup = job.Setup();
    const int grid_width = vflxTimesheet_->ColPos(vflxTimesheet_->Cols());
    const int extra = static_cast<int>(
        std::lround(((setup.Page_Width() - 750) * 0.95 - grid_width) / static_cast<double>(first_day)));
    std::vector<int> widths;
    for (int c = 0; c < vflxTimesheet_->Cols(); ++c)
        widths.push_back(vflxTimesheet_->ColWidth(c) + (c >= 1 && c < first_day ? extra : 0));
    job.Column_Widths(widths);
    // The heading's band as on the screen; printed lines a little higher
    // than the screen's, room for the text between its borders.
    std::vector<int> heights{vflxTimesheet_->RowHeight(0)};
    heights.resize(static_cast<size_t>(row_count_ + 2), kPrint_Row_Height);
    job.Row_Heights(heights);
    job.On_Page_Start([&](QPainter& painter, const QRectF&, int page) {
        PrintCommonDetails(painter, QRectF(0, 0, setup.Page_Width(), setup.Page_Height()), page);
    });
    return job.Print_To(*printer);
}

void frmTimesheetView::PrintCommonDetails(QPainter& painter, const QRectF& page, int p_intPage) {
    reports::Font_Spec small;
    small.family = vflxTimesheet_->font().family().toStdString();
    small.points = kSmall_Points;
    reports::Font_Spec detail = small;
    detail.points = kDetail_Points;
    const QFont small_font = reports::Text_Measure::Qt_Font(small);
    const QFont detail_font = reports::Text_Measure::Qt_Font(detail);

    auto draw = [&](const QFont& font, const QString& text, double x, double y, Qt::Alignment align) {
        return reports::Draw_Page_Text(painter, page, font, text, x, y, align);
    };
    painter.setPen(Qt::black);
    const double title_height = draw(small_font, QStringLiteral("Page %1").arg(p_intPage), page.left(), page.top(),
                                     Qt::AlignLeft | Qt::AlignTop);
    draw(small_font, QStringLiteral("Hourvane Resource Timesheet"), page.right(), page.top(),
         Qt::AlignRight | Qt::AlignTop);
    const QString gap(8, QLatin1Char(' '));
    const QString line = QStringLiteral("Resource:") + txtResource_->text() + gap + QStringLiteral("Date:") +
                         txtDate_->text() + gap + QStringLiteral("Status:") + txtStatus_->text();
    draw(detail_font, line, page.center().x(), page.top() + 2 * title_height, Qt::AlignHCenter | Qt::AlignTop);
    const QString printed_by = QStringLiteral("Printed by '") + QString::fromStdString(session_.UserName()) +
                               QStringLiteral("' ") +
                               QString::fromStdString(vb::Format(vb::Variant(vb::Now()), "General Date"));
    draw(small_font, printed_by, page.left(), page.bottom(), Qt::AlignLeft | Qt::AlignBottom);
    draw(small_font, QLatin1String(kOwner_Notice), page.right(), page.bottom(), Qt::AlignRight | Qt::AlignBottom);
}
