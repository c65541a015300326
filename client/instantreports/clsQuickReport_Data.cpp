// Running a report: time and expense totals per summary key into the
// connection's work tables, their merge, and the result with the report's
// fields taken from the master tables.  The engines differ only in what the
// Dialect renders (how a work table is made and dropped).  Every column a
// statement names as a result is a quoted identifier, so that it keeps its
// case on the server (QR_HV_ID_ClientID, TOTALMINS) and every later
// statement must quote it the same way.  Permission is tested with EXISTS:
// a (user, client, project) row held twice must not count time twice.
#include <algorithm>
#include <string>
#include <vector>

#include "QR_Database.h"
#include "ado/Connection.h"
#include "ado/Dialect.h"
#include "clsQuickReport.h"
#include "services/core/General.h"
#include "ui/frmVBError.h"
#include "vb/Error.h"
#include "vb/Fold.h"
#include "vb/MsgBox.h"
#include "vb/Strings.h"
#include "Client_Trap.h"

namespace {

constexpr const char* kTime_Data = "TBL_QR_TIME_DATA";
constexpr const char* kExpense_Data = "TBL_QR_EXPENSE_DATA";
constexpr const char* kData = "TBL_QR_DATA";
constexpr const char* kResult = "TBL_QR_DATA_RESULT";
constexpr const char* kCrLf = "\r\n";

struct Entity {
    const char* key;             // the work tables' key column
    const char* time_source;     // nullptr: not in time totals
    const char* expense_source;
    const char* word;            // as Subtotal_Levels names it
    const char* master;          // the master table, spelled as the catalogue spells it
    const char* master_key;      // its id column
    const char* id_column;       // the result's id column
};

// By entity number 1 to 8.
constexpr Entity kEntities[] = {
    {"CLIENTID", "T.CLIENTID", "E.CLIENTID", "client", "tblClients", "ClientID", "QR_HV_ID_ClientID"},
    {"PROJECTID", "T.PROJECTID", "E.PROJECTID", "project", "tblProjects", "ProjectID", "QR_HV_ID_ProjectID"},
    {"PHASEID", "T.PHASEID", "E.PHASEID", "phase", "tblPhases", "PhaseID", "QR_HV_ID_PhaseID"},
    {"TASKID", "T.TASKID", "E.TASKID", "task", "tblTasks", "TaskID", "QR_HV_ID_TaskID"},
    {"RESOURCEGROUPID", "RES.RESOURCEGROUPID", "RES.RESOURCEGROUPID", "resource group", "tblResourceGroups",
     "GroupID", "QR_HV_ID_ResourceGroupID"},
    {"RESOURCEID", "T.RESOURCEID", "E.RESOURCEID", "resource", "tblResources", "ResourceID", "QR_HV_ID_ResourceID"},
    {"EXPENSEGROUPID", nullptr, "E.EXPENSEGROUPID", "expense group", "tblExpenseGroups", "GroupID",
     "QR_HV_ID_ExpenseGroupID"},
    {"EXPENSECATEGORYID", nullptr, "E.EXPENSECATEGORYID", "expense category", "tblExpenseCategory", "CategoryID",
     "QR_HV_ID_ExpenseCategoryID"},
};
constexpr int kResource_Group = 5;

const Entity& Entity_Of(int entity) { return kEntities[entity - 1]; }

// The entity a subtotal word names, 0 for none.
int Entity_Of_Word(std::string_view word) {
    for (int e = 1; e <= 8; ++e)
        if (word == Entity_Of(e).word) return e;
    return 0;
}

// The entity whose key column this is, 0 for a total column.
int Entity_Of_Key(std::string_view column) {
    for (int e = 1; e <= 8; ++e)
        if (vb::Fold_Equal(column, Entity_Of(e).key)) return e;
    return 0;
}

// A delimited identifier: a double quote inside is doubled.
std::string Quoted(std::string_view name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// "<alias>."<column>"", a work table's column.
std::string Column(std::string_view alias, std::string_view column) {
    return std::string(alias) + "." + Quoted(column);
}

std::string Joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : std::string(separator)) + item;
    return out;
}

template <class T>
bool Contains(const std::vector<T>& items, const T& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Equality of every key column between two aliases, joined by AND.
std::string Keys_Equal(const std::vector<int>& keys, std::string_view left, std::string_view right) {
    std::vector<std::string> conditions;
    for (int e : keys) conditions.push_back(Column(left, Entity_Of(e).key) + " = " + Column(right, Entity_Of(e).key));
    return Joined(conditions, " AND ");
}

std::string Number(long value) { return std::to_string(value); }

}  // namespace

// ---- statements ---------------------------------------------------------------

std::vector<int> clsQuickReport::Key_Entities() const {
    const bool expense_report = IsExpenseSummarised();
    std::vector<int> keys;
    for (int entity : {Summary_Entity_1, Summary_Entity_2, Summary_Entity_3}) {
        if (entity < 1 || entity > 8) continue;
        if (!expense_report && !Entity_Of(entity).time_source) continue;
        keys.push_back(entity);
    }
    return keys;
}

ado::SqlText clsQuickReport::Shared_Conditions(const char* alias, const char* status) const {
    const std::string a = alias;
    ado::SqlText where("EXISTS (SELECT 1 FROM tblUserProjClientPermissions PCP WHERE PCP.UserId = " + Number(UserId) +
                       " AND PCP.ClientID = " + a + ".CLIENTID AND PCP.ProjectID = " + a + ".PROJECTID)");
    const std::pair<const char*, std::int32_t> ids[] = {{"RESOURCEID", Filter_ResourceID},
                                                        {"CLIENTID", Filter_ClientID},
                                                        {"PROJECTID", Filter_ProjectID},
                                                        {"PHASEID", Filter_PhaseID},
                                                        {"TASKID", Filter_TaskID}};
    for (const auto& [column, id] : ids)
        if (id > 0) where << kCrLf << "AND " + a + "." + column + " = " + Number(id);
    if (a == "T") {
        const ado::Dialect dialect(QR_Database::Kind());
        if (!vb::Trim(Group_Phase_Name).empty())
            where << kCrLf << "AND T.PHASEID = P.PHASEID AND "
                  << dialect.Equal_Ignoring_Case("P.PHASENAME", Group_Phase_Name);
        if (!vb::Trim(Group_Task_Name).empty())
            where << kCrLf << "AND T.TASKID = TSK.TASKID AND "
                  << dialect.Equal_Ignoring_Case("TSK.TASKNAME", Group_Task_Name);
    }
    if (Filter_Date_Type == 1 || Filter_Date_Type == 2) {
        // Whole calendar days: from the first day's midnight to before the
        // midnight after the last, so a date that carries a time still counts.
        const std::string date = a + (a == "T" ? ".WORKDATE" : ".EXPDATE");
        where << kCrLf << "AND " + date + " >= " << General::Date_Param(vb::DateOnly(Filter_Date_From))
              << " AND " + date + " < " << General::Date_Param(vb::DateAdd("d", 1, vb::DateOnly(Filter_Date_To)));
    }
    if (Filter_Approved_Status == 1 || Filter_Approved_Status == 2) {
        if (a == "T") where << kCrLf << "AND T.TIMESHEETID = TS.TIMESHEETID";
        where << kCrLf << "AND " + std::string(status) + (Filter_Approved_Status == 1 ? " = 5" : " <> 5");
    }
    return where;
}

ado::SqlText clsQuickReport::SQL_Phase1_Time() const {
    const std::vector<int> keys = Key_Entities();
    std::vector<std::string> select = {"SUM(T.TIMEINMINS) AS " + Quoted("TOTALMINS")};
    if (ShowTotalCharge) select.push_back("SUM(T.CURRENTCHARGE) AS " + Quoted("TOTALCHARGE"));
    if (ShowTotalCost) select.push_back("SUM(T.CURRENTCOST) AS " + Quoted("TOTALCOST"));
    std::vector<std::string> group;
    for (int e : keys) {
        select.push_back(std::string(Entity_Of(e).time_source) + " AS " + Quoted(Entity_Of(e).key));
        group.push_back(Entity_Of(e).time_source);
    }
    std::string from = "FROM tblTimesheetData T";
    if (Contains(keys, kResource_Group)) from += " INNER JOIN tblResources RES ON T.RESOURCEID = RES.RESOURCEID";
    if (!vb::Trim(Group_Phase_Name).empty()) from += ", tblPhases P";
    if (!vb::Trim(Group_Task_Name).empty()) from += ", tblTasks TSK";
    if (Filter_Approved_Status == 1 || Filter_Approved_Status == 2) from += ", tblTimesheets TS";

    ado::SqlText rest(from);
    rest << kCrLf << "WHERE " << Shared_Conditions("T", "TS.STATUSID");
    if (!group.empty()) rest << kCrLf << "GROUP BY " + Joined(group, ", ");
    return ado::Dialect(QR_Database::Kind()).Make_Work_Table(kTime_Data, "SELECT " + Joined(select, ", "), rest);
}

ado::SqlText clsQuickReport::SQL_Phase1_Expense() const {
    const std::vector<int> keys = Key_Entities();
    std::vector<std::string> select = {"SUM(E.EXPENSEVALUE) AS " + Quoted("EXPENSE_TOTAL"),
                                       "SUM(E.TAXAMOUNT) AS " + Quoted("TAX_TOTAL"),
                                       "SUM(E.AMOUNT) AS " + Quoted("NET_TOTAL")};
    std::vector<std::string> group;
    for (int e : keys) {
        select.push_back(std::string(Entity_Of(e).expense_source) + " AS " + Quoted(Entity_Of(e).key));
        group.push_back(Entity_Of(e).expense_source);
    }
    std::string from = "FROM tblExpenses E";
    if (Contains(keys, kResource_Group)) from += " INNER JOIN tblResources RES ON E.RESOURCEID = RES.RESOURCEID";
    ado::SqlText rest(from);
    rest << kCrLf << "WHERE " << Shared_Conditions("E", "E.STATUSID");
    if (!group.empty()) rest << kCrLf << "GROUP BY " + Joined(group, ", ");
    return ado::Dialect(QR_Database::Kind())
        .Make_Work_Table(IsExpenseSummarised() ? kData : kExpense_Data, "SELECT " + Joined(select, ", "), rest);
}

ado::SqlText clsQuickReport::SQL_Phase1_Merge_Time() const {
    const std::vector<int> keys = Key_Entities();
    std::vector<std::string> select = {Column("T", "TOTALMINS") + " AS " + Quoted("TOTALMINS")};
    if (Include_Expense)
        for (const char* total : {"EXPENSE_TOTAL", "TAX_TOTAL", "NET_TOTAL"})
            select.push_back(Column("E", total) + " AS " + Quoted(total));
    for (int e : keys) select.push_back(Column("T", Entity_Of(e).key) + " AS " + Quoted(Entity_Of(e).key));
    if (ShowTotalCharge) select.push_back(Column("T", "TOTALCHARGE") + " AS " + Quoted("TOTALCHARGE"));
    if (ShowTotalCost) select.push_back(Column("T", "TOTALCOST") + " AS " + Quoted("TOTALCOST"));
    std::string from = std::string("FROM ") + kTime_Data + " T";
    // Time rows without expenses keep empty expense totals.
    if (Include_Expense) from += std::string(" LEFT JOIN ") + kExpense_Data + " E ON " + Keys_Equal(keys, "T", "E");
    return ado::Dialect(QR_Database::Kind()).Make_Work_Table(kData, "SELECT " + Joined(select, ", "), ado::SqlText(from));
}

ado::SqlText clsQuickReport::SQL_Phase1_Merge_Expense() const {
    // The expense rows that have no time row: expenses left-joined to time
    // (the same rows as time right-joined to expenses), keeping those whose
    // time key is empty.  They have no minutes, charge or cost.
    const std::vector<int> keys = Key_Entities();
    std::vector<std::string> columns = {Quoted("TOTALMINS"), Quoted("EXPENSE_TOTAL"), Quoted("TAX_TOTAL"),
                                        Quoted("NET_TOTAL")};
    std::vector<std::string> values = {Column("T", "TOTALMINS"), Column("E", "EXPENSE_TOTAL"),
                                       Column("E", "TAX_TOTAL"), Column("E", "NET_TOTAL")};
    std::vector<std::string> no_time;
    for (int e : keys) {
        columns.push_back(Quoted(Entity_Of(e).key));
        values.push_back(Column("E", Entity_Of(e).key));
        no_time.push_back(Column("T", Entity_Of(e).key) + " IS NULL");
    }
    return ado::SqlText(std::string("INSERT INTO ") + kData + " (" + Joined(columns, ", ") + ")" + kCrLf +
                        "SELECT " + Joined(values, ", ") + kCrLf + "FROM " + kExpense_Data + " E LEFT JOIN " +
                        kTime_Data + " T ON " + Keys_Equal(keys, "T", "E") + kCrLf + "WHERE " +
                        Joined(no_time, " OR "));
}

// ---- the result ---------------------------------------------------------------

namespace {

// The joins of the result statement, built up as the fields and subtotals
// ask for tables.
class Result_Joins {
public:
    void Join(const std::string& table, const std::string& condition = {}) {
        if (!Contains(tables_, table)) tables_.push_back(table);
        Condition(condition);
    }
    void Condition(const std::string& condition) {
        if (!condition.empty() && !Contains(conditions_, condition)) conditions_.push_back(condition);
    }

    std::string From() const {
        std::string from = std::string("FROM ") + kData;
        for (const std::string& table : tables_) from += ", " + table;
        if (!conditions_.empty()) from += std::string(kCrLf) + "WHERE " + Joined(conditions_, " AND ");
        return from;
    }

private:
    std::vector<std::string> tables_;
    std::vector<std::string> conditions_;
};

// How a table the data holds no key of is reached from a key it does hold.
struct Reach {
    const char* table;     // the table to reach
    int from_key;          // the entity whose key the data holds
    std::vector<std::pair<const char*, const char*>> steps;  // (table joined, its condition), in order
    const char* id_source;  // the id column added, as the result takes it
    int id_entity;
};

const std::vector<Reach>& Reaches() {
    static const std::vector<Reach> reaches = {
        {"tblClients", 2, {{"tblClients", "tblProjects.ClientID = tblClients.ClientID"}}, "tblClients.ClientID", 1},
        {"tblClients", 3,
         {{"tblProjects", "tblProjects.ProjectID = tblPhases.ProjectID"},
          {"tblClients", "tblProjects.ClientID = tblClients.ClientID"}},
         "tblClients.ClientID", 1},
        {"tblClients", 4,
         {{"tblPhases", "tblPhases.PhaseID = tblTasks.PhaseID"},
          {"tblProjects", "tblProjects.ProjectID = tblPhases.ProjectID"},
          {"tblClients", "tblProjects.ClientID = tblClients.ClientID"}},
         "tblClients.ClientID", 1},
        {"tblProjects", 3, {{"tblProjects", "tblProjects.ProjectID = tblPhases.ProjectID"}}, "tblProjects.ProjectID", 2},
        {"tblProjects", 4,
         {{"tblPhases", "tblPhases.PhaseID = tblTasks.PhaseID"},
          {"tblProjects", "tblProjects.ProjectID = tblPhases.ProjectID"}},
         "tblProjects.ProjectID", 2},
        {"tblPhases", 4, {{"tblPhases", "tblPhases.PhaseID = tblTasks.PhaseID"}}, "tblPhases.PhaseID", 3},
        {"tblResourceGroups", 6,
         {{"tblResourceGroups", "tblResources.ResourceGroupID = tblResourceGroups.GroupID"}},
         "tblResourceGroups.GroupID", 5},
        {"tblExpenseGroups", 8,
         {{"tblExpenseGroups", "tblExpenseCategory.GroupID = tblExpenseGroups.GroupID"}},
         "tblExpenseCategory.GroupID", 7},
    };
    return reaches;
}

// The condition that joins a key's master table to the data.
std::string Key_Condition(int entity) {
    const Entity& e = Entity_Of(entity);
    return Column(kData, e.key) + " = " + e.master + "." + e.master_key;
}

}  // namespace

void clsQuickReport::Create_Result_Table() {
    ado::Connection& cn = QR_Database::Connection();
    // The data's columns, in order, from an empty select of it.
    const std::vector<std::string> columns =
        cn.Execute(std::string("SELECT * FROM ") + kData + " WHERE 1 = 0").Field_Names();

    std::vector<std::string> select;
    std::vector<int> ids;       // the entities whose id column the result has
    std::vector<int> data_keys;  // the entities whose key the data holds
    for (const std::string& column : columns) {
        const int entity = Entity_Of_Key(column);
        if (!entity) continue;
        data_keys.push_back(entity);
        ids.push_back(entity);
        select.push_back(Column(kData, Entity_Of(entity).key) + " AS " + Quoted(Entity_Of(entity).id_column));
    }
    auto key_entity_of_table = [&](const std::string& table) {
        for (int e : data_keys)
            if (table == Entity_Of(e).master) return e;
        return 0;
    };

    Result_Joins joins;
    std::vector<std::string> to_reach;
    for (const auto& field : *fields_.list) {
        if (const int entity = key_entity_of_table(field->SQLTableName))
            joins.Join(field->SQLTableName, Key_Condition(entity));
        else if (!Contains(to_reach, field->SQLTableName))
            to_reach.push_back(field->SQLTableName);
    }
    for (const std::string& word : vb::Split(Subtotal_Levels, "\\")) {
        const int entity = Entity_Of_Word(word);
        if (!entity || Contains(ids, entity)) continue;
        const std::string table = Entity_Of(entity).master;
        if (!Contains(to_reach, table)) to_reach.push_back(table);
    }
    // A table already joined on the way to another (projects on the way to
    // clients) still gives its id column, which a subtotal sorts on.
    for (const std::string& table : to_reach) {
        for (const Reach& reach : Reaches()) {
            if (table != reach.table || !Contains(data_keys, reach.from_key)) continue;
            // The way up starts at the master table of the data's key; join
            // it too when no field of it has.
            joins.Join(Entity_Of(reach.from_key).master, Key_Condition(reach.from_key));
            for (const auto& [step_table, condition] : reach.steps) joins.Join(step_table, condition);
            if (!Contains(ids, reach.id_entity)) {
                ids.push_back(reach.id_entity);
                select.push_back(std::string(reach.id_source) + " AS " + Quoted(Entity_Of(reach.id_entity).id_column));
            }
            break;
        }
    }

    for (const auto& field : *fields_.list)
        select.push_back(field->SQLTableName + "." + field->SQLFieldName + " AS " +
                         Quoted(field->DescriptiveFieldName));
    const bool expense_report = IsExpenseSummarised();
    if (!expense_report) {
        if (ShowTotalCharge) select.push_back(Column(kData, "TOTALCHARGE") + " AS " + Quoted("Total Charge"));
        if (ShowTotalCost) select.push_back(Column(kData, "TOTALCOST") + " AS " + Quoted("Total Cost"));
        select.push_back(Column(kData, "TOTALMINS") + " AS " + Quoted("TOTALMINS"));
    }
    if (expense_report || Include_Expense)
        select.push_back(Column(kData, "EXPENSE_TOTAL") + " AS " + Quoted("EXPENSE_TOTAL"));

    cn.Execute(ado::Dialect(QR_Database::Kind())
                   .Make_Work_Table(kResult, "SELECT " + Joined(select, ", "), ado::SqlText(joins.From())));
}

std::string clsQuickReport::Result_Select() const {
    std::vector<std::string> order;
    for (const std::string& word : vb::Split(Subtotal_Levels, "\\"))
        if (const int entity = Entity_Of_Word(word)) order.push_back(Quoted(Entity_Of(entity).id_column));
    std::string sql = std::string("SELECT * FROM ") + kResult;
    if (!order.empty()) sql += std::string(kCrLf) + "ORDER BY " + Joined(order, ", ");
    return sql;
}

std::optional<ado::Recordset> clsQuickReport::Create_Data() {
    try {
        // A report without summary levels has no statements to run.
        if (Key_Entities().empty()) {
            vb::MsgBox("This instant report has no summary level and cannot be run.", vb::vbExclamation,
                       "Instant Reports");
            return std::nullopt;
        }
        ado::Connection& cn = QR_Database::Connection();
        const ado::Dialect dialect(QR_Database::Kind());
        for (const char* table : {kTime_Data, kExpense_Data, kData, kResult}) cn.Execute(dialect.Drop_Work_Table(table));
        if (IsExpenseSummarised()) {
            cn.Execute(SQL_Phase1_Expense());
        } else {
            cn.Execute(SQL_Phase1_Time());
            if (Include_Expense) cn.Execute(SQL_Phase1_Expense());
            cn.Execute(SQL_Phase1_Merge_Time());
            if (Include_Expense) cn.Execute(SQL_Phase1_Merge_Expense());
        }
        Create_Result_Table();
        return cn.Execute(Result_Select());
    } catch (...) {
        vb::Error failure = As_Vb_Error(std::current_exception());
        failure.source = "clsQuickReport.Create_Data";
        frmVBError::Show_Error(failure);
    }
    return std::nullopt;
}

// ---- tables that may supply fields -----------------------------------------------

vb::Dictionary<bool> clsQuickReport::GetAvailableTables() const {
    vb::Dictionary<bool> tables;
    auto add = [&tables](std::initializer_list<const char*> words) {
        for (const char* word : words)
            if (!tables.Exists(word)) tables.Add(word, true);
    };
    if (!IsReportSummarised()) {
        add({"client", "project", "phase", "task", "resource group", "resource", "expense group", "expense category",
             "expenses", "timesheets", "timesheet data"});
        return tables;
    }
    for (int entity : {Summary_Entity_1, Summary_Entity_2, Summary_Entity_3}) {
        switch (entity) {
            case 1: add({"client"}); break;
            case 2: add({"client", "project"}); break;
            case 3: add({"client", "project", "phase"}); break;
            case 4: add({"client", "project", "phase", "task"}); break;
            case 5: add({"resource group"}); break;
            case 6: add({"resource group", "resource"}); break;
            case 7: add({"expense group"}); break;
            case 8: add({"expense group", "expense category"}); break;
            default: break;
        }
    }
    return tables;
}
