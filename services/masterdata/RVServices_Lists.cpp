// clsRVServices: the active lists the data-permission windows and the
// instant reports fill their choices from.  Ids come back as the text of
// the id column; the two distinct-name lists give no array when empty.
#include <memory>
#include <string>

#include "services/core/colUsersLite.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/clsRVServices.h"
#include "services/masterdata/colItems.h"
#include "services/masterdata/colResources.h"
#include "vb/Error.h"

using md::Long_Param;
using md::Whole_Number;
using md::Text_Of;

namespace {

// These members read with fixed selects on the general connection and copy the rows into a new
// collection or a row array. The colItems lists go through Items_Of, the distinct names through
// Names_Of, while users and resources fill their own collections row by row. A collection with no
// rows comes back empty, not as a null pointer. vb::Trap surrounds each public member and receives
// the text Location builds.
std::string Location(const char* member) { return std::string("..clsRVServices.") + member; }

// A colItems from a select of (key, value[, active[, description]]): the
// active and description values given are used where the select has none.
std::shared_ptr<colItems> Items_Of(const ado::SqlText& sql, const vb::Variant& active,
                                   const vb::Variant& description) {
    ado::Recordset rs = General::Connection().Execute(sql);
    auto items = std::make_shared<colItems>();
    // The column count decides where the last two values come from. A select of id and name has 2
    // columns, so both given values are used; one with 4 columns uses its own third and fourth and
    // ignores them. Values read from the row arrive as text, with Null as empty text.
    const int columns = rs.FieldCount();
    for (; !rs.EOF_(); rs.MoveNext())
        items->Add(Text_Of(rs[0]), Text_Of(rs[1]), columns > 2 ? vb::Variant(Text_Of(rs[2])) : active,
                   columns > 3 ? vb::Variant(Text_Of(rs[3])) : description);
    return items;
}

clsRVServices::Row_Array Names_Of(const std::string& sql) {
    ado::Recordset rs = General::Connection().Execute(sql);
    // Rows_Of needs somewhere to put the count; the callers get only the array, which carries its
    // own size.
    long count = 0;
    return md::Rows_Of(rs, count);
}

}  // namespace

std::shared_ptr<colUsersLite> clsRVServices::User_Get_All_Active() {
    return vb::Trap(Location("User_Get_All_Active"), [&] {
        ado::Recordset rs = General::Connection().Execute(
            "SELECT UserId, UserName, Forename, Surname FROM tblUsers WHERE Active = '1' ORDER BY UserName");
        auto users = std::make_shared<colUsersLite>();
        // The id is turned into text before Whole_Number reads it. The closing "1" is the active
        // flag, constant because the select admits only active users.
        for (; !rs.EOF_(); rs.MoveNext())
            users->Add(Whole_Number(vb::Variant(Text_Of(rs[0]))), Text_Of(rs[1]), Text_Of(rs[2]), Text_Of(rs[3]), "1");
        return users;
    });
}

std::shared_ptr<colItems> clsRVServices::Get_All_Projects_Client_Order() {
    return vb::Trap(Location("Get_All_Projects_Client_Order"), [&] {
        // There is no filter on Active, so inactive projects are listed too. The client id is the
        // fourth column and therefore lands in the item's description. Order within one client is
        // not fixed.
        return Items_Of(ado::SqlText("SELECT ProjectID, ProjectName, Active, ClientID FROM tblProjects ORDER BY ClientID"),
                        {}, {});
    });
}

std::shared_ptr<colItems> clsRVServices::Clients_Get_All_Active() {
    return vb::Trap(Location("Clients_Get_All_Active"), [&] {
        // With only two columns selected, the active value is the number 1 here, not the text a
        // selected Active column would give.
        return Items_Of(ado::SqlText("SELECT ClientID, ClientName FROM tblClients WHERE Active = '1' ORDER BY ClientName"),
                        vb::Variant(1), vb::Variant(""));
    });
}

std::shared_ptr<colResources> clsRVServices::Resource_Get_All_Active(long plngResourceGroupID) {
    return vb::Trap(Location("Resource_Get_All_Active"), [&] {
        ado::SqlText sql("SELECT * FROM tblResources WHERE Active = '1' AND ");
        // Group 5 gives "ResourceGroupId = 5"; 0 or a negative id asks for resources without a
        // group. NULL needs its own test because it never equals 0 in SQL, and the brackets keep
        // the OR from bypassing the Active condition.
        if (plngResourceGroupID > 0) sql << "ResourceGroupId = " << Long_Param(plngResourceGroupID);
        else sql << "(ResourceGroupId = 0 OR ResourceGroupId IS NULL)";
        sql << " ORDER BY Surname, Forename";
        ado::Recordset rs = General::Connection().Execute(sql);
        auto resources = std::make_shared<colResources>();
        // Both readers hold the recordset by reference, so they follow MoveNext and read the
        // current row. Columns are found by name, which makes the column order of SELECT *
        // irrelevant.
        auto t = [&rs](const char* column) { return vb::Variant(Text_Of(rs[column])); };
        auto n = [&rs](const char* column) { return Whole_Number(rs[column]); };
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long id = n("ResourceId");
            // The arguments are matched by position and many share one type, so two swapped
            // columns would still compile. The resource id goes in twice, first as a number and
            // last as decimal text; the Id column is a separate value.
            resources->Add(id, t("ResourceGroupId"), t("Forename"), t("Surname"), t("Title"), Text_Of(rs["Grade"]),
                           t("JobTitle"), t("HumanResource"), t("ExpenseClaimsPermitted"), t("Address"), t("PostCode"),
                           t("TelNoInternal"), t("TelNoHome"), t("FaxNo"), t("Email"), t("QXNote"), t("Rate"),
                           t("Cost"), t("ExpenseSignOff1"), t("ExpenseSignOff2"), t("ExpenseSignOff3"),
                           t("ExpenseSignOff4"), t("Active"), t("TimeSheetSignOff1"), t("TimeSheetSignOff2"),
                           t("TimeSheetSignOff3"), t("TimeSheetSignOff4"), n("TimeSheetSignOffAdmin"),
                           t("ResourceName"), t("Id"), n("Default_ClientID"), n("Default_ProjectID"),
                           n("Default_PhaseID"), n("Default_TaskID"), std::to_string(n("Default_GlobalTask")),
                           std::to_string(n("Default_GlobalPhase")), std::to_string(id));
        }
        return resources;
    });
}

std::shared_ptr<colItems> clsRVServices::Resource_Group_Get_All_Active() {
    return vb::Trap(Location("Resource_Group_Get_All_Active"), [&] {
        // All four columns are selected, so the two empty fill-in values are not used.
        return Items_Of(
            ado::SqlText("SELECT GroupId, Name, Active, Description FROM tblResourceGroups WHERE Active = '1' ORDER BY Name"),
            {}, {});
    });
}

std::shared_ptr<colItems> clsRVServices::Projects_Get_All_Active() {
    return vb::Trap(Location("Projects_Get_All_Active"), [&] {
        return Items_Of(ado::SqlText("SELECT ProjectID, ProjectName FROM tblProjects WHERE Active = '1' ORDER BY ProjectName"),
                        vb::Variant(1), vb::Variant(""));
    });
}

clsRVServices::Row_Array clsRVServices::Phases_Get_Distinct_Names() {
    // Names come from all phases, with no filter on project or state and no guaranteed order.
    return vb::Trap(Location("Phases_Get_Distinct_Names"),
                    [&] { return Names_Of("SELECT DISTINCT PhaseName FROM tblPhases"); });
}

clsRVServices::Row_Array clsRVServices::Tasks_Get_Distinct_Names() {
    return vb::Trap(Location("Tasks_Get_Distinct_Names"),
                    [&] { return Names_Of("SELECT DISTINCT TaskName FROM tblTasks"); });
}

std::shared_ptr<colItems> clsRVServices::Projects_Get_By_ClientID(long plngClientId) {
    return vb::Trap(Location("Projects_Get_By_ClientID"), [&] {
        // A client without active projects gives an empty collection.
        return Items_Of(ado::SqlText("SELECT ProjectID, ProjectName FROM tblProjects WHERE ClientID = ",
                                     Long_Param(plngClientId), " AND Active = '1' ORDER BY ProjectName"),
                        vb::Variant(1), vb::Variant(""));
    });
}
