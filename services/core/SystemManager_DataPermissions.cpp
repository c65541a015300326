// clsSystemManager: the clients and projects a resource, a resource group or
// a user is granted.  Each save replaces the owner's grants as a whole and
// goes round again while the database is busy (the permission save retry).
#include <string>

#include "services/core/Save_Retry.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colDataPermissions.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;

namespace {

// Only the Boolean True grants a project; any other value leaves it out.
bool Granted(const clsItem& project) { return project.Active.IsBoolean() && project.Active.Bool(); }

// A client with no project collection raises object-not-set here, so the save ends with an error
// instead of treating that client as one without projects. An empty collection is valid and gives
// no project rows. The reference points into the client's own collection, so use it only while the
// client still holds that collection.
const colItems& Projects_Of(const clsDataPermission& client) {
    if (!client.colProjects) vb::Raise(vb::vbErrObjectNotSet);
    return *client.colProjects;
}

// The owner's client and project grants, for a resource or a group.
void Replace_Owner_Grants(ado::Connection& connection, long owner, const colDataPermissions* clients,
                          std::string_view owner_column, std::string_view client_table,
                          std::string_view project_table) {
    // Tested ahead of the deletes, because null and empty mean different things: a null list is an
    // error, while an empty list is a valid request that takes away all the owner's grants.
    if (!clients) vb::Raise(vb::vbErrObjectNotSet);
    const std::string column(owner_column);
    // Old and new grants are not compared. Both tables lose the owner's rows first, and a grant
    // missing from the list is withdrawn simply by not being inserted again. Table and column
    // names go into the statement as plain text, so callers must pass fixed names, never input.
    connection.Execute(ado::SqlText("DELETE FROM ", client_table, " WHERE ", column, " = ", Long_Param(owner)));
    connection.Execute(ado::SqlText("DELETE FROM ", project_table, " WHERE ", column, " = ", Long_Param(owner)));
    const std::string insert_client = "INSERT INTO " + std::string(client_table) + " (" + column + ", ClientID) VALUES (";
    const std::string insert_project =
        "INSERT INTO " + std::string(project_table) + " (" + column + ", ProjectID) VALUES (";
    // For owner 7, a client 3 that is not allowed, with project 11 granted and project 12 not,
    // gives no client row and the single project row (7, 11). The project id is the item's Key
    // turned into a number.
    for (const auto& client : *clients) {
        if (client->Allow)
            connection.Execute(ado::SqlText(insert_client, ado::Values{Long_Param(owner), Long_Param(client->Id)}, ")"));
        // A project may be granted without its client.
        for (const auto& project : Projects_Of(*client))
            if (Granted(*project))
                connection.Execute(ado::SqlText(
                    insert_project, ado::Values{Long_Param(owner), Long_Param(vb::CLng(project->Key))}, ")"));
    }
}

}  // namespace

// The body may run more than once, so it has to begin with the deletes and must leave the passed
// collection unchanged; each round then writes the same rows.
bool clsSystemManager::Resource_Permissions_Save(long plngID, const std::shared_ptr<colDataPermissions>& p_colClients,
                                                 std::string& r_strError_Message) {
    return vb::Trap(".clsSystemManager.Resource_Permissions_Save", [&] {
        ado::Connection& connection = General::Connection();
        return Save_Retry::Run(connection, "Resource_Permissions_Save", Save_Retry::kBusy, &r_strError_Message, [&] {
            Replace_Owner_Grants(connection, plngID, p_colClients.get(), "ResourceId", "tblResourceClientPermissions",
                                 "tblResourceProjectPermissions");
        });
    });
}

// Client and project share one row here, unlike the two tables used for resources and groups. For
// user 5, an allowed client 3 with project 11 granted gives (5, 3, 11), but an allowed client with
// no granted project leaves no trace.
bool clsSystemManager::User_Data_Permissions_Save(long plngID, const std::shared_ptr<colDataPermissions>& p_colClients,
                                                  std::string& r_strError_Message) {
    return vb::Trap(".clsSystemManager..User_Data_Permissions_Save", [&] {
        ado::Connection& connection = General::Connection();
        return Save_Retry::Run(connection, "User_Data_Permissions_Save", Save_Retry::kBusy, &r_strError_Message, [&] {
            if (!p_colClients) vb::Raise(vb::vbErrObjectNotSet);
            connection.Execute(
                ado::SqlText("DELETE FROM tblUserProjClientPermissions WHERE UserId = ", Long_Param(plngID)));
            // A user sees a project of a permitted client only.
            for (const auto& client : *p_colClients) {
                // Fetched before the Allow test, so a missing project collection is an error even
                // for a client that would be skipped.
                const colItems& projects = Projects_Of(*client);
                if (!client->Allow) continue;
                for (const auto& project : projects)
                    if (Granted(*project))
                        connection.Execute(ado::SqlText(
                            "INSERT INTO tblUserProjClientPermissions (UserId, ClientID, ProjectId) VALUES (",
                            ado::Values{Long_Param(plngID), Long_Param(client->Id), Long_Param(vb::CLng(project->Key))},
                            ")"));
            }
        });
    });
}

bool clsSystemManager::ResourceGroup_Permissions_Save(long plngID,
                                                      const std::shared_ptr<colDataPermissions>& p_colClients,
                                                      std::string& r_strError_Message) {
    return vb::Trap(".clsSystemManager.ResourceGroup_Permissions_Save", [&] {
        ado::Connection& connection = General::Connection();
        return Save_Retry::Run(
            connection, "ResourceGroup_Permissions_Save", Save_Retry::kBusy, &r_strError_Message, [&] {
                // The three names belong together: the column must exist in both tables, since the
                // deletes and the inserts use it for each.
                Replace_Owner_Grants(connection, plngID, p_colClients.get(), "ResourceGroupId",
                                     "tblResourceGrpClientPermissions", "tblResourceGrpProjPermissions");
            });
    });
}
