// The string helpers with VB's 1-based positions and their edge cases.
#include <gtest/gtest.h>

#include "Test_Util.h"
#include "vb/Strings.h"

using namespace vb;

// Pins down the string helpers by literal input and expected result, one family to a test. Cases
// that must raise go through Error_Number, which turns the vb::Error into its number. No test
// depends on another.
TEST(Strings, TrimBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
}

TEST(Strings, CaseLeftRightMid) {
    EXPECT_EQ(UCase("abC1"), "ABC1");
    EXPECT_EQ(LCase("AbC1"), "abc1");
    EXPECT_EQ(Left("abc", 2), "ab");
    EXPECT_EQ(Left("abc", 10), "abc");
    EXPECT_EQ(Right("abc", 2), "bc");
    EXPECT_EQ(Right("abc", 10), "abc");
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abcdef", 4), "def");
    // A start past the end gives an empty string, while the start 0 below raises an error.
    EXPECT_EQ(Mid("abc", 5), "");
    EXPECT_EQ(Mid("abc", 2, 10), "bc");
    EXPECT_EQ(Len("abc"), 3);
    EXPECT_EQ(Error_Number([] { Mid("abc", 0); }), vbErrInvalidProcedureCall);
    EXPECT_EQ(Error_Number([] { Left("abc", -1); }), vbErrInvalidProcedureCall);
}

TEST(Strings, InStrAndInStrRev) {
    EXPECT_EQ(InStr("abcabc", "c"), 3);
    // The start only says where to begin: the result still counts from the first character, so the
    // second c is 6, not 3.
    EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr("abc", ""), 1);
    EXPECT_EQ(InStr(5, "abc", "a"), 0);
    EXPECT_EQ(InStr(1, "ABC", "b", vbTextCompare), 2);
    EXPECT_EQ(InStr(1, "ABC", "b"), 0);
    EXPECT_EQ(InStrRev("abcabc", "b"), 5);
    EXPECT_EQ(InStrRev("abcabc", "b", 4), 2);
    EXPECT_EQ(InStrRev("abcabc", "x"), 0);
    // The whole match must end by the start position: bc at 2 to 3 fits, the one at 5 to 6 does
    // not.
    EXPECT_EQ(InStrRev("abcabc", "bc", 3), 2);
}

TEST(Strings, ReplaceSplitJoin) {
    EXPECT_EQ(Replace("a*b*c", "*", "%"), "a%b%c");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");  // replaced text is not rescanned
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("abc", "x", "y"), "abc");
    // The 1 is the start and -1 sets no limit on replacements; the next case but one below stops
    // after one.
    EXPECT_EQ(Replace("aXbxc", "x", "-", 1, -1, vbTextCompare), "a-b-c");
    EXPECT_EQ(Replace("a.b.c", ".", "", 1, 1), "ab.c");
    EXPECT_EQ(Fix_Quotes("O'Neil's"), "O''Neil''s");
    EXPECT_EQ(Fix_Quotes("''"), "''''");
    EXPECT_EQ(Fix_Quotes(""), "");
    // Empty text gives no elements at all, whereas text without the delimiter gives one.
    EXPECT_EQ(Split(""), std::vector<std::string>{});
    EXPECT_EQ(Split("a,b,,c", ","), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Split("a b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Split("abc", ","), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(Split("a,", ","), (std::vector<std::string>{"a", ""}));
    // With a limit of 2 the last piece keeps the rest, delimiters included.
    EXPECT_EQ(Split("a,b,c", ",", 2), (std::vector<std::string>{"a", "b,c"}));
    EXPECT_EQ(Join({"a", "b", "c"}, ", "), "a, b, c");
    EXPECT_EQ(Join({}, ","), "");
}

TEST(Strings, CharactersAndFillers) {
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(String_Of(3, '-'), "---");
    EXPECT_EQ(String_Of(2, "xyz"), "xx");
    EXPECT_EQ(Chr(65), "A");
    EXPECT_EQ(Chr(13) + Chr(10), vbCrLf);
    EXPECT_EQ(vbCr + vbLf, vbCrLf);
    EXPECT_EQ(vbTab, "\t");
    EXPECT_EQ(Asc("A"), 65);
    // Chr(163) is two bytes in UTF-8, so Asc must decode the character; the first byte alone would
    // give 194.
    EXPECT_EQ(Asc(Chr(163)), 163);  // the pound sign through UTF-8
    EXPECT_EQ(Error_Number([] { Asc(""); }), vbErrInvalidProcedureCall);
    EXPECT_EQ(StrReverse("abc"), "cba");
    // Binary compare goes by code, a (97) after B (66); text compare ignores case and puts a
    // first.
    EXPECT_EQ(StrComp("a", "B"), 1);
    EXPECT_EQ(StrComp("a", "B", vbTextCompare), -1);
}
