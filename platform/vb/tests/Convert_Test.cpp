// The conversions: rounding, overflow and type errors, Null handling, the
// number text that CStr writes and Val's reading of leading numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "Test_Util.h"
#include "vb/Convert.h"

using namespace vb;

// Conversions are called directly and their results compared with literal values. Tables pair an
// input with its expected result, and their loops stream the input so that a failure names its
// row. Calls that must fail run inside a lambda passed to Error_Number, whose result is compared
// with a vbErr constant. The expected date texts and weekday-free number forms rest on the current
// locale, which these tests leave as they find it.
TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"8:3", 8},     {"", 0},         {"abc", 0},      {"  12.5kg", 12.5}, {"1 2 3", 123}, {"-4", -4},
        {".5", 0.5},    {"1.2.3", 1.2},  {"1e3", 1000},   {"2E", 2},          {"&HFF", 255},  {"&H", 0},
        {"&O17", 15},   {"12,5", 12},    {"+7x", 7},      {"-", 0},           {"\t9", 9},
    };
    // Blanks are skipped even between digits, so "1 2 3" gives 123. Reading stops where the number
    // can't go on: "1.2.3" gives 1.2, and "2E" gives 2 because no digits follow the exponent
    // letter. "&O17" is octal, 1 * 8 + 7 = 15. A text with no number gives 0, not an error.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(CLngCInt, RoundHalfToEven) {
    struct Case {
        double value;
        long expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.6, 3}};
    // One table serves both functions because within Integer range they must round alike. The ties
    // 2.5 and 0.5 catch rounding away from zero; 2.6 catches plain truncation.
    for (const Case& c : cases) {
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
    }
}

TEST(CLngCInt, OutOfRangeRaisesOverflow) {
    EXPECT_EQ(Error_Number([] { CInt(32768); }), vbErrOverflow);
    EXPECT_EQ(Error_Number([] { CInt(-32769); }), vbErrOverflow);
    // The range is checked after rounding: this tie goes to the even 32768 and overflows, while
    // 32767.4 below becomes 32767 and fits.
    EXPECT_EQ(Error_Number([] { CInt(32767.5); }), vbErrOverflow);  // rounds to 32768
    EXPECT_EQ(CInt(-32768), -32768);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(Error_Number([] { CLng(2147483648.0); }), vbErrOverflow);
    // The lowest value is written as a subtraction because the literal 2147483648 doesn't fit a
    // 32-bit long, and a minus sign applies only after the literal has its type.
    EXPECT_EQ(CLng(-2147483648.0), -2147483647 - 1);
}

TEST(Conversions, TextsReadAsNumbers) {
    EXPECT_EQ(CLng("12"), 12);
    // Outer blanks and group commas are dropped before the digits are read; Val would stop at the
    // comma.
    EXPECT_EQ(CLng(" 1,234 "), 1234);
    // A numeric text goes through the same half-to-even rounding as a number, so 2.5 gives 2.
    EXPECT_EQ(CInt("2.5"), 2);
    EXPECT_EQ(CLng("&H10"), 16);
    EXPECT_DOUBLE_EQ(CDbl("1.5E2"), 150);
    // Parentheses around a number make it negative.
    EXPECT_DOUBLE_EQ(CDbl("(3)"), -3);
    EXPECT_EQ(CLng("True"), -1);
    EXPECT_FLOAT_EQ(CSng("0.25"), 0.25f);
}

TEST(Conversions, ErrorsByKind) {
    EXPECT_EQ(Error_Number([] { CLng("abc"); }), vbErrTypeMismatch);
    // An empty text is a type error here, although Val gives 0 for it and the Empty Variant
    // converts to 0.
    EXPECT_EQ(Error_Number([] { CLng(""); }), vbErrTypeMismatch);
    // The whole text must be a number: Val reads 8 from this one, CDbl refuses it.
    EXPECT_EQ(Error_Number([] { CDbl("8:3"); }), vbErrTypeMismatch);
    EXPECT_EQ(Error_Number([] { CBool("maybe"); }), vbErrTypeMismatch);
    EXPECT_EQ(Error_Number([] { CDate("not a date"); }), vbErrTypeMismatch);
    EXPECT_EQ(Error_Number([] { CLng(Null); }), vbErrInvalidUseOfNull);
    EXPECT_EQ(Error_Number([] { CStr(Null); }), vbErrInvalidUseOfNull);
    EXPECT_EQ(Error_Number([] { CDate(Null); }), vbErrInvalidUseOfNull);
}

TEST(Conversions, EmptyIsZeroAndNothing) {
    EXPECT_EQ(CLng(Variant()), 0);
    EXPECT_EQ(CStr(Variant()), "");
    EXPECT_FALSE(CBool(Variant()));
    EXPECT_TRUE(CDate(Variant()).IsNone());
}

TEST(CBool, TextsAndNumbers) {
    EXPECT_TRUE(CBool("True"));
    EXPECT_TRUE(CBool("true"));
    EXPECT_FALSE(CBool("False"));
    EXPECT_TRUE(CBool("1"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_TRUE(CBool(-1));
    // The test is for non-zero without rounding first; CLng(0.1) would be 0 and give False.
    EXPECT_TRUE(CBool(0.1));
    EXPECT_FALSE(CBool(0));
}

TEST(CStr, EachType) {
    EXPECT_EQ(CStr(true), "True");
    EXPECT_EQ(CStr(false), "False");
    EXPECT_EQ(CStr(std::int16_t{-5}), "-5");
    EXPECT_EQ(CStr(123456), "123456");
    EXPECT_EQ(CStr(15.5), "15.5");
    // A float must be written with fewer digits than a double: 0.1f widened to double shows as
    // 0.100000001490116 at fifteen digits.
    EXPECT_EQ(CStr(0.1f), "0.1");
    EXPECT_EQ(CStr(Currency::From_Double(12.5)), "12.5");
    // This is a single ten-thousandth, scaled to -1; the sign must survive although the whole part
    // is 0.
    EXPECT_EQ(CStr(Currency::From_Double(-0.0001)), "-0.0001");
    EXPECT_EQ(CStr("text"), "text");
    // Dates in the general date form of English (United Kingdom).
    EXPECT_EQ(CStr(DateSerial(1998, 1, 1)), "01/01/1998");
    EXPECT_EQ(CStr(DateTime(1998, 1, 1, 13, 5, 0)), "01/01/1998 13:05:00");
    EXPECT_EQ(CStr(TimeSerial(13, 5, 9)), "13:05:09");
    // Serial 0 has neither a day nor a time to show, so it is written as midnight.
    EXPECT_EQ(CStr(Date()), "00:00:00");
}

TEST(NumberToText, FifteenSignificantDigitsShortestForm) {
    struct Case {
        double value;
        const char* expected;
    } cases[] = {
        {15.5, "15.5"},
        {std::round(123456.789 * 100) / 100, "123456.79"},
        {1e16, "1E+16"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {-0.5, "-0.5"},
        {-0.0, "0"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {100, "100"},
        {2.5e20, "2.5E+20"},
    };
    // Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 and becomes "0.3".
    // 123456789012345 just fits in fifteen digits and stays plain, while 1e15 needs sixteen and
    // takes an exponent. At the small end 0.0001 is still plain and 0.00001 is not.
    for (const Case& c : cases) EXPECT_EQ(Number_To_Text(c.value), c.expected) << c.value;
    EXPECT_EQ(Number_To_Text(1.1f), "1.1");
}

// Decimals of a few places, whole numbers and values near neither are
// written as printf's %.15G writes them, whichever way the text is made.
TEST(NumberToText, WritesWhatPrintfWrites) {
    // The last value lies one representable step below 0.0001 and rounds back up to it at fifteen
    // digits, so plain or exponent form must be chosen after rounding.
    std::vector<double> values = {0.0001, 0.00015, 0.1 + 0.7, 1.15, 2.675, 99999999999999.9, 9999999999999.99,
                                  12345678901234.5, 0.30000000000000004, 1e14 - 0.5, 1e-4 - 1e-20};
    for (long i = -2000; i <= 2000; ++i) {
        values.push_back(static_cast<double>(i) / 100.0);
        values.push_back(static_cast<double>(i) * 1.5 / 7.0);
        values.push_back(static_cast<double>(i) * 0.0001);
        values.push_back(static_cast<double>(i) * 123456789.0123);
    }
    // The fixed seed repeats the same values in each run. It must not be zero, because shifts and
    // exclusive-ors of zero stay zero.
    std::uint64_t seed = 88172645463325252ull;
    for (int i = 0; i < 4000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double places[] = {1, 10, 100, 1000, 10000};
        // The remainder has at most eleven digits, so a division by up to 10000 still leaves a
        // decimal that fifteen digits can hold.
        values.push_back(static_cast<double>(static_cast<long long>(seed % 100000000000ull)) / places[i % 5]);
    }
    for (double v : values) {
        // Zero is left out because printf writes negative zero as "-0", where Number_To_Text gives
        // "0".
        if (v == 0.0) continue;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", v);
        EXPECT_EQ(Number_To_Text(v), expected) << v;
    }
}

TEST(IsNumeric, ByTypeAndText) {
    EXPECT_TRUE(IsNumeric(Variant()));
    EXPECT_FALSE(IsNumeric(Null));
    EXPECT_TRUE(IsNumeric(true));
    EXPECT_TRUE(IsNumeric(3.5));
    EXPECT_FALSE(IsNumeric(DateSerial(2000, 1, 1)));
    for (const char* yes : {"1", " 12 ", "-1.5", "1,000", "1e5", "&HFF", ".5"}) EXPECT_TRUE(IsNumeric(yes)) << yes;
    // "1e" is refused here although Val accepts "2E" as 2.
    for (const char* no : {"", " ", "abc", "8:3", "1.2.3", "1e", "12abc", "-"}) EXPECT_FALSE(IsNumeric(no)) << no;
}

TEST(TextAndNz, NullCountsAsEmpty) {
    EXPECT_EQ(Text(Null), "");
    EXPECT_EQ(Text(Variant()), "");
    EXPECT_EQ(Text(12), "12");
    // Without a second argument the replacement for Null is an empty text; with one it is that
    // value.
    EXPECT_EQ(Nz(Null), Variant(std::string()));
    EXPECT_EQ(Nz(Null, 0), Variant(0));
    EXPECT_EQ(Nz(5, 0), Variant(5));
    EXPECT_TRUE(IsNull(Null));
    EXPECT_FALSE(IsNull(Variant("")));
}

TEST(Variant, TypesAndNumber) {
    EXPECT_EQ(Variant(5).Type(), VarType::Long);
    // 5000000000 is above 2147483647, so it is held as a Double instead of a Long.
    EXPECT_EQ(Variant(5000000000LL).Type(), VarType::Double);
    EXPECT_EQ(Variant(std::int16_t{5}).Type(), VarType::Integer);
    EXPECT_EQ(Variant("x").Type(), VarType::String);
    EXPECT_DOUBLE_EQ(Variant(true).Number(), -1);
    EXPECT_DOUBLE_EQ(Variant(DateSerial(1998, 1, 1)).Number(), 35796);
    EXPECT_EQ(Error_Number([] { Variant("x").Number(); }), vbErrTypeMismatch);
}

TEST(Currency, FourDecimalsHalfToEven) {
    EXPECT_EQ(Currency::From_Double(1.23456).scaled, 12346);
    // scaled counts ten-thousandths: 1.00005 gives 10000.5, which ties to the even 10000, and
    // 1.00015 gives 10001.5, which ties to 10002.
    EXPECT_EQ(Currency::From_Double(1.00005).scaled, 10000);
    EXPECT_EQ(Currency::From_Double(1.00015).scaled, 10002);
    EXPECT_EQ(Currency::From_Double(-2.5).scaled, -25000);
    // Scaled by 10000 this is 1e20, beyond a signed 64-bit integer.
    EXPECT_EQ(Error_Number([] { Currency::From_Double(1e16); }), vbErrOverflow);
}

TEST(Compare, NumbersTextsAndNull) {
    EXPECT_EQ(Compare(2, 10), -1);
    EXPECT_EQ(Compare("2", "10"), 1);  // texts compare as texts
    EXPECT_EQ(Compare(10, "9"), 1);    // a numeric text against a number compares as a number
    EXPECT_EQ(Compare("abc", "abd"), -1);
    EXPECT_EQ(Compare("A", "a"), -1);  // binary
    EXPECT_EQ(Compare(1, 1.0), 0);
    // Empty takes the kind of the other side, so it equals both 0 and the empty text.
    EXPECT_EQ(Compare(Variant(), 0), 0);
    EXPECT_EQ(Compare(Variant(), ""), 0);
    EXPECT_EQ(Error_Number([] { Compare(Null, 1); }), vbErrInvalidUseOfNull);
}

TEST(Round, HalfToEvenOnTheDecimalForm) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {{2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {0.125, 2, 0.12}, {0.135, 2, 0.14},
                 {2.675, 2, 2.68}, {1.23456, 3, 1.235}, {123456.789, 2, 123456.79}, {7, 2, 7}};
    // 2.675 is stored slightly below its decimal value, and rounding the binary form would give
    // 2.67. On the decimal form it is a tie and goes to the even 2.68, as 0.125 goes to 0.12.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Round(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    EXPECT_EQ(Error_Number([] { Round(1.5, -1); }), vbErrInvalidProcedureCall);
    // Fix cuts towards zero and Int goes down, so they differ for negative fractions.
    EXPECT_DOUBLE_EQ(Fix(-2.7), -2);
    EXPECT_DOUBLE_EQ(Int(-2.7), -3);
}
