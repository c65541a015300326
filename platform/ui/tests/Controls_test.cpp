// The small controls: menus, toolbar, status bar, image combo and tab strip,
// with the error numbers the desktop's controls raised.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Test_Errors.h"

#include "ui/Control_Errors.h"
#include "ui/ImageCombo.h"
#include "ui/Menus.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/ToolBar.h"
#include "vb/Error.h"

namespace {

using ui_test::Error_Of;

using Kind = ui::Menus::Kind;

// Entries are added parent first, because each one names its parent in its first field; an empty
// parent puts the entry on the bar itself. The chain built here is mnuFile, then mnuSub, then
// mnuSubItem, and the availability checks at the end depend on that depth.
TEST(Menus, ItemsAreFoundByNameAndReportTheirClicks) {
    QMainWindow window;
    ui::Menus menus(*window.menuBar());
    menus.Add({{}, "mnuFile", "&File", Kind::Menu});
    menus.Add({"mnuFile", "mnuFileOpen", "&Open", Kind::Item, QKeySequence("Ctrl+E")});
    menus.Add({"mnuFile", "mnuFileBar1", "-", Kind::Separator});
    menus.Add({"mnuFile", "mnuSub", "&Sub", Kind::Menu});
    // The closing false leaves this item disabled, so its click stays silent later and
    // setEnabled(true) has to come before Available can answer true.
    menus.Add({"mnuSub", "mnuSubItem", "Item", Kind::Item, {}, true, false});

    EXPECT_EQ(menus.Item("mnuFileOpen").text(), QStringLiteral("&Open"));
    EXPECT_EQ(menus.Item("mnuFileOpen").shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_TRUE(menus.Item("mnuFileBar1").isSeparator());
    // For a submenu, Item hands back the very action that stands for the QMenu in its parent;
    // addresses are compared, not captions. Hiding or disabling through Item therefore acts on the
    // submenu as a whole.
    EXPECT_EQ(&menus.Item("mnuSub"), menus.Menu("mnuSub").menuAction());
    EXPECT_EQ(Error_Of([&] { menus.Item("mnuNone"); }), ui::kErrElementNotFound);
    EXPECT_EQ(Error_Of([&] { menus.Add({{}, "mnuFile", "again", Kind::Menu}); }), ui::kErrKeyNotUnique);

    QSignalSpy clicks(&menus, &ui::Menus::Clicked);
    menus.Click("mnuFileOpen");
    menus.Click("mnuSubItem");  // disabled: nothing
    // Two clicks went in and one signal came out. The count is asserted because reading row 0 of
    // an empty spy would be out of range.
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("mnuFileOpen"));

    // A hidden or disabled menu takes its items with it.
    menus.Item("mnuSubItem").setEnabled(true);
    EXPECT_TRUE(menus.Available("mnuSubItem"));
    menus.Item("mnuSub").setVisible(false);
    EXPECT_FALSE(menus.Available("mnuSubItem"));
    // Shown again first, so that the next refusal can only come from mnuFile.
    menus.Item("mnuSub").setVisible(true);
    // mnuFile is two levels above mnuSubItem, so Available has to look at the whole chain of
    // parents, not just the nearest one.
    menus.Item("mnuFile").setEnabled(false);
    EXPECT_FALSE(menus.Available("mnuSubItem"));
}

TEST(ToolBar, ButtonsAreKeyedAndClickReportsTheKey) {
    ui::ToolBar bar;
    bar.Add_Button("TimesheetOpenDefault", "Open", "Open Timesheet");
    bar.Add_Separator();
    bar.Add_Button("TimesheetPrint", "Print", "Print Timesheet");
    // The separator is not counted: two buttons and one separator give 2.
    EXPECT_EQ(bar.Buttons_Count(), 2);
    // Keys are compared without regard to case, so this one collides with TimesheetPrint.
    EXPECT_EQ(Error_Of([&] { bar.Add_Button("timesheetprint", "x", "x"); }), ui::kErrKeyNotUnique);
    EXPECT_EQ(Error_Of([&] { bar.Button("Missing"); }), ui::kErrElementNotFound);

    QSignalSpy clicks(&bar, &ui::ToolBar::ButtonClick);
    bar.Button("TimesheetPrint").setEnabled(false);
    // The disabled button is clicked first; the single signal must then carry the other button's
    // key.
    bar.Click("TimesheetPrint");
    bar.Click("TimesheetOpenDefault");
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toString(), QStringLiteral("TimesheetOpenDefault"));
}

TEST(StatusBar, PanelsAreNumberedFromOne) {
    ui::StatusBar bar;
    bar.Add_Panel("User");
    bar.Add_Panel("Date", {}, 1500);
    // With a text argument Panel_Text writes, without one it reads.
    bar.Panel_Text(1, "Logging in...");
    EXPECT_EQ(bar.Panel_Text(1), QStringLiteral("Logging in..."));
    // A panel is also reached by its key in any case: "date" finds "Date", which is panel 2.
    bar.Panel_Text("date", "01/01/2024");
    EXPECT_EQ(bar.Panel_Text(2), QStringLiteral("01/01/2024"));
    // With two panels, 3 lies just past the end and 0 just before the start; reading and writing
    // raise the same error.
    EXPECT_EQ(Error_Of([&] { bar.Panel_Text(3); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(Error_Of([&] { bar.Panel_Text(0, "x"); }), ui::kErrIndexOutOfBounds);
}

TEST(ImageCombo, ItemsStartUnselectedAndAreChosenByIndexOrKey) {
    ui::ImageCombo combo;
    EXPECT_FALSE(combo.Has_Selection());
    // Position 0 means append, and Add returns the new item's position counted from 1.
    EXPECT_EQ(combo.Add(0, "Access", "(HourMill) SQLite3"), 1);
    EXPECT_EQ(combo.Add(0, "Oracle", "(Other) PostgreSQL"), 2);
    // A stock QComboBox selects its first item as soon as one is added; this control must stay
    // unselected, which SelectedIndex reports as 0.
    EXPECT_FALSE(combo.Has_Selection());
    EXPECT_EQ(combo.SelectedIndex(), 0);
    EXPECT_EQ(Error_Of([&] { combo.SelectedItem(); }), vb::vbErrObjectNotSet);

    combo.Select(1);
    EXPECT_EQ(combo.SelectedItem().Key, QStringLiteral("Access"));
    combo.Select("oracle");
    EXPECT_EQ(combo.SelectedItem().Text, QStringLiteral("(Other) PostgreSQL"));
    // Inserting at 1 pushes the others down: Access goes from 1 to 2 and Oracle from 2 to 3, so an
    // item's Index follows its place in the list.
    EXPECT_EQ(combo.Add(1, "First", "first"), 1);
    EXPECT_EQ(combo.Item("Oracle").Index, 3);

    EXPECT_EQ(Error_Of([&] { combo.Add(0, "ACCESS", "dup"); }), ui::kErrKeyNotUnique);
    // A key made up of digits alone is refused with an error of its own, distinct from the one for
    // a duplicate.
    EXPECT_EQ(Error_Of([&] { combo.Add(0, "12", "numeric"); }), ui::kErrInvalidKey);
    EXPECT_EQ(Error_Of([&] { combo.Item(9); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(Error_Of([&] { combo.Select("none"); }), ui::kErrElementNotFound);
}

TEST(ImageCombo, LockedRefusesTheUsersKeys) {
    ui::ImageCombo combo;
    combo.Add(0, "Stop", "Stop");
    combo.Add(0, "Warn", "Warn");
    combo.Select(1);
    combo.Locked(true);
    combo.show();
    // One event on the stack serves both sends, since sendEvent does not take ownership. Only the
    // lock differs between them: 1 stays 1 while locked, then moves to 2.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&combo, &down);
    EXPECT_EQ(combo.SelectedIndex(), 1);
    combo.Locked(false);
    QApplication::sendEvent(&combo, &down);
    EXPECT_EQ(combo.SelectedIndex(), 2);
}

TEST(TabStrip, TabsAreNumberedFromOneAndClickFollowsAChange) {
    ui::TabStrip tabs;
    // The spy is attached before the first Add, so a Click raised by the adding itself would be
    // counted.
    QSignalSpy clicks(&tabs, &ui::TabStrip::Click);
    tabs.Add(0, "General", "&General");
    tabs.Add(0, "Budget", "&Budget");
    EXPECT_EQ(clicks.count(), 0) << "adding the first tab is no click";
    // The first tab becomes the selected one without being asked for, and adding a second does not
    // move the selection.
    EXPECT_EQ(tabs.SelectedItem(), 1);
    tabs.SelectedItem("budget");
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(tabs.SelectedItem(), 2);
    EXPECT_EQ(tabs.Key(2), QStringLiteral("Budget"));
    tabs.Tag(2, "TAB[2]");
    EXPECT_EQ(tabs.Tag(2), QStringLiteral("TAB[2]"));
    EXPECT_EQ(Error_Of([&] { tabs.Caption(3); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(Error_Of([&] { tabs.Add(0, "general", "x"); }), ui::kErrKeyNotUnique);
}

}  // namespace
