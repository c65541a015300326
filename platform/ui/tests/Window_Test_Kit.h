// What a window test uses to act as the user: find a control by name and
// type (a clear failure when it is missing or of another type), type into
// it, press keys and click it through QTest, as real key and mouse events;
// and the watchdog of the tests' main, which fails the running test when a
// modal window appears that no handler drives, and closes it so the test
// goes on instead of hanging.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "ui/Form.h"

namespace ui::test {

// The class names of the children of `window` called `name` (for the
// failure message of Control).
QStringList Classes_Named(QWidget& window, const QString& name);
[[noreturn]] void No_Control(QWidget& window, const QString& name, const char* type);

// The child of `window` (at any depth) named `name` and of type T.
template <class T>
T& Control(QWidget& window, const QString& name) {
    for (T* each : window.findChildren<T*>(name))
        if (each) return *each;
    No_Control(window, name, T::staticMetaObject.className());
}

// Gives the control the focus and types the text key by key; the control's
// key handlers see every key, as when a user types.
void Type(QWidget& control, const QString& text);
// Presses one key (with modifiers) on the control.
void Press(QWidget& control, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Clicks the middle of the control with the left button.  A control the
// user could not click (hidden) fails the test; a disabled one ignores it.
void Click(QWidget& control);
void Double_Click(QWidget& control);
// Clicks it as the window system delivers a user's click: through the
// control's top-level window, so a window that a modal one blocks ignores
// it (Click hands the event to the control and passes every block).
void Click_Through_Window(QWidget& control);

// Empties a text box as a user would (select all, delete) and types.
void Retype(QWidget& control, const QString& text);

// A form that records its name in `unloads` when it unloads; and one that
// owns a second form and releases it when it unloads (the case that left
// the unload loops on a deleted window).
class Recording_Form : public Form {
public:
    Recording_Form(const QString& name, std::vector<QString>* unloads) : unloads_(unloads) { setObjectName(name); }

protected:
    void Form_Unload(int& /*Cancel*/) override { unloads_->push_back(objectName()); }

private:
    std::vector<QString>* unloads_;
};

class Owning_Form : public Recording_Form {
public:
    using Recording_Form::Recording_Form;
    std::unique_ptr<Form> owned;

protected:
    void Form_Unload(int& Cancel) override {
        Recording_Form::Form_Unload(Cancel);
        owned.reset();
    }
};

// Fails the running test when a modal window stays up, undriven, for more
// than `grace_ms`, and closes that window (a dialog is rejected).  One
// watchdog acts at a time: the newest.
class Modal_Watchdog : public QObject {
public:
    explicit Modal_Watchdog(int grace_ms = 2000, int tick_ms = 50);
    ~Modal_Watchdog() override;
    Modal_Watchdog(const Modal_Watchdog&) = delete;
    Modal_Watchdog& operator=(const Modal_Watchdog&) = delete;

    // How many windows it closed.
    int Caught() const { return caught_; }

private:
    void Check();

    QTimer timer_;
    QPointer<QWidget> suspect_;
    QElapsedTimer since_;
    int grace_ms_;
    int caught_ = 0;
    Modal_Watchdog* previous_;
};

}  // namespace ui::test
