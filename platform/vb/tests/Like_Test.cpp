// Like under binary compare, and that long "*" patterns stay fast.
#include <gtest/gtest.h>

#include <string>

#include "Test_Util.h"
#include "vb/Like.h"

// Checks vb::Like three ways: its result over a table of texts and patterns, the error number for
// malformed brackets, and its speed on many stars. The tests share no state.
TEST(Like, Patterns) {
    // Sets and ranges may be mixed: [ace-g] takes f, which lies in e-g, but not b. An empty []
    // matches no character, so a[]Xb matches aXb.
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    } cases[] = {
        {"a#1", "*#*", true},   {"abc", "*#*", false},   {"abc", "a?c", true},     {"ac", "a?c", false},
        {"xbc", "[!a]bc", true}, {"abc", "[!a]bc", false}, {"f", "[a-z]", true},     {"F", "[a-z]", false},
        {"5", "[0-9]", true},   {"b", "[ace-g]", false},  {"f", "[ace-g]", true},   {"abc", "abc", true},
        {"ABC", "abc", false},  {"", "*", true},          {"", "", true},           {"a", "", false},
        {"abc", "a*", true},    {"abc", "*c", true},      {"abc", "*b*", true},     {"abc", "*d*", false},
        {"a*c", "a[*]c", true}, {"abc", "a[*]c", false},  {"a?c", "a[?]c", true},   {"1a", "##", false},
        {"12", "##", true},     {"aXb", "a[]Xb", true},   {"X7", "X*", true},       {"-", "[-]", true},
        {"abcabc", "*abc", true}, {"aaa", "a*a*a*a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(vb::Like(c.text, c.pattern), c.expected) << '"' << c.text << "\" Like \"" << c.pattern << '"';
}

// Error_Number gives 0 when nothing is raised, so a bad pattern that is quietly accepted fails
// here too.
TEST(Like, BadPatternRaises93) {
    EXPECT_EQ(Error_Number([] { vb::Like("a", "[a"); }), vb::vbErrInvalidPatternString);
    EXPECT_EQ(Error_Number([] { vb::Like("a", "[z-a]"); }), vb::vbErrInvalidPatternString);
}

TEST(Like, ManyStarsDoNotBacktrackExponentially) {
    const std::string text(5000, 'a');
    std::string pattern;
    for (int i = 0; i < 200; ++i) pattern += "*a";
    // The 200 earlier pieces fit the 5000 letters in very many ways, and none of them leaves a b
    // to find.
    pattern += "*b";
    EXPECT_FALSE(vb::Like(text, pattern));  // a backtracking matcher would never finish
    EXPECT_TRUE(vb::Like(text + "b", pattern));
}
