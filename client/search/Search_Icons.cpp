// Small pictures drawn here: a coloured tile with the kind's letter, grey
// for an inactive record, so the lists read at a glance without files.
#include "Search_Icons.h"

#include <QPainter>
#include <QPixmap>

#include "ui/ImageList.h"
#include "ui/ListView.h"

namespace Search_Icons {

namespace {

// The 13-pixel square starts at 1.5, so its one-pixel outline covers whole pixels and leaves a
// clear margin of one pixel all round.
QIcon Tile(QColor colour, QChar letter) {
    QPixmap picture(16, 16);
    // A new pixmap's content is undefined, so the corners outside the tile would show garbage
    // without this fill.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QFont font = painter.font();
    // Sized in pixels and not in points, so the letter fits the 16-pixel tile whatever the
    // screen's resolution.
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
    return QIcon(picture);
}

const QColor kInactive(0x9a, 0x9a, 0x9a);

}  // namespace

void Fill(ui::ImageList& images) {
    struct Kind {
        const char* key;
        const char* inactive_key;
        QColor colour;
        QChar letter;
    };
    // Both keys are written out because GlobalInactive does not follow the pattern of the others.
    // Phase takes H, as Project has the P. Global and ResourceGroups share G and differ by colour,
    // so their inactive tiles look alike.
    const Kind kinds[] = {
        {"Client", "InactiveClient", QColor(0x2b, 0x6c, 0xb0), 'C'},
        {"Project", "InactiveProject", QColor(0x2f, 0x8f, 0x4e), 'P'},
        {"Phase", "InactivePhase", QColor(0xc0, 0x7a, 0x12), 'H'},
        {"Global", "GlobalInactive", QColor(0x7b, 0x4f, 0xa8), 'G'},
        {"Task", "InactiveTask", QColor(0xb0, 0x3a, 0x2e), 'T'},
        {"Resource", "InactiveResource", QColor(0x1f, 0x8a, 0x8a), 'R'},
        {"ResourceGroups", "InactiveResourceGroups", QColor(0x4a, 0x5a, 0x9c), 'G'},
        {"User", "InactiveUser", QColor(0x5d, 0x6d, 0x7e), 'U'},
    };
    for (const Kind& kind : kinds) {
        images.Add(QString::fromLatin1(kind.key), Tile(kind.colour, kind.letter));
        images.Add(QString::fromLatin1(kind.inactive_key), Tile(kInactive, kind.letter));
    }
    ui::ListView::Add_Sort_Icons(images);
}

QIcon View_Tree() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.drawLine(4, 4, 4, 12);
    painter.drawLine(4, 8, 9, 8);
    painter.drawLine(4, 12, 9, 12);
    // The boxes are painted after the lines and cover their ends. The branches at 8 and 12 meet
    // the middle of the two lower boxes, which start at 6 and 10 and are 4 high.
    painter.fillRect(2, 2, 5, 4, QColor(0x2b, 0x6c, 0xb0));
    painter.fillRect(9, 6, 5, 4, QColor(0x2f, 0x8f, 0x4e));
    painter.fillRect(9, 10, 5, 4, QColor(0x2f, 0x8f, 0x4e));
    return QIcon(picture);
}

QIcon Auto_Search() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.drawEllipse(QRectF(2, 2, 8, 8));
    // The lens has its centre at 6 and a radius of 4, so its rim crosses the diagonal near 8.8 and
    // the handle starts right at it.
    painter.drawLine(QPointF(9, 9), QPointF(14, 14));
    painter.setPen(QPen(QColor(0xc0, 0x7a, 0x12), 1.5));
    painter.drawLine(QPointF(11, 1), QPointF(11, 5));
    painter.drawLine(QPointF(9, 3), QPointF(13, 3));
    return QIcon(picture);
}

}  // namespace Search_Icons
