// The MsgBox hook: the responder answers and records, nests, and puts the
// previous handler back; without one the default button answers.
#include <gtest/gtest.h>

#include "vb/MsgBox.h"

using namespace vb;

TEST(MsgBox, ResponderAnswersAndRecords) {
    MsgBox_Responder responder({vbNo});
    EXPECT_EQ(MsgBox("Save?", vbYesNoCancel + vbQuestion, "Hourvane"), vbNo);
    EXPECT_EQ(MsgBox("Done."), vbOK);  // queue empty: the default button
    ASSERT_EQ(responder.Count(), 2);
    EXPECT_EQ(responder.Boxes()[0].prompt, "Save?");
    EXPECT_EQ(responder.Boxes()[0].buttons, vbYesNoCancel + vbQuestion);
    EXPECT_EQ(responder.Boxes()[0].title, "Hourvane");
    EXPECT_EQ(responder.Last().prompt, "Done.");
}

TEST(MsgBox, NestedRespondersRestoreThePrevious) {
    MsgBox_Responder outer;
    {
        MsgBox_Responder inner({vbCancel});
        EXPECT_EQ(MsgBox("inner", vbOKCancel), vbCancel);
        EXPECT_EQ(inner.Count(), 1);
    }
    MsgBox("outer");
    EXPECT_EQ(outer.Count(), 1);
    EXPECT_EQ(outer.Last().prompt, "outer");
}

TEST(MsgBox, DefaultButtons) {
    struct Case {
        int buttons;
        int expected;
    } cases[] = {
        {vbOKOnly, vbOK},
        {vbYesNo, vbYes},
        {vbYesNo + vbDefaultButton2, vbNo},
        {vbYesNoCancel + vbDefaultButton3 + vbExclamation, vbCancel},
        {vbAbortRetryIgnore + vbDefaultButton2, vbRetry},
        {vbRetryCancel + vbCritical, vbRetry},
        {vbOKCancel + vbDefaultButton3, vbOK},  // no third button: the first
    };
    for (const Case& c : cases) EXPECT_EQ(MsgBox_Default_Answer(c.buttons), c.expected) << c.buttons;
    // With no handler the box goes to stderr and the default answers.
    const MsgBox_Handler previous = Set_MsgBox_Handler(nullptr);
    EXPECT_EQ(MsgBox("no handler", vbYesNo + vbDefaultButton2), vbNo);
    Set_MsgBox_Handler(previous);
}
