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

void Preview_Page::Show_Page(const Page_Setup& setup, const Page* page) {
    setup_ = setup;
    page_ = page;
    Scale(scale_);
    update();
}

void Preview_Page::Scale(double scale) {
    scale_ = scale;
    setFixedSize(static_cast<int>(std::ceil(setup_.Page_Width() * scale_)) + 1,
                 static_cast<int>(std::ceil(setup_.Page_Height() * scale_)) + 1);
    update();
}

void Preview_Page::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!page_) return;
    painter.scale(scale_, scale_);
    Page_Output::Paint(painter, *page_);
}

}  // namespace reports
