// The pick lists as the client loads them, on both engines: which fields
// get a list, the items' order, their active flags and codes, and the
// failures the load reports.
#include <gtest/gtest.h>

#include "colLookupLists.h"
#include "services/testing/Services_Fixture.h"
#include "vb/Error.h"

namespace {

using services_test::Long_Param;
using services_test::Text_Param;

// Puts system keys and list items straight into the tables, loads them through the global
// gcolLookupLists and compares the outcome with literal text. The base fixture serves the load
// tests; a derived one fills a small list first and checks SaveDB by reading the table back. Since
// the collection is global, each test calls LoadDB, directly or in SetUp, before relying on its
// content.
class LookupLists : public services_test::Services_Test {
protected:
    void Key(const std::string& name, const std::string& value) {
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, ?)", {Text_Param(name), Text_Param(value)});
    }
    // The flag is a Variant so that a test can store a null as well as a number.
    void Item(const std::string& list, const std::string& key, const std::string& text, const vb::Variant& active) {
        Insert("tblListItems", {{"ListID", list}, {"ItemKey", key}, {"ItemText", text}, {"Active", active}});
    }
    static std::vector<std::string> Ids(const colLookupLists& lists) {
        std::vector<std::string> ids;
        for (const auto& list : lists) ids.push_back(list->ListID);
        return ids;
    }
};

// Of five named fields two get a list: type "1" is not above 1, "x" reads as 0, and "CFPH_4_NAME"
// has "NAME" rather than "_NAME" from its eighth character on.
TEST_P(LookupLists, ListFieldsGetTheirItemsSortedByText) {
    Key("CFPR_01_NAME", "Region");
    Key("CFPR_01_TYPE", "2");
    Key("CFPR_02_NAME", "Sector");
    Key("CFPR_02_TYPE", "3");
    Key("CFCL_01_NAME", "Notes");
    Key("CFCL_01_TYPE", "1");
    Key("CFTA_03_NAME", "Odd");
    Key("CFTA_03_TYPE", "x");
    Key("CFPH_4_NAME", "Short");  // "_NAME" not at the eighth character
    Key("CFPH_4_TYPE", "2");
    Item("CFPR_01", "S", "South", 1);
    Item("CFPR_01", "N", "North", 0);
    // A null flag must load as inactive, like 0, while the 7 below shows that a nonzero value
    // other than 1 is active.
    Item("CFPR_01", "E", "East", vb::Null);
    Item("CFPR_01", "W", "West", 7);
    Item("CFPR_02", "", "Retail", 1);

    gcolLookupLists.LoadDB();
    EXPECT_EQ(Ids(gcolLookupLists), (std::vector<std::string>{"CFPR_01", "CFPR_02"}));
    const clsLookupList& region = *gcolLookupLists.Item("CFPR_01");
    EXPECT_EQ(region.LookupName, "Region");
    const colLookupItems& items = *region.LookupItems;
    EXPECT_EQ(items.ListID(), "CFPR_01");
    std::vector<std::string> texts, keys;
    std::vector<bool> active;
    for (const auto& item : items) {
        texts.push_back(item->ItemText);
        keys.push_back(item->OriginalKey);
        active.push_back(item->Active);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"East", "North", "South", "West"}));
    EXPECT_EQ(keys, (std::vector<std::string>{"E", "N", "S", "W"}));
    EXPECT_EQ(active, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(items.Item("S")->ItemText, "South");
    // The long literal selects the lookup by position, which counts from 1: North follows East.
    EXPECT_EQ(items.Item(2L)->ItemKey, "N");
    // An item without a code is there by position only.
    EXPECT_EQ(gcolLookupLists.Item("CFPR_02")->LookupItems->Item(1L)->ItemText, "Retail");

    // Loading again starts afresh.
    gcolLookupLists.LoadDB();
    EXPECT_EQ(gcolLookupLists.Count(), 2);
    EXPECT_THROW(gcolLookupLists.Item("CFCL_01"), vb::Error);
}

// The keys arrive in name order, so CFPR_01 is already filed when CFPR_02 fails for want of a
// type. Items are read only after every list is filed, so the surviving list is still empty.
TEST_P(LookupLists, AFailureNamesTheLoadAndKeepsTheListsBeforeIt) {
    Key("CFPR_01_NAME", "Region");
    Key("CFPR_01_TYPE", "2");
    Key("CFPR_02_NAME", "No type");
    try {
        gcolLookupLists.LoadDB();
        ADD_FAILURE() << "a NAME key without its TYPE key loads";
    } catch (const vb::Error& failure) {
        EXPECT_EQ(failure.source, "colLookupLists.LoadDB");
        EXPECT_EQ(failure.description.rfind("Source: ", 0), 0u) << failure.description;
        EXPECT_NE(failure.description.find("\r\n\r\nDescription:"), std::string::npos);
    }
    EXPECT_EQ(Ids(gcolLookupLists), (std::vector<std::string>{"CFPR_01"}));

    Cn().Execute("DELETE FROM tblSystemKeys WHERE KeyName = 'CFPR_02_NAME'");
    Item("CFPR_01", "A", "One", 1);
    EXPECT_THROW(Item("CFPR_01", "A", "Two", 1), vb::Error) << "the list's key takes one item under one code";
}

// The write side: one transaction, codes with their case, and new items
// of a list whose codes are hidden each reaching a row of their own.
class LookupItems_Save : public LookupLists {
protected:
    void SetUp() override {
        LookupLists::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // has to stop by itself before using the tables.
        if (IsSkipped() || HasFatalFailure()) return;
        Key("CFPR_01_NAME", "Region");
        Key("CFPR_01_TYPE", "2");
        Item("CFPR_01", "A", "Alpha", 1);
        Item("CFPR_01", "ab", "Beta", 1);
        // Same code in another list: an update that matched on the code alone would change this
        // row too.
        Item("CFPR_02", "A", "Other list", 1);
        gcolLookupLists.LoadDB();
    }
    // Looked up on every call, because LoadDB replaces the lists and a reference kept from before
    // it would dangle.
    colLookupItems& Items() { return *gcolLookupLists.Item("CFPR_01")->LookupItems; }
    std::string Stored() {
        return Rows("SELECT ListID, ItemKey, ItemText, Active FROM tblListItems ORDER BY ListID, ItemText");
    }
};

// The edit changes ItemKey only; OriginalKey stays "A" until the save, and that is what the UPDATE
// searches for.
TEST_P(LookupItems_Save, ARenamedCodeUpdatesTheRowStoredUnderTheOldOne) {
    clsLookupItem& alpha = *Items().Item("A");
    alpha.ItemKey = "B";
    alpha.ItemText = "Alpha two";
    alpha.Active = false;
    alpha.ItemState = 1;
    EXPECT_TRUE(Items().SaveDB());
    EXPECT_EQ(Stored(), "CFPR_01/B/Alpha two/0;CFPR_01/ab/Beta/1;CFPR_02/A/Other list/1;");
    EXPECT_EQ(alpha.OriginalKey, "B");
    EXPECT_EQ(alpha.ItemState, 0);
    // A second save without edits writes nothing.
    Cn().Execute("UPDATE tblListItems SET ItemText = 'elsewhere' WHERE ItemKey = 'B'");
    // The row was altered behind the collection's back, so a needless write would show by putting
    // "Alpha two" back.
    EXPECT_TRUE(Items().SaveDB());
    EXPECT_EQ(Rows("SELECT ItemText FROM tblListItems WHERE ItemKey = 'B'"), "elsewhere;");
}

TEST_P(LookupItems_Save, CodesDifferingOnlyInCaseAreTwoItems) {
    auto upper = Items().Add("Big B", "AB", true);
    upper->ItemState = 3;
    EXPECT_TRUE(Items().SaveDB());
    // Reloading proves that the table, not just the index in memory, keeps "AB" and "ab" apart.
    gcolLookupLists.LoadDB();
    EXPECT_EQ(Items().Count(), 3);
    EXPECT_EQ(Items().Item("AB")->ItemText, "Big B");
    EXPECT_EQ(Items().Item("ab")->ItemText, "Beta");
    // Updating one of them leaves the other alone.
    Items().Item("ab")->ItemText = "Beta two";
    Items().Item("ab")->ItemState = 1;
    EXPECT_TRUE(Items().SaveDB());
    EXPECT_EQ(Rows("SELECT ItemKey, ItemText FROM tblListItems WHERE ListID = 'CFPR_01' ORDER BY ItemText"),
              "A/Alpha;ab/Beta two;AB/Big B;");
}

// Were both rows stored with an empty code, editing one later would update both; the second half
// shows that only North changes.
TEST_P(LookupItems_Save, NewItemsWithoutCodesGetCodesOfTheirOwn) {
    for (const char* text : {"North", "South"}) Items().Add(text, "", true)->ItemState = 3;
    EXPECT_TRUE(Items().SaveDB());
    EXPECT_EQ(Rows("SELECT ItemKey, ItemText FROM tblListItems WHERE ListID = 'CFPR_01' ORDER BY ItemText"),
              "A/Alpha;ab/Beta;#1/North;#2/South;");
    gcolLookupLists.LoadDB();
    clsLookupItem& north = *Items().Item("#1");
    north.ItemText = "Far North";
    north.ItemState = 1;
    EXPECT_TRUE(Items().SaveDB());
    EXPECT_EQ(Rows("SELECT ItemText FROM tblListItems WHERE ListID = 'CFPR_01' ORDER BY ItemText"),
              "Alpha;Beta;Far North;South;");
}

// Another desktop's window, loaded before this one saved, adds an item of
// its own: its code is chosen against what is stored, not only what it
// holds.
TEST_P(LookupItems_Save, NewItemsOfTwoDesktopsGetCodesOfTheirOwn) {
    // This collection is never loaded, so by its own items "#1" looks free; only the stored codes
    // read inside SaveDB push it on to "#2".
    colLookupItems elsewhere;
    elsewhere.ListID("CFPR_01");
    elsewhere.Add("West", "", true)->ItemState = 3;
    Items().Add("North", "", true)->ItemState = 3;
    EXPECT_TRUE(Items().SaveDB());
    EXPECT_TRUE(elsewhere.SaveDB());
    EXPECT_EQ(elsewhere.Item(1)->ItemKey, "#2");
    EXPECT_EQ(Rows("SELECT ItemKey, ItemText FROM tblListItems WHERE ListID = 'CFPR_01' ORDER BY ItemText"),
              "A/Alpha;ab/Beta;#1/North;#2/West;");
}

// Alpha comes before the new item, so its UPDATE has already run when the INSERT fails; the
// unchanged table shows that it was undone with the rest. The error is not a duplicate key, so no
// retry follows.
TEST_P(LookupItems_Save, AFailedStatementLeavesTheTableAndTheItemsAsTheyWere) {
    Items().Item("A")->ItemText = "Changed";
    Items().Item("A")->ItemState = 1;
    auto fresh = Items().Add("", "", true);
    fresh->ItemState = 3;
    fresh->ItemText = std::string(300, 'x');  // longer than the column
    EXPECT_THROW(Items().SaveDB(), vb::Error);
    EXPECT_EQ(Stored(), "CFPR_01/A/Alpha/1;CFPR_01/ab/Beta/1;CFPR_02/A/Other list/1;");
    EXPECT_EQ(Items().Item("A")->ItemState, 1);
    EXPECT_EQ(fresh->ItemState, 3);
    // A code was chosen for the item during the attempt, but codes are copied back only after the
    // commit.
    EXPECT_EQ(fresh->ItemKey, "");
}

// Deriving from LookupLists does not carry its instantiation over: each fixture needs its own for
// its tests to run on the engines.
INSTANTIATE_TEST_SUITE_P(Engines, LookupItems_Save, hv::test::All_Engines(), hv::test::Engine_Test_Name);

INSTANTIATE_TEST_SUITE_P(Engines, LookupLists, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
