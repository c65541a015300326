// The project window on both engines: a new project needs a client and a
// name its client does not use; the custom field (a list stores the key
// of the entry chosen, only active entries listed); the client search
// dropping a stored project; the audit of its name box; read-only mode.
#include <gtest/gtest.h>

#include "Maintenance_Fixture.h"
#include "colLookupLists.h"
#include "frmProjectMaintenance.h"
#include "ui/ComboBox.h"

namespace {

using maintenance_test::Maintenance_Test;

// Fixture for the project window. The custom field is set up by Region_List and not in SetUp, so
// the tests that don't call it see the window without these lists.
class ProjectWindow : public Maintenance_Test {
protected:
    // Sets up the custom field Region with three items. The type picks the control: "2" shows the
    // list cboDDL_UDF_0 and "3" the combo cboDDC_UDF_0. Call it before the window is built, as the
    // tests here do.
    void Region_List(const char* type = "2") {
        // Class template deduction turns the literals and the parameter into const char*, so the
        // elements share one type, which the braced list needs. A std::string is made from them
        // only at the insert.
        for (const auto& [key, value] : {std::pair{"CFPR_01_NAME", "Region"}, std::pair{"CFPR_01_TYPE", type},
                                         std::pair{"CFPR_02_NAME", "Second"}, std::pair{"CFPR_02_TYPE", "1"}})
            Insert("tblSystemKeys", {{"KeyName", std::string(key)}, {"KeyValue", std::string(value)}});
        // South goes in before East, and North is inactive. A window that shows East then South
        // has therefore both sorted the items and left the inactive one out.
        for (const auto& [key, text, active] : {std::tuple{"S", "South", 1}, std::tuple{"N", "North", 0},
                                                std::tuple{"E", "East", 1}})
            Insert("tblListItems", {{"ListID", std::string("CFPR_01")}, {"ItemKey", std::string(key)},
                                    {"ItemText", std::string(text)}, {"Active", active}});
        // The rows were written straight to the tables, so the global lookup lists must be loaded
        // again before a window can offer them.
        gcolLookupLists.LoadDB();
    }
};

// The save is tried three times: without a client, with a name the client has, and with a free
// one. Each refusal must also put the focus on the control that cures it.
TEST_P(ProjectWindow, ANewProjectNeedsAClientAndANameItsClientDoesNotUse) {
    frmProjectMaintenance window(session_);
    Open<frmProjectMaintenance>(window, [&](frmProjectMaintenance& w) {
        ui::test::Click(Button(w, "cmdNew"));
        ui::test::Type(Box(w, "txtProject"), "Tower");
        ui::test::Click(Button(w, "cmdOK"));
        EXPECT_EQ(Last_Prompt(), "Please select a client for this project.");
        EXPECT_EQ(Focused(), "cmdSearchClient");

        // New mode: the client search gives the new project its client.
        Search_Pick(w, "cmdSearchClient", "Acme");
        EXPECT_EQ(Box(w, "txtClient").Text(), "Acme");
        EXPECT_EQ(Box(w, "txtProject").Text(), "Tower") << "the typed name stays";
        // Differs from the stored Alpha only in case and outer blanks, so the refusal shows that
        // the name check ignores both.
        ui::test::Retype(Box(w, "txtProject"), " alpha ");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(),
                  "This project already exists in the system for this client.  Please type in a unique project name.");
        EXPECT_EQ(Focused(), "txtProject");
        ui::test::Retype(Box(w, "txtProject"), "Tower");
        // Emptied so that a count of 0 after OK means the save itself raised no message.
        boxes_.Clear();
        ui::test::Click(Button(w, "cmdOK"));
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
        EXPECT_FALSE(w.isVisible());
    });
    // Count hands back the first column as a number, so it reads an id here as well; 1 is Acme.
    EXPECT_EQ(Count("SELECT ClientID FROM tblProjects WHERE ProjectName = 'Tower'"), 1);
    // The test never touches the Active box, so this is what a new project starts with.
    EXPECT_EQ(Text_Of("SELECT Active FROM tblProjects WHERE ProjectName = 'Tower'"), "1");
}

TEST_P(ProjectWindow, AListFieldListsActiveItemsAndStoresTheChosenKey) {
    Region_List();
    // N is the key of the inactive North, which puts a key on Apex that the list cannot show.
    Cn().Execute("UPDATE tblProjects SET UDF1 = 'N' WHERE ProjectID = 11");
    frmProjectMaintenance window(session_);
    Open<frmProjectMaintenance>(window, [&](frmProjectMaintenance& w) {
        auto& list = C<ui::ComboBox>(w, "cboDDL_UDF_0");
        EXPECT_TRUE(list.isVisible());
        EXPECT_FALSE(Box(w, "txtUDF_0").isVisible()) << "only the first project field";
        EXPECT_EQ(C<QLabel>(w, "lblUDF_0").text(), "Region");
        // Fatal, because the next lines read entries 0 and 1.
        ASSERT_EQ(list.ListCount(), 2);
        EXPECT_EQ(list.List(0), "East");
        EXPECT_EQ(list.List(1), "South");

        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearch", "Apex");
        EXPECT_EQ(list.ListIndex(), -1) << "the stored key is an inactive item's";
        Search_Pick(w, "cmdSearch", "Alpha");
        list.ListIndex(1);
        // Entry 1 is South, so the record takes its key S as soon as the choice is made, before OK
        // saves it.
        EXPECT_EQ(w.m_objProject()->UDF1, "S");
        ui::test::Click(Button(w, "cmdOK"));
    });
    EXPECT_EQ(Text_Of("SELECT UDF1 FROM tblProjects WHERE ProjectID = 10"), "S");
    // Apex was shown with nothing selected and then left. Its key must survive that, or just
    // looking at a project would wipe a value whose item is inactive.
    EXPECT_EQ(Text_Of("SELECT UDF1 FROM tblProjects WHERE ProjectID = 11"), "N");
}

// A combo offers the active texts and stores whatever text it holds.
TEST_P(ProjectWindow, AComboFieldStoresItsTextAsTyped) {
    Region_List("3");
    frmProjectMaintenance window(session_);
    Open<frmProjectMaintenance>(window, [&](frmProjectMaintenance& w) {
        auto& combo = C<ui::ComboBox>(w, "cboDDC_UDF_0");
        EXPECT_TRUE(combo.isVisible());
        EXPECT_FALSE(C<ui::ComboBox>(w, "cboDDL_UDF_0").isVisible());
        EXPECT_EQ(combo.ListCount(), 2);
        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearch", "Alpha");
        // Westside is none of the items, so the text itself has to reach the record and then the
        // table, where a list would store a key.
        ui::test::Type(combo, "Westside");
        EXPECT_EQ(w.m_objProject()->UDF1, "Westside");
        ui::test::Click(Button(w, "cmdOK"));
    });
    EXPECT_EQ(Text_Of("SELECT UDF1 FROM tblProjects WHERE ProjectID = 10"), "Westside");
}

TEST_P(ProjectWindow, AClientChosenForAStoredProjectDropsIt) {
    frmProjectMaintenance window(session_);
    Open<frmProjectMaintenance>(window, [&](frmProjectMaintenance& w) {
        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearch", "Alpha");
        EXPECT_EQ(Box(w, "txtProject").Text(), "Alpha");
        Search_Pick(w, "cmdSearchClient", "Beta");
        EXPECT_EQ(Box(w, "txtClient").Text(), "Beta");
        // The record is let go as well as the boxes, so nothing typed later can reach project 10.
        EXPECT_EQ(w.m_objProject(), nullptr);
        EXPECT_EQ(Box(w, "txtProject").Text(), "");
        EXPECT_FALSE(Box(w, "txtProject").isEnabled()) << "back to the empty state";
        EXPECT_FALSE(w.Tab_Control().TabEnabled(1));
        // The search now works under Beta, and loading Bridge brings the window out of its empty
        // state.
        Search_Pick(w, "cmdSearch", "Bridge");
        EXPECT_EQ(w.m_objProject()->ClientID, 2);
        EXPECT_TRUE(Box(w, "txtProject").isEnabled());
    });
    // Dropping is a matter of the screen only: the stored project keeps its name.
    EXPECT_EQ(Text_Of("SELECT ProjectName FROM tblProjects WHERE ProjectID = 10"), "Alpha");
}

// The audit lists the window's name box as txtProject, which it has.
TEST_P(ProjectWindow, AnEditedNameIsAuditedUnderTheWindowsOwnBox) {
    Audit_On("frmProjectMaintenance");
    frmProjectMaintenance window(session_);
    Open<frmProjectMaintenance>(window, [&](frmProjectMaintenance& w) {
        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearch", "Alpha");
        ui::test::Retype(Box(w, "txtProject"), "Alpha Two");
        ui::test::Click(Button(w, "cmdApply"));
    });
    EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
    // One row for one edited box; fields that were loaded but not changed add none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAuditTrail"), 1);
    EXPECT_EQ(Text_Of("SELECT ControlName FROM tblAuditTrail"), "txtProject");
    EXPECT_EQ(Text_Of("SELECT New_Value FROM tblAuditTrail"), "Alpha Two");
}

TEST_P(ProjectWindow, AReadOnlyUserSearchesAndChangesNothing) {
    Permit("frmProjectMaintenance", 1);
    frmProjectMaintenance window(session_);
    Open<frmProjectMaintenance>(window, [&](frmProjectMaintenance& w) {
        EXPECT_EQ(w.Caption(), "Project Maintenance (Read Only)");
        EXPECT_FALSE(Button(w, "cmdNew").isEnabled());
        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearch", "Alpha");
        EXPECT_EQ(Box(w, "txtProject").Text(), "Alpha");
        // Text boxes are locked, not disabled, while the check box is disabled outright.
        EXPECT_TRUE(Box(w, "txtProject").Locked());
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkActive").isEnabled());
        // Leaving tab 0 rewrites the captions and the tab order. An ampersand marks an access key,
        // so Client loses its key while Notes on the visible page has one.
        w.Tab_Control().Tab(1);
        EXPECT_EQ(C<QLabel>(w, "lblClient").text(), "Client:");
        EXPECT_EQ(C<QLabel>(w, "lblNotes").text(), "No&tes:");
        EXPECT_EQ(ui::TabIndex(C<QWidget>(w, "cmdApply")), 6);
        EXPECT_FALSE(Button(w, "cmdSearch").isDefault()) << "no default button away from tab 0";
        EXPECT_FALSE(Button(w, "cmdApply").isEnabled());
        ui::test::Click(Button(w, "cmdCancel"));
    });
    // Cancel must close without asking to save, since a read-only user has nothing to lose.
    EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
}

// Runs each test above once per engine and names the runs after the engine.
INSTANTIATE_TEST_SUITE_P(Engines, ProjectWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
