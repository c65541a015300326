// The OLE date: serials and parts (also before 1900), the settable clock,
// DateAdd/DateDiff/DatePart and reading dates from text.
#include <gtest/gtest.h>

#include <cstdio>

#include "Test_Util.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Locale.h"

using namespace vb;

// Dates are checked as serials, whose whole part counts days from 30 December 1899 and whose
// fraction is the time of day. The tests build dates from parts, take them apart again, move them
// by intervals and read them from text. Two pieces of shared state affect the results: the clock,
// which tests replace with Set_Clock and give back with Reset_Clock, and the current locale, which
// a Locale_Scope replaces for its lifetime. Outside such a scope the expected values assume the
// United Kingdom.
TEST(DateSerial, KnownSerials) {
    struct Case {
        int y, m, d;
        double serial;
    } cases[] = {
        {1998, 1, 1, 35796}, {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1900, 3, 1, 61},
        {2000, 2, 29, 36585}, {1899, 12, 29, -1}, {1800, 1, 1, -36522}, {9999, 12, 31, 2958465},
    };
    // Rows are checked in both directions, from parts to serial and back. 1 March 1900 is 61
    // because 1 January is 2 and a February of 28 days follows: 2 + 31 + 28. Negative serials
    // count back from day 0.
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(DateSerial(c.y, c.m, c.d).Serial(), c.serial) << c.y << "-" << c.m << "-" << c.d;
        const Date_Parts p = Parts(Date(c.serial));
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.m);
        EXPECT_EQ(p.day, c.d);
    }
}

TEST(DateSerial, NormalisesOutOfRangeParts) {
    EXPECT_EQ(DateSerial(1998, 13, 1), DateSerial(1999, 1, 1));
    // Day 0 is the day before the first, so it gives the last day of the previous month; month 0
    // below likewise gives the previous December.
    EXPECT_EQ(DateSerial(1998, 3, 0), DateSerial(1998, 2, 28));
    EXPECT_EQ(DateSerial(1998, 0, 1), DateSerial(1997, 12, 1));
    EXPECT_EQ(DateSerial(2000, 1, 32), DateSerial(2000, 2, 1));
    EXPECT_EQ(DateSerial(98, 1, 1), DateSerial(1998, 1, 1));  // two-digit years
    // Short years fall in a window: 98 means 1998, 5 means 2005.
    EXPECT_EQ(DateSerial(5, 1, 1), DateSerial(2005, 1, 1));
    EXPECT_EQ(Error_Number([] { DateSerial(10000, 1, 1); }), vbErrInvalidProcedureCall);
}

TEST(DateParts, TimeFractionBefore1899CountsAwayFromZero) {
    // -1.25 is 29 December 1899 06:00, not 28 December 18:00.
    const Date d(-1.25);
    EXPECT_EQ(Day(d), 29);
    EXPECT_EQ(Hour(d), 6);
    EXPECT_DOUBLE_EQ(DateTime(1899, 12, 29, 6).Serial(), -1.25);
    EXPECT_DOUBLE_EQ(DateTime(1899, 12, 30, 12).Serial(), 0.5);
    // Before day 0 a later time has a lower serial: 07:00 is about -1.2917. Adding 1/24 to -1.25
    // directly would go back to 05:00, so the sum must be made on real time.
    EXPECT_DOUBLE_EQ(DateAdd("h", 1, d).Serial(), DateTime(1899, 12, 29, 7).Serial());
    // From 06:00 to the next midnight is 18 hours; subtracting the raw serials would give 1.25
    // days, or 30 hours.
    EXPECT_EQ(DateDiff("h", d, Date(0)), 18);
    EXPECT_EQ(DateOnly(d), Date(-1));
    // The time is returned as a positive fraction even when the day is negative.
    EXPECT_DOUBLE_EQ(TimeOnly(d).Serial(), 0.25);
}

TEST(DateParts, RoundsToTheNearestSecond) {
    // The rounding must carry into the day before the parts are split: 86399.6 seconds become
    // 86400, a full day.
    const Date d(35796 + (23 * 3600 + 59 * 60 + 59.6) / 86400.0);
    EXPECT_EQ(Day(d), 2);  // 23:59:59.6 shows as the next midnight
    EXPECT_EQ(Hour(d), 0);
    const Date t = DateTime(2004, 2, 29, 13, 45, 30);
    EXPECT_EQ(Year(t), 2004);
    EXPECT_EQ(Month(t), 2);
    EXPECT_EQ(Day(t), 29);
    EXPECT_EQ(Minute(t), 45);
    EXPECT_EQ(Second(t), 30);
}

TEST(Weekday, SundayIsOne) {
    EXPECT_EQ(Weekday(Date(35796)), 5);  // 1 January 1998, a Thursday
    EXPECT_EQ(Weekday(DateSerial(1998, 1, 4)), 1);
    EXPECT_EQ(Weekday(DateSerial(1998, 1, 3)), 7);
    // The second argument names the day that counts as 1, so Thursday is 4 when the week starts on
    // Monday.
    EXPECT_EQ(Weekday(Date(35796), 2), 4);  // Monday first
    EXPECT_EQ(Weekday(Date(35796), 0), 4);  // the locale's first day: Monday in the United Kingdom
    // Serial 35796 leaves 5 when divided by 7, which is Thursday's number. For -1 the C++
    // remainder is -1, so days before zero must be wrapped round to reach 6.
    EXPECT_EQ(Weekday(Date(-1)), 6);        // 29 December 1899, a Friday
}

TEST(Clock, TestsCanSetIt) {
    Set_Clock([] { return DateTime(2001, 5, 6, 7, 8, 9); });
    EXPECT_EQ(Now(), DateTime(2001, 5, 6, 7, 8, 9));
    EXPECT_EQ(Today(), DateSerial(2001, 5, 6));
    EXPECT_TRUE(static_cast<bool>(Get_Clock()));
    // Timer gives the seconds since midnight on the same clock: 25200 + 480 + 9 = 25689.
    EXPECT_DOUBLE_EQ(Timer(), 7 * 3600 + 8 * 60 + 9);
    // The clock is shared, so it is given back before the real time is checked and later tests
    // run.
    Reset_Clock();
    EXPECT_FALSE(static_cast<bool>(Get_Clock()));
    EXPECT_GT(Year(Now()), 2000);
}

TEST(DateAdd, Intervals) {
    // The 31st shows that month steps stop at the last day of a shorter month: one month on is 29
    // February 2000, thirteen on is 28 February 2001. "w" and "y" move by single days like "d",
    // while "ww" moves by seven. The interval's letter case is ignored, and 1.9 days count as 1.
    const Date base = DateTime(2000, 1, 31, 10, 30, 0);
    struct Case {
        const char* interval;
        double number;
        Date expected;
    } cases[] = {
        {"d", 1, DateTime(2000, 2, 1, 10, 30, 0)},   {"d", -31, DateTime(1999, 12, 31, 10, 30, 0)},
        {"m", 1, DateTime(2000, 2, 29, 10, 30, 0)},  {"m", 13, DateTime(2001, 2, 28, 10, 30, 0)},
        {"m", -2, DateTime(1999, 11, 30, 10, 30, 0)}, {"yyyy", 1, DateTime(2001, 1, 31, 10, 30, 0)},
        {"q", 1, DateTime(2000, 4, 30, 10, 30, 0)},  {"ww", 2, DateTime(2000, 2, 14, 10, 30, 0)},
        {"w", 1, DateTime(2000, 2, 1, 10, 30, 0)},   {"y", 1, DateTime(2000, 2, 1, 10, 30, 0)},
        {"h", 14, DateTime(2000, 2, 1, 0, 30, 0)},   {"n", -31, DateTime(2000, 1, 31, 9, 59, 0)},
        {"s", 30, DateTime(2000, 1, 31, 10, 30, 30)}, {"D", 1.9, DateTime(2000, 2, 1, 10, 30, 0)},
    };
    // Comparing texts of whole seconds keeps tiny floating-point differences in the day fraction
    // from failing a row.
    for (const Case& c : cases) EXPECT_EQ(To_Iso_Text(DateAdd(c.interval, c.number, base)), To_Iso_Text(c.expected)) << c.interval << " " << c.number;
    EXPECT_EQ(DateAdd("yyyy", 1, DateSerial(2000, 2, 29)), DateSerial(2001, 2, 28));
    EXPECT_EQ(Error_Number([] { DateAdd("x", 1, Date(1)); }), vbErrInvalidProcedureCall);
}

TEST(DateDiff, CountsBoundariesCrossed) {
    struct Case {
        const char* interval;
        Date a, b;
        long expected;
    } cases[] = {
        {"d", DateTime(2000, 1, 1, 23, 0, 0), DateTime(2000, 1, 2, 1, 0, 0), 1},
        {"d", DateSerial(2000, 1, 1), DateSerial(2001, 1, 1), 366},
        {"d", DateSerial(2000, 1, 10), DateSerial(2000, 1, 1), -9},
        {"yyyy", DateSerial(1999, 12, 31), DateSerial(2000, 1, 1), 1},
        {"m", DateSerial(2000, 1, 31), DateSerial(2000, 2, 1), 1},
        {"q", DateSerial(2000, 3, 31), DateSerial(2000, 4, 1), 1},
        {"h", DateTime(2000, 1, 1, 10, 59, 0), DateTime(2000, 1, 1, 11, 1, 0), 1},
        {"n", DateTime(2000, 1, 1, 10, 0, 0), DateTime(2000, 1, 1, 12, 30, 0), 150},
        {"s", DateTime(2000, 1, 1, 0, 0, 0), DateTime(2000, 1, 2, 0, 0, 1), 86401},
        {"w", DateSerial(2000, 1, 1), DateSerial(2000, 1, 14), 1},
        // 1 January 2000 was a Saturday; the next Sunday is the 2nd.
        {"ww", DateSerial(2000, 1, 1), DateSerial(2000, 1, 2), 1},
        {"ww", DateSerial(2000, 1, 2), DateSerial(2000, 1, 8), 0},
    };
    // What counts is the boundaries passed, not the time elapsed: 23:00 to 01:00 is one day and
    // 10:59 to 11:01 one hour. "w" is different and counts full spans of seven days, so the 13
    // days from 1 to 14 January give 1. "ww" counts week starts after the first date, so starting
    // on Sunday the 2nd adds nothing.
    for (const Case& c : cases) EXPECT_EQ(DateDiff(c.interval, c.a, c.b), c.expected) << c.interval;
    // 3 January 2000 is a Monday, so it starts a new week here; with Sunday first the result would
    // be 0.
    EXPECT_EQ(DateDiff("ww", DateSerial(2000, 1, 2), DateSerial(2000, 1, 3), 2), 1);  // Monday first
}

TEST(DatePart, Parts) {
    const Date d = DateTime(2000, 3, 1, 13, 14, 15);
    EXPECT_EQ(DatePart("yyyy", d), 2000);
    EXPECT_EQ(DatePart("q", d), 1);
    // Day of the year in a leap year: 31 + 29 + 1 = 61.
    EXPECT_EQ(DatePart("y", d), 61);
    EXPECT_EQ(DatePart("w", d), 4);
    // Week 1 is the one holding 1 January, even when that is a Saturday and the next week starts a
    // day later.
    EXPECT_EQ(DatePart("ww", DateSerial(2000, 1, 1)), 1);
    EXPECT_EQ(DatePart("ww", DateSerial(2000, 1, 2)), 2);
    EXPECT_EQ(DatePart("n", d), 14);
}

TEST(DateText, ReadsLocaleIsoAndNamedMonths) {
    // "5/6" has no year and takes it from the clock, so the clock is fixed to 2003.
    Set_Clock([] { return DateSerial(2003, 6, 1); });
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"01/02/2000", "2000-02-01 00:00:00"},          // day first in the United Kingdom
        {"1/2/00", "2000-02-01 00:00:00"},
        {"13/01/2000", "2000-01-13 00:00:00"},
        {"01/13/2000", "2000-01-13 00:00:00"},          // no month 13: read the other way
        {"2000-02-01", "2000-02-01 00:00:00"},
        {"2000-02-01 13:14:15", "2000-02-01 13:14:15"},
        {"2000 02 01 13:14:15", "2000-02-01 13:14:15"},
        {"2000-02-01T13:14:15", "2000-02-01 13:14:15"},
        {"01 Jan 1998", "1998-01-01 00:00:00"},
        {"1-jan-98", "1998-01-01 00:00:00"},
        {"January 5, 1998", "1998-01-05 00:00:00"},
        {"Thursday 01 January 1998", "1998-01-01 00:00:00"},
        {"01/01/98 12:00:00 AM", "1998-01-01 00:00:00"},
        {"01/01/98 1:30 PM", "1998-01-01 13:30:00"},
        {"#01/02/1998#", "1998-02-01 00:00:00"},
        {"14:30", "1899-12-30 14:30:00"},
        {"5/6", "2003-06-05 00:00:00"},                 // this year
    };
    for (const Case& c : cases) {
        Date d;
        // The assertion ends the test on failure, so d is not compared when nothing was parsed.
        ASSERT_TRUE(Try_Parse_Date(c.text, d)) << c.text;
        EXPECT_EQ(To_Iso_Text(d), c.expected) << c.text;
    }
    // Text is stricter than DateSerial: 31 February is refused, not carried into March. A lone
    // number is no date, and a year-first text with month 13 is not tried in another order.
    for (const char* bad : {"", "abc", "31/02/2000", "25:00", "1/2/3/4", "12", "2000-13-45", "10:61"}) {
        Date d;
        EXPECT_FALSE(Try_Parse_Date(bad, d)) << bad;
    }
    Reset_Clock();
}

TEST(DateText, UnitedStatesReadsMonthFirst) {
    // The scope object restores the previous locale when the test ends.
    Locale_Scope us(English_United_States());
    EXPECT_EQ(DateValue("01/02/2000"), DateSerial(2000, 1, 2));
    EXPECT_EQ(DateValue("2000-01-02"), DateSerial(2000, 1, 2));
}

TEST(DateText, DateValueTimeValueAndCDate) {
    EXPECT_EQ(DateValue("01/02/2000 13:00"), DateSerial(2000, 2, 1));
    EXPECT_DOUBLE_EQ(TimeValue("01/02/2000 18:00").Serial(), 0.75);
    EXPECT_EQ(Error_Number([] { DateValue("nonsense"); }), vbErrTypeMismatch);
    EXPECT_EQ(CDate("2000-02-01 06:00:00"), DateTime(2000, 2, 1, 6, 0, 0));
    EXPECT_EQ(CDate(35796.5), DateTime(1998, 1, 1, 12, 0, 0));
    EXPECT_TRUE(IsDate("01/02/2000"));
    EXPECT_FALSE(IsDate("32/01/2000"));
    // A number is not a date to IsDate, although CDate accepts one as a serial.
    EXPECT_FALSE(IsDate(5));
}

TEST(DateText, IsoTextRoundTrips) {
    const Date d = DateTime(1998, 1, 1, 9, 5, 7);
    EXPECT_EQ(To_Iso_Text(d), "1998-01-01 09:05:07");
    Date back;
    ASSERT_TRUE(Try_Parse_Date(To_Iso_Text(d), back));
    EXPECT_EQ(back, d);
}

// The text is the parts as "%04d-%02d-%02d %02d:%02d:%02d" writes them,
// from year 100 to 9999, before 1900 and at any time of day.
TEST(DateText, IsoTextIsThePartsInTheFixedForm) {
    // The bounds are 1 January 100 and 31 December 9999. The fraction in the step shifts the time
    // of day by nearly three hours a turn, so dates and times vary together.
    for (double serial = -657434.0; serial <= 2958465.0; serial += 997.123457) {
        const Date d(serial);
        const Date_Parts p = Parts(d);
        char expected[40];
        std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                      p.minute, p.second);
        EXPECT_EQ(To_Iso_Text(d), expected) << serial;
    }
}
