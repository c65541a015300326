// The result window's printout: the parameters grid as one print job and
// the result grid as a second, sent as one document in the orientation the
// printer dialog left, each page with the window's head and foot.  The
// parameters are page 1; the result's pages are numbered from 2.
//
// Any failure, the dialog's Cancel included, ends the print quietly: what
// was sent stays sent and the profile keeps the orientation written.
#include <vector>

#include <QPainter>
#include <QPrinter>

#include "Client_Session.h"
#include "clsQuickReport.h"
#include "frmQuickReportData.h"
#include "reports/Page_Text.h"
#include "reports/Print_Hooks.h"
#include "reports/Print_Job.h"
#include "reports/Text_Measure.h"
#include "ui/CommonDialog.h"
#include "ui/FlexGrid.h"
#include "vb/Date.h"
#include "vb/Format.h"

namespace {

constexpr int kSide_Margin = 720;
constexpr int kTop_Margin = 1080;  // room for the page's two head lines
constexpr int kBottom_Margin = 720;
constexpr double kSmall_Points = 8;
constexpr double kTitle_Points = 12;
const char* const kOwner_Notice = "For internal use only.";

// A job over a grid's own model with the grid's widths (hidden columns 0).
void Set_Up(reports::Print_Job& job, ui::FlexGrid& grid, bool header, reports::Orientation orientation) {
    std::vector<int> widths;
    for (int c = 0; c < grid.Cols(); ++c) widths.push_back(grid.ColHidden(c) ? 0 : grid.ColWidth(c));
    job.Column_Widths(widths);
    job.Header_Row(header);
    job.Grid_Lines(false);
    job.Orientation(orientation);
    job.Margins(kSide_Margin, kTop_Margin, kSide_Margin, kBottom_Margin);
}

}  // namespace

void frmQuickReportData::cmdPrint_Click() {
    if (!report_) return;
    try {
        if (report_->Orientation() == 0) report_->Orientation(1);
        cdlgPrint_->Orientation(report_->Orientation());
        QPrinter& printer = cdlgPrint_->Printer();
        if (!reports::Ask_Printer(printer, this)) return;
        const int chosen = cdlgPrint_->Orientation();
        if (chosen != report_->Orientation()) report_->Orientation(static_cast<std::int16_t>(chosen));
        const reports::Orientation orientation =
            chosen == 2 ? reports::Orientation::Landscape : reports::Orientation::Portrait;

        reports::Print_Job params(vflxParams_->Model(), QStringLiteral("Hourvane Instant Report"));
        Set_Up(params, *vflxParams_, false, orientation);
        reports::Print_Job data(vflxData_->Model(), QStringLiteral("Hourvane Instant Report"));
        Set_Up(data, *vflxData_, true, orientation);
        const reports::Page_Setup setup = data.Setup();
        const QRectF paper(0, 0, setup.Page_Width(), setup.Page_Height());
        params.On_Page_Start([&](QPainter& painter, const QRectF&, int) { PrintCommonDetails(painter, paper, 1); });
        data.On_Page_Start([&](QPainter& painter, const QRectF&, int page) { PrintCommonDetails(painter, paper, page + 1); });
        reports::Print_Job::Print_To(printer, {&params, &data});
    } catch (...) {
        // Printing ends quietly whatever failed.
    }
}

void frmQuickReportData::PrintCommonDetails(QPainter& painter, const QRectF& page, int p_intPage) {
    reports::Font_Spec small;
    small.family = vflxData_->font().family().toStdString();
    small.points = kSmall_Points;
    reports::Font_Spec title = small;
    title.points = kTitle_Points;
    const QFont small_font = reports::Text_Measure::Qt_Font(small);
    const QFont title_font = reports::Text_Measure::Qt_Font(title);
    using reports::Draw_Page_Text;

    painter.setPen(Qt::black);
    Draw_Page_Text(painter, page, small_font, QStringLiteral("Page %1").arg(p_intPage), page.left(), page.top(),
                   Qt::AlignLeft | Qt::AlignTop);
    const QString printed_by = QStringLiteral("Printed by '") + QString::fromStdString(session_.UserName()) +
                               QStringLiteral("' ") +
                               QString::fromStdString(vb::Format(vb::Variant(vb::Now()), "General Date"));
    Draw_Page_Text(painter, page, small_font, printed_by, page.left(), page.bottom(), Qt::AlignLeft | Qt::AlignBottom);
    Draw_Page_Text(painter, page, small_font, QLatin1String(kOwner_Notice), page.right(), page.bottom(),
                   Qt::AlignRight | Qt::AlignBottom);
    const double line = Draw_Page_Text(painter, page, small_font, QStringLiteral("Hourvane Instant Report"),
                                       page.right(), page.top(), Qt::AlignRight | Qt::AlignTop);
    Draw_Page_Text(painter, page, title_font,
                   QStringLiteral("Instant Report: ") + QString::fromStdString(report_ ? report_->ReportName : std::string()),
                   page.center().x(), page.top() + line, Qt::AlignHCenter | Qt::AlignTop);
}
