// The resources and groups a user acts for, on both engines: assigned and
// unassigned lists with the active filter, the saves that replace a whole
// list or nothing, and permission reached directly or through a group.
#include <gtest/gtest.h>

#include "Admin_Fixture.h"
#include "services/masterdata/colItems.h"

namespace {

using admin_test::Admin_Test;

// Saves a user's lists of resources and groups through sm_ and reads them back, either as one line
// of text from List or straight from the link tables tblUserResources and tblUserResourceGroups.
// SetUp stores one user, two groups and three resources that all tests start from, and Keys builds
// the lists to save. Permission is then asked for after each change to the links, since it follows
// from them.
class User_Resources : public Admin_Test {
protected:
    void SetUp() override {
        Admin_Test::SetUp();
        // A skip or fatal failure in the base SetUp does not stop this one, and the inserts below
        // would then run without a prepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(1, "Admin", "secret");
        Add_Group(1, "Engineers");
        Add_Group(2, "Accounts", "0");
        // The ids run against the alphabet, Adam 11, Mia 12, Zoe 10, so a list sorted by name
        // cannot be mistaken for one sorted by id. Mia is inactive and in no group.
        Add_Resource(10, "Zoe", 1);
        Add_Resource(11, "Adam", 2);
        Add_Resource(12, "Mia", 0, "0");
    }

    // Key=Value/Active/Description of every item, in order.
    static std::string List(const std::shared_ptr<colItems>& items) {
        std::string all;
        for (const auto& item : *items)
            all += vb::Text(item->Key) + "=" + vb::Text(item->Value) + "/" + vb::Text(item->Active) + "/" +
                   vb::Text(item->Description) + ";";
        return all;
    }

    // A save goes by the keys, so value and description stay blank. Keys are passed on as given,
    // number or text, which lets tests hand in "11" or a word.
    static std::shared_ptr<colItems> Keys(std::initializer_list<vb::Variant> keys) {
        auto items = std::make_shared<colItems>();
        for (const vb::Variant& key : keys) items->Add(key, "", true, "");
        return items;
    }
};

TEST_P(User_Resources, AUserWithoutAssignmentsSeesEverythingAsUnassigned) {
    EXPECT_EQ(List(sm_.UserResources_Get(1, true)), "");
    // The description of a resource is its group's id: Adam is in group 2, Mia in 0.
    EXPECT_EQ(List(sm_.UserResources_Get(1, false)), "11=Adam/1/2;12=Mia/0/0;10=Zoe/1/1;");
    EXPECT_EQ(List(sm_.UserResourceGroups_Get(1, true, false)), "");
    // Inactive groups are listed too, sorted by name.
    EXPECT_EQ(List(sm_.UserResourceGroups_Get(1, false, true)),
              "2=Accounts/0/Accounts group;1=Engineers/1/Engineers group;");
}

TEST_P(User_Resources, TheActiveFilterDropsAnInactiveResourceFromBothLists) {
    // Saved as 12, 10 and read back as Mia, Zoe: the order comes from the names, which match the
    // saved order here.
    ASSERT_TRUE(sm_.UserResources_Save(1, Keys({12, 10})));
    EXPECT_EQ(List(sm_.UserResources_Get(1, true)), "12=Mia/0/0;10=Zoe/1/1;");
    EXPECT_EQ(List(sm_.UserResources_Get(1, true, true)), "10=Zoe/1/1;");
    EXPECT_EQ(List(sm_.UserResources_Get(1, false)), "11=Adam/1/2;");
    // An empty list is a valid save and removes every assignment.
    ASSERT_TRUE(sm_.UserResources_Save(1, Keys({})));
    EXPECT_EQ(List(sm_.UserResources_Get(1, false, true)), "11=Adam/1/2;10=Zoe/1/1;");
    // Every item is keyed by its id text.
    EXPECT_EQ(vb::Text(sm_.UserResources_Get(1, false)->Item("12")->Value), "Mia");
}

TEST_P(User_Resources, ASaveReplacesTheWholeListOfThatUserOnly) {
    Add_User(2, "Bea", "x");
    ASSERT_TRUE(sm_.UserResources_Save(2, Keys({11})));
    // The key may be a number or a text holding one.
    ASSERT_TRUE(sm_.UserResources_Save(1, Keys({10, "11"})));
    ASSERT_TRUE(sm_.UserResources_Save(1, Keys({"12"})));
    // User 1 keeps only the last save, without 10 and 11, and user 2 still has his own 11.
    EXPECT_EQ(Rows("SELECT UserId, ResourceId FROM tblUserResources ORDER BY UserId, ResourceId"), "1/12;2/11;");
    ASSERT_TRUE(sm_.UserResourceGroups_Save(1, Keys({1, 2})));
    ASSERT_TRUE(sm_.UserResourceGroups_Save(1, Keys({2})));
    EXPECT_EQ(List(sm_.UserResourceGroups_Get(1, true, false)), "2=Accounts/0/Accounts group;");
}

TEST_P(User_Resources, AKeyThatIsNoNumberFailsTheSaveAndKeepsTheOldList) {
    ASSERT_TRUE(sm_.UserResources_Save(1, Keys({10})));
    // The good key 11 comes before the bad one, so this also shows that neither a partial new list
    // is stored nor the old 10 lost.
    EXPECT_THROW(sm_.UserResources_Save(1, Keys({11, "eleven"})), vb::Error);
    EXPECT_EQ(Rows("SELECT ResourceId FROM tblUserResources"), "10;");
    ASSERT_TRUE(sm_.UserResourceGroups_Save(1, Keys({1})));
    try {
        sm_.UserResourceGroups_Save(1, Keys({"x"}));
        FAIL() << "saved";
    } catch (const vb::Error& e) {
        // The position found must be the text's length short of the end, so the source has to end
        // with the member's name, not just contain it.
        EXPECT_EQ(e.source.find("..clsSystemManager..UserResourceGroups_Save"),
                  e.source.size() - std::string("..clsSystemManager..UserResourceGroups_Save").size());
    }
    EXPECT_EQ(Rows("SELECT GroupId FROM tblUserResourceGroups"), "1;");
}

TEST_P(User_Resources, PermissionComesDirectlyOrThroughAnAssignedGroup) {
    EXPECT_FALSE(sm_.User_Has_Resource_Permission(1, 10));
    ASSERT_TRUE(sm_.UserResourceGroups_Save(1, Keys({1})));
    EXPECT_TRUE(sm_.User_Has_Resource_Permission(1, 10));   // Zoe is in group 1
    EXPECT_FALSE(sm_.User_Has_Resource_Permission(1, 11));  // Adam is not
    ASSERT_TRUE(sm_.UserResourceGroups_Save(1, Keys({})));
    EXPECT_FALSE(sm_.User_Has_Resource_Permission(1, 10));

    // The resource comes first here and the user second, the reverse of
    // User_Has_Resource_Permission; both are plain numbers, so a swap would compile.
    sm_.Assign_Resource_To_User(11, 1);
    EXPECT_TRUE(sm_.User_Has_Resource_Permission(1, 11));
    EXPECT_FALSE(sm_.User_Has_Resource_Permission(2, 11));
    // A repeated pick writes no second link.
    sm_.Assign_Resource_To_User(11, 1);
    EXPECT_EQ(Count("tblUserResources"), 1);
    sm_.Assign_Resource_To_User(11, 2);
    EXPECT_EQ(Count("tblUserResources"), 2);
    EXPECT_EQ(List(sm_.UserResources_Get(1, true)), "11=Adam/1/2;");
}

TEST_P(User_Resources, ALongListIsSavedWholeAndAnIdWithoutItsRecordIsLeftOut) {
    std::vector<vb::Variant> keys;
    // Ids 1000 to 1600 make 601 resources, a list long enough to show any limit on how many keys
    // one save can take.
    for (long id = 1000; id < 1601; ++id) {
        Add_Resource(id, "R" + std::to_string(id));
        keys.emplace_back(static_cast<std::int32_t>(id));
    }
    keys.emplace_back(static_cast<std::int32_t>(99));  // no such resource
    auto items = std::make_shared<colItems>();
    for (const vb::Variant& key : keys) items->Add(key, "", true, "", vb::Text(key));
    ASSERT_TRUE(sm_.UserResources_Save(1, items));
    EXPECT_EQ(Count("tblUserResources WHERE UserId = 1"), 601);
    // The first, the 500th, the 501st and the last id, checked by name because the total alone
    // would not show which ones were stored.
    EXPECT_EQ(Count("tblUserResources WHERE UserId = 1 AND ResourceId IN (1000, 1499, 1500, 1600)"), 4);
    EXPECT_EQ(Count("tblUserResources WHERE ResourceId = 99"), 0);
    // Group 7 does not exist. Like resource 99 it is dropped quietly and the save still succeeds,
    // whereas a key that is no number fails it.
    ASSERT_TRUE(sm_.UserResourceGroups_Save(1, Keys({1, 2, 7})));
    EXPECT_EQ(Rows("SELECT GroupId FROM tblUserResourceGroups WHERE UserId = 1 ORDER BY GroupId"), "1;2;");
}

TEST_P(User_Resources, AskingForBothOrNeitherGroupListIsRefused) {
    // The second argument asks for the assigned groups and the third for the unassigned; exactly
    // one of them has to be true.
    EXPECT_THROW(sm_.UserResourceGroups_Get(1, false, false), vb::Error);
    EXPECT_THROW(sm_.UserResourceGroups_Get(1, true, true), vb::Error);
}

INSTANTIATE_TEST_SUITE_P(Engines, User_Resources, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
