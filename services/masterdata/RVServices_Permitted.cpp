// clsRVServices: the data permissions of resources, groups and users as the
// permission windows exchange them (dictionaries both ways) and as the
// previous-tasks, favourites and search windows read them.  A resource may
// book what it is permitted itself and what its group is.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ado/Dialect.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/clsRVServices.h"
#include "services/masterdata/colProjects.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using md::Long_Param;
using md::Text_Of;
using md::Text_Param;
using Row_Array = clsRVServices::Row_Array;
using Dictionary = clsRVServices::Dictionary;

namespace {

// Permissions are rows in owner tables, and a row's presence is the permission. The save members
// take dictionaries whose keys carry a one-letter prefix, delete the affected rows and insert the
// permitted ones in one transaction. The list reads go through Read, which returns a row array and
// a count whose value for no rows depends on the member. Resource_Get_Permitted instead builds
// dictionaries keyed by bare ids, so its result does not have the key form the saves expect.
std::string Location(const char* member) { return std::string("..clsRVServices.") + member; }

// The id after a key's (or an item's) one-letter prefix; a text that is no
// number fails the conversion.
long Id_After_Prefix(const std::string& text) { return vb::CLng(vb::Variant(vb::Mid(text, 2))); }

// An item that stands for True; Empty and Null count as False.
bool Is_True(const vb::Variant* item) {
    // A null pointer, meaning the key was not found, counts as False as well, and has to be tested
    // before the item is dereferenced.
    if (!item || item->IsNull() || item->IsEmpty()) return false;
    return vb::CBool(*item);
}

// The owner tables of a resource or a group.
struct Owner_Tables {
    const char* clients;  // tblResourceClientPermissions
    // Pairs the owner column with ProjectID, as the clients table does with ClientID.
    const char* projects;
    const char* owner;  // ResourceID
};
// These names are joined into the statement text and not passed as parameters, so they must remain
// fixed identifiers.
constexpr Owner_Tables kResource{"tblResourceClientPermissions", "tblResourceProjectPermissions", "ResourceID"};
constexpr Owner_Tables kGroup{"tblResourceGrpClientPermissions", "tblResourceGrpProjPermissions", "ResourceGroupID"};

bool Save_Owner(const Owner_Tables& t, long owner, const std::shared_ptr<Dictionary>& clients,
                const std::shared_ptr<Dictionary>& projects) {
    // Both dictionaries are checked before anything is deleted, so a missing one leaves the stored
    // permissions as they were.
    if (!clients || !projects) vb::Raise(vb::vbErrObjectNotSet);
    ado::Connection& cn = General::Connection();
    General::Transaction transaction(cn);
    const std::string owner_column = t.owner;
    // Clients are replaced as a whole: all of the owner's rows go, then one is inserted per key.
    // An empty dictionary therefore removes every client permission.
    cn.Execute(ado::SqlText(std::string("DELETE FROM "), t.clients, " WHERE ", owner_column, " = ", Long_Param(owner)));
    // Only the key matters here: "C12" permits client 12 even if its item is False, so a client to
    // be refused must be left out of the dictionary.
    for (const std::string& key : clients->Keys())
        cn.Execute(ado::Insert_Into(t.clients, {{owner_column, Long_Param(owner)},
                                                {"ClientID", Long_Param(Id_After_Prefix(key))}}));

    // Projects, unlike clients, are treated as a list of changes: a project that is not in the
    // dictionary keeps its present permission.
    for (const std::string& key : projects->Keys()) {
        const long project = Id_After_Prefix(key);
        // The row is removed whatever the item says, so a project that was already permitted is
        // not inserted a second time.
        cn.Execute(ado::SqlText("DELETE FROM ", t.projects, " WHERE ", owner_column, " = ", Long_Param(owner),
                                " AND ProjectID = ", Long_Param(project)));
        // The item is looked up under a rebuilt key, not the one being walked. "P7" gives 7 and
        // finds "P7" again, but "P007" also gives 7 and looks for "P7"; without such an entry the
        // project ends up not permitted. Keys must therefore be a P and the plain decimal id.
        if (Is_True(projects->Find("P" + std::to_string(project))))
            cn.Execute(ado::Insert_Into(t.projects, {{owner_column, Long_Param(owner)}, {"ProjectID", Long_Param(project)}}));
    }
    // Reached only when every key converted and every statement ran; an error on the last project
    // skips it for the whole save.
    transaction.Commit();
    return true;
}

// A row-array read of the permission lists: no row gives no array and the
// count `none`, or the count as the caller passed it when there is none.
Row_Array Read(const ado::SqlText& sql, long& count, std::optional<long> none) {
    ado::Recordset rs = General::Connection().Execute(sql);
    // Has to come before Rows_Of, which overwrites the count only when there are rows. With -1 as
    // the given value, no row leaves -1 and three rows give 3.
    if (none) count = *none;
    return md::Rows_Of(rs, count);
}

// A new dictionary of the first column's values as decimal text, items True.
std::shared_ptr<Dictionary> Permitted_Set(const ado::SqlText& sql) {
    ado::Recordset rs = General::Connection().Execute(sql);
    auto set = std::make_shared<Dictionary>();
    for (; !rs.EOF_(); rs.MoveNext()) {
        const vb::Variant& id = rs[0];
        // A Null id has no number to serve as a key, so the row is passed over.
        if (id.IsNull()) continue;
        // Keys carry no prefix letter: client 12 is stored as "12". The callers' UNION has already
        // dropped duplicates, so an id is added once.
        set->Add(std::to_string(md::Whole_Number(id)), vb::Variant(true));
    }
    return set;
}

}  // namespace

Row_Array clsRVServices::User_Get_Client_Projects(long plngUserID, long plngClientId, long& plngRecordCount) {
    return vb::Trap(Location("User_Get_Client_Projects"), [&] {
        // No row gives a count of 0 here, while User_Get_Permitted_Projects, with the same
        // conditions, reports -1.
        return Read(ado::SqlText("SELECT ProjectID FROM tblUserProjClientPermissions WHERE UserID = ",
                                 Long_Param(plngUserID), " AND ClientID = ", Long_Param(plngClientId)),
                    plngRecordCount, 0);
    });
}

bool clsRVServices::Resource_Group_Save_All(long plngResourceGroupID, const std::shared_ptr<Dictionary>& pobjDicClients,
                                            const std::shared_ptr<Dictionary>& pobjDicProjects) {
    return vb::Trap(Location("Resource_Group_Save_All"),
                    [&] { return Save_Owner(kGroup, plngResourceGroupID, pobjDicClients, pobjDicProjects); });
}

bool clsRVServices::Resource_Save_All(long plngResourceId, const std::shared_ptr<Dictionary>& pobjDicClients,
                                      const std::shared_ptr<Dictionary>& pobjDicProjects) {
    return vb::Trap(Location("Resource_Save_All"),
                    [&] { return Save_Owner(kResource, plngResourceId, pobjDicClients, pobjDicProjects); });
}

bool clsRVServices::User_Save_All(long plngUserID, const std::shared_ptr<Dictionary>& pobjDicProjects) {
    return vb::Trap(Location("User_Save_All"), [&] {
        if (!pobjDicProjects) vb::Raise(vb::vbErrObjectNotSet);
        // A reference to the caller's own dictionary, so emptying it at the end is visible to the
        // caller.
        Dictionary& projects = *pobjDicProjects;
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        // Keys and items are paired by index, which holds because the dictionary is not changed
        // until the loop is over.
        for (long i = 0; i < projects.Count(); ++i) {
            const long project = Id_After_Prefix(projects.Keys()[static_cast<size_t>(i)]);
            // The item carries two facts: its first letter is the decision and the rest is the
            // client id. Key "P7" with item "Y3" means project 7 of client 3. The client is needed
            // for a refusal too, since the delete matches on it; an item without a number fails
            // before the commit.
            const long client = Id_After_Prefix(Text_Of(projects.Items()[static_cast<size_t>(i)]));
            // Only this user, client and project are cleared, so permissions not named in the
            // dictionary stay.
            cn.Execute(ado::SqlText("DELETE FROM tblUserProjClientPermissions WHERE UserID = ", Long_Param(plngUserID),
                                    " AND ClientID = ", Long_Param(client), " AND ProjectID = ", Long_Param(project)));
            // As in Save_Owner, the key is rebuilt from the number, so it must be a P and the
            // plain decimal id. "Y3" inserts the row again, while "N3", or a small "y", leaves it
            // deleted.
            const vb::Variant* item = projects.Find("P" + std::to_string(project));
            if (item && vb::Left(Text_Of(*item), 1) == "Y")
                cn.Execute(
                    ado::SqlText("INSERT INTO tblUserProjClientPermissions (UserID, ClientID, ProjectID) VALUES (",
                                 ado::Values{Long_Param(plngUserID), Long_Param(client), Long_Param(project)}, ")"));
        }
        transaction.Commit();
        // Emptied only after the commit, so a save that fails still leaves the caller its entries.
        projects.RemoveAll();
        return true;
    });
}

Row_Array clsRVServices::Resource_Get_Permitted_Clients(long plngResourceId, long& plngResultCount) {
    return vb::Trap(Location("Resource_Get_Permitted_Clients"), [&] {
        // Only the resource's own clients are listed, not those of its group; no row is reported
        // as -1.
        return Read(ado::SqlText("SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceID = ",
                                 Long_Param(plngResourceId)),
                    plngResultCount, -1);
    });
}

// With no row the count stays as the caller passed it, unlike the
// resource's own clients.
Row_Array clsRVServices::Resource_Group_Get_Permitted_Clients(long plngResourceGourpID, long& plngResultCount) {
    return vb::Trap(Location("Resource_Group_Get_Permitted_Clients"), [&] {
        return Read(ado::SqlText("SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupID = ",
                                 Long_Param(plngResourceGourpID)),
                    plngResultCount, std::nullopt);
    });
}

bool clsRVServices::Resource_Get_Permitted(long plngResourceId, long plngResourceGroupID,
                                           std::shared_ptr<Dictionary>& pdicPermitted_Clients,
                                           std::shared_ptr<Dictionary>& pdicPermitted_Projects) {
    return vb::Trap(Location("Resource_Get_Permitted"), [&] {
        // The group comes from the caller and is not looked up from the resource, so passing the
        // wrong one merges another group's permissions.
        const ado::Parameter group = Long_Param(plngResourceGroupID), resource = Long_Param(plngResourceId);
        // UNION merges both sources and drops repeats: a group with clients 4 and 9 and a resource
        // with 9 and 12 give 4, 9 and 12.
        auto clients = Permitted_Set(
            ado::SqlText("SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupID = ", group,
                         " UNION SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceID = ", resource));
        auto projects = Permitted_Set(
            ado::SqlText("SELECT ProjectID FROM tblResourceGrpProjPermissions WHERE ResourceGroupID = ", group,
                         " UNION SELECT ProjectID FROM tblResourceProjectPermissions WHERE ResourceID = ", resource));
        // The caller's pointers are replaced only after both reads have succeeded, so an error in
        // the second does not leave new clients beside old projects.
        pdicPermitted_Clients = std::move(clients);
        pdicPermitted_Projects = std::move(projects);
        return true;
    });
}

// With no row the count stays as the caller passed it.
Row_Array clsRVServices::User_Get_Permitted_Clients(long plngUserID, long& plngResultCount) {
    return vb::Trap(Location("User_Get_Permitted_Clients"), [&] {
        // The table has a row per project, so without DISTINCT a client with three permitted
        // projects would appear three times.
        return Read(ado::SqlText("SELECT DISTINCT ClientID FROM tblUserProjClientPermissions WHERE UserID = ",
                                 Long_Param(plngUserID)),
                    plngResultCount, std::nullopt);
    });
}

Row_Array clsRVServices::Resource_Group_Get_Permitted_Projects(long plngClientId, long plngResourceGroupID,
                                                               long& plngResultCount) {
    return vb::Trap(Location("Resource_Group_Get_Permitted_Projects"), [&] {
        // The client is known only from tblProjects, hence the join; a permission whose project no
        // longer exists there drops out.
        return Read(
            ado::SqlText("SELECT GP.ProjectID FROM tblResourceGrpProjPermissions GP INNER JOIN tblProjects P ON "
                         "P.ProjectID = GP.ProjectID WHERE P.ClientID = ",
                         Long_Param(plngClientId), " AND GP.ResourceGroupID = ", Long_Param(plngResourceGroupID)),
            plngResultCount, -1);
    });
}

Row_Array clsRVServices::Resource_Get_Permitted_Projects(long plngClientId, long plngResourceId,
                                                         long& plngResultCount) {
    return vb::Trap(Location("Resource_Get_Permitted_Projects"), [&] {
        // Covers the resource's own projects only; those of its group need
        // Resource_Group_Get_Permitted_Projects.
        return Read(ado::SqlText("SELECT RP.ProjectID FROM tblResourceProjectPermissions RP INNER JOIN tblProjects P "
                                 "ON P.ProjectID = RP.ProjectID WHERE P.ClientID = ",
                                 Long_Param(plngClientId), " AND RP.ResourceID = ", Long_Param(plngResourceId)),
                    plngResultCount, -1);
    });
}

Row_Array clsRVServices::User_Get_Permitted_Projects(long plngClientId, long plngUserID, long& plngResultCount) {
    return vb::Trap(Location("User_Get_Permitted_Projects"), [&] {
        // The user table stores the client beside the project, so no join is needed. The client is
        // the one recorded with the permission, not the project's current one.
        return Read(ado::SqlText("SELECT ProjectID FROM tblUserProjClientPermissions WHERE ClientID = ",
                                 Long_Param(plngClientId), " AND UserID = ", Long_Param(plngUserID)),
                    plngResultCount, -1);
    });
}

Row_Array clsRVServices::User_Get_Permitted_Resources(long plngUserID, long& plngResultCount,
                                                      long plngResourceGroupID) {
    return vb::Trap(Location("User_Get_Permitted_Resources"), [&] {
        // Left joins keep a resource that is reachable by only one of the two routes, directly or
        // through its group; inner joins would demand both.
        ado::SqlText sql(
            "SELECT R.ResourceId, R.ResourceName, R.Surname, R.Forename FROM tblResources R"
            " LEFT JOIN tblUserResources UR ON UR.ResourceId = R.ResourceId"
            " LEFT JOIN tblUserResourceGroups URG ON URG.GroupId = R.ResourceGroupId WHERE ");
        // With a group given, only the user's permission for that group counts, and a direct entry
        // in tblUserResources is not enough. With 0, either route will do.
        if (plngResourceGroupID != 0)
            sql << "R.ResourceGroupId = " << Long_Param(plngResourceGroupID) << " AND URG.UserId = "
                << Long_Param(plngUserID);
        else
            sql << "(UR.UserId = " << Long_Param(plngUserID) << " OR URG.UserId = " << Long_Param(plngUserID) << ")";
        // The joins multiply rows. A resource assigned to users 8 and 9, in a group assigned to 8
        // and 10, joins to four rows, three of which match user 8; grouping reduces them to one.
        sql << " GROUP BY R.ResourceId, R.ResourceName, R.Surname, R.Forename";
        return Read(sql, plngResultCount, -1);
    });
}

std::shared_ptr<colProjects> clsRVServices::User_Get_Permitted_Projects_Full(long plngUserID,
                                                                             const std::string& pstrProjectName,
                                                                             bool pblnActiveOnly, long plngClientId) {
    return vb::Trap(".clsRVServices.User_Get_Permitted_Projects_Full", [&] {
        // The permission must match the project's client as well as its id. If it was given for
        // project 7 under client 3 and the project now belongs to client 5, the project is not
        // returned.
        ado::SqlText sql(
            "SELECT P.*, C.ClientName FROM tblProjects P"
            " INNER JOIN tblUserProjClientPermissions UP ON UP.ProjectID = P.ProjectID AND UP.ClientID = P.ClientID"
            " INNER JOIN tblClients C ON C.ClientID = P.ClientID"
            " WHERE UP.UserID = ",
            Long_Param(plngUserID));
        // A name of nothing but blanks means no name filter. Trimming serves this test alone; the
        // pattern is built from the name as passed.
        if (!vb::Trim(pstrProjectName).empty()) {
            // The pattern is upper-cased, so the name is too: a name matches
            // whatever its letters' case, in every script, on every engine;
            // a backslash is a plain character on both.
            sql << " AND "
                << ado::Dialect(General::Database_Kind())
                       .Like_Ignoring_Case("P.ProjectName", General::Convert_Wildcards(pstrProjectName));
        }
        // Zero or a negative client id means all clients.
        if (plngClientId > 0) sql << " AND P.ClientID = " << Long_Param(plngClientId);
        if (pblnActiveOnly) sql << " AND P.Active = '1'";
        sql << " ORDER BY P.ProjectName";

        ado::Recordset rs = General::Connection().Execute(sql);
        auto projects = std::make_shared<colProjects>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            vb::Variant budget_time = rs["BudgetTime"];
            const long id = md::Whole_Number(rs["ProjectID"]);
            // Arguments go by position, and the many text ones could be swapped without a compile
            // error. A Null cost or charge becomes 0 through Double_Of, while other Null texts
            // become empty. The project id is passed as a number and again, last, as decimal text.
            projects->Add(Text_Of(rs["ProjectName"]), id, md::Whole_Number(rs["ClientID"]), Text_Of(rs["ClientName"]),
                          Text_Of(rs["Description"]), Text_Of(rs["QXNote"]),
                          Text_Of(rs["IncludeExpenseInBudgetCalc"]), Text_Of(rs["Active"]),
                          Text_Of(rs["OvertimeCostCode"]), Text_Of(rs["OvertimeChargeCode"]),
                          Text_Of(rs["StandardCostCode"]), Text_Of(rs["StandardChargeCode"]),
                          Text_Of(General::Convert_Minutes_HHMM(budget_time)), md::Double_Of(rs["BudgetCost"]),
                          md::Double_Of(rs["BudgetCharge"]), Text_Of(rs["BudgetStopIndicator"]),
                          Text_Of(rs["BudgetStopDate"]), std::to_string(id));
        }
        // When nothing matches, the caller gets an empty collection.
        return projects;
    });
}
