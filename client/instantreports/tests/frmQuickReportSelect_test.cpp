// The chooser on both engines: the user's own reports before the fixed
// ones, the first item selected with the buttons on, View Report handing
// over the loaded profile, Close and activation giving UserCanceled, Copy's
// new name and state, Edit without a designer registered, and the Select
// Report loop with cancelled and confirmed prompts; and the fixed reports
// a new database carries, listed last and run as they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include <QPushButton>

#include "QR_Window_Fixture.h"
#include "Window_Catalog.h"
#include "frmQuickReportData.h"
#include "frmQuickReportPrompt.h"
#include "frmQuickReportSelect.h"
#include "ui/DTPicker.h"
#include "ui/FlexGrid.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "vb/Strings.h"

namespace {

// Stores profiles in the test database, opens the chooser on them and plays the user's part
// through handlers registered with driver_ under a form's name. A handler runs while its window is
// shown modally, so it has to be registered before the window opens and must click something that
// closes it. In the loop tests the handlers count how often each window appeared, and the count
// also decides whether the chooser is answered with View Report or Close. Fixed_Reports builds on
// the same helpers but keeps the reports a new database comes with.
class Chooser : public qr_test::QR_Window_Test {
protected:
    // Saves a small profile that can be run: one summary level on the client, one field and one
    // subtotal. With prompts set it gets date type 1, which makes the report ask for its dates
    // before it runs.
    long Store(const std::string& name, bool fixed, bool prompts = false) {
        clsQuickReport r(kUser);
        r.ReportName = name;
        r.Fixed_Report = fixed;
        r.State = 3;
        r.Summary_Entity_Type_1 = 1;
        r.Summary_Entity_1 = 1;
        r.Subtotal_Levels = "client";
        r.Filter_Date_Type = prompts ? 1 : 0;
        r.QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // function that returns one. The id is read after the save.
        EXPECT_EQ(r.SaveDB().Count(), 0);
        return r.ReportID;
    }

    // Puts key, text and icon of each item into one string, such as "K5 Beta Person", so one
    // comparison covers order, id and kind.
    std::vector<std::string> Listed(frmQuickReportSelect& w) {
        std::vector<std::string> items;
        const ui::ListItems& list = w.lvwQReports().ListItems();
        // ListItems counts from 1, so the last index is Count() itself.
        for (int i = 1; i <= list.Count(); ++i) {
            const ui::ListItem& item = list.Item(i);
            items.push_back((item.Key() + " " + item.Text() + " " + item.SmallIcon()).toStdString());
        }
        return items;
    }
};

TEST_P(Chooser, OwnReportsComeBeforeFixedOnesAndTheFirstIsSelected) {
    // The names are stored in an order that matches neither the names nor the expected list, and
    // the fixed report has the first name of all. Sorting by id or by name alone would fail.
    const long alpha = Store("Alpha", true);
    const long zeta = Store("Zeta", false);
    const long beta = Store("Beta", false);
    frmQuickReportSelect w(session_);
    w.LoadReports();
    EXPECT_EQ(Listed(w), (std::vector<std::string>{"K" + std::to_string(beta) + " Beta Person",
                                                    "K" + std::to_string(zeta) + " Zeta Person",
                                                    "K" + std::to_string(alpha) + " Alpha Lock"}));
    // Fatal, since the next line reads through the pointer.
    ASSERT_NE(w.lvwQReports().SelectedItem(), nullptr);
    EXPECT_EQ(w.lvwQReports().SelectedItem()->Text(), QStringLiteral("Beta"));
    for (QPushButton* b : {&w.cmdOK(), &w.cmdEdit(), &w.cmdCopy(), &w.cmdCancel()}) EXPECT_TRUE(b->isEnabled());
}

TEST_P(Chooser, WithNoReportsOnlyCloseIsEnabled) {
    frmQuickReportSelect w(session_);
    w.LoadReports();
    EXPECT_EQ(w.lvwQReports().ListItems().Count(), 0);
    for (QPushButton* b : {&w.cmdOK(), &w.cmdEdit(), &w.cmdCopy()}) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w.cmdCancel().isEnabled());
}

TEST_P(Chooser, ViewHandsOverTheLoadedProfileAndCloseHandsOverNothing) {
    Store("Alpha", true);
    const long zeta = Store("Zeta", false);
    frmQuickReportSelect w(session_);
    w.LoadReports();
    // View Report on the shown chooser.
    driver_.On("frmQuickReportSelect", [](ui::Form& f) { static_cast<frmQuickReportSelect&>(f).cmdOK().click(); });
    // Returns once the handler has clicked. Nothing was picked in the list, so the report handed
    // over is the first item, the user's own Zeta and not the fixed Alpha.
    w.Show_Modal();
    EXPECT_FALSE(w.UserCanceled());
    ASSERT_NE(w.SelectedReport(), nullptr);
    EXPECT_EQ(w.SelectedReport()->ReportID, zeta);
    EXPECT_EQ(w.SelectedReport()->ReportName, "Zeta");
    // The next activation starts cancelled again; Close ends it so.
    driver_.On("frmQuickReportSelect", [](ui::Form& f) {
        // The run before ended with UserCanceled false, so true here shows that activation sets it
        // again.
        EXPECT_TRUE(static_cast<frmQuickReportSelect&>(f).UserCanceled());
        static_cast<frmQuickReportSelect&>(f).cmdCancel().click();
    });
    w.Show_Modal();
    EXPECT_TRUE(w.UserCanceled());
    // The profile handed over the first time must not still be there after Close.
    EXPECT_EQ(w.SelectedReport(), nullptr);
}

TEST_P(Chooser, CopyNamesTheCopyAsNewAndEditWithoutARegisteredDesignerSaysSo) {
    Store("Weekly", false);
    // Has to come before the clicks: with no designer in the catalogue, Copy and Edit end in a
    // message.
    Window_Catalog::Clear();
    frmQuickReportSelect w(session_);
    w.LoadReports();
    w.cmdCopy().click();
    ASSERT_NE(w.m_objSelectedReport(), nullptr);
    EXPECT_EQ(w.m_objSelectedReport()->ReportName, "Copy of Weekly");
    EXPECT_EQ(w.m_objSelectedReport()->State, 3);
    // The copy takes the fields along and not just the heading values.
    EXPECT_EQ(w.m_objSelectedReport()->QRFields().Count(), 1);
    w.cmdEdit().click();
    // Edit loads the stored profile again and does not go on with the unsaved copy.
    EXPECT_EQ(w.m_objSelectedReport()->ReportName, "Weekly");
    // One box for Copy and one for Edit; the text is checked on the last.
    ASSERT_EQ(boxes_.Count(), 2);
    EXPECT_EQ(boxes_.Last().prompt, "The Instant Report Designer window is not available yet.");
    EXPECT_TRUE(w.UserCanceled());
    EXPECT_TRUE(errors_.empty());
}

TEST_P(Chooser, CancelledPromptsReturnToTheChooserAndConfirmedOnesShowTheResult) {
    Seed_Sample();
    Store("Dated", false, true);
    int chooser_shown = 0, results_shown = 0;
    // Becomes true at the first prompt. std::exchange returns the old value, so the first prompt
    // is answered with true, which cancels it, and later ones with false, which confirms.
    bool confirm = false;
    driver_.On("frmQuickReportSelect", [&](ui::Form& f) {
        auto& w = static_cast<frmQuickReportSelect&>(f);
        (++chooser_shown < 3 ? w.cmdOK() : w.cmdCancel()).click();
    });
    driver_.On("frmQuickReportPrompt", [&](ui::Form& f) {
        Answer_Prompt(static_cast<frmQuickReportPrompt&>(f), !std::exchange(confirm, true));
    });
    driver_.On("frmQuickReportData", [&](ui::Form& f) {
        ++results_shown;
        auto& d = static_cast<frmQuickReportData&>(f);
        // A and B with their client totals and the grand total.
        EXPECT_EQ(d.vflxData().TextMatrix(1, 1), QStringLiteral("A"));
        // Without this click the result window would stay open and the loop could not go back to
        // the chooser.
        d.cmdClose().click();
    });
    auto w = std::make_unique<frmQuickReportSelect>(session_);
    w->Select_Report_Loop();
    // View and a cancelled prompt, View and a confirmed prompt with its result, then Close: three
    // choosers and one result.
    EXPECT_EQ(chooser_shown, 3);
    EXPECT_EQ(results_shown, 1);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front().description;
}

TEST_P(Chooser, AFailedRunIsShownInTheErrorWindowAndNoResultIsShown) {
    Seed_Sample();
    Store("Days", false);
    // There is no WHERE, so each stored profile gets this format; the test has stored just one.
    Cn().Execute("UPDATE tblQuickReportProfiles SET Time_Format_ID = 3");
    // Time format 3 works with the standard hours, and 0 makes the run fail with the error checked
    // below.
    gobjSystemOptions->BudgetStandardHours = 0;
    int chooser_shown = 0, results_shown = 0;
    driver_.On("frmQuickReportSelect", [&](ui::Form& f) {
        auto& w = static_cast<frmQuickReportSelect&>(f);
        (++chooser_shown < 2 ? w.cmdOK() : w.cmdCancel()).click();
    });
    driver_.On("frmQuickReportData", [&](ui::Form&) { ++results_shown; });
    frmQuickReportSelect w(session_);
    w.Select_Report_Loop();
    EXPECT_EQ(results_shown, 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].number, "11");
    // The loop is called directly here, yet the error names the main window's menu handler as its
    // source.
    EXPECT_NE(errors_[0].source.find(".frmMain.mnuReportQuickStandard_Click"), std::string::npos);
    // The failed run leads back to the chooser, which the second answer closes.
    EXPECT_EQ(chooser_shown, 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Chooser, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// The fixed reports a new database carries.
class Fixed_Reports : public Chooser {
protected:
    // gtest runs the constructor before SetUp, so the flag is already set when the fixture begins
    // its own setup.
    Fixed_Reports() { keep_fixed_reports_ = true; }

    // Two rail fares of ann's on p1 and p3.
    void Seed_Claims() {
        // Group, category and expenses are inserted in this order because each row names the id of
        // the one before.
        Insert("tblExpenseGroups", {{"GroupId", 1L}, {"GroupName", std::string("Travel")}});
        Insert("tblExpenseCategory", {{"CategoryId", 1L}, {"Name", std::string("Rail")}, {"GroupId", 1L}});
        const std::pair<long, long> pairs[] = {{1, 10}, {2, 20}};
        // Raised to 1 and 2 inside the braces below, which are evaluated from left to right, so
        // the amounts see the new id. The claims are 10 (8 plus 2 tax) and 20 (16 plus 4), 30
        // together.
        long id = 0;
        for (const auto& [client, project] : pairs)
            Insert("tblExpenses", {{"ExpenseID", ++id},
                                   {"ResourceID", 1L},
                                   {"ClientId", client},
                                   {"ProjectId", project},
                                   {"ExpenseCategoryID", 1L},
                                   {"ExpenseGroupID", 1L},
                                   {"ExpDate", vb::DateSerial(2026, 3, 2)},
                                   {"ExpenseValue", 10.0 * static_cast<double>(id)},
                                   {"Amount", 8.0 * static_cast<double>(id)},
                                   {"TaxAmount", 2.0 * static_cast<double>(id)}});
    }
    // Rows in text order: the order within a subtotal group is the engine's.
    static std::string Sorted(const std::string& rows) {
        // The closing semicolon leaves an empty last part, which the loop below leaves out: "B;A;"
        // becomes "A;B;".
        std::vector<std::string> each = vb::Split(rows, ";");
        std::sort(each.begin(), each.end());
        std::string all;
        for (const std::string& row : each)
            if (!row.empty()) all += row + ";";
        return all;
    }
};

TEST_P(Fixed_Reports, AreListedAfterTheUsersOwnInNameOrder) {
    const long own = Store("Zeta", false);
    EXPECT_EQ(own, 4);  // after the fixed reports' ids
    frmQuickReportSelect w(session_);
    w.LoadReports();
    // The fixed reports follow by name, so their ids come as 3, 1, 2.
    EXPECT_EQ(Listed(w), (std::vector<std::string>{"K4 Zeta Person", "K3 Expenses by Resource Lock",
                                                    "K1 Time by Client and Project Lock",
                                                    "K2 Time by Resource Lock"}));
}

TEST_P(Fixed_Reports, EachRunsAsItStandsOverWhatTheUserMaySee) {
    Seed_Sample();
    Seed_Claims();
    Add_Client(3, "C");
    Add_Project(30, 3, "p4");  // ann has no permission on it
    // Time on the project ann may not see. If it were counted, a row for C would appear in the
    // first report and her total in the second would be more than 135.
    Time(vb::DateSerial(2026, 3, 5), 3, 30, 100, 1000, 500, 4);
    struct Case {
        long id;
        std::vector<std::string> columns;
        const char* rows;
    };
    // The second report adds up the first: 60 + 30 + 45 = 135 minutes, 90 + 45 + 67.5 = 202.5
    // charge and 30 + 15 + 22.5 = 67.5 cost.
    const Case cases[] = {
        {1, {"Client Name", "Project Name", "TOTALMINS", "Total Charge", "Total Cost"},
         "A/p1/60/90/30;A/p2/30/45/15;B/p3/45/67.5/22.5;"},
        {2, {"Resource Name", "TOTALMINS", "Total Charge", "Total Cost"}, "Ann Archer/135/202.5/67.5;"},
        {3, {"Resource Name", "Expense Category Name", "EXPENSE_TOTAL"}, "Ann Archer/Rail/30;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        clsQuickReport report(kUser);
        ASSERT_TRUE(report.LoadDB(c.id));
        EXPECT_TRUE(report.Fixed_Report);
        // Nothing is asked before the run, so the report can be run here without the prompt
        // dialog.
        EXPECT_FALSE(report.RequiresPrompts());
        EXPECT_EQ(Sorted(Run(report, c.columns)), c.rows);
    }
}

TEST_P(Fixed_Reports, ViewReportShowsTheResult) {
    Seed_Sample();
    Seed_Claims();
    int chooser_shown = 0, results_shown = 0;
    driver_.On("frmQuickReportSelect", [&](ui::Form& f) {
        auto& w = static_cast<frmQuickReportSelect&>(f);
        (++chooser_shown < 2 ? w.cmdOK() : w.cmdCancel()).click();
    });
    driver_.On("frmQuickReportData", [&](ui::Form& f) {
        ++results_shown;
        auto& d = static_cast<frmQuickReportData&>(f);
        // The first item, Expenses by Resource: ann's rail fares.
        const ui::FlexGrid& grid = d.vflxData();
        // The whole heading row and first data row are collected, so the test does not rely on the
        // position of a column.
        QStringList heads, first;
        for (int c = 0; c < grid.Cols(); ++c) {
            heads << grid.TextMatrix(0, c);
            first << grid.TextMatrix(1, c);
        }
        EXPECT_TRUE(heads.contains(QStringLiteral("Resource Name"))) << heads.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("Ann Archer"))) << first.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("Rail"))) << first.join(QLatin1Char('|')).toStdString();
        d.cmdClose().click();
    });
    frmQuickReportSelect w(session_);
    w.Select_Report_Loop();
    EXPECT_EQ(results_shown, 1);
    EXPECT_TRUE(errors_.empty()) << errors_.front().description;
}

// A derived fixture needs its own instantiation. Only the tests written for Fixed_Reports run
// under it, not those of Chooser again.
INSTANTIATE_TEST_SUITE_P(Engines, Fixed_Reports, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
