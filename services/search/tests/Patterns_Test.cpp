// How a user's pattern becomes a name condition: "*" and "?" as wildcards,
// nothing added, "%" and "_" acting as wildcards too, quotes and
// backslashes harmless, and case ignored in every script by every search.
#include <gtest/gtest.h>

#include <algorithm>

#include "Search_Fixture.h"
#include "ado/SqlText.h"
#include "services/search/Find_Sql.h"

namespace {

using search_test::Names;
using search_test::Search_Test;

class Find_Patterns : public Search_Test {
protected:
    void SetUp() override {
        Search_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        long id = 1;
        for (const char* name : {"Acme", "ACME Two", "acorn", "O'Brien & Sons", "100% Pure", "A_B", "AxB",
                                 "C:\\temp", "B"})
            Add_Client(id++, name);
        Add_Client(id, "Anvil", "0");
        Add_Phase(1, 0, "DESIGN", "1", "1");
        Add_Phase(2, 0, "Design review", "1", "1");
        Add_Phase(3, 0, "Build", "1", "1");
    }

    Names Clients(const std::string& pattern, bool active_only = false) {
        Names names = Values(find_.Get_Clients_By_Name(0, active_only, false, pattern, ptResource));
        std::sort(names.begin(), names.end());  // collation orders differ between engines
        return names;
    }
};

TEST_P(Find_Patterns, WildcardsAndLiteralCharacters) {
    struct Case {
        const char* pattern;
        Names found;
    };
    const Case cases[] = {
        {"?", {"B"}},
        {"A?B", {"A_B", "AxB"}},
        {"A_B", {"A_B", "AxB"}},        // a typed "_" stands for one character
        {"%Pure", {"100% Pure"}},       // a typed "%" acts like "*"
        {"100%", {"100% Pure"}},
        {"Acme", {"Acme"}},             // no wildcard is added
        {"O'Brien*", {"O'Brien & Sons"}},
        {"*& S*", {"O'Brien & Sons"}},
        {"C:\\temp", {"C:\\temp"}},     // a backslash is a plain character
        {"C:\\", {}},
        {"*\\", {}},
        {"\\%", {}},
        {"x' OR '1'='1", {}},
        {"'; DELETE FROM tblClients; --", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Clients(c.pattern), c.found) << c.pattern;
    EXPECT_EQ(vb::Text(Cn().Execute("SELECT COUNT(*) FROM tblClients")[0]), "10");
}

TEST_P(Find_Patterns, StarListsEveryRowAndActiveOnlyDropsInactiveOnes) {
    EXPECT_EQ(Clients("*").size(), 10u);
    EXPECT_EQ(Clients("*", true).size(), 9u);
    EXPECT_EQ(Clients("Anvil", true), Names{});
    // The client-name search leaves its condition out for an empty text.
    EXPECT_EQ(Clients("").size(), 10u);
}

// "*" (or any pattern of wildcards matching every text) over a name the
// schema holds NOT NULL tests nothing; over a column
// that may hold Null (or one the schema does not know) it still leaves the
// Nulls out, as LIKE '%' would; any other pattern is a LIKE.
TEST_P(Find_Patterns, StarTestsANameOnlyWhereItMayBeNull) {
    struct Case {
        const char* table;
        const char* column;
        const char* text;
        const char* condition;  // nullptr: a LIKE of the column
    };
    const Case cases[] = {
        {"tblProjects", "p.ProjectName", "*", "(1 = 1)"},
        {"tblClients", "ClientName", "**", "(1 = 1)"},
        {"TBLTASKS", "t.taskname", "*", "(1 = 1)"},
        {"tblClients", "Email", "*", "(Email IS NOT NULL)"},
        {"tblProjects", "p.Description", "*", "(p.Description IS NOT NULL)"},
        {"tblNoSuchTable", "x.Name", "*", "(x.Name IS NOT NULL)"},
        {"tblProjects", "p.ProjectName", "Au*", nullptr},
        {"tblProjects", "p.ProjectName", "%", "(1 = 1)"},  // a typed "%" is a wildcard too
        {"tblProjects", "p.ProjectName", "?", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.column + " " + c.text);
        ado::SqlText sql;
        find_sql::Name_Like_Of(sql, c.table, c.column, c.text);
        if (c.condition)
            EXPECT_EQ(sql.Sql(), c.condition);
        else
            EXPECT_NE(sql.Sql().find("LIKE ?"), std::string::npos) << sql.Sql();
    }
    // The rows are the same either way: every client, the inactive one too.
    EXPECT_EQ(Clients("*").size(), 10u);
}

TEST_P(Find_Patterns, ClientNameSearchesIgnoreCaseOnEveryEngine) {
    EXPECT_EQ(Clients("ac*"), (Names{"ACME Two", "Acme", "acorn"}));
    EXPECT_EQ(Clients("Ac*").size(), 3u);
}

TEST_P(Find_Patterns, PhaseSearchesIgnoreCaseOnEveryEngine) {
    EXPECT_EQ(Values(find_.Get_Phases_Global("des*", false)), (Names{"DESIGN", "Design review"}));
    EXPECT_EQ(Values(find_.Get_Phases_Global("DESIGN R*", false)), (Names{"Design review"}));
    EXPECT_EQ(Values(find_.Get_Phases_Global("*", false)).size(), 3u);
    EXPECT_EQ(Values(find_.Get_Phases_Global("b?ild", false)), (Names{"Build"}));
}

TEST_P(Find_Patterns, AFailingSearchRaisesWithItsMemberInTheSource) {
    General::Drop_Connection();
    const vb::Error e = Error_Of([&] { find_.Get_Clients_By_Name(0, false, false, "*", ptResource); });
    EXPECT_EQ(e.number, vb::vbErrObjectNotSet);
    EXPECT_TRUE(Ends_With(e.source, "..clsFindComponent..Get_Clients_By_Name")) << e.source;
}

INSTANTIATE_TEST_SUITE_P(Engines, Find_Patterns, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
