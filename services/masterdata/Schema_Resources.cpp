// tblResources and tblResourceGroups.  Flags are the texts "1" and "0"
// except Default_GlobalPhase and Default_GlobalTask, which are numbers; the
// sign-off chain is nine user ids in the resource's own row.
#include "services/masterdata/Schema_Resources.h"

#include "database/Columns.h"

using hvdb::Column;
using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;

using hvdb::col::Long;
using hvdb::col::Text;
using hvdb::col::Key;
using hvdb::col::Name;

namespace {

}  // namespace

// Hands the schema two table descriptions, the resources and then the groups they belong to, and
// runs nothing against a database itself. A resource points to its group by number through
// ResourceGroupId, which starts at 0 and is indexed but carries no constraint in the description.
// The rate override lists join both tables by these column names, so renaming a key or name column
// here means changing those queries too.
void Describe_Resource_Tables(hvdb::Schema& schema) {
    // The defaults decide what a sparse insert means: a row that leaves the flags out is an active
    // human resource who may not claim expenses, with rate, cost and every sign-off at 0. The
    // unique index covers ResourceName alone, so " Smith " is refused beside "SMITH", while the
    // index on Id only speeds look-ups.
    schema.Add_Table(Table{
        .name = "tblResources",
        .columns =
            {
                Key("ResourceId"),
                Long("ResourceGroupId", 0),
                Name("ResourceName", 100),
                Text("Forename", 50),
                Text("Surname", 50),
                Text("Title", 50),
                Text("Grade", 50),
                Text("JobTitle", 50),
                Text("HumanResource", 1, "1"),
                Text("ExpenseClaimsPermitted", 1, "0"),
                {.name = "Address", .type = ColumnType::Memo},
                Text("PostCode", 20),
                Text("TelNoInternal", 30),
                Text("TelNoHome", 30),
                Text("FaxNo", 30),
                Text("Email", 255),
                {.name = "QXNote", .type = ColumnType::Memo},
                {.name = "Rate", .type = ColumnType::Currency, .default_value = 0},
                {.name = "Cost", .type = ColumnType::Currency, .default_value = 0},
                Long("ExpenseSignOff1", 0),
                Long("ExpenseSignOff2", 0),
                Long("ExpenseSignOff3", 0),
                Long("ExpenseSignOff4", 0),
                Long("TimeSheetSignOff1", 0),
                Long("TimeSheetSignOff2", 0),
                Long("TimeSheetSignOff3", 0),
                Long("TimeSheetSignOff4", 0),
                Long("TimeSheetSignOffAdmin", 0),
                Name("Id", 50),
                Text("Active", 1, "1"),
                Long("Default_ClientID", 0),
                Long("Default_ProjectID", 0),
                Long("Default_PhaseID", 0),
                Long("Default_TaskID", 0),
                Long("Default_GlobalPhase", 0),
                Long("Default_GlobalTask", 0),
                {.name = "First_Timesheet", .type = ColumnType::DateTime},
            },
        .primary_key = {"ResourceId"},
        .indexes = {Index{.name = "tblResources_ResourceName",
                          .columns = {"ResourceName"},
                          .unique = true,
                          .trimmed_upper = true},
                    Index{.name = "tblResources_ResourceGroupId", .columns = {"ResourceGroupId"}},
                    Index{.name = "tblResources_Id", .columns = {"Id"}}},
    });

    // GroupId is the number held in a resource's ResourceGroupId and in the ResourceGroupID of the
    // group overrides. Only the group's name is unique; descriptions may repeat.
    schema.Add_Table(Table{
        .name = "tblResourceGroups",
        .columns = {Key("GroupId"), Name("Name", 100), Text("Description", 255), Text("Active", 1, "1")},
        .primary_key = {"GroupId"},
        .indexes = {Index{.name = "tblResourceGroups_Name", .columns = {"Name"}, .unique = true, .trimmed_upper = true}},
    });
}
