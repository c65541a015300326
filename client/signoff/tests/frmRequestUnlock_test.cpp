// The unlock request window on both engines: the warning before a
// recipient is chosen, the request's message, reasons that stay with
// their weeks through a sort and go with a reload, a cancelled resource
// search, the cases that send nothing and say nothing, the failures that
// are reported, and the "Status" width rule.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "Unlock_Fixture.h"
#include "frmRequestUnlock.h"
#include "frmSearch.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using namespace signoff_test;
using unlock_test::Unlock_Test;

const vb::Date kWeek1 = vb::DateSerial(2024, 2, 19);
const vb::Date kWeek2 = vb::DateSerial(2024, 2, 26);

class RequestUnlock : public Unlock_Test {
protected:
    // Rita: 19 Feb approved and 26 Feb with sign-off 1; Sam: 26 Feb with
    // sign-off 2.
    void SetUp() override {
        Unlock_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Week(11, kRita, kWeek1, tsApproved, vb::Variant(vb::DateSerial(2024, 2, 25)));
        Add_Week(12, kRita, kWeek2, tsSignoff1, vb::Variant(vb::DateSerial(2024, 3, 3)));
        Add_Week(21, kSam, kWeek2, tsSignoff2, vb::Variant(vb::DateSerial(2024, 3, 1)));
    }
    frmRequestUnlock& Open_Window() { return Open<frmRequestUnlock>("frmRequestUnlock"); }
    // The window with the resource chosen, and the recipient when not 0.
    frmRequestUnlock& Open_For(long resource, long user) {
        frmRequestUnlock& w = Open_Window();
        Choose(w, resource, user);
        return w;
    }
    static void Choose(frmRequestUnlock& w, long resource, long user) {
        w.Finders(Search_For_Resource(resource), Search_For_User(user));
        if (resource) w.cmdResourceSearch().click();
        if (user) w.cmdUserSearch().click();
    }
    static std::function<std::shared_ptr<clsResource>()> Search_For_Resource(long id) {
        return [id]() -> std::shared_ptr<clsResource> { return id ? gobjSystemManager->Resource_Get(id) : nullptr; };
    }
    static std::function<std::shared_ptr<clsUser>()> Search_For_User(long id) {
        return [id]() -> std::shared_ptr<clsUser> { return id ? gobjSystemManager->User_Get(id) : nullptr; };
    }
    // The message as it arrives: the lone CR between the two sentences
    // travels as the message's line break (a bare CR cannot stand in mail).
    static std::string Request_To(const char* address, const char* week, const char* reason) {
        return std::string(address) + " | Unlock Timesheet Request | Please unlock the timesheet for resource Rita "
                                      "Rowe dated " + week + ".\r\nThe reason given is " + reason;
    }
    void Expect_Quiet() {
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        EXPECT_TRUE(errors_.empty()) << errors_.front();
    }
};

TEST_P(RequestUnlock, RequestBeforeARecipientIsChosenSaysSoAndFocusesTheUserSearch) {
    frmRequestUnlock& w = Open_Window();
    EXPECT_EQ(w.Caption(), "Request Timesheet Unlock");
    EXPECT_FALSE(w.cmdRequest().isEnabled());
    EXPECT_TRUE(w.txtReason().Locked());
    Choose(w, kRita, 0);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.cmdRequest().isEnabled());
    w.cmdRequest().click();
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].prompt, "Please select a user to e-mail with your request.");
    EXPECT_EQ(boxes_.Boxes()[0].buttons, vb::vbExclamation);
    EXPECT_EQ(boxes_.Boxes()[0].title, "Hourvane");
    EXPECT_EQ(QApplication::focusWidget(), &w.cmdUserSearch());
    EXPECT_TRUE(Mails().empty());
}

TEST_P(RequestUnlock, ARequestMailsTheWeekAndTheReasonToTheChosenUser) {
    frmRequestUnlock& w = Open_For(kRita, kBob);
    EXPECT_EQ(w.ResourceID(), "1");
    EXPECT_EQ(w.UserId(), "2");
    EXPECT_EQ(w.txtUserName().Text(), "bob");
    EXPECT_EQ(w.txtResourceName().Text(), "Rita Rowe");
    EXPECT_EQ(Listed(w.lvwTimesheets()), "19-Feb-24|25-Feb-24|Approved 26-Feb-24|03-Mar-24|Signoff1");
    Click(w.lvwTimesheets(), 2);
    Type_Notes(w.txtReason(), "Tuesday is booked to the wrong project.");
    w.cmdRequest().click();
    Expect_Quiet();
    // The week's date (not the submit date), each sentence on its own line.
    EXPECT_EQ(Mails(), (std::vector<std::string>{
                           Request_To("bob@example.com", "26-Feb-24", "Tuesday is booked to the wrong project.")}));
    // Nothing else changes: the list, the reason and the window stay.
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 2);
    EXPECT_EQ(w.txtReason().Text(), "Tuesday is booked to the wrong project.");
    EXPECT_TRUE(w.Loaded());
    EXPECT_EQ(Week_State(12), tsSignoff1);
}

TEST_P(RequestUnlock, ReasonsStayWithTheirWeeksAcrossASort) {
    frmRequestUnlock& w = Open_For(kRita, kBob);
    ui::ListView& list = w.lvwTimesheets();
    Click(list, 1);
    Type_Notes(w.txtReason(), "Approved too early.");
    Click(list, 2);
    EXPECT_EQ(w.txtReason().Text(), "");
    Type_Notes(w.txtReason(), "Wrong project.");

    emit list.ColumnClick(1);  // descending: 26 Feb first
    ASSERT_EQ(list.ListItems().Item(1).Text(), "26-Feb-24");
    Click(list, 1);
    EXPECT_EQ(w.txtReason().Text(), "Wrong project.");
    Click(list, 2);
    EXPECT_EQ(w.txtReason().Text(), "Approved too early.");
    w.cmdRequest().click();
    EXPECT_EQ(Mails(), (std::vector<std::string>{Request_To("bob@example.com", "19-Feb-24", "Approved too early.")}));
    // A row reached with the arrow keys shows its own reason too.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    list.setFocus();
    ui::test::Press(list, Qt::Key_Up);
    ASSERT_EQ(Selected_Row(list), 1);
    EXPECT_EQ(w.txtReason().Text(), "Wrong project.");
    Expect_Quiet();
}

TEST_P(RequestUnlock, AnotherResourceEmptiesTheReasonsButTheBoxKeepsItsTextUntilAClick) {
    frmRequestUnlock& w = Open_For(kRita, kBob);
    Click(w.lvwTimesheets(), 2);
    Type_Notes(w.txtReason(), "Wrong project.");
    Choose(w, kSam, 0);
    EXPECT_EQ(w.ResourceID(), "2");
    EXPECT_EQ(Listed(w.lvwTimesheets()), "26-Feb-24|01-Mar-24|Signoff2");
    EXPECT_EQ(w.txtReason().Text(), "Wrong project.");
    Click(w.lvwTimesheets(), 1);
    EXPECT_EQ(w.txtReason().Text(), "");
    // Back to Rita: the reason typed before is gone too.
    Choose(w, kRita, 0);
    Click(w.lvwTimesheets(), 2);
    EXPECT_EQ(w.txtReason().Text(), "");
}

TEST_P(RequestUnlock, ACancelledResourceSearchLocksTheReasonAndKeepsTheList) {
    frmRequestUnlock& w = Open_For(kRita, kBob);
    EXPECT_FALSE(w.txtReason().Locked());
    Choose(w, 0, 0);
    w.cmdResourceSearch().click();
    EXPECT_TRUE(w.txtReason().Locked());
    EXPECT_EQ(w.ResourceID(), "1");
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 2);
    EXPECT_TRUE(w.cmdRequest().isEnabled());
    // A cancelled user search keeps the recipient.
    w.cmdUserSearch().click();
    EXPECT_EQ(w.UserId(), "2");

    // A resource without submitted weeks: Request and the reason box off.
    Add_Resource(3, "Tom Tandy");
    Choose(w, 3, 0);
    EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), 0);
    EXPECT_FALSE(w.cmdRequest().isEnabled());
    EXPECT_TRUE(w.txtReason().Locked());
    Expect_Quiet();
}

// Nothing is sent in every case; only e-mail switched off and a recipient
// without an address end Request without a word.
TEST_P(RequestUnlock, ARequestThatDoesNotGoIsSilentOnlyForEMailOffOrNoAddress) {
    const struct {
        const char* name;
        std::function<void()> arrange;
        const char* reported;  // part of the error window's text; none for silence
    } cases[] = {
        {"e-mail switched off", [this] { options_->UseEmail = "0"; }, nullptr},
        {"a recipient without an address",
         [this] { Cn().Execute("UPDATE tblUsers SET Email = ' ' WHERE UserId = 2"); }, nullptr},
        {"the logon fails", [] { Refuse_Logon_With(mail::MAPI_E_LOGON_FAILED); }, "Refused by the test"},
        {"the address is no address",
         [this] { Cn().Execute("UPDATE tblUsers SET Email = 'bob at home' WHERE UserId = 2"); },
         "is not an e-mail address"},
        // The session a cancelled logon left behind cannot send: the next
        // request says so instead of vanishing.
        {"an earlier logon was cancelled",
         [] {
             Refuse_Logon_With(mail::MAPI_E_USER_CANCEL);
             modGeneral::Login_EMail();
         },
         "MAPI_E_NOT_INITIALIZED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        frmRequestUnlock& w = Open_For(kRita, kBob);
        w.cmdRequest().click();
        EXPECT_TRUE(Mails().empty());
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        if (c.reported) {
            ASSERT_EQ(errors_.size(), 1u);
            EXPECT_NE(errors_[0].find(c.reported), std::string::npos) << errors_[0];
        } else {
            EXPECT_TRUE(errors_.empty()) << errors_.front();
        }
        errors_.clear();
        w.Unload();
        Reset_Mail();
        Cn().Execute("UPDATE tblUsers SET Email = 'bob@example.com' WHERE UserId = 2");
    }
}

TEST_P(RequestUnlock, TheSearchesOfferTheUsersActiveResourcesAndTheActiveUsersWithAnAddress) {
    Cn().Execute("UPDATE tblResources SET Active = '0' WHERE ResourceId = 2");
    Add_User(5, "dan", "Dan", "Dee", vb::Null, "0");
    Add_User(6, "eve", "Eve", "Eden");
    Cn().Execute("UPDATE tblUsers SET Email = 'dan@example.com' WHERE UserId = 5");
    QStringList listed;
    QString pick;
    driver_.On("frmSearch", [&](ui::Form& f) {
        auto& search = static_cast<frmSearch&>(f);
        ui::test::Retype(search.txtSearch(), "*");
        ui::test::Press(search.txtSearch(), Qt::Key_Return);
        ui::ListView& results = search.lvwResults();
        listed.clear();
        for (int i = 1; i <= results.ListItems().Count(); ++i) listed << results.ListItems().Item(i).Text();
        const int row = static_cast<int>(listed.indexOf(pick));
        ASSERT_GE(row, 0) << pick.toStdString();
        QTest::mouseClick(results.viewport(), Qt::LeftButton, {},
                          results.visualRect(results.ListItems().index(row, 0)).center());
        ui::test::Click(search.cmdOK());
    });
    frmRequestUnlock& w = Open_Window();
    pick = "Rita Rowe";
    w.cmdResourceSearch().click();
    EXPECT_EQ(listed, QStringList({"Rita Rowe"}));
    EXPECT_EQ(w.ResourceID(), "1");
    pick = "bob";
    w.cmdUserSearch().click();
    for (const char* user : {"amy", "bob", "cat", "jb"}) EXPECT_TRUE(listed.contains(user)) << user;
    for (const char* user : {"dan", "eve"}) EXPECT_FALSE(listed.contains(user)) << user;
    EXPECT_EQ(w.UserId(), "2");
    EXPECT_EQ(w.txtUserName().Text(), "bob");
    Expect_Quiet();
}

TEST_P(RequestUnlock, FourteenWeeksNarrowTheStatusColumnForTheScrollBar) {
    for (const auto& [weeks, width] : {std::pair{13, 1330}, {14, 1070}}) {
        SCOPED_TRACE(weeks);
        Cn().Execute("DELETE FROM tblTimesheets");
        for (int i = 0; i < weeks; ++i)
            Add_Week(100 + i, kRita, vb::DateAdd("ww", -i, kWeek2), tsApproved, vb::Variant(kWeek2));
        frmRequestUnlock& w = Open_For(kRita, 0);
        EXPECT_EQ(w.lvwTimesheets().ListItems().Count(), weeks);
        EXPECT_EQ(w.lvwTimesheets().Column_Width(3), width);
        w.Unload();
    }
}

TEST_P(RequestUnlock, Picture) {
    if (GetParam() != "file") GTEST_SKIP() << "one picture";
    frmRequestUnlock& w = Open_For(kRita, kBob);
    Click(w.lvwTimesheets(), 2);
    Type_Notes(w.txtReason(), "Tuesday's hours are booked to the wrong project.");
    signoff_test::Save_Picture(w, "request-unlock.png");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(Engines, RequestUnlock, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
