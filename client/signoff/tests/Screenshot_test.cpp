// Both approval windows with realistic waiting weeks and claims.  With
// HV_SCREENSHOTS naming a folder they are saved there as
// approve-timesheets.png and approve-expenses.png (docs/screenshots/ in the
// project).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>

#include "Signoff_Fixture.h"
#include "frmApproveExpenses.h"
#include "frmApproveTimesheets.h"
#include "services/timesheets/Timesheet_Types.h"

namespace {

using signoff_test::Signoff_Test;
using namespace signoff_test;

// Seeds four resources with two waiting weeks each and five expense claims, then opens both
// approval windows as Amy and saves their pictures. The amounts are chosen so that the totals the
// windows show can be worked out by hand. The seeding extends the sign-off fixture's client,
// project, phase and task, so those ids must stay as that fixture sets them.
class SignoffPictures : public Signoff_Test {
protected:
    void SetUp() override {
        Signoff_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Resource(3, "Tom Tandy");
        Add_Resource(4, "Una Vance");
        // The base fixture assigned approvers before these two resources existed, so they get
        // their own here: user 1 for both kinds and user 3 as administrator.
        Cn().Execute("UPDATE tblResources SET TimeSheetSignOff1 = 1, TimeSheetSignOffAdmin = 3, ExpenseSignOff1 = 1 "
                     "WHERE ResourceId IN (3, 4)");
        // The base fixture has one row in each of these four tables, so the updates need no WHERE.
        Cn().Execute("UPDATE tblClients SET ClientName = 'Harbour Authority'");
        Cn().Execute("UPDATE tblProjects SET ProjectName = 'Harbour Bridge'");
        Cn().Execute("UPDATE tblPhases SET PhaseName = 'Survey'");
        Cn().Execute("UPDATE tblTasks SET TaskName = 'Site visit'");
        long id = 1;
        for (long resource : {1L, 2L, 3L, 4L})
            for (int week = 1; week <= 2; ++week) {
                // Counts back from Monday 4 March: week 1 is 26 February and week 2 is 19
                // February. Each is submitted on its Friday, four days later.
                const vb::Date monday = vb::DateAdd("ww", -week, vb::DateSerial(2024, 3, 4));
                Add_Week(id, resource, monday, tsSignoff1, vb::Variant(vb::DateAdd("d", 4, monday)));
                // The minutes vary with resource and day between 420 and 465. For resource 1 the
                // remainders are 1, 2, 3, 0, 1, so the week is 5 * 420 + 7 * 15 = 2205 minutes,
                // the 36:45 checked in the test.
                for (int day = 0; day < 5; ++day)
                    Insert("tblTimesheetData", {{"TimesheetId", id}, {"ResourceID", resource},
                                                {"ProjectID", 10L}, {"PhaseID", 100L}, {"TaskID", 1000L},
                                                {"TimeInMins", 420L + 15L * ((resource + day) % 4)},
                                                {"WorkDate", vb::Variant(vb::DateAdd("d", day, monday))}, {"ClientID", 1L}, {"LineNum", 1L}});
                ++id;
            }
        // The value includes the tax, and the insert takes the difference as the net amount: 44.06
        // - 6.56 = 37.50. A day above 15 falls in February, so 26 is 26 February while 4 is 4
        // March.
        const struct {
            long resource;
            double value, tax;
            int day;
            const char* description;
        } claims[] = {{1, 44.06, 6.56, 4, "Return rail fare to Leeds"}, {2, 114.0, 19.0, 4, "Hotel, one night"},
                      {3, 21.60, 0, 1, "Mileage, 48 miles"},          {4, 8.50, 1.27, 26, "Taxi from the station"},
                      {1, 32.40, 0, 20, "Mileage, 72 miles"}};
        // Expenses are numbered separately from the timesheets above.
        id = 1;
        // The parameters follow the question marks, not the column list, since many columns are
        // literals. The net amount is bound twice, for CostEach and for Amount.
        for (const auto& c : claims)
            Cn().Execute(
                "INSERT INTO tblExpenses (ExpenseID, NominalCode, Quantity, ExpenseCategoryID, ExpenseGroupID, "
                "IncludeTax, TaxRate, CostEach, ClientId, ProjectId, PhaseId, TaskId, Description, ExpDate, StatusID, "
                "ExpenseValue, Amount, TaxAmount, ResourceID) VALUES (?, '4000', 1, 10, 1, '1', 17.5, ?, 1, 10, 100, "
                "1000, ?, ?, 1, ?, ?, ?, ?)",
                {Long_Param(id++), Double_Param(c.value - c.tax), Text_Param(c.description),
                 Date_Param(c.day > 15 ? vb::DateSerial(2024, 2, c.day) : vb::DateSerial(2024, 3, c.day)),
                 Double_Param(c.value), Double_Param(c.value - c.tax), Double_Param(c.tax), Long_Param(c.resource)});
    }
    static void Save(QWidget& w, const char* name) { Save_Picture(w, name); }
};

TEST_P(SignoffPictures, BothApprovalWindows) {
    // The pictures have the same names on each engine, so one engine is enough.
    if (GetParam() != "file") GTEST_SKIP() << "one set of pictures";
    frmApproveTimesheets& t = Open<frmApproveTimesheets>("frmApproveTimesheets");
    ASSERT_EQ(t.lvwTimesheets().ListItems().Count(), 8);
    // Columns count from 1 and the first is the row's own text, so a column's sub-item is one
    // lower.
    EXPECT_EQ(t.lvwTimesheets().ListItems().Item(1).SubItems(frmApproveTimesheets::colTotalHours - 1), "36:45");
    Click(t.lvwTimesheets(), 3);
    Type_Notes(t.txtRejectNotes(), "Wednesday's site visit is booked to the wrong phase.");
    Save(t, "approve-timesheets.png");
    // Closed before the second window opens; TearDown skips windows that are no longer loaded.
    t.Unload();

    frmApproveExpenses& e = Open<frmApproveExpenses>("frmApproveExpenses");
    ASSERT_EQ(e.lvwExpenses().ListItems().Count(), 5);
    // 44.06 + 114.00 + 21.60 + 8.50 + 32.40 = 220.56, across all resources.
    EXPECT_EQ(e.txtTotalValue().Text(), "220.56");
    Click(e.lvwExpenses(), 2);
    Save(e, "approve-expenses.png");
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(Engines, SignoffPictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
