// clsFindComponent: phases and tasks by name, those of one project or
// phase, all of them, or only the global ones.  Every name condition here
// ignores case.  The full records carry the names and ids of their parents;
// one statement per search reads them through outer joins, with the same
// outcome as looking each parent up by id (a parent row that is missing
// gives id 0 and an empty name).
#include <string>

#include "services/core/General.h"
#include "services/search/Find_Sql.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using find_sql::At;
using find_sql::Text;

namespace {

// Stands in for parent names in the global lists, where parents are not reported.
constexpr const char* kNot_Applicable = "Not Applicable";

// ---- light lists ----------------------------------------------------------------

// Id, name and active flag from the first three columns; no collection key.
std::shared_ptr<colItems> Items_Of(ado::Recordset rs) {
    // Columns are taken by position, so a statement feeding this must select id, name and active
    // flag in that order. No rows give an empty list, not a null pointer.
    auto items = std::make_shared<colItems>();
    for (; !rs.EOF_(); rs.MoveNext())
        items->Add(vb::Variant(Text(rs, 0)), vb::Variant(Text(rs, 1)), vb::Variant(Text(rs, 2)),
                   vb::Variant(std::string()));
    return items;
}

// SELECT <id>, <name>, Active FROM <table> WHERE <condition> AND <name> LIKE ...
ado::SqlText Light_List(const char* id, const char* name, const char* table, const char* condition,
                        const long* scope, const std::string& pattern, bool active_only) {
    // The names and the condition are spliced in as plain text, so they must be literals from this
    // code; the search text goes through Name_Like_Of instead. For tasks of phase 7, "PhaseId = "
    // is completed by the scope value 7, then come the name condition, the active test if asked,
    // and ORDER BY TaskName.
    ado::SqlText sql;
    sql << "SELECT " << id << ", " << name << ", Active FROM " << table << " WHERE " << condition;
    // A null scope means the condition is already complete, as with "Global = '1'"; otherwise it
    // must end just where the number belongs.
    if (scope) sql.Long(*scope);
    sql << " AND ";
    find_sql::Name_Like_Of(sql, table, name, pattern);
    if (active_only) sql << " AND Active = '1'";
    sql << " ORDER BY " << name;
    return sql;
}

// The phases of a project holding a task of a matching name (only global
// tasks counting when asked), each once; the tasks' own flag is not tested.
ado::SqlText Phases_By_Task_Name(long project, long phase, const std::string& pattern, bool active_only,
                                 bool global_tasks_only) {
    ado::SqlText sql;
    sql << "SELECT ph.PhaseID, ph.PhaseName, ph.Active FROM tblPhases ph WHERE ph.ProjectID = ";
    // EXISTS keeps each phase to one row: a phase with three matching tasks would come back three
    // times from a plain join.
    sql.Long(project) << " AND EXISTS (SELECT 1 FROM tblTasks t WHERE t.PhaseId = ph.PhaseID AND ";
    // The column carries the alias t, while the table is passed by its real name.
    find_sql::Name_Like_Of(sql, "tblTasks", "t.TaskName", pattern);
    if (global_tasks_only) sql << " AND t.Global = '1'";
    sql << ")";
    // The active test sits outside the subquery and so applies to the phase: an active phase
    // qualifies even if its only matching task is inactive.
    if (active_only) sql << " AND ph.Active = '1'";
    // Phase 0 means every phase of the project; any other value narrows the search to that one
    // phase, still within the project.
    if (phase != 0) {
        sql << " AND ph.PhaseID = ";
        sql.Long(phase);
    }
    sql << " ORDER BY ph.PhaseName";
    return sql;
}

// ---- full phases --------------------------------------------------------------------

enum Phase_Column {
    // These are column positions in the select of Phases_Full, counted from 0: phID is 0, phGlobal
    // 15, phJoinedProjectID 16 and phClientName 19. Adding or moving a column there without the
    // same change here would make Phases_Of read the wrong values without any error.
    phID, phProjectID, phName, phDescription, phNote, phOvertimeCostCode, phOvertimeChargeCode,
    phStandardCostCode, phStandardChargeCode, phBudgetTime, phBudgetCost, phBudgetCharge, phBudgetStopIndicator,
    phBudgetStopDate, phActive, phGlobal,
    // the joined project and client
    phJoinedProjectID, phProjectName, phClientID, phClientName,
};

// Chosen once per search and passed both to the statement builder and to the reader. The two must
// get the same value, since it decides the joins and order in one and the meaning of the columns
// in the other.
enum class Phase_Parents {
    Project_Required,  // the phase's project row must exist
    Looked_Up,         // project and client as far as their rows exist
    Not_Applicable,    // client 0 and "Not Applicable"; budget as stored; no order
};

ado::SqlText Phases_Full(Phase_Parents parents, const char* condition, const long* scope,
                         const std::string& pattern, bool active_only) {
    ado::SqlText sql;
    // The "ph." prefix is needed because ProjectID exists in both joined tables. Only the project
    // join changes with the mode; the client join is always outer, so a phase whose project has no
    // client row still appears even under Project_Required.
    sql << "SELECT "
        << find_sql::Select_List({"PhaseID", "ProjectID", "PhaseName", "Description", "QXNote", "OvertimeCostCode",
                                  "OvertimeChargeCode", "StandardCostCode", "StandardChargeCode", "BudgetTime",
                                  "BudgetCost", "BudgetCharge", "BudgetStopIndicator", "BudgetStopDate", "Active",
                                  "Global"},
                                 "ph.")
        << ", p.ProjectID, p.ProjectName, p.ClientID, c.ClientName FROM tblPhases ph "
        << (parents == Phase_Parents::Project_Required ? "INNER" : "LEFT")
        << " JOIN tblProjects p ON p.ProjectID = ph.ProjectID LEFT JOIN tblClients c ON c.ClientID = p.ClientID "
           "WHERE "
        << condition;
    // As in Light_List, a scope value completes the condition text, and without one the condition
    // must stand by itself.
    if (scope) sql.Long(*scope);
    sql << " AND ";
    find_sql::Name_Like_Of(sql, "tblPhases", "ph.PhaseName", pattern);
    if (active_only) sql << " AND ph.Active = '1'";
    if (parents != Phase_Parents::Not_Applicable) sql << " ORDER BY ph.PhaseName";
    return sql;
}

// Builds the collection in row order, each phase keyed by its id as text, so phase 42 is stored
// under "42".
std::shared_ptr<colPhases> Phases_Of(ado::Recordset rs, Phase_Parents parents) {
    auto phases = std::make_shared<colPhases>();
    for (; !rs.EOF_(); rs.MoveNext()) {
        const long id = find_sql::Id(rs, phID);
        const bool global = parents == Phase_Parents::Not_Applicable;
        // The join compares p.ProjectID for equality, so a matched row cannot have it null. A null
        // here therefore means that no project row was found.
        const bool project_found = !rs[phJoinedProjectID].IsNull();
        // Without a project row there is no client id to read, so 0 is used; global phases get 0
        // even if their project and client exist.
        const long client_id = !global && project_found ? find_sql::Id(rs, phClientID) : 0;
        // The project id is the one stored in the phase itself, not the joined one, and the
        // project name is taken from the join in all three modes. Only the client fields and the
        // budget time depend on the global case.
        phases->Add(id, Text(rs, phName), find_sql::Id(rs, phProjectID), Text(rs, phProjectName), client_id,
                    global ? kNot_Applicable : Text(rs, phClientName), Text(rs, phDescription), Text(rs, phActive),
                    Text(rs, phGlobal), Text(rs, phNote), Text(rs, phOvertimeCostCode),
                    Text(rs, phOvertimeChargeCode), Text(rs, phStandardCostCode), Text(rs, phStandardChargeCode),
                    global ? Text(rs, phBudgetTime) : find_sql::Hours_Minutes(rs, phBudgetTime),
                    find_sql::Number(rs, phBudgetCost), find_sql::Number(rs, phBudgetCharge),
                    Text(rs, phBudgetStopIndicator), Text(rs, phBudgetStopDate), std::to_string(id));
    }
    return phases;
}

// ---- full tasks ----------------------------------------------------------------------

enum Task_Column {
    // Positions in the select of Tasks_Full, to be kept in step with it: taID is 0, taCompleteDate
    // 18, taJoinedPhaseID 19 and taClientName 25. taProjectID (21) is the phase's reference to a
    // project, while taJoinedProjectID (22) comes from the project row and shows whether that row
    // exists.
    taID, taPhaseID, taName, taStopIndicator, taDescription, taNote, taOvertimeCostCode, taOvertimeChargeCode,
    taStandardCostCode, taStandardChargeCode, taBudgetTime, taBudgetCost, taBudgetCharge, taBudgetStopIndicator,
    taBudgetStopDate, taActive, taGlobal, taComplete, taCompleteDate,
    // the joined phase, project and client
    taJoinedPhaseID, taPhaseName, taProjectID, taJoinedProjectID, taProjectName, taClientID, taClientName,
};

// Like Phase_Parents, one value has to reach both the builder and the reader of a search.
enum class Task_Parents {
    Required,        // phase, project and client rows must all exist
    Looked_Up,       // as far as their rows exist
    Not_Applicable,  // ids 0 and "Not Applicable"; budget as stored; no order
};

ado::SqlText Tasks_Full(Task_Parents parents, const long* phase, const std::string& pattern, bool active_only,
                        bool global_only) {
    // One join kind serves all three parents. With INNER a gap anywhere in the chain drops the
    // task; with LEFT the task stays, and a missing phase also leaves project and client empty,
    // since each join depends on the one before.
    const char* join = parents == Task_Parents::Required ? " INNER JOIN " : " LEFT JOIN ";
    ado::SqlText sql;
    sql << "SELECT "
        << find_sql::Select_List({"TaskID", "PhaseId", "TaskName", "StopIndicator", "Description", "QXNote",
                                  "OvertimeCostCode", "OvertimeChargeCode", "StandardCostCode",
                                  "StandardChargeCode", "BudgetTime", "BudgetCost", "BudgetCharge",
                                  "BudgetStopIndicator", "BudgetStopDate", "Active", "Global", "TaskComplete",
                                  "TaskCompleteDate"},
                                 "t.")
        << ", ph.PhaseID, ph.PhaseName, ph.ProjectID, p.ProjectID, p.ProjectName, p.ClientID, c.ClientName"
        << " FROM tblTasks t" << join << "tblPhases ph ON ph.PhaseID = t.PhaseId" << join
        << "tblProjects p ON p.ProjectID = ph.ProjectID" << join << "tblClients c ON c.ClientID = p.ClientID WHERE ";
    // The phase condition brings its own trailing AND, because the name condition always follows
    // and is the first one when no phase is given.
    if (phase) {
        sql << "t.PhaseId = ";
        sql.Long(*phase) << " AND ";
    }
    find_sql::Name_Like_Of(sql, "tblTasks", "t.TaskName", pattern);
    if (active_only) sql << " AND t.Active = '1'";
    if (global_only) sql << " AND t.Global = '1'";
    // Global tasks are left in whatever order the database returns, so callers must not rely on
    // one.
    if (parents != Task_Parents::Not_Applicable) sql << " ORDER BY t.TaskName";
    return sql;
}

std::shared_ptr<colTasks> Tasks_Of(ado::Recordset rs, Task_Parents parents) {
    auto tasks = std::make_shared<colTasks>();
    for (; !rs.EOF_(); rs.MoveNext()) {
        const long id = find_sql::Id(rs, taID);
        long phase = 0, project = 0, client = 0;
        // These defaults, with the three zero ids and the stored budget time, are the final values
        // for Not_Applicable; the block below replaces all of them in the other modes.
        std::string phase_name = kNot_Applicable, project_name = kNot_Applicable, client_name = kNot_Applicable;
        std::string budget_time = Text(rs, taBudgetTime);
        if (parents != Task_Parents::Not_Applicable) {
            phase = find_sql::Id(rs, taPhaseID);
            // Each id is read only if the row holding it was found. For a task whose phase exists
            // but whose project row is missing, the project id is still the one the phase names,
            // while the client id stays 0.
            if (!rs[taJoinedPhaseID].IsNull()) project = find_sql::Id(rs, taProjectID);
            if (!rs[taJoinedProjectID].IsNull()) client = find_sql::Id(rs, taClientID);
            phase_name = Text(rs, taPhaseName);
            project_name = Text(rs, taProjectName);
            client_name = Text(rs, taClientName);
            // Only the parent modes convert the budget time to hours and minutes; global tasks
            // pass on the stored text.
            budget_time = find_sql::Hours_Minutes(rs, taBudgetTime);
        }
        // The parent ids go in as client, project, phase and then task, the reverse of the join
        // order. The task id as text is the collection key.
        tasks->Add(client, vb::Variant(project), phase, id, client_name, project_name, phase_name, Text(rs, taName),
                   Text(rs, taStopIndicator), Text(rs, taGlobal), Text(rs, taActive), Text(rs, taDescription),
                   Text(rs, taNote), Text(rs, taOvertimeCostCode), Text(rs, taOvertimeChargeCode),
                   Text(rs, taStandardCostCode), Text(rs, taStandardChargeCode), budget_time,
                   find_sql::Number(rs, taBudgetCost), find_sql::Number(rs, taBudgetCharge),
                   Text(rs, taBudgetStopIndicator), Text(rs, taBudgetStopDate),
                   static_cast<std::int16_t>(find_sql::Whole_Number(rs, taComplete)), Text(rs, taCompleteDate),
                   std::to_string(id));
    }
    return tasks;
}

}  // namespace

// With Required, tasks are returned only when the whole chain up to the client exists, so an
// unknown phase id or one without a project gives an empty collection.
std::shared_ptr<colTasks> clsFindComponent::Get_TasksFull_By_PhaseID_TaskName(long plngPhaseId,
                                                                               const std::string& pstrTaskName,
                                                                               bool pblnActiveOnly) {
    return vb::Trap(At("Get_TasksFull_By_PhaseID_TaskName"), [&] {
        return Tasks_Of(find_sql::Open(Tasks_Full(Task_Parents::Required, &plngPhaseId, pstrTaskName, pblnActiveOnly,
                                                  false)),
                        Task_Parents::Required);
    });
}

// No phase is passed, so tasks of all phases are searched, and tasks with missing parents are
// kept. pblnGlobalOnly narrows by the Global flag but, unlike Get_Global_TasksFull_By_TaskName,
// still reports the parents and sorts by name.
std::shared_ptr<colTasks> clsFindComponent::Get_TasksFull_By_TaskName(const std::string& pstrTaskName,
                                                                       bool pblnActiveOnly, bool pblnGlobalOnly) {
    return vb::Trap(At("Get_TasksFull_By_TaskName"), [&] {
        return Tasks_Of(find_sql::Open(Tasks_Full(Task_Parents::Looked_Up, nullptr, pstrTaskName, pblnActiveOnly,
                                                  pblnGlobalOnly)),
                        Task_Parents::Looked_Up);
    });
}

// Reads tblTasks alone, so it can list a task that Get_TasksFull_By_PhaseID_TaskName leaves out
// because a parent row is missing.
std::shared_ptr<colItems> clsFindComponent::Get_Tasks_By_PhaseID_TaskName(long plngPhaseId,
                                                                           const std::string& pstrTaskName,
                                                                           bool pblnActiveOnly) {
    return vb::Trap(At("Get_Tasks_By_PhaseID_TaskName"), [&] {
        return Items_Of(find_sql::Open(
            Light_List("TaskID", "TaskName", "tblTasks", "PhaseId = ", &plngPhaseId, pstrTaskName, pblnActiveOnly)));
    });
}

// Both the active flag and the name are tested on the phase itself, and its tasks play no part,
// unlike in Get_Phases_By_ProjectID_TaskName.
std::shared_ptr<colItems> clsFindComponent::Get_Phases_By_ProjectID_PhaseName(long plngProjectID,
                                                                               const std::string& pstrPhaseName,
                                                                               bool pblnActiveOnly) {
    return vb::Trap(At("Get_Phases_By_ProjectID_PhaseName"), [&] {
        return Items_Of(find_sql::Open(Light_List("PhaseID", "PhaseName", "tblPhases", "ProjectID = ", &plngProjectID,
                                                  pstrPhaseName, pblnActiveOnly)));
    });
}

// The condition needs no number, so the scope is null; global phases are found whatever project
// they carry.
std::shared_ptr<colItems> clsFindComponent::Get_Phases_Global(const std::string& pstrPhaseName, bool pblnActiveOnly) {
    return vb::Trap(At("Get_Phases_Global"), [&] {
        return Items_Of(find_sql::Open(Light_List("PhaseID", "PhaseName", "tblPhases", "Global = '1'", nullptr,
                                                  pstrPhaseName, pblnActiveOnly)));
    });
}

// The inner project join means that phases pointing to a project id without a row are not
// returned, even though the id itself would match.
std::shared_ptr<colPhases> clsFindComponent::Get_PhasesFull_By_ProjectID_PhaseName(long plngProjectID,
                                                                                    const std::string& pstrPhaseName,
                                                                                    bool pblnActiveOnly) {
    return vb::Trap(At("Get_PhasesFull_By_ProjectID_PhaseName"), [&] {
        return Phases_Of(find_sql::Open(Phases_Full(Phase_Parents::Project_Required, "ph.ProjectID = ",
                                                    &plngProjectID, pstrPhaseName, pblnActiveOnly)),
                         Phase_Parents::Project_Required);
    });
}

std::shared_ptr<colPhases> clsFindComponent::Get_PhasesFull_By_PhaseName(const std::string& pstrPhaseName,
                                                                          bool pblnActiveOnly) {
    return vb::Trap(At("Get_PhasesFull_By_PhaseName"), [&] {
        // "1 = 1" is a condition that always holds: the builder adds " AND " after whatever it is
        // given, so an empty text would break the statement.
        return Phases_Of(
            find_sql::Open(Phases_Full(Phase_Parents::Looked_Up, "1 = 1", nullptr, pstrPhaseName, pblnActiveOnly)),
            Phase_Parents::Looked_Up);
    });
}

// The outer joins keep global phases that belong to no project. The records come unsorted, with
// client 0, the client name "Not Applicable" and the budget time as stored.
std::shared_ptr<colPhases> clsFindComponent::Get_Global_PhasesFull_By_PhaseName(const std::string& pstrPhaseName,
                                                                                 bool pblnActiveOnly) {
    return vb::Trap(At("Get_Global_PhasesFull_By_PhaseName"), [&] {
        return Phases_Of(find_sql::Open(Phases_Full(Phase_Parents::Not_Applicable, "ph.Global = '1'", nullptr,
                                                    pstrPhaseName, pblnActiveOnly)),
                         Phase_Parents::Not_Applicable);
    });
}

// The global test is fixed to true here, so the Not_Applicable mode is only ever used on rows
// flagged global.
std::shared_ptr<colTasks> clsFindComponent::Get_Global_TasksFull_By_TaskName(const std::string& pstrTaskName,
                                                                              bool pblnActiveOnly) {
    return vb::Trap(At("Get_Global_TasksFull_By_TaskName"), [&] {
        return Tasks_Of(find_sql::Open(Tasks_Full(Task_Parents::Not_Applicable, nullptr, pstrTaskName,
                                                  pblnActiveOnly, true)),
                        Task_Parents::Not_Applicable);
    });
}

// Tests names of tasks but returns phases; pass phase 0 to look through the whole project.
std::shared_ptr<colItems> clsFindComponent::Get_Phases_By_ProjectID_TaskName(long plngProjectID, long plngPhaseId,
                                                                              const std::string& pstrTaskName,
                                                                              bool pblnActiveOnly) {
    return vb::Trap(At("Get_Phases_By_ProjectID_TaskName"), [&] {
        return Items_Of(
            find_sql::Open(Phases_By_Task_Name(plngProjectID, plngPhaseId, pstrTaskName, pblnActiveOnly, false)));
    });
}

std::shared_ptr<colItems> clsFindComponent::Get_Phases_Global_By_ProjectID_TaskName(long plngProjectID,
                                                                                     long plngPhaseId,
                                                                                     const std::string& pstrTaskName,
                                                                                     bool pblnActiveOnly) {
    // "Global" applies to the tasks: a phase needs a matching task flagged global, while the
    // phase's own Global flag is not tested.
    return vb::Trap(At("Get_Phases_Global_By_ProjectID_TaskName"), [&] {
        return Items_Of(
            find_sql::Open(Phases_By_Task_Name(plngProjectID, plngPhaseId, pstrTaskName, pblnActiveOnly, true)));
    });
}
