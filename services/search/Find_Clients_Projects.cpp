// clsFindComponent: clients and projects found by their own names, or as
// the owners of projects, phases and tasks of a matching name.  Light items
// for the search window's tree, full records for its lists; the members
// that offer it hand their result to the permission filters afterwards.
#include <string>

#include "ado/Dialect.h"
#include "services/core/General.h"
#include "services/search/Find_Sql.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using find_sql::At;
using find_sql::Name_Like;
using find_sql::Text;

namespace {

// ---- light items ------------------------------------------------------------

// Key, Value and Active from the first three columns of the row, the
// description from `desc` (-1: empty text); keyed by the id's text when
// the list can be filtered.
void Add_Item(colItems& items, const ado::Recordset& rs, int desc, bool keyed) {
    // Made once and shared by the rows of a list without a description column. It holds a text of
    // no length, so such an item's description reads as "".
    static const vb::Variant empty{std::string()};
    // The key below is a view of this variant's own text, so `id` must live until Add returns.
    const vb::Variant id(Text(rs, 0));
    // One holder for each column, because C++ does not fix the order in which the arguments of Add
    // are evaluated.
    vb::Variant name, active, description;
    items.Add(id, find_sql::Text_Variant(rs, 1, name), find_sql::Text_Variant(rs, 2, active),
              desc < 0 ? empty : find_sql::Text_Variant(rs, desc, description),
              keyed ? std::string_view(id.String()) : std::string_view());
}

// Expects the id, name and flag as columns 0 to 2 of the statement. An empty result gives an empty
// list, never null. With `keyed` the ids must be distinct in the result, since a second row with
// the same id would raise the duplicate key error.
std::shared_ptr<colItems> Items_Of(ado::Recordset rs, int desc, bool keyed) {
    auto items = std::make_shared<colItems>();
    for (; !rs.EOF_(); rs.MoveNext()) Add_Item(*items, rs, desc, keyed);
    return items;
}

// ---- full records -------------------------------------------------------------

enum Client_Column {
    // The values are column positions and must keep the order of the list in Client_Columns: clID
    // is 0, clActive 10 and clBudgetStopDate 19. A name added to one and not at the same place in
    // the other makes the later fields read the wrong column, mostly without an error.
    clID, clName, clAddress, clPostCode, clTelNo, clFaxNo, clEmail, clContactName, clContactTelNo,
    clContactEmail, clActive, clStandardCostCode, clStandardChargeCode, clOvertimeCostCode,
    clOvertimeChargeCode, clBudgetTime, clBudgetCost, clBudgetCharge, clBudgetStopIndicator, clBudgetStopDate,
};

const std::string& Client_Columns() {
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string list = find_sql::Select_List(
        {"ClientID", "ClientName", "ClientAddress", "PostCode", "TelNo", "FaxNo", "Email", "ContactName",
         "ContactTelNo", "ContactEmail", "Active", "StandardCostCode", "StandardChargeCode", "OvertimeCostCode",
         "OvertimeChargeCode", "BudgetTime", "BudgetCost", "BudgetCharge", "BudgetStopIndicator", "BudgetStopDate"});
    return list;
}

void Add_Client(colClients& clients, const ado::Recordset& rs) {
    // Used twice, as the record's id and as its key. The arguments below follow the order of Add,
    // not that of the columns: the stop indicator comes first, and the overtime codes come before
    // the standard ones.
    const std::string id = Text(rs, clID);
    // The budget time travels as the stored minutes: colClients makes the
    // long of it (a Null budget cannot be converted and fails the search).
    clients.Add(Text(rs, clBudgetStopIndicator), find_sql::Number(rs, clBudgetCost),
                find_sql::Number(rs, clBudgetCharge), Text(rs, clBudgetTime), Text(rs, clName), vb::Variant(id),
                Text(rs, clAddress), Text(rs, clPostCode), Text(rs, clTelNo), Text(rs, clFaxNo), Text(rs, clEmail),
                Text(rs, clContactName), Text(rs, clContactTelNo), Text(rs, clContactEmail), Text(rs, clActive),
                Text(rs, clOvertimeCostCode), Text(rs, clOvertimeChargeCode), Text(rs, clStandardCostCode),
                Text(rs, clStandardChargeCode), Text(rs, clBudgetStopDate), id);
}

enum Project_Column {
    // Positions again, here for Project_Columns. The client's name is last, at 16, because it is
    // appended after the 16 columns of the project itself.
    prID, prClientID, prName, prDescription, prNote, prIncExpense, prActive, prOvertimeCostCode,
    prOvertimeChargeCode, prStandardCostCode, prStandardChargeCode, prBudgetTime, prBudgetCost, prBudgetCharge,
    prBudgetStopIndicator, prBudgetStopDate, prClientName,
};

// The project row joined to its client (p and c).
const std::string& Project_Columns() {
    // The prefix is needed because both joined tables have columns such as ClientID and Active,
    // which would be ambiguous without it. The client's name is added by hand, as Select_List puts
    // the one prefix before its whole list.
    static const std::string list =
        find_sql::Select_List({"ProjectID", "ClientID", "ProjectName", "Description", "QXNote",
                               "IncludeExpenseInBudgetCalc", "Active", "OvertimeCostCode", "OvertimeChargeCode",
                               "StandardCostCode", "StandardChargeCode", "BudgetTime", "BudgetCost", "BudgetCharge",
                               "BudgetStopIndicator", "BudgetStopDate"},
                              "p.") +
        ", c.ClientName";
    return list;
}

// What a found project's row in a list shows (Project_Row), and no more:
// a note or a code read for every one of 20,000 rows is only dropped.
enum Listed_Project_Column {
    // A numbering of its own, which fits only Listed_Project_Columns. The flag is at 4 here but at
    // 6 in Project_Column, so a pr name used on this shorter list would read another column.
    lpID, lpClientID, lpName, lpDescription, lpActive, lpBudgetTime, lpBudgetCost, lpBudgetCharge, lpClientName,
};

const std::string& Listed_Project_Columns() {
    static const std::string list =
        find_sql::Select_List({"ProjectID", "ClientID", "ProjectName", "Description", "Active", "BudgetTime",
                               "BudgetCost", "BudgetCharge"},
                              "p.") +
        ", c.ClientName";
    return list;
}

void Add_Project(colProjects& projects, const ado::Recordset& rs) {
    // Built in place: each text is read once into the record, not copied
    // through Add's arguments.  Keyed by the id's text, as Add would be.
    auto project = std::make_shared<clsProject>();
    // Has to be filled before AddObject below, which takes the key from it.
    project->ProjectID = find_sql::Id(rs, prID);
    project->ClientID = find_sql::Id(rs, prClientID);
    project->ProjectName = Text(rs, prName);
    project->ClientName = Text(rs, prClientName);
    project->Description = Text(rs, prDescription);
    project->Note = Text(rs, prNote);
    project->IncExpenseInBudgCalc = Text(rs, prIncExpense);
    project->Active = Text(rs, prActive);
    project->OvertimeCostCode = Text(rs, prOvertimeCostCode);
    project->OvertimeChargeCode = Text(rs, prOvertimeChargeCode);
    project->StandardCostCode = Text(rs, prStandardCostCode);
    project->StandardChargeCode = Text(rs, prStandardChargeCode);
    // A project's budget time is kept as text in hours and minutes, unlike a client's, which is a
    // number of minutes.
    project->BudgetTime = find_sql::Hours_Minutes(rs, prBudgetTime);
    project->BudgetCost = find_sql::Number(rs, prBudgetCost);
    project->BudgetCharge = find_sql::Number(rs, prBudgetCharge);
    project->BudgetStopIndicator = Text(rs, prBudgetStopIndicator);
    project->Budget_StopDate = Text(rs, prBudgetStopDate);
    // The record goes in last, so a column that fails to convert leaves no half-filled project in
    // the list.
    projects.AddObject(project);
}

// ---- statements -----------------------------------------------------------------

// The clients of tblClients by their own name ("" lists every one).
ado::SqlText Clients_By_Name(const std::string& columns, const std::string& text, bool active_only,
                             const ado::SqlText* permitted = nullptr) {
    ado::SqlText sql;
    // The condition that is true for any row lets the later ones each start with AND, whichever of
    // them are present.
    sql << "SELECT " << columns << " FROM tblClients WHERE 1 = 1";
    if (!text.empty()) {
        sql << " AND ";
        find_sql::Name_Like_Of(sql, "tblClients", "ClientName", text);
    }
    // The flag is compared as the text '1'. Any other value, Null included, counts as inactive.
    if (active_only) sql << " AND Active = '1'";
    // `permitted` reads the ids of the clients the searcher may see.
    if (permitted) sql << " AND ClientID IN (" << *permitted << ")";
    sql << " ORDER BY ClientName";
    return sql;
}

// The projects, each with its client, as `columns` of them (the full
// records' or a list's), by name unless `ordered` is false; the client's
// own flag is never tested.
ado::SqlText Projects_Full(const long* client_id, const std::string& text, bool name_condition, bool active_only,
                           const std::string& columns = Project_Columns(), bool ordered = true) {
    ado::SqlText sql;
    // The inner join drops a project whose client has no row.
    sql << "SELECT " << columns
        << " FROM tblProjects p INNER JOIN tblClients c ON c.ClientID = p.ClientID WHERE 1 = 1";
    // A null pointer means projects of any client. A pointer to 0 is still a condition and looks
    // for client 0, so callers for whom 0 means every client must pass null.
    if (client_id) {
        sql << " AND p.ClientID = ";
        sql.Long(*client_id);
    }
    // Kept apart from the text itself, so that a caller can leave the name test out for a star.
    // With the flag set, the test is added even when the text is empty.
    if (name_condition) {
        sql << " AND ";
        find_sql::Name_Like_Of(sql, "tblProjects", "p.ProjectName", text);
    }
    if (active_only) sql << " AND p.Active = '1'";
    if (ordered) sql << " ORDER BY p.ProjectName";
    return sql;
}

// The clients owning at least one real row of a matching name at the level
// `joins` ends in; `scope` (when not 0) is the parent id column that must
// equal it.  Each client once, by name.
ado::SqlText Clients_Owning(const char* joins, const char* name_table, const char* name_column, const char* active_test,
                            const char* scope_column, long scope, const std::string& text, bool active_only,
                            long client_id = 0, const ado::SqlText* permitted = nullptr) {
    // EXISTS rather than IN: the engine walks the clients in name order
    // (the name's index) and stops looking at a client's rows at its first
    // match, instead of collecting ids and then sorting every client found.
    ado::SqlText sql;
    // `joins` must bring in tblProjects under the alias p, since p.ClientID ties the inner query
    // to the client being looked at. For phases the inner part reads from tblPhases ph joined to
    // tblProjects p, and one matching phase is enough to keep the client.
    sql << "SELECT c.ClientID, c.ClientName, c.Active FROM tblClients c WHERE EXISTS (SELECT 1 " << joins
        << " WHERE p.ClientID = c.ClientID AND ";
    find_sql::Name_Like_Of(sql, name_table, name_column, text);
    // The test names the flags of the whole chain. A matching active task below an inactive phase
    // or project therefore does not count.
    if (active_only) sql << " AND " << active_test;
    // Without a scope the column name is not used, so the project level can pass an empty one.
    if (scope != 0) {
        sql << " AND " << scope_column << " = ";
        sql.Long(scope);
    }
    // Closes the inner query. What follows applies to the client's own row and not to the rows it
    // owns.
    sql << ")";
    if (active_only) sql << " AND c.Active = '1'";
    // Narrows the outer query to one client. The project level uses this, as its parent is the
    // client itself.
    if (client_id != 0) {
        sql << " AND c.ClientID = ";
        sql.Long(client_id);
    }
    // Only the permitted clients are looked at, not every client's rows
    // before the filter drops most of them.
    if (permitted) sql << " AND c.ClientID IN (" << *permitted << ")";
    sql << " ORDER BY c.ClientName";
    return sql;
}

}  // namespace

// ---- projects -------------------------------------------------------------------

std::shared_ptr<colItems> clsFindComponent::Get_Projects_By_ClientID_ProjectName(
    long plngID, long plngClientId, const std::string& pstrProjectName, bool pblnActiveOnly,
    bool pblnFilterByPermissions, PermissionType PermissionType) {
    return vb::Trap(At("Get_Projects_By_ClientID_ProjectName"), [&] {
        ado::SqlText sql;
        // The note is column 3 and becomes the item's description.
        sql << "SELECT ProjectID, ProjectName, Active, QXNote FROM tblProjects WHERE ClientID = ";
        sql.Long(plngClientId) << " AND ";
        // Added whatever the text is, whereas Get_Projects leaves the name test out for an empty
        // search.
        find_sql::Name_Like_Of(sql, "tblProjects", "ProjectName", pstrProjectName);
        if (pblnActiveOnly) sql << " AND Active = '1'";
        sql << " ORDER BY ProjectName";
        auto projects = Items_Of(find_sql::Open(sql), 3, true);
        // The filter works on the list it is handed, and that same list is returned. The resource
        // id is used for nothing else here.
        if (pblnFilterByPermissions) Filter_Projects_By_Permissions(plngID, projects, PermissionType);
        return projects;
    });
}

std::shared_ptr<colItems> clsFindComponent::Get_Projects(bool pblnActiveOnly, const std::string& pstrSearch) {
    return vb::Trap(At("Get_Projects"), [&] {
        ado::SqlText sql;
        sql << "SELECT ProjectID, ProjectName, Active, QXNote FROM tblProjects WHERE 1 = 1";
        if (pblnActiveOnly) sql << " AND Active = '1'";
        if (!pstrSearch.empty()) {
            sql << " AND ";
            find_sql::Name_Like_Of(sql, "tblProjects", "ProjectName", pstrSearch);
        }
        sql << " ORDER BY ProjectName";
        // No permission filter follows, so the items get no key and can be reached only by
        // position.
        return Items_Of(find_sql::Open(sql), 3, false);
    });
}

std::shared_ptr<colItems> clsFindComponent::Get_All_Projects_Client_Order() {
    return vb::Trap(At("Get_All_Projects_Client_Order"), [&] {
        // The fourth column is the client's id here, so each item's description carries that id
        // and not a note. The order is by client alone, and the projects within one client come in
        // no fixed order.
        return Items_Of(find_sql::Open(ado::SqlText(
                            "SELECT ProjectID, ProjectName, Active, ClientID FROM tblProjects ORDER BY ClientID")),
                        3, false);
    });
}

std::shared_ptr<colProjects> clsFindComponent::Get_ProjectsFull_By_ClientID_ProjectName(
    long plngResourceId, long plngClientId, const std::string& pstrProjectName, bool pblnActiveOnly,
    bool pblnFilterByPermissions) {
    return vb::Trap(At("Get_ProjectsFull_By_ClientID_ProjectName"), [&] {
        // The client is tested even when its id is 0. A star drops the name test, so a project
        // whose name is Null is listed as well.
        ado::Recordset rs = find_sql::Open(
            Projects_Full(&plngClientId, pstrProjectName, !find_sql::Is_Star(pstrProjectName), pblnActiveOnly));
        auto projects = std::make_shared<colProjects>();
        for (; !rs.EOF_(); rs.MoveNext()) Add_Project(*projects, rs);
        if (pblnFilterByPermissions) Filter_ProjectsFull_By_Permissions(plngResourceId, projects);
        return projects;
    });
}

std::shared_ptr<colProjects> clsFindComponent::Get_ProjectsFull_By_ProjectName(long plngResourceId,
                                                                                const std::string& pstrProjectName,
                                                                                bool pblnActiveOnly,
                                                                                bool pblnFilterByPermissions) {
    return vb::Trap(At("Get_ProjectsFull_By_ProjectName"), [&] {
        // No client condition, and the name test stays in place for a star too, unlike in the
        // search by client.
        ado::Recordset rs = find_sql::Open(Projects_Full(nullptr, pstrProjectName, true, pblnActiveOnly));
        auto projects = std::make_shared<colProjects>();
        for (; !rs.EOF_(); rs.MoveNext()) Add_Project(*projects, rs);
        // Runs after the whole result has been read into records, so the cost of a filtered search
        // follows the number of matches and not the number of permitted projects.
        if (pblnFilterByPermissions) Filter_ProjectsFull_By_Permissions(plngResourceId, projects);
        return projects;
    });
}

clsFindComponent::Project_Row clsFindComponent::Project_Row::Of(const clsProject& project) {
    // Takes over only what a list row shows. The note and the codes of the full record are left
    // behind.
    Project_Row row;
    row.ProjectID = project.ProjectID;
    row.ClientID = project.ClientID;
    row.ProjectName = project.ProjectName;
    row.Description = project.Description;
    row.ClientName = project.ClientName;
    row.BudgetTime = project.BudgetTime;
    row.BudgetCost = project.BudgetCost;
    row.BudgetCharge = project.BudgetCharge;
    // Only "1" is active. An empty text gives false, just as "0" does.
    row.Active = project.Active == "1";
    return row;
}

void clsFindComponent::Visit_ProjectsFull(long plngResourceId, long plngClientId, const std::string& pstrProjectName,
                                          bool pblnActiveOnly, bool pblnFilterByPermissions,
                                          const std::function<void(const Project_Row&)>& visit) {
    // The permission filter works on the records (and hands them on in its
    // own order): filtered, the rows are the records'.
    if (pblnFilterByPermissions) {
        // Client 0 stands for every client and picks the search by name alone. The unfiltered path
        // below makes the same choice, and the two must stay in step.
        auto projects = plngClientId != 0
                            ? Get_ProjectsFull_By_ClientID_ProjectName(plngResourceId, plngClientId, pstrProjectName,
                                                                       pblnActiveOnly, true)
                            : Get_ProjectsFull_By_ProjectName(plngResourceId, pstrProjectName, pblnActiveOnly, true);
        for (const auto& project : *projects) visit(Project_Row::Of(*project));
        // The members called above have their own Trap, so this path needs none.
        return;
    }
    // Errors carry the name of the member that would have built the full records, so a failed
    // search reports the same place with or without the filter.
    const char* location =
        plngClientId != 0 ? "Get_ProjectsFull_By_ClientID_ProjectName" : "Get_ProjectsFull_By_ProjectName";
    vb::Trap(At(location), [&] {
        const std::string& columns = Listed_Project_Columns();
        // When the dialect answers false, the statement has no ORDER BY and the rows reach `visit`
        // in whatever order the engine gives them. A visitor must not count on name order.
        const bool ordered = ado::Dialect(General::Database_Kind()).Orders_Texts_As_Lists();
        ado::Recordset rs = find_sql::Open(
            plngClientId != 0
                ? Projects_Full(&plngClientId, pstrProjectName, !find_sql::Is_Star(pstrProjectName), pblnActiveOnly,
                                columns, ordered)
                : Projects_Full(nullptr, pstrProjectName, true, pblnActiveOnly, columns, ordered));
        // Read in the record's order, so a cell that fails fails as it would.
        Project_Row row;
        // The holders stand outside the loop, so they outlast each call of `visit` and their
        // memory can serve again for the next row.
        std::string name, client, description, active;
        for (; !rs.EOF_(); rs.MoveNext()) {
            // The lp positions fit because the statement was built with Listed_Project_Columns.
            row.ProjectID = find_sql::Id(rs, lpID);
            row.ClientID = find_sql::Id(rs, lpClientID);
            row.ProjectName = find_sql::Text_View(rs, lpName, name);
            row.ClientName = find_sql::Text_View(rs, lpClientName, client);
            row.Description = find_sql::Text_View(rs, lpDescription, description);
            row.Active = find_sql::Text_View(rs, lpActive, active) == "1";
            row.BudgetTime = find_sql::Hours_Minutes(rs, lpBudgetTime);
            row.BudgetCost = find_sql::Number(rs, lpBudgetCost);
            row.BudgetCharge = find_sql::Number(rs, lpBudgetCharge);
            // The same row object is filled again for the next record, so a visitor that wants to
            // keep it must copy it before returning.
            visit(row);
        }
    });
}

// A project pairs with each of its phases, or stays alone without one; a
// pairing without a phase name passes the name test, and one without a
// phase passes the active test on the phase.
std::shared_ptr<colItems> clsFindComponent::Get_Projects_By_ClientID_PhaseName(
    long plngID, long plngClientId, long plngProjectID, const std::string& pstrName, bool pblnActiveOnly,
    bool pblnFilterByPermissions, PermissionType PermissionType) {
    return vb::Trap(At("Get_Projects_By_ClientID_PhaseName"), [&] {
        ado::SqlText sql;
        // The join gives a project with three phases three times. DISTINCT brings that back to one
        // row, which the keyed list needs, as it would refuse the second. The left join keeps a
        // project without phases, with Nulls in the phase's columns.
        sql << "SELECT DISTINCT p.ProjectID, p.ProjectName, p.Active, p.QXNote FROM tblProjects p "
               "LEFT JOIN tblPhases ph ON ph.ProjectID = p.ProjectID WHERE p.ClientID = ";
        sql.Long(plngClientId);
        if (!find_sql::Is_Star(pstrName)) {
            // The brackets hold the OR together. Without them the Null test would stand apart from
            // the client condition and let in projects of other clients.
            sql << " AND (";
            Name_Like(sql, "ph.PhaseName", pstrName);
            sql << " OR ph.PhaseName IS NULL)";
        }
        // The phase's flag is Null when the project has no phase, and a plain test for '1' would
        // drop that project.
        if (pblnActiveOnly) sql << " AND p.Active = '1' AND (ph.Active = '1' OR ph.Active IS NULL)";
        // Tested on the phase's column and not on the project's. A Null never equals an id, so
        // with a project given, that project is found only if it has at least one phase.
        if (plngProjectID != 0) {
            sql << " AND ph.ProjectID = ";
            sql.Long(plngProjectID);
        }
        sql << " ORDER BY p.ProjectName";
        // Keyed, as the permission filter may follow.
        auto projects = Items_Of(find_sql::Open(sql), 3, true);
        if (pblnFilterByPermissions) Filter_Projects_By_Permissions(plngID, projects, PermissionType);
        return projects;
    });
}

// The same one level deeper: phase and task both may be missing.
std::shared_ptr<colItems> clsFindComponent::Get_Projects_By_ClientID_TaskName(
    long plngID, long plngClientId, long plngPhaseId, const std::string& pstrName, bool pblnActiveOnly,
    bool pblnFilterByPermissions, PermissionType PermissionType) {
    return vb::Trap(At("Get_Projects_By_ClientID_TaskName"), [&] {
        ado::SqlText sql;
        // A project appears once for each task, or once for each phase without tasks, before
        // DISTINCT folds the rows together. With two phases, one holding three tasks and one
        // holding none, the join gives four rows and the list gets one.
        sql << "SELECT DISTINCT p.ProjectID, p.ProjectName, p.Active, p.QXNote FROM tblProjects p "
               "LEFT JOIN tblPhases ph ON ph.ProjectID = p.ProjectID "
               "LEFT JOIN tblTasks t ON t.PhaseId = ph.PhaseID WHERE p.ClientID = ";
        sql.Long(plngClientId);
        if (!find_sql::Is_Star(pstrName)) {
            sql << " AND (";
            Name_Like(sql, "t.TaskName", pstrName);
            // Lets through a phase without tasks and a project without phases, since both leave
            // the task's name Null.
            sql << " OR t.TaskName IS NULL)";
        }
        // Each level below the project needs its own Null test, because the phase can be there
        // while the task is missing.
        if (pblnActiveOnly)
            sql << " AND p.Active = '1' AND (ph.Active = '1' OR ph.Active IS NULL)"
                   " AND (t.Active = '1' OR t.Active IS NULL)";
        // A project without phases has a Null here and falls out once a phase is given. A phase
        // without tasks still passes.
        if (plngPhaseId != 0) {
            sql << " AND ph.PhaseID = ";
            sql.Long(plngPhaseId);
        }
        sql << " ORDER BY p.ProjectName";
        auto projects = Items_Of(find_sql::Open(sql), 3, true);
        if (pblnFilterByPermissions) Filter_Projects_By_Permissions(plngID, projects, PermissionType);
        return projects;
    });
}

// ---- clients ----------------------------------------------------------------------

std::shared_ptr<colClients> clsFindComponent::Get_ClientsFull_By_Name(long plngID, bool pblnActiveOnly,
                                                                      bool pblnFilterByPermissions,
                                                                      const std::string& pstrSearch,
                                                                      PermissionType PermissionType) {
    return vb::Trap(At("Get_ClientsFull_By_Name"), [&] {
        // Filtered, the same members as filtering the whole list
        // afterwards, in the same order: only the permitted clients are read.
        ado::Recordset rs = find_sql::Open_Clients(
            pblnFilterByPermissions, "Filter_ClientsFull_By_Permissions", plngID, PermissionType,
            [&] { return Get_ResourceGroupId_From_ResourceID(plngID); },
            [&](const ado::SqlText* permitted) {
                // Called with the statement that reads the permitted ids, or with null when there
                // is nothing to narrow. Null leaves out the condition on ClientID.
                return Clients_By_Name(Client_Columns(), pstrSearch, pblnActiveOnly, permitted);
            });
        auto clients = std::make_shared<colClients>();
        // Open_Clients has already applied the permissions in the statement, so no filter call
        // follows, unlike in the project searches.
        for (; !rs.EOF_(); rs.MoveNext()) Add_Client(*clients, rs);
        return clients;
    });
}

std::shared_ptr<colItems> clsFindComponent::Get_Clients_By_Name(long plngID, bool pblnActiveOnly,
                                                                bool pblnFilterByPermissions,
                                                                const std::string& pstrSearch,
                                                                PermissionType PermissionType) {
    return vb::Trap(At("Get_Clients_By_Name"), [&] {
        // As Get_ClientsFull_By_Name: filtered, only the permitted clients are read.
        return Items_Of(find_sql::Open_Clients(
                            pblnFilterByPermissions, "Filter_Clients_By_Permissions", plngID, PermissionType,
                            [&] { return Get_ResourceGroupId_From_ResourceID(plngID); },
                            [&](const ado::SqlText* permitted) {
                                // Exactly the three columns that Items_Of expects. The -1 below
                                // says that there is no description column, so column 3 is never
                                // asked for.
                                return Clients_By_Name("ClientID, ClientName, Active", pstrSearch, pblnActiveOnly,
                                                       permitted);
                            }),
                        -1, true);
    });
}

namespace {

// The statement each level's client search runs.
// `permitted`, when given, reads the ids of the clients the searcher may see.
ado::SqlText Clients_Owning(clsFindComponent::Owned_Level level, long scope, const std::string& text,
                            bool active_only, const ado::SqlText* permitted = nullptr) {
    // Turns the level into the joins, columns and active tests of the general statement above.
    switch (level) {
        case clsFindComponent::Owned_Level::Projects:
            // The scope of this level is a client id, so it goes in as `client_id` and the scope
            // column stays empty with 0. Get_Clients_By_ProjectName for client 5 thus adds
            // c.ClientID = 5 to the outer query.
            return Clients_Owning("FROM tblProjects p", "tblProjects", "p.ProjectName", "p.Active = '1'", "", 0, text, active_only,
                                  scope, permitted);
        case clsFindComponent::Owned_Level::Phases:
            // The phase's row does not serve to reach the client, so the project is joined in for
            // its ClientID. The scope is the project that the phase belongs to.
            return Clients_Owning("FROM tblPhases ph INNER JOIN tblProjects p ON p.ProjectID = ph.ProjectID",
                                  "tblPhases", "ph.PhaseName", "p.Active = '1' AND ph.Active = '1'", "ph.ProjectID", scope, text,
                                  active_only, 0, permitted);
        case clsFindComponent::Owned_Level::Tasks:
            // Tasks are handled after the switch, so the function returns a statement on every
            // path.
            break;
    }
    // The longest chain, from task to phase to project. The inner joins drop a task whose phase or
    // project has no row, and the scope is the phase.
    return Clients_Owning("FROM tblTasks t INNER JOIN tblPhases ph ON ph.PhaseID = t.PhaseId "
                          "INNER JOIN tblProjects p ON p.ProjectID = ph.ProjectID",
                          "tblTasks", "t.TaskName", "p.Active = '1' AND ph.Active = '1' AND t.Active = '1'", "t.PhaseId", scope,
                          text, active_only, 0, permitted);
}

// Gives the name under which an error is reported. The three public searches share one body, so
// the name has to come from the level.
const char* Clients_Owning_Member(clsFindComponent::Owned_Level level) {
    switch (level) {
        case clsFindComponent::Owned_Level::Projects: return "Get_Clients_By_ProjectName";
        case clsFindComponent::Owned_Level::Phases: return "Get_Clients_By_PhaseName";
        case clsFindComponent::Owned_Level::Tasks: break;
    }
    return "Get_Clients_By_TaskName";
}

}  // namespace

std::shared_ptr<colItems> clsFindComponent::Clients_Owning_Items(Owned_Level level, long scope,
                                                                 long plngResourceId, const std::string& pstrName,
                                                                 bool pblnFilterByPermissions, bool pblnActiveOnly,
                                                                 PermissionType PermissionType) {
    // The one body behind the three searches below, which differ only in the level and in what
    // their scope id means.
    return vb::Trap(At(Clients_Owning_Member(level)), [&] {
        // Filtered, the same members as filtering the whole list
        // afterwards, in the same order.
        return Items_Of(find_sql::Open_Clients(
                            pblnFilterByPermissions, "Filter_Clients_By_Permissions", plngResourceId, PermissionType,
                            [&] { return Get_ResourceGroupId_From_ResourceID(plngResourceId); },
                            [&](const ado::SqlText* permitted) {
                                // The scope and the permissions both go into the statement, so the
                                // engine does the narrowing and each row that comes back becomes
                                // an item.
                                return Clients_Owning(level, scope, pstrName, pblnActiveOnly, permitted);
                            }),
                        -1, true);
    });
}

std::shared_ptr<colItems> clsFindComponent::Get_Clients_By_ProjectName(long plngClientId, long plngResourceId,
                                                                       const std::string& pstrProjectName,
                                                                       bool pblnFilterByPermissions,
                                                                       bool pblnActiveOnly,
                                                                       PermissionType PermissionType) {
    // The scope is a client here, and 0 searches the projects of every client.
    return Clients_Owning_Items(Owned_Level::Projects, plngClientId, plngResourceId, pstrProjectName,
                                pblnFilterByPermissions, pblnActiveOnly, PermissionType);
}

std::shared_ptr<colItems> clsFindComponent::Get_Clients_By_PhaseName(long plngProjectID, long plngResourceId,
                                                                     const std::string& pstrName,
                                                                     bool pblnFilterByPermissions, bool pblnActiveOnly,
                                                                     PermissionType PermissionType) {
    // The scope is a project. With 0 the phases of every project are searched.
    return Clients_Owning_Items(Owned_Level::Phases, plngProjectID, plngResourceId, pstrName,
                                pblnFilterByPermissions, pblnActiveOnly, PermissionType);
}

std::shared_ptr<colItems> clsFindComponent::Get_Clients_By_TaskName(long plngPhaseId, long plngResourceId,
                                                                    const std::string& pstrName,
                                                                    bool pblnFilterByPermissions, bool pblnActiveOnly,
                                                                    PermissionType PermissionType) {
    // The scope is a phase. With 0 the tasks of every phase are searched.
    return Clients_Owning_Items(Owned_Level::Tasks, plngPhaseId, plngResourceId, pstrName, pblnFilterByPermissions,
                                pblnActiveOnly, PermissionType);
}

void clsFindComponent::Visit_Clients_Owning(Owned_Level level, long scope, long plngResourceId,
                                            const std::string& pstrName, bool pblnFilterByPermissions,
                                            bool pblnActiveOnly, PermissionType PermissionType,
                                            const std::function<void(const Item_Row&)>& visit) {
    // Filtered, the rows come from the finished item list, so they are the ones that
    // Clients_Owning_Items gives, in the same order.
    if (pblnFilterByPermissions) {
        const auto clients = Clients_Owning_Items(level, scope, plngResourceId, pstrName, true, pblnActiveOnly,
                                                  PermissionType);
        for (const auto& client : *clients) {
            // Named variables keep the two texts alive while `visit` runs. A visitor that keeps
            // them longer should copy them.
            const std::string key = vb::Text(client->Key), name = vb::Text(client->Value);
            visit(Item_Row{key, name, vb::Text(client->Active) == "1"});
        }
        return;
    }
    // No list is built on this path. Each client is handed on as it is read, so when a later row
    // fails, `visit` has already seen the earlier ones.
    vb::Trap(At(Clients_Owning_Member(level)), [&] {
        // Read as Items_Of reads them: the id's text, the name, the flag.
        ado::Recordset rs = find_sql::Open(Clients_Owning(level, scope, pstrName, pblnActiveOnly));
        // One holder for each column, kept outside the loop. The next row uses them again, so a
        // row's texts should be taken as good only until `visit` returns.
        std::string key, name, active;
        for (; !rs.EOF_(); rs.MoveNext()) {
            Item_Row row;
            row.Key = find_sql::Text_View(rs, 0, key);
            row.Value = find_sql::Text_View(rs, 1, name);
            // The same rule as on the filtered path: only the text "1" is active.
            row.Active = find_sql::Text_View(rs, 2, active) == "1";
            visit(row);
        }
    });
}
