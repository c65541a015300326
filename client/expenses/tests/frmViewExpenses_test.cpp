// The claim list on both engines: what general mode and the timesheet
// presets list, the range filter's bounds, the totals, the date sort, the
// button rule, and the mended faults — no Edit without access to the entry
// dialog, and a delete from a stale list that removes nothing it should
// not and says so.
#include <gtest/gtest.h>

#include <QPushButton>

#include "View_Fixture.h"
#include "frmAddExpense.h"
#include "modExpenses.h"
#include "services/expenses/Expense_Types.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/TextBox.h"
#include "ui/ToolBar.h"
#include "vb/Convert.h"
#include "vb/Format.h"

namespace {

using expense_window_test::View_Test;

// The tests store claims, load the list and then act on it through its controls, mostly comparing
// the listed ids and states with what the database holds. Two things decide what a row's presence
// means: the filters for date, resource and state choose the rows, and the selection together with
// the user's access decides which buttons are enabled. Presets and access are set before Load,
// whereas changes from another desktop are made after it, so that the list is out of date when a
// button is clicked.
class ViewExpenses : public View_Test {};

TEST_P(ViewExpenses, GeneralModeListsWaitingAndOpenClaimsOfEveryDateAndRangeBoundsTheDays) {
    // A claim in every state, and two more open ones around the range.
    for (long state = 0; state <= 6; ++state) Add_Claim({.id = 1 + state, .state = state});
    Add_Claim({.id = 8, .date = vb::DateTime(2024, 3, 7, 18, 30, 0)});  // on the To day, late
    Add_Claim({.id = 9, .date = vb::DateSerial(2024, 3, 8)});           // the day after
    Add_Claim({.id = 10, .date = vb::DateSerial(2024, 2, 7)});          // the From day
    Add_Claim({.id = 11, .date = vb::DateSerial(2024, 2, 6)});          // the day before
    Add_Claim({.id = 12, .resource = 9});                                // not ann's resource
    frmViewExpenses& w = Load();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(w.Caption(), "View Expenses");
    EXPECT_EQ(w.cboDateFilter().Text(), "All");
    EXPECT_FALSE(w.dtpFilterDateFrom().isEnabled());
    EXPECT_FALSE(w.dtpFilterDateTo().isEnabled());
    // The range already holds its dates while the filter is on All and the pickers are disabled:
    // it runs from one month before the To day.
    EXPECT_EQ(vb::CDate(w.dtpFilterDateFrom().Value()), vb::DateSerial(2024, 2, 7));
    EXPECT_EQ(vb::CDate(w.dtpFilterDateTo().Value()), vb::DateSerial(2024, 3, 7));
    EXPECT_TRUE(w.tlbView().Value("Open"));
    EXPECT_TRUE(w.Menus().Item("mnuStatusOpen").isChecked());
    // Twelve claims are stored. Ids 6 and 7 are left out as approved and rejected, and id 12 for
    // its resource, which leaves nine.
    EXPECT_EQ(Items().Count(), 9);
    EXPECT_EQ(Listed().find(":Approved"), std::string::npos);
    EXPECT_EQ(Listed().find(":Rejected"), std::string::npos);
    EXPECT_FALSE(w.cmdEdit().isEnabled());
    EXPECT_FALSE(w.cmdDelete().isEnabled());
    EXPECT_FALSE(w.cmdSubmit().isEnabled());

    // Index 1 is the range and index 0 is All. The test emits Click itself, as a user's choice
    // from the box would.
    w.cboDateFilter().ListIndex(1);
    emit w.cboDateFilter().Click();
    EXPECT_TRUE(w.dtpFilterDateFrom().isEnabled());
    std::vector<std::string> ids;
    for (int i = 1; i <= Items().Count(); ++i) ids.push_back(modGeneral::Get_ExpenseID(Items().Item(i).Key().toStdString()));
    std::sort(ids.begin(), ids.end());
    // Both bounds are whole days: 8 is kept at 18:30 on the To day and 10 on the From day, while 9
    // and 11 fall just outside. The ids are sorted as text, which puts "10" before "2".
    EXPECT_EQ(ids, (std::vector<std::string>{"1", "10", "2", "3", "4", "5", "8"}));

    w.cboDateFilter().ListIndex(0);
    emit w.cboDateFilter().Click();
    EXPECT_FALSE(w.dtpFilterDateFrom().isEnabled());
    EXPECT_EQ(Items().Count(), 9);

    // The menu item and its button agree, whichever is used.
    w.Menus().Click("mnuStatusApproved");
    EXPECT_TRUE(w.tlbView().Value("Approved"));
    // Showing approved claims adds id 6 to the nine.
    EXPECT_EQ(Items().Count(), 10);
    // The button is used to undo what the menu item did, so the agreement is checked in both
    // directions.
    w.tlbView().Click("Approved");
    EXPECT_FALSE(w.Menus().Item("mnuStatusApproved").isChecked());
    EXPECT_EQ(Items().Count(), 9);
}

TEST_P(ViewExpenses, TotalsAddUpValueAndTaxAndAnEmptyListShowsNoughts) {
    frmViewExpenses& w = Load();
    EXPECT_EQ(w.txtTotalValue().Text(), "0.00");
    EXPECT_EQ(w.txtTotalTax().Text(), "0.00");
    Add_Claim({.id = 1, .value = 12.5, .tax = 2.19});
    Add_Claim({.id = 2, .value = 7.0, .tax = 0});
    // The claims were stored after the list was loaded, so the totals change only with this
    // reload: 12.50 + 7.00 = 19.50 and 2.19 + 0 = 2.19.
    ASSERT_TRUE(w.Refresh_ListView());
    EXPECT_EQ(w.txtTotalValue().Text(), "19.50");
    EXPECT_EQ(w.txtTotalTax().Text(), "2.19");
}

TEST_P(ViewExpenses, DateHeaderSortsByTheDateItselfAndKeepsItsIcon) {
    // The dates are chosen so that sorting their text would give the opposite order: "01-Feb-24",
    // "15-Jan-24", "20-Dec-23" rises as text but runs from newest to oldest.
    Add_Claim({.id = 1, .date = vb::DateSerial(2024, 1, 15)});
    Add_Claim({.id = 2, .date = vb::DateSerial(2023, 12, 20)});
    Add_Claim({.id = 3, .date = vb::DateSerial(2024, 2, 1)});
    frmViewExpenses& w = Load();
    EXPECT_EQ(w.lvwExpenses().Column_Icon(frmViewExpenses::colDate), "Ascending");
    // The list starts in ascending order on this column, so the first click turns it round and the
    // second restores it.
    emit w.lvwExpenses().ColumnClick(frmViewExpenses::colDate);
    EXPECT_EQ(Listed(), "3:Open 1:Open 2:Open");
    EXPECT_EQ(w.lvwExpenses().Column_Icon(frmViewExpenses::colDate), "Descending");
    emit w.lvwExpenses().ColumnClick(frmViewExpenses::colDate);
    EXPECT_EQ(Listed(), "2:Open 1:Open 3:Open");
    EXPECT_EQ(w.lvwExpenses().Column_Icon(frmViewExpenses::colDate), "Ascending");
    // The icon belongs to the date column the user clicked; colDateSort must not show one.
    EXPECT_EQ(w.lvwExpenses().Column_Icon(frmViewExpenses::colDateSort), "");
}

TEST_P(ViewExpenses, ButtonsFollowTheFocusedAndSelectedClaims) {
    Add_Claim({.id = 1});
    Add_Claim({.id = 2, .state = esApproved});
    Add_Claim({.id = 3, .state = esRejected});
    frmViewExpenses& w = Load();
    // Approved and rejected claims are hidden at first, so both views are switched on before
    // claims 2 and 3 can be selected.
    w.tlbView().Click("Approved");
    w.tlbView().Click("Rejected");
    ASSERT_EQ(Items().Count(), 3);
    struct Case {
        std::initializer_list<long> selected;
        bool edit, del, submit;
    };
    // After the ids come the expected states of Edit, Delete and Submit. Edit needs a single
    // claim, so {1, 3} turns only Edit off. One approved claim blocks all three: in {2, 1} the
    // focus is on open claim 1, yet claim 2 in the selection is enough. A rejected claim behaves
    // like an open one.
    const Case cases[] = {{{1}, true, true, true},    {{2}, false, false, false}, {{3}, true, true, true},
                          {{2, 1}, false, false, false}, {{1, 3}, false, true, true}};
    for (const Case& c : cases) {
        Select(c.selected);
        std::string what;
        for (long id : c.selected) what += std::to_string(id) + " ";
        EXPECT_EQ(w.cmdEdit().isEnabled(), c.edit) << what;
        EXPECT_EQ(w.cmdDelete().isEnabled(), c.del) << what;
        EXPECT_EQ(w.cmdSubmit().isEnabled(), c.submit) << what;
    }
    // A double click on a submitted claim: the edit says why it cannot.
    Select({2});
    // The double click does not depend on the Edit button, which is disabled here, so the edit has
    // to refuse by itself. The space at the end of the message is part of the text.
    emit w.lvwExpenses().DblClick();
    EXPECT_EQ(Prompts(), std::vector<std::string>{"You can't edit expenses once they have been submitted. "});
}

TEST_P(ViewExpenses, EditOpensTheClaimWithItsFullDateAndReloadsAfterwards) {
    Add_Claim({.id = 1, .date = vb::DateSerial(1999, 12, 31), .description = "Hotel"});
    frmViewExpenses& w = Load();
    std::string caption;
    std::string date;
    // The handler must be in place before Edit is clicked, since it reads and fills in the dialog
    // during that click.
    driver_.On("frmAddExpense", [&](ui::Form& f) {
        auto& dialog = static_cast<frmAddExpense&>(f);
        caption = dialog.Caption().toStdString();
        date = vb::Format(dialog.dtpDate().Value(), "yyyy-mm-dd");
        dialog.txtDescription().Text("Hotel, two nights");
        dialog.cmdOK().click();
    });
    Select({1});
    ASSERT_TRUE(w.cmdEdit().isEnabled());
    w.cmdEdit().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(caption, "Edit Expense");
    EXPECT_EQ(date, "1999-12-31");  // the text "31-Dec-99" alone would not tell the century
    EXPECT_EQ(Value("SELECT Description FROM tblExpenses WHERE ExpenseID = 1"), "Hotel, two nights");
    EXPECT_EQ(vb::CDate(vb::Variant(Value("SELECT ExpDate FROM tblExpenses WHERE ExpenseID = 1"))),
              vb::DateSerial(1999, 12, 31));
    // The row shows the new text without a call to refresh from the test, so the list reloaded
    // itself after the edit.
    EXPECT_EQ(Items().Item(1).SubItems(frmViewExpenses::colDescription - 1), "Hotel, two nights");
}

// Without access to the entry dialog, nobody may reach it through Edit or
// the double click either, not only through Add.
TEST_P(ViewExpenses, WithoutAccessToTheEntryDialogEditAndTheDoubleClickAreOff) {
    Grant("frmAddExpense", 0);
    Add_Claim({.id = 1});
    frmViewExpenses& w = Load();
    EXPECT_FALSE(w.cmdAdd().isEnabled());
    Select({1});
    EXPECT_FALSE(w.cmdEdit().isEnabled());
    // Submitting depends on access to the list and not to the entry dialog, so it stays enabled.
    EXPECT_TRUE(w.cmdSubmit().isEnabled());
    emit w.lvwExpenses().DblClick();
    EXPECT_TRUE(driver_.Shown().isEmpty());
    // The double click is ignored in silence, unlike the one on an approved claim, which brings up
    // a message.
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(ViewExpenses, ReadOnlyListsAndSortsButChangesNothing) {
    // Level 1 is read-only access, as the caption confirms; level 0 in the test above is none.
    Grant("frmViewExpenses", 1);
    Add_Claim({.id = 1});
    frmViewExpenses& w = Load();
    EXPECT_EQ(w.Caption(), "View Expenses (Read Only)");
    EXPECT_FALSE(w.cmdAdd().isEnabled());
    // Claim 1 is open and would enable all three buttons with full access, so the access level
    // alone keeps them off.
    Select({1});
    EXPECT_FALSE(w.cmdEdit().isEnabled());
    EXPECT_FALSE(w.cmdDelete().isEnabled());
    EXPECT_FALSE(w.cmdSubmit().isEnabled());
    emit w.lvwExpenses().DblClick();
    EXPECT_TRUE(driver_.Shown().isEmpty());
}

TEST_P(ViewExpenses, TimesheetPresetsSetByNameListTheEntrysClaimsAndAddPassesThemOn) {
    // Each claim tests one condition. Claim 2 has the wrong day and claim 3 the wrong resource.
    // Claim 1 matches both, with a time of day added, but is open, so only claim 4 remains.
    Add_Claim({.id = 1, .resource = kCy, .date = vb::DateTime(2024, 3, 4, 12, 0, 0)});
    Add_Claim({.id = 2, .resource = kCy, .date = vb::DateSerial(2024, 3, 5)});
    Add_Claim({.id = 3, .resource = kAnn, .date = vb::DateSerial(2024, 3, 4)});
    Add_Claim({.id = 4, .resource = kCy, .state = esSignoff2, .date = vb::DateSerial(2024, 3, 4)});
    // Open creates the window without loading it, because the presets have to be set before Load
    // reads them. The later Load call then uses this same window.
    frmViewExpenses& w = Open();
    Window_Catalog::Set_Property(w, "AddingForTimeSheetEntry", true);
    Window_Catalog::Set_Property(w, "TimeSheetEntryDate", QDate(2024, 3, 4));
    Window_Catalog::Set_Property(w, "PresetResourceId", static_cast<int>(kCy));
    Window_Catalog::Set_Property(w, "PresetClientId", 1);
    Window_Catalog::Set_Property(w, "PresetProjectId", 10);
    Window_Catalog::Set_Property(w, "PresetPhaseId", 100);
    Window_Catalog::Set_Property(w, "PresetTaskId", 1000);
    Load();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(w.cboDateFilter().Text(), "Range");
    EXPECT_EQ(w.txtResource().Text(), "Cy Cole");
    EXPECT_EQ(w.chkResourceFilter().Value(), 1);
    for (QWidget* c : std::initializer_list<QWidget*>{&w.cmdResourceSearch(), &w.cboDateFilter(),
                                                      &w.dtpFilterDateFrom(), &w.dtpFilterDateTo(),
                                                      &w.chkResourceFilter()})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    // The state views keep their start: waiting claims only.
    EXPECT_EQ(Listed(), "4:SignOff 2");

    Expense_Presets passed;
    // The presets are copied out of the dialog, so they can be checked after the handler below has
    // unloaded it.
    w.On_Dialog([&](frmAddExpense& dialog) { passed = dialog.Presets(); });
    driver_.On("frmAddExpense", [](ui::Form& f) { f.Unload(); });
    w.cmdAdd().click();
    EXPECT_TRUE(driver_.Shown().contains("frmAddExpense"));
    EXPECT_TRUE(passed.AddingForTimeSheetEntry);
    EXPECT_EQ(passed.TimeSheetEntryDate, QDate(2024, 3, 4));
    EXPECT_EQ(passed.PresetResourceId, kCy);
    EXPECT_EQ(passed.PresetClientId, 1);
    EXPECT_EQ(passed.PresetProjectId, 10);
    EXPECT_EQ(passed.PresetPhaseId, 100);
    EXPECT_EQ(passed.PresetTaskId, 1000);
}

TEST_P(ViewExpenses, AddWithNoActiveCategoryShowsTheThreeSentencesAndOpensNothing) {
    // The categories stay in the table and only their flag changes, so the refusal comes from the
    // flag.
    Cn().Execute("UPDATE tblExpenseCategory SET Active = '0'");
    frmViewExpenses& w = Load();
    w.cmdAdd().click();
    EXPECT_EQ(Prompts(), std::vector<std::string>{modExpenses::kNo_Categories});
    EXPECT_TRUE(driver_.Shown().isEmpty());
}

// Another desktop submitted (or deleted) a claim after this list was
// loaded: the delete removes neither, says so in the services' words, and
// the list shows what is stored now.
TEST_P(ViewExpenses, DeleteFromAStaleListRemovesOnlyClaimsStillOpen) {
    Add_Claim({.id = 1});
    Add_Claim({.id = 2});
    Add_Claim({.id = 3});
    frmViewExpenses& w = Load();
    // All three claims are still open when they are selected, which enables Delete. The changes
    // made elsewhere follow, so the window does not know of them.
    Select({1, 2, 3});
    Elsewhere("UPDATE tblExpenses SET StatusID = 1 WHERE ExpenseID = 2");
    Elsewhere("DELETE FROM tblExpenses WHERE ExpenseID = 3");
    boxes_.Queue(vb::vbYes);
    w.cmdDelete().click();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // The question is asked once for the whole selection. After the Yes each claim is tried
    // separately: 1 is deleted, 2 is refused because its state changed and 3 because it no longer
    // exists.
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Are you sure you want to delete these expenses?",
                                                   std::string(expense_errors::kStateChangedText),
                                                   std::string(expense_errors::kClaimGoneText)}));
    EXPECT_EQ(Rows("SELECT ExpenseID, StatusID FROM tblExpenses"), "2/1;");
    // The list was reloaded after the delete, so claim 2 now shows the state set elsewhere.
    EXPECT_EQ(Listed(), "2:SignOff 1");
}

TEST_P(ViewExpenses, MonthBoundsComeFromTheOneHelper) {
    // The argument counts months from the current one, March 2024 in these tests. So -1 ends on 29
    // February, as 2024 is a leap year, and 10 passes the end of the year into January 2025.
    EXPECT_EQ(frmViewExpenses::Start_Of_Month(0), vb::DateSerial(2024, 3, 1));
    EXPECT_EQ(frmViewExpenses::End_Of_Month(0), vb::DateSerial(2024, 3, 31));
    EXPECT_EQ(frmViewExpenses::End_Of_Month(-1), vb::DateSerial(2024, 2, 29));
    EXPECT_EQ(frmViewExpenses::Start_Of_Month(10), vb::DateSerial(2025, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, ViewExpenses, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
