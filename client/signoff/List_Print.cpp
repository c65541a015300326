// The list printout.  Every measure is a whole number of twips, as the
// printer's coordinates were; texts are measured in the printer's fonts
// (a font sized in twips measures in twips on any device).
#include "List_Print.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <QPrinter>

#include <cmath>
#include <memory>
#include <vector>

#include "Client_Trap.h"
#include "reports/Page_Output.h"
#include "reports/Print_Hooks.h"
#include "reports/Progress.h"
#include "reports/Text_Measure.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/Screen.h"
#include "vb/Convert.h"

namespace List_Print {

namespace {

// Lays a list out as pages of drawing operations and sends them to the default printer.
// PrintListView reads the printer's page layout and passes the printable size and its corner to
// Lay_Out, whose Page_Set then goes to Page_Output::Print. Lay_Out fixes the column edges first,
// then draws the title, the header and the rows through a Sheet. The Sheet adds the origin to each
// position and draws on the last page, so a page must be finished, foot included, before New_Page
// is called.
long Whole(double twips) { return vb::CLng(vb::Variant(twips)); }

// What the printer's Print and Line statements drew, as page operations.
class Sheet {
public:
    // The first page is opened here, so Page() has a page to return before anything is drawn.
    Sheet(QPointF origin, reports::Page_Set& pages) : origin_(origin), pages_(pages) { New_Page(); }

    void New_Page() { pages_.pages.emplace_back(); }

    double Width(const reports::Font_Spec& font, const QString& text) {
        return Metrics(font).horizontalAdvance(text);
    }
    double Height(const reports::Font_Spec& font) { return Metrics(font).height(); }

    void Text(const reports::Font_Spec& font, double x, double y, const QString& text) {
        reports::Draw_Op op;
        op.kind = reports::Draw_Op::Kind::Text;
        // The rectangle is just as large as the measured text, so with left and top alignment the
        // text starts exactly at x, y.
        op.rect = QRectF(origin_.x() + x, origin_.y() + y, Width(font, text), Height(font));
        op.text = text;
        op.font = font;
        op.flags = Qt::AlignLeft | Qt::AlignTop;
        Page().ops.push_back(std::move(op));
    }
    // A box from corner to corner: filled without a border, or outlined.
    void Box(double x1, double y1, double x2, double y2, const QColor& colour, bool filled) {
        reports::Draw_Op op;
        op.kind = reports::Draw_Op::Kind::Box;
        op.rect = QRectF(QPointF(origin_.x() + x1, origin_.y() + y1), QPointF(origin_.x() + x2, origin_.y() + y2));
        if (filled) {
            op.fill = colour;
            op.pen_width = 0;
        } else {
            op.colour = colour;
            op.pen_width = kPixel;
        }
        Page().ops.push_back(std::move(op));
    }

private:
    // Looked up at each call, so drawing follows New_Page without a kept reference that a growing
    // page list could leave dangling.
    reports::Page& Page() { return pages_.pages.back(); }
    // Fonts are measured again for each cell, so each one's metrics are made once and found by
    // comparing specs. The unique_ptr keeps a returned reference good when the vector grows.
    const QFontMetricsF& Metrics(const reports::Font_Spec& font) {
        for (const auto& [spec, metrics] : metrics_)
            if (spec == font) return *metrics;
        metrics_.emplace_back(font, std::make_unique<QFontMetricsF>(reports::Text_Measure::Qt_Font(font)));
        return *metrics_.back().second;
    }

    QPointF origin_;
    reports::Page_Set& pages_;
    std::vector<std::pair<reports::Font_Spec, std::unique_ptr<QFontMetricsF>>> metrics_;
};

struct Cell_Column {
    long left = 0;
    long right = 0;
    long width = 0;  // the printed width
    int alignment = 0;
};

// The text's left edge in its cell, by the column's alignment.
double Text_Left(const Cell_Column& c, double text_width) {
    // Right aligned, with a margin of 5 pixels or 75 twips: a right edge at 2000 and a text 600
    // wide give 2000 - 75 - 600 = 1325.
    if (c.alignment == 1) return c.right - 5 * kPixel - text_width;
    if (c.alignment == 2) return c.left + (c.width - text_width) / 2;
    return c.left + 5 * kPixel;
}

}  // namespace

reports::Page_Set Lay_Out(const ui::ListItems& items, const QString& title, QSizeF printable, QPointF origin) {
    reports::Page_Set pages;
    pages.title = title;
    Sheet sheet(origin, pages);
    const double page_width = printable.width();
    const double page_height = printable.height();

    reports::Font_Spec font;
    font.points = kPrinter_Font_Points;
    double list_width = 0;
    for (int c = 1; c <= items.Columns_Count(); ++c) list_width += items.Column_At(c).width;
    // The columns together fill 90% of the page width: 10000 twips of page and 8000 of list give
    // 1.125. A list without width gets 0 instead of a division by zero.
    const double scale = list_width > 0 ? 0.9 * page_width / list_width : 0;
    // This comes to 2.5% of the page width, 250 twips on a page of 10000.
    const long left = Whole((page_width - 0.95 * page_width) / 2);

    long top = 0;
    if (!title.isEmpty()) {
        reports::Font_Spec heading = font;
        heading.points = kTitle_Font_Points;
        heading.underline = true;
        sheet.Text(heading, page_width / 2 - sheet.Width(heading, title) / 2, 0, title);
        top = Whole(2 * sheet.Height(heading));
    }
    // The top of the foot line, three rows or 765 twips above the bottom of the printable area.
    const long last_line = Whole(page_height - 3 * kRow_Height);

    std::vector<Cell_Column> columns;
    long x = left;
    for (int c = 1; c <= items.Columns_Count(); ++c) {
        const ui::ListItems::Column& column = items.Column_At(c);
        Cell_Column cell;
        cell.left = x;
        cell.width = Whole(column.width * scale);
        cell.right = Whole(x + column.width * scale);
        cell.alignment = column.alignment;
        columns.push_back(cell);
        // The next column starts at this rounded edge, so neighbours share it and leave no gap.
        x = cell.right;
    }

    // The text's top: centred in the row, one pixel low.
    auto text_top = [&](long row_top, const reports::Font_Spec& f) {
        return row_top + (kRow_Height - sheet.Height(f)) / 2 + kPixel;
    };

    reports::Font_Spec bold = font;
    bold.bold = true;
    const QPalette palette = QGuiApplication::palette();
    const QColor shadow = palette.color(QPalette::Dark);
    const QColor face = palette.color(QPalette::Button);
    for (int c = 1; c <= items.Columns_Count(); ++c) {
        const Cell_Column& cell = columns[static_cast<size_t>(c - 1)];
        const long y1 = top;
        const long y2 = top + kRow_Height;
        // The order of the four boxes makes the raised look: each covers part of the one before,
        // which leaves a light edge at the left and top and a dark one at the right and bottom.
        sheet.Box(cell.left, y1, cell.right, y2, shadow, true);
        sheet.Box(cell.left, y1, cell.right - kPixel, y2, QColor(245, 245, 245), true);
        sheet.Box(cell.left + kPixel, y1 + kPixel, cell.right, y2, shadow, true);
        sheet.Box(cell.left + kPixel, y1 + kPixel, cell.right - kPixel, y2 - kPixel, face, true);
        const QString& caption = items.Column_At(c).text;
        sheet.Text(bold, Text_Left(cell, sheet.Width(bold, caption)), text_top(top, bold), caption);
    }

    int page = 0;
    auto page_foot = [&] {
        ++page;
        const QString text = QStringLiteral("Page %1").arg(page);
        sheet.Text(font, page_width / 2 - sheet.Width(font, text) / 2, last_line, text);
    };
    const QColor outline = QColor::fromRgb(1, 0, 0);
    long row_top = top;
    for (int i = 1; i <= items.Count(); ++i) {
        // row_top is still the previous row's top, or the header's. With last_line at 14235 the
        // limit is 13725: a row may start there and end at 13980, one row clear of the foot. On a
        // new page the row stands at top itself, as the header is drawn on the first page only.
        if (row_top + kRow_Height > last_line - 2 * kRow_Height) {
            page_foot();
            sheet.New_Page();
            row_top = top;
        } else {
            row_top += kRow_Height;
        }
        const ui::ListItem& item = items.Item(i);
        for (int c = 1; c <= items.Columns_Count(); ++c) {
            const Cell_Column& cell = columns[static_cast<size_t>(c - 1)];
            QString text = item.Column_Text(c - 1);
            bool shortened = false;
            // Drops one character at a time until the text is narrower than the cell less 75
            // twips, so below 925 in a cell of 1000. The empty test ends the loop where not even
            // one character fits.
            while (!text.isEmpty() && sheet.Width(font, text) >= cell.width - 5 * kPixel) {
                text.chop(1);
                shortened = true;
            }
            if (shortened) text += QStringLiteral("...");
            sheet.Box(cell.left, row_top, cell.left + cell.width, row_top + kRow_Height, outline, false);
            sheet.Text(font, Text_Left(cell, sheet.Width(font, text)), text_top(row_top, font), text);
        }
    }
    // The last page gets its foot here, and so does the single page of an empty list.
    page_foot();
    return pages;
}

bool PrintListView(ui::ListView& list, const QString& title, const std::string& place) {
    bool printed = false;
    Client_Trap(place, [&] {
        ui::Hourglass hourglass;
        const std::unique_ptr<QPrinter> printer = reports::Default_Printer();
        // The printer's coordinates start at the printable area's corner.
        const QPageLayout layout = printer->pageLayout();
        const QRectF area = layout.paintRect(QPageLayout::Point);
        // Qt gives points and the layout works in twips, 20 to the point, so 595 points become
        // 11900.
        reports::Page_Set pages = Lay_Out(list.ListItems(), title, area.size() * 20, area.topLeft() * 20);
        // QPageSize describes the paper upright even for a landscape layout, so the orientation is
        // passed on separately.
        const QSizeF upright = layout.pageSize().size(QPageSize::Point) * 20;
        pages.setup.paper.clear();
        pages.setup.width = static_cast<int>(std::lround(upright.width()));
        pages.setup.height = static_cast<int>(std::lround(upright.height()));
        pages.setup.orientation = layout.orientation() == QPageLayout::Landscape ? reports::Orientation::Landscape
                                                                                  : reports::Orientation::Portrait;
        // No margins are set, because Lay_Out has already added the printable area's corner to
        // each position.
        pages.setup.left = pages.setup.top = pages.setup.right = pages.setup.bottom = 0;
        reports::Progress progress(title);
        reports::Page_Output::Print(pages, *printer, progress);
        // Reached only when nothing above threw, so a trapped error leaves the result false.
        printed = true;
    });
    return printed;
}

}  // namespace List_Print
