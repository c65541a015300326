// The resource group window on both engines: the two refusals of a
// duplicate name (the window's for a new group, the services' for a
// renamed one), the save, read-only opening and the audit snapshot.
#include <QPushButton>

#include "Resources_Fixture.h"
#include "frmResourceGrpMaintenance.h"
#include "services/core/colAuditTrailEvents.h"
#include "ui/CheckBox.h"
#include "ui/TextBox.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;
using ui::test::Retype;

// Adds no data of its own: the tests use the base's two groups, Builders with id 1 and the
// inactive Retired with id 2.
class Group_Window : public Resources_Test {
protected:
    void TearDown() override {
        // The window goes first, while what the base has set up is still there.
        Close(window_);
        Resources_Test::TearDown();
    }
    frmResourceGrpMaintenance& Open() {
        window_ = Open_Window<frmResourceGrpMaintenance>();
        return *window_;
    }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::TextBox& Name() { return Control<ui::TextBox>(*window_, "txtName"); }

    std::unique_ptr<frmResourceGrpMaintenance> window_;
};

TEST_P(Group_Window, ANewGroupNamedLikeAnotherIsRefusedByTheWindow) {
    Open();
    Click(Button("cmdNewGroup"));
    // New makes the held group active before anything is typed, so a first save stores 1 unless
    // the user clears the box.
    EXPECT_EQ(vb::Text(window_->Held_Group()->Active), "1");
    // The audit snapshot is taken when New is clicked, before the group has a name to be described
    // by.
    EXPECT_EQ(Audit::Pending_Events()->Item(1)->Description, "New Resource Group");
    // Blanks at both ends and a small first letter still match Builders, so the comparison trims
    // the name and ignores case.
    ui::test::Type(Name(), "  builders ");
    Click(Button("cmdApply"));
    // Fatal, because Last needs a box to have been shown.
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "This resource group already exists.  Please type in a unique resource group name.");
    EXPECT_TRUE(Name().hasFocus());
    EXPECT_EQ(Count("tblResourceGroups"), 2);
    // A name of blanks is empty.
    Retype(Name(), "   ");
    Click(Button("cmdApply"));
    EXPECT_EQ(boxes_.Last().prompt, "Please type in a name for this resource group.");

    Retype(Name(), "Painters");
    Click(Button("cmdApply"));
    // The refused tries used up no id: the table held 1 and 2, and the new group gets 3.
    EXPECT_EQ(Rows("SELECT GroupId, Name, Active FROM tblResourceGroups WHERE GroupId = 3"), "3/Painters/1;");
    // The save takes a new snapshot, now described by the stored name, so later edits are compared
    // with what was saved.
    EXPECT_EQ(Audit::Pending_Events()->Item(1)->Description, "Reasource Group:Painters");
    EXPECT_TRUE(Button("cmdNewGroup").isEnabled());
}

// Here the window lets the name through and the refusal comes from the save. The message has no
// full stop at its end, which tells it apart from the window's own.
TEST_P(Group_Window, AnExistingGroupRenamedToAnothersNameIsRefusedByTheServices) {
    Open();
    Queue_Group(2);
    Click(Button("cmdSearchGroup"));
    EXPECT_EQ(Name().text(), "Retired");
    EXPECT_EQ(Control<ui::CheckBox>(*window_, "chkActive").Value(), ui::vbUnchecked);
    Retype(Name(), "Builders");
    Click(Button("cmdApply"));
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "This resource group already exists.  Please type in a unique resource group name");
    // A refused save leaves the window with unsaved changes, so the user can mend the name and try
    // again.
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Rows("SELECT Name FROM tblResourceGroups WHERE GroupId = 2"), "Retired;");
    // Ticking the box of an inactive group stores it as active.
    Retype(Name(), "Former");
    Click(Control<ui::CheckBox>(*window_, "chkActive"));
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    EXPECT_EQ(Rows("SELECT Name, Active FROM tblResourceGroups WHERE GroupId = 2"), "Former/1;");
    // The old name is Retired, the one last stored. The refused Builders does not appear, as the
    // events compare the snapshot with the values finally saved.
    EXPECT_EQ(Rows("SELECT ControlName, Original_Value, New_Value FROM tblAuditTrail ORDER BY ControlName"),
              "chkActive/0/1;txtName/Retired/Former;");
}

TEST_P(Group_Window, ReadOnlyUserCanFindGroupsButChangeNothing) {
    Act_As(kReader, "reader");
    Open();
    EXPECT_EQ(window_->Caption(), "Resource Group Maintenance (Read Only)");
    EXPECT_FALSE(Button("cmdNewGroup").isEnabled());
    Queue_Group(1);
    Click(Button("cmdSearchGroup"));
    EXPECT_EQ(Name().text(), "Builders");
    // The name box is read-only and not disabled, so its text can still be selected. Typing into
    // it below must leave the change flag unset.
    EXPECT_TRUE(Name().isReadOnly());
    EXPECT_FALSE(Control<ui::CheckBox>(*window_, "chkActive").isEnabled());
    ui::test::Type(Name(), "X");
    EXPECT_FALSE(window_->DataChanged());
}

// Supplies the engines for the TEST_P cases of this fixture.
INSTANTIATE_TEST_SUITE_P(Engines, Group_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test
