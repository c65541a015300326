// Painting pages on QPainter devices.
#include "Page_Output.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include "Report_Errors.h"
#include "Saved_File.h"
#include "Text_Measure.h"

namespace reports {

// Replays the drawing operations of laid-out pages on a QPainter in list order, so later ones
// cover earlier ones. Print and Write_Pdf each set up a device, begin a painter on it and hand
// both to Paint_All, which scales twips to the device's dots and has each page painted, the
// page-start callback first. Write_Pdf_File wraps Write_Pdf in a file that takes its name only on
// commit. The page layout has to be set before the painter begins, as that starts the first page.
void Page_Output::Paint(QPainter& painter, const Page& page) {
    for (const Draw_Op& op : page.ops) {
        switch (op.kind) {
            case Draw_Op::Kind::Text:
                if (op.text.isEmpty()) break;
                painter.setFont(Text_Measure::Qt_Font(op.font));
                painter.setPen(op.colour);
                painter.drawText(op.rect, op.flags | Qt::TextDontClip, op.text);
                break;
            case Draw_Op::Kind::Line:
                if (op.pen_width <= 0) break;
                painter.setPen(QPen(op.colour, op.pen_width));
                painter.drawLine(op.rect.topLeft(), op.rect.bottomRight());
                break;
            case Draw_Op::Kind::Box: {
                // The fill goes first, so it cannot cover the inner half of the border strokes.
                if (op.fill.isValid()) painter.fillRect(op.rect, op.fill);
                if (op.pen_width <= 0 || !op.borders) break;
                painter.setPen(QPen(op.colour, op.pen_width));
                const QRectF& r = op.rect;
                if (op.borders == Border_All) {
                    painter.setBrush(Qt::NoBrush);
                    painter.drawRect(r);
                    break;
                }
                // The sides are bits: 5 draws the left (1) and the right (4).
                if (op.borders & Border_Left) painter.drawLine(r.topLeft(), r.bottomLeft());
                if (op.borders & Border_Top) painter.drawLine(r.topLeft(), r.topRight());
                if (op.borders & Border_Right) painter.drawLine(r.topRight(), r.bottomRight());
                if (op.borders & Border_Bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
                break;
            }
        }
    }
}

void Page_Output::Paint(QPainter& painter, const Page_Set& pages, int number, const Page_Start& start) {
    if (number < 1 || number > static_cast<int>(pages.pages.size())) return;
    if (start) {
        // The restore keeps the callback's pen, font or transform from leaking into the page's
        // operations.
        painter.save();
        painter.setPen(Qt::black);  // every device starts the heading alike
        start(painter, pages.setup.Body(), number);
        painter.restore();
    }
    Paint(painter, pages.pages[static_cast<size_t>(number - 1)]);
}

void Page_Output::Paint_All(const Page_Set& pages, QPagedPaintDevice& device, QPainter& painter, double dpi,
                            Progress& progress, const Page_Start& start) {
    // At 600 dpi the scale is about 0.417, so a 720-twip margin ends at dot 300.
    const double scale = dpi / 1440.0;
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        progress.Page_Written(static_cast<long>(i + 1));
        // Beginning the painter already opened page one; asking here for it too would put a blank
        // page in front.
        if (i > 0) device.newPage();
        // Without the save and restore, each page's scale would multiply the one before.
        painter.save();
        painter.scale(scale, scale);
        Paint(painter, pages, static_cast<int>(i + 1), start);
        painter.restore();
    }
}

void Page_Output::Print(const Page_Set& pages, QPrinter& printer, Progress& progress, const Page_Start& start) {
    // Full page puts the origin at the paper's corner, where the twips are measured from, not at
    // the printable area's.
    printer.setFullPage(true);
    printer.setPageLayout(Qt_Page_Layout(pages.setup));
    if (!pages.title.isEmpty()) printer.setDocName(pages.title);
    QPainter painter;
    if (!painter.begin(&printer))
        Raise_Report_Error(errCannotWrite, "Page_Output.Print",
                           "The printer " + printer.printerName().toStdString() + " could not be started.");
    try {
        Paint_All(pages, printer, painter, printer.resolution(), progress, start);
    } catch (const Run_Cancelled&) {
        printer.abort();
        throw;
    }
    painter.end();
}

void Page_Output::Write_Pdf(const Page_Set& pages, QIODevice& device, Progress& progress, const Page_Start& start) {
    QPdfWriter writer(&device);
    // One dot per twip, matching the 1440 handed to Paint_All.
    writer.setResolution(1440);
    writer.setPageLayout(Qt_Page_Layout(pages.setup));
    writer.setTitle(pages.title);
    writer.setCreator(QStringLiteral("Hourvane"));
    QPainter painter;
    if (!painter.begin(&writer))
        Raise_Report_Error(errCannotWrite, "Page_Output.Write_Pdf", "The PDF document could not be started.");
    Paint_All(pages, writer, painter, 1440, progress, start);
    painter.end();
}

void Page_Output::Write_Pdf_File(const Page_Set& pages, const QString& file, Progress& progress,
                                 const Page_Start& start) {
    QSaveFile out(file);
    const auto cannot_write = [&] {
        Raise_Report_Error(errCannotWrite, "Page_Output.Write_Pdf_File",
                           "The pages cannot be written to " + file.toStdString() + ": " +
                               out.errorString().toStdString());
    };
    if (!Open_Saved_File(out)) cannot_write();
    Write_Pdf(pages, out, progress, start);
    // An exception from Write_Pdf skips the commit, and QSaveFile then discards what was written.
    if (!out.commit()) cannot_write();
}

}  // namespace reports
