// The frame is a QGroupBox; the class gives it the desktop's name.
#include "Frame.h"

namespace ui {

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

}  // namespace ui
