// clsSystemManager: the resources and resource groups a user acts for,
// assigned directly (tblUserResources) or through a group
// (tblUserResourceGroups).  Each save replaces a user's whole list in one
// transaction.
#include <algorithm>
#include <string>
#include <vector>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/colItems.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;

namespace {

// A resource is active unless its flag is "0".
constexpr const char* kActiveResource = "(r.Active IS NULL OR r.Active <> '0')";

std::shared_ptr<colItems> Items_From(ado::Recordset& rs) {
    auto items = std::make_shared<colItems>();
    while (!rs.EOF_()) {
        const std::string key = vb::Text(rs[0]);
        items->Add(vb::Variant(key), vb::Variant(vb::Text(rs[1])), vb::Variant(vb::Text(rs[2])),
                   vb::Variant(vb::Text(rs[3])), key);
        rs.MoveNext();
    }
    return items;
}

// Deletes the user's rows and inserts one per item whose record is there,
// its Key read as the id; a Key that is no number fails the save and the
// old rows stay.  The rows go in by the record table's ids, a few hundred
// to a statement (within every engine's limit on a list), instead of one
// statement a row: a user's whole list of thousands is a handful of round
// trips to the server.
void Replace_List(std::string_view table, std::string_view id_column, std::string_view records,
                  std::string_view record_id, long user_id, const std::shared_ptr<colItems>& items) {
    if (!items) vb::Raise(vb::vbErrObjectNotSet);
    std::vector<long> ids;
    ids.reserve(static_cast<std::size_t>(items->Count()));
    for (const auto& item : *items) ids.push_back(vb::CLng(item->Key));
    ado::Connection& connection = General::Connection();
    General::Transaction transaction(connection);
    connection.Execute(ado::SqlText("DELETE FROM ", table, " WHERE UserId = ", Long_Param(user_id)));
    constexpr std::size_t kPer_Statement = 500;
    for (std::size_t first = 0; first < ids.size(); first += kPer_Statement) {
        std::vector<ado::Parameter> listed;
        for (std::size_t i = first; i < std::min(ids.size(), first + kPer_Statement); ++i)
            listed.push_back(Long_Param(ids[i]));
        connection.Execute(ado::SqlText("INSERT INTO ", table, " (UserId, ", id_column, ") SELECT ",
                                        Long_Param(user_id), ", ", record_id, " FROM ", records, " WHERE ", record_id,
                                        " IN (", ado::Values(std::move(listed)), ")"));
    }
    transaction.Commit();
}

}  // namespace

std::shared_ptr<colItems> clsSystemManager::UserResources_Get(long plngUserID, bool pblnAssigned, bool pbActiveOnly) {
    return vb::Trap("..clsSystemManager..UserResources_Get", [&] {
        ado::SqlText sql;
        if (pblnAssigned)
            // DISTINCT: a resource assigned twice is still listed once.
            sql << "SELECT DISTINCT r.ResourceId, r.ResourceName, r.Active, r.ResourceGroupId FROM tblResources r "
                   "INNER JOIN tblUserResources u ON r.ResourceId = u.ResourceId WHERE u.UserId = "
                << Long_Param(plngUserID);
        else
            sql << "SELECT r.ResourceId, r.ResourceName, r.Active, r.ResourceGroupId FROM tblResources r "
                   "WHERE r.ResourceId NOT IN (SELECT u.ResourceId FROM tblUserResources u WHERE u.UserId = "
                << Long_Param(plngUserID) << " AND u.ResourceId IS NOT NULL)";
        if (pbActiveOnly) sql << " AND " << kActiveResource;
        sql << " ORDER BY r.ResourceName";
        ado::Recordset rs = General::Connection().Execute(sql);
        return Items_From(rs);
    });
}

std::shared_ptr<colItems> clsSystemManager::UserResourceGroups_Get(long plngUserID, bool pblnAssigned,
                                                                   bool pblnNotAssigned) {
    return vb::Trap("..clsSystemManager..UserResourceGroups_Get", [&] {
        if (pblnAssigned == pblnNotAssigned)
            vb::Raise(vb::vbErrInvalidProcedureCall, "",
                      "Ask for either the assigned or the unassigned resource groups");
        ado::SqlText sql;
        if (pblnAssigned)
            sql << "SELECT DISTINCT g.GroupId, g.Name, g.Active, g.Description FROM tblResourceGroups g "
                   "INNER JOIN tblUserResourceGroups u ON g.GroupId = u.GroupId WHERE u.UserId = "
                << Long_Param(plngUserID);
        else
            sql << "SELECT g.GroupId, g.Name, g.Active, g.Description FROM tblResourceGroups g "
                   "WHERE g.GroupId NOT IN (SELECT u.GroupId FROM tblUserResourceGroups u WHERE u.UserId = "
                << Long_Param(plngUserID) << " AND u.GroupId IS NOT NULL)";
        sql << " ORDER BY g.Name";
        ado::Recordset rs = General::Connection().Execute(sql);
        return Items_From(rs);
    });
}

bool clsSystemManager::UserResources_Save(long pnlgUserId, const std::shared_ptr<colItems>& pcolResources) {
    return vb::Trap("..clsSystemManager..UserResources_Save", [&] {
        Replace_List("tblUserResources", "ResourceId", "tblResources", "ResourceId", pnlgUserId, pcolResources);
        return true;
    });
}

bool clsSystemManager::UserResourceGroups_Save(long pnlgUserId, const std::shared_ptr<colItems>& pcolGroups) {
    return vb::Trap("..clsSystemManager..UserResourceGroups_Save", [&] {
        Replace_List("tblUserResourceGroups", "GroupId", "tblResourceGroups", "GroupId", pnlgUserId, pcolGroups);
        return true;
    });
}

bool clsSystemManager::User_Has_Resource_Permission(long plngUserID, long plngResourceId) {
    return vb::Trap(General::Location("clsSystemManager", "User_Has_Resource_Permission"), [&] {
        if (General::Exists(ado::SqlText("SELECT UserId FROM tblUserResources WHERE UserId = ", Long_Param(plngUserID),
                                         " AND ResourceId = ", Long_Param(plngResourceId))))
            return true;
        return General::Exists(
            ado::SqlText("SELECT g.UserId FROM tblUserResourceGroups g INNER JOIN tblResources r ON g.GroupId = "
                         "r.ResourceGroupId WHERE g.UserId = ",
                         Long_Param(plngUserID), " AND r.ResourceId = ", Long_Param(plngResourceId)));
    });
}

void clsSystemManager::Assign_Resource_To_User(long p_lngResourceID, long p_lngUserID) {
    vb::Trap(".clsSystemManager.Assign_Resource_To_User", [&] {
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        // Only when the link is not there yet, so a repeated pick never
        // doubles the row.
        connection.Execute(ado::SqlText(
            "INSERT INTO tblUserResources (UserId, ResourceId) SELECT ", Long_Param(p_lngUserID), ", ",
            Long_Param(p_lngResourceID), " WHERE NOT EXISTS (SELECT UserId FROM tblUserResources WHERE UserId = ",
            Long_Param(p_lngUserID), " AND ResourceId = ", Long_Param(p_lngResourceID), ")"));
        transaction.Commit();
    });
}
