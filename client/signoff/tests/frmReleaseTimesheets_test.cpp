// The release edit locks window on each engine: three weeks held open by
// amy and bob, the list, the release with its question and re-selection,
// and the read-only state.
#include <gtest/gtest.h>

#include "Signoff_Fixture.h"
#include "frmReleaseTimesheets.h"

namespace {

using namespace signoff_test;

// Seeds four timesheets, three of them locked, opens the release window over them and compares the
// list, the message boxes and the table after a click on Release. SetUp writes the rows through
// the shared connection, so a test that needs another starting state changes the table or the
// grant before it opens the window. An answer to the question has to be queued before the click,
// because the click runs the whole exchange. The row key, X followed by the timesheet's id, ties a
// list row to its record.
class ReleaseTimesheets : public Signoff_Test {
protected:
    void SetUp() override {
        Signoff_Test::SetUp();
        // A skip or fatal failure in the base SetUp leaves that function alone, so without this
        // check the rows below would go to a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Grant(kAmy, "frmReleaseTimesheets", 2);
        const struct {
            long id, resource, user;
            int week_day, lock_day;
        } locks[] = {{11, kRita, kAmy, 19, 4}, {12, kSam, kBob, 26, 5}, {13, kRita, kBob, 4, 6}};
        for (const auto& l : locks) {
            // The day alone picks the month: 19 and 26 are above 10 and fall in February, 4 falls
            // in March.
            const vb::Date week = l.week_day > 10 ? vb::DateSerial(2024, 2, l.week_day) : vb::DateSerial(2024, 3, l.week_day);
            Add_Week(l.id, l.resource, week);
            // The lock is stored with a time of 14:35, so a listed 04-Mar-24 for timesheet 11
            // shows that the time is dropped.
            Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = ?, Lock_Date = ? WHERE TimesheetID = ?",
                         {Long_Param(l.user), Date_Param(vb::DateTime(2024, 3, l.lock_day, 14, 35, 0)),
                          Long_Param(l.id)});
        }
        Add_Week(14, kSam, vb::DateSerial(2024, 3, 4));  // not locked
    }

    // Joins key, user, lock date, resource and week into one line per row, then sorts the lines,
    // so a comparison does not depend on the order of the list.
    static std::vector<std::string> Rows(ui::ListView& list) {
        std::vector<std::string> rows;
        ui::ListItems& items = list.ListItems();
        for (int i = 1; i <= items.Count(); ++i) {
            const ui::ListItem& row = items.Item(i);
            rows.push_back((row.Key() + " " + row.Text() + " | " + row.SubItems(1) + " | " + row.SubItems(2) + " | " +
                            row.SubItems(3)).toStdString());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The row of that timesheet, selected as a user's click would.
    static void Select(ui::ListView& list, long id) {
        ui::ListItem& row = list.ListItems().Item(QStringLiteral("X%1").arg(id));
        list.SelectedItem(&row);
    }
    // Skips the leading X, so X12 gives 12; toLong gives 0 when the rest is not a number.
    static long List_Id(const QString& key) { return key.mid(1).toLong(); }
    long Locked_Count() { return Count("tblTimesheets WHERE Locked = '1'"); }
};

TEST_P(ReleaseTimesheets, ListsEveryLockedWeekWithTheLockDateOnly) {
    auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    EXPECT_EQ(w.Caption(), "Release Timesheets");
    EXPECT_EQ(Rows(w.lvwTimesheets()),
              (std::vector<std::string>{"X11 amy | 04-Mar-24 | Rita Rowe | 19-Feb-24",
                                        "X12 bob | 05-Mar-24 | Sam Stone | 26-Feb-24",
                                        "X13 bob | 06-Mar-24 | Rita Rowe | 04-Mar-24"}));
    // Release is on although no row is selected, so a click without a selection is possible and
    // has its own case below.
    EXPECT_TRUE(w.cmdRelease().isEnabled());
    EXPECT_EQ(w.lvwTimesheets().SelectedItem(), nullptr);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// A lock written without its time (by hand, or by an older client) is
// listed with a blank date instead of failing the whole list.
TEST_P(ReleaseTimesheets, ALockWithoutADateIsListedWithABlankDate) {
    Cn().Execute("UPDATE tblTimesheets SET Lock_Date = NULL WHERE TimesheetID = 12");
    auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    ASSERT_EQ(w.lvwTimesheets().ListItems().Count(), 3);
    EXPECT_EQ(w.lvwTimesheets().ListItems().Item(QStringLiteral("X12")).SubItems(1), "");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Releasing a row reloads the list and selects the row now at the released
// one's position, or none when the list has become too short for it.
TEST_P(ReleaseTimesheets, ReleaseClearsTheLockAndReselectsByPosition) {
    // The rounds share one table: they start with 3, 2 and 1 locked rows because each leaves its
    // release in place.
    for (int round : {1, 2, 3}) {
        SCOPED_TRACE(round);
        auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
        ui::ListItems& items = w.lvwTimesheets().ListItems();
        ASSERT_EQ(items.Count(), 4 - round);
        // Each round releases the last row of the list as it stands.
        const int chosen = items.Count();
        // The id is read before the click, since the reload takes the row away.
        const long id = List_Id(items.Item(chosen).Key());
        w.lvwTimesheets().SelectedItem(&items.Item(chosen));
        boxes_.Queue(vb::vbYes);
        w.cmdRelease().click();
        ASSERT_EQ(boxes_.Last().prompt, "Are you sure you want to release this timesheet?");
        EXPECT_EQ(boxes_.Last().buttons, vb::vbYesNo | vb::vbExclamation);
        EXPECT_EQ(boxes_.Last().title, "Hourvane");
        EXPECT_EQ(Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}), "0");
        // A release has to clear the holder and the lock date along with the flag.
        EXPECT_EQ(Count("tblTimesheets WHERE TimesheetID = " + std::to_string(id) +
                        " AND UserID IS NULL AND Lock_Date IS NULL"),
                  1);
        EXPECT_EQ(items.Count(), chosen - 1);
        EXPECT_FALSE(items.Exists(QStringLiteral("X%1").arg(id)));
        // In round 1 the released row stood at position 3 and two rows remain, so no row can take
        // the selection.
        EXPECT_EQ(w.lvwTimesheets().SelectedItem(), nullptr);
        w.Unload();
    }
    EXPECT_EQ(Locked_Count(), 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(ReleaseTimesheets, ReleasingTheFirstSelectsTheNewFirstRow) {
    auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    ui::ListItems& items = w.lvwTimesheets().ListItems();
    // Keeps the key as a copy, because the reload after the release rebuilds the rows.
    const QString second = items.Item(2).Key();
    w.lvwTimesheets().SelectedItem(&items.Item(1));
    boxes_.Queue(vb::vbYes);
    w.cmdRelease().click();
    ASSERT_EQ(items.Count(), 2);
    // Fatal on purpose: the next lines go through this pointer.
    ASSERT_NE(w.lvwTimesheets().SelectedItem(), nullptr);
    EXPECT_EQ(w.lvwTimesheets().SelectedItem()->Index(), 1);
    EXPECT_EQ(w.lvwTimesheets().SelectedItem()->Key(), second);
    EXPECT_EQ(Locked_Count(), 2);
}

TEST_P(ReleaseTimesheets, NoOrNoSelectionChangesNothing) {
    auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    Select(w.lvwTimesheets(), 12);
    boxes_.Queue(vb::vbNo);
    w.cmdRelease().click();
    // The box count adds up over the test: 1 after the refused release, 2 after the one without a
    // selection.
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(Locked_Count(), 3);
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 3);
    EXPECT_EQ(w.lvwTimesheets().SelectedItem()->Key(), "X12");

    // Yes with no row selected: asked, and nothing released.
    w.lvwTimesheets().SelectedItem(nullptr);
    boxes_.Queue(vb::vbYes);
    w.cmdRelease().click();
    EXPECT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(Locked_Count(), 3);
}

TEST_P(ReleaseTimesheets, WithoutLocksTheListIsEmptyAndReleaseIsOff) {
    // UserID and Lock_Date keep their values here, so the empty list shows that Locked alone
    // decides what is listed.
    Cn().Execute("UPDATE tblTimesheets SET Locked = '0'");
    auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdRelease().isEnabled());
    // Qt ignores click() on a disabled button, so the question is never asked.
    w.cmdRelease().click();
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(ReleaseTimesheets, ReadOnlyShowsTheLocksAndNeverReleases) {
    // Replaces the level 2 that SetUp granted, and has to come before the window opens.
    Grant(kAmy, "frmReleaseTimesheets", 1);
    auto& w = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    EXPECT_EQ(w.Caption(), "Release Timesheets (Read Only)");
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 3);
    EXPECT_FALSE(w.cmdRelease().isEnabled());
    EXPECT_NE(w.lvwTimesheets().styleSheet().indexOf("palette(button)"), -1);
}

TEST_P(ReleaseTimesheets, TheMainWindowsCommandOpensIt) {
    // Registration comes first, so that the catalog can create the windows by name.
    Signoff_Windows::Register();
    EXPECT_TRUE(Window_Catalog::Create("frmReleaseTimesheets", client_));
    EXPECT_TRUE(Window_Catalog::Create("frmNotSubmitted", client_));
}

INSTANTIATE_TEST_SUITE_P(Engines, ReleaseTimesheets, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
