// System keys, export profiles and the system options row, on both engines.
#include <gtest/gtest.h>

#include "Core_Fixture.h"
#include "services/core/clsExportProfile.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"

namespace {

using General::Long_Param;
using General::Text_Param;

class System_Keys : public core_test::Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function, so control
        // still arrives here. Without this check the statements below would run with no usable
        // database.
        if (IsSkipped() || HasFatalFailure()) return;
        Cn().Execute("DELETE FROM tblSystemKeys");  // the new database's DBVERSION
        // The blanks around the value are there so that trimming on reading can be seen. Together
        // with the NULL row this leaves exactly two keys, a count that a later test relies on.
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES ('CFCL_01_NAME', '  Region  ')");
        Cn().Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES ('EMPTYKEY', NULL)");
    }
    // The tests write rows through Cn() and read them through this object, so both must work on
    // the same database.
    clsSystemManager sm_;
};

// A key whose value is NULL and a key that does not exist both read as an empty text, so a caller
// cannot tell them apart by the result.
TEST_P(System_Keys, ReadsByUpperCasedNameWithoutBlanks) {
    EXPECT_EQ(sm_.Get_System_Key("cfcl_01_name"), "Region");
    EXPECT_EQ(sm_.Get_System_Key("CFCL_01_NAME"), "Region");
    EXPECT_EQ(sm_.Get_System_Key("EmptyKey"), "");
    EXPECT_EQ(sm_.Get_System_Key("NOSUCHKEY"), "");
}

TEST_P(System_Keys, UpdateChangesAnExistingKeyAndNeverAddsOne) {
    const std::string value = "O'Brien's area";
    EXPECT_TRUE(sm_.Update_System_Key("cfcl_01_name", value));
    EXPECT_EQ(sm_.Get_System_Key("CFCL_01_NAME"), value);
    // True comes back although no row has this name and none is added, so the return value does
    // not prove that a value was stored. The count below is still the two rows of SetUp.
    EXPECT_TRUE(sm_.Update_System_Key("NEWKEY", "x"));
    EXPECT_EQ(Count("tblSystemKeys"), 2);
}

TEST_P(System_Keys, ExportProfilesKeyedAndWithTheUserFilledIn) {
    // Date_Field_Source is left NULL on purpose, to show further down that it reads as an empty
    // text.
    auto add = [&](long id, const std::string& where) {
        Cn().Execute("INSERT INTO tblExportProfiles (ProfileID, Description, SQL_SELECT, SQL_FROM, SQL_WHERE, "
                     "SQL_ORDER, ResourceID_Field_Source, ClientID_Field_Source, ProjectID_Field_Source, "
                     "PhaseID_Field_Source, TaskID_Field_Source, Date_Field_Source) "
                     "VALUES (?, ?, 'SELECT *', 'FROM tblX', ?, 'ORDER BY 1', 'r', 'c', 'p', 'ph', 't', NULL)",
                     {Long_Param(id), Text_Param("Profile " + std::to_string(id)), Text_Param(where)});
    };
    Cn().Execute("DELETE FROM tblExportProfiles");  // a new database's own profiles
    // With no profiles the result is an empty collection, not a null pointer.
    EXPECT_EQ(sm_.Get_Export_Profiles(5)->Count(), 0);
    // The marker occurs twice in capitals and once in small letters. With user 42 both capital
    // ones become 42, while {userid} stays as it is, so the replacement covers every capital
    // marker and respects case.
    add(7, "UserID = {USERID} OR Owner = {USERID} OR x = {userid}");
    add(8, "");
    long user = 42;
    auto profiles = sm_.Get_Export_Profiles(user);
    ASSERT_EQ(profiles->Count(), 2);
    EXPECT_EQ(user, 42);
    // The key is the letter P followed by the profile's id, so profile 7 is found under "P7".
    const clsExportProfile& p = *profiles->Item("P7");
    EXPECT_EQ(p.ProfileID, 7);
    EXPECT_EQ(p.Description, "Profile 7");
    EXPECT_EQ(p.SQL_WHERE, "UserID = 42 OR Owner = 42 OR x = {userid}");
    EXPECT_EQ(p.SQL_ORDERBY, "ORDER BY 1");
    EXPECT_EQ(p.Resouce_Field, "r");
    EXPECT_EQ(p.Phase_Field, "ph");
    EXPECT_EQ(p.Date_Field, "");
    // The inserted row carries no resource or start date, only the names of the source fields, so
    // these members keep their starting values.
    EXPECT_EQ(p.ResourceID, 0);
    EXPECT_TRUE(p.DateStart.IsNone());
    EXPECT_EQ(profiles->Item("P8")->SQL_WHERE, "");
}

// A parameterised suite runs only when it is instantiated, so each fixture in this file has its
// own such line. A new fixture without one would have its tests left out.
INSTANTIATE_TEST_SUITE_P(Engines, System_Keys, hv::test::All_Engines(), hv::test::Engine_Test_Name);

class New_Database : public core_test::Core_Test {};

// The row is counted with plain SQL before SystemOptions_Get is called. That method inserts a
// default row when it finds none, so calling it first would hide a schema that came without one.
TEST_P(New_Database, CarriesTheDefaultOptionsRow) {
    EXPECT_EQ(Count("tblSystemOptions"), 1);
    EXPECT_EQ(Value("SELECT StopIndicator FROM tblSystemOptions"), "Stop");
    EXPECT_EQ(Value("SELECT AutoAddPerms FROM tblSystemOptions"), "1");
    EXPECT_EQ(Value("SELECT DisplayOption FROM tblSystemOptions"), "");
    // A budget day in minutes, as every reader takes it: 7 hours 30.
    EXPECT_FLOAT_EQ(clsSystemManager().SystemOptions_Get()->BudgetStandardHours, 450.0f);
}

INSTANTIATE_TEST_SUITE_P(Engines, New_Database, hv::test::All_Engines(), hv::test::Engine_Test_Name);

class System_Options : public core_test::Core_Test {
protected:
    void SetUp() override {
        Core_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Start from the empty table that an old database may have.
        Cn().Execute("DELETE FROM tblSystemOptions");
    }
    clsSystemManager sm_;
};

// Reading has a side effect here: on an empty table the defaults are stored as well as returned.
// The second call finds that row, and the count stays at one.
TEST_P(System_Options, GetOnAnEmptyTableInsertsAndReturnsTheDefaults) {
    auto o = sm_.SystemOptions_Get();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(vb::Text(o->UseEmail), "1");
    EXPECT_FALSE(o->ResourceIdsUnique);
    EXPECT_FALSE(o->ResourceIdsMandatory);
    EXPECT_EQ(vb::Text(o->ExpenseWarningPeriod), "1");
    EXPECT_EQ(vb::Text(o->TimesheetWarningPeriod), "1");
    EXPECT_EQ(vb::Text(o->StopIndicator), "Stop");
    EXPECT_FLOAT_EQ(o->BudgetStandardHours, 450.0f);  // minutes: 7 hours 30
    EXPECT_EQ(vb::Text(o->IncludeExpenseInBudgetCalcs), "0");
    EXPECT_EQ(o->TimesheetMovement, "Weekly");
    EXPECT_EQ(o->Label_UDF1, "");
    EXPECT_EQ(o->Label_UDF3, "");
    EXPECT_TRUE(o->AutoAddPermissions);
    EXPECT_EQ(o->DisplayOption, 0);
    EXPECT_EQ(Count("tblSystemOptions"), 1);
    sm_.SystemOptions_Get();
    EXPECT_EQ(Count("tblSystemOptions"), 1);
}

TEST_P(System_Options, SavingWhatWasReadChangesNothing) {
    auto o = sm_.SystemOptions_Get();
    // The columns are read straight from the table, so a value changed by the trip through
    // clsSystemOptions and back shows up as a different text.
    const std::string before = Value("SELECT UseEmail || '|' || BudgetStandardHours || '|' || StopIndicator || '|' || "
                                     "ExpenseWarningPeriod || '|' || AutoAddPerms FROM tblSystemOptions");
    EXPECT_TRUE(sm_.SystemOptions_Save(o).IsEmpty());
    EXPECT_EQ(Value("SELECT UseEmail || '|' || BudgetStandardHours || '|' || StopIndicator || '|' || "
                    "ExpenseWarningPeriod || '|' || AutoAddPerms FROM tblSystemOptions"),
              before);
    EXPECT_EQ(Count("tblSystemOptions"), 1);
}

TEST_P(System_Options, SaveOnAnEmptyTableInsertsOneWholeRow) {
    // The object is built by hand because SystemOptions_Get would insert a row, and the save would
    // then no longer meet an empty table.
    auto o = std::make_shared<clsSystemOptions>();
    o->UseEmail = "0";
    o->ResourceIdsUnique = true;
    o->ResourceIdsMandatory = true;
    o->ExpenseWarningPeriod = "3";
    // An empty period is stored so that it reads back as "0", while the caller's object keeps its
    // empty text.
    o->TimesheetWarningPeriod = "";
    o->StopIndicator = "Future";
    // The number is stored as given, with no change of unit: 7.4 goes in and 7.4 comes back,
    // although the default row holds minutes.
    o->BudgetStandardHours = 7.4f;
    o->TimesheetMovement = "Monthly";
    o->IncludeExpenseInBudgetCalcs = "1";
    o->Label_UDF1 = "Client's ref";
    o->Label_UDF2 = "B";
    o->Label_UDF3 = "C";
    o->AutoAddPermissions = false;
    o->DisplayOption = 1;
    sm_.SystemOptions_Save(o);
    ASSERT_EQ(Count("tblSystemOptions"), 1);

    auto back = sm_.SystemOptions_Get();
    EXPECT_EQ(vb::Text(back->UseEmail), "0");
    EXPECT_TRUE(back->ResourceIdsUnique);
    EXPECT_TRUE(back->ResourceIdsMandatory);
    EXPECT_EQ(vb::Text(back->ExpenseWarningPeriod), "3");
    EXPECT_EQ(vb::Text(back->TimesheetWarningPeriod), "0");
    EXPECT_EQ(vb::Text(back->StopIndicator), "Future");
    EXPECT_FLOAT_EQ(back->BudgetStandardHours, 7.4f);
    EXPECT_EQ(back->TimesheetMovement, "Monthly");
    EXPECT_EQ(vb::Text(back->IncludeExpenseInBudgetCalcs), "1");
    EXPECT_EQ(back->Label_UDF1, "Client's ref");
    EXPECT_EQ(back->Label_UDF3, "C");
    EXPECT_FALSE(back->AutoAddPermissions);
    EXPECT_EQ(back->DisplayOption, 1);
    // The record passed in is left as it was.
    EXPECT_EQ(vb::Text(o->TimesheetWarningPeriod), "");
}

// The save does not pick out the row that was read. The options come from the second row, with
// "Warn", and are written to both, so the first row loses its "Stop" and the final count is 2.
TEST_P(System_Options, WithTwoRowsGetReturnsTheLastAndSaveOverwritesBoth) {
    sm_.SystemOptions_Get();
    Cn().Execute("INSERT INTO tblSystemOptions (UseEmail, ResourceIdsUnique, ResourceIdsMandatory, StopIndicator, "
                 "BudgetStandardHours, AutoAddPerms, UDF1) VALUES ('0', '1', '0', 'Warn', '40', '0', 'second')");
    auto o = sm_.SystemOptions_Get();
    EXPECT_EQ(vb::Text(o->StopIndicator), "Warn");
    EXPECT_EQ(o->Label_UDF1, "second");
    o->Label_UDF2 = "both";
    sm_.SystemOptions_Save(o);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM tblSystemOptions WHERE UDF2 = 'both' AND StopIndicator = 'Warn'"), "2");
}

// This is the only row, so no default is inserted and the NULL flag is what gets read. A NULL in a
// text column elsewhere reads as an empty text, but a flag has no such value and the read raises
// an error that names the method in its source.
TEST_P(System_Options, AnEmptyFlagFailsTheReadButKeepsTheDefaultRow) {
    Cn().Execute("INSERT INTO tblSystemOptions (UseEmail, ResourceIdsUnique, ResourceIdsMandatory, AutoAddPerms, "
                 "BudgetStandardHours) VALUES ('1', NULL, '0', '1', '37.5')");
    try {
        sm_.SystemOptions_Get();
        FAIL() << "an empty flag was read";
    } catch (const vb::Error& e) {
        EXPECT_TRUE(e.source.ends_with("..Business Services..clsSystemManager..SystemOptions_Get")) << e.source;
    }
}

TEST_P(System_Options, AFailedSaveStoresNothing) {
    sm_.SystemOptions_Get();
    auto o = sm_.SystemOptions_Get();
    o->Label_UDF1 = std::string(60, 'x');  // longer than the column takes
    // This value is acceptable on its own and differs from the stored "Stop". Finding "Stop"
    // afterwards proves that the overlong label stopped the whole save and not just its own
    // column. The level of 0 shows that no transaction was left open on the connection.
    o->StopIndicator = "Warn";
    EXPECT_THROW(sm_.SystemOptions_Save(o), vb::Error);
    EXPECT_EQ(Value("SELECT StopIndicator FROM tblSystemOptions"), "Stop");
    EXPECT_EQ(Cn().TransactionLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, System_Options, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
