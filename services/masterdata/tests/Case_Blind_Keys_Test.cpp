// The unique name and code keys of the schema ignore case in every script
// on both engines, folded by ICU's full case mapping (root locale): beside
// "Élan" neither "ÉLAN" nor "élan" can be stored, beside "Straße" not
// "STRASSE", beside "σοφία" not "ΣΟΦΊΑ"; an accent is no case, so "Elan"
// can.  The file database stays readable by the sqlite3 shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "services/testing/Services_Fixture.h"

namespace {

using services_test::Error_Of;

class Case_Blind_Keys : public services_test::Services_Test {
protected:
    long Count(const std::string& table) { return vb::CLng(Cn().Execute("SELECT COUNT(*) FROM " + table)[0]); }
};

TEST_P(Case_Blind_Keys, RefuseANameThatDiffersOnlyInCaseAndTheShellStillReadsTheFile) {
    Add_Client(1, "Parent");
    Add_Project(1, 1, "Parent");
    Add_Phase(1, 1, "Parent");
    struct Key {
        const char* what;
        const char* table;
        std::function<void(long id, const std::string& name)> add;
    };
    const Key keys[] = {
        {"users", "tblUsers", [&](long id, const std::string& n) { Add_User(id, n); }},
        {"clients", "tblClients", [&](long id, const std::string& n) { Add_Client(id + 1, n); }},
        {"projects in a client", "tblProjects", [&](long id, const std::string& n) { Add_Project(id + 1, 1, n); }},
        {"phases in a project", "tblPhases", [&](long id, const std::string& n) { Add_Phase(id + 1, 1, n); }},
        {"tasks in a phase", "tblTasks", [&](long id, const std::string& n) { Add_Task(id, 1, n); }},
        {"global tasks", "tblTasks", [&](long id, const std::string& n) { Add_Task(id + 100, 0, n, "1", "1"); }},
        {"resources", "tblResources", [&](long id, const std::string& n) { Add_Resource(id, n); }},
        {"resource groups", "tblResourceGroups", [&](long id, const std::string& n) { Add_Group(id, n); }},
        {"charge codes", "tblDefaultChargeCodes",
         [&](long, const std::string& n) { Insert("tblDefaultChargeCodes", {{"Code", n}, {"Charge", 1.0}}); }},
        {"cost codes", "tblDefaultCostCodes",
         [&](long, const std::string& n) { Insert("tblDefaultCostCodes", {{"Code", n}, {"Cost", 1.0}}); }},
        {"expense groups", "tblExpenseGroups",
         [&](long id, const std::string& n) { Insert("tblExpenseGroups", {{"GroupId", id}, {"GroupName", n}}); }},
        {"expense categories in a group", "tblExpenseCategory",
         [&](long id, const std::string& n) {
             Insert("tblExpenseCategory", {{"CategoryId", id}, {"Name", n}, {"GroupId", 1L}});
         }},
    };
    const char* const stored[] = {"Élan", "Straße", "σοφία"};
    const char* const twins[] = {"ÉLAN", "élan", "STRASSE", "strasse", "ΣΟΦΊΑ"};
    for (const Key& key : keys) {
        SCOPED_TRACE(key.what);
        const long before = Count(key.table);
        long id = 10;
        for (const char* name : stored) key.add(id++, name);
        for (const char* twin : twins)
            EXPECT_EQ(Error_Of([&] { key.add(id++, twin); }).number, ado::adErrUniqueKey) << twin;
        EXPECT_EQ(Count(key.table), before + 3);
        key.add(id++, "Elan");  // an accent is no case
        EXPECT_EQ(Count(key.table), before + 4);
    }

    // The shell knows nothing of the case-blind collation, yet reads the rows.
    if (Kind() != ado::dbAccess) return;
    const std::string command =
        "sqlite3 '" + Db().File().string() + "' 'select ClientName from tblClients order by ClientID' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    EXPECT_EQ(pclose(pipe.release()), 0) << output;
    EXPECT_EQ(output, "Parent\nÉlan\nStraße\nσοφία\nElan\n");
}


INSTANTIATE_TEST_SUITE_P(Engines, Case_Blind_Keys, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
