// The date picker: the desktop's custom format letters as Qt's, the named
// formats of the locale, and the check box that makes the value Null.
#include <QDateTime>
#include <gtest/gtest.h>

#include "ui/DTPicker.h"
#include "vb/Error.h"

namespace {

TEST(DTPicker, CustomFormatLettersShowAsTheDesktopShowedThem) {
    // A value picked to tell the letters apart: day and month have one digit, so padding shows,
    // and 14:30 reads differently on 12-hour and 24-hour clocks.
    const QDateTime when(QDate(2004, 1, 5), QTime(14, 30, 0));
    const std::pair<QString, QString> cases[] = {
        {"dd MMM yyyy", "05 Jan 2004"},
        {"dddd, d MMMM yy", "Monday, 5 January 04"},
        {"hh:mm tt", "02:30 PM"},
        {"HH:mm:ss", "14:30:00"},
        {"'Week of' dd/MM/yyyy", "Week of 05/01/2004"},
        {"dd 'o''clock'", "05 o'clock"},
        {"dd''MM", "05'01"},
        {"yyyyy", "2004"},
        {"dd-MMM-yy", "05-Jan-04"},
        {"'''Wk''' dd", "'Wk' 05"},
        {"dd/MM zz", "05/01 zz"},
        {"dd 'at' HH", "05 at 14"},
    };
    // Each pattern is translated and then rendered by Qt, so the shown text is compared and not
    // the translated pattern. For example, "hh:mm tt" gives 02:30 PM, five y's still give the
    // plain year 2004, and zz, which Qt would read as milliseconds, comes out as the letters
    // themselves.
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(when.toString(ui::DTPicker::Qt_Display_Format(pattern)), expected) << pattern.toStdString();
}

TEST(DTPicker, ShowsTheFormatItIsGiven) {
    ui::DTPicker picker;
    // The value is set once; every later change of Format must redraw the text from it.
    picker.Value(vb::DateTime(2004, 1, 5, 14, 30, 0));
    picker.Format(ui::dtpShortDate);
    EXPECT_EQ(picker.Text(), QStringLiteral("05/01/2004"));
    picker.Format(ui::dtpLongDate);
    EXPECT_EQ(picker.Text(), QStringLiteral("05 January 2004"));
    picker.Format(ui::dtpCustom);
    picker.CustomFormat("ddd dd MMM yyyy");
    EXPECT_EQ(picker.Text(), QStringLiteral("Mon 05 Jan 2004"));
    picker.Format(ui::dtpTime);
    EXPECT_EQ(picker.Text(), QStringLiteral("14:30:00"));
}

TEST(DTPicker, UntickedCheckBoxMakesTheValueNull) {
    ui::DTPicker picker;
    const vb::Date day = vb::DateSerial(2004, 1, 5);
    picker.Value(day);
    EXPECT_EQ(picker.Value(), vb::Variant(day));
    picker.Value(vb::Null);
    // Nobody turned the check box on here: assigning Null did it, and assigning a date afterwards
    // brings the value back.
    EXPECT_TRUE(picker.CheckBox());
    EXPECT_TRUE(picker.Value().IsNull());
    picker.Value(day);
    EXPECT_EQ(picker.Value(), vb::Variant(day));
}

TEST(DTPicker, ADateOutsideTheBoundsIsRefused) {
    ui::DTPicker picker;
    picker.MinDate(vb::DateSerial(2000, 1, 1));
    picker.MaxDate(vb::DateSerial(2010, 12, 31));
    try {
        // One day before MinDate, the nearest date that must fail.
        picker.Value(vb::DateSerial(1999, 12, 31));
        // Reached only if the assignment did not throw; otherwise the test would pass without
        // having checked anything.
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, vb::vbErrInvalidPropertyValue);
    }
}

}  // namespace
