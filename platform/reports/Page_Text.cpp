// A page text at its anchor.
#include "Page_Text.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace reports {

// Measures one line in the painter's units, then shifts it from its anchor by that extent and
// draws it. With x 1000 and a width of 300, right alignment starts at 700 and centring at 850. The
// painter keeps the font.
double Draw_Page_Text(QPainter& painter, const QRectF& page, const QFont& font, const QString& text, double x,
                      double y, Qt::Alignment align) {
    painter.setFont(font);
    const QRectF extent = painter.boundingRect(QRectF(0, 0, page.width(), page.height()), Qt::TextSingleLine, text);
    double left = x;
    if (align & Qt::AlignRight)
        left = x - extent.width();
    else if (align & Qt::AlignHCenter)
        left = x - extent.width() / 2;
    const double top = align & Qt::AlignBottom ? y - extent.height() : y;
    painter.drawText(QRectF(left, top, extent.width(), extent.height()), Qt::TextSingleLine, text);
    return extent.height();
}

}  // namespace reports
