// The audit configuration and trail on both engines: which forms are listed
// and how their switches read, the audited controls, the trail save with its
// ids and 254-character values, the listings and the clearing by date.
#include <gtest/gtest.h>

#include "Admin_Fixture.h"
#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsAuditEvents.h"
#include "services/core/colAuditForms.h"
#include "services/core/colAuditTrailEvents.h"

namespace {

using admin_test::Admin_Test;
using General::Long_Param;
using General::Text_Param;

// Runs the audit calls of the system manager against real tables. SetUp replaces the contents of
// tblForms and tblControls with four forms whose switches cover on, off, excluded and Null. Tests
// then change rows through sm_ or direct SQL and read them back through the other or through the
// listing calls. Trail tests gather events in a colAuditTrailEvents and save the whole collection
// under one form name.
class Audit : public Admin_Test {
protected:
    void SetUp() override {
        Admin_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns to this point, so without the
        // check the statements below would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The trail listing leaves out events of unknown users, so user 1, whom the tests name in
        // their events, has to exist.
        Add_User(1, "Admin", "secret");
        Cn().Execute("DELETE FROM tblForms");
        Cn().Execute("DELETE FROM tblControls");
        // The switches are chosen as near misses: spaces around Y, a small y, the word YES and a
        // Null.
        Add_Form("frmOn", "On form", " Y ", "Y", "y", "YES", nullptr);
        Add_Form("frmOff", "Off form", "N", "N", "N", "N", "N");
        Add_Form("frmNever", "Never form", "X", "Y", "Y", "Y", "Y");
        Add_Form("frmNull", "Null form", nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    void Add_Form(const char* name, const char* description, const char* enable, const char* add, const char* amend,
                  const char* del, const char* view) {
        // A null pointer becomes a database Null. The type is named explicitly because Null itself
        // carries none.
        auto flag = [](const char* v) { return v ? Text_Param(v) : ado::CreateParameter("", ado::adVarWChar, vb::Null); };
        Cn().Execute("INSERT INTO tblForms (FormName, Description, AllowReadOnly, AuditEnable, AuditNew, AuditAmend, "
                     "AuditDelete, AuditView) VALUES (?, ?, 1, ?, ?, ?, ?, ?)",
                     {Text_Param(name), Text_Param(description), flag(enable), flag(add), flag(amend), flag(del),
                      flag(view)});
    }
    // The form name need not have a tblForms row; one test depends on adding a control to an
    // unknown form.
    void Add_Control(long id, const char* form, const char* control, const char* description) {
        Cn().Execute("INSERT INTO tblControls (ControlId, FormName, ControlName, Description, Audit) "
                     "VALUES (?, ?, ?, ?, 'Y')",
                     {Long_Param(id), Text_Param(form), Text_Param(control), Text_Param(description)});
    }
    // Joins one column over all rows, giving text such as "txtName;txtCode;", so one comparison
    // checks values, order and count. The column is the first index of the array. The empty result
    // has one row with an Empty value and therefore reads ";".
    static std::string Column(const vb::Array2D& rows, long column) {
        std::string all;
        for (long r = 0; r <= rows.UBound2(); ++r) all += vb::Text(rows(column, r)) + ";";
        return all;
    }
};

TEST_P(Audit, FormsThatCannotBeAuditedAreNeverListed) {
    auto forms = sm_.Get_All_Audit_Forms();
    ASSERT_TRUE(forms);
    // Four forms exist; the "X" in AuditEnable keeps frmNever out, whatever its other switches
    // say.
    ASSERT_EQ(forms->Count(), 3);
    EXPECT_FALSE(forms->Item("frmOn")->Changed);
    const auto& on = forms->Item("frmOn");
    EXPECT_EQ(on->AuditEnabled, "Y");  // trimmed
    // Trimming leaves the letter case alone.
    EXPECT_EQ(on->AuditAmendRecord, "y");
    EXPECT_EQ(on->AuditDeleteRecord, "YES");
    EXPECT_EQ(on->AuditViewRecord, "");
    EXPECT_EQ(on->Description, "On form");
    // In SQL a plain comparison of Null with 'X' is not true either way, so this form's presence
    // shows that Null does not exclude a form.
    EXPECT_EQ(forms->Item("frmNull")->AuditEnabled, "");
    EXPECT_THROW(forms->Item("frmNever"), vb::Error);

    Cn().Execute("UPDATE tblForms SET AuditEnable = 'X'");
    // With no form left the answer is a null pointer and not an empty collection, so callers must
    // test it before use.
    EXPECT_FALSE(sm_.Get_All_Audit_Forms());
}

TEST_P(Audit, OnlyATrimmedYReadsAsOn) {
    auto on = sm_.Get_Audit_Tasks_By_Form("frmOn");
    ASSERT_TRUE(on);
    EXPECT_TRUE(on->Audit_Enabled);
    EXPECT_TRUE(on->Audit_New);
    EXPECT_FALSE(on->Audit_Amend);   // "y"
    EXPECT_FALSE(on->Audit_Delete);  // "YES"
    EXPECT_FALSE(on->Audit_View);    // Null
    auto off = sm_.Get_Audit_Tasks_By_Form("frmOff");
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->Audit_Enabled || off->Audit_New || off->Audit_Amend || off->Audit_Delete || off->Audit_View);
    // An unknown form gives null, which differs from a known form with every switch off.
    EXPECT_FALSE(sm_.Get_Audit_Tasks_By_Form("frmMissing"));
}

TEST_P(Audit, SavingTheSwitchesWritesEveryMemberInOneGo) {
    auto forms = sm_.Get_All_Audit_Forms();
    forms->Item("frmOff")->AuditEnabled = "Y";
    forms->Item("frmOff")->AuditAmendRecord = "Y";
    // This form has no row in tblForms. Saving it must neither fail nor insert one, which is why
    // the count below stays at 4.
    forms->Add("frmGone", "", "Y", "Y", "Y", "Y", "Y", true);
    EXPECT_TRUE(sm_.Save_Audit_Control(forms));
    // Rows puts "/" between columns and ";" after each row. All five switches were N, and only the
    // first and third were changed.
    EXPECT_EQ(Rows("SELECT AuditEnable, AuditNew, AuditAmend, AuditDelete, AuditView FROM tblForms "
                   "WHERE FormName = 'frmOff'"),
              "Y/N/Y/N/N;");
    EXPECT_EQ(Count("tblForms"), 4);
    // An empty collection counts as a successful save.
    EXPECT_TRUE(sm_.Save_Audit_Control(std::make_shared<colAuditForms>()));
}

TEST_P(Audit, AuditedControlsAreThoseOfAKnownFormAtMostAThousand) {
    Add_Control(1, "frmOn", "txtName", "Name");
    Add_Control(2, "frmOn", "txtCode", "Code");
    Add_Control(3, "frmUnknown", "txtOther", "Other");
    // The spaces around the form name are ignored, and the control of frmUnknown does not appear.
    EXPECT_EQ(Column(sm_.Get_Audited_Controls(" frmOn "), 0), "txtName;txtCode;");
    // A form without a tblForms row gives the empty result.
    const vb::Array2D none = sm_.Get_Audited_Controls("frmUnknown");
    EXPECT_EQ(none.Rows(), 1);
    EXPECT_TRUE(none(0, 0).IsEmpty());
    EXPECT_EQ(sm_.Get_All_Audit_Controls().Columns(), 4);

    // Ids 100 to 1299 make 1200 controls, enough to pass the limit of 1000 both for this form and
    // for the list of all controls.
    for (long id = 100; id < 1300; ++id) Add_Control(id, "frmOff", ("ctl" + std::to_string(id)).c_str(), "x");
    EXPECT_EQ(sm_.Get_Audited_Controls("frmOff").Rows(), 1000);
    EXPECT_EQ(sm_.Get_All_Audit_Controls().Rows(), 1000);
}

TEST_P(Audit, EventsTakeTheNextIdsInOrderAndValuesAreCutTo254Characters) {
    // An existing event with id 40 makes 41 the first id the save may hand out.
    Cn().Execute("INSERT INTO tblAuditTrail (EventID, UserID, FormName, ActionID) VALUES (40, 1, 'frmOn', 1)");
    auto events = std::make_shared<colAuditTrailEvents>();
    const vb::Date when = vb::DateTime(2024, 3, 5, 14, 7, 9);
    // The single quotes would break a statement built by plain joining, so they must come back
    // unchanged.
    events->Add(aaAmend, "Client 'Acme'", when, 1, "txtName", "O'Neil", std::string(300, 'n'));
    events->Add(aaNew, std::string(300, 'd'), when, 1, std::string(300, 'c'), "", "new");
    // Two-byte characters: 300 of them are cut to 254, not split.
    std::string accented;
    // Each of these characters takes two bytes in UTF-8, so the text is 600 bytes long and the 254
    // characters kept take 508.
    for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";
    events->Add(aaDelete, "gone", when, 1, "txtX", accented, "");
    ASSERT_TRUE(sm_.Save_Audit_Trail("frmOn", events));

    // The ids follow the order of adding, and the action ids show amend as 1, new as 2 and delete
    // as 3.
    EXPECT_EQ(Rows("SELECT EventID, ActionID FROM tblAuditTrail ORDER BY EventID"), "40/1;41/1;42/2;43/3;");
    EXPECT_EQ(Rows("SELECT Original_Value, FormName, ActionDetail FROM tblAuditTrail WHERE EventID = 41"),
              "O'Neil/frmOn/Client 'Acme';");
    EXPECT_EQ(Value("SELECT New_Value FROM tblAuditTrail WHERE EventID = 41"), std::string(254, 'n'));
    EXPECT_EQ(Value("SELECT ActionDetail FROM tblAuditTrail WHERE EventID = 42"), std::string(254, 'd'));
    EXPECT_EQ(Value("SELECT ControlName FROM tblAuditTrail WHERE EventID = 42"), std::string(254, 'c'));
    EXPECT_EQ(Value("SELECT Original_Value FROM tblAuditTrail WHERE EventID = 43"), accented.substr(0, 2 * 254));
    EXPECT_EQ(vb::CDate(Cn().Execute("SELECT Event_DateTime FROM tblAuditTrail WHERE EventID = 41")["Event_DateTime"]),
              when);

    // Saving no events succeeds and writes nothing: the one seeded row and three saved ones make
    // 4.
    EXPECT_TRUE(sm_.Save_Audit_Trail("frmOn", std::make_shared<colAuditTrailEvents>()));
    EXPECT_EQ(Count("tblAuditTrail"), 4);
}

// A save of many events (an assignment window moving hundreds of items)
// writes them several to a statement; every one lands, in order, with its
// own values, across the statements' boundaries.
TEST_P(Audit, ALargeSaveStoresEveryEventWithItsOwnValues) {
    // The highest id is 7, so event number i must be stored under 7 + i, up to 258.
    Cn().Execute("INSERT INTO tblAuditTrail (EventID, UserID, FormName, ActionID) VALUES (7, 1, 'frmOn', 1)");
    constexpr long kEvents = 251;
    auto events = std::make_shared<colAuditTrailEvents>();
    const vb::Date when = vb::DateTime(2024, 3, 5, 14, 7, 9);
    for (long i = 1; i <= kEvents; ++i)
        events->Add(i % 2 ? aaAmend : aaNew, "detail " + std::to_string(i), when, 1, "ctl" + std::to_string(i),
                    "old " + std::to_string(i), "new " + std::to_string(i));
    ASSERT_TRUE(sm_.Save_Audit_Trail("frmOn", events));

    EXPECT_EQ(Count("tblAuditTrail"), kEvents + 1);
    EXPECT_EQ(Value("SELECT MAX(EventID) FROM tblAuditTrail"), std::to_string(7 + kEvents));
    // The control name is worked out again from the row's own id, so a single count proves that no
    // event's values landed under another's id. The number is joined to the text directly on one
    // engine and needs a cast on the other.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblAuditTrail WHERE EventID > 7 AND ControlName = "
                    + std::string(Kind() == 2 ? "'ctl' || (EventID - 7)" : "'ctl' || CAST(EventID - 7 AS VARCHAR)")
                    + " AND FormName = 'frmOn'"),
              std::to_string(kEvents));
    // Samples the first and last events and the neighbours on both sides of 100 and 200. Odd
    // numbers were added as amendments and read 1, even ones as new and read 2.
    for (long i : {1L, 100L, 101L, 200L, 201L, 251L})
        EXPECT_EQ(Rows("SELECT Original_Value, New_Value, ActionDetail, ActionID FROM tblAuditTrail WHERE EventID = "
                       + std::to_string(7 + i)),
                  "old " + std::to_string(i) + "/new " + std::to_string(i) + "/detail " + std::to_string(i) + "/" +
                      (i % 2 ? "1;" : "2;"))
            << i;
}

TEST_P(Audit, TheListingShowsNewestFirstOnlyEventsOfKnownUsersActionsAndForms) {
    auto events = std::make_shared<colAuditTrailEvents>();
    events->Add(aaAmend, "first", vb::DateTime(2024, 3, 5, 9, 0, 0), 1, "txtName", "a", "b");
    events->Add(aaNew, "second", vb::DateTime(2024, 3, 6, 9, 0, 0), 1, "txtCode", "", "c");
    // This event and the next two each lack one thing: a known user, a known action, a known form.
    // They are dated last, so they would head the list if they were shown.
    events->Add(aaAmend, "no user", vb::DateTime(2024, 3, 7, 9, 0, 0), 99, "txtName", "", "");
    events->Add(9, "no action", vb::DateTime(2024, 3, 7, 9, 0, 0), 1, "txtName", "", "");
    ASSERT_TRUE(sm_.Save_Audit_Trail("frmOn", events));
    auto elsewhere = std::make_shared<colAuditTrailEvents>();
    elsewhere->Add(aaAmend, "no form", vb::DateTime(2024, 3, 7, 9, 0, 0), 1, "txtName", "", "");
    ASSERT_TRUE(sm_.Save_Audit_Trail("frmNoSuchForm", elsewhere));
    // All five are stored; leaving three out happens on reading, not on saving.
    EXPECT_EQ(Count("tblAuditTrail"), 5);

    const vb::Array2D all = sm_.Get_Audit_Trail_All();
    ASSERT_EQ(all.Columns(), 9);
    EXPECT_EQ(Column(all, 8), "second;first;");
    EXPECT_EQ(Column(all, 2), "Admin;Admin;");
    EXPECT_EQ(Column(all, 3), "On form;On form;");
    EXPECT_EQ(Column(all, 7), "Created;Amended;");
    EXPECT_EQ(Column(all, 6), "c;b;");
    // The start time is inclusive: the event at exactly 09:00:00 is kept, and one second later
    // nothing is left.
    EXPECT_EQ(Column(sm_.Get_Audit_Trail_All("2024 03 06 09:00:00"), 8), "second;");
    EXPECT_EQ(Column(sm_.Get_Audit_Trail_All("2024 03 06 09:00:01"), 0), ";");  // the empty result

    Add_Control(1, "frmOn", "txtName", "Client name");
    const vb::Array2D controls = sm_.Get_Audit_Trail_Controls();
    EXPECT_EQ(controls.Columns(), 2);
    // The three are "first", "no user" and "no action", so this listing does not ask for a known
    // user or action. txtCode has no tblControls row, and "no form" was saved under another form.
    EXPECT_EQ(Column(controls, 1), "Client name;Client name;Client name;");
    // From 6 March on, "first" drops out and two remain.
    EXPECT_EQ(Column(sm_.Get_Audit_Trail_Controls("2024 03 06 00:00:00"), 1), "Client name;Client name;");
}

TEST_P(Audit, ClearingKeepsEventsAtTheDateItself) {
    auto events = std::make_shared<colAuditTrailEvents>();
    events->Add(aaAmend, "before", vb::DateTime(2024, 3, 5, 14, 7, 8), 1, "txtName", "", "");
    events->Add(aaAmend, "at", vb::DateTime(2024, 3, 5, 14, 7, 9), 1, "txtName", "", "");
    ASSERT_TRUE(sm_.Save_Audit_Trail("frmOn", events));
    // The two events are one second apart, and only the one strictly earlier than the given time
    // is deleted.
    EXPECT_TRUE(sm_.Clear_Audit_Trail(vb::DateTime(2024, 3, 5, 14, 7, 9)));
    EXPECT_EQ(Rows("SELECT ActionDetail FROM tblAuditTrail"), "at;");
}

TEST_P(Audit, AKeyClashIsRetriedElevenTimesThenTheSaveGivesUpQuietly) {
    int attempts = 0;
    // The first function supplies the error number for each attempt, so every one fails as a key
    // clash. The second replaces the pause between retries with nothing, so the test does not
    // wait.
    Save_Retry::Test_Scope clash(
        [&](std::string_view, int) -> long {
            ++attempts;
            return ado::adErrUniqueKey;
        },
        [](int, long) {});
    auto events = std::make_shared<colAuditTrailEvents>();
    events->Add(aaAmend, "x", vb::Now(), 1, "txtName", "", "");
    // Running out of retries is reported as False and not raised, so callers must look at the
    // result.
    EXPECT_FALSE(sm_.Save_Audit_Trail("frmOn", events));
    // One first attempt and eleven retries make 12.
    EXPECT_EQ(attempts, 12);
    EXPECT_EQ(Count("tblAuditTrail"), 0);
}

TEST_P(Audit, OtherFailuresOfTheTrailSaveAreRaised) {
    // An error number other than a key clash must reach the caller instead of turning into False.
    Save_Retry::Test_Scope busy([](std::string_view, int) -> long { return ado::adErrUnspecified; },
                                [](int, long) {});
    auto events = std::make_shared<colAuditTrailEvents>();
    events->Add(aaAmend, "x", vb::Now(), 1, "txtName", "", "");
    try {
        sm_.Save_Audit_Trail("frmOn", events);
        FAIL() << "saved";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, ado::adErrUnspecified);
        // Searched for as a part, since the source may hold more text around this method's path.
        EXPECT_NE(e.source.find("..Business Services..clsSystemManager..Save_Audit_Trail"), std::string::npos);
    }
    EXPECT_EQ(Count("tblAuditTrail"), 0);
}

// Test cases written with TEST_P run only through this line, once for each engine.
INSTANTIATE_TEST_SUITE_P(Engines, Audit, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
