// Format: numeric sections rounded on the decimal form, date tokens, and the
// named formats of the current locale.
#include <gtest/gtest.h>

#include "vb/Format.h"
#include "vb/Locale.h"

using namespace vb;

// Values are formatted by pattern and the text compared with literals. The pattern decides how a
// value is read: number patterns turn dates into serials, and date patterns turn numbers and texts
// into dates. Named formats take their layout from the current locale, which is the United Kingdom
// except where a Locale_Scope replaces it. The last test calls Format_Fixed, which takes decimals
// and grouping as arguments instead of a pattern.
TEST(FormatNumber, Patterns) {
    struct Case {
        // A Variant lets one table mix numbers, Booleans, texts, Empty and Null.
        Variant value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {12.345, "0.00", "12.35"},  // 12.345 is 12.34499.. in binary; still 12.35
        {12.346, "0.00", "12.35"},
        {12.3456, "0.00", "12.35"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {-12.345, "0.00", "-12.35"},
        {99.999, "0.00", "100.00"},
        {0, "#,###.00", ".00"},
        {1234.5, "#,###.00", "1,234.50"},
        {1234567.891, "#,###.##", "1,234,567.89"},
        {1234.5, "#,###.##", "1,234.5"},
        {0.125, "#.##%", "12.5%"},
        {5, "00", "05"},
        {5, "000", "005"},
        {70000, "000", "70000"},
        {1.5, "0.000", "1.500"},
        {-5.5, "#0.00", "-5.50"},
        {0.5, "#0.00", "0.50"},
        {7, "#", "7"},
        {0, "#", ""},
        {5, "#.##", "5."},
        {0.5, "0", "1"},  // half away from zero, unlike CInt
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {-0.001, "0.00", "0.00"},  // rounds to nothing: no sign
        {1234567, "#,##0", "1,234,567"},
        {1234567, "#,", "1235"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.00E+00", "1.23E-04"},
        {-3, "0;(0)", "(3)"},
        {0, "0;(0);\"nil\"", "nil"},
        {4, "0\" days\"", "4 days"},
        {4, "\\#0", "#4"},
        {true, "0", "-1"},
        {"12.5", "0.00", "12.50"},
        {"abc", "0.00", "abc"},
        {Variant(), "0.00", "0.00"},
        {Null, "0.00", ""},
        {1.5, "", "1.5"},
        {1234.5, "General Number", "1234.5"},
        {1234.5, "Fixed", "1234.50"},
        {1234.5, "Standard", "1,234.50"},
        {0.256, "Percent", "25.60%"},
        {1234.5, "Currency", "\xC2\xA3" "1,234.50"},
        {12345, "Scientific", "1.23E+04"},
        {0, "Yes/No", "No"},
        {3, "yes/no", "Yes"},
    };
    // "#" writes no digit for a missing place, so 0 under "#,###.00" gives ".00", but the point
    // itself stays, as in "5.". A comma after the last digit place divides by 1000: 1234567
    // becomes 1234.567 and shows as 1235. "%" multiplies by 100, so 0.125 gives 12.5%. Semicolons
    // separate the sections for positive, negative and zero; the negative section brings its own
    // sign, so -3 gives "(3)".
    for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(FormatDate, Patterns) {
    const Date day = DateSerial(1998, 1, 1);  // a Thursday
    const Date evening = DateTime(1998, 1, 1, 18, 5, 9);
    struct Case {
        Date value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {day, "dd mmm yyyy", "01 Jan 1998"},
        {day, "dd MMM yyyy", "01 Jan 1998"},
        {day, "dd mmmm yyyy", "01 January 1998"},
        {day, "dddd dd mmmm yyyy", "Thursday 01 January 1998"},
        {day, "ddd", "Thu"},
        {day, "dddd", "Thursday"},
        {day, "dd", "01"},
        {day, "d/m/yy", "1/1/98"},
        {day, "dd/mm", "01/01"},
        {day, "mm/dd", "01/01"},
        {day, "mm/dd/yyyy", "01/01/1998"},
        {day, "mm/dd/yy hh:mm:ss AM/PM", "01/01/98 12:00:00 AM"},
        {evening, "mm/dd/yy hh:mm:ss AM/PM", "01/01/98 06:05:09 PM"},
        {evening, "h:mm am/pm", "6:05 pm"},
        {evening, "h:mm a/p", "6:05 p"},
        {evening, "hh:mm", "18:05"},
        {evening, "mm:ss", "05:09"},  // m before s is minutes too
        {evening, "yyyy mm dd hh:mm:ss", "1998 01 01 18:05:09"},
        {evening, "yyyymmdd", "19980101"},
        {evening, "dd/mm/yyyy hh:nn", "01/01/1998 18:05"},
        {evening, " mmm yyyy", " Jan 1998"},
        {evening, "dd mmm yyyy ", "01 Jan 1998 "},
        {DateSerial(2004, 12, 25), "\"Week \"ww, q", "Week 52, 4"},
        {day, "Short Date", "01/01/1998"},
        {day, "short date", "01/01/1998"},
        {day, "Medium Date", "01-Jan-98"},
        {day, "Long Date", "01 January 1998"},
        {evening, "General Date", "01/01/1998 18:05:09"},
        {day, "General Date", "01/01/1998"},
        {TimeSerial(9, 30, 0), "General Date", "09:30:00"},
        {evening, "Long Time", "18:05:09"},
        {evening, "Medium Time", "06:05 PM"},
        {evening, "Short Time", "18:05"},
        {Date(-1.25), "dd/mm/yyyy hh:nn", "29/12/1899 06:00"},
    };
    // "m" means minutes after an hour or before seconds, and the month elsewhere: "mm:ss" gives
    // 05:09 but "mm/dd" gives 01/01. An AM/PM mark switches the hours to twelve, so midnight shows
    // as 12 and 18:05 as 6:05. "General Date" leaves out a midnight time, and for serials within
    // day 0 it leaves out the date.
    for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), c.expected) << c.pattern;
}

TEST(FormatDate, NumbersAndTextsAsDates) {
    EXPECT_EQ(Format(35796, "dd/mm/yyyy"), "01/01/1998");
    EXPECT_EQ(Format("1998-01-01 10:00:00", "dd mmm yyyy hh:mm"), "01 Jan 1998 10:00");
    EXPECT_EQ(Format("01/02/1998", "Long Date"), "01 February 1998");
    // A text that can't be read as a date comes back unchanged and raises no error.
    EXPECT_EQ(Format("not a date", "Long Date"), "not a date");
    // A numeric pattern shows the date's serial.
    EXPECT_EQ(Format(DateSerial(1998, 1, 1), "0.0"), "35796.0");
}

TEST(FormatDate, NamedFormatsFollowTheLocale) {
    Locale_Scope us(English_United_States());
    EXPECT_EQ(Format(DateSerial(1998, 1, 2), "Short Date"), "1/2/1998");
    EXPECT_EQ(Format(DateTime(1998, 1, 2, 15, 0, 0), "General Date"), "1/2/1998 3:00:00 PM");
    EXPECT_EQ(Format(DateSerial(1998, 1, 2), "Long Date"), "Friday, January 02, 1998");
}

// The same pattern formatted again after the locale changes takes the
// new locale's designators and patterns, not the ones it was first read
// under.
TEST(FormatDate, APatternUsedAgainFollowsALocaleChanged) {
    const Date evening = DateTime(1998, 1, 2, 18, 5, 9);
    EXPECT_EQ(Format(evening, "hh:mm AMPM"), "06:05 PM");
    // The copy starts from the United Kingdom, so the short date stays day first and only the
    // designators and the long time differ.
    Locale dutch = English_United_Kingdom();
    dutch.am = "vm";
    dutch.pm = "nm";
    dutch.long_time = "hh.nn.ss";
    {
        Locale_Scope scope(dutch);
        EXPECT_EQ(Format(evening, "hh:mm AMPM"), "06:05 nm");
        // The general date joins the locale's short date and long time, so the dots come from the
        // changed long_time.
        EXPECT_EQ(Format(evening, "General Date"), "02/01/1998 18.05.09");
    }
    // The scope has ended, so the same pattern must give the earlier designator again.
    EXPECT_EQ(Format(evening, "hh:mm AMPM"), "06:05 PM");
    EXPECT_EQ(Format(evening, "General Date"), General_Date_Text(evening));
}

TEST(FormatFixed, DecimalsAndGrouping) {
    // The tie is decided on the decimal form and goes away from zero, giving .57; the next line
    // likewise gives -1 where CInt(-0.5) would give 0.
    EXPECT_EQ(Format_Fixed(1234.565, 2, true), "1,234.57");
    EXPECT_EQ(Format_Fixed(-0.5, 0, false), "-1");
    EXPECT_EQ(Format_Fixed(3, 3, false), "3.000");
}
