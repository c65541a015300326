// Every name search ignores case in every script and finds the same rows on
// the file database and on PostgreSQL.  The folding is ICU's full case
// mapping in the root locale: "ß" upper-cases to "SS", so "STRASSE" finds
// "Straße"; Greek keeps its accents, so "σοφία" finds "ΣΟΦΊΑ"; an accent is
// no case, so "elan" does not find "Élan".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Search_Fixture.h"

namespace {

using search_test::Names;
using search_test::Search_Test;

const char* const kNames[] = {"ÉTUDE", "Straße", "ΣΟΦΊΑ", "Acme", "acorn", "Élan", "Elan"};

class Find_Case : public Search_Test {
protected:
    void SetUp() override {
        Search_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        long id = 1;
        for (const char* name : kNames) {
            Add_Client(id, name);
            Add_Project(id, 1, name);
            Add_Phase(id, 0, name, "1", "1");
            Add_Task(id, 0, name, "1", "1");
            Add_Resource(id, name);
            Add_Group(id, name);
            Add_User(id, name);
            ++id;
        }
    }

    static Names Sorted(Names names) {
        std::sort(names.begin(), names.end());  // the engines order names differently
        return names;
    }
};

TEST_P(Find_Case, EverySearchFindsTheSameNamesWhateverTheCase) {
    struct Case {
        const char* pattern;
        Names found;
    };
    const Case cases[] = {
        {"étude", {"ÉTUDE"}},
        {"ÉTUDE", {"ÉTUDE"}},
        {"STRASSE", {"Straße"}},
        {"strasse", {"Straße"}},
        {"stra*", {"Straße"}},
        {"σοφία", {"ΣΟΦΊΑ"}},
        {"ΣΟΦ*", {"ΣΟΦΊΑ"}},
        {"ac*", {"Acme", "acorn"}},
        {"ACME", {"Acme"}},
        {"ÉLAN", {"Élan"}},
        {"elan", {"Elan"}},
        {"?lan", {"Elan", "Élan"}},  // "?" is one character, "É" included
        {"*", {"Acme", "Elan", "ÉTUDE", "Élan", "Straße", "acorn", "ΣΟΦΊΑ"}},
    };
    const std::pair<const char*, std::function<Names(const std::string&)>> searches[] = {
        {"Get_Clients_By_Name", [&](const std::string& p) { return Values(find_.Get_Clients_By_Name(0, false, false, p, ptResource)); }},
        {"Get_ClientsFull_By_Name",
         [&](const std::string& p) {
             return Each(find_.Get_ClientsFull_By_Name(0, false, false, p, ptResource),
                         [](const clsClient& c) { return c.ClientName; });
         }},
        {"Get_Projects", [&](const std::string& p) { return Values(find_.Get_Projects(false, p)); }},
        {"Get_ProjectsFull_By_ProjectName",
         [&](const std::string& p) {
             return Each(find_.Get_ProjectsFull_By_ProjectName(0, p, false, false),
                         [](const clsProject& c) { return c.ProjectName; });
         }},
        {"Get_Phases_Global", [&](const std::string& p) { return Values(find_.Get_Phases_Global(p, false)); }},
        {"Get_Global_TasksFull_By_TaskName",
         [&](const std::string& p) {
             return Each(find_.Get_Global_TasksFull_By_TaskName(p, false),
                         [](const clsTask& t) { return t.TaskName; });
         }},
        {"Get_Resources",
         [&](const std::string& p) {
             return Each(find_.Get_Resources(false, p), [](const clsResource& r) { return vb::Text(r.ResourceName); });
         }},
        {"Get_ResourceGroups", [&](const std::string& p) { return Values(find_.Get_ResourceGroups(false, p)); }},
        {"Get_Users",
         [&](const std::string& p) {
             return Each(find_.Get_Users(p, false, false), [](const clsUser& u) { return u.UserName; });
         }},
    };
    for (const auto& [member, search] : searches)
        for (const Case& c : cases) EXPECT_EQ(Sorted(search(c.pattern)), Sorted(c.found)) << member << " " << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(Engines, Find_Case, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
