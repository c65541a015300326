// The frame is a QGroupBox; the class gives it the desktop's name.
#include "Frame.h"

#include <QStyle>

#include <algorithm>

namespace ui {

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

// QGroupBox's initStyleOption is protected, so this free function fills the option itself. The
// label and check box flags matter for measuring too, as the style leaves room for the parts it is
// told of.
QStyleOptionGroupBox Frame_Style_Option(const QGroupBox& frame) {
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = frame.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame;
    if (!frame.title().isEmpty()) option.subControls |= QStyle::SC_GroupBoxLabel;
    if (frame.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (frame.isFlat()) option.features |= QStyleOptionFrame::Flat;
    return option;
}

QRect Frame_Inside(const QGroupBox& frame) {
    const QStyleOptionGroupBox option = Frame_Style_Option(frame);
    QRect inside = frame.style()
                       ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &frame)
                       .adjusted(option.lineWidth, option.lineWidth, -option.lineWidth, -option.lineWidth);
    // Some styles draw the top line through the middle of the title. With the inside starting at 8
    // and the contents at 16, the top becomes 16; the bottom edge stays put.
    inside.setTop(std::max(inside.top(), frame.contentsRect().top()));
    return inside;
}

}  // namespace ui
