// clsSystemManager: resource groups, one row of tblResourceGroups each.  The
// save finds a duplicate name by the database refusing it; a refused new
// group keeps no id, so saving it again inserts it rather than updating a
// row that was never stored.
#include <memory>
#include <string>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/clsResourceGroup.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using md::Long_Param;
using md::Text_Of;
using md::Text_Param;

namespace {

constexpr std::string_view kDuplicateGroup =
    "This resource group already exists.  Please type in a unique resource group name";

}  // namespace

std::shared_ptr<clsResourceGroup> clsSystemManager::ResourceGroup_Get(const long& pstrGroupId) {
    return vb::Trap("..clsSystemManager..ResourceGroup_Get", [&] {
        auto group = std::make_shared<clsResourceGroup>();
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT * FROM tblResourceGroups WHERE GroupId = ", Long_Param(pstrGroupId)));
        // An unknown id gives a new, unfilled object and not a null pointer, so callers have to
        // look at GroupID to see whether a row was found.
        if (rs.EOF_()) return group;
        group->GroupID = Text_Of(rs["GroupId"]);
        group->Description = Text_Of(rs["Description"]);
        group->Active = Text_Of(rs["Active"]);
        group->GroupName = Text_Of(rs["Name"]);
        return group;
    });
}

// Inserts when the id reads as 0 and updates otherwise, working directly on the caller's object,
// which holds its new id after a successful insert. False means a duplicate name and comes with a
// message; other failures are raised with the location.
bool clsSystemManager::ResourceGroup_Save(const std::shared_ptr<clsResourceGroup>& objResourceGroup,
                                          std::string& r_strError_Message) {
    const std::string location = General::Location("clsSystemManager", "ResourceGroup_Save");
    long provider_number = 0;
    try {
        if (!objResourceGroup) vb::Raise(vb::vbErrObjectNotSet);
        clsResourceGroup& group = *objResourceGroup;
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        // Kept as a Variant and not as a number, so an id that was unset returns to exactly that
        // state. It is declared outside the inner try because the handler needs it.
        const vb::Variant previous_id = group.GroupID;
        try {
            const long group_id = md::Whole_Number(group.GroupID);
            const std::vector<ado::Column_Value> values = {{"Name", Text_Param(Text_Of(group.GroupName))},
                                                           {"Description", Text_Param(Text_Of(group.Description))},
                                                           {"Active", Text_Param(Text_Of(group.Active))}};
            if (group_id != 0) {
                cn.Execute(ado::SqlText(ado::Update_Set("tblResourceGroups", values), " WHERE GroupId = ",
                                        Long_Param(group_id)));
            } else {
                // The next id is used by the insert in the same transaction; if the highest stored
                // id is 40, the new group becomes 41.
                const long new_id = General::MaxPlusOneId("tblResourceGroups", "GroupId");
                group.GroupID = vb::Variant(new_id);
                std::vector<ado::Column_Value> row = {{"GroupId", Long_Param(new_id)}};
                row.insert(row.end(), values.begin(), values.end());
                cn.Execute(ado::Insert_Into("tblResourceGroups", row));
            }
            // A failure here still passes through the handler below, so the object does not keep
            // an id whose row was not committed.
            transaction.Commit();
            return true;
        } catch (...) {
            // The provider's error is fetched while the transaction object is still alive, before
            // its end can put further work on the connection.
            provider_number = md::First_Provider_Error(cn);
            // Done for updates too, where it changes nothing because the id was not touched.
            group.GroupID = previous_id;
            throw;
        }
    } catch (...) {
        // The number is still 0 when the object was null or no connection could be had, so those
        // cases are raised.
        if (provider_number == ado::adErrUniqueKey) {
            r_strError_Message = kDuplicateGroup;
            return false;
        }
        vb::Rethrow_Current_At(location);
    }
}

// Compares without regard to case or outer spaces by trimming and upper-casing both sides: " Night
// shift " matches a stored "NIGHT SHIFT". No row is left out of the search, so a stored group's
// own unchanged name answers false. ResourceGroup_Save does not call this; it relies on the unique
// key.
bool clsSystemManager::Is_ResourceGroup_Unique(const std::string& pstrItemName) {
    return vb::Trap("..clsSystemManager..Is_ResourceGroup_Unique", [&] {
        return !General::Exists(ado::SqlText("SELECT GroupId FROM tblResourceGroups WHERE LTRIM(RTRIM(",
                                             General::Get_Upper_Function(),
                                             "(Name))) = ", Text_Param(vb::UCase(vb::Trim(pstrItemName)))));
    });
}

// Inactive groups are named as well, since the query looks at the id alone.
std::string clsSystemManager::Get_ResourceGroupName_From_ResourceGroupID(long plngID) {
    return vb::Trap("..Business Services..clsSystemManager.. Get_ResourceGroupName_From_ResourceGroupID", [&] {
        return Text_Of(
            md::First_Value(ado::SqlText("SELECT Name FROM tblResourceGroups WHERE GroupId = ", Long_Param(plngID))));
    });
}
