// The Qt message box behind vb::MsgBox: VB's button sets, icons, default and
// escape buttons, answers and default title.
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/App.h"
#include "ui/Message_Box.h"
#include "vb/MsgBox.h"

namespace {

// Builds message boxes from VB button flags and compares what the Qt box then holds: its buttons,
// default, escape button, icon, title and prompt text. Those tests never show a box. The last test
// goes through vb::MsgBox itself: it installs Show as the handler, queues a click on a timer
// because the call blocks until the box is answered, and puts the former handler back at the end.
struct Set_Case {
    int buttons;
    QMessageBox::StandardButtons expected;
    QMessageBox::StandardButton default_button;
    QMessageBox::StandardButton escape;  // NoButton: Escape refused
};

TEST(MessageBox, ButtonSetsDefaultsAndEscapeFollowVb) {
    const Set_Case cases[] = {
        {vb::vbOKOnly, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok},
        {vb::vbOKCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel},
        {vb::vbYesNo | vb::vbDefaultButton2, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::NoButton},
        {vb::vbYesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
         QMessageBox::Cancel},
        {vb::vbYesNoCancel | vb::vbDefaultButton3, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, QMessageBox::Cancel},
        {vb::vbRetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, QMessageBox::Cancel},
        {vb::vbAbortRetryIgnore | vb::vbDefaultButton2, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Retry, QMessageBox::NoButton},
    };
    for (const Set_Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        ui::Message_Box box(QStringLiteral("Prompt"), c.buttons, QStringLiteral("T"));
        EXPECT_EQ(box.standardButtons(), c.expected);
        // The default button comes back as a pointer, so it is mapped to its enum value first.
        // vbYesNo with vbDefaultButton2 must give No, the second button of the set.
        EXPECT_EQ(box.standardButton(box.defaultButton()), c.default_button);
        // Yes/No and Abort/Retry/Ignore have no Cancel button for Escape to stand for, so the box
        // must report no escape button at all.
        if (c.escape == QMessageBox::NoButton) {
            EXPECT_EQ(box.escapeButton(), nullptr);
        } else {
            EXPECT_EQ(box.escapeButton(), box.button(c.escape));
        }
    }
}

TEST(MessageBox, IconsFollowVbConstants) {
    const std::pair<int, QMessageBox::Icon> cases[] = {
        {vb::vbCritical, QMessageBox::Critical},       {vb::vbQuestion, QMessageBox::Question},
        {vb::vbExclamation, QMessageBox::Warning},     {vb::vbInformation, QMessageBox::Information},
        {vb::vbOKOnly, QMessageBox::NoIcon},
    };
    for (const auto& [buttons, icon] : cases) {
        ui::Message_Box box(QStringLiteral("x"), buttons, {});
        EXPECT_EQ(box.icon(), icon) << buttons;
    }
}

TEST(MessageBox, EmptyTitleIsTheApplicationTitle) {
    ui::Message_Box untitled(QStringLiteral("x"), vb::vbOKOnly, {});
    EXPECT_EQ(untitled.windowTitle(), ui::App::Title());
    // The trailing space is deliberate input: a title that is given must arrive unchanged, not
    // trimmed.
    ui::Message_Box titled(QStringLiteral("x"), vb::vbOKOnly, QStringLiteral("Error "));
    EXPECT_EQ(titled.windowTitle(), QStringLiteral("Error "));
}

TEST(MessageBox, VbLineBreaksBecomeNewLines) {
    // A lone carriage return is one break and the pair \r\n is also one, so "\r\r" gives two new
    // lines but "\r\n" gives a single one.
    EXPECT_EQ(ui::Message_Box::Prompt_Text("a\r\rb\r\nc\nd"), QStringLiteral("a\n\nb\nc\nd"));
}

// The installed handler returns VB's answer of the button pressed.
TEST(MessageBox, InstalledHandlerReturnsTheAnswerOfThePressedButton) {
    const vb::MsgBox_Handler previous = vb::Set_MsgBox_Handler(&ui::Message_Box::Show);
    const std::pair<int, int> cases[] = {
        {vb::vbYes, vb::vbYesNoCancel}, {vb::vbNo, vb::vbYesNoCancel}, {vb::vbCancel, vb::vbYesNoCancel},
        {vb::vbOK, vb::vbOKOnly},       {vb::vbRetry, vb::vbRetryCancel},
    };
    for (const auto& [answer, buttons] : cases) {
        // This must be queued before vb::MsgBox is called, as the call does not return until the
        // box closes. The timer fires once the box's own event loop runs, when the box is visible
        // and can be found among the top-level widgets.
        QTimer::singleShot(0, [answer = answer] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<ui::Message_Box*>(w); box && box->isVisible()) {
                    box->Button_For(answer)->click();
                    return;
                }
            }
        });
        // A guard, should the click not land: the box's escape answer.
        QTimer guard;
        // The guard lives for one pass of the loop, so its destructor stops it before the next
        // case and a late timeout cannot close the wrong box.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<ui::Message_Box*>(w)) box->done(0);
        });
        guard.start(5000);
        EXPECT_EQ(vb::MsgBox("Question?", buttons, "T"), answer);
    }
    // The handler outlives this test, so the former one has to be restored. An early return above,
    // such as a failed ASSERT, would skip this line.
    vb::Set_MsgBox_Handler(previous);
}

}  // namespace
