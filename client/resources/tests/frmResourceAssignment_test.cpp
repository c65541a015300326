// The assignment window on both engines: the lists of a chosen user, every
// move (one or all, resources and groups) as one audit event, the save of
// both kinds with their events in one transaction, and the events of
// discarded changes going with them.
#include <QLabel>
#include <QPushButton>

#include "Resources_Fixture.h"
#include "frmResourceAssignment.h"
#include "services/core/colAuditTrailEvents.h"
#include "ui/CheckBox.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;

class Assignment_Window : public Resources_Test {
protected:
    void SetUp() override {
        Resources_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A third resource next to Ann Archer and Bob Baker. With resource 2 assigned to ann
        // below, both resource lists start with something in them, while her group list starts
        // empty.
        Add_Resource(3, "Cy Gone", 0, "0");
        Insert("tblUserResources", {{"UserId", kAnn}, {"ResourceId", 2L}});
    }
    void TearDown() override {
        // Closed here because the member would otherwise live on until after the base's TearDown.
        Close(window_);
        Resources_Test::TearDown();
    }
    // The window has to exist before Button can look up a control in it, and the user has to be
    // queued before the click that starts the search.
    frmResourceAssignment& Open_For(long user, const std::string& name) {
        window_ = Open_Window<frmResourceAssignment>();
        Queue_User(user, name);
        Click(Button("cmdSearch"));
        return *window_;
    }
    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::ListView& List(const char* name) { return Control<ui::ListView>(*window_, name); }
    // Joins the item texts in the order shown, so a check covers the order as well as the content.
    // Items count from 1, and an empty list gives an empty string.
    QString Texts(const char* list) {
        QStringList out;
        const ui::ListItems& items = List(list).ListItems();
        for (int i = 1; i <= items.Count(); ++i) out << items.Item(i).Text();
        return out.join(",");
    }
    // A text that is not in the list leaves the selection as it was and reports nothing, so a
    // wrong name shows up later as a move that did not happen.
    void Select(const char* list, const QString& text) {
        ui::ListItems& items = List(list).ListItems();
        for (int i = 1; i <= items.Count(); ++i)
            if (items.Item(i).Text() == text) List(list).SelectedItem(&items.Item(i));
    }
    // The window opens with this box ticked and shows groups. Clearing it fills the same two lists
    // with resources, and moves already made among the groups stay pending.
    void Show_Resources() { Control<ui::CheckBox>(*window_, "chkResourceGroup").Value(ui::vbUnchecked); }
    // EventID gives the order in which the events were stored, so the tests can check the sequence
    // of moves. The last field is the user who made the change, not the one being changed.
    std::string Audit_Rows() {
        return Rows("SELECT FormName, ActionID, ActionDetail, ControlName, Original_Value, New_Value, UserID "
                    "FROM tblAuditTrail ORDER BY EventID");
    }

    std::unique_ptr<frmResourceAssignment> window_;
};

TEST_P(Assignment_Window, AUsersListsStartWithGroupsAndIncludeInactiveOnes) {
    Open_For(kAnn, "ann");
    // The "&" marks the access key and is part of the label's text, so it belongs in the
    // comparison.
    EXPECT_EQ(Control<QLabel>(*window_, "lblAvailableResources").text(), "A&vailable Groups");
    EXPECT_EQ(Texts("lvwNotAssigned"), "Builders,Retired");
    EXPECT_EQ(Texts("lvwAssigned"), "");
    EXPECT_EQ(List("lvwNotAssigned").ListItems().Item(1).SmallIcon(), "Group");
    Show_Resources();
    EXPECT_EQ(Control<QLabel>(*window_, "lblAssignedResources").text(), "A&ssigned Resources");
    EXPECT_EQ(Texts("lvwNotAssigned"), "Ann Archer,Cy Gone");
    EXPECT_EQ(Texts("lvwAssigned"), "Bob Baker");
    // Nothing selected: a single move does nothing and marks nothing.
    Click(Button("cmdAssignOne"));
    EXPECT_FALSE(window_->DataChanged());
}

// Six items move: two groups assigned together, Retired sent back, Cy Gone assigned, then Bob
// Baker and Cy Gone sent back together. That makes six events, one for each item and not one for
// each click.
TEST_P(Assignment_Window, EveryMoveByOneOrByAllWritesOneEvent) {
    Open_For(kAnn, "ann");
    Click(Button("cmdAssignAll"));
    EXPECT_EQ(Texts("lvwAssigned"), "Builders,Retired");
    // After a move of all items the first one in the receiving list is selected, so a single move
    // back would have something to work on.
    EXPECT_EQ(List("lvwAssigned").SelectedItem(), &List("lvwAssigned").ListItems().Item(1));
    Select("lvwAssigned", "Retired");
    Click(Button("cmdDeAssignOne"));
    Show_Resources();
    Select("lvwNotAssigned", "Cy Gone");
    Click(Button("cmdAssignOne"));
    Click(Button("cmdDeAssignAll"));
    // Bob Baker comes back between the other two, so a moved item takes its place by name and is
    // not put at the end.
    EXPECT_EQ(Texts("lvwNotAssigned"), "Ann Archer,Bob Baker,Cy Gone");
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    Click(Button("cmdApply"));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_FALSE(Button("cmdApply").isEnabled());
    // Builders is group 1. Retired was assigned and taken back before the save, so it leaves no
    // row here, though both of its moves are in the audit below.
    EXPECT_EQ(Rows("SELECT GroupId FROM tblUserResourceGroups WHERE UserId = 2"), "1;");
    EXPECT_EQ(Count("tblUserResources WHERE UserId = 2"), 0);
    const std::string form = "frmResourceAssignment/1/User: ann/";
    EXPECT_EQ(Audit_Rows(), form + "Builders/Not Assigned/Assigned/1;" + form + "Retired/Not Assigned/Assigned/1;" +
                                form + "Retired/Assigned/Not Assigned/1;" + form + "Cy Gone/Not Assigned/Assigned/1;" +
                                form + "Bob Baker/Assigned/Not Assigned/1;" + form +
                                "Cy Gone/Assigned/Not Assigned/1;");
}

TEST_P(Assignment_Window, AFailingGroupSaveLeavesTheAssignmentsAndTheAuditAsTheyWere) {
    Open_For(kAnn, "ann");
    Click(Button("cmdAssignAll"));
    Show_Resources();
    Click(Button("cmdAssignAll"));
    // Dropping the table makes the group half of the save fail, while the half for resources could
    // still be written.
    Cn().Execute("DROP TABLE tblUserResourceGroups");
    Click(Button("cmdApply"));
    // A fatal check, because the next line reads the first error and needs one to be there.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("..Save_Details"), std::string::npos) << Errors().front();
    // Ann still has just resource 2. If the resource half had been kept, 1 and 3 would be listed
    // as well.
    EXPECT_EQ(Rows("SELECT ResourceId FROM tblUserResources WHERE UserId = 2"), "2;");
    EXPECT_EQ(Count("tblAuditTrail"), 0);
    EXPECT_TRUE(window_->DataChanged());
    ASSERT_TRUE(window_->Pending_Events());
    // Two groups and two resources were moved, as Bob Baker was assigned from the start. The four
    // events stay pending, so a later save can still write them.
    EXPECT_EQ(window_->Pending_Events()->Count(), 4);
}

TEST_P(Assignment_Window, ChangesGivenUpWithNoTakeTheirEventsWithThem) {
    Open_For(kAnn, "ann");
    Click(Button("cmdAssignAll"));
    Queue_User(kBob, "bob");
    // Answers the question about unsaved changes with No, after which the search goes on and takes
    // bob.
    boxes_.Queue(vb::vbNo);
    Click(Button("cmdSearch"));
    EXPECT_EQ(Prompts().back(), "Do you wish to save the changes you have made?");
    // Ann's two group events are dropped together with her moves. Kept, they would be written with
    // bob's save below.
    EXPECT_FALSE(window_->Pending_Events());
    Select("lvwNotAssigned", "Builders");
    Click(Button("cmdAssignOne"));
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    // Bob is user 3, and his row for Builders is the only one in the table.
    EXPECT_EQ(Rows("SELECT UserId, GroupId FROM tblUserResourceGroups"), "3/1;");
    EXPECT_EQ(Rows("SELECT ActionDetail, ControlName FROM tblAuditTrail"), "User: bob/Builders;");
    EXPECT_EQ(Count("tblUserResourceGroups WHERE UserId = 2"), 0);
}

TEST_P(Assignment_Window, CancelKeepsTheUserAndThePendingChanges) {
    Open_For(kAnn, "ann");
    Click(Button("cmdAssignAll"));
    Queue_User(kBob, "bob");
    // With Cancel the window has to stay on ann with her moves and her change flag, although bob
    // is waiting as the next answer of the search.
    boxes_.Queue(vb::vbCancel);
    Click(Button("cmdSearch"));
    EXPECT_EQ(window_->UserID(), kAnn);
    EXPECT_TRUE(window_->DataChanged());
    EXPECT_EQ(Texts("lvwAssigned"), "Builders,Retired");
}

TEST_P(Assignment_Window, ReadOnlyUserCanLookButMoveNothing) {
    Act_As(kReader, "reader");
    Open_For(kAnn, "ann");
    EXPECT_EQ(window_->Caption(), "Resource Assignment (Read Only)");
    EXPECT_EQ(Texts("lvwNotAssigned"), "Builders,Retired");
    // The four move buttons are the only way the tests change an assignment, so a reader finds all
    // of them disabled. Search and the group box stay enabled because they change what is shown
    // and not what is stored.
    for (const char* name : {"cmdAssignOne", "cmdAssignAll", "cmdDeAssignOne", "cmdDeAssignAll"})
        EXPECT_FALSE(Button(name).isEnabled()) << name;
    for (const char* name : {"cmdOK", "cmdCancel", "cmdSearch"}) EXPECT_TRUE(Button(name).isEnabled()) << name;
    EXPECT_TRUE(Control<ui::CheckBox>(*window_, "chkResourceGroup").isEnabled());
}

// Runs each case above once for each engine, on the same expected rows.
INSTANTIATE_TEST_SUITE_P(Engines, Assignment_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test
