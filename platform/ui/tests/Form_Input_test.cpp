// A small form with two text boxes and two buttons: key preview before the
// controls, Validate vetoing a move of the focus, CausesValidation, and a
// menu bar above the client area.
#include <cstdint>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/Form.h"
#include "ui/Key_Codes.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/Twips.h"
#include "ui/Validation.h"

namespace {

// frmProbe: txtStart, txtEnd, cmdOK, cmdHelp; records what it sees.
class Probe_Form : public ui::Form {
public:
    Probe_Form() {
        setObjectName(QStringLiteral("frmProbe"));
        auto* layout = new QVBoxLayout(this);
        // The order of adding also gives the tab order, so Tab in txtStart leads to txtEnd.
        for (auto* box : {txtStart, txtEnd}) layout->addWidget(box);
        layout->addWidget(cmdOK);
        layout->addWidget(cmdHelp);
        txtStart->setObjectName(QStringLiteral("txtStart"));
        txtEnd->setObjectName(QStringLiteral("txtEnd"));
        for (auto* box : {txtStart, txtEnd}) {
            // The object names must be set before this loop, because each handler keeps its own
            // copy of the name as the prefix of its log entries.
            const QString name = box->objectName();
            // The code arrives by reference and could be changed here; the recorder only reads it,
            // so the key goes on unaltered.
            QObject::connect(box, &ui::TextBox::KeyDown, [this, name](std::int16_t& code, std::int16_t) {
                seen << name + QStringLiteral(".KeyDown %1").arg(code);
            });
            QObject::connect(box, &ui::TextBox::KeyPress, [this, name](std::int16_t& key) {
                seen << name + QStringLiteral(".KeyPress %1").arg(key);
            });
            QObject::connect(box, &ui::TextBox::KeyUp, [this, name](std::int16_t& code, std::int16_t) {
                seen << name + QStringLiteral(".KeyUp %1").arg(code);
            });
            QObject::connect(box, &ui::TextBox::GotFocus, [this, name] { seen << name + ".GotFocus"; });
            QObject::connect(box, &ui::TextBox::LostFocus, [this, name] { seen << name + ".LostFocus"; });
        }
        QObject::connect(cmdOK, &QPushButton::clicked, [this] { seen << "cmdOK.Click"; });
        // Only the exact text "bad" is vetoed. txtEnd gets no such handler, so it can always be
        // left.
        ui::On_Validate(*txtStart, [this](bool& Cancel) {
            seen << "txtStart.Validate";
            Cancel = txtStart->Text() == "bad";
        });
        ui::CausesValidation(*cmdHelp, false);
    }

    // Brings the form to a known start: active window, focus in txtStart, empty log. Focus events
    // need an active window, and the pending ones are processed before the log is cleared, so that
    // a test sees only what it caused itself. Text that a test sets on a box is set after this
    // call.
    void Open() {
        Load();
        show();
        QApplication::setActiveWindow(this);
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
        txtStart->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        seen.clear();
    }

    // Created without a parent; adding them to the form's layout in the constructor makes the form
    // their owner.
    ui::TextBox* txtStart = new ui::TextBox;
    ui::TextBox* txtEnd = new ui::TextBox;
    QPushButton* cmdOK = new QPushButton(QStringLiteral("&OK"));
    QPushButton* cmdHelp = new QPushButton(QStringLiteral("&Help"));
    QStringList seen;
    // The starting value of -1 matches no key, so nothing is zeroed unless a test asks for it.
    std::int16_t zero_key_code = -1;  // KeyDown sets this code to 0
    // With both at 0 the swap changes nothing. A swap_to of 0 with a real swap_from swallows the
    // character.
    char16_t swap_from = 0, swap_to = 0;

protected:
    // The code is logged before it may be zeroed, so the log shows the key as it arrived.
    void Form_KeyDown(std::int16_t& KeyCode, std::int16_t Shift) override {
        seen << QStringLiteral("Form.KeyDown %1 %2").arg(KeyCode).arg(Shift);
        if (KeyCode == zero_key_code) KeyCode = 0;
    }
    void Form_KeyPress(std::int16_t& KeyAscii) override {
        seen << QStringLiteral("Form.KeyPress %1").arg(KeyAscii);
        if (KeyAscii == swap_from) KeyAscii = static_cast<std::int16_t>(swap_to);
    }
    void Form_KeyUp(std::int16_t& KeyCode, std::int16_t) override { seen << QStringLiteral("Form.KeyUp %1").arg(KeyCode); }
};

class FormInput : public ::testing::Test {
protected:
    // The framework builds a fresh fixture for each test, so no key settings or log entries carry
    // over.
    Probe_Form form;
};

TEST_F(FormInput, WithoutKeyPreviewTheFormSeesNoKeys) {
    form.Open();
    QTest::keyClick(form.txtStart, Qt::Key_A);
    // KeyDown and KeyUp carry the key's code, 65 for the A key, while KeyPress carries the
    // character, 97 for a lower-case a.
    EXPECT_EQ(form.seen, (QStringList{"txtStart.KeyDown 65", "txtStart.KeyPress 97", "txtStart.KeyUp 65"}));
}

TEST_F(FormInput, KeyPreviewSeesEachKeyBeforeTheControl) {
    form.KeyPreview(true);
    form.Open();
    QTest::keyClick(form.txtStart, 'A', Qt::ShiftModifier);
    // Shift is pressed before the letter and released after it, which gives the entries with 16;
    // it has no character, so no KeyPress goes with it. The second number in Form.KeyDown is the
    // shift state, 1 for Shift. In each pair the form comes first.
    EXPECT_EQ(form.seen, (QStringList{"Form.KeyDown 16 1", "txtStart.KeyDown 16", "Form.KeyDown 65 1",
                                      "txtStart.KeyDown 65", "Form.KeyPress 65", "txtStart.KeyPress 65",
                                      "Form.KeyUp 65", "txtStart.KeyUp 65", "Form.KeyUp 16", "txtStart.KeyUp 16"}));
    EXPECT_EQ(form.txtStart->Text(), "A");
}

TEST_F(FormInput, KeyCodeZeroKeepsANonTypingKeyFromTheControl) {
    form.KeyPreview(true);
    form.zero_key_code = ui::vbKeyDelete;
    form.Open();
    form.txtStart->Text("12");
    // The caret stands before the 1, so a Delete that got through would leave "2". It also
    // explains why the b typed later lands in front.
    form.txtStart->SelStart(0);
    QTest::keyClick(form.txtStart, Qt::Key_Delete);
    EXPECT_EQ(form.txtStart->Text(), "12");
    EXPECT_FALSE(form.seen.contains("txtStart.KeyDown 46"));

    // A typing key still types: its character comes separately.
    form.zero_key_code = ui::vbKeyA + 1;  // B
    form.seen.clear();
    QTest::keyClick(form.txtStart, Qt::Key_B);
    EXPECT_EQ(form.txtStart->Text(), "b12");
    // The form zeroes 66, so there is no txtStart.KeyDown 66, yet the character 98 still reaches
    // the form and then the box. Stopping a typing key takes KeyPress, not KeyDown.
    EXPECT_EQ(form.seen, (QStringList{"Form.KeyDown 66 0", "Form.KeyPress 98", "txtStart.KeyPress 98",
                                      "Form.KeyUp 66", "txtStart.KeyUp 66"}));
}

TEST_F(FormInput, KeyPressMaySwapOrSwallowTheCharacter) {
    form.KeyPreview(true);
    form.swap_from = 'a';
    form.swap_to = 'A';
    form.Open();
    // The a arrives as 97 and is turned into 65 before the box sees it; the b matches nothing and
    // passes unchanged.
    QTest::keyClicks(form.txtStart, "ab");
    EXPECT_EQ(form.txtStart->Text(), "Ab");
    EXPECT_TRUE(form.seen.contains("txtStart.KeyPress 65")) << "the control sees the swapped character";

    form.swap_from = 'x';
    form.swap_to = 0;
    // Here 120 becomes 0, so the box gets neither the KeyPress nor the letter and its text stays
    // "Ab".
    QTest::keyClicks(form.txtStart, "x");
    EXPECT_EQ(form.txtStart->Text(), "Ab");
    EXPECT_FALSE(form.seen.contains("txtStart.KeyPress 120"));
}

TEST_F(FormInput, TabToTheNextControlIsNoKeyForTheForm) {
    form.KeyPreview(true);
    form.Open();
    QTest::keyClick(form.txtStart, Qt::Key_Tab);
    // The filter catches KeyDown, KeyPress and KeyUp of the form alike; none may appear, although
    // key preview is on.
    EXPECT_FALSE(form.seen.filter("Form.Key").size() > 0) << form.seen.join(", ").toStdString();
    EXPECT_TRUE(form.txtEnd->hasFocus());
}

TEST_F(FormInput, ValidatePassesThenLostFocusAndGotFocusFollow) {
    form.Open();
    form.txtStart->Text("09:00");
    QTest::keyClick(form.txtStart, Qt::Key_Tab);
    EXPECT_TRUE(form.txtEnd->hasFocus());
    // The check runs before the focus leaves, so LostFocus follows only a passed Validate. The Tab
    // key itself leaves no KeyDown entry on the box either.
    EXPECT_EQ(form.seen, (QStringList{"txtStart.Validate", "txtStart.LostFocus", "txtEnd.GotFocus"}));
}

TEST_F(FormInput, CancelInValidateKeepsTheFocusAndRaisesNoFocusEvents) {
    form.Open();
    form.txtStart->Text("bad");
    QTest::keyClick(form.txtStart, Qt::Key_Tab);
    EXPECT_TRUE(form.txtStart->hasFocus());
    // The whole log is compared: one Validate and nothing else, so a refused move shows no
    // LostFocus and no GotFocus, not even in passing.
    EXPECT_EQ(form.seen, QStringList{"txtStart.Validate"});

    // By code the same: the focus stays.
    form.seen.clear();
    form.txtEnd->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(form.txtStart->hasFocus());
    EXPECT_EQ(form.seen, QStringList{"txtStart.Validate"});

    // Mended, the move goes through.
    form.txtStart->Text("09:00");
    form.seen.clear();
    form.txtEnd->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(form.txtEnd->hasFocus());
    EXPECT_EQ(form.seen, (QStringList{"txtStart.Validate", "txtStart.LostFocus", "txtEnd.GotFocus"}));
}

TEST_F(FormInput, ARefusedClickOnAButtonDoesNotPressIt) {
    form.Open();
    form.txtStart->Text("bad");
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    EXPECT_TRUE(form.txtStart->hasFocus());
    // The press is dropped together with the refused focus change, so cmdOK.Click is missing.
    EXPECT_EQ(form.seen, QStringList{"txtStart.Validate"});

    form.txtStart->Text("09:00");
    form.seen.clear();
    QTest::mouseClick(form.cmdOK, Qt::LeftButton);
    // The focus change is complete before the button reports its click, so a click handler runs
    // after the box's Validate and LostFocus.
    EXPECT_EQ(form.seen, (QStringList{"txtStart.Validate", "txtStart.LostFocus", "cmdOK.Click"}));
}

TEST_F(FormInput, ARefusedAccessKeyDoesNotPressTheButton) {
    form.Open();
    form.txtStart->Text("bad");
    // Alt+O is the access key made by the ampersand in "&OK".
    QTest::keyClick(form.txtStart, Qt::Key_O, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_TRUE(form.txtStart->hasFocus());
    EXPECT_FALSE(form.seen.contains("cmdOK.Click"));
    // The box must be asked exactly once. Single entries are looked up here, as the box may also
    // log the keys of the shortcut.
    EXPECT_EQ(form.seen.count("txtStart.Validate"), 1);
}

// A view acts on the release of a click on the item it last saw pressed,
// so a refused click on that item must lose its release as well.
TEST_F(FormInput, ARefusedClickOnTheLastClickedNodeDoesNotLandOnRelease) {
    auto* tree = new ui::TreeView;
    form.layout()->addWidget(tree);
    ui::Node& node = tree->Nodes().Add({}, ui::tvwLast, {}, QStringLiteral("Travel"));
    tree->Nodes().Add({}, ui::tvwLast, {}, QStringLiteral("Office"));
    int clicks = 0;
    QObject::connect(tree, &ui::TreeView::NodeClick, [&](ui::Node&) { ++clicks; });
    form.Open();
    // Measured after Open, when the tree has been laid out. The point is in viewport coordinates,
    // and the clicks go to the viewport because that is where an item view takes its mouse events.
    const QPoint on_node = tree->visualRect(tree->Nodes().Index_For(node)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, on_node);
    // This click makes the node the last one pressed, the state that the refused click below
    // depends on.
    ASSERT_EQ(clicks, 1);

    form.txtStart->setFocus(Qt::OtherFocusReason);
    form.txtStart->Text("bad");
    form.seen.clear();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, on_node);
    // Still 1: neither the press nor the release of the refused click reached the node.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form.txtStart->hasFocus());
    EXPECT_EQ(form.seen, QStringList{"txtStart.Validate"});

    // A refused press whose release never comes (let go while the check's
    // message was up) leaves the next click whole.
    form.seen.clear();
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, on_node);
    EXPECT_EQ(form.seen, QStringList{"txtStart.Validate"});
    form.txtStart->Text("09:00");
    // The earlier press was refused and had no release. Whatever was held back for it must not eat
    // the release of this click, so the count goes from 1 to 2.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, on_node);
    EXPECT_EQ(clicks, 2);
}

TEST_F(FormInput, AControlWithoutCausesValidationTakesTheFocusUnasked) {
    form.Open();
    form.txtStart->Text("bad");
    // The text is still "bad", but the control about to receive the focus decides whether the
    // check is made, and cmdHelp has it switched off.
    QTest::mouseClick(form.cmdHelp, Qt::LeftButton);
    EXPECT_TRUE(form.cmdHelp->hasFocus());
    EXPECT_EQ(form.seen, QStringList{"txtStart.LostFocus"});
}

TEST_F(FormInput, ValidateControlsAsksTheFocusedControl) {
    form.Open();
    form.txtStart->Text("bad");
    EXPECT_FALSE(form.ValidateControls());
    form.txtStart->Text("09:00");
    EXPECT_TRUE(form.ValidateControls());
    // One entry for each call and no focus events: the check runs in place, without moving the
    // focus.
    EXPECT_EQ(form.seen, (QStringList{"txtStart.Validate", "txtStart.Validate"}));
    form.txtEnd->setFocus(Qt::OtherFocusReason);
    // Leaving txtStart has just logged its own Validate, so the log is cleared before txtEnd is
    // asked.
    form.seen.clear();
    EXPECT_TRUE(form.ValidateControls()) << "a control without a handler passes";
    EXPECT_TRUE(form.seen.isEmpty());
}

TEST(FormMenuBar, TheClientAreaStartsBelowTheMenuBar) {
    ui::Form form;
    // Sizes are in twips, 15 to the pixel here: 6000 by 4500 is 400 by 300 pixels.
    form.Move(0, 0, 6000, 4500);
    QMenu* file = form.Menu_Bar().addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"));
    auto* lblSearch = new QWidget(&form);
    ui::Place(*lblSearch, 0, 0, 1500, 300);
    form.show();
    QApplication::processEvents();

    const int bar = form.Menu_Height();
    ASSERT_GT(bar, 0);
    EXPECT_EQ(form.Menu_Bar().geometry(), QRect(0, 0, form.width(), bar));
    EXPECT_EQ(form.Height(), 4500) << "the form's own height holds the bar";
    // Only the client height shrinks. A bar of 20 pixels, for instance, would take 300 twips and
    // leave 4200.
    EXPECT_EQ(form.ScaleHeight(), 4500 - ui::Pixels_To_Twips(bar));
    EXPECT_EQ(form.ScaleWidth(), 6000);
    ui::Place(*lblSearch, 150, 300, 1500, 300);
    // Place counts from the client area, so the bar's height is added to y: 150 twips is 10 pixels
    // across, 300 twips is 20 pixels below the bar, and 1500 by 300 is 100 by 20.
    EXPECT_EQ(lblSearch->geometry(), QRect(10, bar + 20, 100, 20));

    // A layout keeps its controls below the bar too.
    auto* layout = new QVBoxLayout(&form);
    auto* txtSearch = new ui::TextBox;
    layout->addWidget(txtSearch);
    QApplication::processEvents();
    // At least the bar's height and not exactly it, since the layout adds its own margin.
    EXPECT_GE(txtSearch->geometry().top(), bar);

    // Hidden, it leaves the whole inner area to the client.
    form.Menu_Bar().hide();
    // The bar still exists but is hidden, so the full 4500 goes back to the client area.
    EXPECT_EQ(form.ScaleHeight(), 4500);
}

TEST(FormMenuBar, WithoutAMenuBarTheClientAreaIsTheInnerArea) {
    ui::Form form;
    form.Move(0, 0, 3000, 1500);
    EXPECT_FALSE(form.Has_Menu_Bar());
    EXPECT_EQ(form.ScaleHeight(), 1500);
    // Declared after the form, so it is destroyed first and leaves the form's list of children
    // before the form would delete it.
    QWidget child(&form);
    ui::Place(child, 0, 0, 300, 300);
    EXPECT_EQ(child.geometry().top(), 0);
}

}  // namespace
