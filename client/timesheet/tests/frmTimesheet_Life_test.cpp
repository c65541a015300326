// The timesheet window's opening, saving and checks on both engines, driven
// as a user drives it: a resource without weeks gets its first week, a
// default week held by another user gives way to the latest week with its
// lock untouched, two desktops never both get one week, a save the
// database refuses half-way changes nothing and keeps the edits with OK
// and Submit stopped, and the budget and task-complete checks refuse or
// warn as their codes say, a check that fails refusing.
#include <gtest/gtest.h>

#include "TS_Weeks_Fixture.h"
#include "services/core/General.h"
#include "ui/MultiLine_TextBox.h"

namespace {

using ts_test::Long_Param;
using ts_test::Text_Param;
using ts_test::Weeks_Test;
namespace msg = TS_Messages;

class TimesheetLife : public Weeks_Test {
protected:
    void Budget(const char* table, const char* id_column, long id, double charge, double cost, long time,
                const char* indicator) {
        Cn().Execute(std::string("UPDATE ") + table +
                         " SET BudgetCharge = ?, BudgetCost = ?, BudgetTime = ?, BudgetStopIndicator = ? WHERE " +
                         id_column + " = ?",
                     {ts_test::Double_Param(charge), ts_test::Double_Param(cost), Long_Param(time), Text_Param(indicator),
                      Long_Param(id)});
    }
    // Opens W10 and changes its first line's Monday to two hours.
    frmTimesheet& Open_And_Edit() {
        Book_W10();
        frmTimesheet& w = Open_Window();
        Type_Time(0, 1, "2");
        EXPECT_TRUE(w.Updates());
        return w;
    }
};

TEST_P(TimesheetLife, AResourceWithoutWeeksGetsItsFirstWeekCreatedAndLocked) {
    Cn().Execute("DELETE FROM tblTimesheets");
    frmTimesheet& w = Open_Window();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Count("tblTimesheets WHERE ResourceID = 1"), 1);
    const long id = w.TimesheetID();
    EXPECT_NE(id, 0);
    // This week's Monday: the resource names no first-timesheet date.
    EXPECT_EQ(w.Timesheet_Date(), vb::DateSerial(2024, 3, 4));
    EXPECT_TRUE(Locked_By(id, kUser));
    EXPECT_EQ(w.Locked_TimesheetID(), id);
    EXPECT_TRUE(boxes_.Boxes().empty());
    // Closing releases it.
    w.Unload();
    EXPECT_EQ(Value("SELECT Locked FROM tblTimesheets WHERE TimesheetID = ?", {Long_Param(id)}), "0");
}

TEST_P(TimesheetLife, ADefaultWeekHeldByAnotherUserGivesTheMessageOnceAndTheLatestWeek) {
    Last_Opened(5);
    Lock(5, kOther);
    frmTimesheet& w = Open_Window();
    EXPECT_EQ(Prompts(), std::vector<std::string>{msg::kDefault_Locked});
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(w.TimesheetID(), 10);
    EXPECT_TRUE(Locked_By(10, kUser));
    EXPECT_TRUE(Locked_By(5, kOther)) << "the other user's lock is untouched";
    // The week shown is the one recorded for next time.
    EXPECT_EQ(Value("SELECT TimesheetID FROM tblUserLastTimesheet WHERE UserID = 1"), "10");
    w.Unload();
    EXPECT_TRUE(Locked_By(5, kOther));
}

TEST_P(TimesheetLife, WhenTheLatestWeekIsHeldTooTheWindowSaysSoAndCloses) {
    Lock(10, kOther);
    frmTimesheet& w = Open_Window();
    EXPECT_EQ(Prompts(), (std::vector<std::string>{msg::kDefault_Locked, msg::kTarget_Locked}));
    EXPECT_FALSE(w.Loaded());
    EXPECT_TRUE(Locked_By(10, kOther));
    EXPECT_EQ(Count("tblTimesheets WHERE Locked = '1' AND UserID = 1"), 0);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetLife, OfTwoDesktopsOpeningOneWeekOnlyOneGetsIt) {
    frmTimesheet& first = Open_Window();
    ASSERT_EQ(first.TimesheetID(), 10);
    // Carl at another desktop, on a connection of his own, opens the same resource.
    std::shared_ptr<ado::Connection> own = Connection();
    std::shared_ptr<ado::Connection> other = Db().New_Connection();
    General::Use_Connection(other, Kind());
    Log_In(kOther);
    TS_Session carls = session_;
    carls.UserId = kOther;
    carls.Menu_Enabled = {};
    auto second = std::make_unique<frmTimesheet>(carls);
    second->Load();
    EXPECT_FALSE(second->Loaded()) << "the only week it could show is held";
    EXPECT_EQ(second->Locked_TimesheetID(), 0);
    second.reset();
    General::Use_Connection(own, Kind());
    Log_In(kUser);
    EXPECT_TRUE(Locked_By(10, kUser));
    EXPECT_EQ(first.Locked_TimesheetID(), 10);
}

TEST_P(TimesheetLife, ASaveRefusedHalfWayChangesNothingAndKeepsTheEdits) {
    frmTimesheet& w = Open_And_Edit();
    const std::string rows = Stored(10);
    const std::string totals = Running_Totals();
    ts_test::Refuse_Fifth_Insert(Cn(), File_Database());
    Press_Button("cmdApply");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(Ends_With(errors_[0].substr(0, errors_[0].find(':')), ".Save_Timesheet")) << errors_[0];
    EXPECT_EQ(Stored(10), rows);
    EXPECT_EQ(Running_Totals(), totals);
    EXPECT_TRUE(w.Updates());
    EXPECT_TRUE(w.Apply_Failed());
    EXPECT_TRUE(w.cmdApply().isEnabled());
    EXPECT_EQ(Text(0, Day(1)), "02:00") << "the edit stays on screen";

    // OK and Submit stop where they are.
    errors_.clear();
    Press_Button("cmdOK");
    EXPECT_TRUE(w.Loaded());
    Press_Button("cmdSubmit");
    EXPECT_EQ(State_Of(10), 0);
    EXPECT_EQ(errors_.size(), 2u) << "each tried the save once more";
    EXPECT_EQ(Stored(10), rows);
    EXPECT_TRUE(w.Updates());

    // A close answered Yes stays too; No closes without saving.
    boxes_.Queue(vb::vbYes);
    w.close();
    EXPECT_TRUE(w.Loaded());
    boxes_.Queue(vb::vbNo);
    w.close();
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(Stored(10), rows);
}

TEST_P(TimesheetLife, ASaveWritesEveryEntryOfTheWeekAndClearsTheFlags) {
    frmTimesheet& w = Open_And_Edit();
    const std::string totals = Running_Totals();
    Press_Button("cmdApply");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Stored(10), "0/120/;0/60/;0/60/;1/60/;1/60/;1/60/;");
    EXPECT_FALSE(w.Updates());
    EXPECT_FALSE(w.Apply_Failed());
    EXPECT_FALSE(w.cmdApply().isEnabled());
    EXPECT_TRUE(w.cmdSubmit().isEnabled());
    EXPECT_NE(Running_Totals(), totals) << "the budget adjustment is applied with the rows";
    // OK without changes closes at once.
    Press_Button("cmdOK");
    EXPECT_FALSE(w.Loaded());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(TimesheetLife, BudgetWarningsAloneShowOneBoxAndTheWeekIsSaved) {
    Budget("tblClients", "ClientID", 1, 1, 0, 0, "Warn");     // charge: 2
    Budget("tblProjects", "ProjectID", 10, 0, 1, 0, "Warn");  // cost: 6
    Budget("tblTasks", "TaskID", 1000, 0, 0, 1, "Warn");      // time: 10
    frmTimesheet& w = Open_And_Edit();
    Press_Button("cmdApply");
    ASSERT_EQ(boxes_.Count(), 1);
    const std::string& box = boxes_.Last().prompt;
    EXPECT_EQ(box.rfind(std::string(msg::kValidation_Failures) + "\r\n\r\n", 0), 0u) << box;
    EXPECT_EQ(boxes_.Last().buttons & vb::vbExclamation, vb::vbExclamation);
    EXPECT_EQ(Stored(10).substr(0, 7), "0/120/;");
    EXPECT_FALSE(w.Updates());
    EXPECT_FALSE(w.Apply_Failed());
}

TEST_P(TimesheetLife, ARefusingBudgetOrACheckThatFailsRefusesWithNothingWritten) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool box;  // a budget box is shown
    };
    const Case cases[] = {
        {"a time budget that stops", [&] { Budget("tblTasks", "TaskID", 1000, 0, 0, 1, "Stop"); }, true},
        {"a charge budget that stops", [&] { Budget("tblClients", "ClientID", 1, 1, 0, 0, "Stop"); }, true},
        // A task to stop from its completion date that has no date: the check fails.
        {"a failing task-complete check",
         [&] { Cn().Execute("UPDATE tblTasks SET TaskComplete = 1, StopIndicator = 'Future', TaskCompleteDate = NULL WHERE TaskID = 1000"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cn().Execute("DELETE FROM tblTimesheetData");
        Cn().Execute("UPDATE tblTasks SET BudgetTime = NULL, BudgetStopIndicator = NULL, TaskComplete = 0");
        Cn().Execute("UPDATE tblClients SET BudgetCharge = NULL, BudgetStopIndicator = NULL");
        c.arrange();
        boxes_.Clear();
        errors_.clear();
        frmTimesheet& w = Open_And_Edit();
        const std::string rows = Stored(10);
        const std::string totals = Running_Totals();
        Press_Button("cmdApply");
        EXPECT_EQ(Stored(10), rows);
        EXPECT_EQ(Running_Totals(), totals);
        EXPECT_TRUE(w.Updates());
        EXPECT_TRUE(w.Apply_Failed());
        if (c.box) {
            ASSERT_EQ(boxes_.Count(), 1);
            EXPECT_EQ(boxes_.Last().prompt.rfind(msg::kValidation_Failures, 0), 0u);
        } else {
            EXPECT_EQ(errors_.size(), 1u) << "the failure is shown";
        }
        boxes_.Queue(vb::vbNo);
        w.Unload_For(ui::vbFormControlMenu);
        ASSERT_FALSE(w.Loaded());
    }
}

TEST_P(TimesheetLife, CancelAsksAboutChangesAndOnlyNoOrASaveLetsItClose) {
    frmTimesheet& w = Open_And_Edit();
    boxes_.Queue(vb::vbCancel);
    Press_Button("cmdCancel");
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(boxes_.Last().prompt, "Do you wish to save the changes you have made?");
    boxes_.Queue(vb::vbYes);
    Press_Button("cmdCancel");
    EXPECT_FALSE(w.Loaded());
    EXPECT_EQ(Stored(10).substr(0, 7), "0/120/;");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_P(TimesheetLife, AReadOnlyWindowSavesNothing) {
    Cn().Execute("DELETE FROM tblFormPermissions");
    Grant_Form(1);
    Book_W10();
    frmTimesheet& w = Open_Window();
    ASSERT_TRUE(w.ReadOnly());
    const std::string rows = Stored(10);
    w.cmdApply_Click();
    EXPECT_EQ(Stored(10), rows);
    EXPECT_FALSE(w.Apply_Failed());
    EXPECT_TRUE(Locked_By(10, kUser)) << "the lock is held while the window is read-only";
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetLife, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
