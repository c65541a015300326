// The client window on both engines: validation with its messages and
// focus, names compared as the service compares them, the postcode in
// capitals, the audit of an edit, the key-pause code lookup, the dirty
// flag with the save prompt, the Budget tab, read-only mode, and the tabs'
// order and access keys.
#include <gtest/gtest.h>

#include "Maintenance_Fixture.h"
#include "frmClientMaintenance.h"
#include "services/core/clsSystemManager.h"
#include "ui/DTPicker.h"
#include "ui/ImageCombo.h"
#include "utlBudgets.h"
#include "vb/Convert.h"
#include "vb/Date.h"

namespace {

using maintenance_test::Maintenance_Test;

// Drives the client window through its own controls while it is open modally, then reads the
// tables once it has closed to see what was saved. Open runs each test's lambda while the window
// is up, so checks on controls, focus and the record in memory belong inside it. A prompt blocks
// the click that raises it, so its answer is queued in boxes_ beforehand, and Last_Prompt gives
// the latest message afterwards. The tests start from the fixture's three clients, of which Acme
// is 1 and Beta is 2, and use tab 0 for General, 1 for the contact, 2 for rate codes and 3 for the
// budget.
class ClientWindow : public Maintenance_Test {};

TEST_P(ClientWindow, AnEmptyNameIsRefusedOnTheGeneralTabWithTheFocusInTheBox) {
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        ui::test::Click(Button(w, "cmdNew"));
        // The address makes the record count as edited. After New with nothing typed, OK would
        // close the window without checking the name.
        ui::test::Type(Box(w, "txtAddress"), "1 Road");
        // OK is pressed from another tab, so the refusal has to bring the General tab back before
        // the name box can take the focus.
        w.Tab_Control().Tab(1);
        ui::test::Click(Button(w, "cmdOK"));
        EXPECT_EQ(Last_Prompt(), "Please type in a name for this client.");
        EXPECT_EQ(w.Tab_Control().Tab(), 0);
        EXPECT_EQ(Focused(), "txtName");
        EXPECT_TRUE(w.isVisible());
        boxes_.Queue(vb::vbNo);  // closing: drop the edits
    });
    // Only the fixture's three clients remain, so neither the refused OK nor the closing saved the
    // new one.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblClients"), 3);
}

// Names are compared trimmed and in capitals, leaving out the client's own
// row; typed postcode letters become capitals.
TEST_P(ClientWindow, NamesAreComparedAsTheServiceComparesThemAndPostcodesTakeCapitals) {
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        ui::test::Click(Button(w, "cmdNew"));
        // Trimmed and in capitals, this and the stored Acme both come to ACME, so the name counts
        // as taken.
        ui::test::Type(Box(w, "txtName"), " acme ");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(Last_Prompt(), "This client already exists in the system.  Please type in a unique client name.");
        EXPECT_EQ(Focused(), "txtName");

        ui::test::Retype(Box(w, "txtName"), "Delta");
        ui::test::Type(Box(w, "txtPostcode"), "b1 2cd");
        EXPECT_EQ(Box(w, "txtPostcode").Text(), "B1 2CD");
        // Forgets the duplicate-name message, so that a count of zero below means this Apply
        // raised none.
        boxes_.Clear();
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
        // A successful save clears the edited state, which turns Apply off again.
        EXPECT_FALSE(Button(w, "cmdApply").isEnabled());

        // The client renamed to its own name, in other letters.
        ui::test::Retype(Box(w, "txtName"), "DELTA");
        ui::test::Click(Button(w, "cmdApply"));
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
    });
    EXPECT_EQ(Text_Of("SELECT PostCode FROM tblClients WHERE ClientName = 'DELTA'"), "B1 2CD");
    // The test leaves the Active box alone, so the 1 shows that a new client starts out active.
    EXPECT_EQ(Text_Of("SELECT Active FROM tblClients WHERE ClientName = 'DELTA'"), "1");
}

TEST_P(ClientWindow, OneEditedAuditedBoxWritesOneAmendmentAndASaveWithoutEditsNone) {
    // Views stay out of the audit, so finding Acme adds no row and the count below is of edits
    // alone.
    Audit_On("frmClientMaintenance");
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Acme");
        EXPECT_EQ(Box(w, "txtName").Text(), "Acme");
        ui::test::Type(Box(w, "txtTelNo"), "0161");
        ui::test::Click(Button(w, "cmdApply"));
        // Saves again with nothing changed since Apply. The count of one below shows that the edit
        // is not audited twice.
        w.Save_Details();
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tblAuditTrail"), 1);
    EXPECT_EQ(Text_Of("SELECT ControlName FROM tblAuditTrail"), "txtTelNo");
    EXPECT_EQ(Count("SELECT ActionID FROM tblAuditTrail"), aaAmend);
    EXPECT_EQ(Text_Of("SELECT TelNo FROM tblClients WHERE ClientID = 1"), "0161");
}

TEST_P(ClientWindow, ATypedCodeIsLookedUpAfterThePauseOrWhenTheBoxIsLeft) {
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Acme");
        w.Tab_Control().Tab(2);
        ui::TextBox& code = Box(w, "txtStdChargeCode");
        // Two charge codes begin with ST, and the fixture adds ST02 before ST01. Getting ST01
        // therefore shows that the lookup goes by code order, not by order of entry.
        ui::test::Type(code, "ST");
        EXPECT_TRUE(w.Key_Pause_Running());
        EXPECT_EQ(w.Key_Pause_Interval(), 1500);
        // Calls the timer's handler directly instead of waiting out the interval.
        w.tmrKeyPause_Timer();
        EXPECT_EQ(code.Text(), "ST01") << "the lowest code beginning ST";
        EXPECT_EQ(Box(w, "txtStdChrgCodeDesc").Text(), "Standard one");
        EXPECT_EQ(code.Tag(), "Valid");

        ui::TextBox& cost = Box(w, "txtStdCostCode");
        // No cost code begins with ZZ, so the lookup leaves the tag empty instead of Valid, and OK
        // then refuses the box.
        ui::test::Type(cost, "ZZ");
        w.tmrKeyPause_Timer();
        EXPECT_EQ(cost.Tag(), "");
        w.Tab_Control().Tab(0);  // OK pressed on another tab: the box's tab comes back first
        ui::test::Click(Button(w, "cmdOK"));
        EXPECT_EQ(Last_Prompt(), "The 'Standard Cost Code' is invalid.\r\rThis field must either be left blank or a "
                                 "valid cost code entered.");
        EXPECT_EQ(w.Tab_Control().Tab(), 2);
        EXPECT_EQ(Focused(), "txtStdCostCode");
        EXPECT_TRUE(w.isVisible());

        // Typed, then OK at once: leaving the box looks the code up first.
        ui::test::Retype(cost, "st");
        // Typing here takes the focus from the cost box, whose "st" is then looked up and becomes
        // STC. The click on OK does the same for this box, turning "ov" into OV1, so both codes
        // are complete before they are validated.
        ui::test::Type(Box(w, "txtOvtChargeCode"), "ov");
        ui::test::Click(Button(w, "cmdOK"));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Text_Of("SELECT StandardCostCode FROM tblClients WHERE ClientID = 1"), "STC");
    EXPECT_EQ(Text_Of("SELECT OvertimeChargeCode FROM tblClients WHERE ClientID = 1"), "OV1");
    // This code was found before the refused OK, and it is stored with the others by the OK that
    // succeeds.
    EXPECT_EQ(Text_Of("SELECT StandardChargeCode FROM tblClients WHERE ClientID = 1"), "ST01");
}

TEST_P(ClientWindow, NewThenOkClosesWithoutSavingAndCancelInThePromptKeepsTheEdits) {
    {
        // The inner block destroys the first window before the second is made.
        frmClientMaintenance window(session_);
        Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
            ui::test::Click(Button(w, "cmdNew"));
            // Apply is enabled by New itself, though nothing has been typed. OK still treats the
            // record as unedited, so it closes with no name check and no prompt.
            EXPECT_TRUE(Button(w, "cmdApply").isEnabled());
            ui::test::Click(Button(w, "cmdOK"));
            EXPECT_FALSE(w.isVisible());
        });
        EXPECT_EQ(boxes_.Count(), 0) << Last_Prompt();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM tblClients"), 3);
    }
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Beta");
        ui::test::Type(Box(w, "txtFaxNo"), "99");
        boxes_.Queue(vb::vbCancel);
        ui::test::Click(Button(w, "cmdCancel"));
        EXPECT_EQ(Last_Prompt(), "Do you wish to save the changes you have made?");
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Box(w, "txtFaxNo").Text(), "99");
        // Cancelling the prompt leaves the record marked as changed, so the next press of Cancel
        // asks again and takes the queued No.
        EXPECT_TRUE(w.Changed());
        boxes_.Queue(vb::vbNo);
        ui::test::Click(Button(w, "cmdCancel"));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(Text_Of("SELECT FaxNo FROM tblClients WHERE ClientID = 2"), "");
}

TEST_P(ClientWindow, TheBudgetTabWritesTheRecordAndFutureEnablesTheStopDate) {
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Acme");
        // The search finds Acme with no indicator of its own, so the record takes Warn from the
        // options set in the fixture.
        EXPECT_EQ(w.m_objClient()->BudgetStopIndicator, "Warn") << "the system's indicator, taken by the record";
        auto& dtp = C<ui::DTPicker>(w, "dtpFuture_Date");
        EXPECT_FALSE(dtp.isEnabled());
        w.Tab_Control().Tab(3);
        ui::test::Type(Box(w, "txtBudgetDays"), "2");
        // Two days of 450 minutes each make 900. The record is updated as the box is typed in,
        // before any save.
        EXPECT_EQ(w.m_objClient()->BudgetTime, 900);
        EXPECT_TRUE(Button(w, "cmdApply").isEnabled());
        // Choosing Future is what enables the stop date, which was disabled under Warn.
        C<ui::ImageCombo>(w, "imgcboStopIndicator").Select(QStringLiteral("Future"));
        EXPECT_TRUE(dtp.isEnabled());
        EXPECT_EQ(w.m_objClient()->BudgetStopIndicator, "Future");
        ui::test::Click(Button(w, "cmdOK"));
    });
    EXPECT_EQ(Count("SELECT BudgetTime FROM tblClients WHERE ClientID = 1"), 900);
    EXPECT_EQ(Text_Of("SELECT BudgetStopIndicator FROM tblClients WHERE ClientID = 1"), "Future");
}

TEST_P(ClientWindow, ANewDatabasesBudgetDayIsSevenHoursThirty) {
    // The options as a new database holds them, not the fixture's.
    gobjSystemOptions = clsSystemManager().SystemOptions_Get();
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Acme");
        w.Tab_Control().Tab(3);
        EXPECT_EQ(C<QLabel>(w, "lblDailyRateText").text(), "Current daily rate is 7 hrs 30 mins.");
        ui::test::Type(Box(w, "txtBudgetDays"), "10");
        // Ten days of 7.5 hours are 75 hours, which the record holds as 4500 minutes.
        EXPECT_EQ(Box(w, "txtBudgetHours").Text(), "75");
        EXPECT_EQ(w.m_objClient()->BudgetTime, 4500);
    });
}

// "Stop Future Entries" without a stop date: the picker shows today and
// may be changed.
TEST_P(ClientWindow, FutureWithoutAStopDateShowsTodayEnabled) {
    // Only the indicator is set, before the search loads the client, so the window meets Future
    // with no date beside it.
    Cn().Execute("UPDATE tblClients SET BudgetStopIndicator = 'Future' WHERE ClientID = 2");
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        Search_Pick(w, "cmdSearch", "Beta");
        auto& dtp = C<ui::DTPicker>(w, "dtpFuture_Date");
        EXPECT_TRUE(dtp.isEnabled());
        // Int drops the time of day, so that only the dates are compared.
        EXPECT_EQ(vb::Int(dtp.Value().Date().Serial()), vb::Today().Serial());
    });
}

TEST_P(ClientWindow, AReadOnlyUserSeesEverythingAndChangesNothing) {
    // Replaces the level 2 that the fixture granted. It comes before the window is made, since the
    // caption is checked before any record is found.
    Permit("frmClientMaintenance", 1);
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        EXPECT_EQ(w.Caption(), "Client Maintenance (Read Only)");
        EXPECT_FALSE(Button(w, "cmdNew").isEnabled());
        Search_Pick(w, "cmdSearch", "Acme");
        EXPECT_EQ(Box(w, "txtName").Text(), "Acme");
        EXPECT_TRUE(Box(w, "txtName").Locked());
        // The keys do reach the box, but a locked box ignores them and the name stays as it was.
        ui::test::Type(Box(w, "txtName"), "x");
        EXPECT_EQ(Box(w, "txtName").Text(), "Acme");
        EXPECT_FALSE(C<ui::CheckBox>(w, "chkActive").isEnabled());
        // The other tabs stay open to a read-only user, who can look at every page.
        for (int tab = 1; tab < 4; ++tab) EXPECT_TRUE(w.Tab_Control().TabEnabled(tab));
        w.Tab_Control().Tab(2);
        EXPECT_TRUE(Box(w, "txtStdChargeCode").Locked());
        EXPECT_FALSE(Button(w, "cmdStdChgSrch").isEnabled());
        w.Tab_Control().Tab(3);
        EXPECT_FALSE(C<utlBudgets>(w, "utlBudgets1").isEnabled());
        // Even with Future selected in the combo, the stop date stays disabled and Apply stays
        // off, so read-only mode outweighs the rule that Future enables the date.
        C<ui::ImageCombo>(w, "imgcboStopIndicator").Select(QStringLiteral("Future"));
        EXPECT_FALSE(C<ui::DTPicker>(w, "dtpFuture_Date").isEnabled());
        EXPECT_FALSE(Button(w, "cmdApply").isEnabled());
        // No answer is queued, since nothing counts as edited and closing must not ask.
        ui::test::Click(Button(w, "cmdCancel"));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(boxes_.Count(), 0) << "closing never asks: " << Last_Prompt();
}

TEST_P(ClientWindow, EachTabNumbersItsControlsAndOnlyItsLabelsKeepTheirAccessKeys) {
    frmClientMaintenance window(session_);
    Open<frmClientMaintenance>(window, [&](frmClientMaintenance& w) {
        // Both helpers read the control afresh at each call, because changing tabs renumbers the
        // controls and rewrites the captions.
        auto index = [&](const char* name) { return ui::TabIndex(C<QWidget>(w, name)); };
        auto caption = [&](const char* name) { return C<QLabel>(w, name).text(); };
        EXPECT_EQ(index("tabClient"), 0);
        EXPECT_EQ(index("txtName"), 2);
        EXPECT_EQ(index("chkActive"), 14);
        // The buttons below the tabs are numbered after the controls of the tab on show, so New is
        // 15 here, 7 on the contact tab and 6 on the Budget tab.
        EXPECT_EQ(index("cmdNew"), 15);
        EXPECT_EQ(index("cmdApply"), 18);
        // The ampersand marks the access key. A label on a hidden tab loses it, so the same letter
        // can serve on several tabs without a clash.
        EXPECT_EQ(caption("lblClientName"), "Na&me:");
        EXPECT_EQ(caption("lblContactName"), "Name:");
        EXPECT_TRUE(ui::TabStop(C<QWidget>(w, "txtEmail")));
        EXPECT_FALSE(ui::TabStop(C<QWidget>(w, "txtContactName")));
        // The budget control draws its own labels, so its access key is switched through a
        // property instead of a label's text.
        EXPECT_EQ(C<utlBudgets>(w, "utlBudgets1").property("Days_Label").toString(), "Days:");

        ui::test::Click(Button(w, "cmdNew"));
        w.Tab_Control().Tab(1);
        // Takes the number that the client's name box had on the General tab, as numbering starts
        // afresh for each tab.
        EXPECT_EQ(index("txtContactName"), 2);
        EXPECT_EQ(index("cmdNew"), 7);
        EXPECT_EQ(caption("lblClientName"), "Name:");
        EXPECT_EQ(caption("lblContactEMail"), "&Email:");
        EXPECT_FALSE(ui::TabStop(C<QWidget>(w, "txtEmail")));
        w.Tab_Control().Tab(3);
        EXPECT_EQ(index("utlBudgets1"), 1);
        EXPECT_EQ(index("cmdNew"), 6);
        EXPECT_EQ(caption("lblBudgetDate"), "Da&te:");
        EXPECT_EQ(C<utlBudgets>(w, "utlBudgets1").property("Days_Label").toString(), "&Days:");
        w.Tab_Control().Tab(2);
        EXPECT_EQ(index("cmdOvtChgSrch"), 12);
        EXPECT_EQ(caption("lblOvertimeCostCode"), "&Overtime Cost Code:");
        // The description is filled in by the code lookup, so the Tab key passes it by even while
        // its own tab is on show.
        EXPECT_FALSE(ui::TabStop(C<QWidget>(w, "txtStdCostCodeDesc")));
    });
}

// Runs each test once for every engine, with the engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, ClientWindow, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
