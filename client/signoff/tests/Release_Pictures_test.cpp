// The release and unsubmitted timesheets windows with realistic locks and
// weeks.  With HV_SCREENSHOTS naming a folder they are saved there as
// release-timesheets.png and unsubmitted-timesheets.png (docs/screenshots/
// in the project).
#include <gtest/gtest.h>

#include "Signoff_Fixture.h"
#include "frmNotSubmitted.h"
#include "frmReleaseTimesheets.h"
#include "services/search/clsFindComponent.h"
#include "ui/ComboBox.h"

namespace {

using namespace signoff_test;

// Fills the database with nine resources, a set of submitted and unsubmitted weeks and four locked
// ones, then opens the two windows one after the other and saves a picture of each. The seeding
// builds on the sign-off fixture's users and on Rita and Sam, so its SetUp must run first.
// Timesheet ids 1 to 7 are ordinary weeks and 20 to 23 are locks, which keeps the two groups
// apart.
class ReleasePictures : public Signoff_Test {
protected:
    void SetUp() override {
        Signoff_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop by itself before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        clock_.Set(vb::DateTime(2024, 3, 13, 9, 30, 0));
        // The service is held both in the process-wide services and in the global pointer, and
        // TearDown has to clear both.
        Client_Services::Process().FindComponent = gobjFindComponent = std::make_shared<clsFindComponent>();
        Grant(kAmy, "frmReleaseTimesheets", 2);
        const char* const names[] = {"Tom Tandy", "Una Vance", "Vic Ward", "Wendy Yates", "Xavier Zeal",
                                     "Yasmin Abbott", "Zoe Barker"};
        // Rita and Sam already have ids 1 and 2, so the seven names go to 3 to 9, with index r -
        // 3.
        for (long r = 3; r <= 9; ++r) {
            Add_Resource(r, names[r - 3]);
            Insert("tblUserResources", {{"UserId", kAmy}, {"ResourceId", r}});
        }
        // Without a WHERE this covers Rita and Sam as well.
        Cn().Execute("UPDATE tblResources SET First_Timesheet = ?", {Date_Param(vb::DateSerial(2024, 1, 1))});
        // Gives each resource its own number, such as 01632 961037 for resource 1 and 01632 961333
        // for resource 9. Resource 6 gets an empty address, so the list also shows a row without
        // one.
        for (long r = 1; r <= 9; ++r)
            Cn().Execute("UPDATE tblResources SET TelNoInternal = ?, Email = ? WHERE ResourceId = ?",
                         {Text_Param("01632 96" + std::to_string(1000 + 37 * r)),
                          Text_Param(r == 6 ? "" : "r" + std::to_string(r) + "@harbour.example"), Long_Param(r)});
        Add_Week(1, kRita, vb::DateSerial(2024, 1, 1), 5, vb::Variant(vb::DateSerial(2024, 1, 5)));
        const vb::Date week = vb::DateSerial(2024, 3, 4);
        const struct {
            long id, resource;
            int state;
            int submitted;  // day of March, 0 for none
        } weeks[] = {{2, kRita, 5, 8}, {3, kSam, 1, 8}, {4, 3, 0, 0}, {5, 4, 2, 7}, {6, 5, 6, 8}, {7, 7, 0, 0}};
        // A submitted day of 0 is stored as Null, not as a date, so the week counts as never
        // handed in.
        for (const auto& w : weeks)
            Add_Week(w.id, w.resource, week, w.state,
                     w.submitted ? vb::Variant(vb::DateSerial(2024, 3, w.submitted)) : vb::Null);
        const struct {
            long id, resource, user;
            int week, lock_day, hour;
        } locks[] = {{20, kSam, kBob, 11, 12, 16}, {21, 3, kAmy, 11, 13, 9}, {22, 8, kCat, 4, 11, 17},
                     {23, 9, kBob, 26, 8, 11}};
        for (const auto& l : locks) {
            // A start day above 20 means February, otherwise March: 26 gives 26 February and 11
            // gives 11 March, both Mondays.
            const vb::Date monday = l.week > 20 ? vb::DateSerial(2024, 2, l.week) : vb::DateSerial(2024, 3, l.week);
            Add_Week(l.id, l.resource, monday);
            // Add_Week makes the week first and the lock is then written over it, with its holder
            // and a time at five past the hour, such as 12 March 16:05 for Sam's week.
            Cn().Execute("UPDATE tblTimesheets SET Locked = '1', UserID = ?, Lock_Date = ? WHERE TimesheetID = ?",
                         {Long_Param(l.user), Date_Param(vb::DateTime(2024, 3, l.lock_day, l.hour, 5, 0)),
                          Long_Param(l.id)});
        }
    }
    void TearDown() override {
        Client_Services::Process().FindComponent.reset();
        gobjFindComponent.reset();
        Signoff_Test::TearDown();
    }
};

TEST_P(ReleasePictures, ReleaseAndUnsubmittedWindows) {
    // The suite runs once per engine, but each run would write the same file names, so only the
    // "file" engine draws them.
    if (GetParam() != "file") GTEST_SKIP() << "one set of pictures";
    auto& release = Open<frmReleaseTimesheets>("frmReleaseTimesheets");
    // One row for each of the four locks; the unlocked weeks must not appear.
    ASSERT_EQ(release.lvwTimesheets().ListItems().Count(), 4);
    release.lvwTimesheets().SelectedItem(&release.lvwTimesheets().ListItems().Item(2));
    Save_Picture(release, "release-timesheets.png");
    release.Unload();

    auto& unsubmitted = Open<frmNotSubmitted>("frmNotSubmitted");
    unsubmitted.cboApproved().ListIndex(1);
    unsubmitted.cmdSearch().click();
    ui::ListItems& items = unsubmitted.lvwResources().ListItems();
    ASSERT_EQ(items.Count(), 8);
    // Index() counts from 1 and model rows from 0, hence the - 1. Setting the check state through
    // the model ticks the box without a mouse click.
    for (const char* key : {"R3", "R5", "R7"})
        items.setData(items.index(items.Item(QString::fromLatin1(key)).Index() - 1, 0), Qt::Checked,
                      Qt::CheckStateRole);
    EXPECT_TRUE(unsubmitted.cmdEmail().isEnabled());
    Save_Picture(unsubmitted, "unsubmitted-timesheets.png");
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
}

INSTANTIATE_TEST_SUITE_P(Engines, ReleasePictures, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
