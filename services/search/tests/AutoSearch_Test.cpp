// The auto-search store: a resource's last search text and switch per
// search window, read back as the window opens.
#include <gtest/gtest.h>

#include "Search_Fixture.h"

namespace {

using search_test::Search_Test;

// These tests save through find_ and read back through the service's two readers, or look at the
// table itself where the readers cannot show what is stored. Rows are written straight into the
// table, or the table is dropped, for states a normal save cannot produce. The suite runs once for
// each engine that All_Engines supplies.
class Find_AutoSearch : public Search_Test {
protected:
    // Tells apart a missing row, a Null and an empty text. AutoSearch_Criteria_Get gives "*" for
    // the first but "" for both of the others, so it cannot prove that a Null was stored.
    std::string Stored_Text(long resource, int type) {
        ado::Recordset rs = Cn().Execute("SELECT SearchString FROM tblSearchData WHERE ResourceId = ? AND SearchType = ?",
                                         {General::Long_Param(resource), General::Long_Param(type)});
        if (rs.EOF_()) return "<no row>";
        return rs[0].IsNull() ? "<null>" : vb::Text(rs[0]);
    }
};

TEST_P(Find_AutoSearch, NothingSavedGivesEveryRowAndNoAutoSearch) {
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stClients), "*");
    EXPECT_FALSE(find_.Resource_Using_AutoSearch(7, stClients));
}

TEST_P(Find_AutoSearch, SavedTextAndFlagReadBackPerResourceAndType) {
    find_.AutoSearch_Save(7, "Ac*", stClients, true);
    // The flag is the opposite of the one saved for stClients, so a reader that ignored the search
    // type would fail one of the checks below.
    find_.AutoSearch_Save(7, "de?ign", stTasks, false);
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stClients), "Ac*");
    EXPECT_TRUE(find_.Resource_Using_AutoSearch(7, stClients));
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stTasks), "de?ign");
    EXPECT_FALSE(find_.Resource_Using_AutoSearch(7, stTasks));
    // Another resource still has nothing.
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(8, stClients), "*");

    // A second save changes the one row.
    find_.AutoSearch_Save(7, "Beta", stClients, false);
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stClients), "Beta");
    EXPECT_FALSE(find_.Resource_Using_AutoSearch(7, stClients));
    // Three saves leave two rows, one for stClients and one for stTasks, so the third save updated
    // its row.
    EXPECT_EQ(vb::Text(Cn().Execute("SELECT COUNT(*) FROM tblSearchData WHERE ResourceId = 7")[0]), "2");
}

TEST_P(Find_AutoSearch, BlankTextsAreKeptOnTheFirstSaveAndBecomeNullOnLaterOnes) {
    find_.AutoSearch_Save(7, "   ", stProjects, true);
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stProjects), "   ");

    find_.AutoSearch_Save(7, " Roof ", stProjects, true);  // not trimmed
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stProjects), " Roof ");

    // The pair already has a row, so this save is an update and the blanks become Null. The reader
    // then gives "" and not "*", because the row still exists.
    find_.AutoSearch_Save(7, "  ", stProjects, true);
    EXPECT_EQ(Stored_Text(7, stProjects), "<null>");
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stProjects), "");
    EXPECT_TRUE(find_.Resource_Using_AutoSearch(7, stProjects));

    find_.AutoSearch_Save(7, "", stProjects, false);
    EXPECT_EQ(Stored_Text(7, stProjects), "<null>");
    // The first save of an empty text stores it as it is.
    find_.AutoSearch_Save(7, "", stUsers, false);
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stUsers), "");
}

TEST_P(Find_AutoSearch, QuotesAndUnlistedTypesAreStoredAsPassed) {
    // No SearchType is named for 3. The quote, wildcards and backslash come back whole only if the
    // text is stored without escaping or rewriting.
    find_.AutoSearch_Save(7, "O'Brien's %_\\", static_cast<SearchType>(3), true);
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, static_cast<SearchType>(3)), "O'Brien's %_\\");
    EXPECT_TRUE(find_.Resource_Using_AutoSearch(7, static_cast<SearchType>(3)));
    find_.AutoSearch_Save(7, "o'brien", static_cast<SearchType>(3), false);
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, static_cast<SearchType>(3)), "o'brien");  // not upper-cased
}

TEST_P(Find_AutoSearch, AFlagThatCannotBeReadGivesFalseWithoutAnError) {
    // The row is inserted directly because AutoSearch_Save takes a bool and so cannot leave the
    // flag Null.
    Insert("tblSearchData", {{"ResourceId", 7}, {"SearchType", 0}, {"SearchString", "x"}, {"AutoSearch", vb::Null}});
    EXPECT_FALSE(find_.Resource_Using_AutoSearch(7, stClients));
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stClients), "x");
}

TEST_P(Find_AutoSearch, TheReadersNeverRaiseAndTheSaveRaisesWithItsLocation) {
    Set("DROP TABLE tblSearchData");
    EXPECT_EQ(find_.AutoSearch_Criteria_Get(7, stClients), "");
    EXPECT_FALSE(find_.Resource_Using_AutoSearch(7, stClients));
    const vb::Error e = Error_Of([&] { find_.AutoSearch_Save(7, "x", stClients, true); });
    EXPECT_NE(e.number, 0);
    // The location ends in Save_AutoSearch, which is not the spelling of the member, so anything
    // matching on the source must use this form.
    EXPECT_TRUE(Ends_With(e.source, ".clsFindComponent.Save_AutoSearch")) << e.source;
}

TEST_P(Find_AutoSearch, BuildClientPermissionObjsDoesNothing) {
    EXPECT_FALSE(find_.Build_Client_Permission_Objs());
    General::Drop_Connection();  // touches no table, so needs no connection
    EXPECT_FALSE(find_.Build_Client_Permission_Objs());
}

INSTANTIATE_TEST_SUITE_P(Engines, Find_AutoSearch, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
