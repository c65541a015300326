// Form and report permissions on both engines: the level lookup (no row is
// no access), the forms and controls lists, add-in registration, and the
// saves with their retry while the database is busy, shown through the
// retry's seams (a simulated provider failure and a recorded pause).
#include <gtest/gtest.h>

#include <vector>

#include "Admin_Fixture.h"
#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/colAuditForms.h"
#include "services/core/colForms.h"
#include "services/core/colUserPermissions.h"
#include "services/masterdata/colItems.h"
#include "vb/Strings.h"

namespace {

using admin_test::Admin_Test;
using General::Long_Param;
using General::Text_Param;

// Fills the permission tables either by direct inserts or through the saves of sm_, then checks
// them from the other side, by lookup or by plain SQL. A permission save replaces the user's whole
// set, and its attempts pass through Save_Retry, where a Test_Scope can make an attempt fail and
// can record a pause instead of waiting. The scope works while it lives, so it has to be created
// before the save it is meant to affect. The give-up text below is what a save hands back in its
// message when the retries are used up.
constexpr const char* kGiveUp = "The system has been unable to save your changes, please try again later.";

class Permissions : public Admin_Test {
protected:
    void SetUp() override {
        Admin_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_User(1, "Admin", "secret");
        Add_User(2, "Bea", "x");
    }

    // Writes the row without going through the save, so cases can store what a save might not: a
    // NULL level, a level out of range, or two rows for the same form.
    void Grant(long user, const std::string& form, const vb::Variant& level) {
        Cn().Execute("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (?, ?, ?)",
                     {Long_Param(user), Text_Param(form), ado::CreateParameter("", ado::adInteger, level)});
    }

    // The form name is passed twice, as the form and as its key in the collection. An empty list
    // gives an empty collection, which a save takes as "remove everything".
    static std::shared_ptr<colUserPermissions> Levels(std::initializer_list<std::pair<const char*, long>> levels) {
        auto permissions = std::make_shared<colUserPermissions>();
        for (const auto& [form, level] : levels) permissions->Add(form, level, nullptr, form);
        return permissions;
    }

    // The retry's seams: the first `failures` attempts fail with `number`;
    // every pause is recorded instead of waited.
    struct Busy_Database {
        // Attempts count from 1: with failures = 2, attempts 1 and 2 fail with the number and
        // attempt 3 gets 0, which lets the real save run. The default number is the one the retry
        // treats as busy.
        Busy_Database(int failures, long number = ado::adErrUnspecified)
            : scope(
                  [this, failures, number](std::string_view member, int attempt) -> long {
                      members.emplace_back(member);
                      return attempt <= failures ? number : 0;
                  },
                  [this](int retry, long length) { pauses.emplace_back(retry, length); }) {}
        std::vector<std::string> members;
        std::vector<std::pair<int, long>> pauses;
        // Declared last so that the two vectors exist before the callbacks can be called and
        // outlive them. The callbacks hold this object's address, so it must not be copied or
        // moved.
        Save_Retry::Test_Scope scope;
    };

    // Gives form/level pairs in form order, such as "frmA/2;frmB/1;", and an empty string for a
    // user without rows.
    std::string Levels_Of(long user) {
        return Rows("SELECT FormId, PermissionLevel FROM tblFormPermissions WHERE UserId = ? ORDER BY FormId",
                    {Long_Param(user)});
    }
};

// Level 7 is outside the known range and NULL is no level, so both end as no access. For frmTwice
// the later row wins, 1 over 2, even though it grants less. The quote in frmO'Neil must reach the
// database as data.
TEST_P(Permissions, TheLevelIsTheLastValidStoredOneAndNoRowIsNoAccess) {
    Grant(2, "frmOne", 1);
    Grant(2, "frmSeven", 7);
    Grant(2, "frmTwice", 2);
    Grant(2, "frmTwice", 1);
    Grant(2, "frmNull", vb::Null);
    Grant(2, "frmO'Neil", 2);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmNone"), fplNoAccess);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmOne"), fplReadOnly);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmSeven"), fplNoAccess);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmTwice"), fplReadOnly);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmNull"), fplNoAccess);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmO'Neil"), fplReadWrite);
    EXPECT_EQ(sm_.User_Has_Form_Permisison(1, "frmOne"), fplNoAccess);
}

TEST_P(Permissions, FormsComeSortedByDescriptionAndKeyedByName) {
    auto forms = sm_.Forms_Get();
    ASSERT_GT(forms->Count(), 30);
    // Empty text sorts before any description, so the first comparison passes without a special
    // case.
    std::string previous;
    for (const auto& form : *forms) {
        EXPECT_LE(vb::StrComp(previous, form->Description), 0) << form->Description;
        previous = form->Description;
    }
    // Every key the main window asks for is there.
    for (const char* key : {"frmTimeSheet", "frmUserMaintenance", "frmAuditMaint", "frmTaskSelectionTab2",
                            "frmPermissionsResourceData", "frmNewpassword", "frmReportAnalysis"})
        EXPECT_EQ(forms->Item(key)->FormName, key);
    EXPECT_TRUE(forms->Item("frmUserMaintenance")->AllowReadOnly);

    // An empty table must give an empty collection, not a null pointer or an error.
    Cn().Execute("DELETE FROM tblForms");
    EXPECT_EQ(sm_.Forms_Get()->Count(), 0);
}

TEST_P(Permissions, EveryWindowThatCanBeAuditedHasItsControlsListed) {
    auto forms = sm_.Get_All_Audit_Forms();
    ASSERT_TRUE(forms);
    EXPECT_EQ(forms->Count(), 8);
    for (const auto& form : *forms) {
        EXPECT_EQ(form->AuditEnabled, "N") << form->Name;
        // The result is indexed directly, so a form without controls shows as an empty first cell.
        const vb::Array2D controls = sm_.Get_Audited_Controls(form->Name);
        EXPECT_FALSE(controls(0, 0).IsEmpty()) << form->Name << " has no audited controls";
    }
    // Every listed control belongs to a form that can be audited.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblControls c INNER JOIN tblForms f ON c.FormName = f.FormName "
                    "WHERE f.AuditEnable <> 'X'"),
              Value("SELECT COUNT(*) FROM tblControls"));
}

TEST_P(Permissions, ControlsOfAFormAreKeyedByTheirId) {
    Cn().Execute("INSERT INTO tblControls (ControlId, ControlName, Description, FormName) VALUES "
                 "(901, 'txtA', 'Field A', 'frmTest'), (902, 'txtB', NULL, 'frmTest'), (903, 'txtC', 'C', 'frmOther')");
    // The key is the ControlId as text. Row 903 belongs to another form and must stay out, and the
    // NULL description of 902 has to come back as empty text.
    auto controls = sm_.Controls_Get("frmTest");
    ASSERT_EQ(controls->Count(), 2);
    EXPECT_EQ(vb::Text(controls->Item("901")->Value), "txtA");
    EXPECT_EQ(vb::Text(controls->Item("901")->Description), "Field A");
    EXPECT_EQ(vb::Text(controls->Item("902")->Description), "");
    EXPECT_EQ(vb::Text(controls->Item("902")->Active), "");
}

TEST_P(Permissions, AnAddInIsRegisteredOnceAsAFormThatCannotBeAudited) {
    EXPECT_TRUE(sm_.Validate_Addin_Permisisons("Reports.Custom", "Custom Reports"));
    // A second registration succeeds but leaves the stored row alone, so the description keeps its
    // first wording, with the " (Add-In)" that registering appends.
    EXPECT_TRUE(sm_.Validate_Addin_Permisisons("Reports.Custom", "Renamed"));
    EXPECT_EQ(Rows("SELECT Description, AuditEnable, AllowReadOnly FROM tblForms WHERE FormName = 'Reports.Custom'"),
              "Custom Reports (Add-In)/X/0;");
    // Registering grants nothing: even user 1 has no access until a level is saved.
    EXPECT_EQ(sm_.User_Has_Form_Permisison(1, "Reports.Custom"), fplNoAccess);
}

TEST_P(Permissions, ASaveReplacesAllOfTheUsersLevelsLevelZeroIncluded) {
    Grant(1, "frmKeep", 2);
    Grant(2, "frmOld", 2);
    std::string message;
    ASSERT_TRUE(sm_.User_Permissions_Save(2, Levels({{"frmA", 2}, {"frmB", 0}, {"frmO'Neil", 1}}), message));
    // Level 0 is kept as a row of its own, although a lookup would give the same answer without
    // it.
    EXPECT_EQ(Levels_Of(2), "frmA/2;frmB/0;frmO'Neil/1;");
    EXPECT_EQ(sm_.User_Has_Form_Permisison(2, "frmO'Neil"), fplReadOnly);
    // Saving an empty set removes all of user 2's rows, while user 1's grant shows that the
    // deletion is limited to the user being saved.
    ASSERT_TRUE(sm_.User_Permissions_Save(2, Levels({}), message));
    EXPECT_EQ(Levels_Of(2), "");
    EXPECT_EQ(Levels_Of(1), "frmKeep/2;");
}

TEST_P(Permissions, ReportGrantsRoundTripByName) {
    auto reports = std::make_shared<colReportNames>();
    reports->Add("Client Analysis Report", "Client Analysis Report");
    reports->Add("O'Brien's Report", "O'Brien's Report");
    std::string message;
    ASSERT_TRUE(sm_.Report_Permissions_Save(2, reports, message));
    auto read = sm_.Report_Permissions_Get(2);
    ASSERT_EQ(read->Count(), 2);
    // Reports are keyed by their full name, so the quote must survive both the save and the read.
    EXPECT_EQ(read->Item("O'Brien's Report"), "O'Brien's Report");
    EXPECT_EQ(read->Item("Client Analysis Report"), "Client Analysis Report");
    EXPECT_EQ(sm_.Report_Permissions_Get(1)->Count(), 0);

    ASSERT_TRUE(sm_.Report_Permissions_Save(2, std::make_shared<colReportNames>(), message));
    EXPECT_EQ(sm_.Report_Permissions_Get(2)->Count(), 0);
}

TEST_P(Permissions, ABusyDatabaseOnTheFirstTwoAttemptsStillSavesOnce) {
    Grant(2, "frmOld", 2);
    Busy_Database busy(2);
    std::string message;
    ASSERT_TRUE(sm_.User_Permissions_Save(2, Levels({{"frmA", 2}, {"frmB", 1}}), message));
    // Failed attempts leave no message behind once a later one succeeds.
    EXPECT_EQ(message, "");
    EXPECT_EQ(Levels_Of(2), "frmA/2;frmB/1;");
    ASSERT_EQ(busy.pauses.size(), 2u);
    // Retry k pauses k times a random length of 1500 to 3001.
    for (const auto& [retry, length] : busy.pauses) {
        // For the second retry this means 3000 to 6002, so the waits tend to grow with each
        // failure.
        EXPECT_GE(length, 1500L * retry);
        EXPECT_LE(length, 3001L * retry);
    }
    EXPECT_EQ(busy.pauses[0].first, 1);
    EXPECT_EQ(busy.pauses[1].first, 2);
    // One entry per attempt: two that failed and the one that saved.
    EXPECT_EQ(busy.members, (std::vector<std::string>{"User_Permissions_Save", "User_Permissions_Save",
                                                      "User_Permissions_Save"}));
}

TEST_P(Permissions, AfterSixRetriesTheSaveGivesUpWithTheMessageAndKeepsTheOldRows) {
    Grant(2, "frmOld", 2);
    // 100 is more than the retry will ever try, so no attempt of either save below gets through.
    Busy_Database busy(100);
    std::string message;
    EXPECT_FALSE(sm_.User_Permissions_Save(2, Levels({{"frmA", 2}}), message));
    EXPECT_EQ(message, kGiveUp);
    EXPECT_EQ(busy.members.size(), 7u);  // the first attempt and six retries
    // One fewer than the attempts, because nothing is waited for after the last failure.
    EXPECT_EQ(busy.pauses.size(), 6u);
    EXPECT_EQ(busy.pauses.back().first, 6);
    EXPECT_EQ(Levels_Of(2), "frmOld/2;");

    // Cleared so that the text checked below can only come from the report save.
    message.clear();
    auto reports = std::make_shared<colReportNames>();
    reports->Add("Task Detail Report");
    EXPECT_FALSE(sm_.Report_Permissions_Save(2, reports, message));
    EXPECT_EQ(message, kGiveUp);
    EXPECT_EQ(Count("tblReportPermissions"), 0);
}

TEST_P(Permissions, AnotherDesktopsLockIsWaitedOutByTheRetry) {
    // Another desktop holds the table; this one waits only briefly for a
    // lock, so its attempts fail as the provider's busy failure until the
    // other lets go (during the second pause).
    auto other = Db().New_Connection();
    auto mine = std::make_shared<ado::Connection>();
    if (Kind() == 2) {
        mine->Open(Db().Connection_String() + ";Timeout=20");
        other->BeginTrans();
        // No row of user 99 is needed: the write is made for the lock it takes, and the open
        // transaction keeps that lock.
        other->Execute("DELETE FROM tblFormPermissions WHERE UserId = 99");
    } else {
        mine->Open(Db().Connection_String());
        mine->Execute("SET lock_timeout = '50ms'");
        other->BeginTrans();
        // In PostgreSQL this mode lets plain reads through but blocks writes, so the save runs
        // into its 50 ms lock timeout.
        other->Execute("LOCK TABLE tblFormPermissions IN EXCLUSIVE MODE");
    }
    // sm_ works on the shared connection, so the one with the short wait has to be put in its
    // place for the save.
    General::Use_Connection(mine, Kind());

    std::vector<int> pauses;
    // The empty first callback means no failure is simulated: attempts 1 and 2 fail on the real
    // lock. The rollback in pause 2 frees the table, and attempt 3 saves.
    Save_Retry::Test_Scope seams({}, [&](int retry, long) {
        pauses.push_back(retry);
        if (retry == 2) other->RollbackTrans();
    });
    std::string message;
    EXPECT_TRUE(sm_.User_Permissions_Save(2, Levels({{"frmA", 2}}), message)) << message;
    EXPECT_EQ(pauses, (std::vector<int>{1, 2}));
    EXPECT_EQ(Levels_Of(2), "frmA/2;");
    // The shared connection outlives this body, so the fixture's own is put back.
    General::Use_Connection(Connection(), Kind());
}

TEST_P(Permissions, AnyOtherFailureIsRaisedAtOnceWithTheMembersSource) {
    // Only the first attempt would fail, so a retry would save and reach the FAIL below. The
    // number is what decides between retrying and raising.
    Busy_Database broken(1, ado::adErrStatementFailed);
    std::string message;
    try {
        sm_.User_Permissions_Save(2, Levels({{"frmA", 2}}), message);
        FAIL() << "saved";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, ado::adErrStatementFailed);
        EXPECT_NE(e.source.find("..clsSystemManager..User_Permissions_Save"), std::string::npos) << e.source;
    }
    EXPECT_EQ(broken.pauses.size(), 0u);
    // The give-up text belongs to exhausted retries; a raised error leaves the message empty.
    EXPECT_EQ(message, "");
    EXPECT_EQ(Levels_Of(2), "");
}

INSTANTIATE_TEST_SUITE_P(Engines, Permissions, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
