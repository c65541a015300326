// clsFindComponent: the auto-search store (each resource's last search text
// and auto-search switch per search window), the member that does nothing,
// and the resource's group, which the permission filters need.
#include <string>

#include "services/core/General.h"
#include "services/search/Find_Sql.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using General::Long_Param;
using General::Text_Param;

namespace {

ado::Recordset Search_Data(const char* column, long resource, SearchType type) {
    return General::Connection().Execute(ado::SqlText(std::string("SELECT "), column,
                                                      " FROM tblSearchData WHERE ResourceId = ", Long_Param(resource),
                                                      " AND SearchType = ", Long_Param(type)));
}

ado::Parameter Flag_Param(bool on) { return Long_Param(on ? 1 : 0); }

void Update_Search_Data(ado::Connection& cn, long resource, const std::string& text, SearchType type, bool on) {
    // An update keeps no text of blanks: it becomes Null.
    const ado::Parameter search = vb::Trim(text).empty() ? ado::CreateParameter("", ado::adVarWChar, vb::Null)
                                                         : Text_Param(text);
    cn.Execute(ado::SqlText("UPDATE tblSearchData SET SearchString = ", search, ", AutoSearch = ", Flag_Param(on),
                            " WHERE ResourceId = ", Long_Param(resource), " AND SearchType = ", Long_Param(type)));
}

}  // namespace

std::string clsFindComponent::AutoSearch_Criteria_Get(long plngResourceId, SearchType SearchType) {
    std::string text;
    try {
        ado::Recordset rs = Search_Data("SearchString", plngResourceId, SearchType);
        if (rs.EOF_()) return "*";
        for (; !rs.EOF_(); rs.MoveNext()) text = vb::Text(rs[0]);
    } catch (...) {
        // The window opens anyway, with what could be read.
    }
    return text;
}

void clsFindComponent::AutoSearch_Save(long plngResourceId, const std::string& pstrSearchString,
                                       SearchType SearchType, bool pblnUseAutoSearch) {
    vb::Trap(".clsFindComponent.Save_AutoSearch", [&] {
        ado::Connection& cn = General::Connection();
        {
            // On the file database the transaction takes the write lock, so
            // the look and the write are one step between desktops.
            General::Transaction transaction(cn);
            if (Search_Data("ResourceId", plngResourceId, SearchType).EOF_()) {
                try {
                    cn.Execute(ado::SqlText(
                        "INSERT INTO tblSearchData (ResourceId, SearchType, SearchString, AutoSearch) VALUES (",
                        ado::Values{Long_Param(plngResourceId), Long_Param(SearchType), Text_Param(pstrSearchString),
                                    Flag_Param(pblnUseAutoSearch)},
                        ")"));
                } catch (const vb::Error& e) {
                    // Another desktop saved the same window first: the row
                    // is there now, so this save becomes the update.
                    if (e.number != ado::adErrUniqueKey) throw;
                    transaction.Rollback();
                    Update_Search_Data(cn, plngResourceId, pstrSearchString, SearchType, pblnUseAutoSearch);
                    return;
                }
            } else {
                Update_Search_Data(cn, plngResourceId, pstrSearchString, SearchType, pblnUseAutoSearch);
            }
            transaction.Commit();
        }
    });
}

bool clsFindComponent::Build_Client_Permission_Objs() { return false; }

bool clsFindComponent::Resource_Using_AutoSearch(long plngResourceId, SearchType SearchType) {
    bool on = false;
    try {
        ado::Recordset rs = Search_Data("AutoSearch", plngResourceId, SearchType);
        // A Null flag cannot be read as a Boolean: the answer is the flag
        // read before it.
        for (; !rs.EOF_(); rs.MoveNext()) on = vb::CBool(rs[0]);
    } catch (...) {
    }
    return on;
}

long clsFindComponent::Get_ResourceGroupId_From_ResourceID(long plngResourceId) {
    return vb::Trap(find_sql::At("Get_ResourceGroupId_From_ResourceID"), [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT ResourceGroupId FROM tblResources WHERE ResourceId = ", Long_Param(plngResourceId)));
        long group = 0;
        for (; !rs.EOF_(); rs.MoveNext()) group = find_sql::Whole_Number(rs, 0);
        return group;
    });
}
