// The unique name and code keys of the schema ignore case in every script
// on both engines, folded by ICU's full case mapping (root locale): beside
// "Élan" neither "ÉLAN" nor "élan" can be stored, beside "Straße" not
// "STRASSE", beside "σοφία" not "ΣΟΦΊΑ"; an accent is no case, so "Elan"
// can.  The file database stays readable by the sqlite3 shell, which with
// the project's extension loaded also compares and writes by these rules.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/testing/Services_Fixture.h"

namespace {

using services_test::Error_Of;

class Case_Blind_Keys : public services_test::Services_Test {
protected:
    long Count(const std::string& table) { return vb::CLng(Cn().Execute("SELECT COUNT(*) FROM " + table)[0]); }

    // The sqlite3 shell run on the test's database file with these lines,
    // stopping at the first error; what it printed, errors too.
    struct Shell_Run {
        int status;
        std::string output;
    };
    Shell_Run Shell(const std::vector<std::string>& lines) {
        std::string command = "sqlite3 -bail " + Quoted(Db().File().string());
        for (const std::string& line : lines) command += " " + Quoted(line);
        command += " 2>&1";
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        if (!pipe) return {-1, "could not start sqlite3"};
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
        return {pclose(pipe.release()), output};
    }
    static std::string Quoted(const std::string& text) {
        std::string quoted = "'";
        for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }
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
    const Shell_Run read = Shell({"select ClientName from tblClients order by ClientID"});
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_EQ(read.output, "Parent\nÉlan\nStraße\nσοφία\nElan\n");
}

#ifdef HV_FOLD_EXTENSION
// With the extension loaded, the shell finds, compares and writes names by
// the client's rules, and the client reads what the shell wrote.
TEST_P(Case_Blind_Keys, TheShellWithTheExtensionFindsAndWritesAsTheClientDoes) {
    // The shell and its extension are the file database's.
    if (Kind() != ado::dbAccess) return;
    Add_Resource(1, "Élan");
    Add_Resource(2, "Straße");
    const auto client_finds = [&](const std::string& name) {
        return Rows("SELECT ResourceId FROM tblResources WHERE ResourceName = ?", {General::Text_Param(name)});
    };
    EXPECT_EQ(client_finds("élan"), "1;");
    EXPECT_EQ(client_finds("STRASSE"), "2;");

    const std::string find_elan = "SELECT ResourceId FROM tblResources WHERE ResourceName = 'élan'";
    const Shell_Run without = Shell({find_elan});
    EXPECT_NE(without.status, 0);
    EXPECT_NE(without.output.find("no such collation sequence"), std::string::npos) << without.output;

    const std::string load = std::string(".load ") + HV_FOLD_EXTENSION;
    struct Case {
        const char* what;
        std::string sql;
        bool succeeds;
        const char* output;  // all of it when it succeeds, a part of it when not
    };
    const Case cases[] = {
        {"found without regard to case", find_elan, true, "1\n"},
        {"full folding", "SELECT ResourceId FROM tblResources WHERE ResourceName = 'STRASSE'", true, "2\n"},
        {"Jet's upper case", "SELECT UCASE('straße')", true, "STRASSE\n"},
        {"a name written", "UPDATE tblResources SET ResourceName = 'Élan Vital' WHERE ResourceName = 'ÉLAN'", true,
         ""},
        {"a twin of another name refused", "UPDATE tblResources SET ResourceName = 'élan vital' WHERE ResourceId = 2",
         false, "UNIQUE constraint failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shell_Run run = Shell({load, c.sql});
        if (c.succeeds) {
            EXPECT_EQ(run.status, 0) << run.output;
            EXPECT_EQ(run.output, c.output);
        } else {
            EXPECT_NE(run.status, 0);
            EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        }
    }
    EXPECT_EQ(client_finds("ÉLAN VITAL"), "1;");
    EXPECT_EQ(Rows("SELECT ResourceName FROM tblResources ORDER BY ResourceId"), "Élan Vital;Straße;");
}
#endif


INSTANTIATE_TEST_SUITE_P(Engines, Case_Blind_Keys, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
