// The unlock window on both engines: a submitted week back to Open with
// its notice naming the submit date, the list and Unlock after each step,
// a cancelled search keeping the earlier resource, read only, the cases
// that send nothing and say nothing, the column sort and the "Status"
// width rule.
#include <gtest/gtest.h>

#include <QPushButton>

#include "Unlock_Fixture.h"
#include "frmUnlockTimesheet.h"

namespace {

using namespace signoff_test;
using unlock_test::Unlock_Test;

// Puts submitted weeks into the table, opens the unlock window for a resource and checks the
// week's state, the list, the Unlock button and the mail that results. The resource search is
// replaced through Finder, which has to be set before the search button is clicked; Resource(0)
// plays a cancelled search. Choosing a resource fills the list and selects its first row, so
// several tests unlock without clicking a row. An unlock writes the table, sends the notice and
// reloads the list, and the two dates here are the weeks that most cases build on.
const vb::Date kWeek1 = vb::DateSerial(2024, 2, 19);
const vb::Date kWeek2 = vb::DateSerial(2024, 2, 26);

class UnlockTimesheet : public Unlock_Test {
protected:
    // Rita: 19 Feb approved (submitted 25 Feb), 26 Feb with sign-off 1
    // (submitted 3 Mar); 4 Mar open and 12 Feb rejected are never listed.
    void Rita_Weeks() {
        Add_Week(11, kRita, kWeek1, tsApproved, vb::Variant(vb::DateSerial(2024, 2, 25)));
        Add_Week(12, kRita, kWeek2, tsSignoff1, vb::Variant(vb::DateSerial(2024, 3, 3)));
        Add_Week(13, kRita, vb::DateSerial(2024, 3, 4), tsNotSubmitted);
        // This week has a submit date and still must not be listed, so the list has to go by the
        // state and not by the date.
        Add_Week(14, kRita, vb::DateSerial(2024, 2, 12), tsRejected, vb::Variant(vb::DateSerial(2024, 2, 16)));
    }
    frmUnlockTimesheet& Open_Window() { return Open<frmUnlockTimesheet>("frmUnlockTimesheet"); }
    frmUnlockTimesheet& Open_For(long resource) {
        frmUnlockTimesheet& w = Open_Window();
        w.Finder(Resource(resource));
        w.cmdResourceSearch().click();
        return w;
    }
    // Gives the submit date as text; a cleared one comes back as an empty string.
    std::string Submitted(long id) {
        return Value("SELECT SubmitDate FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)});
    }
    void Expect_Quiet() {
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
};

TEST_P(UnlockTimesheet, UnlockingReopensTheWeekTellsTheResourceAndReloadsTheList) {
    Rita_Weeks();
    // The edit lock of a week open elsewhere is left alone.
    Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = 2 WHERE TimesheetID = 12");
    // No resource is chosen yet, so the list starts empty and Unlock is off.
    frmUnlockTimesheet& w = Open_Window();
    EXPECT_EQ(w.Caption(), "Unlock Timesheet");
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdUnlock().isEnabled());

    w.Finder(Resource(kRita));
    w.cmdResourceSearch().click();
    EXPECT_EQ(w.txtResourceName().Text(), "Rita Rowe");
    EXPECT_EQ(Listed(w.lvwTimesheets()), "19-Feb-24|25-Feb-24|Approved 26-Feb-24|03-Mar-24|Signoff1");
    EXPECT_EQ(Selected_Row(w.lvwTimesheets()), 1);
    EXPECT_TRUE(w.cmdUnlock().isEnabled());

    // Row 2 is the week of 26 February, timesheet 12.
    Click(w.lvwTimesheets(), 2);
    w.cmdUnlock().click();
    Expect_Quiet();
    EXPECT_EQ(Week_State(12), tsNotSubmitted);
    EXPECT_EQ(Submitted(12), "");
    EXPECT_EQ(Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = 12"), "1");
    EXPECT_EQ(Listed(w.lvwTimesheets()), "19-Feb-24|25-Feb-24|Approved");
    // The released row was the second; after the reload the remaining first row is selected.
    EXPECT_EQ(Selected_Row(w.lvwTimesheets()), 1);
    EXPECT_TRUE(w.cmdUnlock().isEnabled());
    // The notice names 03-Mar-24, the submit date, not the week's 26-Feb-24. The unlock clears
    // that date in the table, so the text depends on the value from before. The two spaces before
    // the last date belong to the expected text.
    EXPECT_EQ(Mails(), (std::vector<std::string>{"rita@example.com | Timesheet unlocked. | Your timesheet dated "
                                                 "03-Mar-24 was unlocked by jb on the  10-Mar-24."}));

    // The only week left: the list empties and Unlock goes off.
    w.cmdUnlock().click();
    // No row was clicked since the reload, so this unlock took the row the reload had selected.
    EXPECT_EQ(Week_State(11), tsNotSubmitted);
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdUnlock().isEnabled());
    EXPECT_EQ(Mails().size(), 2u);
    Expect_Quiet();
}

TEST_P(UnlockTimesheet, AtLevelOneUnlockNeverBecomesEnabled) {
    Rita_Weeks();
    // Level 1 has to be granted before the window opens; neither the row click nor the sort below
    // may turn Unlock on.
    Grant(kJb, "frmUnlockTimesheet", 1);
    frmUnlockTimesheet& w = Open_For(kRita);
    EXPECT_EQ(w.Caption(), "Unlock Timesheet (Read Only)");
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 2);
    Click(w.lvwTimesheets(), 2);
    EXPECT_FALSE(w.cmdUnlock().isEnabled());
    // Sorting still works.
    emit w.lvwTimesheets().ColumnClick(1);
    EXPECT_EQ(w.lvwTimesheets().ListItems().Item(1).Text(), "26-Feb-24");
    EXPECT_FALSE(w.cmdUnlock().isEnabled());
    EXPECT_EQ(Week_State(12), tsSignoff1);
}

TEST_P(UnlockTimesheet, ACancelledSearchKeepsTheEarlierResourceForTheUnlockAndItsNotice) {
    Rita_Weeks();
    // Sam's week is there to show that the unlock does not reach another resource.
    Add_Week(21, kSam, kWeek2, tsSignoff2, vb::Variant(vb::DateSerial(2024, 3, 1)));
    frmUnlockTimesheet& w = Open_For(kRita);
    w.Finder(Resource(0));
    w.cmdResourceSearch().click();
    EXPECT_EQ(w.txtResourceName().Text(), "Rita Rowe");
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 2);
    EXPECT_TRUE(w.cmdUnlock().isEnabled());
    w.cmdUnlock().click();
    // Row 1 of Rita's list was still selected, so timesheet 11 is the one reopened and its submit
    // date, 25-Feb-24, is in the notice.
    EXPECT_EQ(Week_State(11), tsNotSubmitted);
    EXPECT_EQ(Week_State(21), tsSignoff2);
    EXPECT_EQ(Mails(), (std::vector<std::string>{"rita@example.com | Timesheet unlocked. | Your timesheet dated "
                                                 "25-Feb-24 was unlocked by jb on the  10-Mar-24."}));

    // A resource with no submitted week: an empty list, Unlock off.
    Add_Resource(3, "Tom Tandy");
    w.Finder(Resource(3));
    w.cmdResourceSearch().click();
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdUnlock().isEnabled());
    Expect_Quiet();
}

TEST_P(UnlockTimesheet, TheWeekIsUnlockedWithoutANoticeOrAWordWhenNoneCanGo) {
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"e-mail switched off", [this] { options_->UseEmail = "0"; }},
        {"a resource without an address", [this] { Cn().Execute("UPDATE tblResources SET Email = '  '"); }},
        {"a cancelled logon", [] { Refuse_Logon_With(mail::MAPI_E_USER_CANCEL); }},
    };
    long id = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ids run 31, 32, 33 and give weeks 9, 8 and 7 before 19 February: 18 December, 25
        // December and 1 January. The week of an earlier case is open again by then and no longer
        // listed, so the new week is the single row and is selected without a click.
        ++id;
        Add_Week(id, kRita, vb::DateAdd("ww", id - 40, kWeek1), tsSignoff1, vb::Variant(kWeek1));
        c.arrange();
        frmUnlockTimesheet& w = Open_For(kRita);
        w.cmdUnlock().click();
        // The state changes even though no mail goes out: the unlock does not depend on the
        // notice.
        EXPECT_EQ(Week_State(id), tsNotSubmitted);
        EXPECT_TRUE(Mails().empty());
        Expect_Quiet();
        w.Unload();
        Reset_Mail();
    }
}

TEST_P(UnlockTimesheet, AColumnClickSortsItsTextsTheFirstClickDescending) {
    Rita_Weeks();
    // The January week makes text order differ from date order: by date it would come first, by
    // text it comes last.
    Add_Week(15, kRita, vb::DateSerial(2024, 1, 29), tsSignoff3, vb::Variant(vb::DateSerial(2024, 3, 8)));
    frmUnlockTimesheet& w = Open_For(kRita);
    ui::ListView& list = w.lvwTimesheets();
    // Joins the texts of one column in list order. Columns are numbered from 1 here, as in
    // ColumnClick, while Column_Text counts from 0, hence the c - 1.
    auto column = [&](int c) {
        std::string text;
        for (int i = 1; i <= list.ListItems().Count(); ++i)
            text += (text.empty() ? "" : " ") + list.ListItems().Item(i).Column_Text(c - 1).toStdString();
        return text;
    };
    // Texts as shown, so "29-Jan-24" comes after "26-Feb-24".
    EXPECT_EQ(column(1), "19-Feb-24 26-Feb-24 29-Jan-24");
    EXPECT_EQ(list.Column_Icon(1), "Ascending");
    const struct {
        int click;
        const char* texts;  // of the clicked column, in list order
        const char* icon;
    } clicks[] = {
        {1, "29-Jan-24 26-Feb-24 19-Feb-24", "Descending"},
        {3, "Signoff3 Signoff1 Approved", "Descending"},
        {3, "Approved Signoff1 Signoff3", "Ascending"},
        // Column 1 kept its own direction: this click turns it ascending.
        {1, "19-Feb-24 26-Feb-24 29-Jan-24", "Ascending"},
    };
    // Column 1 carries the icon before the first click, so it is the one to lose it when another
    // column is clicked.
    int previous = 1;
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.texts);
        emit list.ColumnClick(c.click);
        EXPECT_EQ(column(c.click), c.texts);
        EXPECT_EQ(list.Column_Icon(c.click), c.icon);
        // A second click on the same column, as with the two on column 3, turns its icon instead
        // of removing it, so the check is left out then.
        if (previous != c.click) {
            EXPECT_EQ(list.Column_Icon(previous), "");
        }
        previous = c.click;
    }
}

TEST_P(UnlockTimesheet, SixteenWeeksNarrowTheStatusColumnForTheScrollBar) {
    // The limit lies between the two counts: 15 rows keep the width of 1350, and the 16th takes
    // 230 off it.
    for (const auto& [weeks, width] : {std::pair{15, 1350}, {16, 1120}}) {
        SCOPED_TRACE(weeks);
        // The second round uses the ids from 100 again, so the rows of the first have to go.
        Cn().Execute("DELETE FROM tblTimesheets");
        for (int i = 0; i < weeks; ++i)
            Add_Week(100 + i, kRita, vb::DateAdd("ww", -i, kWeek2), tsApproved, vb::Variant(kWeek2));
        frmUnlockTimesheet& w = Open_For(kRita);
        EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), weeks);
        EXPECT_EQ(w.lvwTimesheets().Column_Width(3), width);
        w.Unload();
    }
}

TEST_P(UnlockTimesheet, Picture) {
    // One engine is enough for a picture; the runs on the others are skipped.
    if (GetParam() != "file") GTEST_SKIP() << "one picture";
    // The weeks go back from 26 February, each submitted four days after its own date: i = 0 gives
    // 1 March, i = 1 gives 19 February plus 4, which is 23 February.
    for (int i = 0; i < 4; ++i)
        Add_Week(50 + i, kRita, vb::DateAdd("ww", -i, kWeek2), i == 0 ? tsSignoff1 : i == 1 ? tsSignoff2 : tsApproved,
                 vb::Variant(vb::DateAdd("d", 4 - 7 * i, kWeek2)));
    frmUnlockTimesheet& w = Open_For(kRita);
    Click(w.lvwTimesheets(), 2);
    signoff_test::Save_Picture(w, "unlock-timesheet.png");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Runs the whole suite once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, UnlockTimesheet, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
