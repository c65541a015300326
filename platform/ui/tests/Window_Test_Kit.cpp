// The window test kit: controls by name, QTest's keys and clicks, and the
// modal watchdog.
#include "Window_Test_Kit.h"

#include <stdexcept>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "ui/Modal_Driver.h"

namespace ui::test {

namespace {

// Sends keys and clicks to controls and keeps a test run from hanging on a modal window. The input
// helpers first require the control to be visible and throw std::logic_error otherwise, so a test
// stops at the wrong step. The watchdog polls on a timer for a modal window that no Modal_Driver
// handles, gives it a grace period, then records a failure and closes it. Watchdogs can nest
// through the shared pointer returned here: the newest one acts and its destructor hands back to
// the one before.
Modal_Watchdog*& Current_Watchdog() {
    static Modal_Watchdog* watchdog = nullptr;
    return watchdog;
}

QString Describe(const QWidget& w) {
    return QStringLiteral("%1 '%2' titled \"%3\"")
        .arg(QString::fromLatin1(w.metaObject()->className()), w.objectName(), w.windowTitle());
}

// The window that is shown modally, undriven, if any: the top of Qt's
// modal stack first, then any other modal top-level window.
QWidget* Undriven_Modal() {
    // The active modal window may be a driven one while another, undriven, is also open, so
    // finding it driven does not end the search.
    QWidget* top = QApplication::activeModalWidget();
    if (top && !Modal_Driver::Driving(top)) return top;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowModality() == Qt::NonModal || Modal_Driver::Driving(w)) continue;
        return w;
    }
    return nullptr;
}

void Need_Visible(QWidget& control, const char* action) {
    if (!control.isVisible())
        throw std::logic_error(std::string("cannot ") + action + " " + control.objectName().toStdString() +
                               ": it is not shown");
}

}  // namespace

QStringList Classes_Named(QWidget& window, const QString& name) {
    QStringList classes;
    for (QObject* each : window.findChildren<QObject*>(name)) classes << QString::fromLatin1(each->metaObject()->className());
    return classes;
}

void No_Control(QWidget& window, const QString& name, const char* type) {
    const QStringList found = Classes_Named(window, name);
    std::string text = "no control '" + name.toStdString() + "' of type " + type + " in " +
                       window.objectName().toStdString();
    // Naming the classes found under that name tells a wrong type from a wrong or missing name.
    if (!found.isEmpty()) text += " (found: " + found.join(QStringLiteral(", ")).toStdString() + ")";
    throw std::logic_error(text);
}

void Type(QWidget& control, const QString& text) {
    Need_Visible(control, "type into");
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&control, text);
}

void Press(QWidget& control, int key, Qt::KeyboardModifiers modifiers) {
    Need_Visible(control, "press a key on");
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&control, static_cast<Qt::Key>(key), modifiers);
}

void Click(QWidget& control) {
    Need_Visible(control, "click");
    QTest::mouseClick(&control, Qt::LeftButton, Qt::NoModifier, control.rect().center());
}

void Click_Through_Window(QWidget& control) {
    Need_Visible(control, "click");
    QWidget* top = control.window();
    // Asking for the id makes Qt create the native window; without it windowHandle() could be null
    // on the next line.
    top->winId();
    // The click goes to the window at the control's centre, and Qt picks the widget at that point.
    // A widget lying over the control gets the click, whereas Click delivers straight to the
    // control.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control.mapTo(top, control.rect().center()));
    QCoreApplication::processEvents();
}

void Double_Click(QWidget& control) {
    Need_Visible(control, "double-click");
    QTest::mouseDClick(&control, Qt::LeftButton, Qt::NoModifier, control.rect().center());
}

void Retype(QWidget& control, const QString& text) {
    Press(control, Qt::Key_A, Qt::ControlModifier);
    Press(control, Qt::Key_Delete);
    Type(control, text);
}

// The former watchdog is remembered for the destructor to restore, so nested watchdogs must be
// destroyed in reverse order of creation.
Modal_Watchdog::Modal_Watchdog(int grace_ms, int tick_ms) : grace_ms_(grace_ms), previous_(Current_Watchdog()) {
    Current_Watchdog() = this;
    timer_.setInterval(tick_ms);
    connect(&timer_, &QTimer::timeout, this, &Modal_Watchdog::Check);
    timer_.start();
}

Modal_Watchdog::~Modal_Watchdog() { Current_Watchdog() = previous_; }

void Modal_Watchdog::Check() {
    // An outer watchdog's timer keeps ticking, but it does nothing while an inner one is current.
    if (Current_Watchdog() != this) return;
    QWidget* modal = Undriven_Modal();
    if (!modal) {
        suspect_ = nullptr;
        return;
    }
    // The grace period starts when a window is first seen, and a different window restarts it.
    // With a grace of 1000 ms and a tick of 300 ms, a window is closed about 1200 ms after first
    // sight, on the fourth tick that follows.
    if (modal != suspect_) {
        suspect_ = modal;
        since_.start();
        return;
    }
    if (since_.elapsed() < grace_ms_) return;
    // Forgetting the suspect gives a window that stays open a full new grace period before it is
    // caught again.
    suspect_ = nullptr;
    ++caught_;
    // The description is taken before closing, since a window set to delete itself on close may be
    // gone afterwards.
    const QString what = Describe(*modal);
    // Outside a running test there is none to fail, but the window is still closed.
    if (::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "a modal window appeared that no test drives: " << what.toStdString()
                      << " (answer it through ui::Modal_Driver, ui::CommonDialog or the message-box responder)";
    // A dialog is ended through done so that a waiting exec() returns Rejected; other windows have
    // no result to give and are just closed.
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->close();
}

}  // namespace ui::test
