// The clone dialog on both engines: Clone enabled only with every entry
// and read and write on the project window; a clone with both copy boxes
// cleared still takes the details, phases and tasks; a name the client
// already uses is refused with the service's text and writes nothing.
#include <gtest/gtest.h>

#include "Maintenance_Fixture.h"
#include "frmCloneProject.h"

namespace {

using maintenance_test::Maintenance_Test;

// Each test runs against every engine the suite is instantiated with and starts from the rows
// Maintenance_Test puts in. SetUp adds what only the clone needs, and Fill brings the dialog to
// the point where just the name decides.
class CloneDialog : public Maintenance_Test {
protected:
    // The base runs first because the inserts need its connection. A skip or fatal failure in the
    // base only returns from the base, so without the check the inserts would still run on a
    // fixture that was never set up.
    void SetUp() override {
        Maintenance_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The user may see Acme and Beta and the project Alpha.
        Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", 1}, {"ProjectId", 10}});
        Insert("tblUserProjClientPermissions", {{"UserId", kUser}, {"ClientID", 2}, {"ProjectId", 20}});
        // Values no other step writes, so finding them on the copy proves they came from project
        // 10.
        Cn().Execute("UPDATE tblProjects SET QXNote = 'kept', StandardChargeCode = 'ST01' WHERE ProjectID = 10");
    }

    // Source Acme / Alpha, assigned Beta, the name given.
    void Fill(frmCloneProject& w, const QString& name) {
        // The source client comes before the project, as the project search works within it.
        Search_Pick(w, "cmdSearchClient", "Acme");
        EXPECT_EQ(Box(w, "txtAssignedClient").Text(), "Acme") << "the source client is assigned at first";
        Search_Pick(w, "cmdSearchProject", "Alpha");
        EXPECT_FALSE(Button(w, "cmdClone").isEnabled()) << "no name yet";
        Search_Pick(w, "cmdAssignedClient", "Beta");
        // Changing the assigned client must leave the source client alone; here they end as Beta
        // and Acme.
        EXPECT_EQ(Box(w, "txtClient").Text(), "Acme");
        ui::test::Type(Box(w, "txtNewProjectName"), name);
    }
};

TEST_P(CloneDialog, ACloneTakesDetailsPhasesAndTasksAndTheSameNameTwiceIsRefused) {
    // Counts taken beforehand let the later checks measure growth, whatever the fixture already
    // holds.
    const long projects = Count("SELECT COUNT(*) FROM tblProjects");
    const long phases = Count("SELECT COUNT(*) FROM tblPhases");
    frmCloneProject window(session_);
    Open<frmCloneProject>(window, [&](frmCloneProject& w) {
        Fill(w, "Copy");
        EXPECT_TRUE(Button(w, "cmdClone").isEnabled());
        C<ui::CheckBox>(w, "chkCopyResPerms").Value(0);
        C<ui::CheckBox>(w, "chkCopyUserPerms").Value(0);
        // The answer is queued before the click, because the question is asked while the click is
        // still being handled.
        boxes_.Queue(vb::vbYes);
        ui::test::Click(Button(w, "cmdClone"));
        // One confirmation and one success message. The assertion is fatal so that Boxes()[0] is
        // not read from an empty list.
        ASSERT_EQ(boxes_.Count(), 2);
        EXPECT_EQ(boxes_.Boxes()[0].prompt, "Please confirm that you wish to create the new project 'Copy'");
        EXPECT_EQ(boxes_.Boxes()[0].title, "Clone Project");
        EXPECT_EQ(Last_Prompt(), "The new project has been successfully created.");
        EXPECT_TRUE(Button(w, "cmdClone").isEnabled()) << "the entries stay for another copy";

        boxes_.Queue(vb::vbYes);
        ui::test::Click(Button(w, "cmdClone"));
        EXPECT_EQ(Last_Prompt(), "The following error has occurred:-\r\n\r\nThe project name 'Copy' already exists "
                                 "for the selected client.\r\n\r\nThe selected project has not been cloned.");
        ui::test::Click(Button(w, "cmdCancel"));
        EXPECT_FALSE(w.isVisible());
    });
    // Two clicks on Clone but one more project: the refused second try left no row behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblProjects"), projects + 1);
    const long copy = Count("SELECT ProjectID FROM tblProjects WHERE ProjectName = 'Copy'");
    // Client 2 is Beta, the assigned client, not the source's client 1.
    EXPECT_EQ(Count("SELECT ClientID FROM tblProjects WHERE ProjectName = 'Copy'"), 2);
    EXPECT_EQ(Text_Of("SELECT QXNote FROM tblProjects WHERE ProjectName = 'Copy'"), "kept");
    EXPECT_EQ(Text_Of("SELECT StandardChargeCode FROM tblProjects WHERE ProjectName = 'Copy'"), "ST01");
    // The total grows by 2 and the copy owns 2, so both new phases are the copy's and the refused
    // try added none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPhases"), phases + 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblPhases WHERE ProjectID = " + std::to_string(copy)), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblTasks T INNER JOIN tblPhases P ON P.PhaseID = T.PhaseId WHERE "
                    "P.ProjectID = " + std::to_string(copy)),
              2);
    // The source has a user permission from SetUp, so 0 here shows that the cleared box held the
    // rows back.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblUserProjClientPermissions WHERE ProjectId = " + std::to_string(copy)), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblResourceProjectPermissions WHERE ProjectID = " + std::to_string(copy)), 0);
}

TEST_P(CloneDialog, CloneNeedsEveryEntryAndWriteAccess) {
    frmCloneProject window(session_);
    Open<frmCloneProject>(window, [&](frmCloneProject& w) {
        EXPECT_FALSE(Button(w, "cmdClone").isEnabled());
        Fill(w, "   ");
        EXPECT_FALSE(Button(w, "cmdClone").isEnabled()) << "a name of blanks";
        ui::test::Type(Box(w, "txtNewProjectName"), "x");
        EXPECT_TRUE(Button(w, "cmdClone").isEnabled());
        // Another source client clears the source project.
        Search_Pick(w, "cmdSearchClient", "Beta");
        EXPECT_EQ(Box(w, "txtProject").Text(), "");
        EXPECT_FALSE(Button(w, "cmdClone").isEnabled());
    });

    // The right is lowered on the project window's name, not the dialog's own, and before the
    // second dialog is built.
    Permit("frmProjectMaintenance", 1);
    frmCloneProject read_only(session_);
    Open<frmCloneProject>(read_only, [&](frmCloneProject& w) {
        Fill(w, "Copy");
        EXPECT_FALSE(Button(w, "cmdClone").isEnabled()) << "read only on the project window";
        // Called directly, since a disabled button cannot show whether the validation itself also
        // refuses.
        EXPECT_FALSE(w.ValidateClone());
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblProjects WHERE ProjectName = 'Copy'"), 0);
}

// Without this line the TEST_P bodies would never run; GoogleTest needs a parameter source to
// create them.
INSTANTIATE_TEST_SUITE_P(Engines, CloneDialog, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
