// The text box's key and length rules: what KeyPress sees and may change,
// what MaxLength refuses from the user but keeps from code, and the focus
// signals.
#include <cstdint>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/TextBox.h"

namespace {

// Types into a text box and checks what its KeyPress signal sees, what reaches the text and what
// is reported back. The fixture connects a handler that logs each key and then may alter it
// through the reference, so the log holds the key as typed and the text holds the result. The
// tests differ in how text arrives, by key, by insert or paste, or from code, because MaxLength
// treats these differently. Focus is tested apart from the fixture, with two boxes in a shown
// window.
class TextBoxTest : public ::testing::Test {
protected:
    TextBoxTest() {
        QObject::connect(&box, &ui::TextBox::KeyPress, [this](std::int16_t& key) {
            seen.push_back(key);
            // Setting the key to 0 swallows it; any other value replaces the character. Typing
            // "1x2a" therefore gives "12A".
            if (key == 'x') key = 0;
            if (key == 'a') key = 'A';
            if (key == 13 && swallow_enter) key = 0;
        });
    }

    ui::TextBox box;
    std::vector<std::int16_t> seen;
    bool swallow_enter = false;
};

TEST_F(TextBoxTest, KeyPressMaySwallowOrSwapATypedCharacter) {
    QTest::keyClicks(&box, "1x2a");
    EXPECT_EQ(box.Text(), "12A");
    EXPECT_EQ(seen, (std::vector<std::int16_t>{'1', 'x', '2', 'a'}));
}

TEST_F(TextBoxTest, KeysThatTypeNothingOrHoldCtrlSkipKeyPress) {
    box.Text("123");
    // The caret goes to the start so that Delete has a character to its right: it takes the "1"
    // and leaves "23".
    box.SelStart(0);
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(box.Text(), "23");
    EXPECT_EQ(box.SelText(), "23");

    // Backspace, unlike Delete, does reach KeyPress, as character 8. Everything is still selected
    // from Ctrl+A, so one press empties the box.
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<std::int16_t>{8}));
    EXPECT_EQ(box.Text(), "");
}

TEST_F(TextBoxTest, ASwallowedEnterStillReachesTheWindow) {
    QSignalSpy returned(&box, &QLineEdit::returnPressed);
    // The event is built by hand because its accepted flag has to be read after delivery. An event
    // left unaccepted is passed on to the parent widget.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    swallow_enter = true;
    QApplication::sendEvent(&box, &enter);
    EXPECT_FALSE(enter.isAccepted()) << "left for the default button";
    EXPECT_EQ(returned.count(), 0);
    EXPECT_EQ(seen, (std::vector<std::int16_t>{13}));
}

TEST_F(TextBoxTest, MaxLengthRefusesTypingButKeepsTextFromCode) {
    box.MaxLength(4);
    QTest::keyClicks(&box, "123456");
    EXPECT_EQ(box.Text(), "1234");

    // Five characters set by code stay despite the limit of 4. After one Backspace the text holds
    // exactly 4, so the next typed character is refused.
    box.Text("22.22");
    EXPECT_EQ(box.Text(), "22.22");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.Text(), "22.2") << "a long text can still be shortened";
    QTest::keyClicks(&box, "9");
    EXPECT_EQ(box.Text(), "22.2");

    box.selectAll();
    QTest::keyClicks(&box, "7");
    EXPECT_EQ(box.Text(), "7") << "typing over a selection frees its room";
}

TEST_F(TextBoxTest, MaxLengthRefusesAPasteThatWouldNotFit) {
    box.MaxLength(4);
    box.Text("12");
    box.SelStart(2);
    // An insertion that does not fit is dropped whole, not cut to size: 2 + 3 is over 4, so the
    // "3" and "4" that would fit are not taken either.
    box.insert("345");
    EXPECT_EQ(box.Text(), "12");
    box.insert("34");
    EXPECT_EQ(box.Text(), "1234");

    QApplication::clipboard()->setText("99");
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.Text(), "99");
}

TEST_F(TextBoxTest, ChangeFollowsEveryTextChange) {
    QSignalSpy changes(&box, &ui::TextBox::Change);
    box.Text("1");
    // Setting the same text again is no change, so only the first assignment and the typed "2" are
    // counted.
    box.Text("1");
    QTest::keyClicks(&box, "2");
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(TextBoxTest, SelStartAndSelLengthSelectAsTheDesktopDoes) {
    box.Text("12345");
    box.SelStart(1);
    box.SelLength(3);
    EXPECT_EQ(box.SelText(), "234");
    EXPECT_EQ(box.SelStart(), 1);
    EXPECT_EQ(box.SelLength(), 3);
    // The length is cut to what remains: from position 1 in five characters that is 4. A start
    // past the end likewise becomes 5, the text's length, with nothing selected.
    box.SelLength(99);
    EXPECT_EQ(box.SelText(), "2345");
    box.SelStart(9);
    EXPECT_EQ(box.SelStart(), 5);
    EXPECT_EQ(box.SelLength(), 0);
}

TEST(TextBoxFocus, GotAndLostFocusFollowFocusWithinTheWindow) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new ui::TextBox;
    auto* second = new ui::TextBox;
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus events are delivered only in an active window. The spies are created after this wait,
    // so focus moved by the activation itself is not counted.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QSignalSpy got(second, &ui::TextBox::GotFocus);
    QSignalSpy lost(first, &ui::TextBox::LostFocus);
    first->setFocus(Qt::OtherFocusReason);
    second->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(got.count(), 1);
    EXPECT_EQ(lost.count(), 1);
}

}  // namespace
