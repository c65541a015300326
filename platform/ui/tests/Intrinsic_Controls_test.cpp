// The members of the intrinsic controls as the windows use them: the
// entries of combo and list boxes (ItemData, NewIndex, Sorted, the
// run time's errors), the multi-line box's line breaks and length limit,
// option groups by container, the up-down's buddy, the progress bar's
// range and the tabbed dialog's pages.
#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "Test_Errors.h"

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Control_Errors.h"
#include "ui/Frame.h"
#include "ui/ListBox.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/OptionButton.h"
#include "ui/ProgressBar.h"
#include "ui/SSTab.h"
#include "ui/Tab_Order.h"
#include "ui/TextBox.h"
#include "ui/UpDown.h"
#include "vb/Error.h"

namespace {

using ui_test::Error_Of;

// The same entry rules hold for both controls that keep List_Items.
template <class Control>
class Entries : public ::testing::Test {
protected:
    Control control;
};
using Entry_Controls = ::testing::Types<ui::ComboBox, ui::ListBox>;
// Each TYPED_TEST below runs once for the combo box and once for the list box, with a new control
// every time. The tests reach it through this-> because the fixture is a template.
TYPED_TEST_SUITE(Entries, Entry_Controls);

TYPED_TEST(Entries, ItemDataAndNewIndexFollowTheEntryAdded) {
    auto& c = this->control;
    c.setObjectName("cboResourceGroups");
    EXPECT_EQ(c.NewIndex(), -1);
    c.AddItem("Ungrouped Resources");
    c.ItemData(c.NewIndex(), 0);
    // Inserting at 0 pushes the first entry to index 1, and NewIndex must report 0, the place of
    // the insertion, not the end of the list. The 42 set through it therefore belongs to Design.
    c.AddItem("Design", 0);
    c.ItemData(c.NewIndex(), 42);
    EXPECT_EQ(c.NewIndex(), 0);
    EXPECT_EQ(c.ListCount(), 2);
    EXPECT_EQ(c.List(1), "Ungrouped Resources");
    EXPECT_EQ(c.ItemData(0), 42);
    EXPECT_EQ(c.ListIndex(), -1) << "adding chooses nothing";
    c.ListIndex(0);
    c.RemoveItem(0);
    // After a removal NewIndex names no entry. The remaining one moves up to index 0 and brings
    // its own data, 0, in place of Design's 42.
    EXPECT_EQ(c.NewIndex(), -1);
    EXPECT_EQ(c.ListIndex(), -1) << "removing the chosen entry leaves none chosen";
    EXPECT_EQ(c.ItemData(0), 0);
}

// Entries equal but for case keep the order they were added in: alpha goes after Alpha, and BETA
// after beta.
TYPED_TEST(Entries, SortedInsertsInOrderOfTextWithoutRegardToCase) {
    auto& c = this->control;
    c.AddItem("zeta");
    c.AddItem("Alpha");
    c.Sorted(true);
    EXPECT_EQ(c.List(0), "Alpha") << "turning it on sorts what is there";
    for (const char* text : {"beta", "Gamma", "alpha", "BETA"}) {
        c.AddItem(text);
        // The list already has two entries, so the data given is 3 for beta, 4 for Gamma, 5 for
        // alpha and 6 for BETA. BETA ends at index 3, which is why the last check expects 6 there.
        c.ItemData(c.NewIndex(), c.ListCount());
    }
    QStringList order;
    for (int i = 0; i < c.ListCount(); ++i) order << c.List(i);
    EXPECT_EQ(order, (QStringList{"Alpha", "alpha", "beta", "BETA", "Gamma", "zeta"}));
    EXPECT_EQ(c.ItemData(3), 6) << "the data travels with its entry";
}

TYPED_TEST(Entries, BadIndexesRaiseTheRunTimesErrors) {
    auto& c = this->control;
    c.AddItem("one");
    EXPECT_EQ(Error_Of([&] { c.ListIndex(1); }), vb::vbErrInvalidPropertyValue);
    // Since -1 means nothing chosen, -2 is the first value below the range.
    EXPECT_EQ(Error_Of([&] { c.ListIndex(-2); }), vb::vbErrInvalidPropertyValue);
    EXPECT_EQ(Error_Of([&] { c.ItemData(1); }), ui::kErrInvalidArrayIndex);
    // With one entry in the list, 3 lies beyond any place where an entry could be inserted.
    EXPECT_EQ(Error_Of([&] { c.AddItem("x", 3); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Of([&] { c.RemoveItem(5); }), vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(c.List(7), "") << "past the end reads empty";
    // Reading is lenient at one end only: List(7) gives an empty text, while -2 raises an error.
    EXPECT_EQ(Error_Of([&] { c.List(-2); }), ui::kErrInvalidArrayIndex);
}

TEST(ComboBox, ADropDownListTakesOnlyAnEntrysText) {
    ui::ComboBox combo(nullptr, ui::vbComboDropdownList);
    combo.AddItem("Exclude Approval Pending");
    combo.AddItem("Include Approval Pending");
    // Setting the text looks for an entry without regard to case and chooses it; the text then
    // reads back in the entry's own spelling. A text that matches nothing raises an error and
    // leaves the choice as it was.
    combo.Text("include approval pending");
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_EQ(combo.Text(), "Include Approval Pending");
    EXPECT_EQ(Error_Of([&] { combo.Text("Other"); }), ui::kErrTextReadOnly);
    EXPECT_EQ(combo.ListIndex(), 1);
}

TEST(ComboBox, TypingOverTheChosenEntryLeavesNoneChosen) {
    ui::ComboBox combo(nullptr, ui::vbComboDropdown);
    combo.AddItem("Mr");
    combo.AddItem("Mrs");
    combo.ListIndex(1);
    EXPECT_EQ(combo.Text(), "Mrs");
    // Dr is not in the list, so the box keeps the text and gives up its chosen entry. Adding Ms
    // afterwards must not choose anything in its place.
    combo.Text("Dr");
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.Text(), "Dr");
    combo.AddItem("Ms");
    EXPECT_EQ(combo.Text(), "Dr") << "adding keeps the typed text";
}

TEST(ComboBox, LockedRefusesTheUserButNotCode) {
    ui::ComboBox combo;
    combo.AddItem("Stop");
    combo.AddItem("Warn");
    combo.ListIndex(0);
    combo.Locked(true);
    combo.show();
    // In an unlocked box the Down key would go on from Stop to Warn.
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.ListIndex(), 0);
    combo.ListIndex(1);
    EXPECT_EQ(combo.ListIndex(), 1);
}

TEST(ListBox, SeveralMayBeChosenWithMultiSelect) {
    ui::ListBox list;
    list.MultiSelect(ui::vbMultiSelectExtended);
    for (const char* text : {"Client", "Project", "Phase", "Task"}) list.AddItem(text);
    list.Selected(1, true);
    list.Selected(3, true);
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_TRUE(list.Selected(3));
    list.Selected(1, false);
    EXPECT_EQ(list.SelCount(), 1);
    // Four entries have indexes 0 to 3, so 4 is the first one refused.
    EXPECT_EQ(Error_Of([&] { list.Selected(4); }), ui::kErrInvalidArrayIndex);
}

TEST(ListBox, ListIndexIsTheChosenEntryAndTextItsText) {
    ui::ListBox list;
    for (const char* text : {"Monday 01 January 2024", "Monday 08 January 2024"}) list.AddItem(text);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.Text(), "");
    list.ListIndex(1);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_EQ(list.Text(), "Monday 08 January 2024");
    // Taking the mark off the chosen entry is the same as choosing none, so ListIndex falls back
    // to -1.
    list.Selected(1, false);
    EXPECT_EQ(list.ListIndex(), -1);
    list.ListIndex(0);
    // The second entry moves up to index 0, the index just chosen, but must not inherit the
    // choice.
    list.RemoveItem(0);
    EXPECT_EQ(list.ListIndex(), -1) << "the chosen entry went";
}

TEST(MultiLineTextBox, LinesReadBackWithTheDesktopsLineBreak) {
    ui::MultiLine_TextBox box;
    // A bare LF and a CR LF are mixed on purpose: Text gives CR LF for both, while Qt's own
    // toPlainText keeps a single LF.
    box.Text("12 High Street\nLeeds\r\nLS1");
    EXPECT_EQ(box.Text(), "12 High Street\r\nLeeds\r\nLS1");
    EXPECT_EQ(box.toPlainText(), "12 High Street\nLeeds\nLS1");
    // Positions count a line break as two: 12 High Street has 14 characters and the break 2 more,
    // so Leeds starts at 16. Qt's own count would put it at 15.
    box.SelStart(16);  // after the first CR LF
    box.SelLength(5);
    EXPECT_EQ(box.SelText(), "Leeds");
    EXPECT_EQ(box.SelStart(), 16);
    box.SelStart(0);
    // 14 characters, 2 for the break and 1 for the L make 17.
    box.SelLength(17);
    EXPECT_EQ(box.SelText(), "12 High Street\r\nL");
}

TEST(MultiLineTextBox, MaxLengthCountsALineBreakAsTwo) {
    ui::MultiLine_TextBox box;
    box.MaxLength(5);
    QTest::keyClicks(&box, "ab");
    QTest::keyClick(&box, Qt::Key_Return);
    // ab takes 2 and the line break 2, which leaves room for one of the five; c is accepted, d and
    // e are refused.
    QTest::keyClicks(&box, "cde");
    EXPECT_EQ(box.Text(), "ab\r\nc");
    box.Text("longer than five");
    EXPECT_EQ(box.Text(), "longer than five") << "code is not limited";

    box.Text("");
    // Six characters against a limit of five: the paste is refused whole, not cut to fit. The next
    // one, 1 LF 2, counts as four and goes in.
    QApplication::clipboard()->setText("123456");
    box.paste();
    EXPECT_EQ(box.Text(), "") << "a paste that does not fit is refused";
    QApplication::clipboard()->setText("1\n2");
    box.paste();
    EXPECT_EQ(box.Text(), "1\r\n2");
}

TEST(MultiLineTextBox, EnterStartsALineAndTabMovesOn) {
    QWidget window;
    auto* box = new ui::MultiLine_TextBox(&window);
    auto* next = new ui::TextBox(&window);
    next->move(0, 200);
    std::vector<std::int16_t> keys;
    QObject::connect(box, &ui::MultiLine_TextBox::KeyPress, [&](std::int16_t& key) { keys.push_back(key); });
    window.show();
    // Keyboard focus moves only within an active window, so the test waits for that before it
    // tries Tab.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box, "a");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->Text(), "a\r\n");
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(box->Text(), "a\r\n");
    // Enter is reported as 13, but Tab raises no KeyPress, as it moves the focus instead of
    // typing.
    EXPECT_EQ(keys, (std::vector<std::int16_t>{'a', 13}));
}

TEST(CheckBox, ValuesOutsideTheThreeStatesAreRefused) {
    ui::CheckBox box;
    box.Value(ui::vbGrayed);
    EXPECT_EQ(box.Value(), ui::vbGrayed);
    // The states run from 0 to 2, so 3 and -1 are the nearest values outside.
    EXPECT_EQ(Error_Of([&] { box.Value(3); }), vb::vbErrInvalidPropertyValue);
    EXPECT_EQ(Error_Of([&] { box.Value(-1); }), vb::vbErrInvalidPropertyValue);
    box.show();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.Value(), ui::vbChecked) << "a click on a greyed box ticks it";
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.Value(), ui::vbUnchecked);
}

TEST(OptionButton, EachContainerIsAGroupOfItsOwn) {
    QWidget window;
    ui::Frame fraDue("Due Items", &window);
    ui::Frame fraAdjust("Adjustments", &window);
    // The group is the parent widget: option3 and option4 share one frame, option1 and option2 the
    // other. Choosing option4 therefore clears option3 and leaves option1 alone.
    ui::OptionButton option3("Show financial detail", &fraDue), option4("Show invoice line comments", &fraDue);
    ui::OptionButton option1("Show relative adjustment", &fraAdjust), option2("Show actual adjustment", &fraAdjust);
    option3.Value(true);
    option1.Value(true);
    option4.Value(true);
    EXPECT_FALSE(option3.Value());
    EXPECT_TRUE(option1.Value()) << "another frame's choice stays";
    // Clearing the chosen option does not bring option3 back.
    option4.Value(false);
    EXPECT_FALSE(option3.Value());
    EXPECT_FALSE(option4.Value()) << "code may leave a group with none chosen";
}

TEST(UpDown, StepsFromTheBuddysNumberAndWritesItBack) {
    ui::TextBox txtExpenses;
    ui::UpDown updExpenses;
    updExpenses.Min(1);
    updExpenses.Max(10);
    updExpenses.BuddyControl(&txtExpenses);
    updExpenses.SyncBuddy(true);
    updExpenses.Value(3);
    EXPECT_EQ(txtExpenses.Text(), "3");
    txtExpenses.Text("7");  // typed since
    // The step starts from the number in the box, 7, and gives 8. Starting from the control's own
    // last value, 3, would give 4 and lose what was typed.
    updExpenses.Step_Up();
    EXPECT_EQ(updExpenses.Value(), 8);
    EXPECT_EQ(txtExpenses.Text(), "8");
    updExpenses.Value(10);
    updExpenses.Step_Up();
    EXPECT_EQ(updExpenses.Value(), 10) << "held at Max";
    updExpenses.Wrap(true);
    // With Wrap on, a step up from Max 10 goes round to Min 1; without it the step just before
    // stayed at 10.
    updExpenses.Step_Up();
    EXPECT_EQ(updExpenses.Value(), 1);
    // A step past the end is held or wrapped, but code that sets a value out of range gets an
    // error.
    EXPECT_EQ(Error_Of([&] { updExpenses.Value(11); }), vb::vbErrInvalidPropertyValue);

    txtExpenses.show();
    QTest::keyClick(&txtExpenses, Qt::Key_Up);
    EXPECT_EQ(updExpenses.Value(), 2) << "the Up key in the box steps";
}

TEST(ProgressBar, TheValueStaysBetweenMinAndMax) {
    ui::ProgressBar prbarEnd;
    prbarEnd.Max(100);
    prbarEnd.Min(1);
    EXPECT_EQ(prbarEnd.Value(), 1) << "a raised Min brings the value along";
    prbarEnd.Value(50);
    // Lower-case value() is the Qt bar's own position: (50 - 1) / (100 - 1) is 0.4949, or 495 in a
    // thousand.
    EXPECT_EQ(prbarEnd.value(), 495);
    EXPECT_EQ(Error_Of([&] { prbarEnd.Value(0); }), vb::vbErrInvalidPropertyValue);
    EXPECT_EQ(Error_Of([&] { prbarEnd.Value(101); }), vb::vbErrInvalidPropertyValue);
    // Min may not reach Max, which would leave a range without length.
    EXPECT_EQ(Error_Of([&] { prbarEnd.Min(100); }), vb::vbErrInvalidPropertyValue);
    // Lowering Max below the current 50 raises no error; the value comes down with it to 40.
    prbarEnd.Max(40);
    EXPECT_EQ(prbarEnd.Value(), 40);
}

TEST(SSTab, EachTabShowsItsOwnPage) {
    ui::SSTab tabClient;
    tabClient.Tabs(4);
    tabClient.TabCaption(0, "&General");
    EXPECT_EQ(tabClient.Tabs(), 4);
    // Controls are children of a page, not of the tab control, so showing or hiding the page takes
    // them along.
    auto* txtName = new ui::TextBox(&tabClient.Page(0));
    auto* txtNotes = new ui::TextBox(&tabClient.Page(1));
    tabClient.resize(400, 300);
    tabClient.show();
    QApplication::processEvents();
    EXPECT_TRUE(txtName->isVisible());
    EXPECT_FALSE(txtNotes->isVisible());
    tabClient.Tab(1);
    EXPECT_FALSE(txtName->isVisible());
    EXPECT_TRUE(txtNotes->isVisible());
    // The tabs count from 0, so with four of them 4 is one too many.
    EXPECT_EQ(Error_Of([&] { tabClient.Tab(4); }), vb::vbErrInvalidPropertyValue);
}

TEST(SSTab, ASwitchedOffTabStaysShownUntilCodeMovesOn) {
    ui::SSTab tabClient;
    for (const char* caption : {"General", "Contact Details", "Charges/ Cost", "Budget"}) tabClient.Add_Tab(caption);
    tabClient.Tab(2);
    tabClient.TabEnabled(2, false);
    EXPECT_EQ(tabClient.Tab(), 2);
    EXPECT_FALSE(tabClient.TabEnabled(2));
    // The tab control is not shown in this test, so isVisible would be false for any page;
    // isVisibleTo tells whether the page would show along with it.
    EXPECT_TRUE(tabClient.Page(2).isVisibleTo(&tabClient));
    for (int tab = 1; tab <= 3; ++tab) tabClient.TabEnabled(tab, false);
    tabClient.Tab(0);
    tabClient.Tab(3);
    EXPECT_EQ(tabClient.Tab(), 3) << "code may still show a switched-off tab";
    // The count is cut while tab 3, which goes with it, is the one shown.
    tabClient.Tabs(2);
    EXPECT_EQ(tabClient.Tabs(), 2);
}

// TabIndex as the desktop numbers it: a control given a place pushes the
// others down; the Tab key follows the numbers and skips a control whose
// TabStop is off, labels keeping their number without taking the focus.
TEST(TabOrder, APlaceGivenMovesTheOthersOnAndTabFollowsIt) {
    QWidget window;
    auto* lblName = new QLabel("Na&me:", &window);
    auto* txtName = new ui::TextBox(&window);
    auto* txtAddress = new ui::TextBox(&window);
    auto* cmdOK = new QPushButton("OK", &window);
    txtName->setObjectName("txtName");
    txtAddress->setObjectName("txtAddress");
    int i = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblName, txtName, txtAddress, cmdOK}) ui::TabIndex(*w, i++);
    EXPECT_EQ(ui::TabIndex(*cmdOK), 3);
    // txtAddress goes from 2 to 0, so lblName moves from 0 to 1 and txtName from 1 to 2. They fill
    // the gap it left, and cmdOK keeps 3.
    ui::TabIndex(*txtAddress, 0);
    EXPECT_EQ(ui::TabIndex(*txtAddress), 0);
    EXPECT_EQ(ui::TabIndex(*lblName), 1);
    EXPECT_EQ(ui::TabIndex(*txtName), 2);
    EXPECT_EQ(ui::TabIndex(*cmdOK), 3);
    // A control that was given no place reads -1. The window owns this extra box, which has no
    // part in the numbers checked above.
    EXPECT_EQ(ui::TabIndex(*new ui::TextBox(&window)), -1);

    ui::TabStop(*txtName, false);
    EXPECT_FALSE(ui::TabStop(*txtName));
    EXPECT_TRUE(ui::TabStop(*txtAddress));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    txtAddress->setFocus();
    // From txtAddress at 0, Tab passes the label at 1, which takes no focus, and txtName at 2,
    // whose stop is off, and so lands on cmdOK at 3.
    QTest::keyClick(txtAddress, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cmdOK) << "txtName has no tab stop";
    ui::TabStop(*txtName, true);
    txtAddress->setFocus();
    QTest::keyClick(txtAddress, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtName);
}

// Only the tab shown answers its access keys; and a control is found on
// its tab's page.
TEST(SSTab, AccessKeysOfAHiddenTabReachNothing) {
    QWidget window;
    auto* tabs = new ui::SSTab(&window);
    tabs->Add_Tab("General");
    tabs->Add_Tab("Notes");
    auto* lblName = new QLabel("Na&me:", &tabs->Page(0));
    auto* txtName = new ui::TextBox(&tabs->Page(0));
    // The letter after the ampersand is the label's access key, and the buddy is the control that
    // gets the focus: Alt+M leads to txtName, Alt+T to txtNotes.
    lblName->setBuddy(txtName);
    auto* lblNotes = new QLabel("No&tes:", &tabs->Page(1));
    auto* txtNotes = new ui::TextBox(&tabs->Page(1));
    lblNotes->setBuddy(txtNotes);
    auto* other = new QPushButton("x", &window);
    other->move(0, 250);
    window.resize(300, 300);
    tabs->resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts outside the tabs, so a key that reaches nothing leaves it visibly on this
    // button.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), other) << "the Notes tab is hidden";
    QTest::keyClick(other, Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), txtName);
    // Tab_Of finds the page even while that page is hidden, and gives -1 for a control that is on
    // none.
    EXPECT_EQ(tabs->Tab_Of(*txtNotes), 1);
    EXPECT_EQ(tabs->Tab_Of(*other), -1);
}

}  // namespace
