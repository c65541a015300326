// The designer on both engines with the seeded catalogue: a new report's
// tables and state, saving under a taken name, the fields (add, order,
// remove, the tables a summary protects), the subtotals, the catalogue rows
// past those without a description, Run Report on a copy, and the ways in:
// Create New from the main window and the chooser's Copy.
#include <gtest/gtest.h>

#include <QPushButton>

#include "InstantReports_Windows.h"
#include "Main_Window_Fixture.h"
#include "QR_Window_Fixture.h"
#include "Window_Catalog.h"
#include "frmQuickReportData.h"
#include "frmQuickReportPrompt.h"
#include "frmQuickReportSelect.h"
#include "frmQuickReports.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/ListBox.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "vb/MsgBox.h"

namespace {

// Both overloads keep the control's own order, so comparing the result with a vector checks
// contents, order and count at once. Converting to std::string lets gtest print readable text when
// a comparison fails.
std::vector<std::string> Items(const ui::ListBox& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i).toStdString());
    return items;
}

std::vector<std::string> Items(const ui::ComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.ListCount(); ++i) items.push_back(combo.List(i).toStdString());
    return items;
}

// The ids come back in the profile's order, which the ordering and removal tests compare with what
// the list shows.
std::vector<long> Field_Ids(const clsQuickReport& report) {
    std::vector<long> ids;
    for (const auto& field : report.QRFields()) ids.push_back(field->FieldID);
    return ids;
}

// Returns the first exact match, or -1 when the text is not listed. Callers pass the result
// straight to ListIndex, so a mistyped text shows up only in the expectations that follow.
int Index_Of(const ui::ListBox& list, const QString& text) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i) == text) return i;
    return -1;
}

// Fixture for tests that build a frmQuickReports directly on the session. Each test keeps its own
// shared_ptr to the profile it loads, so it can see what the window writes into that profile
// without saving first.
class Designer : public qr_test::QR_Window_Test {
protected:
    // The catalogue is reached through static calls and so outlives a single test. It is emptied
    // here for every test, including those that never registered a window, before the base fixture
    // takes down its own part.
    void TearDown() override {
        Window_Catalog::Clear();
        QR_Window_Test::TearDown();
    }

    // State 3 is also what Create New gives a report, as the main window test below checks, so
    // these tests start from the same kind of profile.
    static std::shared_ptr<clsQuickReport> New_Report() {
        auto r = std::make_shared<clsQuickReport>(kUser);
        r->State = 3;
        return r;
    }

    // The catalogue descriptions of one table, in catalogue order.
    std::vector<std::string> Catalogue_Of(const std::string& table) {
        ado::Recordset rs = Cn().Execute("SELECT Description FROM tblQRFields WHERE TableName = '" + table + "'");
        std::vector<std::string> rows;
        // A row with a null description is skipped and the loop goes on to the next. Stopping
        // there would lose the rows behind it and make the expected list too short.
        for (; !rs.EOF_(); rs.MoveNext())
            if (!rs["Description"].IsNull()) rows.push_back(vb::CStr(rs["Description"]));
        return rows;
    }

    // Counts the profiles of all users, with no filter on owner or name, so 0 means that nothing
    // at all was stored.
    long Stored_Reports() {
        ado::Recordset rs = Cn().Execute("SELECT COUNT(*) AS N FROM tblQuickReportProfiles");
        return vb::CLng(rs["N"]);
    }

    // Saves a one-field report for kUser so that its name is taken. An empty result from SaveDB
    // means validation found nothing. ASSERT leaves only this helper when it fails; the calling
    // test carries on.
    void Store(const std::string& name) {
        clsQuickReport r(kUser);
        r.ReportName = name;
        r.State = 3;
        r.QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
        ASSERT_EQ(r.SaveDB().Count(), 0);
    }

    // Picks a table and one of its fields and presses Add.
    static void Add_Field(frmQuickReports& w, const QString& table, const QString& field) {
        // The table has to be chosen before the field, because lstTableFields shows the fields of
        // the current table. The button is pressed with click(), which Qt ignores on a disabled
        // button, so Add must be enabled for anything to happen.
        for (int i = 0; i < w.cboTables().ListCount(); ++i)
            if (w.cboTables().List(i) == table) w.cboTables().ListIndex(i);
        w.lstTableFields().ListIndex(Index_Of(w.lstTableFields(), field));
        w.cmdAddField().click();
    }
};

// Follows one designer through three stages: freshly loaded, closed by OK with nothing to save,
// then saved and cancelled. The same window and profile are used throughout, so the later row
// counts build on the earlier ones.
TEST_P(Designer, ANewReportOffersEveryTableWithClientSelectedAndOpensWithNothingPending) {
    frmQuickReports w(session_);
    const auto report = New_Report();
    w.LoadReport(report);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Instant Reports"));
    // With no summary set on the profile, no table is held back. Compare the test further down
    // where a summary on the client level leaves only "Client" in this list.
    EXPECT_EQ(Items(w.cboTables()),
              (std::vector<std::string>{"Client", "Project", "Phase", "Task", "Resource Group", "Resource",
                                        "Expense Group", "Expense Category", "Expenses", "Timesheets",
                                        "Timesheet Data"}));
    EXPECT_EQ(w.cboTables().Text(), QStringLiteral("Client"));
    EXPECT_EQ(Items(w.lstTableFields()), Catalogue_Of("tblClients"));
    EXPECT_TRUE(w.cmdAddField().isEnabled());
    EXPECT_FALSE(w.ChangesPending());
    EXPECT_FALSE(w.cmdApply().isEnabled());
    // UserCanceled starts out true and turns false only once something has been saved, so a caller
    // gets the right answer even if the window closes without a button being pressed.
    EXPECT_TRUE(w.UserCanceled());
    EXPECT_EQ(w.sstabQR().Tab(), frmQuickReports::General);
    EXPECT_EQ(w.sstabQR().Tabs(), 6);
    // The access tab still counts among the six; it is disabled, not removed, so the indexes of
    // the other tabs stay put.
    EXPECT_FALSE(w.sstabQR().TabEnabled(frmQuickReports::Report_Access));
    EXPECT_EQ(report->State, 3);

    // OK with nothing pending closes without saving.  (A report with no
    // summary opens with OK disabled: the handler is run as it stands.)
    report->ReportName = "Never stored";
    // The name above was set on the profile and not through the text box, so no change is pending.
    // The window must be shown first, or isVisible would be false whatever OK did.
    w.Show_Modeless();
    w.cmdOK_Click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Stored_Reports(), 0);

    // A save then Cancel: the caller is told the report was saved.
    w.txtQRName().Text(QStringLiteral("Mine"));
    // Typing a name marks the change and writes it to the profile at once, before any save.
    EXPECT_TRUE(w.ChangesPending());
    EXPECT_EQ(report->ReportName, "Mine");
    ASSERT_TRUE(w.m_SaveChanges());
    EXPECT_FALSE(w.cmdApply().isEnabled());
    // Cancel after a save only closes the window: the stored row stays, and UserCanceled reports
    // the earlier save rather than the button pressed last.
    w.cmdCancel().click();
    EXPECT_FALSE(w.UserCanceled());
    EXPECT_EQ(Stored_Reports(), 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_P(Designer, SavingUnderATakenNameListsTheFailureAndTheDesignerStaysOpen) {
    Store("Weekly");
    frmQuickReports w(session_);
    w.LoadReport(New_Report());
    w.Show_Modeless();
    w.txtQRName().Text(QStringLiteral("Weekly"));
    // Emptied just before the click, so the count below covers the boxes of this one save.
    boxes_.Clear();
    w.cmdOK_Click();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().title, "Validation Failure");
    EXPECT_EQ(boxes_.Last().prompt,
              "Unable to save the report due to the following validation errors:-\r\n\r\n"
              "Duplicate Instant Report Name - An Instant Report already exists with this name.\r\n");
    // The mask keeps the icon bits of a VB message box value and drops the button set. For
    // example, 48 (vbExclamation) plus 4 (vbYesNo) is 52, and 52 & 0x70 is 48 again.
    EXPECT_EQ(boxes_.Last().buttons & 0x70, vb::vbExclamation);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.cmdApply().isEnabled());
    EXPECT_TRUE(w.UserCanceled());
    // The one row is the report put there by Store; the refused save added none.
    EXPECT_EQ(Stored_Reports(), 1);

    // An empty name is refused before anything is stored.
    w.txtQRName().Text(QStringLiteral("  "));
    boxes_.Clear();
    // Two spaces count as an empty name. The save reports the refusal through its return value and
    // a message box, not by raising an error.
    EXPECT_FALSE(w.m_SaveChanges());
    EXPECT_EQ(boxes_.Last().prompt, "Please enter a name for this report.");
    EXPECT_EQ(Stored_Reports(), 1);
}

TEST_P(Designer, AFailingSaveShowsTheErrorWindowAndTheDesignerStaysOpenWithItsChanges) {
    // 101 is the id of Client Name, the field added below. The name is valid, so the save passes
    // validation and fails with an error, which arrives in errors_ and not as a validation box.
    Refuse_Field(101);
    frmQuickReports w(session_);
    const auto report = New_Report();
    w.LoadReport(report);
    w.Show_Modeless();
    w.txtQRName().Text(QStringLiteral("Refused"));
    Add_Field(w, "Client", "Client Name");
    w.cmdOK_Click();
    ASSERT_EQ(errors_.size(), 1u);
    // Looks for the window and handler inside the source text, so whatever stands before or after
    // them does not matter.
    EXPECT_NE(errors_[0].source.find(".frmQuickReports.cmdOK_Click"), std::string::npos) << errors_[0].source;
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ChangesPending());
    EXPECT_TRUE(w.UserCanceled());
    EXPECT_EQ(Stored_Reports(), 0) << "the save landed whole or not at all";
    // The failure leaves the profile in memory untouched, so the user can try again without adding
    // the field a second time.
    EXPECT_EQ(Field_Ids(*report), std::vector<long>{101});
}

TEST_P(Designer, FieldsAreAddedOnceOrderedInStepWithTheProfileAndRemoved) {
    frmQuickReports w(session_);
    const auto report = New_Report();
    w.LoadReport(report);
    Add_Field(w, "Client", "Client Name");
    Add_Field(w, "Project", "Project Name");
    Add_Field(w, "Expenses", "Expense Value");
    // An entry shows the table and field by their display names. The field id travels in the
    // entry's ItemData, which the ordering steps below read back.
    EXPECT_EQ(Items(w.lstReportFields()),
              (std::vector<std::string>{"[Client].[Client Name]", "[Project].[Project Name]",
                                        "[Expenses].[Expense Value]"}));
    EXPECT_EQ(Field_Ids(*report), (std::vector<long>{101, 201, 1110}));
    EXPECT_TRUE(w.ChangesPending());

    boxes_.Clear();
    // The adds above have already set the flag. It is reset so that finding it true afterwards can
    // only come from the repeated add.
    w.ChangesPending(false);
    Add_Field(w, "Client", "Client Name");
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "The selected field has already been added to the report field list.");
    EXPECT_EQ(Field_Ids(*report).size(), 3u);
    EXPECT_TRUE(w.ChangesPending()) << "a repeated add still marks a change";

    // One press of an ordering button: the entry to select first, the accessor of the button as a
    // member pointer, then the ids and the selected index expected afterwards.
    struct Step {
        int select;
        QPushButton& (frmQuickReports::*button)();
        std::vector<long> ids;
        int selected;
    };
    // The steps build on each other, so their order matters. From 101, 201, 1110, Down on entry 0
    // gives 201, 101, 1110 and the selection follows the moved field to 1; Down on entry 1 then
    // gives 201, 1110, 101 with entry 2 selected.
    const Step steps[] = {
        {0, &frmQuickReports::cmdExpFieldDown, {201, 101, 1110}, 1},
        {1, &frmQuickReports::cmdExpFieldDown, {201, 1110, 101}, 2},
        {2, &frmQuickReports::cmdExpFieldDown, {201, 1110, 101}, 2},  // the last does not move
        {2, &frmQuickReports::cmdExpFieldUp, {201, 101, 1110}, 1},
        {0, &frmQuickReports::cmdExpFieldUp, {201, 101, 1110}, 0},  // nor the first
    };
    for (const Step& step : steps) {
        w.lstReportFields().ListIndex(step.select);
        (w.*step.button)().click();
        EXPECT_EQ(Field_Ids(*report), step.ids);
        // The profile and the list box hold the order separately, so both are checked after each
        // press; a move made in only one of them would fail here.
        std::vector<long> listed;
        for (int i = 0; i < w.lstReportFields().ListCount(); ++i) listed.push_back(w.lstReportFields().ItemData(i));
        EXPECT_EQ(listed, step.ids) << "the list keeps the profile's order";
        EXPECT_EQ(w.lstReportFields().ListIndex(), step.selected);
    }
    // The last step left the first entry selected, where Up has nowhere to go.
    EXPECT_FALSE(w.cmdExpFieldUp().isEnabled());

    // Removing the last item selects the new last one; the empty list disables Remove.
    w.lstReportFields().ListIndex(2);
    w.cmdRemoveReportField().click();
    EXPECT_EQ(Field_Ids(*report), (std::vector<long>{201, 101}));
    EXPECT_EQ(w.lstReportFields().ListIndex(), 1);
    // Neither press selects anything first: each relies on the removal before it having moved the
    // selection to a remaining entry.
    w.cmdRemoveReportField().click();
    w.cmdRemoveReportField().click();
    EXPECT_EQ(w.lstReportFields().ListCount(), 0);
    EXPECT_FALSE(w.cmdRemoveReportField().isEnabled());
    EXPECT_TRUE(errors_.empty());
}

// A subtotal on resource group needs a field from the resource table. The test tries to remove the
// only one, adds a second, removes the first, and then finds the second protected in its turn.
TEST_P(Designer, AResourceGroupSubtotalKeepsTheOnlyResourceFieldAndOneOfTwoCanGo) {
    const auto report = New_Report();
    report->Summary_Entity_Type_1 = 2;
    report->Summary_Entity_1 = 6;
    // The level is stored in lower case while the list shows "Resource Group"; the entry must
    // still come up selected, so the match cannot depend on case.
    report->Subtotal_Levels = "resource group";
    report->QRFields().Add(0, 601, "tblResources", "ResourceName", "Resource Name");
    frmQuickReports w(session_);
    w.LoadReport(report);
    EXPECT_EQ(Items(w.lstSubTotalFields()), std::vector<std::string>{"Resource Group"});
    EXPECT_TRUE(w.lstSubTotalFields().Selected(0));

    const QString only = QStringLiteral("[Resource].[Resource Name]");
    const std::string refusal =
        "The selected field cannot be removed as the report requires at least one field from the table "
        "'Resource' to be able perform the requested summary.\r\n\r\n"
        "Either add an additional field from this table or summarise on another entity.";
    boxes_.Clear();
    w.lstReportFields().ListIndex(Index_Of(w.lstReportFields(), only));
    w.cmdRemoveReportField().click();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, refusal);
    EXPECT_TRUE(report->QRFields().Exists(601));
    // A refused removal changes nothing, so it must not leave the designer asking to be saved.
    EXPECT_FALSE(w.ChangesPending());

    // With 601 and 602 both from the resource table, either may go. The rule is about how many
    // fields of the table remain, not about a particular field.
    Add_Field(w, "Resource", "Resource Code");
    w.lstReportFields().ListIndex(Index_Of(w.lstReportFields(), only));
    w.cmdRemoveReportField().click();
    EXPECT_FALSE(report->QRFields().Exists(601));
    EXPECT_TRUE(report->QRFields().Exists(602));
    boxes_.Clear();
    w.lstReportFields().ListIndex(Index_Of(w.lstReportFields(), QStringLiteral("[Resource].[Resource Code]")));
    w.cmdRemoveReportField().click();
    EXPECT_EQ(boxes_.Count(), 1) << "the other one now cannot go";
    EXPECT_TRUE(report->QRFields().Exists(602));
}

// The levels are kept as one string joined by single backslashes. Loading selects the entries it
// names, and each later click rebuilds it from the selected entries in list order.
TEST_P(Designer, SubtotalsReopenChosenAndAClickOnAChosenOneClearsIt) {
    const auto report = New_Report();
    report->Summary_Entity_Type_1 = 1;
    report->Summary_Entity_1 = 2;
    report->Summary_Entity_Type_2 = 2;
    report->Summary_Entity_2 = 6;
    report->Subtotal_Levels = "client\\project";
    frmQuickReports w(session_);
    w.LoadReport(report);
    ui::ListBox& list = w.lstSubTotalFields();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Client", "Project", "Resource Group"}));
    EXPECT_TRUE(list.Selected(0));
    EXPECT_TRUE(list.Selected(1));
    EXPECT_FALSE(list.Selected(2));
    EXPECT_FALSE(w.ChangesPending()) << "choosing them while loading is no change";

    // The entry is made current before its selection is changed, as a real click would do.
    // Clearing Client turns "client\project" into "project".
    list.ListIndex(0);
    list.Selected(0, false);
    EXPECT_EQ(report->Subtotal_Levels, "project");
    list.ListIndex(2);
    list.Selected(2, true);
    EXPECT_EQ(report->Subtotal_Levels, "project\\resource group");
    EXPECT_TRUE(w.ChangesPending());
    // The chosen subtotal's table gets its mandatory field.
    EXPECT_TRUE(report->QRFields().Exists(501));

    // Offered again after a refill, only what is still offered is named.
    report->Summary_Entity_2 = 0;
    // The profile was changed behind the window's back, so the refill is called by hand. Without
    // the second summary, neither Project nor Resource Group is offered, and both names fall out
    // of "project\resource group". Client is offered but had been cleared, so the string ends up
    // empty.
    w.Populate_SubTotals();
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Client"}));
    EXPECT_EQ(report->Subtotal_Levels, "");
}

// Summarising by client alone allows only the client table. Of 101, 901 and 1110 just 101
// survives, and the other two leave the profile as well as the list while the report is being
// loaded.
TEST_P(Designer, FieldsOfTablesTheSummaryDoesNotAllowAreDroppedWithoutAWord) {
    const auto report = New_Report();
    report->Summary_Entity_Type_1 = 1;
    report->Summary_Entity_1 = 1;
    report->QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
    report->QRFields().Add(0, 901, "tblTimesheets", "TimesheetDate", "Timesheet Date");
    report->QRFields().Add(0, 1110, "tblExpenses", "ExpenseValue", "Expense Value");
    frmQuickReports w(session_);
    boxes_.Clear();
    w.LoadReport(report);
    EXPECT_EQ(Items(w.cboTables()), std::vector<std::string>{"Client"});
    EXPECT_EQ(Items(w.lstReportFields()), std::vector<std::string>{"[Client].[Client Name]"});
    EXPECT_EQ(Field_Ids(*report), std::vector<long>{101});
    EXPECT_EQ(boxes_.Count(), 0);
}

TEST_P(Designer, RowsAfterThoseWithoutADescriptionAreStillOffered) {
    // Two rows in the middle lose their description; the custom-field rows have none.
    Cn().Execute("UPDATE tblQRFields SET Description = NULL WHERE FieldID IN (201, 202)");
    frmQuickReports w(session_);
    const auto report = New_Report();
    w.LoadReport(report);
    // Each pair joins the name shown in the combo to the table behind it. The expected rows are
    // read from the database, so the nulls set above are left out of both sides.
    for (const auto& [table, sql] : {std::pair{"Project", "tblProjects"}, std::pair{"Expenses", "tblExpenses"},
                                     std::pair{"Timesheet Data", "tblTimesheetData"}}) {
        SCOPED_TRACE(table);
        for (int i = 0; i < w.cboTables().ListCount(); ++i)
            if (w.cboTables().List(i) == QLatin1String(table)) w.cboTables().ListIndex(i);
        EXPECT_EQ(Items(w.lstTableFields()), Catalogue_Of(sql));
    }
    // Holds for Timesheet Data because it is the last table the loop chose and is still the
    // current one.
    EXPECT_EQ(w.lstTableFields().ListCount(), static_cast<int>(Catalogue_Of("tblTimesheetData").size()));
    // The last row of the catalogue can be added.
    Add_Field(w, "Expenses", "Expense Status");
    EXPECT_TRUE(report->QRFields().Exists(1111));
}

// Runs the report twice from the same window, first with the prompt cancelled and then answered,
// and checks afterwards that the profile holds none of the answers.
TEST_P(Designer, RunReportWithPromptsShowsTheResultAndLeavesTheProfileAsItWas) {
    Seed_Sample();
    auto report = std::make_shared<clsQuickReport>(kUser);
    report->ReportName = "Hours by project";
    report->Summary_Entity_Type_1 = 1;
    report->Summary_Entity_1 = 2;
    report->Subtotal_Levels = "client";
    report->QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
    report->QRFields().Add(0, 201, "tblProjects", "ProjectName", "Project Name");
    report->Filter_Date_Type = 1;
    report->Prompt_Client = true;
    frmQuickReports w(session_);
    w.LoadReport(report);
    int results = 0;
    bool cancel = true;
    // cancel is captured by reference, so this one handler cancels on the first run and answers on
    // the second, once the flag is switched between them.
    driver_.On("frmQuickReportPrompt", [&](ui::Form& f) { Answer_Prompt(static_cast<frmQuickReportPrompt&>(f), cancel); });
    driver_.On("frmQuickReportData", [&](ui::Form& f) {
        ++results;
        // The result window has to be closed from in here, because the handler is what stands in
        // for the user while it is open.
        static_cast<frmQuickReportData&>(f).cmdClose().click();
    });
    w.cmdReport_Click();
    EXPECT_EQ(results, 0) << "cancelled prompts run nothing";
    cancel = false;
    w.cmdReport_Click();
    EXPECT_EQ(results, 1);
    // A serial of 0 is a date never set. The dates given to the prompt went into the copy that was
    // run; had they reached the profile, the next save would have stored them.
    EXPECT_EQ(report->Filter_Date_From.Serial(), 0.0);
    EXPECT_EQ(report->Filter_Date_To.Serial(), 0.0);
    EXPECT_EQ(report->Filter_Date_Type, 1);
    EXPECT_TRUE(report->Prompt_Client);
    EXPECT_EQ(Field_Ids(*report), (std::vector<long>{101, 201}));
    EXPECT_FALSE(w.ChangesPending());
    EXPECT_TRUE(errors_.empty());
}

TEST_P(Designer, TheChoosersCopyOpensItWithTheNewNameSelectedAndApplyOn) {
    Store("Weekly");
    InstantReports_Windows::Register();
    frmQuickReportSelect chooser(session_);
    chooser.LoadReports();
    QString name, selected;
    bool apply = false;
    // The values are copied out while the designer is open and checked after it has closed. Apply
    // being on shows that the copy counts as an unsaved change from the start.
    driver_.On("frmQuickReports", [&](ui::Form& f) {
        auto& d = static_cast<frmQuickReports&>(f);
        name = d.txtQRName().Text();
        selected = d.txtQRName().selectedText();
        apply = d.cmdApply().isEnabled();
        d.cmdCancel().click();
    });
    chooser.cmdCopy().click();
    EXPECT_EQ(name, QStringLiteral("Copy of Weekly"));
    EXPECT_EQ(selected, name);
    EXPECT_TRUE(apply);
    EXPECT_EQ(Stored_Reports(), 1) << "Cancel stores nothing";
    EXPECT_TRUE(errors_.empty());
}

// Runs every Designer test once for each engine, with the engine's name as part of the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Designer, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// Fixture for the ways in that start at the main window's menu. Access is granted and the windows
// are registered before Start, and the menu items are then triggered as a user would.
class Designer_From_Main_Window : public shell_test::Main_Window_Test {
protected:
    void TearDown() override {
        Window_Catalog::Clear();
        Main_Window_Test::TearDown();
    }
};

TEST_P(Designer_From_Main_Window, CreateNewOpensTheDesignerOnANewReport) {
    Grant(7, "frmReportAnalysis", 2);
    InstantReports_Windows::Register();
    ASSERT_TRUE(Start());
    // Both start at values the test does not expect, so a handler that never ran cannot pass for a
    // new report with state 3 and an empty name.
    int state = -1;
    std::string name = "unset";
    driver_.On("frmQuickReports", [&](ui::Form& f) {
        auto& d = static_cast<frmQuickReports&>(f);
        state = d.m_objReport()->State;
        name = d.m_objReport()->ReportName;
        d.cmdCancel().click();
    });
    boxes_.Clear();
    Item("mnuReportQuickNew").trigger();
    EXPECT_TRUE(driver_.Shown().contains("frmQuickReports"));
    EXPECT_EQ(state, 3);
    EXPECT_EQ(name, "");
    EXPECT_EQ(ui::Loaded_Form::Find("frmQuickReports"), nullptr) << "released when it closed";
    for (const std::string& prompt : shell_test::Prompts(boxes_))
        EXPECT_EQ(prompt.find("not available"), std::string::npos) << prompt;
}

// Two stored reports differ only in having a summary. The one with it opens a result; the other
// gives a message and no result, and in both cases the chooser returns afterwards.
TEST_P(Designer_From_Main_Window, SelectReportRunsTheChosenReportAndOneThatCannotBeRunOpensNoResult) {
    Grant(7, "frmReportAnalysis", 2);
    InstantReports_Windows::Register();
    ASSERT_TRUE(Start());
    const auto store = [](const std::string& name, bool summarised) {
        // The reports belong to user 7, the same user who was granted access above.
        clsQuickReport r(7);
        r.ReportName = name;
        r.State = 3;
        if (summarised) {
            r.Summary_Entity_Type_1 = 1;
            r.Summary_Entity_1 = 1;
            r.Subtotal_Levels = "client";
        }
        r.QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
        EXPECT_EQ(r.SaveDB().Count(), 0);
    };
    store("By Client", true);
    store("Unsummarised", false);
    const struct {
        const char* report;
        int results;
        std::vector<std::string> prompts;
    } cases[] = {
        {"By Client", 1, {}},
        {"Unsummarised", 0, {"This instant report has no summary level and cannot be run."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        int chooser_shown = 0, results_shown = 0;
        // Both handlers are set again on each turn because they capture that turn's counters by
        // reference, and those go out of scope when the turn ends.
        driver_.On("frmQuickReportSelect", [&](ui::Form& f) {
            auto& w = static_cast<frmQuickReportSelect&>(f);
            // The chooser opens again after a run. The second showing is cancelled, as choosing
            // the report again would keep the cycle going.
            if (++chooser_shown > 1) return w.cmdCancel().click();
            ui::ListItems& items = w.lvwQReports().ListItems();
            // List view items are counted from 1, unlike the list and combo boxes above, which
            // start at 0.
            for (int i = 1; i <= items.Count(); ++i)
                if (items.Item(i).Text() == QString::fromLatin1(c.report)) w.lvwQReports().SelectedItem(&items.Item(i));
            w.cmdOK().click();
        });
        driver_.On("frmQuickReportData", [&](ui::Form& f) {
            ++results_shown;
            static_cast<frmQuickReportData&>(f).cmdClose().click();
        });
        boxes_.Clear();
        Item("mnuReportQuickStandard").trigger();
        EXPECT_EQ(chooser_shown, 2) << "the chooser comes back after the run";
        EXPECT_EQ(results_shown, c.results);
        EXPECT_EQ(shell_test::Prompts(boxes_), c.prompts);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(errors_.shown.empty()) << errors_.shown.front().description.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Designer_From_Main_Window, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
