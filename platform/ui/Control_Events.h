// The focus and key events every control raises: GotFocus and LostFocus
// for moves between the window's controls, KeyDown and KeyUp with VB's key
// code and shift state.  A control owns one and hands its signals on as
// its own; setting KeyCode to 0 in KeyDown keeps the key from the control
// (a key that types a character still reaches KeyPress, as on the
// desktop).
#pragma once

#include <cstdint>

#include <QObject>

class QKeyEvent;
class QWidget;

namespace ui {

class Control_Events : public QObject {
    Q_OBJECT

public:
    explicit Control_Events(QWidget& control);

    // The events object of `control`, or none.
    static Control_Events* Of(QWidget* control);
    // Ends the events of `control`: its destructor calls this, because the
    // base widget's destructor still sends focus events, and handing them on
    // would call the control's signals on an object already half gone.
    static void Release(QWidget& control);

    // Raises KeyDown for `event` now (the form's key preview does, between
    // its own KeyDown and KeyPress) and not again when the event arrives.
    // True when the key is to reach the control.
    bool Key_Down(QKeyEvent& event);
    // The next arrival of `event` raises no KeyDown (nullptr: forget it).
    void Skip_Key_Down(const QEvent* event) { raised_for_ = event; }

signals:
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& control_;
    bool away_ = false;                   // focus went to another window or a popup
    const QEvent* raised_for_ = nullptr;  // KeyDown already raised for this event
};

// Connects the focus and key signals of `events` to the same signals of
// `control`; every control of this layer declares the four.
template <class Control>
void Hand_On_Events(Control_Events& events, Control& control) {
    QObject::connect(&events, &Control_Events::GotFocus, &control, &Control::GotFocus);
    QObject::connect(&events, &Control_Events::LostFocus, &control, &Control::LostFocus);
    QObject::connect(&events, &Control_Events::KeyDown, &control, &Control::KeyDown);
    QObject::connect(&events, &Control_Events::KeyUp, &control, &Control::KeyUp);
}

}  // namespace ui
