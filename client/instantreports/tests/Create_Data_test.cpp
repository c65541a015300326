// Running reports on a small seeded database, on both engines, with the
// exact rows each gives: time and expense totals per summary key, the
// permission (a missing row leaves time out, a doubled one counts once),
// approval, a one-day range over dates with times, the phase-name filter,
// a resource-group summary, expense reports, the sort by the subtotal keys,
// captions that need quoting, a report without summary levels, a failing
// run, and two desktops running at once.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "QR_Fixture.h"
#include "clsQuickReport.h"
#include "testkit/Raised_Error.h"

namespace {

using services_test::Date_Param;
using services_test::Double_Param;
using services_test::Long_Param;

// Every test starts from the same small set of rows, sets up a clsQuickReport, and compares the
// text that Run or Rows_Of builds from the recordset with a literal. An empty value between
// slashes is a total with nothing behind it. The expected strings are sums over the rows seeded in
// SetUp, so changing one amount, date or owner there shifts the results of several tests at once.
class Instant_Report_Run : public qr_test::QR_Test {
protected:
    // Seeds parents before children: groups, resources, clients, projects, phases and tasks, then
    // permissions, weeks, time and expenses. The ids show the nesting, e.g. task 1110 lies in
    // phase 111 of project 11.
    void SetUp() override {
        QR_Test::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Group(1, "Devs");
        Add_Group(2, "Ops");
        Add_Resource(1, "Ann", 1);
        Add_Resource(2, "Bob", 2);
        Add_Resource(3, "Cy", 1);
        Add_Client(1, "Acme");
        Add_Client(2, "Beta");
        Add_Client(3, "Gamma");
        Add_Project(10, 1, "Web");
        Add_Project(11, 1, "App");
        Add_Project(20, 2, "Audit");
        Add_Project(30, 3, "Secret");
        Add_Phase(100, 10, "Design");
        // Same name as phase 100 but in capitals, so the phase-name filter "design" has to match
        // without regard to case and across projects.
        Add_Phase(110, 11, "DESIGN");
        Add_Phase(111, 11, "Build");
        Add_Phase(200, 20, "Review");
        // A third "Design", in the project the user may not see; a name filter must not let it in.
        Add_Phase(300, 30, "Design");
        Add_Task(1000, 100, "Draw");
        Add_Task(1100, 110, "Draw");
        Add_Task(1110, 111, "Code");
        Add_Task(2000, 200, "Check");
        Add_Task(3000, 300, "Hide");
        // The user sees Acme's two projects (App granted twice) and Beta's
        // audit; Gamma belongs to another user.
        for (auto [user, client, project] : {std::tuple{kUser, 1L, 10L}, std::tuple{kUser, 1L, 11L},
                                             std::tuple{kUser, 1L, 11L}, std::tuple{kUser, 2L, 20L},
                                             std::tuple{2L, 3L, 30L}})
            Insert("tblUserProjClientPermissions", {{"UserId", user}, {"ClientID", client}, {"ProjectId", project}});

        // A Monday; all the time and expense dates below fall from this day to Thursday 5 March.
        const vb::Date week = vb::DateSerial(2026, 3, 2);
        // The first number is the TimesheetId that the Time rows name. The last is the state that
        // the approval test filters on: 5 for Ann's and Cy's weeks, 1 for Bob's.
        Add_Week(1, 1, week, 5);
        Add_Week(2, 2, week, 1);
        Add_Week(3, 3, week, 5);
        // Web gets these 60 minutes and Cy's 15 below, 75 in all; App gets 120 + 30 = 150.
        Time(1, vb::DateTime(2026, 3, 2, 9, 0), 1, 1, 10, 100, 1000, 60, 60, 30, 1);
        // Exactly midnight, the first moment of 3 March: a range ending on 2 March must leave it
        // out, and one starting at noon on 3 March must still take it in.
        Time(1, vb::DateTime(2026, 3, 3, 0, 0), 1, 1, 11, 110, 1100, 120, 120, 60, 2);
        // The last minute of 2 March, and the only time row whose charge (45) differs from its
        // minutes (30), so a mix-up of the two totals shows in App's figures.
        Time(2, vb::DateTime(2026, 3, 2, 23, 59), 2, 1, 11, 111, 1110, 30, 45, 15, 1);
        Time(3, vb::DateSerial(2026, 3, 4), 3, 1, 10, 100, 1000, 15, 15, 5, 1);
        // Gamma's row is large on purpose: if the permission check let it through, 999 would stand
        // out in any total. It sits in Ann's week, so only the project keeps it out.
        Time(1, vb::DateSerial(2026, 3, 4), 1, 3, 30, 300, 3000, 999, 999, 999, 3);

        Insert("tblExpenseGroups", {{"GroupId", 1L}, {"GroupName", "Travel"}});
        Insert("tblExpenseGroups", {{"GroupId", 2L}, {"GroupName", "Meals"}});
        Insert("tblExpenseCategory", {{"CategoryId", 1L}, {"Name", "Rail"}, {"GroupId", 1L}});
        Insert("tblExpenseCategory", {{"CategoryId", 2L}, {"Name", "Air"}, {"GroupId", 1L}});
        Insert("tblExpenseCategory", {{"CategoryId", 3L}, {"Name", "Lunch"}, {"GroupId", 2L}});
        // Value is tax plus amount here, 2.5 + 10 = 12.5, and the reports are expected to total
        // 12.5, not 10. The other three rows carry no tax, so this one alone tells the two apart.
        Expense(1, 1, 10, 100, 1000, vb::DateSerial(2026, 3, 2), 5, 12.5, 2.5, 10, 1, 1, 1);
        Expense(2, 2, 20, 200, 2000, vb::DateSerial(2026, 3, 3), 1, 40, 0, 40, 2, 1, 2);
        Expense(3, 3, 30, 300, 3000, vb::DateSerial(2026, 3, 2), 5, 500, 0, 500, 1, 1, 1);
        Expense(4, 1, 11, 111, 1110, vb::DateTime(2026, 3, 5, 15, 0), 1, 8, 0, 8, 3, 2, 3);
    }

    // Takes the resource right after the day, while Expense takes it after the amounts. The ids
    // are all plain long, so swapped arguments still compile and only show up as wrong rows.
    void Time(long week, vb::Date day, long resource, long client, long project, long phase, long task, long minutes,
              double charge, double cost, long line) {
        // The parameters are bound by position and must follow the order of the column list.
        Cn().Execute(
            "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID,"
            " TimeInMins, CurrentCharge, CurrentCost, LineNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Long_Param(week), Date_Param(day), Long_Param(resource), Long_Param(client), Long_Param(project),
             Long_Param(phase), Long_Param(task), Long_Param(minutes), Double_Param(charge), Double_Param(cost),
             Long_Param(line)});
    }

    // The state is stored on the expense row itself, whereas a time row has none and depends on
    // its week. The order of the last three arguments is resource, group, category.
    void Expense(long id, long client, long project, long phase, long task, vb::Date day, long state, double value,
                 double tax, double amount, long resource, long group, long category) {
        Cn().Execute(
            "INSERT INTO tblExpenses (ExpenseID, ClientId, ProjectId, PhaseId, TaskId, ExpDate, StatusID,"
            " ExpenseValue, TaxAmount, Amount, ResourceID, ExpenseGroupID, ExpenseCategoryID)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {Long_Param(id), Long_Param(client), Long_Param(project), Long_Param(phase), Long_Param(task),
             Date_Param(day), Long_Param(state), Double_Param(value), Double_Param(tax), Double_Param(amount),
             Long_Param(resource), Long_Param(group), Long_Param(category)});
    }

    // A time report summarised by client and project, with the two names.
    static std::unique_ptr<clsQuickReport> Client_Project_Report(bool with_expenses) {
        // The shared base report leaves the expense switch alone, so it is set here in both cases.
        auto r = By_Client_And_Project();
        r->Include_Expense = with_expenses;
        return r;
    }

};

// App's charge is 120 + 45 = 165 for 150 minutes; counting its doubled permission row twice would
// give 330 and 300. Beta has no time, so both its time totals are empty rather than 0.
TEST_P(Instant_Report_Run, ClientAndProjectWithExpensesCountEachPermittedPairOnce) {
    auto r = Client_Project_Report(true);
    r->ShowTotalCharge = true;
    // App's time counts once though its permission row is held twice;
    // Beta's audit has expenses only; Gamma's time and expenses are not the
    // user's to see.
    EXPECT_EQ(Run(*r, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "Client Name", "Project Name", "Total Charge",
                       "TOTALMINS", "EXPENSE_TOTAL"}),
              "1/10/Acme/Web/75/75/12.5;1/11/Acme/App/165/150/8;2/20/Beta/Audit///40;");

    auto without = Client_Project_Report(false);
    // Without expenses Beta has nothing to total, so its row disappears instead of showing empty
    // minutes.
    EXPECT_EQ(Run(*without, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "TOTALMINS"}), "1/10/75;1/11/150;");
    // The result's columns, in order: ids, fields, totals.
    std::optional<ado::Recordset> rs = without->Create_Data();
    // Stops the test here when there is no recordset, as the next lines dereference it.
    ASSERT_TRUE(rs);
    std::vector<std::string> names;
    for (const std::string& name : rs->Field_Names()) names.push_back(vb::UCase(name));
    // Names are compared in upper case, so this pins their order and spelling but not their letter
    // case. There is no charge column, because this report did not ask for one.
    EXPECT_EQ(names, (std::vector<std::string>{"QR_HV_ID_CLIENTID", "QR_HV_ID_PROJECTID", "CLIENT NAME",
                                               "PROJECT NAME", "TOTALMINS"}));
}

// Filter value 1 keeps state 5: 60 + 120 + 15 = 195 minutes and the 12.5 expense. Value 2 keeps
// state 1: Bob's 30 minutes with the 8, and Beta's 40, which has no time beside it.
TEST_P(Instant_Report_Run, ApprovalKeepsTimeAndExpensesOfTheChosenStateOnly) {
    struct Case {
        std::int16_t approval;
        std::string rows;
    };
    for (const Case& c : std::vector<Case>{{1, "1/195/12.5;"}, {2, "1/30/8;2//40;"}}) {
        SCOPED_TRACE(c.approval);
        auto r = std::make_unique<clsQuickReport>(kUser);
        r->Summary_Entity_Type_1 = 1;
        r->Summary_Entity_1 = 1;
        r->Subtotal_Levels = "client";
        r->Include_Expense = true;
        r->Filter_Approved_Status = c.approval;
        EXPECT_EQ(Run(*r, {"QR_HV_ID_ClientID", "TOTALMINS", "EXPENSE_TOTAL"}), c.rows);
    }
}

// Resource 1 leaves App with Ann's 120 minutes but no expense, since the 8 belongs to Cy, and
// drops Beta, whose 40 is Bob's. Phase 111 keeps only Bob's 30 of App's 150 minutes.
TEST_P(Instant_Report_Run, IdFiltersNarrowTimeAndExpensesAlike) {
    struct Case {
        const char* what;
        void (*set)(clsQuickReport&);
        std::string rows;
    };
    // The setters capture nothing, which is what lets the lambdas convert to the plain function
    // pointer in Case.
    for (const Case& c : std::vector<Case>{
             {"resource", [](clsQuickReport& r) { r.Filter_ResourceID = 1; }, "1/10/60/12.5;1/11/120/;"},
             {"project", [](clsQuickReport& r) { r.Filter_ProjectID = 11; }, "1/11/150/8;"},
             {"phase", [](clsQuickReport& r) { r.Filter_PhaseID = 111; }, "1/11/30/8;"},
             {"client", [](clsQuickReport& r) { r.Filter_ClientID = 2; }, "2/20//40;"},
         }) {
        SCOPED_TRACE(c.what);
        auto r = Client_Project_Report(true);
        c.set(*r);
        EXPECT_EQ(Run(*r, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "TOTALMINS", "EXPENSE_TOTAL"}), c.rows);
    }
}

// In the second case App's 120 minutes lie at midnight, twelve hours before the given start, and
// its 8 expense at 15:00, fourteen hours after the given end. Both count, because only the
// calendar days matter.
TEST_P(Instant_Report_Run, DateRangesKeepWholeCalendarDaysAtBothEnds) {
    struct Case {
        vb::Date from, to;
        std::string rows;
    };
    for (const Case& c : std::vector<Case>{
             // One day: its 09:00 and 23:59 rows, not the next midnight's.
             {vb::DateSerial(2026, 3, 2), vb::DateSerial(2026, 3, 2), "1/10/60/12.5;1/11/30/;"},
             // A range given with times still covers its whole last day.
             {vb::DateTime(2026, 3, 3, 12, 0), vb::DateTime(2026, 3, 5, 1, 0), "1/10/15/;1/11/120/8;2/20//40;"},
         }) {
        auto r = Client_Project_Report(true);
        r->Filter_Date_Type = 2;
        r->Filter_Date_From = c.from;
        r->Filter_Date_To = c.to;
        EXPECT_EQ(Run(*r, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "TOTALMINS", "EXPENSE_TOTAL"}), c.rows);
    }
}

// "design" takes phases 100 and 110, giving Web all of its 75 minutes and App 120 of 150; the 30
// booked on "Build" drop out. The expense column stays as it is with no filter.
TEST_P(Instant_Report_Run, ThePhaseNameFilterCountsEveryPhaseOfThatNameAndLeavesExpensesAlone) {
    auto r = Client_Project_Report(true);
    r->Group_Phase_Name = "design";
    EXPECT_EQ(Run(*r, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "TOTALMINS", "EXPENSE_TOTAL"}),
              "1/10/75/12.5;1/11/120/8;2/20//40;");
    // The phase name must go first: task "Code" belongs to phase "Build", so both filters together
    // would leave no time at all. Web then stays in the result through its expense alone, with
    // empty minutes.
    r->Group_Phase_Name.clear();
    r->Group_Task_Name = "Code";
    EXPECT_EQ(Run(*r, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "TOTALMINS", "EXPENSE_TOTAL"}),
              "1/10//12.5;1/11/30/8;2/20//40;");
}

// Ann and Cy are both in Devs, 60 + 120 + 15 = 195; Bob's 30 is all of Ops.
TEST_P(Instant_Report_Run, AResourceGroupSummaryTotalsByTheResourcesGroup) {
    clsQuickReport r(kUser);
    r.Summary_Entity_Type_1 = 2;
    r.Summary_Entity_1 = 5;
    r.Subtotal_Levels = "resource group";
    r.QRFields().Add(0, 501, "tblResourceGroups", "Name", "Resource Group Name");
    EXPECT_EQ(Run(r, {"QR_HV_ID_ResourceGroupID", "Resource Group Name", "TOTALMINS"}), "1/Devs/195;2/Ops/30;");
}

TEST_P(Instant_Report_Run, SubtotalKeysSortTheResultAndReachTablesAboveTheSummary) {
    // Summarised by task and resource with subtotals client\project\phase:
    // the three ids come through the hierarchy from the task key.
    clsQuickReport deep(kUser);
    // Type 1 with entity 4 is the task level, type 2 with entity 6 the resource level. Web's 75
    // minutes therefore split into Ann's 60 and Cy's 15, and "Draw" appears under two projects as
    // separate rows.
    deep.Summary_Entity_Type_1 = 1;
    deep.Summary_Entity_1 = 4;
    deep.Summary_Entity_Type_2 = 2;
    deep.Summary_Entity_2 = 6;
    deep.Subtotal_Levels = "client\\project\\phase\\task\\resource";
    deep.QRFields().Add(0, 401, "tblTasks", "TaskName", "Task Name");
    deep.QRFields().Add(0, 601, "tblResources", "ResourceName", "Resource Name");
    EXPECT_EQ(Run(deep, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "QR_HV_ID_PhaseID", "Task Name",
                         "Resource Name", "TOTALMINS"}),
              "1/10/100/Draw/Ann/60;1/10/100/Draw/Cy/15;1/11/110/Draw/Ann/120;1/11/111/Code/Bob/30;");

    // By project, with a client field and no project field: the client
    // comes through the project all the same.
    clsQuickReport by_project(kUser);
    by_project.Summary_Entity_Type_1 = 1;
    by_project.Summary_Entity_1 = 2;
    by_project.Subtotal_Levels = "client\\project";
    by_project.QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
    EXPECT_EQ(Run(by_project, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "Client Name", "TOTALMINS"}),
              "1/10/Acme/75;1/11/Acme/150;");

    // Descending ids would come out first without the sort.
    Cn().Execute("UPDATE tblTimesheetData SET ClientID = 2, ProjectID = 20 WHERE TimesheetId = 3");
    // The update moved Cy's 15 minutes from Web to Beta's Audit, so Web falls from 75 to 60 and
    // client 2 gains a row, which must come last.
    EXPECT_EQ(Run(by_project, {"QR_HV_ID_ClientID", "QR_HV_ID_ProjectID", "TOTALMINS"}),
              "1/10/60;1/11/150;2/20/15;");
}

// Rail is 12.5 and not 512.5 because Gamma's 500, booked under the same category, is outside the
// user's permissions. Air comes from Beta and Lunch from App.
TEST_P(Instant_Report_Run, ExpenseReportsTotalExpensesByGroupAndCategory) {
    clsQuickReport r(kUser);
    r.Summary_Entity_Type_1 = 3;
    r.Summary_Entity_1 = 8;
    r.Subtotal_Levels = "expense group\\expense category";
    r.QRFields().Add(0, 701, "tblExpenseGroups", "GroupName", "Expense Group Name");
    r.QRFields().Add(0, 801, "tblExpenseCategory", "Name", "Expense Category Name");
    EXPECT_EQ(Run(r, {"QR_HV_ID_ExpenseGroupID", "QR_HV_ID_ExpenseCategoryID", "Expense Group Name",
                      "Expense Category Name", "EXPENSE_TOTAL"}),
              "1/1/Travel/Rail/12.5;1/2/Travel/Air/40;2/3/Meals/Lunch/8;");
    // Runs the same report object again to look at its columns: an expense summary carries no
    // minutes column at all, not just an empty one.
    std::optional<ado::Recordset> rs = r.Create_Data();
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->Has_Field("TOTALMINS"));
}

// The caption also holds an apostrophe and a question mark, the mark used for bound parameters in
// the inserts above. The name must come back character for character, so it is compared without
// changing case.
TEST_P(Instant_Report_Run, ACaptionWithABlankAndADoubleQuoteNamesItsColumnExactly) {
    clsQuickReport r(kUser);
    r.Summary_Entity_Type_1 = 1;
    r.Summary_Entity_1 = 1;
    r.Subtotal_Levels = "client";
    const std::string caption = "Client's \"Trading\" Name?";
    r.QRFields().Add(0, 101, "tblClients", "ClientName", caption);
    std::optional<ado::Recordset> rs = r.Create_Data();
    ASSERT_TRUE(rs);
    const std::vector<std::string> names = rs->Field_Names();
    EXPECT_NE(std::find(names.begin(), names.end(), caption), names.end());
    EXPECT_EQ(Rows_Of(*rs, {"QR_HV_ID_ClientID", caption}), "1/Acme;");
}

TEST_P(Instant_Report_Run, AReportWithoutSummaryLevelsRunsNothingAndSaysSo) {
    clsQuickReport r(kUser);
    r.QRFields().Add(0, 101, "tblClients", "ClientName", "Client Name");
    EXPECT_FALSE(r.Create_Data().has_value());
    // Fatal on a wrong count, since the following lines read the last box.
    ASSERT_EQ(boxes_.Count(), 1);
    EXPECT_EQ(boxes_.Last().prompt, "This instant report has no summary level and cannot be run.");
    EXPECT_EQ(boxes_.Last().buttons, vb::vbExclamation);
    EXPECT_EQ(boxes_.Last().title, "Instant Reports");
    // The refusal is an ordinary message box; the error window must stay out of it.
    EXPECT_TRUE(errors_.empty());
}

TEST_P(Instant_Report_Run, AFailingRunShowsTheErrorWindowAndGivesNoRecordset) {
    auto r = Client_Project_Report(false);
    // A column the table does not have makes the database reject the run's SQL. The 9999 is the
    // field id under which the field is removed again below.
    r->QRFields().Add(0, 9999, "tblClients", "NoSuchColumn", "Broken");
    // Calls Create_Data directly, as Run would fail the test on the error that is expected here.
    EXPECT_FALSE(r->Create_Data().has_value());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_.front().source, "clsQuickReport.Create_Data");
    EXPECT_EQ(boxes_.Count(), 0);
    // The next run, without the broken field, works on the same connection.
    errors_.clear();
    // Run expects an empty error list, so the recorded error had to be cleared before the report
    // can be used again.
    r->QRFields().Remove(9999);
    EXPECT_EQ(Run(*r, {"QR_HV_ID_ProjectID", "TOTALMINS"}), "10/75;11/150;");
}

// The two sides run different summaries, by resource group and by client and project, so rows that
// crossed over would not match the expected text.
TEST_P(Instant_Report_Run, TwoDesktopsRunningAtOnceEachGetTheirOwnRows) {
    constexpr int kRuns = 8;
    std::shared_ptr<ado::Connection> second = Db().New_Connection();
    // Holds both threads until each has set its connection, so that their runs overlap.
    std::barrier start(2);
    std::atomic<int> wrong{0};
    // Uses Create_Data and Rows_Of instead of Run, which reads the fixture's error list that both
    // threads would share. Mismatches go into an atomic counter, checked after the join.
    auto desktop = [&](std::shared_ptr<ado::Connection> cn, bool by_group) {
        General::Use_Connection(cn, Kind());
        start.arrive_and_wait();
        for (int i = 0; i < kRuns; ++i) {
            std::unique_ptr<clsQuickReport> r;
            std::string rows;
            if (by_group) {
                r = std::make_unique<clsQuickReport>(kUser);
                r->Summary_Entity_Type_1 = 2;
                r->Summary_Entity_1 = 5;
                r->Subtotal_Levels = "resource group";
                std::optional<ado::Recordset> rs = r->Create_Data();
                rows = rs ? Rows_Of(*rs, {"QR_HV_ID_ResourceGroupID", "TOTALMINS"}) : "";
                if (rows != "1/195;2/30;") ++wrong;
            } else {
                r = Client_Project_Report(true);
                std::optional<ado::Recordset> rs = r->Create_Data();
                rows = rs ? Rows_Of(*rs, {"QR_HV_ID_ProjectID", "TOTALMINS", "EXPENSE_TOTAL"}) : "";
                if (rows != "10/75/12.5;11/150/8;20//40;") ++wrong;
            }
        }
        General::Drop_Connection();
    };
    // The thread works on locals of this test through references, so it must be joined before they
    // go out of scope.
    std::thread other(desktop, second, true);
    desktop(Connection(), false);
    other.join();
    // The desktop run on this thread ended by dropping its connection, so the fixture's own is put
    // back for whatever follows.
    General::Use_Connection(Connection(), Kind());
    EXPECT_EQ(wrong, 0);
    // Neither desktop's work tables are stored tables of the database.
    auto other_connection = Db().New_Connection();
    // A third connection must get an error for the table name, which shows that the runs left no
    // such table visible to others.
    EXPECT_NE(hv::test::Raised_Error([&] { other_connection->Execute("SELECT * FROM TBL_QR_DATA_RESULT"); }).number,
              0);
}

// Two runs, because the second also has to deal with whatever the first left on the connection.
// The stored row is read over a new connection, so a work table of the same name on the first
// cannot answer in its place.
TEST_P(Instant_Report_Run, AStoredTableNamedLikeAWorkTableIsNeverDropped) {
    Cn().Execute("CREATE TABLE TBL_QR_DATA (Keep INTEGER)");
    Cn().Execute("INSERT INTO TBL_QR_DATA (Keep) VALUES (7)");
    auto r = Client_Project_Report(false);
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(Run(*r, {"QR_HV_ID_ProjectID", "TOTALMINS"}), "10/75;11/150;");
    auto other = Db().New_Connection();
    EXPECT_EQ(vb::Text(other->Execute("SELECT Keep FROM TBL_QR_DATA")[0]), "7");
}

// Runs every test above once per engine, with the engine in the test's name; without it the TEST_P
// bodies would have no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Engines, Instant_Report_Run, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
