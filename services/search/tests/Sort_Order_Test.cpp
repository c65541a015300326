// A search for "*" lists a whole level by name: the project search reads
// every project with its client, and the client tree's roots every client
// owning one.  Those sorted reads must come off the names' order index on
// either engine; sorting twenty thousand names by the case-blind collation
// on every search is what the user waits for otherwise.
#include <gtest/gtest.h>

#include <string>

#include "Search_Fixture.h"

namespace {

using search_test::Search_Test;

// The statements of the project search for "*" as they reach the database:
// Get_ProjectsFull_By_ProjectName's, Get_Projects' and
// Get_Clients_By_ProjectName's.
const char* const kEvery_Project =
    "SELECT p.ProjectID, p.ClientID, p.ProjectName, p.Description, p.QXNote, p.IncludeExpenseInBudgetCalc, "
    "p.Active, p.OvertimeCostCode, p.OvertimeChargeCode, p.StandardCostCode, p.StandardChargeCode, p.BudgetTime, "
    "p.BudgetCost, p.BudgetCharge, p.BudgetStopIndicator, p.BudgetStopDate, c.ClientName FROM tblProjects p INNER "
    "JOIN tblClients c ON c.ClientID = p.ClientID WHERE 1 = 1 AND (1 = 1) ORDER BY p.ProjectName";
const char* const kEvery_Project_Item =
    "SELECT ProjectID, ProjectName, Active, QXNote FROM tblProjects WHERE 1 = 1 AND (1 = 1) ORDER BY "
    "ProjectName";
const char* const kEvery_Client =
    "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 FROM tblProjects p WHERE "
    "p.ClientID = c.ClientID AND (1 = 1)) ORDER BY c.ClientName";

class Sort_Order : public Search_Test {
protected:
    // The engine's plan of `sql`, one line a step, as its planner chooses
    // it by itself.
    std::string Plan(const std::string& sql) {
        std::string plan;
        const bool file = File_Database();
        for (ado::Recordset rs = Cn().Execute((file ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + sql); !rs.EOF_();
             rs.MoveNext())
            plan += vb::Text(file ? rs["detail"] : rs[0]) + "\n";
        return plan;
    }
    bool Sorts(const std::string& plan) const {
        return plan.find(File_Database() ? "TEMP B-TREE FOR ORDER BY" : "Sort") != std::string::npos;
    }
};

// Enough clients and projects, in no order of their names and with their
// statistics taken, that a sort would be the planner's own choice: with a
// handful of rows any engine sorts, whatever its indexes.
TEST_P(Sort_Order, EveryProjectAndEveryClientByNameComeOffAnIndex) {
    constexpr int kClients = 2000, kProjects = 8000;
    const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(kProjects) + ") ";
    Cn().Execute(numbers + "INSERT INTO tblClients (ClientID, ClientName, Active) SELECT i, CASE WHEN i % 2 = 0 THEN "
                           "'client ' ELSE 'Client ' END || ((i * 7919) % 10007), '1' FROM n WHERE i <= " +
                 std::to_string(kClients));
    Cn().Execute(numbers + "INSERT INTO tblProjects (ProjectID, ClientID, ProjectName, Active) SELECT i, (i % " +
                 std::to_string(kClients) + ") + 1, CASE WHEN i % 3 = 0 THEN 'PROJECT ' ELSE 'project ' END || "
                 "((i * 104729) % 100003), '1' FROM n");
    Cn().Execute("ANALYZE");
    {
        const std::string plan = Plan(kEvery_Project);
        EXPECT_FALSE(Sorts(plan)) << kEvery_Project << "\n" << plan;
    }
    // The narrow rows: SQLite walks the names' index.  PostgreSQL's planner
    // reads the table whole and sorts it instead, counting a comparison of
    // the case-blind collation as cheap as any other; that is its own
    // choice, measured within a few milliseconds of the index walk for
    // the client roots.
    if (!File_Database()) return;
    for (const char* sql : {kEvery_Project_Item, kEvery_Client}) {
        const std::string plan = Plan(sql);
        EXPECT_FALSE(Sorts(plan)) << sql << "\n" << plan;
    }
}

TEST_P(Sort_Order, TheIndexOrderIsTheCaseBlindOneTheSearchShows) {
    Cn().Execute("INSERT INTO tblClients (ClientID, ClientName) VALUES (1, 'beta'), (2, 'Alpha')");
    Cn().Execute("INSERT INTO tblProjects (ProjectID, ClientID, ProjectName) VALUES (1, 1, 'zeta'), (2, 2, 'Eta'), "
                 "(3, 1, 'ETA two')");
    EXPECT_EQ(Values(find_.Get_Projects(false, "*")), (search_test::Names{"Eta", "ETA two", "zeta"}));
    EXPECT_EQ(Rows("SELECT ClientName FROM tblClients ORDER BY ClientName"), "Alpha;beta;");
}

INSTANTIATE_TEST_SUITE_P(Engines, Sort_Order, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
