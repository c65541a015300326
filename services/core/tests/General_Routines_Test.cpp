// The shared routines of module General that need no database: minute and
// date texts, SQL text pieces, keys, the pause, and the per-thread state
// before any connection is opened.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Date.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace {

// The type held in out is part of what is tested: a string demands a text result and a number
// demands a numeric one, so "" and 0 are different answers although both stand for no minutes.
struct Minutes_Case {
    vb::Variant in;
    vb::Variant out;
};

class Convert_Minutes_HHMM_Cases : public ::testing::TestWithParam<Minutes_Case> {};

TEST_P(Convert_Minutes_HHMM_Cases, ConvertsBothWays) {
    // The routine takes its argument by reference and may change it, as it does for Null, so it
    // gets a copy and not the constant parameter.
    vb::Variant value = GetParam().in;
    const vb::Variant result = General::Convert_Minutes_HHMM(value);
    const vb::Variant& expected = GetParam().out;
    if (expected.IsString()) {
        ASSERT_TRUE(result.IsString());
        EXPECT_EQ(result.String(), expected.String());
    } else {
        ASSERT_TRUE(result.IsNumber()) << vb::Text(result);
        EXPECT_DOUBLE_EQ(result.Number(), expected.Number());
    }
}

// A number becomes text and text becomes a number: 450 is 7 * 60 + 30 and gives "07:30", and
// "07:30" gives 450 again. Zero and the empty text map to each other. In "12:5" the single minute
// digit does not count, so the result is 12 * 60 = 720 and not 725.
INSTANTIATE_TEST_SUITE_P(
    General, Convert_Minutes_HHMM_Cases,
    ::testing::Values(Minutes_Case{0, ""}, Minutes_Case{59, "00:59"}, Minutes_Case{60, "01:00"},
                      Minutes_Case{90, "01:30"}, Minutes_Case{450, "07:30"}, Minutes_Case{6000, "100:00"},
                      Minutes_Case{"90", "01:30"},  // a numeric text counts as a number
                      Minutes_Case{"", 0}, Minutes_Case{"07:30", 450.0}, Minutes_Case{"7:30", 450.0},
                      Minutes_Case{"12:5", 720.0},
                      // Hours of three digits read back whole.
                      Minutes_Case{"100:00", 6000.0}, Minutes_Case{"123:45", 7425.0}));

// Null is answered like 0, with an empty text, and the caller's own variable is overwritten with
// 0. Code that still needs to see the Null must look before it calls.
TEST(General_Minutes, NullBecomesZeroInTheCallersVariable) {
    vb::Variant value = vb::Null;
    const vb::Variant result = General::Convert_Minutes_HHMM(value);
    ASSERT_TRUE(result.IsString());
    EXPECT_EQ(result.String(), "");
    ASSERT_TRUE(value.IsNumber());
    EXPECT_EQ(value.Number(), 0);
}

TEST(General_Minutes, HoursAndMinutesAreWhatVbFormatGives) {
    // Whole, negative, fractional and large minute counts alike.
    for (double minutes : {1.0, 59.0, 61.0, 6000.0, 1e7, 123456789.0, -1.0, -90.0, 0.5, 59.5, 90.25, 1e15 + 60}) {
        vb::Variant v(minutes);
        // Floor rounds towards minus infinity, so the minutes left over are never negative: -90
        // gives -2 hours and 30 minutes. Rounding of fractions is left to Format, after the hours
        // are taken off, so 59.5 stays under hour 0 and is not carried into the next hour.
        const double hours = std::floor(minutes / 60.0);
        EXPECT_EQ(vb::Text(General::Convert_Minutes_HHMM(v)),
                  vb::Format(hours, "00") + ":" + vb::Format(minutes - 60.0 * hours, "00"))
            << minutes;
    }
}

TEST(General_Minutes, EveryWholeNumberOfMinutesRoundTrips) {
    for (long minutes : {1L, 59L, 61L, 599L, 600L, 5999L, 6000L, 59999L}) {
        vb::Variant v(minutes);
        // The same routine serves both directions, chosen by what the variant holds. 5999 goes out
        // as "99:59" and 6000 as "100:00", so the reader has to split at the colon and cannot
        // count on two hour digits.
        vb::Variant text = General::Convert_Minutes_HHMM(v);
        EXPECT_EQ(General::Convert_Minutes_HHMM(text).Number(), static_cast<double>(minutes)) << text.String();
    }
}

TEST(General_Text, WildcardsQuotesAndReplace) {
    EXPECT_EQ(General::Convert_Wildcards("a*b?c"), "a%b_c");
    EXPECT_EQ(General::Convert_Wildcards("plain"), "plain");
    EXPECT_EQ(General::Fix_Quotes("O'Neil"), "O''Neil");
    EXPECT_EQ(General::Fix_Quotes("'"), "''");
    EXPECT_EQ(General::Fix_Quotes("none"), "none");
    EXPECT_EQ(General::Replace_All("a*b*", "*", "%").String(), "a%b%");
    // A search text of two characters leaves the string as it is, even where it occurs in it; the
    // calls that do replace something search for a single character.
    EXPECT_EQ(General::Replace_All("a**b", "**", "%").String(), "a**b");
    EXPECT_EQ(General::Replace_All("abc", "*", "%").String(), "abc");
    EXPECT_EQ(General::Make_Collection_Key("12"), "X12");
}

// One reading of a whole number for every cell and property: numbers and
// numeric texts round alike (half to even), as CLng does.
TEST(General_Whole_Number, NumbersAndTextsRoundAlike) {
    // Null, Empty, "" and text with no number at its start all give 0, so the result alone does
    // not tell them from a real zero. Blanks around a number are ignored, and "12abc" counts as
    // its leading 12. The pairs 2.5 to 2 and 3.5 to 4 show that a half goes to the even neighbour.
    const struct {
        vb::Variant value;
        long whole;
    } cases[] = {
        {vb::Variant(vb::Null), 0},   {vb::Variant(), 0},          {vb::Variant(""), 0},
        {vb::Variant("abc"), 0},      {vb::Variant("42"), 42},     {vb::Variant(" 42 "), 42},
        {vb::Variant("12abc"), 12},   {vb::Variant("12.7"), 13},   {vb::Variant(12.7), 13},
        {vb::Variant("2.5"), 2},      {vb::Variant(2.5), 2},       {vb::Variant("3.5"), 4},
        {vb::Variant(3.5), 4},        {vb::Variant("-7.6"), -8},   {vb::Variant(-7.6), -8},
        {vb::Variant(7L), 7},         {vb::Variant(static_cast<std::int16_t>(9)), 9},
    };
    for (const auto& c : cases) EXPECT_EQ(General::Whole_Number(c.value), c.whole) << vb::Text(c.value);
    // Beyond a Long: the overflow, not a wrapped number.
    for (const vb::Variant& big : {vb::Variant(3e9), vb::Variant("3000000000")}) {
        // 3000000000 is past 2147483647, the top of a 32-bit VB Long, yet it fits a 64-bit C++
        // long. The C++ type therefore cannot be relied on to catch it, and the error number is
        // checked so that some other failure does not pass as the overflow.
        try {
            General::Whole_Number(big);
            ADD_FAILURE() << vb::Text(big);
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, vb::vbErrOverflow);
        }
    }
}

TEST(General_Dates, TheThreeDateTexts) {
    // Day and month differ and the hour is after noon, so a swapped order or a wrong clock shows.
    // The first text is year first with 24 hours, the second month first with 12 hours and PM.
    const vb::Variant when = vb::DateTime(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(General::Format_Date_SQL(when), "2024 03 05 14:07:09");
    EXPECT_EQ(General::Format_Date_Access(when), "03/05/24 02:07:09 PM");
    EXPECT_EQ(General::Format_Long_Date(when), "05 March 2024");
    // Given as text, the date is read first.
    EXPECT_EQ(General::Format_Date_SQL(vb::Variant("2024-03-05 14:07:09")), "2024 03 05 14:07:09");
    // Text that cannot be read as a date raises an error; no default date is put in its place.
    EXPECT_THROW(General::Format_Date_SQL(vb::Variant("no date")), vb::Error);
}

// The state belongs to the thread, so a new thread is the one place where it is sure to be
// untouched by tests that ran earlier. Get_Connection answers a missing connection with null,
// while Connection raises an error, so callers of the first must check the result.
TEST(General_State, BeforeAnyConnection) {
    // A fresh thread: no connection, kind 0, no user.
    std::thread([] {
        EXPECT_EQ(General::Get_Connection(), nullptr);
        EXPECT_EQ(General::Database_Kind(), 0);
        EXPECT_EQ(General::Current_User_Id(), 0);
        EXPECT_EQ(General::Get_Upper_Function(), "UPPER");
        try {
            General::Connection();
            ADD_FAILURE() << "no connection, yet one was given";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number, vb::vbErrObjectNotSet);
        }
    }).join();
}

TEST(General_State, EachThreadHasItsOwn) {
    // A connection object that was never opened is enough, since no statement runs on it. The kind
    // passed with it decides the name of the upper-case function: UCASE for dbAccess, UPPER while
    // the kind is 0.
    General::Use_Connection(std::make_shared<ado::Connection>(), General::dbAccess);
    General::Set_Current_User_Id(7);
    EXPECT_EQ(General::Get_Upper_Function(), "UCASE");
    std::thread([] {
        EXPECT_EQ(General::Get_Connection(), nullptr);
        EXPECT_EQ(General::Current_User_Id(), 0);
    }).join();
    EXPECT_NE(General::Get_Connection(), nullptr);
    EXPECT_EQ(General::Current_User_Id(), 7);
    // The connection and user id would otherwise stay on the test thread and be seen by later
    // tests that run on it.
    General::Drop_Connection();
    General::Set_Current_User_Id(0);
}

TEST(General_Pause, LengthsStayInRangeAndThePauseTakesTime) {
    // Both ends of the range are allowed. The lengths are random, so many draws are taken to give
    // a value outside it a chance to show.
    for (int i = 0; i < 2000; ++i) {
        const long n = General::Random_Pause_Length();
        ASSERT_GE(n, 1500);
        ASSERT_LE(n, 3001);
    }
    const auto start = std::chrono::steady_clock::now();
    General::Pause(1500);
    // Only a lower limit is set, because a busy machine can stretch a pause but not shorten it.
    // The steady clock is used since it does not jump when the system time is changed.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

}  // namespace
