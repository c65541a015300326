// The main window's List Maintenance items and Billing menu on both
// engines: items for the first three list fields only, captioned with the
// entity and the field's name, rebuilt after System Keys; each opens the
// lookup-list window on its field (code column hidden for combo fields);
// the Billing menu stays hidden and its commands do nothing.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Main_Window_Fixture.h"
#include "Stand_In_Windows.h"
#include "colUDFields.h"

namespace {

using shell_test::Main_Window_Test;

// Custom fields are rows in tblSystemKeys, so a test adds them before Start and the window builds
// its items from them.
class List_Maintenance : public Main_Window_Test {
protected:
    void SetUp() override {
        Main_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A user without any grant has the Maintenance menu hidden. The second grant enables the
        // System Keys command that one test clicks.
        Grant(7, "frmClientMaintenance", 2);
        Grant(7, "frmSystemKeys", 2);
    }

    // One custom field's three keys; fields are added in key order, which
    // every engine returns them in.
    void Add_Field(const std::string& id, const std::string& name, int type) {
        // CFCL_01 becomes CFCL_01_NAME, CFCL_01_TYPE and CFCL_01_WIDTH, inserted in that order.
        // The first element spells out its pair type so that the list's type can be deduced; the
        // others convert to it.
        for (const auto& [property, value] :
             {std::pair<std::string, std::string>{"NAME", name}, {"TYPE", std::to_string(type)}, {"WIDTH", "20"}})
            Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, ?)",
                         {General::Text_Param(id + "_" + property), General::Text_Param(value)});
    }
    // The prefix match takes all three keys of the field at once: CFCL_01% covers its NAME, TYPE
    // and WIDTH.
    void Remove_Field(const std::string& id) {
        Cn().Execute("DELETE FROM tblSystemKeys WHERE KeyName LIKE ?", {General::Text_Param(id + "%")});
    }

    // The visible items' captions and field ids.
    std::vector<std::pair<std::string, std::string>> Items() {
        // Each action carries its field id as data, so a caption can be checked together with the
        // field it stands for. Hidden items are left out, so the length of the result is the
        // number of items offered.
        std::vector<std::pair<std::string, std::string>> items;
        for (const char* name : {"mnuUDF_1", "mnuUDF_2", "mnuUDF_3"}) {
            QAction& item = Item(name);
            if (item.isVisible()) items.emplace_back(item.text().toStdString(), item.data().toString().toStdString());
        }
        return items;
    }

    // A stand-in lookup-list window that records what it was given.
    struct Opened {
        // Copied out of the window while it is open, because the form is released once it closes.
        QString list_id;
        bool hide_code = false;
    };
    void Register_Lookups() {
        Window_Catalog::Register("frmLookups", [](Client_Session& session) {
            return std::make_unique<shell_test::Lookups_Stand_In>(session);
        });
        driver_.On("frmLookups", [this](ui::Form& f) {
            auto& lookups = static_cast<shell_test::Lookups_Stand_In&>(f);
            opened_.push_back({lookups.list_id, lookups.hide_code});
        });
    }

    // One entry for each time the window was shown, in that order. It stays empty if an item opens
    // nothing.
    std::vector<Opened> opened_;
};

TEST_P(List_Maintenance, WithoutListFieldsTheSubmenuAndItsSeparatorAreHidden) {
    Add_Field("CFCL_01", "Notes", 1);  // a text box counts as none
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Item("mnuUDF").isVisible());
    EXPECT_FALSE(Item("mnuUDFBar1").isVisible());
}

// Types 2 and 3 count as list fields, and type 1 is a text box. The caption joins the entity,
// taken from the id's prefix, to the field's name: CFPR_01 named Region gives "Project -
// Region...".
TEST_P(List_Maintenance, OneItemPerListFieldForTheFirstThree) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::string, std::string, int>> fields;
        std::vector<std::pair<std::string, std::string>> items;
    };
    // In the second case CFCL_01, CFPH_02 and CFRE_01 take the three items in key order. CFRG_01
    // is a list field too but comes fourth and gets none, and CFTA_01 is text.
    const Case cases[] = {
        {"one list field",
         {{"CFCL_01", "Notes", 1}, {"CFPR_01", "Region", 2}},
         {{"Project - Region...", "CFPR_01"}}},
        {"four list fields",
         {{"CFCL_01", "Sector", 3}, {"CFPH_02", "Stage", 2}, {"CFRE_01", "Grade", 2}, {"CFRG_01", "Site", 3},
          {"CFTA_01", "Note", 1}},
         {{"Client - Sector...", "CFCL_01"}, {"Phase - Stage...", "CFPH_02"}, {"Resource - Grade...", "CFRE_01"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the fields of the case before, which would otherwise take up items in this one.
        Cn().Execute("DELETE FROM tblSystemKeys");
        for (const auto& [id, name, type] : c.fields) Add_Field(id, name, type);
        ASSERT_TRUE(main_ ? Restart() : Start());
        EXPECT_EQ(Items(), c.items);
        EXPECT_TRUE(Item("mnuUDF").isVisible());
        EXPECT_TRUE(Item("mnuUDF").isEnabled());
        EXPECT_TRUE(Item("mnuUDFBar1").isVisible());
    }
}

// CFCL_01 has type 3, a combo, and hides the code column; CFPR_01 has type 2 and shows it.
TEST_P(List_Maintenance, AnItemOpensTheListWindowOnItsFieldWithoutTheCodeColumnForCombos) {
    Add_Field("CFCL_01", "Sector", 3);
    Add_Field("CFPR_01", "Region", 2);
    Register_Lookups();
    ASSERT_TRUE(Start());
    main_->Menus().Click("mnuUDF_1");
    main_->Menus().Click("mnuUDF_2");
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_EQ(opened_[0].list_id, "CFCL_01");
    EXPECT_TRUE(opened_[0].hide_code);
    EXPECT_EQ(opened_[1].list_id, "CFPR_01");
    EXPECT_FALSE(opened_[1].hide_code);
    EXPECT_EQ(ui::Loaded_Form::Find("frmLookups"), nullptr) << "released when it closed";
}

TEST_P(List_Maintenance, SystemKeysMaintenanceRebuildsTheItems) {
    Add_Field("CFCL_01", "Sector", 3);
    Add_Field("CFPR_01", "Region", 2);
    Window_Catalog::Register("frmSystemKeys", [](Client_Session& session) {
        return std::make_unique<shell_test::Stand_In>("frmSystemKeys", session);
    });
    // The field is removed while the System Keys window is open, as a user's edit would do. The
    // items must therefore be built again after the window closes, not before it opens.
    driver_.On("frmSystemKeys", [this](ui::Form&) { Remove_Field("CFCL_01"); });
    ASSERT_TRUE(Start());
    // Both items must be there first, or the single one left at the end would prove nothing.
    ASSERT_EQ(Items().size(), 2u);
    main_->Menus().Click("mnuToolsSystemKeys");
    EXPECT_EQ(Items(), (std::vector<std::pair<std::string, std::string>>{{"Project - Region...", "CFPR_01"}}));
}

// Another desktop removed the field after the items were built.
TEST_P(List_Maintenance, AFieldRemovedMeanwhileSaysSoAndRebuildsTheItems) {
    Add_Field("CFCL_01", "Sector", 3);
    Register_Lookups();
    ASSERT_TRUE(Start());
    // The item still carries CFCL_01 when it is clicked, so the command has to look the field up
    // again before it opens the window.
    Remove_Field("CFCL_01");
    main_->Menus().Click("mnuUDF_1");
    EXPECT_TRUE(opened_.empty());
    EXPECT_EQ(shell_test::Prompts(boxes_), std::vector<std::string>{"This list field no longer exists."});
    // The removed field was the only one, so the rebuild leaves nothing to list and the whole
    // submenu goes.
    EXPECT_FALSE(Item("mnuUDF").isVisible());
    EXPECT_TRUE(errors_.shown.empty());
}

TEST_P(List_Maintenance, TheBillingMenuIsHiddenAndItsCommandsDoNothing) {
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Item("mnuBilling").isVisible());
    EXPECT_EQ(Item("mnuBilling").text(), "&Billing");
    EXPECT_EQ(Item("mnuBilling_Clients").text(), "&Clients");
    EXPECT_EQ(Item("mnuBilling_CodeSetup").text(), "Code &Setup");
    EXPECT_EQ(Item("mnuBilling_ChargeCodes").text(), "&Charge Codes");
    EXPECT_EQ(Item("mnuBilling_TaxCodes").text(), "&Tax Codes");
    // Forgets the windows shown during start-up, such as the logon, so that the check below sees
    // the billing commands alone.
    driver_.Clear();
    // Run directly, because the hidden menu gives a user no way to reach them.
    for (const char* name : {"mnuBilling_Clients", "mnuBilling_ChargeCodes", "mnuBilling_TaxCodes"})
        main_->Run_Command(name);
    EXPECT_TRUE(boxes_.Boxes().empty());
    EXPECT_TRUE(driver_.Shown().isEmpty());
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, List_Maintenance, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
