/*
 * Paints 16 by 16 pixel icons at run time: one shared routine fills a disc or a rounded box and
 * centres a short white text on it, and the public functions supply the colour, the text and the
 * shape.
 */
#include "Expense_Icons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace Expense_Icons {

namespace {

QIcon Drawn(const QColor& colour, const QString& text, bool disc) {
    QPixmap picture(16, 16);
    // A new pixmap starts with undefined pixels, which would show around the shape.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(colour.darker(150));
    if (disc)
        painter.drawEllipse(1, 1, 14, 14);
    else
        painter.drawRoundedRect(1, 2, 14, 12, 2, 2);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return QIcon(picture);
}

}  // namespace

QIcon Group() { return Drawn(QColor(0x2e, 0x7d, 0x32), QStringLiteral("G"), false); }
QIcon Category() { return Drawn(QColor(0x15, 0x65, 0xc0), QStringLiteral("C"), false); }
QIcon State(const QColor& colour, const QString& text) { return Drawn(colour, text, true); }

}  // namespace Expense_Icons
