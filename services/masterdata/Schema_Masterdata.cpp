// The project hierarchy as data.  Names are unique where the maintenance
// windows promise it (a client's name; a project's within its client; a
// phase's within its project, global phases sharing project 0; a task's
// within its phase, global tasks sharing phase 0), compared without regard
// to case and surrounding blanks: the saves rely on the database refusing
// a duplicate.  Running totals and the task's Global flag default to 0,
// since the project clone leaves them to the defaults.
#include "services/masterdata/Schema_Masterdata.h"

#include "database/Columns.h"

#include <string>
#include <utility>
#include <vector>

using hvdb::Column;
using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;

using hvdb::col::Long;
using hvdb::col::Text;
using hvdb::col::Key;
using hvdb::col::Memo;
using hvdb::col::Name;

namespace {

constexpr int kNameSize = 100;
constexpr int kCodeSize = 50;
// "yyyy mm dd hh:mm:ss", with room to spare.
constexpr int kDateTextSize = 30;
// Custom-field columns UDF1 to UDF10 on every level.
constexpr int kCustomFields = 10;

Column Number(std::string name) {
    return {.name = std::move(name), .type = ColumnType::Double, .default_value = vb::Variant(0)};
}

void Add(std::vector<Column>& columns, std::vector<Column> more) {
    for (Column& c : more) columns.push_back(std::move(c));
}

std::vector<Column> Codes() {
    return {Name("StandardChargeCode", kCodeSize), Name("StandardCostCode", kCodeSize),
            Name("OvertimeChargeCode", kCodeSize), Name("OvertimeCostCode", kCodeSize)};
}

std::vector<Column> Totals() { return {Long("TotalTime", 0), Number("TotalCharge"), Number("TotalCost")}; }

std::vector<Column> Budget() {
    return {Long("BudgetTime", 0), Number("BudgetCharge"), Number("BudgetCost"), Text("BudgetStopIndicator", 10),
            Text("BudgetStopDate", kDateTextSize)};
}

std::vector<Column> Custom_Fields() {
    std::vector<Column> columns;
    for (int n = 1; n <= kCustomFields; ++n) columns.push_back(Text("UDF" + std::to_string(n), 255));
    return columns;
}

// The unique key of a name, alone or within its parent, on the name's
// trimmed, upper-cased value: " acme " is the same name as "ACME".
Index Unique_Name(const std::string& table, std::vector<std::string> columns) {
    return Index{.name = table + "_Name", .columns = std::move(columns), .unique = true, .trimmed_upper = true};
}

Index Parent(const std::string& table, const std::string& column) {
    return Index{.name = table + "_" + column, .columns = {column}};
}

// The searches list a whole level by name ("*" over every project): the
// rows come off this index in order instead of through a sort of every
// name by the case-blind collation.
Index Name_Order(const std::string& table, const std::string& column) {
    return Index{.name = table + "_Order", .columns = {column}, .ordered = true};
}

}  // namespace

void Describe_Hierarchy_Tables(hvdb::Schema& schema) {
    {
        std::vector<Column> c = {Key("ClientID"),
                                 {.name = "ClientName", .type = ColumnType::Text, .size = kNameSize,
                                  .not_null = true, .nocase = true},
                                 Memo("ClientAddress"),
                                 Text("PostCode", 20),
                                 Text("TelNo", 30),
                                 Text("FaxNo", 30),
                                 Text("Email", 255),
                                 Text("ContactName", kNameSize),
                                 Text("ContactTelNo", 30),
                                 Text("ContactEmail", 255),
                                 Text("Active", 1, "1")};
        Add(c, Codes());
        Add(c, Totals());
        Add(c, Budget());
        Add(c, Custom_Fields());
        schema.Add_Table(Table{.name = "tblClients",
                               .columns = std::move(c),
                               .primary_key = {"ClientID"},
                               .indexes = {Unique_Name("tblClients", {"ClientName"}), Name_Order("tblClients", "ClientName")}});
    }
    {
        std::vector<Column> c = {Key("ProjectID"),
                                 Long("ClientID"),
                                 {.name = "ProjectName", .type = ColumnType::Text, .size = kNameSize,
                                  .not_null = true, .nocase = true},
                                 Text("Description", 255),
                                 Memo("QXNote")};
        Add(c, Codes());
        Add(c, {Long("IncludeExpenseInBudgetCalc", 0), Text("Active", 1, "1")});
        Add(c, Totals());
        Add(c, Budget());
        Add(c, Custom_Fields());
        schema.Add_Table(Table{.name = "tblProjects",
                               .columns = std::move(c),
                               .primary_key = {"ProjectID"},
                               .indexes = {Unique_Name("tblProjects", {"ClientID", "ProjectName"}),
                                           Parent("tblProjects", "ClientID"),
                                           Name_Order("tblProjects", "ProjectName")}});
    }
    {
        std::vector<Column> c = {Key("PhaseID"),
                                 Long("ProjectID", 0),
                                 {.name = "PhaseName", .type = ColumnType::Text, .size = kNameSize,
                                  .not_null = true, .nocase = true},
                                 Text("Description", 255),
                                 Memo("QXNote")};
        Add(c, Codes());
        Add(c, {Text("Global", 1, "0")});
        Add(c, Totals());
        Add(c, Budget());
        Add(c, {Text("Active", 1, "1")});
        Add(c, Custom_Fields());
        schema.Add_Table(Table{.name = "tblPhases",
                               .columns = std::move(c),
                               .primary_key = {"PhaseID"},
                               .indexes = {Unique_Name("tblPhases", {"ProjectID", "PhaseName"}),
                                           Parent("tblPhases", "ProjectID"),
                                           // the global phase searches select on it
                                           Parent("tblPhases", "Global")}});
    }
    {
        std::vector<Column> c = {Key("TaskID"),
                                 Long("PhaseId", 0),
                                 Text("StopIndicator", 10),
                                 {.name = "TaskName", .type = ColumnType::Text, .size = kNameSize,
                                  .not_null = true, .nocase = true},
                                 Text("Description", 255),
                                 Memo("QXNote")};
        Add(c, Codes());
        Add(c, Totals());
        Add(c, Budget());
        Add(c, {Text("Active", 1, "1"), Text("Global", 1, "0"), Long("TaskComplete", 0),
                Text("TaskCompleteDate", kDateTextSize)});
        Add(c, Custom_Fields());
        schema.Add_Table(Table{.name = "tblTasks",
                               .columns = std::move(c),
                               .primary_key = {"TaskID"},
                               .indexes = {Unique_Name("tblTasks", {"PhaseId", "TaskName"}),
                                           Parent("tblTasks", "PhaseId"),
                                           // the global task searches select on it
                                           Parent("tblTasks", "Global")}});
    }
}
