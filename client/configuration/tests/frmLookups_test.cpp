// The list maintenance window on both engines: edits reach the row they
// belong to, codes keep their case, hidden codes still give one row per
// item, and the refusals keep the editor or the window open.
#include <QPushButton>

#include "Configuration_Fixture.h"
#include "colLookupLists.h"
#include "frmLookups.h"

namespace configuration_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// The cases work on two lists that SetUp writes: CFPR_01 holds the items A/Alpha and ab/Beta,
// CFPR_02 holds none. A test that adds rows counts from there.
class Lookups_Window : public Configuration_Test {
protected:
    void SetUp() override {
        Configuration_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        Key("CFPR_01_NAME", "Region");
        Key("CFPR_01_TYPE", "2");
        Key("CFPR_02_NAME", "Sector");
        Key("CFPR_02_TYPE", "3");
        Item("CFPR_01", "A", "Alpha");
        Item("CFPR_01", "ab", "Beta");
        // Loaded last, because the rows above go straight to the tables and the global lists have
        // to take them in before a window is opened.
        gcolLookupLists.LoadDB();
    }
    void TearDown() override {
        // The window was built on session_, so it goes before the base class takes its fixture
        // down.
        Close(window_);
        Configuration_Test::TearDown();
    }
    void Item(const std::string& list, const std::string& key, const std::string& text) {
        Insert("tblListItems", {{"ListID", list}, {"ItemKey", key}, {"ItemText", text}, {"Active", 1L}});
    }
    // The code column and the list are set before Load. A second call replaces window_, which ends
    // any reference returned earlier. The wait uses EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    frmLookups& Open(const char* list, bool hide_codes = false) {
        window_ = std::make_unique<frmLookups>(session_);
        window_->HideCodeCol(hide_codes);
        window_->ListID(QString::fromLatin1(list));
        window_->Load();
        window_->Show_Modeless();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        return *window_;
    }
    ui::FlexGrid& Grid() { return Control<ui::FlexGrid>(*window_, "vflxLists"); }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    // Gives one string with "/" between columns and ";" after each row, such as
    // "A/Alpha/1;ab/Beta/1;". Sorting by text keeps the expected order clear of how an engine
    // sorts codes that differ in case.
    std::string Stored(const char* list) {
        return Rows("SELECT ItemKey, ItemText, Active FROM tblListItems WHERE ListID = ? ORDER BY ItemText",
                    {Text_Param(list)});
    }

    std::unique_ptr<frmLookups> window_;
};

TEST_P(Lookups_Window, ARenamedCodeUpdatesTheRowStoredUnderTheOldCode) {
    Open("CFPR_01");
    EXPECT_EQ(window_->Caption(), "List Maintenance - Region");
    // Row 0 is the heading, so items start at row 1. Column 0 is the code, 1 the description and 2
    // the active flag.
    EXPECT_EQ(Grid().TextMatrix(1, 0), "A");
    EXPECT_EQ(Grid().TextMatrix(1, 2), "True");
    EXPECT_FALSE(Button("cmdApply").isEnabled());
    ASSERT_TRUE(Type_Cell(Grid(), 1, 0, "B"));
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    // A is gone and the count is still two, so the save found the row by its old code instead of
    // adding B beside it.
    EXPECT_EQ(Stored("CFPR_01"), "B/Alpha/1;ab/Beta/1;");
}

TEST_P(Lookups_Window, CodesDifferingInCaseAreTwoItemsButAnExactCopyIsRefused) {
    Open("CFPR_01");
    Click(Button("cmdEditListAdd"));
    // The heading, two stored items and the new one make 4 rows, which puts the new item at row 3.
    EXPECT_EQ(Grid().Rows(), 4);
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Col(), 0);
    EXPECT_EQ(Grid().TextMatrix(3, 2), "True");
    // "&New" again on a row still without a code adds nothing.
    Grid().Events().Cancel_Edit();
    Click(Button("cmdEditListAdd"));
    EXPECT_EQ(Grid().Rows(), 4);

    // Row 2 already holds "ab" in exactly this case, so the edit is turned down and Type_Cell
    // returns false.
    EXPECT_FALSE(Type_Cell(Grid(), 3, 0, "ab"));
    EXPECT_EQ(Prompts().back(), "Lookup Code 'ab' already exists.");
    EXPECT_TRUE(Grid().Events().Editing()) << "the refused edit stays open";
    Grid().Events().Cancel_Edit();
    EXPECT_FALSE(Type_Cell(Grid(), 3, 0, "  "));
    EXPECT_EQ(Prompts().back(), "A lookup code must be specified.");
    Grid().Events().Cancel_Edit();

    // "AB" differs from the stored "ab" in case alone and is accepted, on either engine.
    ASSERT_TRUE(Type_Cell(Grid(), 3, 0, "AB"));
    ASSERT_TRUE(Type_Cell(Grid(), 3, 1, "Big B"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Stored("CFPR_01"), "A/Alpha/1;ab/Beta/1;AB/Big B/1;");
    // Reloaded in text order, both codes there.
    EXPECT_EQ(gcolLookupLists.Item("CFPR_01")->LookupItems->Count(), 3);
    EXPECT_EQ(Grid().TextMatrix(3, 0), "AB");
    EXPECT_FALSE(Button("cmdApply").isEnabled());
}

TEST_P(Lookups_Window, NewItemsWithHiddenCodesStayRowsOfTheirOwn) {
    Open("CFPR_02", true);
    // An empty list shows its heading row alone.
    EXPECT_EQ(Grid().Rows(), 1);
    for (const char* text : {"Retail", "Wholesale"}) {
        Click(Button("cmdEditListAdd"));
        // With the code column hidden, entry starts at the description instead of column 0.
        EXPECT_EQ(Grid().Col(), 1);
        // The row just added is the last one: row 1 for Retail, row 2 for Wholesale.
        ASSERT_TRUE(Type_Cell(Grid(), Grid().Rows() - 1, 1, text));
    }
    // With codes hidden, a description is the item's name and must be unique.
    Click(Button("cmdEditListAdd"));
    EXPECT_FALSE(Type_Cell(Grid(), 3, 1, "Retail"));
    EXPECT_EQ(Prompts().back(), "Lookup description 'Retail' already exists.");
    ASSERT_TRUE(Type_Cell(Grid(), 3, 1, "Online"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Rows("SELECT ItemText FROM tblListItems WHERE ListID = 'CFPR_02' ORDER BY ItemText"),
              "Online;Retail;Wholesale;");
    // No code was typed for these items, so three distinct keys show that the window gave each its
    // own.
    EXPECT_EQ(Rows("SELECT COUNT(DISTINCT ItemKey) FROM tblListItems WHERE ListID = 'CFPR_02'"), "3;");

    // Renaming one reaches its row alone.
    ASSERT_TRUE(Type_Cell(Grid(), 2, 1, "Shops"));
    // Apply put the rows in text order, so row 2, which was Wholesale while typing, is now Retail.
    // That is the row that becomes Shops.
    Click(Button("cmdOK"));
    EXPECT_EQ(Rows("SELECT ItemText FROM tblListItems WHERE ListID = 'CFPR_02' ORDER BY ItemText"),
              "Online;Shops;Wholesale;");
}

TEST_P(Lookups_Window, AnEmptiedDescriptionKeepsTheWindowOpenAndSavesNothing) {
    Open("CFPR_01");
    Click(Button("cmdEditListAdd"));
    ASSERT_TRUE(Type_Cell(Grid(), 3, 0, "C"));
    // The new row has a code but no description. Typing the code alone was accepted, so the
    // missing text is first reported when OK tries to save.
    Click(Button("cmdOK"));
    EXPECT_EQ(Prompts().back(), "A description must be specified.");
    EXPECT_TRUE(window_->Loaded());
    // The cursor is moved to the cell that needs filling: the new row, description column.
    EXPECT_EQ(Grid().Row(), 3);
    EXPECT_EQ(Grid().Col(), 1);
    EXPECT_EQ(Stored("CFPR_01"), "A/Alpha/1;ab/Beta/1;");
}

TEST_P(Lookups_Window, TheClosingQuestionSavesDiscardsOrStays) {
    struct Case {
        int answer;
        bool closed;
        const char* stored;
    };
    // Yes comes last because it changes the stored row. The two rounds before it expect Beta to be
    // there still.
    for (const Case& c : {Case{vb::vbCancel, false, "A/Alpha/1;ab/Beta/1;"}, Case{vb::vbNo, true, "A/Alpha/1;ab/Beta/1;"},
                          Case{vb::vbYes, true, "A/Alpha/1;ab/Gamma/1;"}}) {
        SCOPED_TRACE(c.answer);
        // Each round starts from what the database holds, not from anything an earlier round left
        // in the global lists.
        gcolLookupLists.LoadDB();
        Open("CFPR_01");
        ASSERT_TRUE(Type_Cell(Grid(), 2, 1, "Gamma"));
        // The answer is queued before the click, since the question is asked while the click is
        // being handled.
        boxes_.Queue(c.answer);
        Click(Button("cmdCancel"));
        EXPECT_EQ(Prompts().back(), "Do you wish to save the changes you have made?");
        EXPECT_EQ(!window_->Loaded(), c.closed);
        EXPECT_EQ(Stored("CFPR_01"), c.stored);
        // After Cancel the window is still loaded, so it is closed here before the next round
        // opens another.
        Close(window_);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Lookups_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace configuration_test
