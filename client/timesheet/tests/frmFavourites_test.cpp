// The favourites window on both engines: favourites no longer permitted go
// from the table before the list shows, an inactive favourite cannot stay
// ticked, Cancel with No writes nothing, a save that fails writes nothing
// and keeps every change pending, and OK hands the timesheet window exactly
// the ticked favourites.
#include <gtest/gtest.h>

#include "TS_Weeks_Fixture.h"
#include "Task_Selection_Stand_In.h"
#include "frmFavourites.h"
#include "ui/ListItem.h"
#include "ui/ListItems.h"
#include "ui/ListView.h"

namespace {

using ts_test::Long_Param;
using ts_test::Task_Selection_Stand_In;

class Favourites : public ts_test::Weeks_Test {
protected:
    void SetUp() override {
        Weeks_Test::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so without
        // this check the inserts below would run on an unprepared database.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Project(11, 1, "Beta");
        Add_Phase(110, 11, "Run");
        Add_Task(1100, 110, "Operate");
        Add_Task(1003, 0, "Admin", "1", "1");  // a global task
        // Opening the window deletes favourites without permission, so the client and both
        // projects are granted here; a test then withdraws one to see its favourite go.
        Grant("tblResourceClientPermissions", kResource, 1);
        Grant("tblResourceProjectPermissions", kResource, 10);
        Grant("tblResourceProjectPermissions", kResource, 11);
    }
    void Favourite(long project, long phase, long task) {
        Insert("tblFavouriteTasks", {{"ResourceID", kResource},
                                     {"ClientID", 1L},
                                     {"ProjectID", project},
                                     {"PhaseID", phase},
                                     {"TaskID", task}});
    }
    std::string Stored() {
        // Rows come back as "10/100/1000;", one per favourite, and the ordering makes the result
        // independent of the order of insertion.
        return Rows(
            "SELECT ProjectID, PhaseID, TaskID FROM tblFavouriteTasks WHERE ResourceID = 1 "
            "ORDER BY ProjectID, PhaseID, TaskID");
    }
    frmFavourites& Open() {
        favourites_ = std::make_unique<frmFavourites>([this](const std::string& name) -> std::unique_ptr<ui::Form> {
            if (name != "frmTaskSelection") return nullptr;
            auto dialog = std::make_unique<Task_Selection_Stand_In>();
            dialog->cancel_add_at_release = &cancel_add_at_release_;
            ++dialogs_;
            return dialog;
        });
        favourites_->SetParams(kResource, 0);
        return *favourites_;
    }
    ui::ListItems& Rows_Shown() { return favourites_->lvwTasks().ListItems(); }
    // Ticks a row as the user's click does, through the list's model.
    void Tick(int index) {
        ui::ListItems& items = Rows_Shown();
        // Row numbers in the tests count from 1, the model's from 0. Setting the check state
        // through the model lets the window react and take the tick back.
        items.setData(items.index(index - 1, 0), Qt::Checked, Qt::CheckStateRole);
    }
    void Refuse_Insert_Of_Task(long task) {
        // In SQLite, ABORT undoes only the failing statement and leaves the transaction open, so
        // an earlier deletion disappears only if the save rolls back itself.
        if (File_Database()) {
            Cn().Execute("CREATE TRIGGER refuse_fav BEFORE INSERT ON tblFavouriteTasks WHEN NEW.TaskID = " +
                         std::to_string(task) + " BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
            return;
        }
        // PostgreSQL needs a function for the trigger to call; returning NEW lets inserts of other
        // tasks through.
        Cn().Execute(
            "CREATE FUNCTION refuse_fav() RETURNS trigger AS $$ BEGIN IF NEW.TaskID = " + std::to_string(task) +
            " THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        Cn().Execute(
            "CREATE TRIGGER refuse_fav BEFORE INSERT ON tblFavouriteTasks FOR EACH ROW EXECUTE FUNCTION refuse_fav()");
    }
    void Allow_Inserts() {
        Cn().Execute(File_Database() ? "DROP TRIGGER refuse_fav" : "DROP TRIGGER refuse_fav ON tblFavouriteTasks");
    }

    std::unique_ptr<frmFavourites> favourites_;
    int dialogs_ = 0;
    // Starts as true, so finding false later proves that the dialog was released with its flag set
    // back.
    bool cancel_add_at_release_ = true;
};

TEST_P(Favourites, OpeningDeletesTheFavouritesNoLongerPermittedBeforeAnythingShows) {
    Favourite(10, 100, 1000);
    Favourite(11, 110, 1100);
    Favourite(10, 100, 1001);
    Open();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Stored(), "10/100/1000;10/100/1001;11/110/1100;");
    EXPECT_EQ(Rows_Shown().Count(), 3);
    favourites_->Unload();

    // Beta is withdrawn: its favourite goes from the table at opening.
    Cn().Execute("DELETE FROM tblResourceProjectPermissions WHERE ProjectID = 11");
    frmFavourites& f = Open();
    EXPECT_EQ(Stored(), "10/100/1000;10/100/1001;");
    ASSERT_EQ(Rows_Shown().Count(), 2);
    // The clean-up at opening is written at once and does not count as a change of the user's.
    EXPECT_FALSE(f.ChangesPending());
    // The standard set: four columns, (width - 120) / 4, the first 30 wider.
    ASSERT_EQ(Rows_Shown().Columns_Count(), 4);
    const int w = f.lvwTasks().Column_Width(2);
    EXPECT_EQ(f.lvwTasks().Column_Width(1), w + 30);
    EXPECT_EQ(Rows_Shown().Column_At(4).text, "Task Name");
}

TEST_P(Favourites, AFavouriteWithAnInactiveElementCannotStayTicked) {
    Cn().Execute("UPDATE tblPhases SET Active = '0' WHERE PhaseID = 101");
    Favourite(10, 101, 1002);
    Favourite(10, 100, 1003);
    Open();
    ASSERT_EQ(Rows_Shown().Count(), 2);
    // Row 1 is the favourite in the inactive phase, marked both on the row and on its phase
    // column; row 2 is the global task, marked on its task column.
    ui::ListItem& inactive = Rows_Shown().Item(1);
    EXPECT_EQ(inactive.SmallIcon(), "Task_Inactive");
    EXPECT_EQ(inactive.SubItem_Icon(2), "Inactive");
    ui::ListItem& global = Rows_Shown().Item(2);
    EXPECT_EQ(global.SmallIcon(), "Task");
    EXPECT_EQ(global.SubItem_Icon(3), "Global");

    Tick(1);
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt.rfind("You cannot use the selected task as an element", 0), 0u);
    EXPECT_EQ(boxes_.Last().title, "Favourite Tasks");
    EXPECT_FALSE(inactive.Checked());
    Tick(2);
    // Still one box, the one from the first tick: an active favourite is accepted without a
    // message.
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_TRUE(global.Checked());
}

TEST_P(Favourites, CancelAsksAndNoWritesNothingWhileCancelKeepsTheChanges) {
    Favourite(10, 100, 1000);
    Favourite(10, 100, 1001);
    frmFavourites& f = Open();
    // The window must really be showing, or the visibility checks after each Cancel would prove
    // nothing.
    favourites_->Show_Modeless();
    f.lvwTasks().SelectedItem(&Rows_Shown().Item(2));
    f.cmdRemove_Click();
    EXPECT_TRUE(f.ChangesPending());
    ASSERT_EQ(Rows_Shown().Count(), 1);
    EXPECT_EQ(f.lvwTasks().SelectedItem(), &Rows_Shown().Item(1)) << "the new last row";

    // The first answer keeps the window open with its change; the second, No, closes it and drops
    // the change.
    boxes_.Queue(vb::vbCancel);
    f.cmdCancel_Click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.ChangesPending());
    boxes_.Queue(vb::vbNo);
    f.cmdCancel_Click();
    EXPECT_EQ(boxes_.Count(), 2);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.UserCanceled());
    // The removal existed only in the window's memory, so both favourites are still in the table.
    EXPECT_EQ(Stored(), "10/100/1000;10/100/1001;");
}

TEST_P(Favourites, ASaveThatFailsWritesNothingAndKeepsEveryChangePending) {
    Favourite(10, 100, 1000);
    Favourite(10, 100, 1001);
    frmFavourites& f = Open();
    // One removal, then one favourite added through the entry dialog.
    f.lvwTasks().SelectedItem(&Rows_Shown().Item(1));
    f.cmdRemove_Click();
    driver_.On("frmTaskSelection", [](ui::Form& form) {
        auto& d = dynamic_cast<Task_Selection_Stand_In&>(form);
        EXPECT_EQ(d.load_mode, 2);
        EXPECT_TRUE(d.cancel_add) << "pick only";
        d.user_canceled = false;
        d.all_defined = true;
        d.client_id = 1;
        d.project_id = 10;
        d.phase_id = 101;
        d.task_id = 1002;
        d.client_name = "Acme";
        d.project_name = "Alpha";
        d.phase_name = "Testing";
        d.task_name = "Build";
        d.Hide();
    });
    f.cmdNew_Click();
    ASSERT_EQ(dialogs_, 1);
    EXPECT_FALSE(cancel_add_at_release_) << "set back after the show";
    ASSERT_EQ(Rows_Shown().Count(), 2);
    EXPECT_EQ(Rows_Shown().Item(2).SubItems(3), "Build");

    // Only the new task is refused, so the save gets as far as a deletion that works and an
    // insertion that fails.
    Refuse_Insert_Of_Task(1002);
    f.cmdApply_Click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(".m_Save_Changes"), std::string::npos) << errors_[0];
    EXPECT_EQ(Stored(), "10/100/1000;10/100/1001;") << "the deletion rolled back too";
    EXPECT_TRUE(f.ChangesPending());
    const colFavouriteTasks& all = *f.Favourites();
    // The removed favourite stays in the collection, marked as deleted, next to the kept and the
    // new one; that is what lets a later save repeat the whole work.
    ASSERT_EQ(all.Count(), 3);
    EXPECT_EQ(all.Item(1)->ChangeState, clsFavouriteTask::kDeleted);
    EXPECT_EQ(all.Item(3)->ChangeState, clsFavouriteTask::kNew);
    // OK stays open while its save fails.
    f.cmdOK_Click();
    // UserCanceled stays true until OK succeeds, so the caller does not take a failed save for an
    // accepted choice.
    EXPECT_TRUE(f.UserCanceled());

    Allow_Inserts();
    f.cmdApply_Click();
    // One error came from Apply and one from OK; the retry adds none.
    EXPECT_EQ(errors_.size(), 2u);
    EXPECT_EQ(Stored(), "10/100/1001;10/101/1002;");
    EXPECT_FALSE(f.ChangesPending());
    // Once saved, the deleted favourite leaves the collection and the others move from places 2
    // and 3 to 1 and 2. A tag left at its old number would lead to the wrong favourite or to none.
    ASSERT_EQ(all.Count(), 2);
    // The rows' tags follow their favourites' new places.
    EXPECT_EQ(Rows_Shown().Item(1).Tag(), "1");
    EXPECT_EQ(Rows_Shown().Item(2).Tag(), "2");
    EXPECT_EQ(f.GetFavTask(2)->TaskID(), 1002);
}

TEST_P(Favourites, OkAddsExactlyTheTickedFavouritesToTheWeek) {
    Favourite(10, 100, 1000);
    Favourite(10, 100, 1001);
    Favourite(10, 101, 1002);
    frmTimesheet& w = Open_Window();
    ASSERT_EQ(w.m_intNumRows, 0);
    driver_.On("frmFavourites", [this](ui::Form& form) {
        auto& f = dynamic_cast<frmFavourites&>(form);
        ui::ListItems& items = f.lvwTasks().ListItems();
        ASSERT_EQ(items.Count(), 3);
        f.lvwTasks().SelectedItem(&items.Item(1));
        f.cmdRemove_Click();
        // After the removal, model row 1 is the second of the two rows left. One favourite is thus
        // removed, one ticked and one left alone, which separates what OK saves from what it adds
        // to the week.
        items.setData(items.index(1, 0), Qt::Checked, Qt::CheckStateRole);  // the third favourite
        f.cmdOK_Click();
    });
    w.GetFavourites();
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(Stored(), "10/100/1001;10/101/1002;");
    ASSERT_EQ(w.m_intNumRows, 1);
    const ui::Grid_Model& m = Grid().Model();
    EXPECT_EQ(m.Text(0, m.Column_Index("TaskID")), "1002");
    EXPECT_EQ(m.Text(0, m.Column_Index("Phase")), "Testing");
    EXPECT_EQ(m.Text(0, m.Column_Index("Description")), "");
    // A line added from a favourite starts as standard time with an empty description, and the
    // week then counts as changed.
    EXPECT_EQ(m.Text(0, m.Column_Index("OverTime")), "N");
    EXPECT_TRUE(w.Updates());

    // Cancel then No adds nothing and writes nothing.
    driver_.On("frmFavourites", [](ui::Form& form) {
        auto& f = dynamic_cast<frmFavourites&>(form);
        f.lvwTasks().SelectedItem(&f.lvwTasks().ListItems().Item(1));
        f.cmdRemove_Click();
        f.cmdCancel_Click();
    });
    // Queued before GetFavourites, since the question appears while that call is still running.
    boxes_.Queue(vb::vbNo);
    w.GetFavourites();
    EXPECT_EQ(w.m_intNumRows, 1);
    EXPECT_EQ(Stored(), "10/100/1001;10/101/1002;");
}

TEST_P(Favourites, AColumnClickFlipsTheOrderAndTheArrowFollows) {
    Favourite(10, 100, 1000);
    Favourite(10, 100, 1001);
    frmFavourites& f = Open();
    // The first click puts "Build" before "Analyse", descending, with the arrow down. The order
    // flips on each click, even on another column: after the second click it is up, so the click
    // on column 2 turns it down again.
    f.lvwTasks_ColumnClick(4);
    EXPECT_EQ(Rows_Shown().Item(1).SubItems(3), "Build");
    EXPECT_EQ(f.lvwTasks().Column_Icon(4), "Down");
    f.lvwTasks_ColumnClick(4);
    EXPECT_EQ(Rows_Shown().Item(1).SubItems(3), "Analyse");
    EXPECT_EQ(f.lvwTasks().Column_Icon(4), "Up");
    f.lvwTasks_ColumnClick(2);
    EXPECT_EQ(f.lvwTasks().Column_Icon(4), "");
    EXPECT_EQ(f.lvwTasks().Column_Icon(2), "Down");
}

// The TEST_P bodies are only patterns; this line creates one run of each per engine, with the
// engine in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, Favourites, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
