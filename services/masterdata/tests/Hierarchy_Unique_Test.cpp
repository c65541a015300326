// The name checks of the maintenance windows and the phase's global flag,
// on both engines.  Is_Client_Unique answers "free", the others "taken".
#include <gtest/gtest.h>

#include "Masterdata_Fixture.h"

namespace {

// Asks the name checks about a small fixed tree of two clients, each with a project, plus a global
// phase and a global task. Despite their like names the checks answer in opposite senses, so the
// expected values must be read with that in mind: true is free for a client and taken for the
// rest.
class Hierarchy_Unique : public masterdata_test::Hierarchy_Test {
protected:
    void SetUp() override {
        Hierarchy_Test::SetUp();
        // Needed because a skip or fatal failure in the base SetUp does not stop this function.
        if (IsSkipped() || HasFatalFailure()) return;
        // Stored with a blank at the end, as Roof below is with one in front, so the checks must
        // ignore blanks in the stored name and not only in the one asked about.
        Add_Client(1, "ACME ");
        Add_Client(2, "Bravo");
        Add_Project(10, 1, " Roof");
        Add_Project(20, 2, "Wall");
        Add_Phase(100, 10, "Design");
        Add_Phase(5, 0, "Admin", "1");
        Add_Task(1000, 100, "Sketch");
        Add_Task(50, 0, "Meetings", "1");
    }
};

TEST_P(Hierarchy_Unique, ClientNameIsFreeUnlessAnotherClientHasIt) {
    // The second argument is the client to leave out of the comparison, and 0 leaves out none.
    EXPECT_FALSE(Sm().Is_Client_Unique("acme", 0));
    EXPECT_TRUE(Sm().Is_Client_Unique("acme", 1));  // its own row does not count
    EXPECT_FALSE(Sm().Is_Client_Unique(" Acme ", 2));
    // Blanks inside a name do count.
    EXPECT_TRUE(Sm().Is_Client_Unique("Ac me", 0));
}

TEST_P(Hierarchy_Unique, TheOtherChecksAnswerTakenWithinTheirParent) {
    struct Case {
        const char* what;
        bool result;
        bool expected;
    };
    // The calls run while the list is built, before the loop compares anything. ADMIN without a
    // project is looked for under project 0, where the global phase sits, so it is taken. The two
    // global checks differ in reach: a project's phase does not block a global phase name, but a
    // phase's task does block a global task name.
    const std::vector<Case> cases = {
        {"project of its client, stored with a blank", Sm().Is_Project_Unique("ROOF", 1), true},
        {"project of another client", Sm().Is_Project_Unique("roof", 2), false},
        {"phase of its project", Sm().Is_Phase_Unique(" design", 10), true},
        {"phase of another project", Sm().Is_Phase_Unique("design", 20), false},
        {"phase without a project compares with project 0", Sm().Is_Phase_Unique("ADMIN"), true},
        {"global phase", Sm().Is_GlobalPhase_Unique("admin").Bool(), true},
        {"a project's phase is no global phase", Sm().Is_GlobalPhase_Unique("Design").Bool(), false},
        {"task of its phase", Sm().Is_Task_Unique("SKETCH", 10, 100, 1), true},
        {"task of another phase", Sm().Is_Task_Unique("Sketch", 10, 101, 1), false},
        {"global task name taken by a phase's task", Sm().Is_GlobalTask_Unique("sketch"), true},
        {"global task name taken by a global task", Sm().Is_GlobalTask_Unique(" meetings "), true},
        {"global task name free", Sm().Is_GlobalTask_Unique("Lunch"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST_P(Hierarchy_Unique, APhaseIsGlobalWhenItsFlagReadsAsANumberOtherThanZero) {
    EXPECT_TRUE(Sm().Is_Phase_Global(5));
    EXPECT_FALSE(Sm().Is_Phase_Global(100));
    // No such phase: the answer is false and not an error, as it is for the NULL flag below.
    EXPECT_FALSE(Sm().Is_Phase_Global(999));
    Cn().Execute("UPDATE tblPhases SET Global = NULL WHERE PhaseID = 100");
    EXPECT_FALSE(Sm().Is_Phase_Global(100));
}

TEST_P(Hierarchy_Unique, AFailingCheckNamesItsMember) {
    // Without a connection the check fails with object not set, and the error must carry the name
    // of the member called.
    General::Drop_Connection();
    const vb::Error e = Error_Of([&] { Sm().Is_Task_Unique("x", 1, 1, 1); });
    EXPECT_EQ(e.number, vb::vbErrObjectNotSet);
    EXPECT_TRUE(Ends_With(e.source, "..clsSystemManager..Is_Task_Unique")) << e.source;
}

INSTANTIATE_TEST_SUITE_P(Engines, Hierarchy_Unique, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
