// The toolbar's check buttons: a click changes the state before it reports
// the key; code presses and releases without a click.
#include <QAction>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ui/ToolBar.h"
#include "vb/Error.h"

namespace {

// Clicks a check button by key and reads its state back, both after the click and from inside the
// click's own signal. The same state is then set from code, which must not raise that signal, and
// a plain button must refuse a state.
TEST(ToolBar, CheckButtonsKeepTheirStateAndCodeSetsItWithoutAClick) {
    ui::ToolBar bar;
    bar.Add_Check_Button("ViewTree", {}, "View Tree");
    bar.Add_Button("Print", "Print", "Print");
    QSignalSpy clicks(&bar, &ui::ToolBar::ButtonClick);
    bool state_at_click = false;
    // Reading the value inside the handler is what proves the order; a check after Click would
    // pass either way.
    QObject::connect(&bar, &ui::ToolBar::ButtonClick, [&](const QString&) { state_at_click = bar.Value("ViewTree"); });

    EXPECT_FALSE(bar.Value("ViewTree"));
    bar.Click("ViewTree");
    EXPECT_TRUE(bar.Value("ViewTree"));
    EXPECT_TRUE(state_at_click) << "pressed before ButtonClick";
    // The key is found whatever its case, and the second click releases the button.
    bar.Click("viewtree");
    EXPECT_FALSE(bar.Value("ViewTree"));
    EXPECT_EQ(clicks.count(), 2);

    bar.Value("ViewTree", true);
    EXPECT_TRUE(bar.Value("ViewTree"));
    EXPECT_EQ(clicks.count(), 2) << "no click for a state set by code";
    try {
        bar.Value("Print", true);
        ADD_FAILURE() << "a plain button has no state";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrInvalidPropertyValue);
    }
}

}  // namespace
