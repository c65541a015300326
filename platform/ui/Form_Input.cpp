// The form's part in keys and focus moves, as an application event filter:
// it sees a key before the control it is for, and a control's loss of the
// focus before the control does, which is when the desktop raised the
// form's key events and the Validate event.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "Control_Events.h"
#include "Form.h"
#include "Key_Codes.h"
#include "Validation.h"

namespace ui {

namespace {

// Whether a widget takes the focus itself when its access key is pressed.
bool Takes_Focus(const QWidget& widget) { return (widget.focusPolicy() & Qt::TabFocus) != 0; }

}  // namespace

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
        case QEvent::KeyPress:
            return key_preview_ && !retyping_ && Owns(&widget) && Preview_Key(widget, static_cast<QKeyEvent&>(*event));
        case QEvent::KeyRelease:
            return key_preview_ && Owns(&widget) && Preview_Key_Up(widget, static_cast<QKeyEvent&>(*event));
        case QEvent::FocusIn:
            return restoring_ && Owns(&widget);
        case QEvent::FocusOut:
            if (!Owns(&widget)) return false;
            return restoring_ || Focus_Leaving(widget, static_cast<QFocusEvent&>(*event));
        case QEvent::Shortcut: {
            // An access key moves the focus and presses the button at once;
            // the move must be allowed before the press.
            QWidget* focused = QApplication::focusWidget();
            if (!Owns(&widget) || !Owns(focused) || !Takes_Focus(widget) || focused == &widget) return false;
            QWidget& from = Validating_Control(*focused, *this);
            if (!Validate_Move(from, widget)) return true;
            validated_ = &from;
            QTimer::singleShot(0, this, [this] { validated_ = nullptr; });
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The click whose focus move was refused does not land either.
            if (refused_ && (refused_ == &widget || refused_->isAncestorOf(&widget))) {
                refused_ = nullptr;
                dropped_press_ = &widget;
                return true;
            }
            // A new press ends the dropped click, whose release may never
            // have come (let go while the check's message was up).
            dropped_press_ = nullptr;
            return false;
        case QEvent::MouseButtonRelease:
            // Nor does its release: a view still holding an earlier press
            // on the same item would take it for a click.
            if (dropped_press_ == &widget) {
                dropped_press_ = nullptr;
                return true;
            }
            return false;
        default: return false;
    }
}

// A key for the control with the focus (or, when none of ours has it, for
// the control it was sent to): the form's KeyDown, the control's KeyDown,
// the form's KeyPress, then the control itself with its KeyPress.
bool Form::Preview_Key(QWidget& target, QKeyEvent& event) {
    QWidget* focused = QApplication::focusWidget();
    if (Owns(focused) ? &target != focused : previewed_ == &event) return false;  // on its way up
    previewed_ = &event;
    if (Is_Tab_Move(event)) return false;  // moving between controls is no key for the form

    auto code = static_cast<std::int16_t>(Vb_Key_Code(event));
    Form_KeyDown(code, static_cast<std::int16_t>(Vb_Shift(event.modifiers())));
    const bool types = Key_Ascii(event).has_value();
    if (code == 0 && !types) {
        event.accept();
        return true;
    }
    Control_Events* events = Control_Events::Of(&target);
    if (events) {
        // The form's KeyCode 0 reaches the control as no key at all.
        if (code == 0)
            events->Skip_Key_Down(&event);
        else if (!events->Key_Down(event)) {
            events->Skip_Key_Down(nullptr);
            event.accept();
            return true;
        }
    }

    const Key_Press typed = Raise_Key_Press(event, [this](std::int16_t& key) { Form_KeyPress(key); });
    switch (typed.outcome) {
        case Key_Press::Not_Typed:
        case Key_Press::Typed: return false;
        case Key_Press::Swallowed: {
            if (events) events->Skip_Key_Down(nullptr);
            // Enter and Escape still reach the default and cancel buttons.
            event.setAccepted(!Is_Window_Key(event));
            return true;
        }
        case Key_Press::Swapped: {
            QKeyEvent retyped = Retyped(event, typed.code);
            if (events) events->Skip_Key_Down(&retyped);
            retyping_ = true;
            QCoreApplication::sendEvent(&target, &retyped);
            retyping_ = false;
            if (events) events->Skip_Key_Down(nullptr);
            event.setAccepted(retyped.isAccepted());
            return true;
        }
    }
    return false;
}

bool Form::Preview_Key_Up(QWidget& target, QKeyEvent& event) {
    QWidget* focused = QApplication::focusWidget();
    if (Owns(focused) && &target != focused) return false;
    previewed_ = nullptr;
    if (event.isAutoRepeat() || Is_Tab_Move(event)) return false;
    auto code = static_cast<std::int16_t>(Vb_Key_Code(event));
    Form_KeyUp(code, static_cast<std::int16_t>(Vb_Shift(event.modifiers())));
    if (code != 0) return false;
    event.accept();
    return true;
}

// Qt has already made the new control the focus widget when the old one
// hears of it, so the move can still be undone before either control's
// focus handlers run.
bool Form::Focus_Leaving(QWidget& control, const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    // Another window, a popup or a menu taking the focus is no move.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason)
        return false;
    QWidget* next = QApplication::focusWidget();
    if (!Owns(next) || next == &control) return false;
    QWidget& from = Validating_Control(control, *this);
    QWidget& to = Validating_Control(*next, *this);
    if (&from == &to) return false;  // within one control
    if (validated_ == &from) {
        validated_ = nullptr;
        return false;
    }
    if (Validate_Move(from, to)) return false;
    Keep_Focus(control, *next);
    return true;
}

bool Form::Validate_Move(QWidget& from, QWidget& to) {
    if (!CausesValidation(Validating_Control(to, *this))) return true;
    return Raise_Validate(from);
}

void Form::Keep_Focus(QWidget& control, QWidget& refused) {
    refused_ = &refused;
    restoring_ = true;
    control.setFocus(Qt::OtherFocusReason);
    restoring_ = false;
    // A click that caused the move lands in this same turn of the loop.
    QTimer::singleShot(0, this, [this] { refused_ = nullptr; });
}

bool Form::ValidateControls() {
    QWidget* focused = QApplication::focusWidget();
    if (!Owns(focused) || focused == this) return true;
    return Raise_Validate(Validating_Control(*focused, *this));
}

}  // namespace ui
