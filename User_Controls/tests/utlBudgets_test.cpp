// The budget control as a host and a user meet it: typed days and hours kept
// in step through the daily rate, the 9999-day ceiling, the key filter, the
// cost and charge boxes, and when BudgetChanged is raised and when not.
#include <cstdint>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "utlBudgets.h"

namespace {

// Each test gets its own control with a rate of 450 minutes, a day of 7.5 hours, which is the
// basis for the figures expected below. The spy is declared after the control because its
// constructor connects to it. DailyRate raises no event, so the count starts at 0.
class BudgetsTest : public ::testing::Test {
protected:
    BudgetsTest() : changed(&control, &utlBudgets::BudgetChanged) { control.DailyRate(450); }

    // Finds a box by its object name, as set in Build. A missing box is reported by name before
    // the null goes back to the caller.
    QLineEdit* Box(const char* name) {
        auto* box = control.findChild<QLineEdit*>(name);
        if (!box) ADD_FAILURE() << "no box " << name;
        return box;
    }
    QString Text(const char* name) { return Box(name)->text(); }
    // Sends the keys one at a time, so each passes the control's key filter and each accepted one
    // runs the Change handler before the next arrives.
    void Type(const char* name, const QString& keys) { QTest::keyClicks(Box(name), keys); }
    // Reads the limit through the Qt property, since a plain QLineEdit pointer does not offer the
    // MaxLength member of the box's real class.
    int Max_Length(const char* name) { return Box(name)->property("MaxLength").toInt(); }
    QString Label(const char* name) { return control.findChild<QLabel*>(name)->text(); }

    // Puts the control on screen so that focus moves as it does for a user.
    void Show() {
        // Focus only moves between visible widgets of an active window. The ASSERT leaves this
        // helper alone on failure; the calling test goes on.
        control.show();
        QApplication::setActiveWindow(&control);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    }
    // The pending events are run so that the LostFocus and GotFocus handlers have finished before
    // the caller checks anything.
    void Focus(const char* name) {
        Box(name)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    utlBudgets control;
    QSignalSpy changed;
};

TEST_F(BudgetsTest, ChildControlsCarryTheirNames) {
    for (const char* name : {"txtBudgetDays", "txtBudgetHours", "txtBudgetCharge", "txtBudgetCost"})
        EXPECT_NE(control.findChild<QLineEdit*>(name), nullptr) << name;
    for (const char* name : {"lblDailyRateText", "lblBudgetDays", "lblBudgetHrs", "lblBudgetCharge", "lblBudgetCost"})
        EXPECT_NE(control.findChild<QLabel*>(name), nullptr) << name;
    for (const char* name : {"LineDark", "LineLight", "Line1", "Line2"})
        EXPECT_NE(control.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(Label("lblBudgetDays"), "Days:");
    EXPECT_EQ(Label("lblBudgetHrs"), "Hours:");
    // These are the lengths before any typing; the days limit moves between 4 and 6 later, while
    // the hours limit stays at 10.
    EXPECT_EQ(Max_Length("txtBudgetDays"), 4);
    EXPECT_EQ(Max_Length("txtBudgetHours"), 10);
}

// One row of typing: the keys go into one time box, and the row holds what the opposite box and
// BudgetMinutes must then give at 450 minutes a day.
struct Typed {
    const char* box;
    const char* keys;
    const char* other;  // the text the other time box shows afterwards
    std::int32_t minutes;
};

TEST_F(BudgetsTest, TypedDaysOrHoursFillTheOtherBoxAndTheMinutes) {
    // Days give hours to two places: 2.5 * 450 / 60 = 18.75. Hours give days to one place: 10 /
    // 7.5 = 1.333 shows as 1.3. Minutes are whole: 1.005 hours is 60.3, kept as 60.
    const Typed cases[] = {
        {"txtBudgetDays", "1", "7.5", 450},
        {"txtBudgetDays", "2.5", "18.75", 1125},
        {"txtBudgetDays", "0.1", "0.75", 45},
        {"txtBudgetHours", "10", "1.3", 600},
        {"txtBudgetHours", "7.5", "1", 450},
        {"txtBudgetHours", "1.005", "0.1", 60},
    };
    for (const Typed& c : cases) {
        // A new control for each row keeps text and event counts of the row before out of the
        // result.
        utlBudgets fresh;
        fresh.DailyRate(450);
        QSignalSpy spy(&fresh, &utlBudgets::BudgetChanged);
        QTest::keyClicks(fresh.findChild<QLineEdit*>(c.box), c.keys);
        const char* other = QByteArray(c.box) == "txtBudgetDays" ? "txtBudgetHours" : "txtBudgetDays";
        EXPECT_EQ(fresh.findChild<QLineEdit*>(other)->text(), c.other) << c.box << " " << c.keys;
        EXPECT_EQ(fresh.BudgetMinutes(), c.minutes) << c.box << " " << c.keys;
        // The count also shows that filling the opposite box raises no second event: "18.75"
        // written into the hours box does not run back through its Change handler.
        EXPECT_EQ(spy.count(), QByteArray(c.keys).size()) << "one event per key";
        EXPECT_TRUE(fresh.Get_BudgetChanged());
    }
}

TEST_F(BudgetsTest, DaysBoxLengthFollowsTheDaysShownFromHours) {
    Type("txtBudgetHours", "10");
    EXPECT_EQ(Max_Length("txtBudgetDays"), 6);
    Box("txtBudgetHours")->clear();
    Type("txtBudgetHours", "7.5");
    EXPECT_EQ(Text("txtBudgetDays"), "1");
    EXPECT_EQ(Max_Length("txtBudgetDays"), 4);
}

// A lone point may be the start of ".5", so it counts as no time yet: the other box stays empty
// instead of showing 0. The event is still raised, since the text did change.
TEST_F(BudgetsTest, LonePointOrEmptiedDaysClearTheHours) {
    Type("txtBudgetDays", ".");
    EXPECT_EQ(Text("txtBudgetHours"), "");
    EXPECT_EQ(control.BudgetMinutes(), 0);
    EXPECT_EQ(changed.count(), 1);

    Box("txtBudgetDays")->clear();
    Type("txtBudgetDays", "3");
    EXPECT_EQ(control.BudgetMinutes(), 1350);
    // Backspace passes the filter and empties the box, which must take the 1350 minutes and the
    // hours text away with it.
    QTest::keyClick(Box("txtBudgetDays"), Qt::Key_Backspace);
    EXPECT_EQ(Text("txtBudgetDays"), "");
    EXPECT_EQ(Text("txtBudgetHours"), "");
    EXPECT_EQ(control.BudgetMinutes(), 0);
}

// With no rate there is no way to convert, so typing in either box empties the other, even where
// it held text, and the minutes stay at 0.
TEST_F(BudgetsTest, WithoutARateTypedTimeGivesNoMinutes) {
    utlBudgets unset;
    unset.DailyRate(0);
    EXPECT_EQ(unset.findChild<QLabel*>("lblDailyRateText")->text(), "Daily rate is not set.");
    auto* days = unset.findChild<QLineEdit*>("txtBudgetDays");
    auto* hours = unset.findChild<QLineEdit*>("txtBudgetHours");
    hours->setText("4");
    QTest::keyClicks(days, "3");
    EXPECT_EQ(hours->text(), "");
    EXPECT_EQ(unset.BudgetMinutes(), 0);
    days->setText("2");
    QTest::keyClicks(hours, "5");
    EXPECT_EQ(days->text(), "");
    EXPECT_EQ(unset.BudgetMinutes(), 0);
}

TEST_F(BudgetsTest, HoursAboveNineThousandNineHundredNinetyNineDaysAreHeldThere) {
    // 9999 days of 7.5 hours is 74992.5, rounded to the even 74992.
    Type("txtBudgetHours", "80000");
    EXPECT_EQ(Text("txtBudgetHours"), "74992");
    EXPECT_EQ(Text("txtBudgetDays"), "9999");
    EXPECT_EQ(control.BudgetMinutes(), 4499520);
    EXPECT_GE(changed.count(), 1);

    // The held 74992 is not above the ceiling when the point is typed, so "74992." stays as it is.
    // The 5 then makes 74992.5, which is above it, and the fraction is put back on the ceiling:
    // 74992.5 * 60 = 4499550.
    Box("txtBudgetHours")->clear();
    Type("txtBudgetHours", "80000.5");
    EXPECT_EQ(Text("txtBudgetHours"), "74992.5");
    EXPECT_EQ(Text("txtBudgetDays"), "9999");
    EXPECT_EQ(control.BudgetMinutes(), 4499550);
}

// One hour under the ceiling takes the ordinary path: 74991 / 7.5 = 9998.8 days, and 74991 * 60 =
// 4499460 minutes.
TEST_F(BudgetsTest, HoursJustBelowTheCeilingAreNotHeld) {
    Type("txtBudgetHours", "74991");
    EXPECT_EQ(Text("txtBudgetHours"), "74991");
    EXPECT_EQ(Text("txtBudgetDays"), "9998.8");
    EXPECT_EQ(control.BudgetMinutes(), 4499460);
}

TEST_F(BudgetsTest, MinutesSetByTheHostFillBothBoxesWithoutAnEvent) {
    control.BudgetMinutes(100);
    EXPECT_EQ(Text("txtBudgetHours"), "1.67");
    EXPECT_EQ(Text("txtBudgetDays"), "0.22");
    EXPECT_EQ(control.BudgetMinutes(), 100);

    // A days text longer than the box takes from the keyboard is shown whole.
    control.BudgetMinutes(10000);
    EXPECT_EQ(Text("txtBudgetDays"), "22.22");
    EXPECT_EQ(Text("txtBudgetHours"), "166.67");

    // Zero and negative minutes both empty the boxes and read back as 0, so -5 is not kept.
    for (std::int32_t none : {0, -5}) {
        control.BudgetMinutes(none);
        EXPECT_EQ(Text("txtBudgetHours"), "");
        EXPECT_EQ(Text("txtBudgetDays"), "");
        EXPECT_EQ(control.BudgetMinutes(), 0);
    }
    // Nothing above raised the event or set the flag, although both boxes were rewritten several
    // times.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(control.Get_BudgetChanged());
}

// Hours need no rate, 90 / 60 = 1.5, but days do, so the days box is left empty.
TEST_F(BudgetsTest, MinutesWithoutARateShowHoursOnly) {
    utlBudgets unset;
    unset.BudgetMinutes(90);
    EXPECT_EQ(unset.findChild<QLineEdit*>("txtBudgetHours")->text(), "1.5");
    EXPECT_EQ(unset.findChild<QLineEdit*>("txtBudgetDays")->text(), "");
}

TEST_F(BudgetsTest, RateTextAndARateChangeThatLeavesTheBoxes) {
    // A new control shows the caption from Build. The first DailyRate call replaces it with the
    // generated text, which is worded differently.
    utlBudgets fresh;
    EXPECT_EQ(fresh.findChild<QLabel*>("lblDailyRateText")->text(), "Current daily rate is 7hrs 30mins per day");
    EXPECT_EQ(Label("lblDailyRateText"), "Current daily rate is 7 hrs 30 mins.");
    // Only the hours are cut to whole ones; the minutes keep their fraction: 450.5 - 7 * 60 =
    // 30.5.
    control.DailyRate(450.5);
    EXPECT_EQ(Label("lblDailyRateText"), "Current daily rate is 7 hrs 30.5 mins.");
    control.DailyRate(-1);
    EXPECT_EQ(Label("lblDailyRateText"), "Daily rate is not set.");
    // A negative rate counts as not set, yet it is kept and read back as given.
    EXPECT_EQ(control.DailyRate(), -1);

    control.DailyRate(450);
    control.BudgetMinutes(450);
    // At 900 minutes a day the same 450 minutes would be 0.5 days, but the days text keeps the 1
    // worked out under the old rate.
    control.DailyRate(900);
    EXPECT_EQ(Text("txtBudgetDays"), "1");
    EXPECT_EQ(control.BudgetMinutes(), 450);
}

TEST_F(BudgetsTest, CostAndChargeAreTakenWhenTheBoxIsLeft) {
    Show();
    // Pairs a box with its getter, so one loop covers cost and charge. The member pointer's type
    // picks the const getter from the overloads that share its name with the setter.
    struct Money_Box {
        const char* box;
        double (utlBudgets::*value)() const;
    };
    for (const Money_Box& m : {Money_Box{"txtBudgetCost", &utlBudgets::BudgetCost},
                               Money_Box{"txtBudgetCharge", &utlBudgets::BudgetCharge}}) {
        changed.clear();
        Focus(m.box);
        Type(m.box, "12.5");
        // Cost and charge differ from the time boxes here: a typed figure stays mere text until
        // the focus goes elsewhere.
        EXPECT_EQ((control.*m.value)(), 0) << "not taken on each key";
        EXPECT_EQ(changed.count(), 0);
        // Leaving the box reads 12.5, rewrites it as 12.50 and raises one event.
        Focus("txtBudgetDays");
        EXPECT_EQ(Text(m.box), "12.50") << m.box;
        EXPECT_EQ((control.*m.value)(), 12.5);
        EXPECT_EQ(changed.count(), 1);

        Focus(m.box);
        // An emptied box counts as zero and is filled in as 0.00 on leaving, with a second event.
        Box(m.box)->clear();
        Focus("txtBudgetDays");
        EXPECT_EQ(Text(m.box), "0.00");
        EXPECT_EQ((control.*m.value)(), 0);
        EXPECT_EQ(changed.count(), 2);
    }
}

// The setters write the boxes directly, so the value shows at once without a focus change, and no
// event is raised. There is no thousands separator.
TEST_F(BudgetsTest, CostAndChargeSetByTheHostAreShownWithTwoPlaces) {
    control.BudgetCost(1234.5);
    control.BudgetCharge(7);
    EXPECT_EQ(Text("txtBudgetCost"), "1234.50");
    EXPECT_EQ(Text("txtBudgetCharge"), "7.00");
    EXPECT_EQ(control.BudgetCost(), 1234.5);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(BudgetsTest, EveryBoxSwallowsSignsLettersAndASecondPoint) {
    for (const char* name : {"txtBudgetDays", "txtBudgetHours", "txtBudgetCharge", "txtBudgetCost"}) {
        // Clearing first matters for the hours box, which the typing in the days box has just
        // filled.
        Box(name)->clear();
        // The minus, both letters and the second point are swallowed one by one, leaving the 1,
        // the first point and the 2.
        Type(name, "-1a.b2.");
        EXPECT_EQ(Text(name), "1.2") << name;
    }
}

TEST_F(BudgetsTest, DaysTakeFourDigitsBeforeThePoint) {
    Type("txtBudgetDays", "12345");
    EXPECT_EQ(Text("txtBudgetDays"), "1234");
    // With four digits in place the point raises the limit to six, so the 5 still fits and 6 and 7
    // do not: "1234.5" is six characters long.
    Type("txtBudgetDays", ".567");
    EXPECT_EQ(Text("txtBudgetDays"), "1234.5");
    EXPECT_EQ(Text("txtBudgetHours"), "9258.75");
    Box("txtBudgetDays")->clear();
    // With two digits before the point the same six characters leave room for three places.
    Type("txtBudgetDays", "12.345");
    EXPECT_EQ(Text("txtBudgetDays"), "12.345");
}

// One question to the filter: the key typed, the text already in the box, the limit of places (0
// for none), and the key that comes back, 0 meaning swallowed.
struct Key_Case {
    std::int16_t key;
    const char* value;
    std::int16_t places;
    std::int16_t result;
};

TEST_F(BudgetsTest, DecimalNumbersOnlyLetsThroughDigitsBackspaceAndOnePoint) {
    // "1.23" already has two places, so with a limit of 2 it refuses the digit and the point but
    // still lets backspace, code 8, through. "123" has no point, so the limit does not apply yet.
    // Enter, code 13, is swallowed like a letter.
    const Key_Case cases[] = {
        {'7', "", 0, '7'},        {'0', "12", 0, '0'},     {8, "12", 0, 8},
        {'.', "12", 0, '.'},      {'.', "1.2", 0, 0},      {'-', "", 0, 0},
        {'a', "1", 0, 0},         {' ', "1", 0, 0},        {13, "1", 0, 0},
        {'5', "1.23", 2, 0},      {'.', "1.23", 2, 0},     {8, "1.23", 2, 8},
        {'5', "1.2", 2, '5'},     {'5', "123", 2, '5'},    {'5', "1.234", 0, '5'},
    };
    for (const Key_Case& c : cases)
        EXPECT_EQ(control.DecimalNumbersOnly(c.key, c.value, c.places), c.result)
            << "key " << c.key << " value " << c.value << " places " << c.places;
}

// Clearing the flag is silent; only a true value raises the event.
TEST_F(BudgetsTest, SettingTheFlagTrueRaisesTheEventOnce) {
    control.Let_BudgetChanged(false);
    EXPECT_EQ(changed.count(), 0);
    control.Let_BudgetChanged(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(control.Get_BudgetChanged());
}

TEST_F(BudgetsTest, AHostReadsTheValuesInTheEventAndClearsTheFlag) {
    std::vector<std::int32_t> seen;
    // The lambda runs inside the raise, so it must find the new minutes already stored, and the
    // false it writes must still stand when the raise returns.
    QObject::connect(&control, &utlBudgets::BudgetChanged, [&] {
        seen.push_back(control.property("BudgetMinutes").toInt());
        control.setProperty("BudgetChanged", false);
    });
    Type("txtBudgetDays", "2");
    // The hours box holds 15 from the two days, and the typed 0 is added at its end: 150 hours, or
    // 9000 minutes.
    Type("txtBudgetHours", "0");
    EXPECT_EQ(seen, (std::vector<std::int32_t>{900, 9000}));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(control.Get_BudgetChanged());
}

// For a declared property setProperty returns true. For an unknown name Qt adds a dynamic property
// and returns false, so these checks catch a misspelt or missing declaration.
TEST_F(BudgetsTest, EveryPropertyIsReachedByName) {
    // The rate goes in before the minutes, because the days text is worked out when the minutes
    // are set: 960 / 480 = 2.
    EXPECT_TRUE(control.setProperty("DailyRate", 480.0));
    EXPECT_TRUE(control.setProperty("BudgetMinutes", 960));
    EXPECT_TRUE(control.setProperty("BudgetCost", 10.25));
    EXPECT_TRUE(control.setProperty("BudgetCharge", 20.5));
    EXPECT_TRUE(control.setProperty("Hours_Label", "&Hours:"));
    EXPECT_TRUE(control.setProperty("Days_Label", "&Days:"));
    EXPECT_TRUE(control.setProperty("Charge_Label", "Char&ge:"));
    EXPECT_TRUE(control.setProperty("Cost_Label", "C&ost:"));
    EXPECT_EQ(control.property("DailyRate").toDouble(), 480.0);
    EXPECT_EQ(control.property("BudgetMinutes").toInt(), 960);
    EXPECT_EQ(control.property("BudgetCost").toDouble(), 10.25);
    EXPECT_EQ(control.property("BudgetCharge").toDouble(), 20.5);
    EXPECT_EQ(control.property("Hours_Label").toString(), "&Hours:");
    EXPECT_EQ(control.property("Days_Label").toString(), "&Days:");
    EXPECT_EQ(control.property("Charge_Label").toString(), "Char&ge:");
    EXPECT_EQ(control.property("Cost_Label").toString(), "C&ost:");
    EXPECT_EQ(Text("txtBudgetDays"), "2");
    EXPECT_EQ(Label("lblBudgetCost"), "C&ost:");

    EXPECT_TRUE(control.setProperty("BudgetChanged", true));
    // The single event comes from the flag alone; the properties set before it raised none.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(control.property("BudgetChanged").toBool());
    // This is the control's own property with a capital E, apart from the lower-case "enabled" of
    // QWidget.
    EXPECT_TRUE(control.setProperty("Enabled", false));
    EXPECT_FALSE(control.property("Enabled").toBool());
}

// The getters give back what a host has set, not the built-in captions that the labels show from
// the start.
TEST_F(BudgetsTest, LabelPropertiesAreEmptyUntilSet) {
    EXPECT_EQ(control.Hours_Label(), "");
    EXPECT_EQ(control.Cost_Label(), "");
    control.Hours_Label("Hours:");
    EXPECT_EQ(Label("lblBudgetHrs"), "Hours:");
    EXPECT_EQ(control.Hours_Label(), "Hours:");
}

TEST_F(BudgetsTest, DisablingGreysTheFourBoxesOnly) {
    // Disabled boxes take the button colour as their background, and enabling brings back the
    // application's base colour.
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor window = QApplication::palette().color(QPalette::Base);
    control.Enabled(false);
    for (const char* name : {"txtBudgetDays", "txtBudgetHours", "txtBudgetCharge", "txtBudgetCost"}) {
        EXPECT_FALSE(Box(name)->isEnabled()) << name;
        EXPECT_EQ(Box(name)->palette().color(QPalette::Base), face) << name;
    }
    EXPECT_TRUE(control.findChild<QLabel*>("lblBudgetDays")->isEnabled());
    control.Enabled(true);
    EXPECT_TRUE(Box("txtBudgetCost")->isEnabled());
    EXPECT_EQ(Box("txtBudgetCost")->palette().color(QPalette::Base), window);
}

TEST_F(BudgetsTest, FocusOnTheControlGoesToTheDaysBoxAndSelectsItsText) {
    control.BudgetMinutes(900);
    Show();
    // A mouse reason is used because QLineEdit selects its own text on a Tab focus; here the
    // selection can only come from the control's GotFocus handler.
    Box("txtBudgetHours")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Box("txtBudgetHours")->selectedText(), "15");

    // The control passes its focus on to the days box, whose handler then selects the 2 that
    // stands for 900 minutes.
    control.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(Box("txtBudgetDays")->hasFocus());
    EXPECT_EQ(Box("txtBudgetDays")->selectedText(), "2");

    // A disabled or locked box keeps the caret where it is.
    Box("txtBudgetHours")->setProperty("Locked", true);
    Box("txtBudgetHours")->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Box("txtBudgetHours")->selectedText(), "");
}

// Each box must be directly followed by the next, with no other widget between them in the chain.
TEST_F(BudgetsTest, TabGoesDaysHoursChargeCost) {
    EXPECT_EQ(Box("txtBudgetDays")->nextInFocusChain(), Box("txtBudgetHours"));
    EXPECT_EQ(Box("txtBudgetHours")->nextInFocusChain(), Box("txtBudgetCharge"));
    EXPECT_EQ(Box("txtBudgetCharge")->nextInFocusChain(), Box("txtBudgetCost"));
}

TEST_F(BudgetsTest, LinesEndBeforeTheRightEdgeAtAnyWidth) {
    for (int width : {400, 640}) {
        control.resize(width, 200);
        control.show();
        // Running the events lets the layout settle before the geometry is read.
        QApplication::processEvents();
        for (const char* name : {"LineDark", "LineLight", "Line1", "Line2"}) {
            const QWidget* line = control.findChild<QWidget*>(name);
            // QRect::right() is the last pixel inside the rectangle, hence the + 1. The 8 pixels
            // are the 120 twips of right margin set in Build.
            EXPECT_EQ(line->geometry().right() + 1, width - 8) << name << " at " << width;
        }
    }
}

TEST_F(BudgetsTest, PastedTextThatIsNoNumberReadsAsFarAsItIsOne) {
    auto* hours = Box("txtBudgetHours");
    hours->selectAll();
    hours->insert("12abc");  // as a paste does: no key filter
    // The leading 12 counts and the letters are dropped: 12 * 60 = 720 minutes, and 12 / 7.5 = 1.6
    // days.
    EXPECT_EQ(control.BudgetMinutes(), 720);
    EXPECT_EQ(Text("txtBudgetDays"), "1.6");
    hours->selectAll();
    hours->insert("abc");
    EXPECT_EQ(control.BudgetMinutes(), 0);
    // "abc" reads as 0 but is not blank, so the days box shows 0 where an empty hours box would
    // leave it empty.
    EXPECT_EQ(Text("txtBudgetDays"), "0");
}

}  // namespace
