// The progress window's layout, in the twips it was drawn in, and its clock
// picture, drawn here rather than shipped as an image file.
#include "frmInstaller.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "modInstaller.h"
#include "ui/Twips.h"

namespace {

QPixmap Clock_Picture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face(1.5, 1.5, size - 3.0, size - 3.0);
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(QColor(255, 252, 235));
    painter.drawEllipse(face);
    const QPointF centre = face.center();
    painter.save();
    painter.translate(centre);
    for (int hour = 0; hour < 12; ++hour) {
        painter.drawLine(QPointF(0, -face.height() / 2 + 2), QPointF(0, -face.height() / 2 + (hour % 3 ? 3.5 : 5.5)));
        painter.rotate(30);
    }
    painter.restore();
    painter.setPen(QPen(QColor(20, 20, 20), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, centre + QPointF(0, -face.height() * 0.3));   // hour hand at twelve
    painter.drawLine(centre, centre + QPointF(face.width() * 0.38, 0));    // minute hand at three
    painter.setPen(QPen(QColor(180, 30, 30), 1.0));
    painter.drawLine(centre, centre + QPointF(-face.width() * 0.2, face.height() * 0.3));
    return picture;
}

}  // namespace

frmInstaller::frmInstaller(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("frmInstaller"));
    Caption(QStringLiteral("Quorlex Installer"));
    setFixedSize(ui::Twips_To_Pixels(7335), ui::Twips_To_Pixels(495));

    picClock = new QLabel(this);
    picClock->setObjectName(QStringLiteral("picClock"));
    ui::Place(*picClock, 165, 7, 480, 480);
    picClock->setPixmap(Clock_Picture(ui::Twips_To_Pixels(480)));

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    ui::Place(*lblStatus, 840, 135, 6375, 255);
    Status(QStringLiteral("Checking for updates..."));
}

void frmInstaller::ApplicationName(const QString& name) {
    application_name_ = name;
    Caption(name + QStringLiteral(" Installer"));
}

// The status texts end in a line break.  The label is one line high, and a
// label given two lines centres both in it, cutting each in half; it shows
// the first line only, while Status keeps the text as it was set.
void frmInstaller::Status(const QString& text) {
    status_ = text;
    lblStatus->setText(text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')));
    emit StatusChanged(text);
}

QString frmInstaller::Status() const { return status_; }

void frmInstaller::Form_Activate() {
    if (activated_) return;
    activated_ = true;
    modInstaller::Pause();
}
