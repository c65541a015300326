// The designer's summary levels, filters and options on both engines: the
// removal question of a type or entity pick with its Cancel and OK, fields
// dropped silently when their table goes, "No Summary" greying the levels
// below, the prompt boxes and name grouping, the date filter, and Clear.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QPushButton>

#include "QR_Window_Fixture.h"
#include "clsQuickReport.h"
#include "frmQuickReports.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsTask.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DTPicker.h"
#include "ui/ListBox.h"
#include "ui/OptionButton.h"
#include "ui/SSTab.h"
#include "ui/TextBox.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

namespace {

// Makes picks in the designer's combos, boxes and searches and checks that the controls, the
// profile and the messages agree after each. Time_Report and Add_Field build a profile from
// catalogue ids, and Open loads it into a new designer and keeps it in report_. The designer edits
// that same object, so a pick shows there at once, without OK or Apply. A pick may ask its
// question before the call returns, so the answer has to be queued in boxes_ beforehand. Most
// tests that count messages clear boxes_ after opening, so that only those of the pick are left.
constexpr const char* kRemoval =
    "The selected summary option will required the removal of the following fields:-\r\n\r\n";

// Gives the whole list in order, so one comparison finds a missing, extra or misplaced item.
QStringList Items(const ui::ListBox& list) {
    QStringList items;
    for (int i = 0; i < list.ListCount(); ++i) items << list.List(i);
    return items;
}

QStringList Items(const ui::ComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.ListCount(); ++i) items << combo.List(i);
    return items;
}

// Greyed: given the button face in place of the window background.
bool Greyed(const QWidget& w) {
    // QApplication::palette(&w) is the default for the widget's class and leaves out what was set
    // on w itself, so a colour given by the designer stands out against it.
    return w.palette().color(QPalette::Base) == QApplication::palette(&w).color(QPalette::Button);
}

// Reads the fields from the profile and not from the list box, so a test can tell when only one of
// the two was changed.
std::vector<long> Field_Ids(const clsQuickReport& r) {
    std::vector<long> ids;
    for (const auto& field : r.QRFields()) ids.push_back(field->FieldID);
    return ids;
}

class Designer_Summary : public qr_test::QR_Window_Test {
protected:
    // A report summarised on level 1 by a time allocation entity, with
    // the given catalogue fields.
    std::shared_ptr<clsQuickReport> Time_Report(int entity, std::initializer_list<long> fields) {
        auto r = std::make_shared<clsQuickReport>(kUser);
        r->ReportName = "Weekly";
        r->Summary_Entity_Type_1 = 1;
        // The level is held as a 16-bit number. Tests that need no particular entity pass 0.
        r->Summary_Entity_1 = static_cast<std::int16_t>(entity);
        for (long id : fields) Add_Field(*r, id);
        return r;
    }

    // Takes table, field and description from the catalogue, so a test names a field by its id
    // alone and the captions match those the designer shows.
    void Add_Field(clsQuickReport& r, long id) {
        ado::Recordset rs = Cn().Execute("SELECT TableName, FieldName, Description FROM tblQRFields WHERE FieldID = " +
                                         std::to_string(id));
        ASSERT_FALSE(rs.EOF_());
        r.QRFields().Add(0, id, vb::Text(rs["TableName"]), vb::Text(rs["FieldName"]), vb::Text(rs["Description"]));
    }

    // Replaces the designer of an earlier call, so a loop starts each pass with a new one. The
    // reference returned is good only until the next Open.
    frmQuickReports& Open(std::shared_ptr<clsQuickReport> report) {
        report_ = std::move(report);
        designer_ = std::make_unique<frmQuickReports>(session_);
        designer_->LoadReport(report_);
        return *designer_;
    }

    // Shared with the designer, which is how the tests see its edits without saving.
    std::shared_ptr<clsQuickReport> report_;
    std::unique_ptr<frmQuickReports> designer_;
};

TEST_P(Designer_Summary, ATypeChangeAsksToRemoveTheFieldsOfThePreviousEntitiesAndCancelPutsItBack) {
    // Both answers start from the same report in a new designer, so the second pass does not
    // depend on the first.
    for (int answer : {vb::vbCancel, vb::vbOK}) {
        SCOPED_TRACE(answer == vb::vbOK ? "OK" : "Cancel");
        frmQuickReports& d = Open(Time_Report(1, {101}));
        ASSERT_EQ(Items(d.lstReportFields()), QStringList{QStringLiteral("[Client].[Client Name]")});
        // Drops anything raised while opening, so the first box below is the one this pick asks.
        boxes_.Clear();
        boxes_.Queue(answer);
        d.cboSummaryEntityType(0).ListIndex(2);  // "Resource"
        // At least one, because only the Cancel branch settles the exact number. Fatal, since
        // front() needs a box.
        ASSERT_GE(boxes_.Count(), 1);
        const auto& box = boxes_.Boxes().front();
        EXPECT_EQ(box.prompt, std::string(kRemoval) + "[Client].[Client Name]\r\n\r\nRemoved these fields ?");
        EXPECT_EQ(box.buttons, vb::vbOKCancel | vb::vbExclamation);
        EXPECT_EQ(box.title, "Instant Reports");
        if (answer == vb::vbCancel) {
            EXPECT_EQ(boxes_.Count(), 1);
            EXPECT_EQ(d.cboSummaryEntityType(0).Text(), QStringLiteral("Time Allocation Level"));
            EXPECT_EQ(d.cboSummaryEntities(0).Text(), QStringLiteral("Client"));
            // Cancel has to put back three things: both combos, the two numbers in the profile and
            // the field list.
            EXPECT_EQ(report_->Summary_Entity_Type_1, 1);
            EXPECT_EQ(report_->Summary_Entity_1, 1);
            EXPECT_EQ(Items(d.lstReportFields()), QStringList{QStringLiteral("[Client].[Client Name]")});
            EXPECT_EQ(Field_Ids(*report_), std::vector<long>{101});
        } else {
            EXPECT_EQ(report_->Summary_Entity_Type_1, 2);
            // The entity numbers run on from type to type: 1 to 4 are Client to Task, 5 is
            // Resource Group and 6 is Resource. The new type starts on its first entity, so 5 and
            // not 1.
            EXPECT_EQ(report_->Summary_Entity_1, 5);
            EXPECT_EQ(d.cboSummaryEntities(0).Text(), QStringLiteral("Resource Group"));
            EXPECT_FALSE(Items(d.lstReportFields()).join('|').contains(QStringLiteral("[Client]")));
            for (long id : Field_Ids(*report_)) EXPECT_NE(id, 101);
        }
        EXPECT_TRUE(errors_.empty());
    }
}

// Changing level 1 refills the list of level 2, and the same type then has another index: 1
// before, 2 after. A check by index would take that for a new pick and ask about the Resource
// field as well.
TEST_P(Designer_Summary, ALevelBelowThatKeepsItsTypeIsNotAskedAboutWhenTheLevelAboveChanges) {
    // Level 2 "Resource" stands second in its list under "Time Allocation
    // Level" and third once level 1 is "Expense".
    for (int answer : {vb::vbOK, vb::vbCancel}) {
        SCOPED_TRACE(answer == vb::vbOK ? "OK" : "Cancel");
        auto r = Time_Report(1, {101});
        r->Summary_Entity_Type_2 = 2;
        r->Summary_Entity_2 = 6;
        // A Resource field, which would turn up in the question if level 2 were treated as
        // changed.
        Add_Field(*r, 601);
        frmQuickReports& d = Open(r);
        boxes_.Clear();
        boxes_.Queue(answer);
        d.cboSummaryEntityType(0).ListIndex(3);  // "Expense"
        // One box, naming the Client field alone. A second box would be about level 2.
        ASSERT_EQ(boxes_.Count(), 1);
        EXPECT_EQ(boxes_.Last().prompt, std::string(kRemoval) + "[Client].[Client Name]\r\n\r\nRemoved these fields ?");
        EXPECT_EQ(d.cboSummaryEntityType(1).Text(), QStringLiteral("Resource"));
        EXPECT_EQ(d.cboSummaryEntities(1).Text(), QStringLiteral("Resource"));
        EXPECT_EQ(report_->Summary_Entity_Type_2, 2);
        EXPECT_EQ(report_->Summary_Entity_2, 6);
        EXPECT_TRUE(Items(d.lstReportFields()).contains(QStringLiteral("[Resource].[Resource Name]")));
        // Level 2 has to be the same after either answer; only level 1 depends on it, 3 after OK
        // and 1 after Cancel.
        EXPECT_EQ(report_->Summary_Entity_Type_1, answer == vb::vbOK ? 3 : 1);
    }
}

TEST_P(Designer_Summary, AnEntityPickAsksOnlyAboutTheNarrowerEntitiesFields) {
    struct Case {
        int entity;  // the item of level 1's entity combo picked
        bool asks;
    };
    // Level 1 is "Phase" with a Phase field: a wider pick asks about it;
    // "Task", the last entity, never asks.
    const Case cases[] = {{0, true}, {1, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        // Entity 3 is Phase, item 2 of the combo. Picking item 0 or 1 makes the level Client or
        // Project, too wide for a Phase field; item 3 makes it Task, which still has a phase.
        frmQuickReports& d = Open(Time_Report(3, {301}));
        ASSERT_EQ(Items(d.lstReportFields()), QStringList{QStringLiteral("[Phase].[Phase Name]")});
        boxes_.Clear();
        boxes_.Queue(vb::vbCancel);
        d.cboSummaryEntities(0).ListIndex(c.entity);
        // Fatal, because the checks below read the last box.
        ASSERT_EQ(boxes_.Count(), c.asks ? 1 : 0);
        if (!c.asks) {
            // Items count from 0 and entities from 1, so item 3 is stored as 4.
            EXPECT_EQ(report_->Summary_Entity_1, c.entity + 1);
            continue;
        }
        EXPECT_EQ(boxes_.Last().prompt, std::string(kRemoval) + "[Phase].[Phase Name]\r\n\r\nRemoved these fields ?");
        // Cancel keeps the entity and the field.
        EXPECT_EQ(d.cboSummaryEntities(0).Text(), QStringLiteral("Phase"));
        EXPECT_EQ(report_->Summary_Entity_1, 3);
        EXPECT_EQ(Items(d.lstReportFields()), QStringList{QStringLiteral("[Phase].[Phase Name]")});
        // Putting the combo back must not leave this flag set behind it.
        EXPECT_FALSE(d.m_blnSkipEntityClick);
    }
}

TEST_P(Designer_Summary, ASummaryThatMakesATableUnavailableDropsItsFieldsWithoutAMessage) {
    // Built by hand, since Time_Report would already set a summary and the Timesheets field would
    // not be on offer.
    auto r = std::make_shared<clsQuickReport>(kUser);
    r->ReportName = "Weekly";
    Add_Field(*r, 101);
    Add_Field(*r, 902);  // a Timesheets field, offered only without a summary
    frmQuickReports& d = Open(r);
    ASSERT_EQ(d.lstReportFields().ListCount(), 2);
    boxes_.Clear();
    d.cboSummaryEntityType(0).ListIndex(1);  // "Time Allocation Level": Client
    // Unlike a narrower entity, a table that is no longer offered raises no question, so no answer
    // is queued.
    EXPECT_EQ(boxes_.Count(), 0);
    EXPECT_EQ(Items(d.lstReportFields()), QStringList{QStringLiteral("[Client].[Client Name]")});
    // The field has to leave the profile too, not only the list on the page.
    EXPECT_EQ(Field_Ids(*report_), std::vector<long>{101});
    // Dropped without a message, but still a change the user can save.
    EXPECT_TRUE(d.ChangesPending());
}

TEST_P(Designer_Summary, NoSummaryAtLevelOneGreysTheLevelsBelowAndDisablesRunReport) {
    auto r = Time_Report(1, {101});
    r->Summary_Entity_Type_2 = 2;
    r->Summary_Entity_2 = 6;
    Add_Field(*r, 601);
    frmQuickReports& d = Open(r);
    ASSERT_EQ(d.cboSummaryEntities(1).Text(), QStringLiteral("Resource"));
    ASSERT_TRUE(d.cmdReport().isEnabled());
    // An answer is kept ready in case the pick asks about the fields; this test does not look at
    // the number of boxes.
    boxes_.Queue(vb::vbOK);
    d.cboSummaryEntityType(0).ListIndex(0);
    // The controls count from 0, so 1 and 2 are the second and third levels.
    for (int level : {1, 2}) {
        ui::ComboBox& type = d.cboSummaryEntityType(level);
        EXPECT_EQ(type.Text(), QStringLiteral("No Summary")) << level;
        EXPECT_FALSE(type.isEnabled()) << level;
        EXPECT_TRUE(Greyed(type)) << level;
    }
    // The entity combos include level 1's own, as "No Summary" has no entities to choose from.
    for (int level : {0, 1, 2}) {
        EXPECT_FALSE(d.cboSummaryEntities(level).isEnabled()) << level;
        EXPECT_TRUE(Greyed(d.cboSummaryEntities(level))) << level;
    }
    // The values below go to 0 in the profile as well. Greying alone would leave Resource, entity
    // 6, stored on level 2.
    EXPECT_EQ(report_->Summary_Entity_1, 0);
    EXPECT_EQ(report_->Summary_Entity_2, 0);
    EXPECT_EQ(report_->Summary_Entity_3, 0);
    EXPECT_EQ(report_->Summary_Entity_Type_2, 0);
    EXPECT_FALSE(d.cmdReport().isEnabled());
    EXPECT_TRUE(errors_.empty());
}

TEST_P(Designer_Summary, LevelTwoOffersOnlyTheTypesLevelOneLeaves) {
    frmQuickReports& d = Open(Time_Report(0, {}));
    EXPECT_EQ(Items(d.cboSummaryEntityType(0)),
              (QStringList{"No Summary", "Time Allocation Level", "Resource", "Expense"}));
    d.cboSummaryEntityType(0).ListIndex(2);  // "Resource"
    // "Resource" is now taken by level 1 and is missing here, so the items after it move up by
    // one.
    EXPECT_EQ(Items(d.cboSummaryEntityType(1)), (QStringList{"No Summary", "Time Allocation Level", "Expense"}));
    EXPECT_TRUE(d.cboSummaryEntityType(1).isEnabled());
    EXPECT_TRUE(d.cmdOK().isEnabled());
    EXPECT_TRUE(d.cmdReport().isEnabled());
}

TEST_P(Designer_Summary, ClearAnsweredNoChangesNothingAndYesLeavesApplyAndRunReportOff) {
    // Level 1 is Project, so Client, the level above it, is what the subtotal list offers.
    auto r = Time_Report(2, {101, 201});
    r->TimeFormat = 3;
    r->Filter_ClientID = 7;
    r->Prompt_Task = true;
    r->Filter_Approved_Status = 1;
    r->Subtotal_Levels = "client";
    frmQuickReports& d = Open(r);
    ASSERT_EQ(Items(d.lstSubTotalFields()), QStringList{QStringLiteral("Client")});
    ASSERT_TRUE(d.lstSubTotalFields().Selected(0));
    d.txtQRName().setText(QStringLiteral("Weekly hours"));
    // Typing a name has switched Apply on. Without that, finding it off after Clear would prove
    // nothing.
    ASSERT_TRUE(d.cmdApply().isEnabled());

    boxes_.Queue(vb::vbNo);
    d.cmdClear().click();
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "Please confirm that you wish to clear all report selections ?");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbYesNo | vb::vbQuestion);
    EXPECT_EQ(boxes_.Last().title, "Instant Reports");
    // After No the profile must still hold its settings, and the buttons stay as they were.
    EXPECT_EQ(report_->TimeFormat, 3);
    EXPECT_EQ(report_->Filter_ClientID, 7);
    EXPECT_EQ(report_->QRFields().Count(), 2);
    EXPECT_TRUE(d.cmdApply().isEnabled());
    EXPECT_TRUE(d.cmdReport().isEnabled());

    boxes_.Queue(vb::vbYes);
    d.cmdClear().click();
    // Clear changes the report but leaves nothing worth applying, so Apply goes off instead of on.
    EXPECT_FALSE(d.cmdApply().isEnabled());
    EXPECT_FALSE(d.cmdReport().isEnabled());
    EXPECT_TRUE(d.optTime_Hours_Minutes().Value());
    // The starting format is 1, the hours and minutes option, and not 0 like the filters.
    EXPECT_EQ(report_->TimeFormat, 1);
    EXPECT_EQ(report_->Filter_ClientID, 0);
    EXPECT_FALSE(report_->Prompt_Task);
    EXPECT_EQ(report_->Filter_Approved_Status, 0);
    EXPECT_EQ(report_->Summary_Entity_Type_1, 0);
    EXPECT_EQ(report_->Summary_Entity_1, 0);
    EXPECT_EQ(report_->QRFields().Count(), 0);
    EXPECT_EQ(d.lstReportFields().ListCount(), 0);
    EXPECT_TRUE(report_->Subtotal_Levels.empty());
    EXPECT_EQ(d.cboSummaryEntityType(0).Text(), QStringLiteral("No Summary"));
    EXPECT_FALSE(d.cboSummaryEntities(0).isEnabled());
    EXPECT_EQ(report_->ReportName, "Weekly hours");  // the name stays
    // One box for each click of Clear: taking out the two fields does not bring up the removal
    // question too.
    EXPECT_EQ(boxes_.Count(), 2);

    // The cleared subtotal does not come back with a summary chosen later.
    d.cboSummaryEntityType(0).ListIndex(1);
    d.cboSummaryEntities(0).ListIndex(1);  // "Project": "Client" is offered
    ASSERT_EQ(Items(d.lstSubTotalFields()), QStringList{QStringLiteral("Client")});
    // Client is offered again but not selected, because Clear emptied Subtotal_Levels and not just
    // the list on the page.
    EXPECT_FALSE(d.lstSubTotalFields().Selected(0));
    EXPECT_TRUE(report_->Subtotal_Levels.empty());
    EXPECT_TRUE(errors_.empty());
}

TEST_P(Designer_Summary, APromptBoxClearsItsLevelAndTheLevelsBelowAndTakesItsSearchAway) {
    auto r = Time_Report(0, {});
    r->Filter_ClientID = 1;
    r->Filter_ProjectID = 10;
    r->Filter_PhaseID = 100;
    r->Filter_TaskID = 1000;
    frmQuickReports& d = Open(r);
    // Ticking and unticking both empty the project and what lies below it, so the fixed ids do not
    // come back when the prompt is taken off.
    for (int tick : {ui::vbChecked, ui::vbUnchecked}) {
        // The first pass has set these to 0, so they are filled again for the second. The client
        // needs no refill, since a project prompt leaves the level above alone.
        report_->Filter_ProjectID = 10;
        report_->Filter_PhaseID = 100;
        d.chkPromptProject().Value(tick);
        EXPECT_EQ(report_->Prompt_Project, tick == ui::vbChecked);
        EXPECT_EQ(report_->Filter_ClientID, 1);
        EXPECT_EQ(report_->Filter_ProjectID, 0);
        EXPECT_EQ(report_->Filter_PhaseID, 0);
        EXPECT_EQ(report_->Filter_TaskID, 0);
        EXPECT_TRUE(d.txtProject().text().isEmpty());
        // The search is off while the report will ask for the project, and on again once it will
        // not.
        EXPECT_EQ(d.cmdSearchProject().isEnabled(), tick == ui::vbUnchecked);
    }
    EXPECT_TRUE(d.ChangesPending());
}

TEST_P(Designer_Summary, AGroupNameAndItsPromptExcludeEachOther) {
    Seed_Sample();
    frmQuickReports& d = Open(Time_Report(0, {}));
    // The prompt is set first, then a name, then the prompt again, so each is seen to push out the
    // other.
    d.chkPromptPhaseName().Value(ui::vbChecked);
    EXPECT_TRUE(report_->Prompt_Group_Phase_Name);
    // findText gives -1 when the name is missing, hence the check before it is used as an index.
    const int design = d.cboDistinctPhases().findText(QStringLiteral("Design"));
    ASSERT_GE(design, 0);
    d.cboDistinctPhases().ListIndex(design);
    EXPECT_EQ(report_->Group_Phase_Name, "Design");
    EXPECT_FALSE(report_->Prompt_Group_Phase_Name);
    EXPECT_EQ(d.chkPromptPhaseName().Value(), ui::vbUnchecked);
    d.chkPromptPhaseName().Value(ui::vbChecked);
    EXPECT_TRUE(report_->Prompt_Group_Phase_Name);
    EXPECT_TRUE(report_->Group_Phase_Name.empty());
    // The list has to lose its selection too, or the page would show a name the profile no longer
    // holds.
    EXPECT_EQ(d.cboDistinctPhases().ListIndex(), -1);
}

TEST_P(Designer_Summary, AFixedRangeStoresThePickersDatesAndNoRangeTheZeroDate) {
    frmQuickReports& d = Open(Time_Report(0, {}));
    // The pickers are set before the type, so the dates are there to be stored when the fixed
    // range is chosen.
    d.dtpDateFrom().Value(vb::Variant(vb::DateSerial(2026, 3, 2)));
    d.dtpDateTo().Value(vb::Variant(vb::DateSerial(2026, 3, 8)));
    d.cboDatesType().ListIndex(2);
    EXPECT_EQ(report_->Filter_Date_Type, 2);
    EXPECT_EQ(report_->Filter_Date_From, vb::DateSerial(2026, 3, 2));
    EXPECT_EQ(report_->Filter_Date_To, vb::DateSerial(2026, 3, 8));
    EXPECT_TRUE(d.dtpDateFrom().isEnabled());
    d.cboDatesType().ListIndex(0);
    EXPECT_EQ(report_->Filter_Date_Type, 0);
    // The zero date takes the place of the earlier range, so no old dates stay in a profile
    // without a date filter.
    EXPECT_EQ(report_->Filter_Date_From, vb::Date(0.0));
    EXPECT_EQ(report_->Filter_Date_To, vb::Date(0.0));
    // The pickers can still be used when there is no range.
    EXPECT_TRUE(d.dtpDateTo().isEnabled());
}

TEST_P(Designer_Summary, ASearchFillsItsLevelAndTheLevelsAboveAndEmptiesTheLevelsBelow) {
    frmQuickReports& d = Open(Time_Report(0, {}));
    long asked_phase = -1;
    d.Search().task = [&](long phase) {
        asked_phase = phase;
        return Draw_Task();
    };
    d.Search().client = [] {
        auto c = std::make_shared<clsClient>();
        c->Id = vb::Variant(2L);
        c->ClientName = "B";
        return c;
    };
    d.cmdSearchTask().click();
    // 0, as no phase is chosen yet; the -1 above would show that the search was not called.
    EXPECT_EQ(asked_phase, 0);
    // Compared as one list from client to task, so a failure shows all four levels together.
    EXPECT_EQ(std::vector<long>({report_->Filter_ClientID, report_->Filter_ProjectID, report_->Filter_PhaseID,
                                 report_->Filter_TaskID}),
              std::vector<long>({1, 11, 110, 1100}));
    EXPECT_EQ((QStringList{d.txtClient().text(), d.txtProject().text(), d.txtPhase().text(), d.txtTask().text()}),
              (QStringList{"A", "p2", "Design", "Draw"}));
    EXPECT_TRUE(d.ChangesPending());

    d.cmdSearchClient().click();
    // The client pick keeps nothing of the task pick: 11, 110 and 1100 belong to client 1.
    EXPECT_EQ(std::vector<long>({report_->Filter_ClientID, report_->Filter_ProjectID, report_->Filter_PhaseID,
                                 report_->Filter_TaskID}),
              std::vector<long>({2, 0, 0, 0}));
    EXPECT_EQ((QStringList{d.txtClient().text(), d.txtProject().text(), d.txtTask().text()}),
              (QStringList{"B", "", ""}));

    // A failing search is shown in the error window and changes nothing.
    d.Search().task = [](long) -> std::shared_ptr<clsTask> { throw vb::Error(3021, "clsFindComponent", "No rows"); };
    d.cmdSearchTask().click();
    ASSERT_EQ(errors_.size(), 1u);
    // The source names the click handler, which shows where the error passed on its way to the
    // window.
    EXPECT_NE(errors_[0].source.find(".frmQuickReports.cmdSearchTask_Click"), std::string::npos);
    EXPECT_EQ(report_->Filter_ClientID, 2);
    EXPECT_EQ(d.txtClient().text(), QStringLiteral("B"));
}

// The Summary page with sample data; saved when HV_SCREENSHOTS names a
// folder (docs/screenshots/ in the project), once, on the file database.
TEST_P(Designer_Summary, TheSummaryPageShowsTheLevelsAndTheNameGrouping) {
    // Seeded before Open, so that the name list has "Design" to select when the report is loaded.
    Seed_Sample();
    auto r = Time_Report(2, {101, 201});
    r->ReportName = "Project hours by resource";
    r->Summary_Entity_Type_2 = 2;
    r->Summary_Entity_2 = 6;
    r->Group_Phase_Name = "Design";
    // The phase name is fixed and the task name prompted. The two exclude each other only for the
    // same name, so both can stand in one report.
    r->Prompt_Group_Task_Name = true;
    frmQuickReports& d = Open(r);
    d.sstabQR().Tab(2);
    EXPECT_EQ(d.cboSummaryEntities(0).Text(), QStringLiteral("Project"));
    EXPECT_EQ(d.cboSummaryEntityType(1).Text(), QStringLiteral("Resource"));
    EXPECT_EQ(d.cboSummaryEntities(1).Text(), QStringLiteral("Resource"));
    // A level the profile does not set shows "No Summary" and not an empty combo.
    EXPECT_EQ(d.cboSummaryEntityType(2).Text(), QStringLiteral("No Summary"));
    EXPECT_EQ(d.cboDistinctPhases().Text(), QStringLiteral("Design"));
    Save_Picture(d, "instant-report-designer-summary.png");
    EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Designer_Summary, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
