// The phase window on both engines: a new phase needs a project or the
// Global box, and a name free in its project or among the global phases;
// the Global box on a new phase; choosing a project during New; the box
// and the record agreeing from New on; a phase loaded by the search ending
// New mode; read-only mode.
#include <gtest/gtest.h>

#include "Maintenance_Fixture.h"
#include "frmPhaseMaintenance.h"

namespace {

using maintenance_test::Maintenance_Test;

class PhaseWindow : public Maintenance_Test {
protected:
    // The project search without a client chosen opens on the client tree.
    void Pick_Project(QWidget& w, const QString& client, const QString& project) {
        Pick_Under(client, project);
        Click_Back(w, "cmdSearchProject");
    }
    long Phases(const std::string& where) { return Count("SELECT COUNT(*) FROM tblPhases WHERE " + where); }
};

TEST_P(PhaseWindow, ANewPhaseNeedsAProjectAndANameFreeInIt) {
    frmPhaseMaintenance window(session_);
    Open<frmPhaseMaintenance>(window, [&](frmPhaseMaintenance& w) {
        ui::test::Click(Button(w, "cmdNew"));
        ui::test::Type(Box(w, "txtPhase"), " design ");
        w.Tab_Control().Tab(1);
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(), "Please select a project to which this phase applies or make it a global phase.");
        EXPECT_EQ(w.Tab_Control().Tab(), 0);
        EXPECT_EQ(Focused(), "cmdSearchProject");

        // During New a project is taken without a question and the name stays.
        boxes_.Clear();
        Pick_Project(w, "Acme", "Alpha");
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
        EXPECT_EQ(Box(w, "txtPhase").Text(), " design ");
        EXPECT_EQ(Box(w, "txtClient").Text(), "Acme");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(),
                  "This phase already exists in the system for this project.  Please type in a unique phase name.");
        EXPECT_EQ(Focused(), "txtPhase");

        Search_Pick(w, "cmdSearchProject", "Apex");  // the client is chosen now
        boxes_.Clear();
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
        EXPECT_FALSE(w.m_blnNewMode());
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkGlobal").isEnabled()) << "a saved phase's box only shows";
    });
    EXPECT_EQ(Phases("ProjectID = 11"), 1);
    EXPECT_EQ(Text_Of("SELECT Global FROM tblPhases WHERE ProjectID = 11"), "0");
}

TEST_P(PhaseWindow, AGlobalPhaseNeedsANameFreeAmongTheGlobalOnes) {
    frmPhaseMaintenance window(session_);
    Open<frmPhaseMaintenance>(window, [&](frmPhaseMaintenance& w) {
        Pick_Project(w, "Acme", "Alpha");
        ui::test::Click(Button(w, "cmdNew"));
        auto& global = C<ui::CheckBox>(w, "chkGlobal");
        EXPECT_TRUE(global.isEnabled());
        ui::test::Click(global);
        EXPECT_EQ(Box(w, "txtClient").Text(), "");
        EXPECT_EQ(Box(w, "txtProjectName").Text(), "");
        EXPECT_FALSE(Button(w, "cmdSearchClient").isEnabled());
        EXPECT_FALSE(Button(w, "cmdSearchProject").isEnabled());
        EXPECT_EQ(w.m_objPhase()->ProjectID, 0);
        ui::test::Type(Box(w, "txtPhase"), " admin");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(), "This global phase already exists in the system.  Please type in a unique phase name.");
        // A project phase of the name does not block a global one.
        ui::test::Retype(Box(w, "txtPhase"), "Build");
        boxes_.Clear();
        ui::test::Click(Button(w, "cmdOK"));
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
    });
    EXPECT_EQ(Phases("PhaseName = 'Build' AND Global = '1' AND ProjectID = 0"), 1);
}

// New after a global phase was shown: the box is cleared with the record's
// flag, so the phase must get a project; and Global checked then a project
// chosen leaves a project phase under that project.
TEST_P(PhaseWindow, TheGlobalBoxAndTheRecordAgreeFromNewOn) {
    frmPhaseMaintenance window(session_);
    Open<frmPhaseMaintenance>(window, [&](frmPhaseMaintenance& w) {
        Pick_Under("Global Phases", "Admin");
        Click_Back(w, "cmdSearch");
        auto& global = C<ui::CheckBox>(w, "chkGlobal");
        EXPECT_EQ(global.Value(), 1);
        EXPECT_FALSE(global.isEnabled());
        EXPECT_FALSE(Button(w, "cmdSearchProject").isEnabled());

        ui::test::Click(Button(w, "cmdNew"));
        EXPECT_EQ(global.Value(), 0);
        EXPECT_EQ(w.m_objPhase()->GlobalPhase, "0");
        EXPECT_TRUE(Button(w, "cmdSearchProject").isEnabled());
        ui::test::Type(Box(w, "txtPhase"), "Orphan");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(), "Please select a project to which this phase applies or make it a global phase.");

        boxes_.Queue(vb::vbNo);  // closing: drop the new phase
    });
    EXPECT_EQ(Phases("PhaseName = 'Orphan'"), 0) << "nothing saved in between";
}

TEST_P(PhaseWindow, GlobalCheckedThenAProjectChosenSavesAPhaseOfThatProject) {
    frmPhaseMaintenance window(session_);
    Open<frmPhaseMaintenance>(window, [&](frmPhaseMaintenance& w) {
        ui::test::Click(Button(w, "cmdNew"));
        auto& global = C<ui::CheckBox>(w, "chkGlobal");
        ui::test::Click(global);
        ui::test::Click(global);
        EXPECT_TRUE(Button(w, "cmdSearchProject").isEnabled());
        EXPECT_EQ(Box(w, "txtProjectName").Text(), "") << "unchecking leaves the boxes empty";
        ui::test::Click(global);
        ui::test::Type(Box(w, "txtPhase"), "Handover");
        ui::test::Click(global);
        Pick_Project(w, "Beta", "Bridge");
        EXPECT_EQ(w.m_objPhase()->ProjectID, 20);
        EXPECT_EQ(w.m_objPhase()->GlobalPhase, "0");
        ui::test::Click(Button(w, "cmdOK"));
    });
    EXPECT_EQ(Phases("PhaseName = 'Handover' AND ProjectID = 20 AND Global = '0'"), 1);
    EXPECT_EQ(Phases("ProjectID = 0 AND (Global IS NULL OR Global <> '1')"), 0) << "no phase of neither kind";
}

// A phase the search loads after New is a stored phase: a project chosen
// then drops it instead of moving it on screen.
TEST_P(PhaseWindow, APhaseFoundAfterNewEndsNewMode) {
    frmPhaseMaintenance window(session_);
    Open<frmPhaseMaintenance>(window, [&](frmPhaseMaintenance& w) {
        Pick_Project(w, "Acme", "Alpha");
        ui::test::Click(Button(w, "cmdNew"));
        EXPECT_TRUE(w.m_blnNewMode());
        Pick("Design");
        w.cmdSearch_Click();
        EXPECT_FALSE(w.m_blnNewMode());
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkGlobal").isEnabled());
        EXPECT_EQ(w.m_objPhase()->PhaseID, 100);
        Search_Pick(w, "cmdSearchProject", "Apex");
        EXPECT_EQ(w.m_objPhase(), nullptr) << "dropped, not moved";
        EXPECT_EQ(Box(w, "txtPhase").Text(), "");
    });
    EXPECT_EQ(Phases("PhaseID = 100 AND ProjectID = 10"), 1);
}

TEST_P(PhaseWindow, AReadOnlyUserMovesThroughTheHierarchyAndChangesNothing) {
    Permit("frmPhaseMaintenance", 1);
    frmPhaseMaintenance window(session_);
    Open<frmPhaseMaintenance>(window, [&](frmPhaseMaintenance& w) {
        EXPECT_EQ(w.Caption(), "Phase Maintenance (Read Only)");
        EXPECT_FALSE(Button(w, "cmdNew").isEnabled());
        Search_Pick(w, "cmdSearchClient", "Acme");
        Search_Pick(w, "cmdSearchProject", "Alpha");
        Search_Pick(w, "cmdSearch", "Build");
        EXPECT_EQ(Box(w, "txtPhase").Text(), "Build");
        EXPECT_TRUE(Box(w, "txtPhase").Locked());
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkActive").isEnabled());
        EXPECT_FALSE(Button(w, "cmdApply").isEnabled());
        ui::test::Click(Button(w, "cmdCancel"));
    });
    EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
}

INSTANTIATE_TEST_SUITE_P(Engines, PhaseWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
