// Clients and projects found by their own names and by the names of the
// projects, phases and tasks below them, as light items and full records.
#include <gtest/gtest.h>

#include <algorithm>

#include "Search_Fixture.h"
#include "ado/Dialect.h"
#include "services/core/General.h"
#include "vb/Convert.h"

namespace {

using search_test::Names;
using search_test::Search_Test;

// SetUp plants a small tree of clients, projects, phases and tasks, and the tests search it from
// above and below, comparing names, keys, full records and failures. The tree has an inactive
// entry at every level and branches that stop early, so the expected lists depend on both the
// active-only switch and on how missing children are treated. Tests that need budgets or Nulls
// change single rows with Set before they search. Adding or renaming an entry in the tree
// therefore shifts the expected names and counts of many tests at once.
class Find_Clients_Projects : public Search_Test {
protected:
    void SetUp() override {
        Search_Test::SetUp();
        // A skip or fatal failure in the base set-up only leaves that function, so it has to be
        // checked here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        Add_Client(1, "Acme");
        Add_Client(2, "Bolt");
        // Cobalt is inactive while its project 30 is active. Active-only searches for clients drop
        // it, yet Get_Projects(true) still counts project 30.
        Add_Client(3, "Cobalt", "0");
        Add_Client(4, "Dune");  // owns nothing
        Add_Project(10, 1, "Roof");
        Add_Phase(100, 10, "Design");
        // The small initial letter makes this phase match "des*" and "design*" only when case is
        // ignored, and its lack of tasks matters to the searches by task name.
        Add_Phase(101, 10, "design check");
        Add_Phase(102, 10, "Build", "0");
        Add_Task(1000, 100, "Sketch");
        Add_Task(1001, 100, "sketch two");
        Add_Task(1020, 102, "Pour");
        Add_Project(11, 1, "Garden");  // no phases
        Add_Project(12, 1, "Annex", "0");
        Add_Phase(120, 12, "Design");  // no tasks
        Add_Project(13, 2, "ROOFTOP");
        Add_Phase(130, 13, "Survey");
        Add_Task(1300, 130, "Sketch");
        Add_Project(14, 2, "Roof repairs");
        Add_Project(30, 3, "Roofing");
        Add_Phase(300, 30, "Design");
        Add_Task(3000, 300, "Sketch", "0");
    }

    // Sorts by byte value, so capitals come before small letters and a space before a slash:
    // "ROOFTOP", "Roof repairs/", "Roof/", "Roofing/". Expected lists compared with a sorted
    // result must be written in that order or sorted as well.
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_P(Find_Clients_Projects, ClientsByTheNamesBelowThemAreListedOnceByName) {
    struct Case {
        const char* what;
        std::shared_ptr<colItems> found;
        Names clients;
    };
    // Active-only also looks above the level whose name is matched. Phase 120 is active, but
    // searching inside project 12 finds nothing because that project is inactive; "DESIGN" over
    // all projects loses Cobalt because the client is inactive. The first number is the scope,
    // where 0 means no restriction: a client, a project or a phase, depending on the member.
    const Case cases[] = {
        {"projects roof*", find_.Get_Clients_By_ProjectName(0, 0, "roof*", false, false, ptResource),
         {"Acme", "Bolt", "Cobalt"}},
        {"active projects", find_.Get_Clients_By_ProjectName(0, 0, "roof*", false, true, ptResource),
         {"Acme", "Bolt"}},
        {"one client", find_.Get_Clients_By_ProjectName(2, 0, "ROOF*", false, false, ptResource), {"Bolt"}},
        {"empty text", find_.Get_Clients_By_ProjectName(0, 0, "", false, false, ptResource), {}},
        {"phases des*", find_.Get_Clients_By_PhaseName(0, 0, "des*", false, false, ptResource), {"Acme", "Cobalt"}},
        {"active phases", find_.Get_Clients_By_PhaseName(0, 0, "DESIGN", false, true, ptResource), {"Acme"}},
        {"one project", find_.Get_Clients_By_PhaseName(12, 0, "design", false, false, ptResource), {"Acme"}},
        {"one inactive project", find_.Get_Clients_By_PhaseName(12, 0, "design", false, true, ptResource), {}},
        {"tasks", find_.Get_Clients_By_TaskName(0, 0, "sketch", false, false, ptResource),
         {"Acme", "Bolt", "Cobalt"}},
        {"active tasks", find_.Get_Clients_By_TaskName(0, 0, "sketch*", false, true, ptResource), {"Acme", "Bolt"}},
        {"one phase", find_.Get_Clients_By_TaskName(130, 0, "*", false, false, ptResource), {"Bolt"}},
        {"everything", find_.Get_Clients_By_TaskName(0, 0, "*", false, false, ptResource),
         {"Acme", "Bolt", "Cobalt"}},  // Dune owns no task
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Values(c.found), c.clients) << c.what;
        // The items must be keyed by client id, so that a caller can look a client up by number;
        // here each item's own key is turned back into that number.
        for (const auto& item : *c.found) EXPECT_TRUE(c.found->ItemExists(vb::CLng(item->Key))) << c.what;
    }
    // Client 1 owns projects 10, 11 and 12, all matched by "*", yet it must come back as a single
    // item.
    auto acme = find_.Get_Clients_By_ProjectName(1, 0, "*", false, false, ptResource);
    ASSERT_EQ(acme->Count(), 1);
    EXPECT_EQ(vb::Text(acme->Item(1)->Key), "1");
    EXPECT_EQ(vb::Text(acme->Item(1)->Active), "1");
    EXPECT_EQ(vb::Text(acme->Item(1)->Description), "");
}

TEST_P(Find_Clients_Projects, ProjectsByPhaseNameKeepThoseWithoutPhases) {
    struct Case {
        const char* what;
        long project;
        const char* text;
        bool active_only;
        Names projects;
    };
    // Garden has no phases, so it is listed whatever the text, even an empty one, as long as no
    // project is named. Naming project 11 asks for a phase inside it, and there is none. "build"
    // matches only the inactive phase 102, so Roof is lost under active-only, and Annex is lost
    // there because project 12 is itself inactive. Project 13 belongs to client 2, so the search
    // within client 1 finds nothing.
    const Case cases[] = {
        {"matching or no phase", 0, "des*", false, {"Annex", "Garden", "Roof"}},
        {"active", 0, "des*", true, {"Garden", "Roof"}},
        {"star lists all", 0, " * ", false, {"Annex", "Garden", "Roof"}},
        {"empty text", 0, "", false, {"Garden"}},
        {"only inactive match", 0, "build", true, {"Garden"}},
        {"inactive match counts without active-only", 0, "build", false, {"Garden", "Roof"}},
        {"one project", 10, "*", false, {"Roof"}},
        {"a project without phases drops out", 11, "*", false, {}},
        {"another client's project", 13, "*", false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(find_.Get_Projects_By_ClientID_PhaseName(0, 1, c.project, c.text, c.active_only, false,
                                                                   ptResource)),
                  c.projects)
            << c.what;
    auto roof = find_.Get_Projects_By_ClientID_PhaseName(0, 1, 10, "design*", false, false, ptResource);
    ASSERT_EQ(roof->Count(), 1);  // two matching phases, listed once
    EXPECT_EQ(vb::Text(roof->Item("10")->Value), "Roof");
}

TEST_P(Find_Clients_Projects, ProjectsByTaskNameKeepThoseWithoutTasks) {
    struct Case {
        const char* what;
        long phase;
        const char* text;
        bool active_only;
        Names projects;
    };
    // A project is kept for a matching task, for a phase without tasks or for having no phases.
    // With "sketch*" these are Roof through tasks 1000 and 1001, Annex through phase 120, and
    // Garden. Naming phase 102 narrows the search to its task "Pour", and active-only then gives
    // nothing because that phase is inactive.
    const Case cases[] = {
        {"matching, phase without task, no phase", 0, "sketch*", false, {"Annex", "Garden", "Roof"}},
        {"active", 0, "zzz", true, {"Garden", "Roof"}},  // Roof's phase 101 holds no task
        {"one phase", 102, "pour", false, {"Roof"}},
        {"one inactive phase", 102, "pour", true, {}},
        {"star", 0, "*", false, {"Annex", "Garden", "Roof"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Values(find_.Get_Projects_By_ClientID_TaskName(0, 1, c.phase, c.text, c.active_only, false,
                                                                  ptResource)),
                  c.projects)
            << c.what;
}

TEST_P(Find_Clients_Projects, FullProjectsCarryTheirClientAndHoursAndMinutes) {
    // The columns get differing values so that a field filled from the wrong column shows up
    // below. The 150 minutes must read back as 2 hours and 30 minutes, "02:30".
    Set("UPDATE tblProjects SET BudgetTime = 150, BudgetCost = 7.5, BudgetCharge = 12, QXNote = 'Note', "
        "Description = 'Big', StandardChargeCode = 'CH', IncludeExpenseInBudgetCalc = 1, "
        "BudgetStopIndicator = 'Warn', BudgetStopDate = '2024 03 05 00:00:00' WHERE ProjectID = 10");
    Set("UPDATE tblProjects SET BudgetTime = NULL WHERE ProjectID = 12");
    auto projects = find_.Get_ProjectsFull_By_ClientID_ProjectName(0, 1, "*", false, false);
    EXPECT_EQ(Each(projects, [](const clsProject& p) { return p.ProjectName; }),
              (Names{"Annex", "Garden", "Roof"}));
    const clsProject& roof = *projects->Item("10");
    EXPECT_EQ(roof.ProjectID, 10);
    EXPECT_EQ(roof.ClientID, 1);
    EXPECT_EQ(roof.ClientName, "Acme");
    EXPECT_EQ(roof.BudgetTime, "02:30");
    EXPECT_DOUBLE_EQ(roof.BudgetCost, 7.5);
    EXPECT_DOUBLE_EQ(roof.BudgetCharge, 12);
    EXPECT_EQ(roof.Note, "Note");
    EXPECT_EQ(roof.Description, "Big");
    EXPECT_EQ(roof.StandardChargeCode, "CH");
    EXPECT_EQ(roof.IncExpenseInBudgCalc, "1");
    EXPECT_EQ(roof.BudgetStopIndicator, "Warn");
    EXPECT_EQ(roof.Budget_StopDate, "2024 03 05 00:00:00");
    EXPECT_EQ(roof.Active, "1");
    EXPECT_EQ(projects->Item("11")->BudgetTime, "");   // 0 minutes
    EXPECT_EQ(projects->Item("12")->BudgetTime, "0");  // Null

    // Without a wildcard "ROOF" finds project 10 alone. The "*" that follows counts two, projects
    // 10 and 11, since Annex is inactive.
    EXPECT_EQ(Each(find_.Get_ProjectsFull_By_ClientID_ProjectName(0, 1, "ROOF", true, false),
                   [](const clsProject& p) { return p.ProjectName; }),
              (Names{"Roof"}));
    EXPECT_EQ(find_.Get_ProjectsFull_By_ClientID_ProjectName(0, 1, "*", true, false)->Count(), 2);
}

// The list's hours and minutes are written without the general routine
// for whole minutes; both ways must give the same text.
TEST_P(Find_Clients_Projects, BudgetHoursAndMinutesMatchTheGeneralConversion) {
    // The values sit on both sides of each change in the text: 59 and 60 minutes, where the first
    // hour starts, and 5999 (99 × 60 + 59) and 6000, where the hours grow to three digits and must
    // not be cut to two.
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"5", "00:05"}, {"59", "00:59"}, {"60", "01:00"}, {"61", "01:01"}, {"600", "10:00"},
                 {"5999", "99:59"}, {"6000", "100:00"}, {"0", ""}, {"NULL", "0"}, {"-90", "-02:30"}};
    for (const auto& c : cases) {
        // The value is pasted in as an SQL literal, so the entry "NULL" stores a real Null and not
        // a text.
        Set(std::string("UPDATE tblProjects SET BudgetTime = ") + c.stored + " WHERE ProjectID = 10");
        const std::string shown = find_.Get_ProjectsFull_By_ClientID_ProjectName(0, 1, "*", false, false)
                                      ->Item("10")->BudgetTime;
        // The cell's text, as the list hands it over (Null as "").
        vb::Variant minutes(std::string(c.stored) == "NULL" ? std::string() : std::string(c.stored));
        EXPECT_EQ(shown, vb::Text(General::Convert_Minutes_HHMM(minutes))) << c.stored;
        if (std::string(c.stored) != "-90") {
            EXPECT_EQ(shown, c.shown) << c.stored;
        }
    }
}

TEST_P(Find_Clients_Projects, FullProjectsByNameComeFromEveryClientEvenInactiveOnes) {
    // Active-only tests the project and not its client here: Roofing is active and stays in the
    // result although Cobalt is inactive. The results are sorted because the engines may order
    // names differently.
    auto projects = find_.Get_ProjectsFull_By_ProjectName(0, "roof*", true, false);
    EXPECT_EQ(Sorted(Each(projects, [](const clsProject& p) { return p.ProjectName + "/" + p.ClientName; })),
              (Names{"ROOFTOP/Bolt", "Roof repairs/Bolt", "Roof/Acme", "Roofing/Cobalt"}));
    // Without wildcards only the equal name (in any case) comes back.
    EXPECT_EQ(find_.Get_ProjectsFull_By_ProjectName(0, "roof", false, false)->Count(), 1);
}

// The rows a list is handed one by one are the full records' rows, in
// their order where the engine orders names as the list does, with the
// same failure.
TEST_P(Find_Clients_Projects, ProjectRowsReadAsTheFullRecordsDo) {
    Set("UPDATE tblProjects SET BudgetTime = 150, BudgetCost = 7.5, BudgetCharge = 12, Description = 'Big' "
        "WHERE ProjectID = 10");
    Set("UPDATE tblProjects SET BudgetTime = NULL WHERE ProjectID = 12");
    // Flattens a row into one text so that both sides can be compared and sorted. It copies the
    // views into a new string, which is needed because a Project_Row's texts are good only during
    // the call that receives it.
    const auto text = [](long id, long client, std::string_view name, std::string_view description,
                         std::string_view client_name, const std::string& time, double cost, double charge,
                         bool active) {
        return std::to_string(id) + "|" + std::to_string(client) + "|" + std::string(name) + "|" +
               std::string(description) + "|" + std::string(client_name) + "|" + time + "|" + vb::Text(cost) +
               "|" + vb::Text(charge) + "|" + (active ? "1" : "0");
    };
    const struct {
        long client;
        const char* name;
        // Client 0 is compared with the search by name over all clients, any other number with the
        // search inside that client. The "?" in "r?of*" stands for one character, so client 2
        // gives both ROOFTOP and Roof repairs.
        bool active_only;
    } cases[] = {{0, "*", false}, {0, "roof*", true}, {0, "roof", false}, {1, "*", false}, {1, "*", true},
                 {1, "ROOF", false}, {2, "r?of*", false}};
    for (const auto& c : cases) {
        const auto records = c.client != 0
                                 ? find_.Get_ProjectsFull_By_ClientID_ProjectName(0, c.client, c.name, c.active_only,
                                                                                  false)
                                 : find_.Get_ProjectsFull_By_ProjectName(0, c.name, c.active_only, false);
        Names expected = Each(records, [&](const clsProject& p) {
            return text(p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.ClientName, p.BudgetTime,
                        p.BudgetCost, p.BudgetCharge, p.Active == "1");
        });
        Names rows;
        find_.Visit_ProjectsFull(0, c.client, c.name, c.active_only, false,
                                 [&](const clsFindComponent::Project_Row& r) {
                                     rows.push_back(text(r.ProjectID, r.ClientID, r.ProjectName, r.Description,
                                                         r.ClientName, r.BudgetTime, r.BudgetCost, r.BudgetCharge,
                                                         r.Active));
                                 });
        // Two empty lists would compare equal, so each case must find something for the comparison
        // to prove anything.
        EXPECT_FALSE(expected.empty()) << c.client << " " << c.name;
        // A server hands the rows in the order it reads them quickest, for
        // the list to sort: the same rows, in any order.
        if (!ado::Dialect(General::Database_Kind()).Orders_Texts_As_Lists()) {
            std::sort(rows.begin(), rows.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(rows, expected) << c.client << " " << c.name;
    }

    // Project 11 belongs to client 1, so its Null cost is met both by the search over all clients
    // and by the one inside client 1.
    Set("UPDATE tblProjects SET BudgetCost = NULL WHERE ProjectID = 11");
    for (long client : {0L, 1L}) {
        // The visitor does nothing, so the error can only come from reading the row. Its source
        // must name the full-record member that does the same search, not Visit_ProjectsFull, so
        // that callers see the same failure either way.
        const vb::Error e = Error_Of(
            [&] { find_.Visit_ProjectsFull(0, client, "*", false, false, [](const clsFindComponent::Project_Row&) {}); });
        EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
        EXPECT_TRUE(Ends_With(e.source, client != 0 ? "..clsFindComponent..Get_ProjectsFull_By_ClientID_ProjectName"
                                                    : "..clsFindComponent..Get_ProjectsFull_By_ProjectName"))
            << e.source;
    }
}

TEST_P(Find_Clients_Projects, ProjectListsWithoutAFilterHaveNoKeys) {
    auto all = find_.Get_Projects(false);
    EXPECT_EQ(all->Count(), 6);
    // The items are added without keys, so looking one up by project id raises an error and
    // callers have to walk the list.
    EXPECT_EQ(Error_Of([&] { all->Item("10"); }).number, vb::vbErrInvalidProcedureCall);
    EXPECT_EQ(find_.Get_Projects(true)->Count(), 5);
    // Without regard to case, on every engine.
    EXPECT_EQ(find_.Get_Projects(false, "Roof*")->Count(), 4);

    auto by_client = find_.Get_All_Projects_Client_Order();
    ASSERT_EQ(by_client->Count(), 6);
    EXPECT_EQ(Sorted(Values(by_client)), Sorted({"Roof", "Garden", "Annex", "ROOFTOP", "Roof repairs", "Roofing"}));
    // Description carries the client id in this list. Only the order of the clients is checked
    // exactly: three projects of client 1, two of client 2 and one of client 3. The names are
    // compared sorted, which leaves their order within a client open.
    EXPECT_EQ(Each(by_client, [](const clsItem& i) { return vb::Text(i.Description); }),
              (Names{"1", "1", "1", "2", "2", "3"}));
}

TEST_P(Find_Clients_Projects, FullClientsCarryEveryColumnAndTheStoredMinutes) {
    Set("UPDATE tblClients SET BudgetTime = 150, BudgetCost = 1.5, BudgetCharge = 2, PostCode = 'AB1', "
        "TelNo = '01', FaxNo = '02', Email = 'a@b', ContactName = 'Ann', ContactTelNo = '03', "
        "ContactEmail = 'c@d', OvertimeCostCode = 'OC', BudgetStopIndicator = 'Stop' WHERE ClientID = 1");
    // The address is bound as a parameter so that its line break reaches the column unchanged.
    Cn().Execute("UPDATE tblClients SET ClientAddress = ? WHERE ClientID = 1",
                 {General::Text_Param("1 High St\r\nTown")});
    // An empty text lists all four clients here, whereas Get_Clients_By_ProjectName finds none for
    // it.
    auto clients = find_.Get_ClientsFull_By_Name(0, false, false, "", ptResource);
    EXPECT_EQ(clients->Count(), 4);
    const clsClient& acme = *clients->Item("1");
    EXPECT_EQ(acme.Id, vb::Variant("1"));
    EXPECT_EQ(acme.ClientName, "Acme");
    // A client's budget stays a number of minutes, while the same 150 in a project record becomes
    // the text "02:30".
    EXPECT_EQ(acme.BudgetTime, 150);
    EXPECT_DOUBLE_EQ(acme.BudgetCost, 1.5);
    EXPECT_DOUBLE_EQ(acme.BudgetCharge, 2);
    EXPECT_EQ(acme.Address, "1 High St\r\nTown");
    EXPECT_EQ(acme.Postcode, "AB1");
    EXPECT_EQ(acme.TelNo + acme.FaxNo + acme.Email, "0102a@b");
    EXPECT_EQ(acme.ContactName + acme.ContactTelNo + acme.ContactEmail, "Ann03c@d");
    EXPECT_EQ(acme.OvertimeCostCode, "OC");
    EXPECT_EQ(acme.BudgetStopIndicator, "Stop");
    EXPECT_EQ(acme.Budget_StopDate, "");
    // Only Cobalt is inactive, so three of the four clients remain.
    EXPECT_EQ(find_.Get_ClientsFull_By_Name(0, true, false, "*", ptResource)->Count(), 3);
}

TEST_P(Find_Clients_Projects, ANullNumberInAFullRecordFailsTheSearch) {
    Set("UPDATE tblClients SET BudgetTime = NULL WHERE ClientID = 2");
    // One Null budget fails the whole search: the caller gets a type mismatch and no partial list,
    // even though the other three clients could be read.
    vb::Error e = Error_Of([&] { find_.Get_ClientsFull_By_Name(0, false, false, "", ptResource); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    EXPECT_TRUE(Ends_With(e.source, "..clsFindComponent..Get_ClientsFull_By_Name")) << e.source;

    Set("UPDATE tblProjects SET BudgetCost = NULL WHERE ProjectID = 11");
    // The location in the source differs with the member called, which lets a caller tell which
    // search failed.
    e = Error_Of([&] { find_.Get_ProjectsFull_By_ClientID_ProjectName(0, 1, "*", false, false); });
    EXPECT_EQ(e.number, vb::vbErrTypeMismatch);
    EXPECT_TRUE(Ends_With(e.source, "..clsFindComponent..Get_ProjectsFull_By_ClientID_ProjectName")) << e.source;
    // The light lists do not read the budgets.
    EXPECT_EQ(find_.Get_Projects_By_ClientID_ProjectName(0, 1, "*", false, false, ptResource)->Count(), 3);
}

// The tests above are only patterns; this line creates one run of each per engine, with the
// engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Find_Clients_Projects, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
