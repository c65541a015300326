// First run on a desktop with no data source: the embedded database under
// the data folder, the HourMill entry, the schema and the first
// administrator; and the cases where it must do nothing or refuse.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "odbcconfig/DataSources.h"
#include "services/core/First_Run.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "testkit/File_Mode.h"
#include "testkit/Odbc_Config_Scope.h"
#include "testkit/Settings_Scope.h"
#include "testkit/Temp_Folder.h"
#include "vb/Convert.h"

namespace {

using hv::test::Mode_Of;
using hv::test::Umask_Scope;

class First_Run_Test : public ::testing::Test {
protected:
    void SetUp() override {
        Password_Hash::Override_Cost(Password_Hash::Minimum_Cost());
        setenv("XDG_DATA_HOME", data_.Path().c_str(), 1);
        unsetenv("HOURVANE_ADMIN_PASSWORD");
    }
    void TearDown() override { General::Drop_Connection(); }

    First_Run::Options With_Password(std::string password) {
        First_Run::Options options;
        options.ask_password = [this, password](const First_Run::Target&) {
            ++asked_;
            return password;
        };
        return options;
    }

    hv::test::Odbc_Config_Scope odbc_;
    hv::test::Settings_Scope settings_;
    hv::test::Temp_Folder data_{"hv-data"};
    int asked_ = 0;
};

TEST_F(First_Run_Test, MakesTheDatabaseTheDataSourceAndTheAdministrator) {
    EXPECT_EQ(First_Run::Database_File(), data_.Path() / "hourvane" / "Hourvane.db");
    EXPECT_EQ(First_Run::Ensure_Database(With_Password("Start-123")), First_Run::Outcome::Created);
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(std::filesystem::exists(First_Run::Database_File()));

    auto dsn = odbcconfig::Find_Data_Source("HourMill");
    ASSERT_TRUE(dsn.has_value());
    EXPECT_TRUE(dsn->user_scope);
    EXPECT_EQ(odbcconfig::Kind_Of_Driver(dsn->driver), 2);
    EXPECT_EQ(dsn->database, First_Run::Database_File().string());

    // The logon road works with the typed password, in any case.
    clsSystemManager sm;
    ASSERT_TRUE(sm.Create_Database_Connection(2, "Hourvane"));
    EXPECT_TRUE(sm.Is_System_Setup());
    long id = 0;
    EXPECT_EQ(sm.Login("admin", "wrong", id), lrWrongPassword);
    EXPECT_EQ(sm.Login("admin", "START-123", id), 1);
    ado::Recordset rs = sm.DatabaseConnection()->Execute(
        "SELECT Active, LoggedIn, SignOffUser, UserResourceId, Password FROM tblUsers WHERE UserId = 1");
    EXPECT_EQ(vb::Text(rs["Active"]), "1");
    EXPECT_EQ(vb::Text(rs["SignOffUser"]), "0");
    EXPECT_EQ(vb::Text(rs["UserResourceId"]), "0");
    EXPECT_EQ(vb::Text(rs["Password"]).find("Start-123"), std::string::npos);
    // The options row came with the schema.
    EXPECT_EQ(vb::Text(sm.SystemOptions_Get()->StopIndicator), "Stop");
    // So did the billing module's tables and stored query, which it reads
    // from this same database.
    for (const char* table : {"tblChargeCodes", "tblBillingTaxRates", "tblClientBilling"})
        EXPECT_NO_THROW(sm.DatabaseConnection()->Execute(std::string("SELECT COUNT(*) FROM ") + table)) << table;
    EXPECT_NE(sm.DatabaseConnection()->Stored_Query_Text("qryClientBillingDetail"), "");
    // Its version tells the launcher that its patch is already in.
    EXPECT_EQ(sm.Get_System_Key("DBVERSION"), "2.6.5");
}

// Business data and password hashes: once made 0755/0644 under the usual
// umask, so every local user could read them.
TEST_F(First_Run_Test, TheDatabaseAndItsFolderAreTheUsersAlone) {
    Umask_Scope umask(022);
    ASSERT_EQ(First_Run::Ensure_Database(With_Password("Start-123")), First_Run::Outcome::Created);
    const std::filesystem::path file = First_Run::Database_File();
    EXPECT_EQ(Mode_Of(file.parent_path()), 0700u);
    EXPECT_EQ(Mode_Of(file), 0600u);

    // SQLite's companion files, there while a desktop is connected, take
    // the file's mode.
    clsSystemManager sm;
    ASSERT_TRUE(sm.Create_Database_Connection(2, "Hourvane"));
    long id = 0;
    ASSERT_EQ(sm.Login("admin", "Start-123", id), 1);
    for (const char* tail : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + tail;
        ASSERT_TRUE(std::filesystem::exists(companion)) << companion;
        EXPECT_EQ(Mode_Of(companion), 0600u) << companion;
    }
    sm.Close_Database_Connection();
}

TEST_F(First_Run_Test, FilesLeftByAnEarlierVersionAreMadePrivate) {
    Umask_Scope umask(022);
    const std::filesystem::path file = First_Run::Database_File();
    std::filesystem::create_directories(file.parent_path());
    ::chmod(file.parent_path().c_str(), 0755);
    data_.Write("hourvane/Hourvane.db", "");
    data_.Write("hourvane/Hourvane.db-wal", "");
    ::chmod(file.c_str(), 0644);
    ::chmod((file.string() + "-wal").c_str(), 0644);
    ASSERT_EQ(First_Run::Ensure_Database(With_Password("Start-123")), First_Run::Outcome::Created);
    EXPECT_EQ(Mode_Of(file.parent_path()), 0700u);
    EXPECT_EQ(Mode_Of(file), 0600u);
    const mode_t wal = Mode_Of(file.string() + "-wal");
    EXPECT_TRUE(wal == 0 || wal == 0600u) << std::oct << wal;  // gone with the last connection, or private
}

TEST_F(First_Run_Test, DoesNothingOnceSetUp) {
    ASSERT_EQ(First_Run::Ensure_Database(With_Password("pw1")), First_Run::Outcome::Created);
    const auto written = std::filesystem::last_write_time(First_Run::Database_File());
    EXPECT_EQ(First_Run::Ensure_Database(With_Password("pw2")), First_Run::Outcome::Already_Set_Up);
    EXPECT_EQ(asked_, 1);
    EXPECT_EQ(std::filesystem::last_write_time(First_Run::Database_File()), written);
}

TEST_F(First_Run_Test, TakesThePasswordFromTheEnvironment) {
    setenv("HOURVANE_ADMIN_PASSWORD", "FromEnv7", 1);
    First_Run::Options options;
    options.admin_name = "Boss";
    ASSERT_EQ(First_Run::Ensure_Database(options), First_Run::Outcome::Created);
    clsSystemManager sm;
    ASSERT_TRUE(sm.Create_Database_Connection(2, ""));
    long id = 0;
    EXPECT_EQ(sm.Login("BOSS", "fromenv7", id), 1);
}

TEST_F(First_Run_Test, RefusesAnEmptyPasswordAndMakesNoUser) {
    EXPECT_THROW(First_Run::Ensure_Database(With_Password("")), vb::Error);
    // A later run with a password finishes the set-up.
    EXPECT_EQ(First_Run::Ensure_Database(With_Password("ok-now")), First_Run::Outcome::Created);
    clsSystemManager sm;
    ASSERT_TRUE(sm.Create_Database_Connection(2, ""));
    ado::Recordset rs = sm.DatabaseConnection()->Execute("SELECT COUNT(*) FROM tblUsers");
    EXPECT_EQ(vb::CLng(rs.Fields(0).Value()), 1);
}

TEST_F(First_Run_Test, LeavesADataSourceThatDoesNotOpenAlone) {
    odbcconfig::DataSource broken;
    broken.name = "HourMill";
    broken.driver = "SQLite3";
    broken.database = (data_.Path() / "no-such-folder" / "x.db").string();
    broken.user_scope = true;
    ASSERT_TRUE(odbcconfig::Write_Data_Source(broken, true));
    EXPECT_THROW(First_Run::Ensure_Database(With_Password("pw")), vb::Error);
    EXPECT_EQ(asked_, 0);
    EXPECT_EQ(odbcconfig::Find_Data_Source("HourMill")->database, broken.database);
    EXPECT_FALSE(std::filesystem::exists(First_Run::Database_File()));
}

}  // namespace
