// The message text routines: which addresses resolve, that no header value
// can break out of its header, that encoded and folded headers read back as
// written, and that every body leaves as CRLF lines a server accepts.
#include <gtest/gtest.h>

#include "Mail_Reader.h"
#include "mail/Mime_Text.h"

namespace {

using mail::Address_Problem;
using mail::Mailbox;

// Feeds the message text routines tables of awkward input and checks the result either byte for
// byte or through Read_Mail, which parses it as a receiver would. The tests share no state and can
// run in any order. Each table row is a case of its own, and most checks print the input or output
// so that a failing row can be found.
struct Address_Case {
    const char* text;
    Address_Problem problem;
    const char* address;
    const char* display;
};

TEST(Mailbox_Parsing, ReadsTheFormsAUsersRecordMayHold) {
    // Outer blanks are trimmed, but a line break is refused even at the very end, and the control
    // character \x01 is reported the same way. Two addresses parted by a semicolon, a comma or
    // just a blank count as Several, while a name without an address is Invalid.
    const Address_Case cases[] = {
        {"jane.smith@example.com", Address_Problem::None, "jane.smith@example.com", ""},
        {"  jane@example.com  ", Address_Problem::None, "jane@example.com", ""},
        {"SMTP:jane@example.com", Address_Problem::None, "jane@example.com", ""},
        {"smtp:jane@example.com", Address_Problem::None, "jane@example.com", ""},
        {"<jane@example.com>", Address_Problem::None, "jane@example.com", ""},
        {"Jane Smith <jane@example.com>", Address_Problem::None, "jane@example.com", "Jane Smith"},
        {"\"Smith, Jane\" <jane@example.com>", Address_Problem::None, "jane@example.com", "Smith, Jane"},
        {"o'brien+time@mail.example.co.uk", Address_Problem::None, "o'brien+time@mail.example.co.uk", ""},
        {"admin@[192.168.0.10]", Address_Problem::None, "admin@[192.168.0.10]", ""},
        {"", Address_Problem::Empty, "", ""},
        {"   ", Address_Problem::Empty, "", ""},
        {"jane@example.com\r\nBcc: all@example.com", Address_Problem::Line_Break, "", ""},
        {"jane@example.com\n", Address_Problem::Line_Break, "", ""},
        {"jane@exa\x01mple.com", Address_Problem::Line_Break, "", ""},
        {"jane@example.com; john@example.com", Address_Problem::Several, "", ""},
        {"jane@example.com, john@example.com", Address_Problem::Several, "", ""},
        {"jane@example.com john@example.com", Address_Problem::Several, "", ""},
        {"Jane <jane@example.com>, John <john@example.com>", Address_Problem::Several, "", ""},
        {"Jane Smith", Address_Problem::Invalid, "", ""},
        {"jsmith", Address_Problem::Invalid, "", ""},
        {"jane@", Address_Problem::Invalid, "", ""},
        {"@example.com", Address_Problem::Invalid, "", ""},
        {"jane..smith@example.com", Address_Problem::Invalid, "", ""},
        {"jane@-example.com", Address_Problem::Invalid, "", ""},
        {"jane@example..com", Address_Problem::Invalid, "", ""},
        {"jane(x)@example.com", Address_Problem::Invalid, "", ""},
        {"j\xC3\xA9@example.com", Address_Problem::Invalid, "", ""},
        {"Jane <jane@example.com", Address_Problem::Invalid, "", ""},
    };
    for (const auto& c : cases) {
        Mailbox box;
        EXPECT_EQ(mail::Parse_Mailbox(c.text, box), c.problem) << c.text;
        // For a refused address only the problem is checked; the empty strings in those rows say
        // nothing about what box then holds.
        if (c.problem == Address_Problem::None) {
            EXPECT_EQ(box.address, c.address) << c.text;
            EXPECT_EQ(box.display, c.display) << c.text;
        }
    }
}

TEST(Header_Values, ALineBreakInAValueNeverStartsAHeaderOfItsOwn) {
    // The value holds all three kinds of break: CRLF, LF alone and CR alone. CRLF has to become
    // one blank, not two.
    const std::string header =
        mail::Unstructured_Header("Subject", "Approved\r\nBcc: everyone@example.com\nX-Evil: 1\rZ");
    // One header line: every break became a blank.
    EXPECT_EQ(header, "Subject: Approved Bcc: everyone@example.com X-Evil: 1 Z\r\n");
    // With a header before it and a body after it, the value is read as part of a whole message,
    // so a break that survived would show up as a counted Bcc or X-Evil header.
    const auto mail = hv::test::Read_Mail("From: a@b\r\n" + header + "\r\nbody\r\n");
    EXPECT_EQ(mail.Header_Count("Bcc"), 0);
    EXPECT_EQ(mail.Header_Count("X-Evil"), 0);
}

TEST(Header_Values, ReadBackAsWrittenWhateverTheirLengthOrAlphabet) {
    // Each row strains a different rule. The 1200 letters offer no blank to fold at, and a fold
    // inside plain text would read back with an extra blank, so they have to be split over several
    // encoded words. Text that merely looks like an encoded word must itself be encoded, or the
    // reader would decode it. Double and trailing blanks must survive. The German literal is split
    // before its "e" because that letter would otherwise join the hex escape.
    const std::string cases[] = {
        "New timesheet for approval.",
        "",
        "Your timesheet dated 05-Mar-24 was rejected.",
        std::string("The reasons for rejection are ") + std::string(40, 'x') + " and a great many more words " +
            "than fit on one line of a mail header, so it must fold somewhere along the way.",
        "Zeitnachweis f\xC3\xBCr Stra\xC3\x9F" "e genehmigt",
        "\xE6\x99\x82\xE9\x96\x93\xE8\xA1\xA8 " + std::string(60, 'a') + " \xF0\x9F\x93\x85 end",
        "Looks =?UTF-8?B?encoded?= but is not",
        std::string(1200, 'w'),
        "two  blanks and a trailing one ",
    };
    for (const auto& subject : cases) {
        const std::string header = mail::Unstructured_Header("Subject", subject);
        // The added CRLF is the blank line that ends the head.
        const auto mail = hv::test::Read_Mail(header + "\r\n");
        ASSERT_TRUE(mail.Header("Subject")) << subject;
        EXPECT_EQ(*mail.Header("Subject"), subject);
        EXPECT_TRUE(mail.Crlf_Only()) << header;
        // The limit applies to the raw lines, before unfolding.
        EXPECT_LE(mail.Longest_Line(), 78u) << header;
    }
}

// Replacement goes byte by byte: the two bytes of the overlong form give two U+FFFD (EF BF BD) and
// the three of the surrogate give three. A routine that replaced a whole bad sequence with one
// mark would fail here. Valid text passes through unchanged.
TEST(Header_Values, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
    EXPECT_EQ(mail::Valid_Utf8("ok \xFF end"), "ok \xEF\xBF\xBD end");
    EXPECT_EQ(mail::Valid_Utf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong "/"
    EXPECT_EQ(mail::Valid_Utf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    EXPECT_EQ(mail::Valid_Utf8("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(Address_Headers, DisplayNamesAreQuotedOrEncodedAndLongListsFold) {
    // One box for each way of writing a name: a comma and quotes call for a quoted string, a
    // letter outside ASCII for an encoded word, and an empty name for the bare address.
    std::vector<Mailbox> boxes = {{"Smith, Jane \"JJ\"", "jane@example.com"},
                                  {"Bj\xC3\xB6rk", "bjork@example.com"},
                                  {"", "plain@example.com"}};
    // These six addresses have 20 characters each, 120 together, so the header cannot fit on one
    // line of 78.
    for (int i = 0; i < 6; ++i) boxes.push_back({"", "someone" + std::to_string(i) + "@example.com"});
    const auto mail = hv::test::Read_Mail(mail::Address_Header("To", boxes) + "\r\n");
    ASSERT_TRUE(mail.Header("To"));
    const std::string to = *mail.Header("To");
    EXPECT_NE(to.find("\"Smith, Jane \\\"JJ\\\"\" <jane@example.com>"), std::string::npos) << to;
    EXPECT_NE(to.find("Bj\xC3\xB6rk <bjork@example.com>"), std::string::npos) << to;
    // Unfolding removes only the CRLF, so the separator still reads as a comma and a blank
    // wherever the fold fell. No angle brackets may surround an address without a name.
    EXPECT_NE(to.find(", plain@example.com,"), std::string::npos) << to;
    // The last box added; finding it shows that the list was not cut short.
    EXPECT_NE(to.find("someone5@example.com"), std::string::npos);
    EXPECT_LE(mail.Longest_Line(), 78u);
}

// The text and the expected lines are std::string because one row holds a NUL, where a plain C
// string would end.
struct Body_Case {
    std::string text;
    const char* encoding;
    std::string lines;  // the decoded body
};

TEST(Bodies, EveryLineEndBecomesCrlfAndOnlyPlainShortTextStaysUnencoded) {
    // A missing last line end is added, yet an empty body stays empty. The 2000 letters need
    // encoding for their length alone, as they exceed the 998 allowed on a line. The NUL row
    // passes its lengths, 10 and 12, since they cannot be found by scanning.
    const Body_Case cases[] = {
        // The log-off request's lines are ended by CR alone.
        {"Could you please log off the Hourvane system.\r\rThanks. \rSystem Administrator", "7bit",
         "Could you please log off the Hourvane system.\r\n\r\nThanks. \r\nSystem Administrator\r\n"},
        {"line one\nline two\n", "7bit", "line one\r\nline two\r\n"},
        {"1 expense(s) have been submitted.\r\n\r\nTravel 12.50", "7bit",
         "1 expense(s) have been submitted.\r\n\r\nTravel 12.50\r\n"},
        {".\r\n..starts with dots\r\n", "7bit", ".\r\n..starts with dots\r\n"},
        {"Caf\xC3\xA9 = 3\xE2\x82\xAC", "quoted-printable", "Caf\xC3\xA9 = 3\xE2\x82\xAC\r\n"},
        {"trailing blank \nnext", "7bit", "trailing blank \r\nnext\r\n"},
        {"\xC3\xA9 trailing blank ", "quoted-printable", "\xC3\xA9 trailing blank \r\n"},
        {std::string(2000, 'n'), "quoted-printable", std::string(2000, 'n') + "\r\n"},
        {std::string("nul\0inside", 10), "quoted-printable", std::string("nul\0inside\r\n", 12)},
        {"", "7bit", ""},
    };
    for (const auto& c : cases) {
        const auto body = mail::Encode_Body(c.text);
        EXPECT_EQ(body.transfer_encoding, c.encoding) << c.text.substr(0, 40);
        // The encoding the routine reported goes into the header, so Body decodes by it and a
        // wrong report shows up as wrong text.
        const auto mail =
            hv::test::Read_Mail("Content-Transfer-Encoding: " + body.transfer_encoding + "\r\n\r\n" + body.text);
        EXPECT_EQ(mail.Body(), c.lines) << c.text.substr(0, 40);
        EXPECT_TRUE(mail.Crlf_Only());
        // Plain text may fill the 998 characters of a mail line, quoted-printable only 76. The
        // header line is measured too, but at 43 characters at most it does not matter.
        EXPECT_LE(mail.Longest_Line(), body.transfer_encoding == "7bit" ? 998u : 76u);
    }
}

TEST(Dates, TheDateHeaderHasTheStandardFormWithEnglishNames) {
    const std::string date = mail::Rfc5322_Date(1709647389);  // 2024-03-05 14:03:09 UTC
    // "Tue, 05 Mar 2024 14:03:09 +0000" in whatever zone the machine is.
    ASSERT_EQ(date.size(), 31u) << date;
    // Fixed positions are read from here on, which is why the length before them is an ASSERT: a
    // shorter string would be read past its end.
    EXPECT_EQ(date[3], ',');
    EXPECT_TRUE(date[26] == '+' || date[26] == '-') << date;
    const std::string day = date.substr(0, 3);
    // The local day depends on the zone: at +14:00 the moment is already 04:03 on Wednesday. Month
    // and year are the same in every zone, so those are checked exactly.
    EXPECT_TRUE(day == "Mon" || day == "Tue" || day == "Wed") << date;
    EXPECT_NE(date.find(" Mar 2024 "), std::string::npos) << date;
}

}  // namespace
