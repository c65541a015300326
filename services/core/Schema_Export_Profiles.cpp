// The export profiles every database carries: the time booked, expense
// claims and the project hierarchy, written as the export wizard reads a
// profile.  Each is plain SQL that both engines run as it stands; a date
// column comes back under "qxdt_" and its own name.  A user exports only
// rows on the client/project pairs the user is granted and, where a
// resource is named, of the resources the user acts for (assigned directly
// or through the resource's group); "{USERID}" is the user's id.
#include <string>
#include <vector>

#include "services/core/Schema_Core.h"

namespace {

// The client/project pair of `row` is one the user may see.
std::string Pair_Permitted(const std::string& client, const std::string& project) {
    return "EXISTS (SELECT 1 FROM tblUserProjClientPermissions UP WHERE UP.UserId = {USERID} AND UP.ClientID = " +
           client + " AND UP.ProjectId = " + project + ")";
}

// The resource is one the user acts for.
std::string Resource_Permitted(const std::string& resource) {
    return "(EXISTS (SELECT 1 FROM tblUserResources UR WHERE UR.UserId = {USERID} AND UR.ResourceId = " + resource +
           ") OR EXISTS (SELECT 1 FROM tblUserResourceGroups UG WHERE UG.UserId = {USERID} AND UG.GroupId = "
           "tblResources.ResourceGroupId))";
}

// A claim's state by the names the claim lists use.
std::string State_Name(const std::string& column) {
    return "CASE " + column +
           " WHEN 0 THEN 'Open' WHEN 1 THEN 'With Signoff 1' WHEN 2 THEN 'With Signoff 2' WHEN 3 THEN "
           "'With Signoff 3' WHEN 4 THEN 'With Signoff 4' WHEN 5 THEN 'Approved' WHEN 6 THEN 'Rejected' END";
}

struct Profile {
    long id;
    const char* description;
    std::string select;
    std::string from;
    std::string where;
    std::string order;
    // The columns the wizard's filters compare, "" for a filter not offered.
    const char* resource;
    const char* client;
    const char* project;
    const char* phase;
    const char* task;
    const char* date;
};

std::vector<Profile> Profiles() {
    const std::string time = "tblTimesheetData.";
    const std::string claim = "tblExpenses.";
    return {
        {1, "Time Booked",
         "tblResources.ResourceName AS Resource, tblClients.ClientName AS Client, tblProjects.ProjectName AS "
         "Project, tblPhases.PhaseName AS Phase, tblTasks.TaskName AS Task, tblTimesheetData.WorkDate AS "
         "qxdt_WorkDate, tblTimesheetData.TimeInMins AS Minutes, tblTimesheetData.CurrentCharge AS Charge, "
         "tblTimesheetData.CurrentCost AS Cost, tblTimesheetData.Description AS Description",
         "((((tblTimesheetData LEFT JOIN tblResources ON tblResources.ResourceId = tblTimesheetData.ResourceID) "
         "LEFT JOIN tblClients ON tblClients.ClientID = tblTimesheetData.ClientID) "
         "LEFT JOIN tblProjects ON tblProjects.ProjectID = tblTimesheetData.ProjectID) "
         "LEFT JOIN tblPhases ON tblPhases.PhaseID = tblTimesheetData.PhaseID) "
         "LEFT JOIN tblTasks ON tblTasks.TaskID = tblTimesheetData.TaskID",
         Pair_Permitted(time + "ClientID", time + "ProjectID") + " AND " + Resource_Permitted(time + "ResourceID"),
         "tblTimesheetData.WorkDate, tblResources.ResourceName", "tblTimesheetData.ResourceID",
         "tblTimesheetData.ClientID", "tblTimesheetData.ProjectID", "tblTimesheetData.PhaseID",
         "tblTimesheetData.TaskID", "tblTimesheetData.WorkDate"},
        {2, "Expense Claims",
         "tblResources.ResourceName AS Resource, tblExpenses.ExpDate AS qxdt_ExpDate, tblClients.ClientName AS "
         "Client, tblProjects.ProjectName AS Project, tblExpenseCategory.Name AS Category, tblExpenses.Description "
         "AS Description, tblExpenses.Amount AS Amount, tblExpenses.TaxAmount AS Tax, tblExpenses.ExpenseValue AS "
         "ExpenseValue, " + State_Name(claim + "StatusID") + " AS State",
         "(((tblExpenses LEFT JOIN tblResources ON tblResources.ResourceId = tblExpenses.ResourceID) "
         "LEFT JOIN tblClients ON tblClients.ClientID = tblExpenses.ClientId) "
         "LEFT JOIN tblProjects ON tblProjects.ProjectID = tblExpenses.ProjectId) "
         "LEFT JOIN tblExpenseCategory ON tblExpenseCategory.CategoryId = tblExpenses.ExpenseCategoryID",
         Pair_Permitted(claim + "ClientId", claim + "ProjectId") + " AND " + Resource_Permitted(claim + "ResourceID"),
         "tblExpenses.ExpDate, tblResources.ResourceName", "tblExpenses.ResourceID", "tblExpenses.ClientId",
         "tblExpenses.ProjectId", "tblExpenses.PhaseId", "tblExpenses.TaskId", "tblExpenses.ExpDate"},
        // A line per task of each project's own phases; a phase without
        // tasks and a project without phases still have their line.
        {3, "Project Hierarchy",
         "tblClients.ClientName AS Client, tblProjects.ProjectName AS Project, tblPhases.PhaseName AS Phase, "
         "tblTasks.TaskName AS Task, tblProjects.Active AS ProjectActive, tblTasks.Active AS TaskActive",
         "((tblClients INNER JOIN tblProjects ON tblProjects.ClientID = tblClients.ClientID) "
         "LEFT JOIN tblPhases ON tblPhases.ProjectID = tblProjects.ProjectID) "
         "LEFT JOIN tblTasks ON tblTasks.PhaseId = tblPhases.PhaseID",
         Pair_Permitted("tblProjects.ClientID", "tblProjects.ProjectID"),
         "tblClients.ClientName, tblProjects.ProjectName, tblPhases.PhaseName, tblTasks.TaskName", "",
         "tblClients.ClientID", "tblProjects.ProjectID", "tblPhases.PhaseID", "tblTasks.TaskID", ""},
    };
}

}  // namespace

void Describe_Export_Profiles(hvdb::Schema& schema) {
    for (const Profile& p : Profiles())
        schema.Add_Seed({.table = "tblExportProfiles",
                         .values = {{"ProfileID", vb::Variant(p.id)},
                                    {"Description", vb::Variant(std::string(p.description))},
                                    {"SQL_SELECT", vb::Variant(p.select)},
                                    {"SQL_FROM", vb::Variant(p.from)},
                                    {"SQL_WHERE", vb::Variant(p.where)},
                                    {"SQL_ORDER", vb::Variant(p.order)},
                                    {"ResourceID_Field_Source", vb::Variant(std::string(p.resource))},
                                    {"ClientID_Field_Source", vb::Variant(std::string(p.client))},
                                    {"ProjectID_Field_Source", vb::Variant(std::string(p.project))},
                                    {"PhaseID_Field_Source", vb::Variant(std::string(p.phase))},
                                    {"TaskID_Field_Source", vb::Variant(std::string(p.task))},
                                    {"Date_Field_Source", vb::Variant(std::string(p.date))}}});
}
