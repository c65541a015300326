// The error convention: each member passes a failure on with its number and
// description and exactly its own location text appended to the source.
// A closed connection makes every statement fail the same way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "services/core/General.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "vb/MsgBox.h"

namespace {

// One row of the table below: the failing call and the text it must add to the error source. The
// fixture puts a closed connection in place, the row's call runs against it, and the error that
// comes out is compared with one raised directly by a bare connection.
struct Source_Case {
    const char* member;
    std::function<void(clsSystemManager&)> call;
    const char* location;  // nullptr: no trap, the source comes back unchanged
};

// Gets the reference error by running a statement on a connection that was never opened, with no
// member in between to add its location. Taking it at run time keeps the cases independent of the
// error's actual number and wording.
vb::Error Raw_Statement_Error() {
    ado::Connection closed;
    try {
        closed.Execute("SELECT 1");
    } catch (const vb::Error& e) {
        return e;
    }
    // Reached only if the statement did not fail. Number 0 marks that, and the test's first
    // assertion stops on it.
    return vb::Error(0, "", "");
}

class Error_Sources : public ::testing::TestWithParam<Source_Case> {
protected:
    // The shared connection is made but never opened, so a member fails as soon as it uses it.
    void SetUp() override { General::Use_Connection(std::make_shared<ado::Connection>(), General::dbAccess); }
    // Drops the shared connection so that a later test in this process does not inherit the closed
    // one.
    void TearDown() override { General::Drop_Connection(); }
};

TEST_P(Error_Sources, AppendsExactlyTheMembersLocation) {
    const vb::Error raw = Raw_Statement_Error();
    ASSERT_NE(raw.number, 0);
    clsSystemManager sm;
    try {
        // If the call returns normally, FAIL leaves the test at once and the handler below is not
        // entered.
        GetParam().call(sm);
        FAIL() << GetParam().member << " did not fail on a closed connection";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, raw.number);
        EXPECT_EQ(e.description, raw.description);
        // Compares the whole source, so a location added twice, or one added by an inner member as
        // well, fails too. For Is_System_Setup the source must be the raw one followed by
        // ".clsSystemManager.Is_System_Setup"; for a null location nothing is added, and it must
        // equal the raw source.
        EXPECT_EQ(e.source, raw.source + (GetParam().location ? GetParam().location : ""));
    }
}

// Targets for the reference arguments of Login and Request_Lock. They stand at namespace scope
// because the lambdas in the table capture nothing; no test reads them.
long g_returned = 0;
std::string g_name;

// The location texts are compared literally, and their separators and spelling differ between
// members: Request_Lock begins with a bar, and LogOut reports itself as "Logout".
INSTANTIATE_TEST_SUITE_P(
    Members, Error_Sources,
    ::testing::Values(
        Source_Case{"Is_System_Setup", [](clsSystemManager& sm) { sm.Is_System_Setup(); },
                    ".clsSystemManager.Is_System_Setup"},
        Source_Case{"Close_Database_Connection", [](clsSystemManager& sm) { sm.Close_Database_Connection(); },
                    "..Business Services..clsSystemManager..Close_Database_Connection"},
        Source_Case{"Login", [](clsSystemManager& sm) { sm.Login("a", "b", g_returned); },
                    "..Business Services..clsSystemManager..Login"},
        Source_Case{"LogOut", [](clsSystemManager& sm) { sm.LogOut(1, 2); },
                    "..Business Services..clsSystemManager..Logout"},
        Source_Case{"Is_User_Logged_In", [](clsSystemManager& sm) { sm.Is_User_Logged_In("a"); },
                    ".clsSystemManager.Is_User_Logged_In"},
        Source_Case{"User_Reset_Login", [](clsSystemManager& sm) { sm.User_Reset_Login(1); },
                    ".clsSystemManager.User_Reset_Login"},
        Source_Case{"Get_Users_last_Resource", [](clsSystemManager& sm) { sm.Get_Users_last_Resource(1); },
                    ".clsSystemManager.Get_Users_last_Resource"},
        Source_Case{"Get_Last_ResourceID_For_User", [](clsSystemManager& sm) { sm.Get_Last_ResourceID_For_User(1); },
                    "..Business Services..clsSystemManager..Get_Last_ResourceID_For_User"},
        Source_Case{"Request_Lock", [](clsSystemManager& sm) { sm.Request_Lock(ltUserRecord, 1, 2, g_name); },
                    "|clsSystemManager.Request_Lock"},
        Source_Case{"Release_Lock", [](clsSystemManager& sm) { sm.Release_Lock(ltUserRecord, 1); },
                    "|clsSystemManager.Release_Lock"},
        Source_Case{"Get_System_Key", [](clsSystemManager& sm) { sm.Get_System_Key("k"); },
                    "..clsSystemManager..Get_System_Key"},
        Source_Case{"Update_System_Key", [](clsSystemManager& sm) { sm.Update_System_Key("k", "v"); },
                    "..clsSystemManager..Update_System_Key"},
        Source_Case{"Get_Export_Profiles", [](clsSystemManager& sm) { sm.Get_Export_Profiles(1); }, nullptr},
        Source_Case{"SystemOptions_Get", [](clsSystemManager& sm) { sm.SystemOptions_Get(); },
                    "..Business Services..clsSystemManager..SystemOptions_Get"},
        Source_Case{"SystemOptions_Save",
                    [](clsSystemManager& sm) { sm.SystemOptions_Save(std::make_shared<clsSystemOptions>()); },
                    "..Business Services..clsSystemManager..SystemOptions_Save"},
        Source_Case{"General.Exists", [](clsSystemManager&) { General::Exists("SELECT 1"); },
                    "..Business Services..General..Exists"}),
    [](const ::testing::TestParamInfo<Source_Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "General.Exists" becomes "General_Exists".
        std::string name = info.param.member;
        for (char& c : name)
            if (c == '.') c = '_';
        return name;
    });

// Takes the recordset as an argument, so the fixture's closed connection plays no part; the raw
// source comes from calling BOF directly on the same closed recordset.
TEST(Error_Sources_Other, IsRecordsetEmptyOnAClosedRecordset) {
    ado::Recordset closed;
    std::string raw;
    try {
        closed.BOF();
    } catch (const vb::Error& e) {
        raw = e.source;
    }
    try {
        General::Is_Recordset_Empty(closed);
        FAIL() << "a closed recordset was judged";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.source, raw + ".Business Services.General.Is_Recordset_Empty");
    }
}

TEST(Error_Sources_Other, CreateDatabaseConnectionWithAnUnknownKind) {
    vb::MsgBox_Responder boxes;
    clsSystemManager sm;
    try {
        sm.Create_Database_Connection(3, "");
        FAIL() << "kind 3 opened";
    } catch (const vb::Error& e) {
        // There is no raw error to compare with here, so only the end of the source is checked.
        EXPECT_TRUE(e.source.ends_with("..Business Services..clsSystemManager..Create_Database_Connection"))
            << e.source;
    }
    // The rejected kind must not be kept: after the call with 3, the type still reads 0.
    EXPECT_EQ(sm.DatabaseType(), 0);
}

}  // namespace
