// Painting the previewed page: white paper with a thin edge, drawn by the
// same painter code as the printer and the PDF file.
#include "Preview_Page.h"

#include <cmath>

#include <QPainter>

#include "Page_Output.h"

namespace reports {

Preview_Page::Preview_Page(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picPage"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Preview_Page::Show_Page(const Page_Set& pages, int number) {
    pages_ = &pages;
    number_ = number;
    Scale(scale_);
    update();
}

void Preview_Page::Scale(double scale) {
    scale_ = scale;
    const Page_Setup setup = pages_ ? pages_->setup : Page_Setup();
    setFixedSize(static_cast<int>(std::ceil(setup.Page_Width() * scale_)) + 1,
                 static_cast<int>(std::ceil(setup.Page_Height() * scale_)) + 1);
    update();
}

void Preview_Page::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!pages_) return;
    painter.scale(scale_, scale_);
    Page_Output::Paint(painter, *pages_, number_, start_);
}

}  // namespace reports
