// clsRVServices: the project clone.  It runs as one transaction that takes
// the new project, phase and task ids under the table locks, so a failure
// leaves nothing behind and two clones at once cannot collide.  The copied
// phases and tasks are renumbered in memory as they are read: no work
// table is shared between desktops.
#include "services/masterdata/clsRVServices.h"

#include <string>
#include <vector>

#include "ado/DataType.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace {

constexpr long kErrValidation = 6000;

enum class Kind { Text, Long, Double };

struct Copied_Column {
    const char* name;
    Kind kind;
};

// The phase and task columns a clone carries over.  The completion action's
// date is TaskCompleteDate: tblTasks has no other column for it.
constexpr Copied_Column kPhaseColumns[] = {
    {"PhaseName", Kind::Text},          {"Description", Kind::Text},        {"Active", Kind::Text},
    {"Global", Kind::Text},             {"QXNote", Kind::Text},             {"BudgetTime", Kind::Long},
    {"BudgetCharge", Kind::Double},     {"BudgetCost", Kind::Double},       {"BudgetStopIndicator", Kind::Text},
    {"BudgetStopDate", Kind::Text},     {"StandardCostCode", Kind::Text},   {"OvertimeCostCode", Kind::Text},
    {"StandardChargeCode", Kind::Text}, {"OvertimeChargeCode", Kind::Text},
};

constexpr Copied_Column kTaskColumns[] = {
    {"TaskName", Kind::Text},           {"StopIndicator", Kind::Text},      {"Active", Kind::Text},
    {"Description", Kind::Text},        {"QXNote", Kind::Text},             {"BudgetTime", Kind::Long},
    {"BudgetCharge", Kind::Double},     {"BudgetCost", Kind::Double},       {"BudgetStopIndicator", Kind::Text},
    {"BudgetStopDate", Kind::Text},     {"StandardCostCode", Kind::Text},   {"OvertimeCostCode", Kind::Text},
    {"StandardChargeCode", Kind::Text}, {"OvertimeChargeCode", Kind::Text}, {"TaskComplete", Kind::Long},
    {"TaskCompleteDate", Kind::Text},
};

// A value read from one row, bound again with its column's type (a Null
// stays a Null of that type).
ado::Parameter Typed(const vb::Variant& value, Kind kind) {
    switch (kind) {
        case Kind::Long:
            return ado::CreateParameter("", ado::adInteger, value.IsNull() ? value : vb::Variant(vb::CLng(value)));
        case Kind::Double:
            return ado::CreateParameter("", ado::adDouble, value.IsNull() ? value : vb::Variant(vb::CDbl(value)));
        case Kind::Text:
            break;
    }
    return ado::CreateParameter("", ado::adVarWChar, value.IsNull() ? value : vb::Variant(vb::Text(value)));
}

template <std::size_t N>
std::string Column_List(const Copied_Column (&columns)[N]) {
    std::string list;
    for (const Copied_Column& c : columns) list += std::string(list.empty() ? "" : ", ") + c.name;
    return list;
}

// Inserts one copied row: the new key columns first, then the copied ones
// read from `source`, then the running totals at 0 (as a save writes them).
template <std::size_t N>
void Insert_Copy(ado::Connection& cn, const std::string& table, std::vector<ado::Column_Value> row,
                 const Copied_Column (&columns)[N], const ado::Recordset& source,
                 const std::vector<ado::Column_Value>& extra = {}) {
    for (const Copied_Column& c : columns) row.push_back({c.name, Typed(source[c.name], c.kind)});
    row.insert(row.end(), extra.begin(), extra.end());
    for (const char* total : {"TotalTime", "TotalCharge", "TotalCost"}) row.push_back({total, General::Long_Param(0)});
    cn.Execute(ado::Insert_Into(table, row));
}

// The ids of one column of a permission table's rows for the source project.
std::vector<long> Ids_Of(ado::Connection& cn, const std::string& column, const std::string& table, long project_id) {
    std::vector<long> ids;
    ado::Recordset rs = cn.Execute(
        ado::SqlText("SELECT ", column, " FROM ", table, " WHERE ProjectID = ", General::Long_Param(project_id)));
    while (!rs.EOF_()) {
        ids.push_back(vb::CLng(rs.Fields(0).Value()));
        rs.MoveNext();
    }
    return ids;
}

}  // namespace

bool clsRVServices::Project_Clone(long plngSourceProjectId, long plngClientId, const std::string& pstrProjectName,
                                  const std::string& pstrDescription, bool pblnCopyRes, bool pblnCopyUsers,
                                  bool pblnCopyDetail) {
    return vb::Trap("..clsRVServices.Project_Clone", [&] {
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);

        // The project id first: its lock keeps a rival clone or save from
        // adding the same name between the check and the insert.
        const long project_id = General::MaxPlusOneId("tblProjects", "ProjectID");

        // The name compares as the table's unique key does (trimmed, without
        // regard to case), so a duplicate always gets the validation error.
        if (General::Exists(
                ado::SqlText("SELECT ProjectID FROM tblProjects WHERE ClientID = ", General::Long_Param(plngClientId),
                             " AND LTRIM(RTRIM(", General::Get_Upper_Function(),
                             "(ProjectName))) = ", General::Text_Param(vb::UCase(vb::Trim(pstrProjectName))))))
            vb::Raise(kErrValidation, "VALIDATION",
                      "The project name '" + pstrProjectName + "' already exists for the selected client.");

        // A source without a row fails here (no current record), before
        // anything is written.
        ado::Recordset source =
            cn.Execute(ado::SqlText("SELECT QXNote, IncludeExpenseInBudgetCalc, BudgetTime, BudgetCharge, BudgetCost, "
                                    "BudgetStopIndicator, BudgetStopDate, StandardCostCode, OvertimeCostCode, "
                                    "StandardChargeCode, OvertimeChargeCode, UDF1 FROM tblProjects WHERE ProjectID = ",
                                    General::Long_Param(plngSourceProjectId)));
        auto detail = [&](const char* column, Kind kind, const vb::Variant& otherwise) {
            return Typed(pblnCopyDetail ? source[column] : otherwise, kind);
        };
        std::vector<ado::Column_Value> project = {
            {"ProjectID", General::Long_Param(project_id)},
            {"ClientID", General::Long_Param(plngClientId)},
            {"ProjectName", General::Text_Param(vb::Trim(pstrProjectName))},
            {"Description", General::Text_Param(vb::Trim(pstrDescription))},
            {"Active", General::Text_Param("1")},
            {"QXNote", detail("QXNote", Kind::Text, "")},
            {"IncludeExpenseInBudgetCalc", detail("IncludeExpenseInBudgetCalc", Kind::Long, 0)},
            {"BudgetTime", detail("BudgetTime", Kind::Long, 0)},
            {"BudgetCharge", detail("BudgetCharge", Kind::Double, 0)},
            {"BudgetCost", detail("BudgetCost", Kind::Double, 0)},
            // The limit indicator and its date come along even without details.
            {"BudgetStopIndicator", Typed(source["BudgetStopIndicator"], Kind::Text)},
            {"BudgetStopDate", Typed(source["BudgetStopDate"], Kind::Text)},
            {"StandardCostCode", detail("StandardCostCode", Kind::Text, "")},
            {"OvertimeCostCode", detail("OvertimeCostCode", Kind::Text, "")},
            {"StandardChargeCode", detail("StandardChargeCode", Kind::Text, "")},
            {"OvertimeChargeCode", detail("OvertimeChargeCode", Kind::Text, "")},
            {"UDF1", detail("UDF1", Kind::Text, "")},
        };
        for (const char* total : {"TotalTime", "TotalCharge", "TotalCost"})
            project.push_back({total, General::Long_Param(0)});
        cn.Execute(ado::Insert_Into("tblProjects", project));

        // New phase and task ids run on from the highest, phase by phase.
        long phase_id = General::MaxPlusOneId("tblPhases", "PhaseID") - 1;
        long task_id = General::MaxPlusOneId("tblTasks", "TaskID") - 1;

        ado::Recordset phases =
            cn.Execute(ado::SqlText("SELECT PhaseID, ", Column_List(kPhaseColumns),
                                    " FROM tblPhases WHERE ProjectID = ", General::Long_Param(plngSourceProjectId),
                                    " AND (Global IS NULL OR Global = '0' OR Global = '') ORDER BY PhaseID"));
        for (; !phases.EOF_(); phases.MoveNext()) {
            const long old_phase = vb::CLng(phases["PhaseID"]);
            ++phase_id;
            Insert_Copy(cn, "tblPhases",
                        {{"PhaseID", General::Long_Param(phase_id)}, {"ProjectID", General::Long_Param(project_id)}},
                        kPhaseColumns, phases);

            ado::Recordset tasks = cn.Execute(
                ado::SqlText("SELECT TaskID, ", Column_List(kTaskColumns),
                             " FROM tblTasks WHERE PhaseId = ", General::Long_Param(old_phase), " ORDER BY TaskID"));
            for (; !tasks.EOF_(); tasks.MoveNext()) {
                ++task_id;
                // Tasks under a phase are never global.
                Insert_Copy(cn, "tblTasks",
                            {{"TaskID", General::Long_Param(task_id)}, {"PhaseId", General::Long_Param(phase_id)}},
                            kTaskColumns, tasks, {{"Global", General::Text_Param("0")}});
            }
        }

        if (pblnCopyRes) {
            for (long resource : Ids_Of(cn, "ResourceID", "tblResourceProjectPermissions", plngSourceProjectId))
                cn.Execute(ado::SqlText("INSERT INTO tblResourceProjectPermissions (ResourceID, ProjectID) VALUES (",
                                        General::Long_Param(resource), ", ", General::Long_Param(project_id), ")"));
            for (long group : Ids_Of(cn, "ResourceGroupID", "tblResourceGrpProjPermissions", plngSourceProjectId))
                cn.Execute(
                    ado::SqlText("INSERT INTO tblResourceGrpProjPermissions (ResourceGroupID, ProjectID) VALUES (",
                                 General::Long_Param(group), ", ", General::Long_Param(project_id), ")"));
        }
        if (pblnCopyUsers) {
            for (long user : Ids_Of(cn, "UserID", "tblUserProjClientPermissions", plngSourceProjectId))
                cn.Execute(
                    ado::SqlText("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (",
                                 ado::Values{General::Long_Param(user), General::Long_Param(plngClientId),
                                             General::Long_Param(project_id)},
                                 ")"));
        }

        transaction.Commit();
        return true;
    });
}
