// One event filter on the control: it sees focus and keys before the
// control's own handlers, so a KeyDown handler can still keep a key away.
#include "Control_Events.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "Key_Codes.h"

namespace ui {

Control_Events::Control_Events(QWidget& control) : QObject(&control), control_(control) {
    setObjectName(QStringLiteral("Control_Events"));
    control.installEventFilter(this);
}

Control_Events* Control_Events::Of(QWidget* control) {
    return control ? control->findChild<Control_Events*>(QStringLiteral("Control_Events"), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

void Control_Events::Release(QWidget& control) {
    if (Control_Events* events = Of(&control)) {
        control.removeEventFilter(events);
        delete events;
    }
}

bool Control_Events::Key_Down(QKeyEvent& event) {
    raised_for_ = &event;
    auto code = static_cast<std::int16_t>(Vb_Key_Code(event));
    emit KeyDown(code, static_cast<std::int16_t>(Vb_Shift(event.modifiers())));
    return code != 0 || Key_Ascii(event).has_value();
}

bool Control_Events::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &control_) return false;
    switch (event->type()) {
        case QEvent::FocusIn: {
            // Coming back from another window or a popup is no move
            // between controls; the first focus in a new window is one.
            const bool returning = away_;
            away_ = false;
            if (!returning) emit GotFocus();
            return false;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            away_ = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
            if (!away_) emit LostFocus();
            return false;
        }
        case QEvent::KeyPress: {
            auto& key = static_cast<QKeyEvent&>(*event);
            if (Is_Tab_Move(key)) return false;
            if (raised_for_ == event) {
                raised_for_ = nullptr;
                return false;
            }
            if (Key_Down(key)) {
                raised_for_ = nullptr;
                return false;
            }
            raised_for_ = nullptr;
            key.accept();
            return true;
        }
        case QEvent::KeyRelease: {
            auto& key = static_cast<QKeyEvent&>(*event);
            if (key.isAutoRepeat() || Is_Tab_Move(key)) return false;
            auto code = static_cast<std::int16_t>(Vb_Key_Code(key));
            emit KeyUp(code, static_cast<std::int16_t>(Vb_Shift(key.modifiers())));
            if (code != 0) return false;
            key.accept();
            return true;
        }
        default: return false;
    }
}

}  // namespace ui
