// clsFindComponent: the data-permission checks and the filters the client
// and project searches run.  A resource sees what is granted to it or to
// its group; a user what his own rows name.  Client and project grants are
// independent of each other.
//
// Each filter reads the permitted ids once, whatever the size of the list
// (the user kind and the full client filter once asked once per member);
// the outcome is the same set of members.
#include <string>
#include <unordered_set>
#include <vector>

#include "services/core/General.h"
#include "services/search/Find_Sql.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;

namespace {

using Id_Set = std::unordered_set<long>;

// Only the presence of a row counts: the recordset is opened and its end tested, so it makes no
// difference which column the checks select.
bool Has_Row(const ado::SqlText& sql) {
    ado::Recordset rs = General::Connection().Execute(sql);
    return !rs.EOF_();
}

// Reads the first column by position, whatever its name, so a statement passed here must select
// the id first. Row order and repeats are kept, and no rows give an empty vector.
std::vector<long> Ids_Of(ado::Recordset rs) {
    std::vector<long> ids;
    for (; !rs.EOF_(); rs.MoveNext()) ids.push_back(find_sql::Whole_Number(rs, 0));
    return ids;
}

// Repeated ids collapse here, which is why the user's client statement needs no DISTINCT.
Id_Set Set_Of(const std::vector<long>& ids) { return Id_Set(ids.begin(), ids.end()); }

// The statement reading the clients the subject may see.
ado::SqlText Permitted_Clients_Sql(long id, long group, PermissionType kind) {
    // UNION drops a client granted both directly and through the group: direct grants 3 and 5 with
    // group grants 5 and 8 give 3, 5 and 8.
    if (kind == ptResource)
        return ado::SqlText("SELECT ClientID FROM tblResourceClientPermissions WHERE ResourceId = ", Long_Param(id),
                            " UNION SELECT ClientID FROM tblResourceGrpClientPermissions WHERE ResourceGroupId = ",
                            Long_Param(group));
    // Any kind other than ptResource ends here, where group plays no part; the callers pass 0 for
    // it.
    return ado::SqlText("SELECT ClientId FROM tblUserProjClientPermissions WHERE UserId = ", Long_Param(id));
}

// The clients the subject may see.
Id_Set Permitted_Clients(long id, long group, PermissionType kind) {
    return Set_Of(Ids_Of(General::Connection().Execute(Permitted_Clients_Sql(id, group, kind))));
}

// The projects the subject may see, in the order the filtered list takes:
// ascending id, the same on every engine.
std::vector<long> Permitted_Projects(long id, long group, PermissionType kind) {
    ado::Connection& cn = General::Connection();
    // The two halves are sorted together by column position, since ORDER BY after a UNION applies
    // to the merged result.
    if (kind == ptResource)
        return Ids_Of(cn.Execute(ado::SqlText(
            "SELECT ProjectId FROM tblResourceProjectPermissions WHERE ResourceId = ", Long_Param(id),
            " UNION SELECT ProjectId FROM tblResourceGrpProjPermissions WHERE ResourceGroupId = ", Long_Param(group),
            " ORDER BY 1")));
    // This select keeps repeats: a user with two rows for project 7 gets 7 twice, so the project
    // filter has to skip the second one.
    return Ids_Of(cn.Execute(ado::SqlText(
        "SELECT ProjectID FROM tblUserProjClientPermissions WHERE UserId = ", Long_Param(id), " ORDER BY ProjectID")));
}


using find_sql::Id_Of_Key;

template <class List, class Id_Of_Member>
void Remove_Not_Permitted(List& list, const Id_Set& permitted, Id_Of_Member id_of) {
    // Changes the caller's list in place. An empty permitted set matches no member, so a subject
    // without grants ends with nothing.
    list.Remove_If([&](const auto& member) { return !permitted.count(id_of(member)); });
}

template <class List>
List& Required(const std::shared_ptr<List>& list) {
    // Turns a null list into VB's object-not-set error before anything is dereferenced. The
    // filters call this inside their Trap, ahead of any query.
    if (!list) vb::Raise(vb::vbErrObjectNotSet);
    return *list;
}

// Builds the location text handed to Trap, with two dots before the member:
// "Filter_Clients_By_Permissions" becomes ".clsFindComponent..Filter_Clients_By_Permissions".
std::string Filter_At(std::string_view member) { return ".clsFindComponent.." + std::string(member); }

}  // namespace

namespace find_sql {

// Goes from text through Val to a long, so a key "17" compares equal to the permitted id 17. Text
// without a leading number counts as 0.
long Id_Of_Key(const vb::Variant& key) { return vb::CLng(vb::Variant(vb::Val(vb::Text(key)))); }

// Lets a client search apply the permissions inside its own SQL instead of filtering the list
// afterwards. The caller's statement builder receives the permitted-clients select, or null when
// no filter is wanted.
ado::Recordset Open_Clients(bool filtered, std::string_view filter, long id, PermissionType kind,
                            const std::function<long()>& group_of,
                            const std::function<ado::SqlText(const ado::SqlText* permitted)>& statement) {
    if (!filtered) return Open(statement(nullptr));
    return vb::Trap(Filter_At(filter), [&] {
        // The group lookup is passed as a function so that it runs only for a resource; unfiltered
        // and user searches never pay for it.
        const long group = kind == ptResource ? group_of() : 0;
        const ado::SqlText permitted = Permitted_Clients_Sql(id, group, kind);
        // The pointer refers to a local, so the builder must use the text during this call and not
        // keep the address.
        return Open(statement(&permitted));
    });
}

}  // namespace find_sql

// ---- checks ------------------------------------------------------------------

bool clsFindComponent::Resource_Has_Client_Permission(long plngResourceId, long plngClientId) {
    // Looks at the resource's own grants only. A resource allowed solely through its group gets
    // false here, so a caller wanting the full answer must also ask
    // ResourceGroup_Has_Client_Permission.
    return vb::Trap(find_sql::At("Resource_Has_Client_Permission"), [&] {
        return Has_Row(ado::SqlText("SELECT ResourceId FROM tblResourceClientPermissions WHERE ClientID = ",
                                    Long_Param(plngClientId), " AND ResourceId = ", Long_Param(plngResourceId)));
    });
}

bool clsFindComponent::User_Has_Client_Permission(long plngUserID, long plngClientId) {
    return vb::Trap(find_sql::At("User_Has_Client_Permission"), [&] {
        return Has_Row(ado::SqlText("SELECT UserId FROM tblUserProjClientPermissions WHERE ClientId = ",
                                    Long_Param(plngClientId), " AND UserId = ", Long_Param(plngUserID)));
    });
}

// Covers direct project grants only, as the client check does; a grant on the project's client is
// not considered.
bool clsFindComponent::Resource_Has_Project_Permission(long plngResourceId, long plngProjectID) {
    return vb::Trap(find_sql::At("Resource_Has_Project_Permission"), [&] {
        return Has_Row(ado::SqlText("SELECT ResourceId FROM tblResourceProjectPermissions WHERE ProjectId = ",
                                    Long_Param(plngProjectID), " AND ResourceId = ", Long_Param(plngResourceId)));
    });
}

// Reads the same table as the user's client check but tests ProjectId, so one row can answer both
// questions.
bool clsFindComponent::User_Has_Project_Permission(long plngUserID, long plngProjectID) {
    return vb::Trap(find_sql::At("User_Has_Project_Permission"), [&] {
        return Has_Row(ado::SqlText("SELECT UserId FROM tblUserProjClientPermissions WHERE ProjectId = ",
                                    Long_Param(plngProjectID), " AND UserId = ", Long_Param(plngUserID)));
    });
}

// Expects the group's id, not the id of a resource in it; the filters get that id from
// Get_ResourceGroupId_From_ResourceID.
bool clsFindComponent::ResourceGroup_Has_Project_Permission(long plngResourceGroupID, long plngProjectID) {
    return vb::Trap(find_sql::At("ResourceGroup_Has_Project_Permission"), [&] {
        return Has_Row(ado::SqlText(
            "SELECT ResourceGroupId FROM tblResourceGrpProjPermissions WHERE ProjectId = ", Long_Param(plngProjectID),
            " AND ResourceGroupId = ", Long_Param(plngResourceGroupID)));
    });
}

bool clsFindComponent::ResourceGroup_Has_Client_Permission(long plngResourceGroupID, long plngClientId) {
    return vb::Trap(find_sql::At("ResourceGroup_Has_Client_Permission"), [&] {
        return Has_Row(ado::SqlText(
            "SELECT ResourceGroupId FROM tblResourceGrpClientPermissions WHERE ClientID = ", Long_Param(plngClientId),
            " AND ResourceGroupId = ", Long_Param(plngResourceGroupID)));
    });
}

// ---- filters -------------------------------------------------------------------

void clsFindComponent::Filter_Clients_By_Permissions(long plngID, std::shared_ptr<colItems>& pcolClients,
                                                     PermissionType PermissionType) {
    vb::Trap(Filter_At("Filter_Clients_By_Permissions"), [&] {
        colItems& clients = Required(pcolClients);
        const long group = PermissionType == ptResource ? Get_ResourceGroupId_From_ResourceID(plngID) : 0;
        // The permitted ids are read as an argument, before any removal starts, so a failing query
        // leaves the list as it was.
        Remove_Not_Permitted(clients, Permitted_Clients(plngID, group, PermissionType),
                             [](const clsItem& item) { return Id_Of_Key(item.Key); });
    });
}

void clsFindComponent::Filter_Projects_By_Permissions(long plngID, std::shared_ptr<colItems>& pcolProjects,
                                                      PermissionType PermissionType) {
    vb::Trap(Filter_At("Filter_Projects_By_Permissions"), [&] {
        const colItems& found = Required(pcolProjects);
        const long group = PermissionType == ptResource ? Get_ResourceGroupId_From_ResourceID(plngID) : 0;
        auto permitted = std::make_shared<colItems>();
        // Walks the permitted ids rather than the found list, so the result comes out in ascending
        // id order whatever order the search produced. With permitted 2, 5, 9 and found 9, 2, 4
        // the result is 2, 9.
        for (long id : Permitted_Projects(plngID, group, PermissionType))
            // A project named twice by the rows is taken once.
            if (found.ItemExists(id) && !permitted->ItemExists(id))
                permitted->AddObject(found.Item(std::to_string(id)));
        // Must stay last: found refers to the list this pointer held until now. Replacing it only
        // at the end also means that an error on the way leaves the caller's list in place.
        pcolProjects = std::move(permitted);
    });
}

void clsFindComponent::Filter_ProjectsFull_By_Permissions(long plngResourceId,
                                                          std::shared_ptr<colProjects>& pcolProjects) {
    vb::Trap(Filter_At("Filter_ProjectsFull_By_Permissions"), [&] {
        const colProjects& found = Required(pcolProjects);
        const long group = Get_ResourceGroupId_From_ResourceID(plngResourceId);
        auto permitted = std::make_shared<colProjects>();
        // Same walk as in Filter_Projects_By_Permissions, but fixed to ptResource: the id is
        // always taken as a resource's, so there is no user variant.
        for (long id : Permitted_Projects(plngResourceId, group, ptResource))
            if (found.ProjectExists(id) && !permitted->ProjectExists(id))
                permitted->AddObject(found.Item(std::to_string(id)));
        pcolProjects = std::move(permitted);
    });
}

void clsFindComponent::Filter_ClientsFull_By_Permissions(long plngID, std::shared_ptr<colClients>& pcolClients,
                                                         PermissionType PermissionType) {
    vb::Trap(Filter_At("Filter_ClientsFull_By_Permissions"), [&] {
        colClients& clients = Required(pcolClients);
        const long group = PermissionType == ptResource ? Get_ResourceGroupId_From_ResourceID(plngID) : 0;
        // Trims the existing collection rather than replacing it, so other holders of the same
        // list see the change too. The id comes from the client's Id, not from a key.
        Remove_Not_Permitted(clients, Permitted_Clients(plngID, group, PermissionType),
                             [](const clsClient& client) { return Id_Of_Key(client.Id); });
    });
}
