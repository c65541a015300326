// The resource window driven as a user would, on both engines: read-only
// opening, New and its first week, validation, the sign-off chains and the
// links they write, the default task, the keyboard layout of the tabs, and
// the audit capture.
#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "Resources_Fixture.h"
#include "Resources_Windows.h"
#include "Window_Catalog.h"
#include "frmResourceMaintenance.h"
#include "services/core/colAuditTrailEvents.h"
#include "testkit/Clock_Scope.h"
#include "ui/CheckBox.h"
#include "ui/ImageCombo.h"
#include "ui/MultiLine_TextBox.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "vb/Date.h"
#include "vb/Format.h"

namespace resources_test {
namespace {

using ui::test::Click;
using ui::test::Control;
using ui::test::Retype;

// Keeps one window for each test and finds its controls by name, so Open or Open_Showing must come
// before the other helpers.
class Resource_Window : public Resources_Test {
protected:
    void TearDown() override {
        // Without this the window would be destroyed with the fixture, after the base's TearDown.
        Close(window_);
        Resources_Test::TearDown();
    }

    frmResourceMaintenance& Open() {
        window_ = Open_Window<frmResourceMaintenance>();
        return *window_;
    }
    // Queues the resource and then clicks, so the record arrives through the window's own search
    // and loading, as it would for a user.
    frmResourceMaintenance& Open_Showing(long resource) {
        Open();
        Queue_Resource(resource);
        Click(Button("cmdSearch"));
        return *window_;
    }

    QPushButton& Button(const char* name) { return Control<QPushButton>(*window_, name); }
    ui::TextBox& Box(const char* name) { return Control<ui::TextBox>(*window_, name); }
    QLabel& Label(const char* name) { return Control<QLabel>(*window_, name); }
    ui::SSTab& Tabs() { return Control<ui::SSTab>(*window_, "tabResource"); }
    void Show_Tab(int tab) { Tabs().Tab(tab); }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    // An empty name means that no widget has the focus, so a comparison fails cleanly and nothing
    // reads through a null pointer.
    QString Focus_Name() const { return Focus() ? Focus()->objectName() : QString(); }
    // Which of the four find buttons of a chain are enabled ("1000" and so on).
    QString Chain_State(const char* prefix) {
        QString state;
        for (int level = 1; level <= 4; ++level)
            state += Button((std::string(prefix) + std::to_string(level)).c_str()).isEnabled() ? '1' : '0';
        return state;
    }
    // Counts the rows and does not just ask whether there is one, so a link written twice shows as
    // 2.
    long Links(long user, long resource) {
        return Count("tblUserResources WHERE UserId = ? AND ResourceId = ?", {Long_Param(user), Long_Param(resource)});
    }

    std::unique_ptr<frmResourceMaintenance> window_;
};

TEST_P(Resource_Window, ReadOnlyUserCanOpenEveryTabButChangeNothing) {
    Add_Resource(3, "Cy Chain");
    // Written straight to the table before the window opens. With an approver at level 1, a user
    // with full rights would find the buttons of levels 1 and 2 enabled.
    Cn().Execute("UPDATE tblResources SET TimeSheetSignOff1 = 2 WHERE ResourceId = 3");
    Act_As(kReader, "reader");
    frmResourceMaintenance& w = Open_Showing(3);
    EXPECT_EQ(w.Caption(), "Resource Maintenance (Read Only)");
    EXPECT_FALSE(Button("cmdNewResource").isEnabled());
    for (const char* name : {"cmdSearch", "cmdOK", "cmdClose"}) EXPECT_TRUE(Button(name).isEnabled()) << name;
    EXPECT_EQ(Box("txtResourceName").text(), "Cy Chain");
    // All seven tabs are enabled because a record is shown. Each is also opened, to see that the
    // window really goes there.
    for (int tab = 0; tab < 7; ++tab) {
        EXPECT_TRUE(Tabs().TabEnabled(tab)) << tab;
        Show_Tab(tab);
        EXPECT_EQ(Tabs().Tab(), tab);
    }
    // The enabling rule opens nothing, though level 1 holds an approver.
    Show_Tab(5);
    EXPECT_EQ(Chain_State("cmdFindTSSignOff"), "0000");
    EXPECT_EQ(Chain_State("cmdFindExSignOff"), "0000");
    for (const char* name : {"cmdFindTSSignOffAdmin", "cmdClearTS_SignOffs", "cmdClearExpenses_Signoffs",
                             "cmdProjectSearch", "cmdClearDefaults"})
        EXPECT_FALSE(Button(name).isEnabled()) << name;
    for (const char* name : {"txtResourceName", "txtResourceID", "txtPostcode", "txtEmail"})
        EXPECT_TRUE(Box(name).isReadOnly()) << name;
    EXPECT_TRUE(Control<ui::MultiLine_TextBox>(w, "txtNotes").isReadOnly());
    EXPECT_FALSE(Control<ui::CheckBox>(w, "chkActive").isEnabled());
    EXPECT_FALSE(Control<ui::ImageCombo>(w, "imgcboResourceGroup").isEnabled());
    // The name box is on the General tab, so that tab is brought to the front before typing into
    // it.
    Show_Tab(0);
    ui::test::Type(Box("txtResourceName"), "X");
    EXPECT_EQ(Box("txtResourceName").text(), "Cy Chain");
    EXPECT_FALSE(w.DataChanged());
}

TEST_P(Resource_Window, OpeningForEditingLeavesOnlyTheGeneralTabUntilARecordIsShown) {
    Open();
    EXPECT_EQ(window_->Caption(), "Resource Maintenance");
    EXPECT_FALSE(Box("txtResourceName").isEnabled());
    // Tabs 1 to 6 stay closed until there is a record, and the name box on tab 0 is disabled too.
    // What remains is to search or to start a new resource.
    for (int tab = 1; tab < 7; ++tab) EXPECT_FALSE(Tabs().TabEnabled(tab)) << tab;
    EXPECT_TRUE(Button("cmdNewResource").isEnabled());
    EXPECT_FALSE(Button("cmdApply").isEnabled());
}

TEST_P(Resource_Window, NewOnASaturdaySavesUnderTheNextIdWithItsMonday) {
    // 15 June 2024 is a Saturday, so the first week starts on Monday the 10th. The clock is fixed
    // before New is clicked, because New works out the date.
    hv::test::Clock_Scope clock(vb::DateTime(2024, 6, 15, 16, 30));
    Open();
    Click(Button("cmdNewResource"));
    EXPECT_EQ(Box("txtFirstWeek").text(), "10/06/2024");
    ASSERT_TRUE(Audit::Pending_Events());
    EXPECT_EQ(Audit::Pending_Events()->Item(1)->Description, "New Resource");
    // Search and New stay disabled until the new record is saved, so it cannot be replaced by
    // another one halfway.
    EXPECT_FALSE(Button("cmdSearch").isEnabled());
    EXPECT_FALSE(Button("cmdNewResource").isEnabled());
    EXPECT_EQ(Focus_Name(), "txtResourceName");
    EXPECT_TRUE(Control<ui::CheckBox>(*window_, "chkActive").Value() == ui::vbChecked);
    EXPECT_TRUE(Control<ui::CheckBox>(*window_, "chkHuman").Value() == ui::vbChecked);
    ui::test::Type(Box("txtResourceName"), "Cara Cole");
    EXPECT_TRUE(Button("cmdApply").isEnabled());
    Click(Button("cmdApply"));
    // The first error is read just when the check fails, and then the list is not empty.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
    EXPECT_EQ(window_->Held_Resource()->ResourceID, 3);
    EXPECT_EQ(Rows("SELECT ResourceName, Active, HumanResource FROM tblResources WHERE ResourceId = 3"),
              "Cara Cole/1/1;");
    // The clock stood at 16:30, but the stored first timesheet has no time of day. A time left in
    // it would make it differ from the plain date of the week.
    EXPECT_EQ(vb::Format(vb::Variant(gobjSystemManager->Resource_Get(3)->FirstTimesheet), "dd/mm/yyyy hh:nn"),
              "10/06/2024 00:00");
    const auto pending = Audit::Pending_Events();
    ASSERT_TRUE(pending && pending->Count() > 0);
    // After the save the snapshot is taken again and described by the new id, in place of "New
    // Resource".
    EXPECT_EQ(pending->Item(1)->Description, "Resource ID:3");
    EXPECT_TRUE(Button("cmdSearch").isEnabled());
    EXPECT_TRUE(Button("cmdNewResource").isEnabled());
    EXPECT_FALSE(window_->NewRecord());
}

TEST_P(Resource_Window, NewTakesTheMondayOfTheWeekOrTheSundayItself) {
    // The week's Monday; a Sunday is its own first week.
    const struct {
        int day;
        int first;
    } cases[] = {{16, 16}, {17, 17}, {15, 10}, {19, 17}};
    hv::test::Clock_Scope clock(vb::DateSerial(2024, 6, 1));
    Open();
    for (const auto& c : cases) {
        clock.Set(vb::DateTime(2024, 6, c.day, 9, 0));
        Click(Button("cmdNewResource"));
        // The day is padded with a zero to two digits, to match the format of the box.
        EXPECT_EQ(Box("txtFirstWeek").text(), QString("%1/06/2024").arg(c.first, 2, 10, QChar('0'))) << c.day;
        EXPECT_EQ(window_->Held_Resource()->FirstTimesheet, vb::DateSerial(2024, 6, c.first));
        // Let New run again: the window allows it only after a save.
        Button("cmdNewResource").setEnabled(true);
    }
}

TEST_P(Resource_Window, ValidationRefusesInOrderWithTheFocusOnTheBoxToMend) {
    gobjSystemOptions->ResourceIdsMandatory = true;
    gobjSystemOptions->ResourceIdsUnique = true;
    // An empty reference on resource 2 gives the third case its duplicate: once references need
    // not be filled in, the new resource's empty one collides with it.
    Cn().Execute("UPDATE tblResources SET Id = '' WHERE ResourceId = 2");
    const struct {
        const char* name;
        const char* reference;
        bool mandatory;
        const char* message;
        const char* focus;
    } cases[] = {
        {"   ", "R1", true, "Please type in a name for this resource.", "txtResourceName"},
        {"Dee", "", true, "Please type in a reference for this resource.", "txtResourceID"},
        {"Dee", "", false, "This Resource Ref already exists in the system.  Please type in a unique Resource Ref.",
         "txtResourceID"},
    };
    Open();
    Click(Button("cmdNewResource"));
    for (const auto& c : cases) {
        // Set for each case, since the last one has to get past the mandatory check to reach the
        // check for duplicates.
        gobjSystemOptions->ResourceIdsMandatory = c.mandatory;
        Retype(Box("txtResourceName"), c.name);
        Retype(Box("txtResourceID"), c.reference);
        // Sets the box to empty directly, so the two cases without a reference do not depend on
        // what Retype does with nothing to type.
        if (std::string(c.reference).empty()) Box("txtResourceID").Text({});
        // Starts from another tab, so that finding tab 0 in front afterwards proves that the
        // refusal switched to it. The box could not take the focus on a hidden tab.
        Show_Tab(3);
        // Boxes add up from case to case, so the count of one below needs a fresh start.
        boxes_.Clear();
        Click(Button("cmdApply"));
        ASSERT_EQ(boxes_.Count(), 1) << c.message;
        EXPECT_EQ(boxes_.Last().prompt, c.message);
        EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation | vb::vbOKOnly);
        EXPECT_EQ(Tabs().Tab(), 0);
        EXPECT_EQ(Focus_Name(), c.focus) << c.message;
        // The two resources of the base are still the only ones, so no refused try has written a
        // row.
        EXPECT_EQ(Count("tblResources"), 2);
    }
    // A reference of blanks passes the mandatory check (only no characters fail).
    gobjSystemOptions->ResourceIdsMandatory = true;
    // With unique references off, the blanks are judged by the mandatory check alone. The name is
    // still Dee from the last case.
    gobjSystemOptions->ResourceIdsUnique = false;
    Retype(Box("txtResourceID"), "  ");
    boxes_.Clear();
    Click(Button("cmdApply"));
    EXPECT_EQ(boxes_.Count(), 0) << Prompts().front();
    EXPECT_EQ(Count("tblResources"), 3);
}

TEST_P(Resource_Window, EmptyChainOpensOneLevelAtATimeAndResetStoresZero) {
    Open_Showing(2);
    Show_Tab(5);
    // A level can be filled when the one before it is, so an empty chain offers level 1 alone.
    // Choosing an approver there turns "1000" into "1100".
    EXPECT_EQ(Chain_State("cmdFindTSSignOff"), "1000");
    EXPECT_TRUE(Button("cmdFindTSSignOffAdmin").isEnabled());
    const char* opened[] = {"1100", "1110", "1111"};
    for (int level = 1; level <= 3; ++level) {
        Queue_User(kAnn, "ann");
        // The same approver may stand at several levels, so ann can be picked three times. The
        // state is read after each pick, not after a save.
        Click(Button(("cmdFindTSSignOff" + std::to_string(level)).c_str()));
        EXPECT_EQ(Chain_State("cmdFindTSSignOff"), opened[level - 1]) << level;
        EXPECT_EQ(Box(("txtTSSignOff" + std::to_string(level)).c_str()).text(), "ann");
    }
    Queue_User(kBob, "bob");
    Click(Button("cmdFindTSSignOffAdmin"));
    Click(Button("cmdApply"));
    // Ann is user 2 and bob is user 3. Level 4 was open but not filled, and is stored as 0.
    EXPECT_EQ(Rows("SELECT TimeSheetSignOff1, TimeSheetSignOff2, TimeSheetSignOff3, TimeSheetSignOff4, "
                   "TimeSheetSignOffAdmin FROM tblResources WHERE ResourceId = 2"),
              "2/2/2/0/3;");
    EXPECT_EQ(asked_.back(), "user 1");  // active users only

    Click(Button("cmdClearTS_SignOffs"));
    // Reset empties the sign-off administrator along with the four levels, and the chain offers
    // level 1 again.
    EXPECT_EQ(Chain_State("cmdFindTSSignOff"), "1000");
    EXPECT_EQ(Box("txtTSSignOffAdmin").text(), "");
    Click(Button("cmdApply"));
    EXPECT_EQ(Rows("SELECT TimeSheetSignOff1, TimeSheetSignOff2, TimeSheetSignOff3, TimeSheetSignOff4, "
                   "TimeSheetSignOffAdmin FROM tblResources WHERE ResourceId = 2"),
              "0/0/0/0/0;");
    // Reset of a blank chain marks nothing.
    Click(Button("cmdClearTS_SignOffs"));
    // The save before this cleared the change flag, and a second reset finds nothing to empty, so
    // the flag stays clear.
    EXPECT_FALSE(window_->DataChanged());
}

TEST_P(Resource_Window, ApproverOfASavedResourceIsLinkedOnceAndOnlyWhenNeeded) {
    Insert("tblUserResourceGroups", {{"UserId", kBob}, {"GroupId", 1L}});  // bob may act for Ann through her group
    Open_Showing(1);
    Show_Tab(4);
    Queue_User(kAnn, "ann");
    Click(Button("cmdFindExSignOff1"));
    // The link is written as soon as the approver is picked, before any save of the resource.
    EXPECT_EQ(Links(kAnn, 1), 1);
    Queue_User(kAnn, "ann");
    Click(Button("cmdFindExSignOff2"));
    // Ann already has the link from level 1, so picking her again adds none.
    EXPECT_EQ(Links(kAnn, 1), 1);
    Queue_User(kBob, "bob");
    Click(Button("cmdFindExSignOff3"));
    // Bob reaches resource 1 through group 1, so he needs no link of his own.
    EXPECT_EQ(Links(kBob, 1), 0);
    // A cancelled search changes nothing.
    Queue_Cancel_User();
    Click(Button("cmdFindExSignOff4"));
    EXPECT_EQ(Box("txtExSignOff4").text(), "");
    // Leaving without saving keeps the link but not the approvers.
    boxes_.Queue(vb::vbNo);
    window_->Unload();
    // The link was stored when ann was picked, so giving up the record's changes does not take it
    // back. The approver was held in the record alone and is still 0 in the table.
    EXPECT_EQ(Links(kAnn, 1), 1);
    EXPECT_EQ(Rows("SELECT ExpenseSignOff1 FROM tblResources WHERE ResourceId = 1"), "0;");
}

TEST_P(Resource_Window, ApproverOfANewResourceIsLinkedRightAfterItsFirstSave) {
    Open();
    Click(Button("cmdNewResource"));
    Retype(Box("txtResourceName"), "Dee Dunn");
    Show_Tab(5);
    Queue_User(kAnn, "ann");
    Click(Button("cmdFindTSSignOff1"));
    Queue_User(kAnn, "ann");
    Click(Button("cmdFindTSSignOff2"));
    Queue_User(kAdmin, "admin");  // the administrator gets the new resource with the save
    Click(Button("cmdFindTSSignOffAdmin"));
    // Before the first save the resource has no id. A link written now would point to resource 0,
    // so the window has to hold it back.
    EXPECT_EQ(Count("tblUserResources WHERE ResourceId = 0"), 0);
    EXPECT_EQ(Count("tblUserResources"), 0);
    Click(Button("cmdApply"));
    ASSERT_EQ(window_->Held_Resource()->ResourceID, 3);
    // Ann was picked at two levels but gets one link, and it carries the new id 3.
    EXPECT_EQ(Links(kAnn, 3), 1);
    EXPECT_EQ(Links(kAdmin, 3), 1);
    EXPECT_EQ(Count("tblUserResources"), 2);
    // A later save writes nothing more.
    Show_Tab(0);
    // An edit is needed so that Apply has something to save. The approvers are still on the
    // record, but their links exist by now, so the count stays at 2.
    Retype(Box("txtResourceID"), "D1");
    Show_Tab(5);
    Click(Button("cmdApply"));
    EXPECT_EQ(Count("tblUserResources"), 2);
}

// Picks a global phase, then a task of project 10, then project 11. Each choice has to replace
// those parts of the default that do not go with it.
TEST_P(Resource_Window, DefaultTaskFollowsGlobalAndProjectBoundChoices) {
    Open_Showing(1);
    Show_Tab(6);
    auto phase = std::make_shared<clsPhase>();
    phase->PhaseID = 900;
    phase->GlobalPhase = "1";
    phase->PhaseName = "Admin";
    phases_.push_back(phase);
    // The picked phase is global and belongs to no project, so it can be chosen before there is a
    // default project.
    Click(Button("cmdPhaseSearch"));
    auto task = std::make_shared<clsTask>();
    task->TaskID = 1000;
    task->PhaseID = 100;
    task->ProjectID = 10;
    task->ClientID = 1;
    task->GlobalTask = "0";
    task->TaskName = "Draw";
    task->PhaseName = "Design";
    task->ProjectName = "Alpha";
    tasks_.push_back(task);
    // One task fills in the rest: its own project and phase are shown, and Design takes the place
    // of the global phase Admin.
    Click(Button("cmdTaskSearch"));
    EXPECT_EQ(Box("txtProject").text(), "Alpha");
    EXPECT_EQ(Box("txtPhase").text(), "Design");
    // Another project drops the project's own phase and task.
    auto project = std::make_shared<clsProject>();
    project->ProjectID = 11;
    project->ClientID = 1;
    project->ProjectName = "Apex";
    projects_.push_back(project);
    Click(Button("cmdProjectSearch"));
    EXPECT_EQ(asked_.back(), "project 0 1");
    // Phase 100 and task 1000 belong to project 10. Kept, they would leave a default whose parts
    // do not belong together, so both are emptied and stored as 0.
    EXPECT_EQ(Box("txtPhase").text(), "");
    EXPECT_EQ(Box("txtTask").text(), "");
    const clsResource& r = *window_->Held_Resource();
    EXPECT_EQ(r.Default_ProjectID, 11);
    EXPECT_EQ(r.Default_PhaseID, 0);
    EXPECT_EQ(r.Default_GlobalTask, "0");
    Click(Button("cmdApply"));
    EXPECT_EQ(Rows("SELECT Default_ClientID, Default_ProjectID, Default_PhaseID, Default_TaskID FROM tblResources "
                   "WHERE ResourceId = 1"),
              "1/11/0/0;");
    Click(Button("cmdClearDefaults"));
    Click(Button("cmdApply"));
    // The reset sets the project to 0 but keeps client 1.
    EXPECT_EQ(Rows("SELECT Default_ClientID, Default_ProjectID FROM tblResources WHERE ResourceId = 1"), "1/0;");
}

TEST_P(Resource_Window, TabFromThePostcodeReachesTheWindowButtonsAndNothingOfTheGeneralTab) {
    Open_Showing(1);
    Show_Tab(1);
    Box("txtPostcode").setFocus();
    // The key is sent to whichever widget has the focus, as a real keyboard would do.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(Focus_Name(), "cmdNewResource");
    // Round the whole chain back to the postcode: nothing of the General tab.
    QStringList walked;
    // The limit of 30 steps ends the walk if the focus never gets back to the postcode. The check
    // after the loop then fails and lists the controls visited.
    for (int step = 0; step < 30 && Focus_Name() != "txtPostcode"; ++step) {
        walked << Focus_Name();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(Focus_Name(), "txtPostcode") << walked.join(",").toStdString();
    for (const char* general : {"txtGrade", "txtResourceName", "cmdSearch", "chkActive", "imgcboTitle"})
        EXPECT_FALSE(walked.contains(general)) << general;
    // Apply is not in the walk because nothing has been changed and the button is disabled, so Tab
    // goes from New to OK.
    EXPECT_EQ(walked.mid(0, 3), QStringList({"cmdNewResource", "cmdOK", "cmdClose"}));
}

// Several tabs use the same letters: D for the grade and the sign-off administrator, E for two
// Reset buttons. If a hidden tab kept its mark, one key would stand for two controls.
TEST_P(Resource_Window, OnlyTheShownTabCarriesAccessKeys) {
    Open_Showing(1);
    EXPECT_EQ(Label("lblGrade").text(), "Gra&de:");
    // The label has no focus of its own, so its access key passes the focus to the box beside it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(Focus_Name(), "txtGrade");
    Show_Tab(5);
    EXPECT_EQ(Label("lblGrade").text(), "Grade:");
    EXPECT_EQ(Label("lblTS_SignOffAdmin").text(), "SignOff A&dmin:");
    EXPECT_EQ(Button("cmdClearTS_SignOffs").text(), "R&eset");
    EXPECT_EQ(Control<ui::CheckBox>(*window_, "chkActive").text(), "Active:");
    Show_Tab(6);
    EXPECT_EQ(Button("cmdClearDefaults").text(), "R&eset");
    Show_Tab(1);
    // Tab 6 is hidden again, so its button loses the mark it had a moment ago, while the labels of
    // tab 1 gain theirs.
    EXPECT_EQ(Button("cmdClearDefaults").text(), "Reset");
    EXPECT_EQ(Label("lblPostcode").text(), "&Postcode:");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Focus_Name(), "txtPostcode");
}

TEST_P(Resource_Window, AnErrorWhileShowingARecordLeavesLaterEditsWorking) {
    // No group has the id 99, so filling in the group fails while the record is being loaded.
    Cn().Execute("UPDATE tblResources SET ResourceGroupId = 99 WHERE ResourceId = 2");
    Open_Showing(2);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("..m_Load_Resource_Details"), std::string::npos) << Errors().front();
    // The loading flag has to be cleared on the error path too. Left set, it would make the window
    // take the user's typing for its own filling, and the edit below would not be noticed.
    EXPECT_FALSE(window_->Loading());
    ui::test::Type(Box("txtResourceName"), "!");
    EXPECT_TRUE(window_->DataChanged());
    // The typed character reaches the held record as well as the box, so a save would include it.
    EXPECT_EQ(vb::Text(window_->Held_Resource()->ResourceName), "Bob Baker!");
}

TEST_P(Resource_Window, PostcodeLettersBecomeCapitals) {
    Open_Showing(1);
    Show_Tab(1);
    // Digits, the blank and the hyphen pass unchanged, and just the letters are raised. The held
    // record gets the same text as the box.
    ui::test::Type(Box("txtPostcode"), "ab1 2cd-x");
    EXPECT_EQ(Box("txtPostcode").text(), "AB1 2CD-X");
    EXPECT_EQ(vb::Text(window_->Held_Resource()->Postcode), "AB1 2CD-X");
}

TEST_P(Resource_Window, ACancelledCloseKeepsTheSnapshotForTheEditsThatFollow) {
    Open_Showing(2);
    ASSERT_TRUE(Audit::Pending_Events());
    ui::test::Type(Box("txtJobTitle"), "Clerk");
    boxes_.Queue(vb::vbCancel);
    // Cancel makes Unload return false and leaves the window open, so the snapshot has to stay for
    // the next save.
    EXPECT_FALSE(window_->Unload());
    EXPECT_TRUE(window_->Loaded());
    ASSERT_TRUE(Audit::Pending_Events());
    EXPECT_EQ(Count("tblAuditTrail"), 0);
    Retype(Box("txtJobTitle"), "Chief Clerk");
    Click(Button("cmdOK"));
    EXPECT_FALSE(window_->Loaded());
    // One event goes from the stored empty value to the last text, with nothing between the first
    // two slashes. Clerk was never saved, so it does not appear.
    EXPECT_EQ(Rows("SELECT ControlName, Original_Value, New_Value, ActionDetail FROM tblAuditTrail WHERE "
                   "FormName = 'frmResourceMaintenance'"),
              "txtJobTitle//Chief Clerk/Resource ID:2;");
}

TEST_P(Resource_Window, GroupListMarksInactiveGroupsAndShowsTheRecordsGroup) {
    Open_Showing(1);
    auto& groups = Control<ui::ImageCombo>(*window_, "imgcboResourceGroup");
    ASSERT_EQ(groups.Count(), 2);
    EXPECT_EQ(groups.Item(2).Text, "Retired(Inactive)");
    EXPECT_EQ(groups.Text(), "Builders");
    // The key is "X" and the group's id, so this picks group 2. An inactive group can still be
    // chosen and stored.
    groups.Select(QStringLiteral("X2"));
    Click(Button("cmdApply"));
    EXPECT_EQ(Rows("SELECT ResourceGroupId FROM tblResources WHERE ResourceId = 1"), "2;");
    boxes_.Queue(vb::vbNo);
    Queue_Resource(2);
    Click(Button("cmdSearch"));
    // Resource 2 has no group to show. The selection is cleared, so the group of the record before
    // does not seem to be its own.
    EXPECT_FALSE(groups.Has_Selection());
}

// The main window's three commands open these windows by name.
TEST(Resources_Windows, TheMaintenanceCommandsFindTheirWindows) {
    // Create finds a window by its registered name, so the registration has to come first.
    Resources_Windows::Register();
    Client_Session session;
    for (const char* name : {"frmResourceMaintenance", "frmResourceGrpMaintenance", "frmResourceAssignment"}) {
        std::unique_ptr<ui::Form> window = Window_Catalog::Create(name, session);
        ASSERT_TRUE(window) << name;
        EXPECT_EQ(window->objectName().toStdString(), name);
    }
    // The catalogue is shared and not owned by this test, so it is emptied for the tests that run
    // after it.
    Window_Catalog::Clear();
}

// Covers the TEST_P cases. The catalogue test above needs no database and runs once without an
// engine.
INSTANTIATE_TEST_SUITE_P(Engines, Resource_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
}  // namespace resources_test
