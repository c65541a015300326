// The two data permission windows on both engines: a client granted to a
// resource and to its group, the save that drops the resource's own row
// for it, an inactive client's or project's grant that survives a save,
// and the save question that comes before another entry is shown.
#include <QPushButton>

#include "Resources_Fixture.h"
#include "frmPermissionsResourceData.h"
#include "frmPermissionsUserData.h"
#include "ui/ComboBox.h"
#include "ui/ListView.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;

// The tests write grants straight into the tables, open a window, and work its combo boxes and
// check boxes as a user would. They compare the lists, the pending-change state and the rows left
// after a save. Shown turns a list into one string, so a single comparison covers its order,
// checks, icons and bold rows. User_Check goes through the list's model, so the window can answer
// a check or take it back. Answers to the save question are queued before the step that raises it.
class Data_Permissions : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Permit(kAdmin, "frmPermissionsResourceData", 2);
        Permit(kAdmin, "frmPermissionsUserData", 2);
        Permit(kReader, "frmPermissionsResourceData", 1);
        Add_Client(2, "Beta");
        Add_Project(20, 2, "Bravo");
        // Client 3 is inactive, and project 12 is an inactive one under the active client 1.
        // Neither appears in the lists, which is what makes their grants easy to lose in a save.
        Add_Client(3, "Closed", "0");
        Add_Project(30, 3, "Shut");
        Add_Project(12, 1, "Old", "0");
    }
    // The caller names the columns because the owner is a resource in some tables and a group in
    // others, while the rows otherwise have the same shape.
    void Grant(const char* table, const char* owner_column, long owner, const char* column, long id) {
        Insert(table, {{owner_column, owner}, {column, id}});
    }
    ui::ListItems& Items(QWidget& window, const char* list) {
        return Control<ui::ListView>(window, list).ListItems();
    }
    // The user's click on a row's box.
    void User_Check(QWidget& window, const char* list, const char* key, bool checked) {
        ui::ListItems& items = Items(window, list);
        // Item indexes count from 1 and model rows from 0, so the first item, Index 1, is row 0.
        const QModelIndex at = items.index(items.Item(QString::fromLatin1(key)).Index() - 1, 0);
        // Sets the check through the model with the check-state role, as a view does for a real
        // click, so the window's own handling runs.
        items.setData(at, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // Gives key, + or - for the check, icon, and b for bold. In the resource window "C1+1b;" is a
    // grant through the group, "P20+2;" the resource's own and "C2-3;" no grant. The user window's
    // rows have no icon, as in "C1+;".
    std::string Shown(QWidget& window, const char* list) {
        std::string out;
        ui::ListItems& items = Items(window, list);
        for (int i = 1; i <= items.Count(); ++i) {
            const ui::ListItem& row = items.Item(i);
            out += row.Key().toStdString() + (row.Checked() ? "+" : "-") + row.SmallIcon().toStdString() +
                   (row.Bold() ? "b" : "") + ";";
        }
        return out;
    }
};

TEST_P(Data_Permissions, AClientGrantedThroughTheGroupStaysAndTheResourcesOwnRowGoes) {
    // Client 1 is granted twice, here to the resource and below to its group, which makes this row
    // the one the save should drop.
    Grant("tblResourceClientPermissions", "ResourceId", 1, "ClientID", 1);
    Grant("tblResourceClientPermissions", "ResourceId", 1, "ClientID", 3);  // an inactive client
    Grant("tblResourceGrpClientPermissions", "ResourceGroupId", 1, "ClientID", 1);
    Grant("tblResourceGrpProjPermissions", "ResourceGroupId", 1, "ProjectID", 10);
    auto w = Open_Window<frmPermissionsResourceData>();
    EXPECT_EQ(Control<ui::ComboBox>(*w, "cboResourceGroups").Text(), "Ungrouped Resources");
    // Neither a group nor a resource is chosen yet, so there is no owner for a grant.
    EXPECT_FALSE(Control<ui::ListView>(*w, "lvwClients").isEnabled());

    Queue_Resource(1);
    Click(Control<QPushButton>(*w, "cmdRSearch"));
    // The 1 is the active-only flag written as a number, not the id of the resource.
    EXPECT_EQ(asked_.back(), "resource 1");
    EXPECT_EQ(Control<ui::ComboBox>(*w, "cboResourceGroups").Text(), "Builders");
    EXPECT_FALSE(w->IsGroupAdmin());
    // Client 1 shows as the group's although the resource has a row of its own too. Client 3 is
    // left out as inactive.
    EXPECT_EQ(Shown(*w, "lvwClients"), "C1+1b;C2-3;");
    EXPECT_EQ(Shown(*w, "lvwProjects"), "P10+1b;P11-3;");

    // Neither the group's client nor its project can be taken from the resource.
    User_Check(*w, "lvwClients", "C1", false);
    User_Check(*w, "lvwProjects", "P10", false);
    EXPECT_EQ(Shown(*w, "lvwClients"), "C1+1b;C2-3;");
    EXPECT_EQ(Shown(*w, "lvwProjects"), "P10+1b;P11-3;");
    EXPECT_FALSE(w->ChangesPending());

    User_Check(*w, "lvwClients", "C2", true);
    // Checking client 2 turns the project list to that client and grants its project 20 to the
    // resource itself.
    EXPECT_EQ(Shown(*w, "lvwProjects"), "P20+2;");
    EXPECT_TRUE(w->ChangesPending());
    Click(Control<QPushButton>(*w, "cmdApply"));
    EXPECT_FALSE(w->ChangesPending());
    // Row 1 is gone because the group already grants that client, 2 is the new grant, and 3 is the
    // inactive client's row kept through the save.
    EXPECT_EQ(Rows("SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceId = 1 ORDER BY ClientID"),
              "2;3;");
    EXPECT_EQ(Rows("SELECT ProjectID FROM tblResourceProjectPermissions WHERE ResourceId = 1"), "20;");
    EXPECT_EQ(Rows("SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupId = 1"), "1;");
    Close(w);
}

TEST_P(Data_Permissions, InGroupModeAProjectGrantIsTheGroupsAndCancelAtTheQuestionKeepsTheEntry) {
    auto w = Open_Window<frmPermissionsResourceData>();
    auto& groups = Control<ui::ComboBox>(*w, "cboResourceGroups");
    // Entry 0 is "Ungrouped Resources", so 1 is Builders, and choosing it makes the group the
    // owner of what is checked.
    groups.ListIndex(1);
    ASSERT_TRUE(w->IsGroupAdmin());
    ASSERT_TRUE(Control<ui::ListView>(*w, "lvwClients").isEnabled());
    User_Check(*w, "lvwProjects", "P11", true);
    // Granting a project grants its client as well. Only the first six characters, client 1's
    // entry, are compared.
    EXPECT_EQ(Shown(*w, "lvwClients").substr(0, 6), "C1+1b;");
    EXPECT_TRUE(w->ChangesPending());

    // Cancel: the group stays chosen with its change; nothing is stored.
    auto& resources = Control<ui::ComboBox>(*w, "cboResource");
    boxes_.Queue(vb::vbCancel);
    resources.ListIndex(1);
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    // The combo box has already moved when the question comes, so Cancel must also put it back to
    // entry 0.
    EXPECT_EQ(resources.ListIndex(), 0);
    EXPECT_TRUE(w->ChangesPending());
    EXPECT_EQ(Count("tblResourceGrpProjPermissions"), 0);

    // Yes: the group's change is stored, then Ann is shown with it.
    boxes_.Queue(vb::vbYes);
    resources.ListIndex(1);
    EXPECT_EQ(Rows("SELECT ResourceGroupId, ProjectID FROM tblResourceGrpProjPermissions"), "1/11;");
    // The client that was checked along with project 11 is stored with it, in the group's own
    // client table.
    EXPECT_EQ(Rows("SELECT ResourceGroupId, ClientID FROM tblResourceGrpClientPermissions"), "1/1;");
    EXPECT_FALSE(w->IsGroupAdmin());
    // Project 11 now stands before 10, the granted project ahead of the one without a grant.
    EXPECT_EQ(Shown(*w, "lvwProjects"), "P11+1b;P10-3;");
    EXPECT_FALSE(w->ChangesPending());
    Close(w);
}

TEST_P(Data_Permissions, ReadOnlyUndoesEveryCheck) {
    // The user is switched before the window is opened, so that it opens with the reader's level 1
    // permission.
    Act_As(kReader, "reader");
    auto w = Open_Window<frmPermissionsResourceData>();
    EXPECT_EQ(w->Caption(), "Resource Data Permissions Maintenance (Read Only)");
    Control<ui::ComboBox>(*w, "cboResourceGroups").ListIndex(1);
    User_Check(*w, "lvwClients", "C1", true);
    // The check is taken back, so the row has its ungranted icon again and no change is pending.
    EXPECT_EQ(Shown(*w, "lvwClients"), "C1-3;C2-3;");
    EXPECT_FALSE(w->ChangesPending());
    Close(w);
}

TEST_P(Data_Permissions, AUsersGrantOnAnInactiveProjectSurvivesAnUnrelatedSave) {
    // Both rows are for client 1, but project 12 is inactive, so the window can show only the
    // grant on project 10.
    Insert("tblUserProjClientPermissions", {{"UserId", kAnn}, {"ClientID", 1L}, {"ProjectId", 12L}});
    Insert("tblUserProjClientPermissions", {{"UserId", kAnn}, {"ClientID", 1L}, {"ProjectId", 10L}});
    auto w = Open_Window<frmPermissionsUserData>();
    auto& users = Control<ui::ComboBox>(*w, "cboUsers");
    EXPECT_EQ(users.List(0), "admin (F S)");
    users.ListIndex(1);
    ASSERT_EQ(w->UserId(), kAnn);
    EXPECT_EQ(Shown(*w, "lvwClients"), "C1+;C2-;");
    EXPECT_EQ(Shown(*w, "lvwProjects"), "P10+;P11-;");
    EXPECT_FALSE(w->ChangesPending());

    User_Check(*w, "lvwClients", "C2", true);
    EXPECT_EQ(Shown(*w, "lvwProjects"), "P20+;");
    // Cancel at the question keeps ann and her change.
    boxes_.Queue(vb::vbCancel);
    users.ListIndex(2);
    EXPECT_EQ(w->UserId(), kAnn);
    EXPECT_TRUE(w->ChangesPending());
    Click(Control<QPushButton>(*w, "cmdOK"));
    // The row 1/12 is kept although the window never listed it, and 2/20 comes from checking
    // client 2.
    EXPECT_EQ(Rows("SELECT ClientID, ProjectId FROM tblUserProjClientPermissions WHERE UserId = 2 ORDER BY ProjectId"),
              "1/10;1/12;2/20;");

    // Clearing the last project clears the client.
    Close(w);
    // A new window reads the stored rows again, so the next steps start from what the save left.
    w = Open_Window<frmPermissionsUserData>();
    Control<ui::ComboBox>(*w, "cboUsers").ListIndex(1);
    Control<ui::ListView>(*w, "lvwClients").SelectedItem(&Items(*w, "lvwClients").Item(QStringLiteral("C2")));
    // The signal is sent by hand to stand for the user's click. Project 20 is in the project list
    // only while client 2 is the one shown, so this must come before it is unchecked.
    emit Control<ui::ListView>(*w, "lvwClients").ItemClick(Items(*w, "lvwClients").Item(QStringLiteral("C2")));
    User_Check(*w, "lvwProjects", "P20", false);
    EXPECT_FALSE(Items(*w, "lvwClients").Item(QStringLiteral("C2")).Checked());
    // No at the question drops the change and shows the other user.
    boxes_.Queue(vb::vbNo);
    Control<ui::ComboBox>(*w, "cboUsers").ListIndex(2);
    EXPECT_EQ(w->UserId(), kBob);
    EXPECT_FALSE(w->ChangesPending());
    Close(w);
    // The three rows from the earlier save are still there, so the dropped change removed nothing.
    // The condition is passed along with the table name.
    EXPECT_EQ(Count("tblUserProjClientPermissions WHERE UserId = 2"), 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Data_Permissions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test
