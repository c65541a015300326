// The profile on both engines: what a save stores and a load gives back,
// the order of the report's fields across saves, the duplicate-name refusal
// (trimmed and case-blind), a save that fails part-way leaving everything
// as it was, the orientation written through, and two desktops saving new
// reports at once.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <set>
#include <thread>

#include "QR_Fixture.h"
#include "clsQuickReport.h"
#include "testkit/Raised_Error.h"

namespace {

using qr_test::QR_Test;

// The helpers build a report in memory and read its field order back through a second object, so a
// check sees what the tables hold and not what the saving object remembers.
class QuickReport_Profile : public QR_Test {
protected:
    // A new report with three catalogue fields in this order.
    std::unique_ptr<clsQuickReport> New_Report(const std::string& name) {
        auto report = std::make_unique<clsQuickReport>(kUser);
        // State 3 marks a new report, which SaveDB inserts and then sets to 0. State 1 amends the
        // stored row, and 0 writes nothing.
        report->State = 3;
        report->ReportName = name;
        report->Summary_Entity_Type_1 = 1;
        report->Summary_Entity_1 = 2;
        report->Subtotal_Levels = "client\\project";
        for (auto [id, table, field, caption] :
             {std::tuple{101, "tblClients", "ClientName", "Client Name"},
              std::tuple{201, "tblProjects", "ProjectName", "Project Name"},
              std::tuple{202, "tblProjects", "Description", "Project Description"}})
            EXPECT_TRUE(report->QRFields().Add(0, id, table, field, caption));
        return report;
    }

    static std::vector<long> Field_Ids(const clsQuickReport& report) {
        std::vector<long> ids;
        for (const auto& field : report.QRFields()) ids.push_back(field->FieldID);
        return ids;
    }

    // A failed load is recorded without stopping the test.
    std::vector<long> Loaded_Field_Ids(long id) {
        clsQuickReport loaded(kUser);
        EXPECT_TRUE(loaded.LoadDB(id));
        return Field_Ids(loaded);
    }
};

TEST_P(QuickReport_Profile, SavedFieldOrderHoldsAcrossReloadAndAReorderedSave) {
    auto report = New_Report("Weekly");
    EXPECT_EQ(report->SaveDB().Count(), 0);
    EXPECT_EQ(report->State, 0);
    EXPECT_EQ(report->ReportID, 1);
    EXPECT_EQ(Loaded_Field_Ids(1), (std::vector<long>{101, 201, 202}));

    clsQuickReport again(kUser);
    ASSERT_TRUE(again.LoadDB(1));
    // Move takes the field out and inserts it at the target position, or at the end when the
    // target lies past it. Move(3, 1) turns 101, 201, 202 into 202, 101, 201; Move(2, 4) then
    // takes out 101 and appends it, giving 202, 201, 101.
    ASSERT_TRUE(again.QRFields().Move(3, 1));
    ASSERT_TRUE(again.QRFields().Move(2, 4));
    again.State = 1;
    EXPECT_EQ(again.SaveDB().Count(), 0);
    EXPECT_EQ(Loaded_Field_Ids(1), (std::vector<long>{202, 201, 101}));
    // The second save must replace the report's field rows; adding to them would leave six.
    EXPECT_EQ(Count("tblQRReportFields"), 3);

    // The next new report takes the highest id plus one.
    Insert("tblQuickReportProfiles", {{"ReportID", 7L}, {"Report_Name", "Other"}});
    // The stored ids are 1 and 7, so 8 shows that the new id comes from the highest one and not
    // from the number of rows.
    auto next = New_Report("Monthly");
    EXPECT_EQ(next->SaveDB().Count(), 0);
    EXPECT_EQ(next->ReportID, 8);
}

TEST_P(QuickReport_Profile, EveryPropertyComesBackAsSavedWithTheNameTrimmed) {
    auto report = New_Report("  Spaced Out  ");
    // The five ids all differ, so a column read into the wrong member shows up in the comparison
    // below.
    report->Filter_ResourceID = 3;
    report->Filter_ClientID = 4;
    report->Filter_ProjectID = 5;
    report->Filter_PhaseID = 6;
    report->Filter_TaskID = 7;
    report->Group_Phase_Name = "Design";
    report->Group_Task_Name = "Coding";
    report->Filter_Date_Type = 2;
    report->Filter_Date_From = vb::DateTime(2026, 3, 2, 14, 30);  // stored as its calendar date
    report->Filter_Date_To = vb::DateSerial(2026, 3, 8);
    report->Filter_Approved_Status = 1;
    report->Include_Expense = true;
    report->Summary_Entity_Type_2 = 2;
    report->Summary_Entity_2 = 6;
    report->Prompt_Resource = report->Prompt_Task = report->Prompt_Group_Task_Name = true;
    report->TimeFormat = 3;
    report->ShowTotalCharge = true;
    report->Fixed_Report = true;
    ASSERT_EQ(report->SaveDB().Count(), 0);
    // Read by SQL, so the trimming is proved in the table and cannot come from the load.
    EXPECT_EQ(Value("SELECT Report_Name FROM tblQuickReportProfiles WHERE ReportID = 1"), "Spaced Out");

    clsQuickReport loaded(kUser);
    loaded.State = 1;
    ASSERT_TRUE(loaded.LoadDB(1));
    EXPECT_EQ(loaded.State, 1);  // a load leaves State alone
    EXPECT_EQ(loaded.ReportName, "Spaced Out");
    EXPECT_EQ((std::vector<long>{loaded.Filter_ResourceID, loaded.Filter_ClientID, loaded.Filter_ProjectID,
                                 loaded.Filter_PhaseID, loaded.Filter_TaskID}),
              (std::vector<long>{3, 4, 5, 6, 7}));
    EXPECT_EQ(loaded.Group_Phase_Name, "Design");
    EXPECT_EQ(loaded.Group_Task_Name, "Coding");
    EXPECT_EQ(loaded.Filter_Date_Type, 2);
    EXPECT_EQ(loaded.Filter_Date_From, vb::DateSerial(2026, 3, 2));
    EXPECT_EQ(loaded.Filter_Date_To, vb::DateSerial(2026, 3, 8));
    EXPECT_EQ(loaded.Filter_Approved_Status, 1);
    EXPECT_TRUE(loaded.Include_Expense);
    EXPECT_EQ(loaded.Summary_Entity_Type_1, 1);
    EXPECT_EQ(loaded.Summary_Entity_1, 2);
    EXPECT_EQ(loaded.Summary_Entity_Type_2, 2);
    EXPECT_EQ(loaded.Summary_Entity_2, 6);
    EXPECT_EQ(loaded.Subtotal_Levels, "client\\project");
    EXPECT_TRUE(loaded.Prompt_Resource && loaded.Prompt_Task && loaded.Prompt_Group_Task_Name);
    EXPECT_FALSE(loaded.Prompt_Client || loaded.Prompt_Project || loaded.Prompt_Phase ||
                 loaded.Prompt_Group_Phase_Name);
    EXPECT_EQ(loaded.TimeFormat, 3);
    EXPECT_TRUE(loaded.ShowTotalCharge);
    EXPECT_FALSE(loaded.ShowTotalCost);
    EXPECT_TRUE(loaded.Fixed_Report);
    EXPECT_EQ(loaded.Orientation(), 0);  // never set
    EXPECT_EQ(Field_Ids(loaded), (std::vector<long>{101, 201, 202}));
}

TEST_P(QuickReport_Profile, AStoredRowWithEmptyDatesAndOtherFlagNumbersLoads) {
    // The row is written without the profile class and leaves out its dates. One flag holds -1 and
    // the other 1, and both must load as true: a test against a single number would lose one of
    // them.
    Insert("tblQuickReportProfiles", {{"ReportID", 4L}, {"Report_Name", "Old"}, {"Include_Expense", -1L},
                                      {"Show_Cost", 1L}, {"Orientation", 2L}});
    clsQuickReport loaded(kUser);
    ASSERT_TRUE(loaded.LoadDB(4));
    EXPECT_EQ(loaded.Filter_Date_From, vb::Date());
    EXPECT_EQ(loaded.Filter_Date_To, vb::Date());
    EXPECT_TRUE(loaded.Include_Expense);
    EXPECT_TRUE(loaded.ShowTotalCost);
    EXPECT_EQ(loaded.Orientation(), 2);
    EXPECT_EQ(loaded.QRFields().Count(), 0);

    // The unsaved name tells an untouched object from a reloaded one: loading the missing id 99
    // returns false and must leave the name and ReportID 4 in place.
    loaded.ReportName = "kept";
    EXPECT_FALSE(loaded.LoadDB(99));
    EXPECT_EQ(loaded.ReportName, "kept");
    EXPECT_EQ(loaded.ReportID, 4);
}

TEST_P(QuickReport_Profile, ANewReportNamedLikeAStoredOneIsRefusedAndWritesNothing) {
    ASSERT_EQ(New_Report("Weekly")->SaveDB().Count(), 0);
    for (const char* name : {"Weekly", "Weekly ", "  weekly", "WEEKLY"}) {
        SCOPED_TRACE(name);
        auto report = New_Report(name);
        // A refusal comes back in the returned errors, counted from 1, and is not raised.
        const colValidationErrors errors = report->SaveDB();
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->ClassProperty, "");
        EXPECT_EQ(errors.Item(1)->FailReason, "Duplicate Instant Report Name");
        EXPECT_EQ(errors.Item(1)->FailDescription, "An Instant Report already exists with this name.");
        // The refused object keeps State 3 and id 0, so it is still a new report and can be saved
        // under another name.
        EXPECT_EQ(report->State, 3);
        EXPECT_EQ(report->ReportID, 0);
        EXPECT_EQ(Count("tblQuickReportProfiles"), 1);
        EXPECT_EQ(Count("tblQRReportFields"), 3);
    }
    // Renamed, it stores; an existing report may take another's name.
    auto renamed = New_Report("Weekly 2");
    EXPECT_EQ(renamed->SaveDB().Count(), 0);
    renamed->ReportName = "Weekly";
    // State 1 lets this through: the name check applies to new reports, so two rows called Weekly
    // end up stored.
    renamed->State = 1;
    EXPECT_EQ(renamed->SaveDB().Count(), 0);
    EXPECT_EQ(Count("tblQuickReportProfiles WHERE Report_Name = 'Weekly'"), 2);
}

TEST_P(QuickReport_Profile, ASaveThatFailsPartWayLeavesTheStoredReportAsItWas) {
    ASSERT_EQ(New_Report("Weekly")->SaveDB().Count(), 0);
    Refuse_Field(999);

    clsQuickReport amended(kUser);
    ASSERT_TRUE(amended.LoadDB(1));
    amended.ReportName = "Renamed";
    ASSERT_TRUE(amended.QRFields().Move(3, 1));
    // Field 999 goes behind three fields that are accepted, with a new name and a new order also
    // pending. The failed save must undo all of it, so the name Weekly and the order 101, 201, 202
    // are expected afterwards.
    ASSERT_TRUE(amended.QRFields().Add(0, 999, "tblClients", "ClientID", "Client ID"));
    amended.State = 1;
    // A failure while storing is raised to the caller, unlike a duplicate name.
    EXPECT_NE(hv::test::Raised_Error([&] { amended.SaveDB(); }).number, 0);
    EXPECT_EQ(amended.State, 1);
    EXPECT_EQ(Value("SELECT Report_Name FROM tblQuickReportProfiles WHERE ReportID = 1"), "Weekly");
    EXPECT_EQ(Loaded_Field_Ids(1), (std::vector<long>{101, 201, 202}));

    // A new report that fails leaves no row to make a later save a duplicate.
    auto fresh = New_Report("Fresh");
    ASSERT_TRUE(fresh->QRFields().Add(0, 999, "tblClients", "ClientID", "Client ID"));
    EXPECT_NE(hv::test::Raised_Error([&] { fresh->SaveDB(); }).number, 0);
    EXPECT_EQ(fresh->State, 3);
    EXPECT_EQ(Count("tblQuickReportProfiles"), 1);
    // The same object is saved again without the refused field. It gets id 2, one above the stored
    // 1, and is not taken for a duplicate, so the failed attempt left neither an id nor a name
    // behind.
    fresh->QRFields().Remove(999);
    EXPECT_EQ(fresh->SaveDB().Count(), 0);
    EXPECT_EQ(fresh->ReportID, 2);
}

// Setting the orientation writes its own column straight to the stored row, outside SaveDB. Where
// there is no row, it changes the object alone.
TEST_P(QuickReport_Profile, OrientationIsWrittenAtOnceAndNothingElseIs) {
    clsQuickReport unsaved(kUser);
    unsaved.Orientation(2);  // no row to change
    EXPECT_EQ(unsaved.Orientation(), 2);
    EXPECT_EQ(Count("tblQuickReportProfiles"), 0);

    ASSERT_EQ(New_Report("Weekly")->SaveDB().Count(), 0);
    clsQuickReport loaded(kUser);
    ASSERT_TRUE(loaded.LoadDB(1));
    loaded.ReportName = "not saved";
    loaded.Orientation(2);
    // Writing the orientation neither marks the report as changed nor takes the edited name along
    // with it.
    EXPECT_EQ(loaded.State, 0);
    EXPECT_EQ(Rows("SELECT Report_Name, Orientation FROM tblQuickReportProfiles"), "Weekly/2;");
    // A state-0 save writes nothing.
    EXPECT_EQ(loaded.SaveDB().Count(), 0);
    EXPECT_EQ(Value("SELECT Report_Name FROM tblQuickReportProfiles"), "Weekly");
}

// Two threads stand for the desktops, each with its own connection to the same database. The
// barrier holds both until they are connected, which makes overlapping saves, and so a clash over
// the next id, likely.
TEST_P(QuickReport_Profile, TwoDesktopsSavingNewReportsAtOnceGetDifferentIds) {
    constexpr int kSaves = 6;
    std::shared_ptr<ado::Connection> second = Db().New_Connection();
    std::barrier start(2);
    std::atomic<int> failures{0};
    std::vector<long> ids[2];
    auto desktop = [&](int which, std::shared_ptr<ado::Connection> cn) {
        General::Use_Connection(cn, Kind());
        start.arrive_and_wait();
        for (int i = 0; i < kSaves; ++i) {
            try {
                // The desk and loop numbers make all twelve names different, so a failure cannot
                // come from the duplicate-name check.
                auto report = New_Report("Desk " + std::to_string(which) + " #" + std::to_string(i));
                if (report->SaveDB().Count() != 0) ++failures;
                ids[which].push_back(report->ReportID);
            } catch (const vb::Error&) {
                // Caught inside the loop because an exception that leaves a thread's function ends
                // the whole program.
                ++failures;
            }
        }
        General::Drop_Connection();
    };
    std::thread other(desktop, 1, second);
    desktop(0, Connection());
    // Joined before the results are read, as the other thread writes to this test's locals by
    // reference.
    other.join();
    // The run on this thread ended by dropping its connection, so the fixture's one is put back
    // for the counts below.
    General::Use_Connection(Connection(), Kind());

    EXPECT_EQ(failures, 0);
    std::set<long> all(ids[0].begin(), ids[0].end());
    all.insert(ids[1].begin(), ids[1].end());
    // A set keeps one copy of equal ids, so 12 entries mean that no two of the 2 x 6 saves shared
    // one. The tables must then hold 12 profiles and 12 x 3 = 36 field rows.
    EXPECT_EQ(all.size(), static_cast<size_t>(2 * kSaves));
    EXPECT_EQ(Count("tblQuickReportProfiles"), 2 * kSaves);
    EXPECT_EQ(Count("tblQRReportFields"), 3 * 2 * kSaves);
}

INSTANTIATE_TEST_SUITE_P(Engines, QuickReport_Profile, hv::test::All_Engines(), hv::test::Engine_Test_Name);

// ---- computed properties, without a database ----

TEST(QuickReport_Computed, PromptsFiltersAndSummariesFollowTheProfile) {
    clsQuickReport r;
    EXPECT_FALSE(r.RequiresPrompts() || r.IsReportFiltered() || r.IsReportSummarised());
    EXPECT_TRUE(r.TimesheetTablesAvailable());
    r.Filter_Date_Type = 1;
    EXPECT_TRUE(r.RequiresPrompts());
    EXPECT_TRUE(r.IsReportFiltered());
    r.Filter_Date_Type = 0;
    r.Filter_Approved_Status = 2;
    EXPECT_FALSE(r.RequiresPrompts());
    EXPECT_TRUE(r.IsReportFiltered());
    r.Filter_Approved_Status = 0;
    // A name made of blanks does not count as a filter.
    r.Group_Task_Name = "   ";
    EXPECT_FALSE(r.IsReportFiltered());
    r.Summary_Entity_1 = 4;
    // Type 3 on the second level makes this an expense summary and not a time one, and the
    // timesheet tables are no longer on offer.
    r.Summary_Entity_Type_2 = 3;
    EXPECT_TRUE(r.IsReportSummarised());
    EXPECT_FALSE(r.TimesheetTablesAvailable());
    EXPECT_TRUE(r.IsExpenseSummarised());
    EXPECT_FALSE(r.IsTimeSummarised());
}

TEST(QuickReport_Computed, AvailableTablesFollowTheSummaryLevelsInOrder) {
    clsQuickReport r;
    EXPECT_EQ(r.GetAvailableTables().Keys(),
              (std::vector<std::string>{"client", "project", "phase", "task", "resource group", "resource",
                                        "expense group", "expense category", "expenses", "timesheets",
                                        "timesheet data"}));
    // Each level brings its own table and those above it: 4 gives client to task, 6 gives resource
    // group and resource. Detail tables such as expenses and timesheets drop out.
    r.Summary_Entity_1 = 4;
    r.Summary_Entity_2 = 6;
    EXPECT_EQ(r.GetAvailableTables().Keys(),
              (std::vector<std::string>{"client", "project", "phase", "task", "resource group", "resource"}));
    // The order follows the levels and not the unsummarised list: 8 stands first, so the expense
    // tables come ahead of client, project and phase, which 3 brings.
    r.Summary_Entity_1 = 8;
    r.Summary_Entity_2 = 3;
    EXPECT_EQ(r.GetAvailableTables().Keys(),
              (std::vector<std::string>{"expense group", "expense category", "client", "project", "phase"}));
}

}  // namespace
