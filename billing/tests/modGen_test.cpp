// modGen's routines: address lines, the amount key filter and minutes as
// hh:mm as tables of cases; the unsaved-changes question and the error
// report through the message-box responder; select-all on a text box.
#include <gtest/gtest.h>

#include <QCheckBox>

#include "billing/modGen.h"
#include "ui/Form.h"
#include "ui/TextBox.h"
#include "vb/MsgBox.h"

namespace {

using namespace QX_Billing::modGen;

// Checks modGen's free functions on their own, with no database or fixture, so these are plain
// TESTs. Lines joins the five address parts with bars, which lets one string comparison show an
// empty or misplaced line. The tests that would bring up a message box first put a
// MsgBox_Responder in scope; it answers in the user's place and records prompt, buttons and title
// for the checks after the call.
std::string Lines(const AddressLines& a) {
    return a.Line1 + "|" + a.Line2 + "|" + a.Line3 + "|" + a.Line4 + "|" + a.Line5;
}

TEST(modGen, AddressesSplitIntoFiveLines) {
    const struct {
        std::string address, lines;
    } cases[] = {
        {"", "||||"},
        {"  One line only ", "||||One line only"},
        {"A\r\nB", "A|B|||"},
        {"Street\r\nX", "Street|X|||"},
        {"A\r\n", "A||||"},
        {" A \r\n B \r\n C ", "A|B|C||"},
        {"1\r\n2\r\n3\r\n4", "1|2|3|4|"},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6", "1|2|3|4|5\r\n6"},
        {"1\r\n\r\n3", "1||3||"},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(gfExtract_Address_Line(c.address)), c.lines) << c.address;
}

TEST(modGen, TheAmountKeyFilterKeepsDigitsOnePointAndTheAllowedDecimals) {
    // The filter returns the key to let it through and 0 to swallow it. The caret counts the
    // characters before it: in "12.34" a 5 at caret 5 would be a third decimal, at caret 2 it
    // lengthens the whole part.
    const struct {
        std::int16_t key;
        const char* text;
        std::int16_t decimals, caret, passed;
    } cases[] = {
        {'5', "12.34", 2, 5, 0},    // no third decimal
        {8, "12.34", 2, 5, 8},      // backspace always
        {'5', "12.34", 2, 2, '5'},  // before the point
        {'.', "12.34", 2, 5, 0},    // a second point, anywhere
        {'.', "12.34", 2, 0, 0},
        {'.', "1234", 2, 4, '.'},
        {'a', "12", 2, 2, 0},
        {'-', "", 2, 0, 0},
        {'7', "12.3", 2, 4, '7'},
        {'7', "12.3", 0, 4, '7'},  // no limit without decimals
    };
    for (const auto& c : cases)
        EXPECT_EQ(gfDecimal_KeyPress(c.key, c.text, c.decimals, c.caret), c.passed)
            << c.key << " on " << c.text << " at " << c.caret;
}

TEST(modGen, MinutesReadAsHoursAndMinutes) {
    // Hours are not wrapped at a day, so 6000 minutes read 100:00. For -90 the division gives -1
    // hour and -30 minutes, and each part carries its sign.
    const struct {
        std::int32_t minutes;
        const char* text;
    } cases[] = {{0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {90, "01:30"}, {6000, "100:00"}, {-90, "-01:-30"}};
    for (const auto& c : cases) EXPECT_EQ(gfConvert_Minutes_HHMM(c.minutes), c.text) << c.minutes;
}

TEST(modGen, QuotesAreDoubled) { EXPECT_EQ(gfFix_Quotes("O'Neil"), "O''Neil"); }

TEST(modGen, TheSaveQuestionIsAskedUnderTheWindowsCaption) {
    vb::MsgBox_Responder boxes({vb::vbNo});
    ui::Form window;
    window.Caption("Client Billing");
    EXPECT_EQ(gfAsk_Save_Changes(window), vb::vbNo);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().prompt,
              "Warning ! There are unsaved changes on this form.\r\n\r\nDo you wish to wish to save this information "
              "before proceeding ?\r\n(Selecting 'Cancel' will cancel the operation.) \r\n");
    EXPECT_EQ(boxes.Last().buttons, vb::vbYesNoCancel | vb::vbExclamation);
    EXPECT_EQ(boxes.Last().title, "Client Billing");
}

TEST(modGen, AnErrorIsReportedWithTheProductAndItsBuild) {
    vb::MsgBox_Responder boxes;
    HandleError("clsDataServices", "Customers_Names_Get", 3021, "No current record.");
    ASSERT_EQ(boxes.Count(), 1);
    const std::string build = std::to_string(Version_Major()) + "." + std::to_string(Version_Minor()) + "." +
                              std::to_string(Version_Revision());
    EXPECT_EQ(boxes.Last().prompt,
              "QX_Billing Build " + build + "\r\n\r\nclsDataServices Customers_Names_Get: 3021 - No current record.");
    EXPECT_EQ(boxes.Last().buttons, vb::vbCritical);
    EXPECT_EQ(boxes.Last().title, "Application Error");
    // Pins the version itself, which the prompt's check above cannot do because it builds its text
    // from the same functions; a new version number has to be entered here.
    EXPECT_EQ(build, "1.0.0");
}

TEST(modGen, SelectTextSelectsAWholeTextBoxAndLeavesOtherControls) {
    ui::Form window;
    auto* box = new ui::TextBox(&window);
    auto* check = new QCheckBox(&window);
    window.show();
    box->Text("Invoice");
    // A caret in the middle, so that a start of 0 can only come from the call; 7 is the length of
    // "Invoice".
    box->SelStart(3);
    gSelect_Text(box);
    EXPECT_EQ(box->SelStart(), 0);
    EXPECT_EQ(box->SelLength(), 7);
    gSelect_Text(check);
    gSelect_Text(nullptr);
    EXPECT_EQ(box->SelLength(), 7);
}

}  // namespace
