// An event filter: a refused key is ignored rather than eaten, so Qt hands
// it on to the window (its default and cancel buttons).
#include "Input_Lock.h"

#include <QKeyEvent>
#include <QWidget>

namespace ui {

Input_Lock::Input_Lock(QWidget& control) : QObject(&control) { control.installEventFilter(this); }

bool Input_Lock::eventFilter(QObject*, QEvent* event) {
    if (!locked_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
            event->ignore();
            return true;
        }
        case QEvent::Wheel:
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return true;
        default: return false;
    }
}

}  // namespace ui
