// The core services' tables as data: users, system keys, export profiles and
// system options, with the default options row, the database's version and
// the default export profiles.  Flags are the texts "1" and
// "0"; login names are unique on their trimmed, upper-cased value.
#include "services/core/Schema_Core.h"

#include "database/Columns.h"

using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;

using hvdb::col::Long;
using hvdb::col::Text;
using hvdb::col::Key;
using hvdb::col::Memo;

const std::vector<std::pair<std::string, vb::Variant>>& Default_System_Options_Row() {
    static const std::vector<std::pair<std::string, vb::Variant>> row = {
        {"UseEmail", "1"},
        {"ResourceIdsUnique", "0"},
        {"ResourceIdsMandatory", "0"},
        {"ExpenseWarningPeriod", 1},
        {"TimesheetWarningPeriod", 1},
        {"StopIndicator", "Stop"},
        // A budget day in minutes (7 hours 30), the unit every reader of it takes.
        {"BudgetStandardHours", "450"},
        {"IncludeExpenseInBudgetCalc", "0"},
        {"TimesheetMovement", "Weekly"},
        {"UDF1", ""},
        {"UDF2", ""},
        {"UDF3", ""},
        {"AutoAddPerms", "1"},
    };
    return row;
}

void Describe_Core_Tables(hvdb::Schema& schema) {
    schema.Add_Table(Table{
        .name = "tblUsers",
        .columns =
            {
                Key("UserId"),
                {.name = "UserName", .type = ColumnType::Text, .size = 50, .not_null = true, .nocase = true},
                Text("Forename", 50),
                Text("Surname", 50),
                // An Argon2id string with its salt and parameters.
                {.name = "Password", .type = ColumnType::Text, .size = 255, .secret = true},
                Text("Active", 1, "1"),
                Text("LoggedIn", 1, "0"),
                Text("SignOffUser", 1, "0"),
                Long("LastLoggedInResourceId", 0),
                Long("UserResourceId", 0),
                Text("Title", 50),
                Memo("Address"),
                Text("PostCode", 20),
                Text("TelNoInternal", 30),
                Text("TelNoHome", 30),
                Text("FaxNo", 30),
                Text("Email", 255),
                Text("JobTitle", 50),
                Text("Id", 50),
                Long("Lock_UserId", 0),
                // "1" while the stored password is one an administrator set.
                Text("PasswordChangeRequired", 1, "0"),
            },
        .primary_key = {"UserId"},
        .indexes = {Index{.name = "tblUsers_UserName", .columns = {"UserName"}, .unique = true, .trimmed_upper = true},
                    Index{.name = "tblUsers_Lock_UserId", .columns = {"Lock_UserId"}}},
    });

    schema.Add_Table(Table{
        .name = "tblSystemKeys",
        .columns = {{.name = "KeyName", .type = ColumnType::Text, .size = 20, .not_null = true, .nocase = true},
                    Text("KeyValue", 255)},
        .primary_key = {"KeyName"},
        .indexes = {},
    });

    // The custom fields' pick lists, one row per item under the field's id
    // (the first seven characters of its system keys).  Items are switched
    // off, never deleted.  Codes compare with their case ("AB" and "ab" are
    // two items), as the client files them.
    schema.Add_Table(Table{
        .name = "tblListItems",
        .columns = {{.name = "ListID", .type = ColumnType::Text, .size = 20, .not_null = true, .nocase = true},
                    Text("ItemKey", 50), Text("ItemText", 255), Long("Active", 1)},
        .primary_key = {},
        // One key once per list: two desktops adding items at once must not
        // both store the same generated "#n".
        .indexes = {Index{.name = "tblListItems_ListID", .columns = {"ListID"}},
                    Index{.name = "tblListItems_ListKey", .columns = {"ListID", "ItemKey"}, .unique = true}},
    });

    schema.Add_Table(Table{
        .name = "tblExportProfiles",
        .columns =
            {
                Key("ProfileID"),
                Text("Description", 255),
                Memo("SQL_SELECT"),
                Memo("SQL_FROM"),
                Memo("SQL_WHERE"),
                Memo("SQL_ORDER"),
                Text("ResourceID_Field_Source", 100),
                Text("ClientID_Field_Source", 100),
                Text("ProjectID_Field_Source", 100),
                Text("PhaseID_Field_Source", 100),
                Text("TaskID_Field_Source", 100),
                Text("Date_Field_Source", 100),
            },
        .primary_key = {"ProfileID"},
        .indexes = {},
    });

    // One row of options; no key, as the table has always allowed a second.
    schema.Add_Table(Table{
        .name = "tblSystemOptions",
        .columns =
            {
                Text("UseEmail", 1),
                Text("ResourceIdsUnique", 1),
                Text("ResourceIdsMandatory", 1),
                Long("ExpenseWarningPeriod"),
                Long("TimesheetWarningPeriod"),
                Text("StopIndicator", 10),
                Text("BudgetStandardHours", 20),
                Text("IncludeExpenseInBudgetCalc", 1),
                Text("TimesheetMovement", 20),
                Text("UDF1", 50),
                Text("UDF2", 50),
                Text("UDF3", 50),
                Text("AutoAddPerms", 1),
                Long("DisplayOption"),
            },
        .primary_key = {},
        .indexes = {},
    });
    schema.Add_Seed({.table = "tblSystemOptions", .values = Default_System_Options_Row()});
    // A new database already holds what the launcher's last patch (2.6.5)
    // adds; its DBVERSION says so, and the launcher leaves it alone.
    schema.Add_Seed({.table = "tblSystemKeys", .values = {{"KeyName", "DBVERSION"}, {"KeyValue", "2.6.5"}}});
    Describe_Export_Profiles(schema);
    schema.Add_Seed(
        {.table = "tblSystemKeys", .values = {{"KeyName", kDefault_Rows_Key}, {"KeyValue", kDefault_Rows_Level}}});
}

