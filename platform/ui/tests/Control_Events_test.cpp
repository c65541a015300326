// The table of README.md, row by row: what each control raises when code
// sets its value and what only the user's action raises.  Each case builds
// one control in a shown window, records its value events (Click, Change,
// DropDown, DblClick, UpClick, DownClick, ItemClick, NodeClick) and
// compares them with the row.
#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/Frame.h"
#include "ui/ImageCombo.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/OptionButton.h"
#include "ui/ProgressBar.h"
#include "ui/SSTab.h"
#include "ui/TabStrip.h"
#include "ui/TextBox.h"
#include "ui/TreeView.h"
#include "ui/UpDown.h"
#include "vb/Date.h"

namespace {

using Events = QStringList;

// A control made for a case, recording into `seen`; the window holds it.
using Maker = std::function<QWidget*(QWidget& window, Events& seen)>;
using Action = std::function<void(QWidget& control)>;

// Turns a table of rows into one test each. A row's maker builds the control in its starting state
// and connects its signals to a list of names, its action then changes the control by code or by
// simulated input, and the test compares the list with the expected one. Makers set the starting
// state before they connect, and the test empties the list once the window is up, so only the
// action's events count. The action gets a plain QWidget and casts it back, so it must fit the
// maker in its row.
struct Case {
    const char* name;
    Maker make;
    Action act;
    Events expected;
};

// Takes the class to cast to from the signal's own type, so one function serves all the controls.
// The lambda has no parameters, which lets it connect to signals with arguments and drop them. It
// keeps the name as a bare pointer, so pass a string literal.
void Record(Events& seen, QObject* control, auto signal, const char* name) {
    QObject::connect(static_cast<typename QtPrivate::FunctionPointer<decltype(signal)>::Object*>(control), signal,
                     [&seen, name] { seen << QString::fromLatin1(name); });
}

template <class Control>
Control& As(QWidget& control) {
    // Unchecked: the type named by the action must be the one that the row's maker creates.
    return static_cast<Control&>(control);
}

// ---- makers: each control with a few entries, its events connected ----

QWidget* Text_Box(QWidget& window, Events& seen) {
    auto* box = new ui::TextBox(&window);
    // Set before connecting, so it is not recorded. The same-text row writes "old" again and
    // relies on this value.
    box->Text("old");
    Record(seen, box, &ui::TextBox::Change, "Change");
    return box;
}

QWidget* Multi_Line(QWidget& window, Events& seen) {
    auto* box = new ui::MultiLine_TextBox(&window);
    // The row that writes "a\r\nb" over this text expects a single Change, not one for each line.
    box->Text("old");
    Record(seen, box, &ui::MultiLine_TextBox::Change, "Change");
    return box;
}

// The box starts unchecked, so writing vbUnchecked is the no-change case, and a click or the space
// bar has a state to change.
QWidget* Check_Box(QWidget& window, Events& seen) {
    auto* box = new ui::CheckBox(QStringLiteral("&Active"), &window);
    Record(seen, box, &ui::CheckBox::Click, "Click");
    return box;
}

// Two option buttons of one container; the first is chosen, the case acts
// on the second (or, by its name, on the first).
QWidget* Options(QWidget& window, Events& seen) {
    auto* first = new ui::OptionButton(QStringLiteral("&Minutes"), &window);
    auto* second = new ui::OptionButton(QStringLiteral("&Hours"), &window);
    first->setObjectName(QStringLiteral("optFirst"));
    // Chosen before either button is connected, so the row that chooses it again expects nothing.
    first->Value(true);
    // Recorded under a name of its own: a row that chooses the second button expects just "Click",
    // so a Click from the first one as it clears would fail the row.
    Record(seen, first, &ui::OptionButton::Click, "First.Click");
    Record(seen, second, &ui::OptionButton::Click, "Click");
    return second;
}

// Starts at entry 0 before anything is connected. Choosing 0 again is therefore no change, while
// the Down key moves to entry 1. Change is recorded for both styles, so a row that expects only
// Click also shows that Change stayed silent.
QWidget* Combo(int style, QWidget& window, Events& seen) {
    auto* combo = new ui::ComboBox(&window, style);
    for (const char* text : {"Stop", "Warn", "Future"}) combo->AddItem(QString::fromLatin1(text));
    combo->ListIndex(0);
    Record(seen, combo, &ui::ComboBox::Click, "Click");
    Record(seen, combo, &ui::ComboBox::Change, "Change");
    Record(seen, combo, &ui::ComboBox::DropDown, "DropDown");
    return combo;
}
QWidget* Drop_Down_List(QWidget& window, Events& seen) { return Combo(ui::vbComboDropdownList, window, seen); }
QWidget* Drop_Down_Combo(QWidget& window, Events& seen) { return Combo(ui::vbComboDropdown, window, seen); }

// Leaves the list without a choice made by code, so a row that needs one to start from has to make
// it itself.
QWidget* List_Box(int multi, QWidget& window, Events& seen) {
    auto* list = new ui::ListBox(&window);
    list->MultiSelect(multi);
    for (const char* text : {"Client", "Project", "Phase"}) list->AddItem(QString::fromLatin1(text));
    Record(seen, list, &ui::ListBox::Click, "Click");
    Record(seen, list, &ui::ListBox::DblClick, "DblClick");
    return list;
}
QWidget* Single_List(QWidget& window, Events& seen) { return List_Box(ui::vbMultiSelectNone, window, seen); }
QWidget* Multi_List(QWidget& window, Events& seen) { return List_Box(ui::vbMultiSelectSimple, window, seen); }

QWidget* Tabbed(QWidget& window, Events& seen) {
    auto* tabs = new ui::SSTab(&window);
    for (const char* caption : {"&General", "&Notes", "Charges/ &Cost", "&Budget"})
        tabs->Add_Tab(QString::fromLatin1(caption));
    // Connected by hand because the argument is part of the result: going from tab 0 to tab 2 must
    // record "Click(0)", the tab that was left and not the new one.
    QObject::connect(tabs, &ui::SSTab::Click, [&seen](int previous) { seen << QStringLiteral("Click(%1)").arg(previous); });
    return tabs;
}

// SelectedItem(2) and a click on tab 1 both aim at the second tab: the strip counts from 1, the
// tab bar's tabRect from 0.
QWidget* Tab_Strip(QWidget& window, Events& seen) {
    auto* tabs = new ui::TabStrip(&window);
    tabs->Add(0, "General", "&General");
    tabs->Add(0, "Budget", "&Budget");
    Record(seen, tabs, &ui::TabStrip::Click, "Click");
    return tabs;
}

QWidget* Image_Combo(QWidget& window, Events& seen) {
    auto* combo = new ui::ImageCombo(&window);
    combo->Add(0, "Stop", "Stop");
    combo->Add(0, "Warn", "Warn");
    // Key and caption differ here, so the row that selects "Future" has to find the entry by its
    // key.
    combo->Add(0, "Future", "Stop Future Entries");
    // Chosen before connecting; the same-choice row selects 1 again and expects silence.
    combo->Select(1);
    Record(seen, combo, &ui::ImageCombo::Click, "Click");
    return combo;
}

QWidget* Up_Down(QWidget& window, Events& seen) {
    auto* up_down = new ui::UpDown(&window);
    // The value starts at 0, so this already moves it to 1 and raises Change. Value(5) comes after
    // both limits because a value outside them raises an error. All three calls run before the
    // events are connected.
    up_down->Min(1);
    up_down->Max(10);
    // Well inside 1 to 10, so one step up gives 6 and one step down gives 4 without meeting a
    // limit. The step sets the value before it reports the arrow, hence Change ahead of UpClick or
    // DownClick in the rows.
    up_down->Value(5);
    Record(seen, up_down, &ui::UpDown::Change, "Change");
    Record(seen, up_down, &ui::UpDown::UpClick, "UpClick");
    Record(seen, up_down, &ui::UpDown::DownClick, "DownClick");
    return up_down;
}

// Connects nothing, so the row's list stays empty; the same holds for Frame below.
QWidget* Progress(QWidget& window, Events&) { return new ui::ProgressBar(&window); }

QWidget* Frame(QWidget& window, Events&) { return new ui::Frame(QStringLiteral("Charges && Costs"), &window); }

QWidget* Date_Picker(QWidget& window, Events& seen) {
    auto* picker = new ui::DTPicker(&window);
    // The row that writes by code uses 45001.0, so its value differs from this one.
    picker->Value(vb::Date(45000.0));
    Record(seen, picker, &ui::DTPicker::Change, "Change");
    return picker;
}

// Two entries, so a row can choose or click the second while the first is there to be passed over.
// Item(2) and row 1 of the view are the same entry, counted from 1 and from 0.
QWidget* List_View(QWidget& window, Events& seen) {
    auto* list = new ui::ListView(&window);
    list->Add_Column(QStringLiteral("Name"));
    list->ListItems().Add(0, "X1", "First");
    list->ListItems().Add(0, "X2", "Second");
    QObject::connect(list, &ui::ListView::ItemClick, [&seen](ui::ListItem&) { seen << QStringLiteral("ItemClick"); });
    return list;
}

QWidget* Tree_View(QWidget& window, Events& seen) {
    auto* tree = new ui::TreeView(&window);
    // Neither node is given a relative, so both stand at the top level, where Click_Row can reach
    // them by row number.
    tree->Nodes().Add({}, ui::tvwLast, "C1", "Client one");
    tree->Nodes().Add({}, ui::tvwLast, "C2", "Client two");
    QObject::connect(tree, &ui::TreeView::NodeClick, [&seen](ui::Node&) { seen << QStringLiteral("NodeClick"); });
    return tree;
}

// ---- the user's actions ----

void Click_At(QWidget& widget, QPoint at) { QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at); }

// The rectangle is in the bar's own coordinates, so the click goes to the bar and not to the
// control around it.
void Click_Tab(QTabBar& bar, int index) { Click_At(bar, bar.tabRect(index).center()); }

// Item views take the mouse on their viewport, and visualRect is measured there too. The index has
// no parent, so in a tree only top-level rows can be clicked.
void Click_Row(QAbstractItemView& view, int row) {
    Click_At(*view.viewport(), view.visualRect(view.model()->index(row, 0)).center());
}

// A button's box sits at its left edge; a click beyond its caption misses.
void Click_Box(QWidget& button) { Click_At(button, QPoint(6, button.height() / 2)); }

// Gives the control the focus first, as it would have when a user's key reaches it. The neutral
// focus reason avoids what Qt does on arrival by Tab, such as selecting the text of an edit box.
void Press(QWidget& control, Qt::Key key) {
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&control, key);
}

// Built once, on the first call, and handed out by reference. It holds functions and not controls,
// because a QWidget cannot exist before the QApplication; each test makes its control when it
// runs. An empty expected list means that the action must raise nothing.
const std::vector<Case>& Table() {
    static const std::vector<Case> table = {
        // TextBox and the multi-line box: Change for every change of the text.
        {"TextBox_TextByCode_Change", Text_Box, [](QWidget& c) { As<ui::TextBox>(c).Text("new"); }, {"Change"}},
        {"TextBox_SameTextByCode_Nothing", Text_Box, [](QWidget& c) { As<ui::TextBox>(c).Text("old"); }, {}},
        {"TextBox_Typing_Change", Text_Box, [](QWidget& c) { QTest::keyClicks(&c, "ab"); }, {"Change", "Change"}},
        {"MultiLine_TextByCode_Change", Multi_Line, [](QWidget& c) { As<ui::MultiLine_TextBox>(c).Text("a\r\nb"); },
         {"Change"}},
        {"MultiLine_SameTextByCode_Nothing", Multi_Line, [](QWidget& c) { As<ui::MultiLine_TextBox>(c).Text("old"); },
         {}},
        {"MultiLine_Typing_Change", Multi_Line, [](QWidget& c) { QTest::keyClicks(&c, "x"); }, {"Change"}},
        // CheckBox: Click for every change of Value.
        {"CheckBox_ValueByCode_Click", Check_Box, [](QWidget& c) { As<ui::CheckBox>(c).Value(ui::vbChecked); },
         {"Click"}},
        {"CheckBox_GreyedByCode_Click", Check_Box, [](QWidget& c) { As<ui::CheckBox>(c).Value(ui::vbGrayed); },
         {"Click"}},
        {"CheckBox_SameValueByCode_Nothing", Check_Box, [](QWidget& c) { As<ui::CheckBox>(c).Value(ui::vbUnchecked); },
         {}},
        {"CheckBox_UserClick_Click", Check_Box, [](QWidget& c) { Click_Box(c); }, {"Click"}},
        {"CheckBox_UserSpace_Click", Check_Box, [](QWidget& c) { Press(c, Qt::Key_Space); }, {"Click"}},
        // OptionButton: Click when Value becomes True; the others clear silently.
        {"Option_ValueTrueByCode_Click", Options, [](QWidget& c) { As<ui::OptionButton>(c).Value(true); }, {"Click"}},
        {"Option_ChosenAgainByCode_Nothing", Options,
         [](QWidget& c) { c.parentWidget()->findChild<ui::OptionButton*>("optFirst")->Value(true); }, {}},
        {"Option_ClearedByCode_Nothing", Options,
         [](QWidget& c) { c.parentWidget()->findChild<ui::OptionButton*>("optFirst")->Value(false); }, {}},
        {"Option_UserClick_Click", Options, [](QWidget& c) { Click_Box(c); }, {"Click"}},
        {"Option_UserClickOnChosen_Nothing", Options,
         [](QWidget& c) { Click_Box(*c.parentWidget()->findChild<ui::OptionButton*>("optFirst")); },
         {}},
        // ComboBox: Click for a new ListIndex, Change only for the text part.
        {"ComboList_ListIndexByCode_Click", Drop_Down_List, [](QWidget& c) { As<ui::ComboBox>(c).ListIndex(2); },
         {"Click"}},
        {"ComboList_SameListIndexByCode_Nothing", Drop_Down_List,
         [](QWidget& c) { As<ui::ComboBox>(c).ListIndex(0); }, {}},
        {"ComboList_NoneByCode_Click", Drop_Down_List, [](QWidget& c) { As<ui::ComboBox>(c).ListIndex(-1); },
         {"Click"}},
        {"ComboList_TextByCode_Click", Drop_Down_List, [](QWidget& c) { As<ui::ComboBox>(c).Text("warn"); },
         {"Click"}},
        {"ComboList_AddRemoveClear_Nothing", Drop_Down_List,
         [](QWidget& c) {
             auto& combo = As<ui::ComboBox>(c);
             combo.AddItem("Later");
             // Entry 0 is the chosen one, so the choice is lost here and still no Click may
             // follow, unlike ListIndex(-1), which raises one.
             combo.RemoveItem(0);
             combo.Clear();
         },
         {}},
        {"ComboList_UserPick_Click", Drop_Down_List, [](QWidget& c) { Press(c, Qt::Key_Down); }, {"Click"}},
        {"ComboList_UserOpensList_DropDown", Drop_Down_List,
         [](QWidget& c) {
             As<ui::ComboBox>(c).showPopup();
             // Closes the list again; this must add no event of its own.
             As<ui::ComboBox>(c).hidePopup();
         },
         {"DropDown"}},
        {"Combo_TextByCode_Change", Drop_Down_Combo, [](QWidget& c) { As<ui::ComboBox>(c).Text("Other"); }, {"Change"}},
        {"Combo_ListIndexByCode_ClickNoChange", Drop_Down_Combo, [](QWidget& c) { As<ui::ComboBox>(c).ListIndex(1); },
         {"Click"}},
        {"Combo_UserTyping_Change", Drop_Down_Combo,
         [](QWidget& c) {
             // Each typed letter changes the text, so two letters give two Changes.
             c.setFocus(Qt::OtherFocusReason);
             QTest::keyClicks(&c, "xy");
         },
         {"Change", "Change"}},
        {"Combo_UserPick_ClickNoChange", Drop_Down_Combo, [](QWidget& c) { Press(c, Qt::Key_Down); }, {"Click"}},
        // ListBox: Click for a new choice by either hand; DblClick only the user's.
        {"List_ListIndexByCode_Click", Single_List, [](QWidget& c) { As<ui::ListBox>(c).ListIndex(1); }, {"Click"}},
        {"List_SameListIndexByCode_Nothing", Single_List,
         [](QWidget& c) {
             auto& list = As<ui::ListBox>(c);
             // The first choice is made with the list's signals blocked, so only the repeated
             // choice after unblock() could be recorded. Without the blocker the row would see a
             // Click from its own preparation.
             QSignalBlocker quiet(list);
             list.ListIndex(1);
             quiet.unblock();
             list.ListIndex(1);
         },
         {}},
        {"List_SelectedByCode_Click", Multi_List, [](QWidget& c) { As<ui::ListBox>(c).Selected(2, true); }, {"Click"}},
        {"List_AddAndClear_Nothing", Single_List,
         [](QWidget& c) {
             As<ui::ListBox>(c).AddItem("Task");
             // Emptying the list raises nothing, just as adding to it does not.
             As<ui::ListBox>(c).Clear();
         },
         {}},
        {"List_UserClick_Click", Single_List, [](QWidget& c) { Click_Row(As<ui::ListBox>(c), 2); }, {"Click"}},
        {"List_UserDoubleClick_DblClick", Single_List,
         [](QWidget& c) {
             auto& list = As<ui::ListBox>(c);
             const QPoint at = list.visualRect(list.model()->index(0, 0)).center();
             // This click chooses row 0 and gives the Click. The double click then falls on a row
             // that is already chosen, so it adds DblClick and no second Click.
             QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
         },
         {"Click", "DblClick"}},
        // SSTab: Click(PreviousTab) for every change of Tab.
        {"SSTab_TabByCode_Click", Tabbed, [](QWidget& c) { As<ui::SSTab>(c).Tab(2); }, {"Click(0)"}},
        {"SSTab_SameTabByCode_Nothing", Tabbed, [](QWidget& c) { As<ui::SSTab>(c).Tab(0); }, {}},
        {"SSTab_DisablingTheShownTab_Nothing", Tabbed,
         [](QWidget& c) {
             // Tab 0 is the one shown. A plain QTabBar leaves its current tab when that tab is
             // disabled, so the row makes sure that no Click comes of it.
             As<ui::SSTab>(c).TabEnabled(0, false);
             As<ui::SSTab>(c).TabVisible(3, false);
         },
         {}},
        {"SSTab_AddTab_Nothing", Tabbed, [](QWidget& c) { As<ui::SSTab>(c).Add_Tab("&Extra"); }, {}},
        {"SSTab_UserClick_Click", Tabbed, [](QWidget& c) { Click_Tab(*As<ui::SSTab>(c).tabBar(), 3); }, {"Click(0)"}},
        {"SSTab_UserClickOnDisabledTab_Nothing", Tabbed,
         [](QWidget& c) {
             // Disabled before the click, and not the tab shown, so neither the disabling nor the
             // click may change the choice.
             As<ui::SSTab>(c).TabEnabled(1, false);
             Click_Tab(*As<ui::SSTab>(c).tabBar(), 1);
         },
         {}},
        // TabStrip: Click for every change of SelectedItem.
        {"TabStrip_SelectedByCode_Click", Tab_Strip, [](QWidget& c) { As<ui::TabStrip>(c).SelectedItem(2); }, {"Click"}},
        {"TabStrip_UserClick_Click", Tab_Strip, [](QWidget& c) { Click_Tab(As<ui::TabStrip>(c), 1); }, {"Click"}},
        // ImageCombo: Click for a new choice by either hand.
        {"ImageCombo_SelectByCode_Click", Image_Combo, [](QWidget& c) { As<ui::ImageCombo>(c).Select("Future"); },
         {"Click"}},
        {"ImageCombo_SameByCode_Nothing", Image_Combo, [](QWidget& c) { As<ui::ImageCombo>(c).Select(1); }, {}},
        {"ImageCombo_AddAndRemove_Nothing", Image_Combo,
         [](QWidget& c) {
             As<ui::ImageCombo>(c).Add(0, "Other", "Other");
             // The maker adds three entries, so number 4 exists only after the Add above. The
             // choice stays on entry 1 throughout.
             As<ui::ImageCombo>(c).Remove(4);
         },
         {}},
        {"ImageCombo_UserPick_Click", Image_Combo, [](QWidget& c) { Press(c, Qt::Key_Down); }, {"Click"}},
        // UpDown: Change for every change of Value; UpClick and DownClick the user's.
        {"UpDown_ValueByCode_Change", Up_Down, [](QWidget& c) { As<ui::UpDown>(c).Value(7); }, {"Change"}},
        {"UpDown_UserUp_ChangeUpClick", Up_Down, [](QWidget& c) { QTest::mouseClick(c.findChild<QToolButton*>("Up"), Qt::LeftButton); },
         {"Change", "UpClick"}},
        {"UpDown_UserDown_ChangeDownClick", Up_Down,
         [](QWidget& c) { QTest::mouseClick(c.findChild<QToolButton*>("Down"), Qt::LeftButton); },
         {"Change", "DownClick"}},
        // ProgressBar and Frame raise no value events.
        {"ProgressBar_ValueByCode_Nothing", Progress, [](QWidget& c) { As<ui::ProgressBar>(c).Value(40); }, {}},
        {"Frame_CaptionByCode_Nothing", Frame, [](QWidget& c) { As<ui::Frame>(c).Caption("Due Items"); }, {}},
        // DTPicker: Change for every write by code and for the user's edit.
        {"DTPicker_ValueByCode_Change", Date_Picker, [](QWidget& c) { As<ui::DTPicker>(c).Value(vb::Date(45001.0)); },
         {"Change"}},
        {"DTPicker_UserStep_Change", Date_Picker,
         [](QWidget& c) {
             // The key goes to the edit box inside the picker, found by its Qt base class, because
             // that is the part a user types into.
             auto* edit = c.findChild<QAbstractSpinBox*>();
             edit->setFocus(Qt::OtherFocusReason);
             QTest::keyClick(edit, Qt::Key_Up);
         },
         {"Change"}},
        // ListView and TreeView: ItemClick and NodeClick are the user's alone.
        {"ListView_SelectedByCode_Nothing", List_View,
         [](QWidget& c) { As<ui::ListView>(c).SelectedItem(&As<ui::ListView>(c).ListItems().Item(2)); }, {}},
        {"ListView_UserClick_ItemClick", List_View, [](QWidget& c) { Click_Row(As<ui::ListView>(c), 1); },
         {"ItemClick"}},
        {"TreeView_SelectedByCode_Nothing", Tree_View,
         [](QWidget& c) { As<ui::TreeView>(c).SelectedItem(&As<ui::TreeView>(c).Nodes().Item("C2")); }, {}},
        {"TreeView_UserClick_NodeClick", Tree_View, [](QWidget& c) { Click_Row(As<ui::TreeView>(c), 1); },
         {"NodeClick"}},
    };
    return table;
}

class Event_Table : public ::testing::TestWithParam<Case> {};

TEST_P(Event_Table, RaisesTheEventsOfItsRow) {
    const Case& row = GetParam();
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    Events seen;
    QWidget* control = row.make(window, seen);
    // Lays out all direct children, not just the returned control: the option maker creates two
    // buttons, which would otherwise lie on top of each other and take each other's clicks. Deeper
    // parts, such as the arrows of UpDown, stay in their own control's layout.
    for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) layout->addWidget(child);
    window.resize(400, 300);
    window.show();
    QApplication::setActiveWindow(&window);
    // Key rows need the focus, which needs an active window; the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Delivers what showing the window has queued, so that it arrives before the list is emptied
    // and not during the action.
    QApplication::processEvents();
    seen.clear();  // what showing the window raised is no part of the row

    row.act(*control);
    // Events that a control posts for later must be counted too, both the expected ones and any
    // extra.
    QApplication::processEvents();
    // Compares number and order as well as names, so a doubled Click or an UpClick ahead of its
    // Change fails.
    EXPECT_EQ(seen, row.expected);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, Event_Table, ::testing::ValuesIn(Table()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
