// modGeneral's text routines: time texts both ways, the time box check and
// its message, key filters, quotes, list keys, date texts and the expense
// list key readers.
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "modGeneral.h"
#include "vb/Date.h"

namespace {

using namespace modGeneral;
using shell_test::Window_Test;

TEST(ConvertMinutesHHMM, NumbersBecomeTimeTexts) {
    // Hours are not wrapped at a day, so 1500 minutes, 25 times 60, read "25:00". Zero and Null
    // both give an empty text, and a text holding a plain number is treated as that number.
    const std::pair<vb::Variant, std::string> cases[] = {
        {vb::Variant(0), ""},         {vb::Variant(59), "00:59"},  {vb::Variant(60), "01:00"},
        {vb::Variant(90), "01:30"},   {vb::Variant(1440), "24:00"}, {vb::Variant(1500), "25:00"},
        {vb::Variant(6000), "100:00"}, {vb::Variant(-30), "-01:30"}, {vb::Variant("90"), "01:30"},
        {vb::Variant(vb::Null), ""},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(vb::Text(Convert_Minutes_HHMM(value)), text) << vb::Text(value);
}

TEST(ConvertMinutesHHMM, TimeTextsBecomeMinutes) {
    // The part after the colon is taken as a number of minutes, so "8:3" is 8 * 60 + 3 = 483.
    // Convert_HHMM_Minutes below reads the same text as 08:30, so the two are not interchangeable.
    // An empty text counts as 0.
    const std::pair<std::string, double> cases[] = {{"", 0}, {"12:05", 725}, {"08:30", 510}, {"8:3", 483},
                                                    {"100:00", 6000}};
    for (const auto& [text, minutes] : cases)
        EXPECT_EQ(vb::CDbl(Convert_Minutes_HHMM(vb::Variant(text))), minutes) << text;
}

TEST(ConvertMinutesHHMM, ATextThatIsNeitherRaises) {
    EXPECT_THROW(Convert_Minutes_HHMM(vb::Variant("abc")), vb::Error);
}

class ConvertHHMMMinutes : public Window_Test {};

TEST_F(ConvertHHMMMinutes, NormalisesWhatTheUserTyped) {
    struct Case {
        const char* typed;
        int max_hours;
        const char* result;
        bool message;
    };
    // A number without a separator means hours and is cut to the limit, so "25" gives "24:00",
    // while "24:01" is refused. A single digit after the separator means tens: "8:3" is 08:30, and
    // "8.5" is 08:50 and not half past eight. An empty result is not always an error: "0" and
    // "00:00" give one without a message, and an empty entry gives one with a message.
    const Case cases[] = {
        {"8", 24, "08:00", false},     {"25", 24, "24:00", false},   {"0", 24, "", false},
        {"", 24, "", true},            {"8:3", 24, "08:30", false},  {"8.5", 24, "08:50", false},
        {"8.30", 24, "08:30", false},  {":45", 24, "00:45", false},  {"12:", 24, "12:00", false},
        {"24:00", 24, "24:00", false}, {"24:01", 24, "", true},      {"8:75", 24, "", true},
        {"8;30", 24, "", true},        {"8a:30", 24, "", true},      {"  7:15 ", 24, "07:15", false},
        {"00:00", 24, "", false},      {"100:5", 168, "100:50", false}, {"123:45", 168, "123:45", false},
        {"99999", 24, "", true},       {"1:2:3", 24, "", true},      {":", 24, "", true},
    };
    for (const Case& c : cases) {
        boxes_.Clear();
        EXPECT_EQ(Convert_HHMM_Minutes(c.typed, c.max_hours), c.result) << '"' << c.typed << '"';
        EXPECT_EQ(boxes_.Count(), c.message ? 1 : 0) << '"' << c.typed << '"';
        // The count is tested again because a failed EXPECT does not stop the loop, and Last needs
        // a box to read.
        if (c.message && boxes_.Count() == 1) {
            EXPECT_EQ(boxes_.Last().prompt, "Invalid time entry.");
            // The mask keeps the icon bits of the message box flags, so the buttons are left out
            // of the comparison.
            EXPECT_EQ(boxes_.Last().buttons & 0x70, vb::vbExclamation);
            EXPECT_EQ(boxes_.Last().title, "Hourvane");
        }
    }
}

TEST_F(ConvertHHMMMinutes, AQuietCallShowsNothing) {
    // Both entries raise the message in the table above; the third argument silences it and leaves
    // the empty result unchanged.
    EXPECT_EQ(Convert_HHMM_Minutes("8:75", 24, true), "");
    EXPECT_EQ(Convert_HHMM_Minutes("", 24, true), "");
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST(KeyFilters, LetThroughOnlyTheirKeys) {
    // A filter returns the key to let it through and 0 to swallow it; the text is what the box
    // already holds. Key 8 is backspace and passes even when the box takes no more digits, so that
    // the user can still correct it.
    EXPECT_EQ(Time_KeyPress('7', "08"), '7');
    EXPECT_EQ(Time_KeyPress(':', "08"), ':');
    EXPECT_EQ(Time_KeyPress('.', "08"), '.');
    EXPECT_EQ(Time_KeyPress('.', "08.3"), 0) << "a second point";
    EXPECT_EQ(Time_KeyPress(';', ""), 0);
    EXPECT_EQ(Time_KeyPress('a', ""), 0);
    EXPECT_EQ(Time_KeyPress(8, "08.3"), 8);

    EXPECT_EQ(Decimal_KeyPress('5', "12.34", 2), 0) << "two places already";
    EXPECT_EQ(Decimal_KeyPress(8, "12.34", 2), 8);
    EXPECT_EQ(Decimal_KeyPress('5', "12.3", 2), '5');
    EXPECT_EQ(Decimal_KeyPress('5', "12.3456", 0), '5') << "0 places is no limit";
    EXPECT_EQ(Decimal_KeyPress('.', "12.3", 0), 0);
    EXPECT_EQ(Decimal_KeyPress('.', "12", 2), '.');
    EXPECT_EQ(Decimal_KeyPress('-', "12", 2), 0);

    EXPECT_EQ(Numeric_KeyPress('0'), '0');
    EXPECT_EQ(Numeric_KeyPress(8), 8);
    EXPECT_EQ(Numeric_KeyPress('.'), 0);

    EXPECT_EQ(Upper_Case_Key('a'), 'A');
    EXPECT_EQ(Upper_Case_Key('Z'), 'Z');
    EXPECT_EQ(Upper_Case_Key('1'), '1');
}

TEST(TextRoutines, QuotesCharactersAndListKeys) {
    EXPECT_EQ(Fix_Quotes("plain"), "plain");
    EXPECT_EQ(Fix_Quotes("O'Brien"), "O''Brien");
    // Each quote is doubled on its own, so a pair that looks doubled already becomes four. Running
    // a text through twice therefore changes it twice.
    EXPECT_EQ(Fix_Quotes("''"), "''''");
    EXPECT_EQ(Replace_Char("X12X", 'X', ""), "12");
    EXPECT_EQ(Replace_Char("x12", 'X', ""), "x12") << "case-sensitive";
    // The replacement contains the character searched for, yet what has been put in is not
    // searched again.
    EXPECT_EQ(Replace_Char("a-b-c", '-', "--"), "a--b--c");
    EXPECT_EQ(Make_List_Key("42"), "X42");
    EXPECT_EQ(List_Key_To_ID("X42"), "42");
}

TEST(TextRoutines, DateTexts) {
    // An afternoon time on the fifth of January shows up both a 12-hour clock and a swapped day
    // and month. The sort form runs from year to second with fixed widths, so its text order is
    // the time order.
    const vb::Variant when(vb::DateTime(2004, 1, 5, 14, 3, 9));
    EXPECT_EQ(Format_Sort_Date(when), "2004 01 05 14:03:09");
    EXPECT_EQ(Format_US_Date(when), "01/05/04 02:03:09 PM");
    EXPECT_EQ(Format_Medium_Date(when), "05-Jan-04");
}

class ExpenseKeys : public Window_Test {};

TEST_F(ExpenseKeys, ReadEachElementWhereverItStands) {
    // The eight values all differ, so a reader that picks a neighbour's element fails. The X in
    // front belongs to no element.
    const std::string key =
        "X<TaskID>31</TaskID><ExpenseID>7</ExpenseID><ResourceID>3</ResourceID><GroupID>2</GroupID>"
        "<CategoryID>9</CategoryID><ClientID>11</ClientID><ProjectID>12</ProjectID><PhaseID>13</PhaseID>";
    EXPECT_EQ(Get_TaskID(key), "31");
    EXPECT_EQ(Get_ExpenseID(key), "7");
    EXPECT_EQ(Get_ResourceID(key), "3");
    EXPECT_EQ(Get_GroupID(key), "2");
    EXPECT_EQ(Get_CategoryID(key), "9");
    EXPECT_EQ(Get_ClientID(key), "11");
    EXPECT_EQ(Get_ProjectID(key), "12");
    EXPECT_EQ(Get_PhaseID(key), "13");
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_F(ExpenseKeys, AMissingElementIsReportedAndGivesNothing) {
    EXPECT_EQ(Get_TaskID("X<ExpenseID>7</ExpenseID>"), "");
    // The reader returns an empty text instead of raising, and the error shown names the routine.
    // The count is asserted first because the next line reads the first entry.
    ASSERT_EQ(errors_.shown.size(), 1u);
    EXPECT_TRUE(errors_.shown[0].source.endsWith(".General.Get_TaskID")) << errors_.shown[0].source.toStdString();
}

}  // namespace
