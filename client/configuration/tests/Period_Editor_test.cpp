// The period editor with the system-wide settings, in a small host window
// that saves as the options window does (check, then periods and events in
// one transaction), on both engines: the time boxes, the default period,
// the next start date, Remove, the overlap check and the audit events.
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>

#include "Client_Trap.h"
#include "Periods_Fixture.h"
#include "services/core/colTimeSettings.h"

namespace configuration_test {
namespace {

using ui::test::Click;

// What the options window gives the editor: its changed flag, and a save
// that checks the periods and writes them with their events at once.
class Periods_Host : public ui::Form {
public:
    // The host bears the options window's object name, and the tests look up its audit events
    // under that form name. The child widgets are given the host as parent, so Qt deletes them
    // with it.
    explicit Periods_Host(Client_Session& session) {
        setObjectName(QStringLiteral("frmOptions"));
        editor = new Period_Editor(session, Period_Editor::Settings::Default_Periods(), this);
        cmdOK = new QPushButton(QStringLiteral("OK"), this);
        cmdOK->setObjectName(QStringLiteral("cmdOK"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(editor);
        layout->addWidget(cmdOK);
        // Filling the controls during the load also raises Changed; without the Loading test a
        // window just opened would count as edited.
        connect(editor, &Period_Editor::Changed, this, [this] {
            if (!editor->Loading()) DataChanged = true;
        });
        // Each click overwrites saved, so it tells the result of the last attempt only.
        connect(cmdOK, &QPushButton::clicked, this, [this] { saved = Save(); });
    }
    // Both checks come before the transaction is opened, so a refused save touches no table.
    // ValidateControls goes first because a control may still hold an entry it has not accepted;
    // Check_Periods then compares the periods with each other.
    bool Save() {
        if (!ValidateControls() || !editor->Check_Periods()) return false;
        bool done = false;
        // Declared outside the trap and handed to it, so that the trap can deal with the open
        // transaction when the work fails.
        Client_Transaction transaction;
        Client_Trap(
            ".frmOptions.m_Save_SystemOptions",
            [&] {
                std::string message;
                // Returning here skips the Commit and leaves done false and DataChanged as it was,
                // so the window still counts as edited.
                if (!editor->Write_Periods(DataChanged, message)) return;
                transaction.Commit();
                // Cleared only after the Commit has gone through, so a failed save does not lose
                // the mark of unsaved changes.
                DataChanged = false;
                done = true;
            },
            &transaction);
        return done;
    }

    Period_Editor* editor;
    QPushButton* cmdOK;
    bool DataChanged = false;
    bool saved = false;

protected:
    // Runs within Load. The Loading flag must enclose Load_Periods, and the changed flag is
    // cleared last so that the window starts unedited.
    void Form_Load() override {
        editor->Loading(true);
        editor->Load_Periods();
        editor->Loading(false);
        DataChanged = false;
    }
};

// Each test puts periods in the table, opens the host over them and drives the editor with keys
// and clicks. It then looks at the period held in memory, the list row, the prompts, and after OK
// the stored periods and audit rows. Rows must be seeded before Open, since the editor reads them
// at load.
class Default_Periods : public Periods_Test {
protected:
    void TearDown() override {
        // The window goes first, while the database and the service objects that the base teardown
        // releases are still there.
        window_.reset();
        Periods_Test::TearDown();
    }

public:  // the case tables' steps act through the fixture
    // The default period (id 1) and one dated period of 2025 with both
    // checks on.
    void Seed_2025() {
        // 450 minutes show as 07:30, and 2250 as 37:30, which is five such days.
        Add_Period({2, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31), 450, 2250, "1", "1"});
    }
    Period_Editor& Editor() { return *window_->editor; }
    // The new window is built before the assignment drops an old one, so loops that open one per
    // case reset window_ at the end of each.
    void Open() { window_ = Open_Window<Periods_Host>(); }
    // A snapshot as text, ordered by Id so that two of them can be compared. It covers the dates,
    // Monday and the weekly total; a change to another day would not show.
    std::string Stored() {
        return Rows("SELECT Id, DateFrom, DateTo, MonMinMins, WeeklyTotal FROM tblDefaultTimeSettings ORDER BY Id");
    }

    std::unique_ptr<Periods_Host> window_;
};

TEST_P(Default_Periods, AnEmptyTableGetsTheDefaultPeriodListedWithTheSystemIcon) {
    Cn().Execute("DELETE FROM tblDefaultTimeSettings");
    Open();
    ui::ListItems& items = Editor().lvwTimeSettings().ListItems();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item(1).Key(), "X1");
    EXPECT_EQ(items.Item(1).SmallIcon(), "System");
    // Two dates, seven days and the week. The weekend is empty because zero minutes show as
    // nothing, and 37:30 is five times 07:30.
    EXPECT_EQ(Row_Text(Editor(), 1), "01-Jan-00|31-Dec-00|07:30|07:30|07:30|07:30|07:30|||37:30");
    // Opening selects no row, which is why Remove is disabled here. Below it stays disabled with a
    // row selected, because the default period cannot be removed.
    EXPECT_EQ(items.SelectedItem(), nullptr);
    EXPECT_FALSE(Editor().cmdRemove().isEnabled());
    // The default period's minimums are editable, its dates are not.
    Editor().Show_Row(1);
    EXPECT_FALSE(Editor().cmdRemove().isEnabled());
    EXPECT_FALSE(Editor().dtpDateFrom().isEnabled());
    EXPECT_TRUE(Editor().chkDaily().isEnabled());
    EXPECT_FALSE(Editor().txtWeekTotal().Locked());
    EXPECT_TRUE(window_->DataChanged);  // a selection counts as an edit
}

// What leaving a time box does with what was typed.
struct Typed_Time {
    int box;  // 0 to 6 the days, 7 the week
    const char* typed;
    const char* shown;
    long minutes;
    bool refused;
};

// Every case starts from the same stored minutes, so a refused entry is known by the old value
// still being there, by the prompt and by the focus staying in the box.
TEST_P(Default_Periods, ATimeBoxNormalisesWhatWasTypedOrKeepsTheFocus) {
    Seed_2025();
    Open();
    // A point separates hours and minutes as a colon does: "7.5" is 7 x 60 + 50 = 470 minutes, not
    // seven and a half hours. Bare hours above the limit are cut to it, 25 to 24:00 (1440) and 200
    // in the week box to 168:00 (7 x 1440 = 10080), but "24:30" is refused, as are 60 minutes. Any
    // form of zero empties the box.
    const Typed_Time cases[] = {
        {0, "8", "08:00", 480, false},      {0, "24:30", "24:30", 450, true}, {0, "0:00", "", 0, false},
        {0, "0", "", 0, false},             {0, "7.5", "07:50", 470, false},  {0, "25", "24:00", 1440, false},
        {0, "00.0", "", 0, false},          {0, "7:60", "7:60", 450, true},   {7, "200", "168:00", 10080, false},
        {7, "0:00", "", 0, false},
    };
    for (const Typed_Time& c : cases) {
        SCOPED_TRACE(c.typed);
        // Prompts pile up from case to case, so the record is emptied before each.
        boxes_.Clear();
        Editor().Show_Row(2);
        const auto period = Editor().Selected_Period();
        // Set on the held period itself, so that what the case before stored does not carry over.
        period->MonMinMins = 450L;
        period->WeeklyTotal = 2250L;
        ui::TextBox& box = c.box < 7 ? Editor().txtDay(c.box) : Editor().txtWeekTotal();
        // The Add button only gives the focus somewhere to go; leaving the box is what sets off
        // the check.
        Type_And_Leave(*window_, box, c.typed, Editor().cmdAdd());
        // Any box below 7 is read back from Monday, which fits because the cases use boxes 0 and 7
        // only. A case for another day would need its own field here.
        const long stored = vb::CLng(c.box < 7 ? period->MonMinMins : period->WeeklyTotal);
        EXPECT_EQ(box.Text(), c.shown);
        EXPECT_EQ(stored, c.minutes);
        if (c.refused) {
            EXPECT_EQ(Prompts(), std::vector<std::string>{"Invalid time entry."});
            EXPECT_EQ(QApplication::focusWidget(), &box);
        } else {
            EXPECT_TRUE(Prompts().empty());
            // List columns 0 and 1 are the dates, so day n is column 2 + n and the week, box 7, is
            // column 9.
            EXPECT_EQ(Cell(Editor(), 2, 2 + c.box), c.shown);
        }
    }
}

// The first free start date of Add, from the periods' own dates.
TEST_P(Default_Periods, AddStartsTheDayAfterTheLatestHeldDate) {
    struct Case {
        const char* name;
        std::function<void(Default_Periods&)> seed;
        vb::Date from;
    };
    // With the default period alone the start is 2 January 1900, so that period takes part in the
    // search for the latest date.
    const Case cases[] = {
        {"only the default period", [](Default_Periods&) {}, vb::DateSerial(1900, 1, 2)},
        {"a period to 31 December 2024",
         [](Default_Periods& t) { t.Add_Period({2, vb::DateSerial(2024, 1, 1), vb::DateSerial(2024, 12, 31)}); },
         vb::DateSerial(2025, 1, 1)},
        // Listed as 31-Dec-99, which a two-digit year would read as 1999.
        {"a period to 31 December 2099",
         [](Default_Periods& t) { t.Add_Period({2, vb::DateSerial(2099, 1, 1), vb::DateSerial(2099, 12, 31)}); },
         vb::DateSerial(2100, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default period is kept, as the cases build on it.
        Cn().Execute("DELETE FROM tblDefaultTimeSettings WHERE SystemDefault <> '1'");
        c.seed(*this);
        Open();
        Click(Editor().cmdAdd());
        const auto added = Editor().Selected_Period();
        ASSERT_TRUE(added);
        // An added period has a provisional id until it is saved. The numbering starts again with
        // each window, so every case gets New1.
        EXPECT_EQ(vb::Text(added->Id), "New1");
        EXPECT_EQ(vb::CDate(added->DateFrom), c.from);
        // The end is the same day a year later, not the day before it: 1 January 2025 gives 1
        // January 2026.
        EXPECT_EQ(vb::CDate(added->DateTo), vb::DateAdd("yyyy", 1, c.from));
        EXPECT_EQ(vb::CDate(Editor().dtpDateTo().Value()), vb::DateAdd("yyyy", 1, c.from));
        // Daily on with empty boxes, weekly off with its box locked.
        EXPECT_EQ(vb::CLng(added->ValidationDaily), 1);
        EXPECT_EQ(vb::CLng(added->ValidationWeekly), 0);
        EXPECT_EQ(vb::CLng(added->MonMinMins), 0);
        EXPECT_TRUE(Editor().txtDay(0).isEnabled());
        EXPECT_FALSE(Editor().txtWeekTotal().isEnabled());
        window_.reset();
    }
}

// Removing row 3 leaves two rows and selects the second. Removing that one leaves only the default
// period, which is selected but cannot be removed.
TEST_P(Default_Periods, RemoveChoosesTheSecondRowWhileTwoRemain) {
    Seed_2025();
    Add_Period({3, vb::DateSerial(2026, 1, 1), vb::DateSerial(2026, 12, 31)});
    Open();
    Editor().Show_Row(3);
    Click(Editor().cmdRemove());
    EXPECT_EQ(Editor().lvwTimeSettings().ListItems().Count(), 2);
    EXPECT_EQ(vb::Text(Editor().Selected_Period()->Id), "2");
    Click(Editor().cmdRemove());
    EXPECT_EQ(vb::Text(Editor().Selected_Period()->Id), "1");
    EXPECT_FALSE(Editor().cmdRemove().isEnabled());
}

TEST_P(Default_Periods, AFromDateInsideAnotherPeriodIsRefusedWithItsDateWrittenOut) {
    Seed_2025();
    Add_Period({3, vb::DateSerial(2026, 1, 1), vb::DateSerial(2026, 12, 31)});
    Open();
    Editor().Show_Row(3);
    // 15 March 2025 lies within period 2, so the pick is refused and period 3 keeps its start of 1
    // January 2026.
    Pick_And_Leave(*window_, Editor().dtpDateFrom(), vb::DateSerial(2025, 3, 15), Editor().cmdAdd());
    EXPECT_EQ(Prompts(), std::vector<std::string>{"The date 15 March 2025 is already in use within an existing date "
                                                  "range or is after the TO date value."});
    EXPECT_EQ(vb::CDate(Editor().Selected_Period()->DateFrom), vb::DateSerial(2026, 1, 1));
}

// The picker tests only the date picked; a period that comes to enclose
// another is the save's to refuse.
TEST_P(Default_Periods, AFreeFromDateThatEnclosesAnotherPeriodIsTakenAndRefusedAtTheSave) {
    Seed_2025();
    Add_Period({3, vb::DateSerial(2026, 1, 1), vb::DateSerial(2026, 12, 31)});
    const std::string before = Stored();
    Open();
    Editor().Show_Row(3);
    // No period holds 1 June 2024, so the picker takes it, but period 3 now runs to 31 December
    // 2026 and encloses the whole of 2025.
    Pick_And_Leave(*window_, Editor().dtpDateFrom(), vb::DateSerial(2024, 6, 1), Editor().cmdAdd());
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(vb::CDate(Editor().Selected_Period()->DateFrom), vb::DateSerial(2024, 6, 1));
    // Save stops at Check_Periods, before a transaction exists, so the table must equal the
    // snapshot taken before the window opened.
    Click(*window_->cmdOK);
    EXPECT_FALSE(window_->saved);
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "There are overlapping dates.  Please ensure that dates ranges do not overlap."});
    EXPECT_EQ(Stored(), before);
}

// The save-time check over every pair of dated periods, as stored.
TEST_P(Default_Periods, OverlappingPeriodsAreRefusedAtTheSaveWithNothingWritten) {
    struct Case {
        const char* name;
        Periods_Test::Period a, b;
        bool refused;
    };
    // Both end dates belong to a period, so sharing 31 March is an overlap while 31 March followed
    // by 1 April is not. The single day of 1 May touches nothing in March and is refused all the
    // same: a period must end later than it starts, and the prompt is the same one.
    const Case cases[] = {
        {"one encloses the other", {2, vb::DateSerial(2025, 3, 1), vb::DateSerial(2025, 3, 31)},
         {3, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31)}, true},
        {"they share a day", {2, vb::DateSerial(2025, 3, 1), vb::DateSerial(2025, 3, 31)},
         {3, vb::DateSerial(2025, 3, 31), vb::DateSerial(2025, 4, 30)}, true},
        {"one ends where it starts", {2, vb::DateSerial(2025, 3, 1), vb::DateSerial(2025, 3, 31)},
         {3, vb::DateSerial(2025, 5, 1), vb::DateSerial(2025, 5, 1)}, true},
        {"they follow each other", {2, vb::DateSerial(2025, 3, 1), vb::DateSerial(2025, 3, 31)},
         {3, vb::DateSerial(2025, 4, 1), vb::DateSerial(2025, 4, 30)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().Execute("DELETE FROM tblDefaultTimeSettings WHERE SystemDefault <> '1'");
        // The accepted case counts audit rows, so none may be left from the case before.
        Cn().Execute("DELETE FROM tblAuditTrail");
        Add_Period(c.a);
        Add_Period(c.b);
        const std::string before = Stored();
        Open();
        boxes_.Clear();
        Editor().Show_Row(2);
        // A real change gives the save something to write: it must reach the table and the audit
        // trail when the dates are accepted, and neither when they are refused.
        Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
        Click(*window_->cmdOK);
        EXPECT_EQ(window_->saved, !c.refused);
        if (c.refused) {
            EXPECT_EQ(Prompts(), std::vector<std::string>{
                                     "There are overlapping dates.  Please ensure that dates ranges do not overlap."});
            EXPECT_EQ(Stored(), before);
            EXPECT_EQ(Audit_Rows("frmOptions"), "");
        } else {
            EXPECT_TRUE(Prompts().empty());
            // Only period 2 was edited, so the lowest Monday is still the other period's 450; the
            // change itself is proved by the single audit row.
            EXPECT_EQ(Value("SELECT MIN(MonMinMins) FROM tblDefaultTimeSettings WHERE SystemDefault <> '1'"), "450");
            EXPECT_EQ(Count("tblAuditTrail WHERE ControlName = 'Time Setting - Monday Hours'"), 1);
        }
        window_.reset();
    }
}

// The audit events of one save, by what the user did.
TEST_P(Default_Periods, TheSaveRecordsWhatChangedSinceTheWindowOpened) {
    struct Case {
        const char* name;
        std::function<void(Default_Periods&)> act;
        const char* events;  // ControlName/Original/New/ActionID, ";" after each
    };
    // The action ids seen here are 1 for a change, 2 for an addition and 3 for a removal. A new
    // weekly total alone leaves no event. The added period starts the day after 31 December 2025
    // and records each field with an empty original; its hours are empty on both sides because
    // zero minutes show as nothing.
    const Case cases[] = {
        {"Monday of a stored period",
         [](Default_Periods& t) {
             t.Editor().Show_Row(2);
             t.Type_And_Leave(*t.window_, t.Editor().txtDay(0), "8", t.Editor().cmdAdd());
         },
         "Time Setting - Monday Hours/07:30/08:00/1;"},
        {"the weekly total alone",
         [](Default_Periods& t) {
             t.Editor().Show_Row(2);
             t.Type_And_Leave(*t.window_, t.Editor().txtWeekTotal(), "40", t.Editor().cmdAdd());
         },
         ""},
        {"a removed period",
         [](Default_Periods& t) {
             t.Editor().Show_Row(2);
             Click(t.Editor().cmdRemove());
         },
         "Time Setting///3;"},
        {"an added period",
         [](Default_Periods& t) { Click(t.Editor().cmdAdd()); },
         "New Time Setting - Date From//01/01/2026/2;New Time Setting - Date To//01/01/2027/2;"
         "New Time Setting - Monday Hours///2;New Time Setting - Tuesday Hours///2;"
         "New Time Setting - Wednesday Hours///2;New Time Setting - Thursday Hours///2;"
         "New Time Setting - Friday Hours///2;New Time Setting - Saturday Hours///2;"
         "New Time Setting - Sunday Hours///2;New Time Setting - Validation Daily//1/2;"
         "New Time Setting - Validation Weekly//0/2;"},
    };
    // The added period must stay the last case: the check after the loop reads its audit row, and
    // each case begins by emptying the trail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Seed_2025 inserts a fixed id of 2, so the row an earlier case left has to go first.
        Cn().Execute("DELETE FROM tblDefaultTimeSettings WHERE SystemDefault <> '1'");
        Cn().Execute("DELETE FROM tblAuditTrail");
        Seed_2025();
        Open();
        c.act(*this);
        Click(*window_->cmdOK);
        ASSERT_TRUE(window_->saved);
        // Ordered by EventID, so the expected text fixes the order of the events as well as their
        // content.
        EXPECT_EQ(Rows("SELECT ControlName, Original_Value, New_Value, ActionID FROM tblAuditTrail "
                       "WHERE FormName = 'frmOptions' ORDER BY EventID"),
                  c.events);
        window_.reset();
    }
    // An added period is described by its own dates.
    EXPECT_EQ(Value("SELECT ActionDetail FROM tblAuditTrail WHERE ActionID = 2"), "From: 01/01/2026 to 01/01/2027");
}

// The event's description names the period as it was read, so it still says 31/12/2025 although
// the same save moves that date to 30/06/2025.
TEST_P(Default_Periods, AChangeIsDescribedByThePeriodsDatesAsRead) {
    Seed_2025();
    Open();
    Editor().Show_Row(2);
    Type_And_Leave(*window_, Editor().txtDay(0), "8", Editor().cmdAdd());
    Pick_And_Leave(*window_, Editor().dtpDateTo(), vb::DateSerial(2025, 6, 30), Editor().cmdAdd());
    Click(*window_->cmdOK);
    ASSERT_TRUE(window_->saved);
    // The date comes before Monday although Monday was typed first: the order of the events does
    // not follow the order of the edits.
    EXPECT_EQ(Rows("SELECT ControlName, Original_Value, New_Value, ActionDetail FROM tblAuditTrail ORDER BY EventID"),
              "Time Setting - Date To/31/12/2025/30/06/2025/From: 01/01/2025 to 31/12/2025;"
              "Time Setting - Monday Hours/07:30/08:00/From: 01/01/2025 to 31/12/2025;");
    EXPECT_EQ(Value("SELECT MonMinMins FROM tblDefaultTimeSettings WHERE SystemDefault <> '1'"), "480");
}

TEST_P(Default_Periods, UntickingDailyLocksTheDayBoxesAndKeepsTheirTimes) {
    Seed_2025();
    Open();
    Editor().Show_Row(2);
    // Seed_2025 has both checks on, so this click turns the daily one off. The weekly one is
    // untouched, which is why the week box stays enabled.
    Click(Editor().chkDaily());
    EXPECT_EQ(vb::CLng(Editor().Selected_Period()->ValidationDaily), 0);
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(Editor().txtDay(i).isEnabled());
    EXPECT_EQ(Editor().txtDay(0).Text(), "07:30");
    EXPECT_EQ(vb::CLng(Editor().Selected_Period()->MonMinMins), 450);
    EXPECT_TRUE(Editor().txtWeekTotal().isEnabled());
}

// A period that was never stored needs neither a delete nor an event when it is removed. The save
// still succeeds, and the table holds just the default period.
TEST_P(Default_Periods, APeriodAddedAndRemovedBeforeTheSaveLeavesNoTrace) {
    Open();
    Click(Editor().cmdAdd());
    Click(Editor().cmdRemove());
    Click(Editor().cmdAdd());
    EXPECT_EQ(vb::Text(Editor().Selected_Period()->Id), "New2");  // ids are not used again
    Click(Editor().cmdRemove());
    Click(*window_->cmdOK);
    ASSERT_TRUE(window_->saved);
    EXPECT_EQ(Count("tblDefaultTimeSettings"), 1);
    EXPECT_EQ(Audit_Rows("frmOptions"), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Default_Periods, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
