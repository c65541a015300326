// The progress window.  The bar is drawn in pixels of picPGB's size; its
// edge is placed in twips first, as the design measures it.
#include "billing/frmWorking.h"

#include <algorithm>
#include <cmath>

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "billing/Billing_Controls.h"
#include "ui/Screen.h"
#include "ui/Twips.h"

namespace QX_Billing {

namespace {

// Paints a progress bar into an image kept in memory and shows a copy of it in a label. The
// constructor sizes that image from the label and fills it with the background colour; each later
// call of Percent paints over the same image and gives the label a new copy.
constexpr int kBar_Width = 4500;   // twips
constexpr int kBar_Height = 330;

}  // namespace

frmWorking::frmWorking(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmWorking"));
    Caption(QStringLiteral("Hourvane Updates"));
    picClock_ = new QLabel(this);
    picClock_->setObjectName(QStringLiteral("picClock"));
    ui::Place(*picClock_, 120, 120, 480, 480);
    QPixmap clock(picClock_->size());
    // A new QPixmap has undefined content, so it is cleared before the clock is drawn.
    clock.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label.
        QPainter painter(&clock);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.setBrush(Qt::white);
        const QRectF face = QRectF(clock.rect()).adjusted(2, 2, -2, -2);
        painter.drawEllipse(face);
        painter.drawLine(face.center(), QPointF(face.center().x(), face.top() + 5));
        painter.drawLine(face.center(), QPointF(face.right() - 7, face.center().y()));
    }
    picClock_->setPixmap(clock);
    picPGB_ = new QLabel(this);
    picPGB_->setObjectName(QStringLiteral("picPGB"));
    ui::Place(*picPGB_, 720, 195, kBar_Width, kBar_Height);
    // Takes the label's size in pixels, so the label has to be placed first.
    surface_ = QImage(picPGB_->size(), QImage::Format_RGB32);
    surface_.fill(controls::Colour(controls::Sys_Colour::Button_Face));
    picPGB_->setPixmap(QPixmap::fromImage(surface_));
    resize(ui::Twips_To_Pixels(5400), ui::Twips_To_Pixels(720));
}

void frmWorking::Percent(std::int16_t& value) {
    const int width_twips = ui::Pixels_To_Twips(picPGB_->width());
    const int width = width_twips / ui::Screen::TwipsPerPixelX();
    const int height = ui::Pixels_To_Twips(picPGB_->height()) / ui::Screen::TwipsPerPixelY();
    value = std::clamp<std::int16_t>(value, 0, 100);
    percent_ = value;
    QPainter painter(&surface_);
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    if (percent_ > 0) {
        // At 15 twips to the pixel the bar is 4500 twips wide, so 50 percent gives 2250 twips and
        // x = 150.
        const int x_twips = static_cast<int>(std::lround(percent_ / 100.0 * width_twips));
        const int x = x_twips / ui::Screen::TwipsPerPixelX();
        // A QRect made from two points includes both corners, hence the -1. At 100 percent x
        // equals width, and this rectangle is empty.
        painter.fillRect(QRect(QPoint(x, 0), QPoint(width - 1, height - 1)), QColor(0x90, 0x90, 0x90));
        painter.fillRect(QRect(0, 0, x, height), QColor(49, 154, 156));
        painter.setPen(QColor(24, 77, 78));
        painter.drawLine(x, 0, x, height);
    }
    const QString text = QString::fromStdString(status_);
    painter.setPen(Qt::black);
    // The text is drawn in black one pixel to the right and down, then in white on top, so the
    // shadow keeps it readable on both bar colours.
    painter.drawText(QRect(QPoint(1, 1), QPoint(width, height)), Qt::AlignCenter, text);
    painter.setPen(Qt::white);
    painter.drawText(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)), Qt::AlignCenter, text);
    painter.end();
    picPGB_->setPixmap(QPixmap::fromImage(surface_));
}

}  // namespace QX_Billing
