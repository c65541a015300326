// The resource time settings window on both engines: choosing a resource,
// Add after the last rule, the audit events under the resource names, the
// save-time overlap check, a failed save that writes nothing, read-only
// users and the window's own texts.
#include <QPushButton>

#include "Periods_Fixture.h"
#include "frmResourceTimeConfig.h"
#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/masterdata/clsResource.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// Drives the time settings of a single resource from the search to the stored rows. Each test
// seeds rules straight into the database, opens the window, picks the resource through a replaced
// search, edits through the shared period editor and presses OK or Cancel. Edits live in the
// editor until OK, so the tests compare the table, the audit trail and the recorded prompts
// afterwards. Rules must be seeded before the resource is chosen, because choosing it is what
// brings them into the editor.
constexpr long kAlice = 7;
// Audit events are stored under this form name, and the audit helpers filter on it.
constexpr const char* kForm = "frmResourceTimeConfig";

class Resource_Time_Window : public Periods_Test {
protected:
    void SetUp() override {
        Periods_Test::SetUp();
        // Without this check a skipped or failed base SetUp would go on to insert a resource with
        // no usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(kAlice, "Alice");
    }
    void TearDown() override {
        Close(window_);
        Periods_Test::TearDown();
    }
    // Opens the window and chooses Alice through its search.
    void Open_For_Alice() {
        window_ = Open_Window<frmResourceTimeConfig>();
        // The finder stands in for the search dialog and must be set before the button is clicked.
        // It also checks what the window asks for: active resources only, on behalf of the
        // session's user.
        window_->Set_Finder([this](bool active_only, long user) {
            EXPECT_TRUE(active_only);
            EXPECT_EQ(user, session_.UserId());
            auto alice = std::make_shared<clsResource>();
            // The ID must be that of the resource added in SetUp, since the seeded rules are
            // stored under it. The SQL texts below spell the same 7 out, so they change together
            // with kAlice.
            alice->ResourceID = kAlice;
            alice->ResourceName = "Alice";
            return alice;
        });
        Click(Button("cmdSearch"));
    }
    Period_Editor& Editor() { return window_->Editor(); }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    // An empty result means that the resource has no rules left. Ordering by Id lets two snapshots
    // be compared as plain text.
    std::string Stored() {
        return Rows("SELECT DateFrom, DateTo, MonMinMins, ValidationDaily, ValidationWeekly FROM "
                    "tblResourceTimeSettings WHERE ResourceId = 7 ORDER BY Id");
    }
    // The second argument makes this a rule of the resource; the default periods used by the
    // system options tests are added without it.
    void Seed_2024() { Add_Period({1, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 12, 31)}, kAlice); }

    std::unique_ptr<frmResourceTimeConfig> window_;
};

TEST_P(Resource_Time_Window, AddAfterARuleEndingOnNewYearsEveStartsOnNewYearsDay) {
    Seed_2024();
    Open_For_Alice();
    EXPECT_EQ(Control<ui::TextBox>(*window_, "txtResourceName").Text(), "Alice");
    // The first rule is shown, and showing it is no change.
    ASSERT_TRUE(Editor().Selected_Period());
    EXPECT_FALSE(window_->DataChanged());
    Click(Editor().cmdAdd());
    // The day after 31-Dec-24 is 01-Jan-25, and the end date is one year after the start. The five
    // weekdays get 07:30 and the remaining three cells stay empty.
    EXPECT_EQ(Row_Text(Editor(), 2), "01-Jan-25|01-Jan-26|07:30|07:30|07:30|07:30|07:30|||");
    EXPECT_TRUE(Editor().txtDay(4).isEnabled());
    EXPECT_FALSE(Editor().txtWeekTotal().isEnabled());
    Click(Editor().cmdAdd());
    // The second Add follows on from the rule just added, which ends on 01-Jan-26, and not from
    // the stored one.
    EXPECT_EQ(vb::CDate(Editor().Selected_Period()->DateFrom), vb::DateSerial(2026, 1, 2));
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Count("tblResourceTimeSettings WHERE ResourceId = 7"), 3);
    EXPECT_EQ(Value("SELECT MAX(MonMinMins) FROM tblResourceTimeSettings WHERE ResourceId = 7"), "450");
    // Eleven creation events for each new rule, under the resource names.
    EXPECT_EQ(Audit_Count(kForm, 2), 22);
    EXPECT_EQ(Count("tblAuditTrail WHERE ControlName = 'New Resource Time Setting - Monday Hours' AND "
                    "New_Value = '07:30' AND ActionDetail = 'Resource: Alice'"),
              2);
}

TEST_P(Resource_Time_Window, ChangingMondayRecordsOneEventUnderTheResourceName) {
    Seed_2024();
    Open_For_Alice();
    // Typing alone is not enough: the value is taken over when the focus leaves the box. The Add
    // button only receives the focus here and is not clicked.
    Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    // The "8" is recorded in its formatted form, 08:00. Exactly one event also shows that the
    // untouched days were compared and left out.
    EXPECT_EQ(Audit_Rows(kForm),
              "Resource Time Setting - Monday Hours/07:30/08:00/1/Resource:Alice - From 01-Jan-24 to 31-Dec-24;");
    EXPECT_EQ(Value("SELECT MonMinMins FROM tblResourceTimeSettings WHERE ResourceId = 7"), "480");
}

TEST_P(Resource_Time_Window, RemovingTheLastRuleLeavesOnlyAddAndDeletesItAtTheSave) {
    Seed_2024();
    Open_For_Alice();
    Click(Editor().cmdRemove());
    EXPECT_TRUE(Editor().cmdAdd().isEnabled());
    EXPECT_FALSE(Editor().dtpDateFrom().isEnabled());
    // With no rule left to show, the boxes are emptied so that the removed rule's hours do not
    // linger.
    EXPECT_TRUE(Editor().txtDay(0).Text().isEmpty());
    Click(Button("cmdOK"));
    EXPECT_EQ(Stored(), "");
    // A removal has no control value to report, so the old and new fields are empty and the detail
    // carries the rule's dates.
    EXPECT_EQ(Audit_Rows(kForm), "Resource Time Setting///3/From: 01-Jan-24 to 31-Dec-24;");
}

TEST_P(Resource_Time_Window, AnEnclosingRuleIsRefusedAtOkWithNothingWritten) {
    Seed_2024();
    // This rule runs from June 2023 to June 2025 and encloses all of 2024. Neither of its ends
    // falls inside the seeded rule, so a check of its end dates against that rule alone would miss
    // the overlap.
    Add_Period({2, vb::DateSerial(2023, 6, 1), vb::DateSerial(2025, 6, 30)}, kAlice);
    Open_For_Alice();
    const std::string before = Stored();
    Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
    Click(Button("cmdOK"));
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"There are overlapping dates.  Please ensure that dates ranges do not overlap."});
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Audit_Rows(kForm), "");
}

TEST_P(Resource_Time_Window, AnAuditTrailThatCannotBeWrittenLeavesTheRulesAsTheyWere) {
    Seed_2024();
    Open_For_Alice();
    const std::string before = Stored();
    Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
    // The fault stays in force until the test ends. It strikes the audit trail, so the rules are
    // unchanged afterwards only if both writes share one transaction.
    Save_Retry::Test_Scope faults(
        [](std::string_view member, int) { return member == "Save_Audit_Trail" ? vb::vbErrOverflow : 0L; },
        [](int, long) {});
    Click(Button("cmdOK"));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(".frmResourceTimeConfig.Save_Settings"), std::string::npos) << Errors()[0];
    EXPECT_TRUE(window_->Loaded());
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Audit_Rows(kForm), "");
}

TEST_P(Resource_Time_Window, ABusyDatabaseGivesTheServicesMessageAndKeepsTheEdits) {
    Seed_2024();
    Open_For_Alice();
    Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
    // The attempt number is ignored, so every retry meets the same error until the save gives up.
    // The user then gets the give-up message, whereas the overflow in the test before is reported
    // as an error naming its procedure.
    Save_Retry::Test_Scope faults(
        [](std::string_view member, int) { return member == "Resource_TimeSettings_Save" ? ado::adErrUnspecified : 0L; },
        [](int, long) {});
    Click(Button("cmdOK"));
    EXPECT_EQ(Prompts(), std::vector<std::string>{std::string(Save_Retry::kGiveUpMessage)});
    EXPECT_TRUE(window_->Loaded());
    // The typed 08:00 is still in the window while the table keeps 450, so the user can press OK
    // again later.
    EXPECT_EQ(Editor().txtDay(0).Text(), "08:00");
    EXPECT_EQ(Value("SELECT MonMinMins FROM tblResourceTimeSettings WHERE ResourceId = 7"), "450");
}

TEST_P(Resource_Time_Window, RefusedDatesAndTimesGiveTheWindowsOwnTexts) {
    Seed_2024();
    Open_For_Alice();
    Click(Editor().cmdAdd());
    // Clearing here leaves only the prompts of the refusals that follow.
    boxes_.Clear();
    // The added rule runs from 01-Jan-25 to 01-Jan-26, and 15 March 2024 falls inside the seeded
    // rule. The valid date picked next puts the start right before the focus moves on to Monday.
    Pick_And_Leave(*window_, Editor().dtpDateFrom(), vb::DateSerial(2024, 3, 15), Editor().cmdAdd());
    Pick_And_Leave(*window_, Editor().dtpDateFrom(), vb::DateSerial(2025, 1, 1), Editor().txtDay(0));
    Type_And_Leave(*window_, Editor().txtDay(0), "25:00", Editor().cmdAdd());
    EXPECT_EQ(QApplication::focusWidget(), &Editor().txtDay(0));
    // The refused 25:00 never reached the rule, which keeps its 7 * 60 + 30 minutes.
    EXPECT_EQ(vb::CLng(Editor().Selected_Period()->MonMinMins), 450);
    Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
    Pick_And_Leave(*window_, Editor().dtpDateTo(), vb::DateSerial(2024, 12, 31), Editor().cmdAdd());
    // The extra parentheses keep the commas in the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "The date 15/03/2024 is already in use within an existing date range or is later than "
                             "the TO date.",
                             "Invalid time entry.",
                             "The date 31/12/2024 is already in use within an existing date range or is earlier than "
                             "the FROM date."}));
    EXPECT_TRUE(Editor().dtpDateTo().hasFocus());
    // The refused end date stays out of the rule: 31-Dec-24 is taken by the seeded rule and also
    // lies before the new rule's start.
    EXPECT_EQ(vb::CDate(Editor().Selected_Period()->DateTo), vb::DateSerial(2026, 1, 1));
}

TEST_P(Resource_Time_Window, AZeroWrittenWithMinutesIsZeroMinutes) {
    Seed_2024();
    Open_For_Alice();
    Type_And_Leave(*window_, Editor().txtDay(0), "0:00", Editor().cmdAdd());
    EXPECT_TRUE(Prompts().empty());
    // Zero is a real value here: the list shows it as an empty cell, yet 0 is what the rule holds
    // and what gets stored.
    EXPECT_EQ(vb::CLng(Editor().Selected_Period()->MonMinMins), 0);
    EXPECT_EQ(Cell(Editor(), 1, 2), "");
    Click(Button("cmdOK"));
    EXPECT_EQ(Value("SELECT MonMinMins FROM tblResourceTimeSettings WHERE ResourceId = 7"), "0");
}

TEST_P(Resource_Time_Window, AReaderCanLookAtTheRulesButChangesNothing) {
    Seed_2024();
    Act_As(kReader, "reader");
    Open_For_Alice();
    EXPECT_EQ(window_->Caption(), "Resource Time Configuration (Read Only)");
    EXPECT_TRUE(Editor().lvwTimeSettings().isEnabled());
    EXPECT_FALSE(Editor().cmdAdd().isEnabled());
    // The day box is locked, so a reader still sees the 07:30 in it.
    EXPECT_TRUE(Editor().txtDay(0).Locked());
    EXPECT_EQ(Editor().txtDay(0).Text(), "07:30");
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Audit_Rows(kForm), "");
}

TEST_P(Resource_Time_Window, WithoutARuleOnlyAddIsOpenAndTheFirstRuleStartsToday) {
    window_ = Open_Window<frmResourceTimeConfig>();
    // Before a resource is chosen nothing but the search and the buttons work.
    EXPECT_FALSE(Editor().cmdAdd().isEnabled());
    EXPECT_FALSE(Editor().lvwTimeSettings().isEnabled());
    // The unused window is closed properly before Open_For_Alice replaces the pointer.
    Close(window_);
    Open_For_Alice();
    EXPECT_TRUE(Editor().cmdAdd().isEnabled());
    EXPECT_FALSE(Editor().cmdRemove().isEnabled());
    Click(Editor().cmdAdd());
    EXPECT_EQ(vb::CDate(Editor().Selected_Period()->DateFrom), vb::Today());
    // The end date follows the same rule as after an existing period: one year after the start, on
    // the same day.
    EXPECT_EQ(vb::CDate(Editor().Selected_Period()->DateTo), vb::DateAdd("yyyy", 1, vb::Today()));
    EXPECT_TRUE(Editor().cmdRemove().isEnabled());
    // Closing asks, and No gives the rule up.
    boxes_.Queue(vb::vbNo);
    Click(Button("cmdCancel"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Stored(), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Resource_Time_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
