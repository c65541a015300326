// The audit capture on both engines, with a client window holding the
// audited controls that tblControls lists for it: what one edit, no edit,
// a multi-line text, a new record and a second record write; the value
// rules of check boxes, image combos and the budget control; the budget
// time text; and what a missing control or a failed save leaves pending.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "Shell_Fixture.h"
#include "modAudit.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsSystemOptions.h"
#include "services/core/colAuditTrailEvents.h"
#include "testkit/Clock_Scope.h"
#include "ui/ImageCombo.h"
#include "ui/TextBox.h"
#include "utlBudgets.h"
#include "vb/Format.h"

namespace {

// The controls tblControls lists for frmClientMaintenance, as such a
// window holds them.
class Client_Window : public ui::Form {
public:
    // The name given in skip leaves that text box out, to imitate a window that lacks a listed
    // control; the default "" matches no name, so all twelve boxes are made. Only the boxes of
    // this loop can be left out, not the five controls made after it.
    explicit Client_Window(const char* skip = "") {
        setObjectName("frmClientMaintenance");
        for (const char* name : {"txtName", "txtPostcode", "txtTelNo", "txtFaxNo", "txtEmail", "txtContactName",
                                 "txtContactTelNo", "txtContactEMail", "txtStdChargeCode", "txtOvtChargeCode",
                                 "txtStdCostCode", "txtOvtCostCode"}) {
            if (std::string(name) == skip) continue;
            // The window is the parent and deletes the control with itself, so nothing here is
            // freed by hand. The object name is what ties a control to its row in tblControls and
            // what Box looks for.
            auto* box = new ui::TextBox(this);
            box->setObjectName(name);
        }
        auto* address = new QPlainTextEdit(this);
        address->setObjectName("txtAddress");
        auto* active = new QCheckBox(this);
        active->setObjectName("chkActive");
        auto* stop = new ui::ImageCombo(this);
        stop->setObjectName("imgcboStopIndicator");
        stop->Add(0, "Stop", "Stop");
        // Key and text differ here by the blanks around Warn, so a test can tell which of the two
        // is written and that the text is not trimmed.
        stop->Add(0, "Warn", " Warn ");
        auto* budget = new utlBudgets(this);
        budget->setObjectName("utlBudgets1");
    }

    // The name must be one the constructor made: findChild gives null for a skipped or misspelt
    // name, and the result is dereferenced unchecked.
    ui::TextBox& Box(const char* name) { return *findChild<ui::TextBox*>(name); }
    QPlainTextEdit& Address() { return *findChild<QPlainTextEdit*>("txtAddress"); }
    QCheckBox& Active() { return *findChild<QCheckBox*>("chkActive"); }
    ui::ImageCombo& Stop() { return *findChild<ui::ImageCombo*>("imgcboStopIndicator"); }
    utlBudgets& Budget() { return *findChild<utlBudgets*>("utlBudgets1"); }
};

// The error number the retry hook below reports for each attempt of Save_Audit_Trail.
constexpr long kKeyClash = -2147217900;  // 0x80040E14

// One row of tblAuditTrail as text and numbers. The tests fill it by position, so the field order
// matters: the six texts come first, then the user, then the action, and {..., 7, 1} means user 7,
// action 1. The defaulted comparison covers every field, so comparing two vectors checks values,
// order and number of rows at once.
struct Trail_Row {
    std::string when, form, control, old_value, new_value, detail;
    long user = 0, action = 0;
    bool operator==(const Trail_Row&) const = default;
};

// Lets a failed EXPECT_EQ on trails print readable rows; without it googletest falls back to
// dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Trail_Row& r) {
    return out << "{" << r.action << " " << r.form << "." << r.control << " '" << r.old_value << "' -> '"
               << r.new_value << "' " << r.detail << " user " << r.user << " at " << r.when << "}";
}

class Audit_Capture : public shell_test::Shell_Db_Test {
protected:
    void SetUp() override {
        Shell_Db_Test::SetUp();
        // Returning from the base SetUp does not end this one, so a skipped engine or a failed
        // start has to be caught here before the connection is used.
        if (IsSkipped() || HasFatalFailure()) return;
        General::Use_Connection(Connection(), Kind());
        gobjSystemOptions = std::make_shared<clsSystemOptions>();
        // A working day of 450 minutes, or 7.5 hours, on which the day counts in the budget texts
        // rest. It is set anew for each test because one of them changes it to 0.
        gobjSystemOptions->BudgetStandardHours = 450;
    }
    void TearDown() override {
        // The snapshot is held by Audit and not by this fixture, so one left pending would still
        // be there for the next test.
        Audit::Audit_Clear();
        Shell_Db_Test::TearDown();
    }

    // Reads the whole trail in EventID order, so that expected rows can be listed in the order
    // they were written on either engine.
    std::vector<Trail_Row> Trail() {
        std::vector<Trail_Row> rows;
        ado::Recordset rs = Cn().Execute(
            "SELECT Event_DateTime, UserID, FormName, ControlName, Original_Value, New_Value, ActionID, ActionDetail "
            "FROM tblAuditTrail ORDER BY EventID");
        while (!rs.EOF_()) {
            // Columns are read by name because the SELECT lists them in another order than
            // Trail_Row does. The time becomes text, so engines with different date types compare
            // alike; mm after hh means minutes, mm after yyyy the month.
            rows.push_back({vb::Format(vb::CDate(rs["Event_DateTime"]), "yyyy mm dd hh:mm:ss"),
                            vb::Text(rs["FormName"]), vb::Text(rs["ControlName"]), vb::Text(rs["Original_Value"]),
                            vb::Text(rs["New_Value"]), vb::Text(rs["ActionDetail"]), vb::CLng(rs["UserID"]),
                            vb::CLng(rs["ActionID"])});
            rs.MoveNext();
        }
        return rows;
    }

    // Gives -1 when there is no snapshot at all, which keeps that state apart from a snapshot
    // holding no events.
    long Pending_Count() {
        auto events = Audit::Pending_Events();
        return events ? events->Count() : -1;
    }

    // A window of five audited boxes, listed for a form of its own.
    void List_Probe_Form() {
        Cn().Execute("INSERT INTO tblForms (FormName, Description, AuditEnable, AllowReadOnly) "
                     "VALUES ('frmProbe', 'Probe', 'Y', 0)");
        // The id is raised before use, so the five controls get 9001 to 9005 in the order txtA to
        // txtE.
        long id = 9000;
        for (const char* name : {"txtA", "txtB", "txtC", "txtD", "txtE"})
            Cn().Execute("INSERT INTO tblControls (ControlId, FormName, ControlName, Description) "
                         "VALUES (?, 'frmProbe', ?, ?)",
                         {General::Long_Param(++id), General::Text_Param(name), General::Text_Param(name)});
    }

    // The clock stands at 09:00 until a test moves it. Tests advance it ten minutes between
    // showing and saving, so a row stamped kSaved_At proves that the time of the save is written
    // and not that of the snapshot.
    hv::test::Clock_Scope clock_{vb::DateTime(2024, 3, 5, 9, 0, 0)};
    const std::string kSaved_At = "2024 03 05 09:10:00";
};

TEST_P(Audit_Capture, OneEditOfAnAuditedBoxWritesOneChangeWithBothValues) {
    Client_Window window;
    window.Box("txtName").Text("Acme");
    Audit::Audit_View_Record(window, 7, "Client: Acme");
    window.Box("txtName").Text("Acme Trading");
    clock_.Advance("n", 10);
    // The 9 passed here appears nowhere in the expected row, whose user is the 7 given to
    // Audit_View_Record: the user is the one held since the record was shown.
    Audit::Audit_Save_Record(window, 9, false);
    EXPECT_EQ(Trail(), (std::vector<Trail_Row>{{kSaved_At, "frmClientMaintenance", "txtName", "Acme",
                                                "Acme Trading", "Client: Acme", 7, 1}}));
    EXPECT_EQ(Pending_Count(), -1) << "the snapshot is dropped";
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(Audit_Capture, ARecordSavedWithoutChangesWritesNothing) {
    Client_Window window;
    // The values chosen here are those a careless reading could alter: outer blanks, a line break,
    // a fraction, and an item text with blanks. They must read the same when shown and when saved,
    // or a false change would be written.
    window.Box("txtName").Text("  Acme ");
    window.Address().setPlainText("1 High St\nLeeds");
    window.Budget().BudgetMinutes(900);
    window.Budget().BudgetCharge(1500.5);
    window.Stop().Select(2);
    Audit::Audit_View_Record(window, 7, "Client: Acme");
    // Twelve text boxes, the address, the check box and the image combo make 15; the budget
    // control counts three times, for charge, cost and minutes, which gives 18.
    EXPECT_EQ(Pending_Count(), 18);
    Audit::Audit_Save_Record(window, 7, false);
    EXPECT_TRUE(Trail().empty());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(Audit_Capture, AChangedMultiLineTextIsWrittenWithCommasForItsLineBreaks) {
    Client_Window window;
    window.Address().setPlainText("1 High St\nLeeds");
    Audit::Audit_View_Record(window, 7, "Client: Acme");
    // Each line break becomes one comma with no blank after it, so three lines read "2 Low
    // Rd,Leeds,LS1". The old value goes through the same rule.
    window.Address().setPlainText("2 Low Rd\nLeeds\nLS1");
    clock_.Advance("n", 10);
    Audit::Audit_Save_Record(window, 7, false);
    EXPECT_EQ(Trail(), (std::vector<Trail_Row>{{kSaved_At, "frmClientMaintenance", "txtAddress", "1 High St,Leeds",
                                                "2 Low Rd,Leeds,LS1", "Client: Acme", 7, 1}}));
}

// Each kind of control by its value rule, changed on its own.
TEST_P(Audit_Capture, EachKindOfControlIsReadByItsRule) {
    // The before step sets the value that is shown, the after step makes the edit, and the two
    // texts are what the row must hold for them.
    struct Case {
        const char* control;
        std::function<void(Client_Window&)> before, after;
        std::string old_value, new_value;
    };
    // The check box reads as 1 or 0, the combo as its item's text, and money as a plain number.
    // Minutes read as a time text: 1350 / 450 is 3.00 days and 1350 / 60 is 22.50 hours.
    const std::vector<Case> cases = {
        {"chkActive", [](Client_Window& w) { w.Active().setChecked(true); },
         [](Client_Window& w) { w.Active().setChecked(false); }, "1", "0"},
        {"imgcboStopIndicator", [](Client_Window& w) { w.Stop().Select(1); },
         [](Client_Window& w) { w.Stop().Select(2); }, "Stop", " Warn "},
        {"utlBudgets1.BudgetCharge", [](Client_Window& w) { w.Budget().BudgetCharge(1500); },
         [](Client_Window& w) { w.Budget().BudgetCharge(1750.25); }, "1500", "1750.25"},
        {"utlBudgets1.BudgetCost", [](Client_Window& w) { w.Budget().BudgetCost(0); },
         [](Client_Window& w) { w.Budget().BudgetCost(80); }, "0", "80"},
        {"utlBudgets1.BudgetMinutes", [](Client_Window& w) { w.Budget().BudgetMinutes(900); },
         [](Client_Window& w) { w.Budget().BudgetMinutes(1350); }, "2.00 Days - 15.00 Hours",
         "3.00 Days - 22.50 Hours"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Rows of the case before would otherwise count towards the single row expected below.
        Cn().Execute("DELETE FROM tblAuditTrail");
        Client_Window window;
        c.before(window);
        Audit::Audit_View_Record(window, 7, "Client: Acme");
        c.after(window);
        // An absolute time keeps the clock from drifting ten minutes further with each case.
        clock_.Set(vb::DateTime(2024, 3, 5, 9, 10, 0));
        Audit::Audit_Save_Record(window, 7, false);
        const std::vector<Trail_Row> trail = Trail();
        // Stops the test here when no row was written, since trail[0] would then read past an
        // empty vector.
        ASSERT_EQ(trail.size(), 1u);
        EXPECT_EQ(trail[0].control, c.control);
        EXPECT_EQ(trail[0].old_value, c.old_value);
        EXPECT_EQ(trail[0].new_value, c.new_value);
        EXPECT_EQ(trail[0].action, 1);
    }
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(Audit_Capture, BudgetTimeReadsInDaysOfTheStandardLengthAndHours) {
    struct Case {
        double minutes, day;
        const char* text;
    };
    // Days are minutes over the day length and hours are minutes over 60, both to two places: 100
    // / 450 gives 0.22 and 100 / 60 gives 1.67. The hours do not depend on the day length.
    const Case cases[] = {
        {900, 450, "2.00 Days - 15.00 Hours"},
        {0, 450, "0.00 Days - 0.00 Hours"},
        {100, 450, "0.22 Days - 1.67 Hours"},
        {900, 0, "0.00 Days - 15.00 Hours"},  // no day length: no days, not a division by zero
    };
    for (const Case& c : cases) EXPECT_EQ(Audit::Budget_Time_Text(c.minutes, c.day), c.text) << c.minutes << "/" << c.day;

    Client_Window window;
    window.Budget().BudgetMinutes(900);
    EXPECT_EQ(Audit::Control_Value(window, "utlBudgets1.BudgetMinutes", true), "2.00 Days - 15.00 Hours");
    // The same window and the same 900 minutes now read without days, so Control_Value takes the
    // day length from the options at each call and keeps no copy.
    gobjSystemOptions->BudgetStandardHours = 0;
    EXPECT_EQ(Audit::Control_Value(window, "utlBudgets1.BudgetMinutes", true), "0.00 Days - 15.00 Hours");
    // A part of the budget control that is not audited gives no value at all, which differs from
    // an empty text.
    EXPECT_EQ(Audit::Control_Value(window, "utlBudgets1.DailyRate", true), std::nullopt) << "not audited";
}

TEST_P(Audit_Capture, ANewRecordWritesTheValuesItWasGiven) {
    List_Probe_Form();
    ui::Form window;
    window.setObjectName("frmProbe");
    for (const char* name : {"txtA", "txtB", "txtC", "txtD", "txtE"}) {
        auto* box = new ui::TextBox(&window);
        box->setObjectName(name);
    }
    // The snapshot is taken while all boxes are empty. What is filled in afterwards is written
    // with action 2 and an empty old value, where an edit has action 1; txtB and txtD stay empty
    // and give no row.
    Audit::Audit_New_Record(window, 7, "New Client");
    window.findChild<ui::TextBox*>("txtA")->Text("Alpha");
    window.findChild<ui::TextBox*>("txtC")->Text("   ");  // blanks count as a value
    window.findChild<ui::TextBox*>("txtE")->Text("Echo");
    clock_.Advance("n", 10);
    Audit::Audit_Save_Record(window, 7, false);
    EXPECT_EQ(Trail(), (std::vector<Trail_Row>{{kSaved_At, "frmProbe", "txtA", "", "Alpha", "New Client", 7, 2},
                                               {kSaved_At, "frmProbe", "txtC", "", "   ", "New Client", 7, 2},
                                               {kSaved_At, "frmProbe", "txtE", "", "Echo", "New Client", 7, 2}}));
}

// Leaving a record after the save prompt: nothing is compared or written.
TEST_P(Audit_Capture, LeavingWithoutComparingWritesNothing) {
    List_Probe_Form();
    Client_Window window;
    window.Box("txtName").Text("Acme");
    Audit::Audit_View_Record(window, 7, "Client: Acme");
    window.Box("txtName").Text("Changed, then discarded");
    // With true the controls are not compared, so the edit above goes unnoticed and the snapshot
    // is dropped. A change that an earlier failed save had already found is still written by such
    // a call, as AFailedSaveKeepsTheSnapshotPending shows.
    Audit::Audit_Save_Record(window, 7, true);
    EXPECT_EQ(Pending_Count(), -1);

    ui::Form probe;
    probe.setObjectName("frmProbe");
    Audit::Audit_New_Record(probe, 7, "New Client");
    // A new record holds an event for each listed control, even though none has a value yet.
    EXPECT_EQ(Pending_Count(), 5);
    Audit::Audit_Save_Record(probe, 7, true);
    EXPECT_EQ(Pending_Count(), -1);
    EXPECT_TRUE(Trail().empty());
    EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_P(Audit_Capture, ShowingASecondRecordWritesTheFirstOnesChangesFirst) {
    Client_Window window;
    window.Box("txtName").Text("Acme");
    Audit::Audit_View_Record(window, 7, "Client: Acme");
    window.Box("txtName").Text("Bolt Ltd");  // the next record loaded over it
    clock_.Advance("n", 10);
    // Showing a record first settles the one still pending: its snapshot is compared with the
    // controls as they now stand, and the row carries the first record's detail, "Client: Acme".
    // Only then is the new snapshot taken.
    Audit::Audit_View_Record(window, 7, "Client: Bolt Ltd");
    EXPECT_EQ(Trail(), (std::vector<Trail_Row>{{kSaved_At, "frmClientMaintenance", "txtName", "Acme", "Bolt Ltd",
                                                "Client: Acme", 7, 1}}));
    Audit::Audit_Save_Record(window, 7, false);
    EXPECT_EQ(Trail().size(), 1u) << "the new snapshot holds Bolt Ltd";

    // A new record drops what is pending without writing it.
    Audit::Audit_View_Record(window, 7, "Client: Bolt Ltd");
    window.Box("txtName").Text("Never saved");
    Audit::Audit_New_Record(window, 7, "New Client");
    EXPECT_EQ(Trail().size(), 1u);
    Audit::Audit_Clear();
    EXPECT_EQ(Pending_Count(), -1);
}

TEST_P(Audit_Capture, AControlTheWindowLacksStopsTheSnapshotThere) {
    // The window lacks txtFaxNo while tblControls still lists it for the form.
    Client_Window window("txtFaxNo");
    Audit::Audit_View_Record(window, 7, "Client: Acme");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "Audit_View_Record Error:\r\n\r\nControl 'txtFaxNo' not found");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_EQ(boxes_.Last().title, "Hourvane");
    // The rows before it (in the database's order) are pending.
    auto events = Audit::Pending_Events();
    ASSERT_TRUE(events);
    // The exact number depends on the order in which the database returns the controls, so the
    // test asks only for fewer than the full 18.
    EXPECT_LT(events->Count(), 18);
    for (const auto& event : *events) EXPECT_NE(event->ControlName, "txtFaxNo");
}

// A save that fails, or gives up after its retries, keeps the snapshot, so
// the change found is written with the next save.
TEST_P(Audit_Capture, AFailedSaveKeepsTheSnapshotPending) {
    // The statements in break_it make the save fail and those in mend_it undo that. An empty
    // break_it marks the case whose failure comes from the retry hook instead.
    struct Case {
        const char* name;
        std::vector<std::string> break_it, mend_it;
        const char* description;  // "" when the database's own
    };
    const Case cases[] = {
        {"table missing", {"ALTER TABLE tblAuditTrail RENAME TO tblAuditTrail_away"},
         {"ALTER TABLE tblAuditTrail_away RENAME TO tblAuditTrail"}, ""},
        // Every attempt clashes on its ids: the save gives up and says False.
        {"ids keep clashing", {}, {}, "The audit trail could not be saved."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        Client_Window window;
        window.Box("txtName").Text("Acme");
        Audit::Audit_View_Record(window, 7, "Client: Acme");
        window.Box("txtName").Text("Acme Trading");
        for (const std::string& sql : c.break_it) Cn().Execute(sql);
        {
            const bool clash = c.break_it.empty();
            // The first hook is asked at each attempt and returns an error number to make it fail,
            // or 0 to let it run. The block ends the scope before the second save below, which has
            // to succeed.
            Save_Retry::Test_Scope retries(
                [clash](std::string_view member, int) { return clash && member == "Save_Audit_Trail" ? kKeyClash : 0L; },
                [](int, long) {});
            Audit::Audit_Save_Record(window, 7, false);
        }
        // The table must be back before the checks: Trail reads it, and a failed ASSERT leaves the
        // test at once.
        for (const std::string& sql : c.mend_it) Cn().Execute(sql);
        ASSERT_EQ(boxes_.Count(), 1);
        const std::string& prompt = boxes_.Last().prompt;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // prompt begins with the heading.
        EXPECT_EQ(prompt.rfind("Audit_Save_Record Error:\r\n\r\n", 0), 0u) << prompt;
        if (*c.description) {
            EXPECT_EQ(prompt, std::string("Audit_Save_Record Error:\r\n\r\n") + c.description);
        }
        // The whole snapshot is kept, not just the event that changed.
        EXPECT_EQ(Pending_Count(), 18);
        EXPECT_TRUE(Trail().empty());

        // Although true asks for no comparison, the change from Acme to Acme Trading was found by
        // the failed save and kept, so it is written now.
        Audit::Audit_Save_Record(window, 7, true);  // leaving the record
        const std::vector<Trail_Row> trail = Trail();
        ASSERT_EQ(trail.size(), 1u);
        EXPECT_EQ(trail[0].new_value, "Acme Trading");
        EXPECT_EQ(Pending_Count(), -1);
        Cn().Execute("DELETE FROM tblAuditTrail");
    }
}

// After a failed save the user may edit again: the next save compares the
// controls as they then stand with the values first shown.
TEST_P(Audit_Capture, ASaveAfterAFailedOneRecordsTheValuesAsTheyNowStand) {
    // This stands outside the loop, as running it for each case would list the probe form and its
    // controls again.
    List_Probe_Form();
    struct Case {
        const char* name;
        bool new_record;
        const char* first_try;
        const char* second_try;
        std::vector<Trail_Row> trail;
    };
    // The old value stays the one first shown, and the value of the failed try leaves no trace:
    // Acme, Acme Trading, Acme Holdings gives one row from Acme to Acme Holdings. Going back to
    // Acme leaves no difference and so no row.
    const Case cases[] = {
        {"edited again", false, "Acme Trading", "Acme Holdings",
         {{kSaved_At, "frmClientMaintenance", "txtName", "Acme", "Acme Holdings", "Client: Acme", 7, 1}}},
        {"edited back", false, "Acme Trading", "Acme", {}},
        {"new record filled in", true, "", "Alpha", {{kSaved_At, "frmProbe", "txtA", "", "Alpha", "New Client", 7, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.Clear();
        Client_Window client;
        ui::Form probe;
        probe.setObjectName("frmProbe");
        for (const char* name : {"txtA", "txtB", "txtC", "txtD", "txtE"}) (new ui::TextBox(&probe))->setObjectName(name);
        // Both windows are built in every case; these two references pick the one that the case
        // works on.
        QWidget& window = c.new_record ? static_cast<QWidget&>(probe) : client;
        ui::TextBox& box = c.new_record ? *probe.findChild<ui::TextBox*>("txtA") : client.Box("txtName");
        if (c.new_record) {
            Audit::Audit_New_Record(probe, 7, "New Client");
        } else {
            client.Box("txtName").Text("Acme");
            Audit::Audit_View_Record(client, 7, "Client: Acme");
        }
        box.Text(c.first_try);
        Cn().Execute("ALTER TABLE tblAuditTrail RENAME TO tblAuditTrail_away");
        Audit::Audit_Save_Record(window, 7, false);
        Cn().Execute("ALTER TABLE tblAuditTrail_away RENAME TO tblAuditTrail");
        // The failure must be reported in each case, even for the new record whose boxes are all
        // still empty.
        ASSERT_EQ(boxes_.Count(), 1);

        box.Text(c.second_try);
        // The failed save ran at 09:00 and this one runs at 09:10, so the row must carry the time
        // of the save that succeeded. The clock is set back at the end of the loop so that the
        // next case starts at 09:00 again.
        clock_.Advance("n", 10);
        Audit::Audit_Save_Record(window, 7, false);
        EXPECT_EQ(Trail(), c.trail);
        EXPECT_EQ(Pending_Count(), -1);
        Cn().Execute("DELETE FROM tblAuditTrail");
        clock_.Advance("n", -10);
    }
}

// Runs every TEST_P above once for each engine and puts the engine into the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Audit_Capture, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
