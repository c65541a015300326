// clsSystemManager: expense category groups with their categories, read as
// a tree and saved as a whole in one transaction, and the small look-ups of
// their names and of nominal codes.  A refused save leaves the caller's
// objects as they were before it, so the window can save the same tree
// again once the user has mended the name.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/colExpenseCatGroups.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using md::Long_Param;
using md::Text_Of;
using md::Text_Param;

namespace {

// Decides between UPDATE and INSERT for groups and categories alike: a numeric id belongs to a row
// already stored, while an empty or other non-numeric id marks a new record. "0" is numeric as
// well, so it counts as stored here, unlike in the resource group save, where 0 means new.
bool Is_Stored_Id(const std::string& id) { return vb::IsNumeric(vb::Variant(id)); }

// A rate as the database keeps it: its text's number, 0 for an empty text.
ado::Parameter Rate_Param(const std::string& text) { return md::Double_Param(vb::Val(text)); }

// What the save may change on the caller's objects, to give back on a
// refusal: the ids it allocates and the nominal code it fills in.
struct Saved_State {
    // Each new group with the GroupID it had before the save. Only inserted groups are noted,
    // since the update path changes nothing on the object.
    std::vector<std::pair<std::shared_ptr<clsExpCategoryGrp>, std::string>> groups;
    // Each new category with its former values: the inner pair holds CategoryID first and
    // NominalCodeId second, the order Restore relies on.
    std::vector<std::pair<std::shared_ptr<clsExpenseCategory>, std::pair<std::string, std::string>>> categories;

    // Puts the noted values back by assignment alone, without touching the database. A field that
    // the save starts to change on the caller's objects must be noted above and given back here
    // too.
    void Restore() {
        for (auto& [group, id] : groups) group->GroupID = id;
        for (auto& [category, before] : categories) {
            category->CategoryID = before.first;
            category->NominalCodeId = before.second;
        }
    }
};

}  // namespace

// Reads the groups with one query, then calls ExpensesCat_In_Group_Get once for each group with
// the same two filters, so both levels of the tree follow the same rule. CategoryID has an effect
// only when pblnActiveOnly is set, and 0 means that no category is being edited.
std::shared_ptr<colExpenseCatGroups> clsSystemManager::ExpensesCatGroups_Get(bool pblnActiveOnly, long CategoryID) {
    return vb::Trap("..clsSystemManager..ExpensesCatGroups_Get", [&] {
        ado::SqlText sql;
        // The inner join drops groups that have no matching category, so an empty group shows up
        // only in the unfiltered list.
        if (pblnActiveOnly) {
            // The groups in use, and the group of the category being edited.
            const std::string in_use =
                " G.GroupId AS GroupId, G.GroupName AS GroupName FROM tblExpenseGroups G"
                " INNER JOIN tblExpenseCategory C ON C.GroupId = G.GroupId WHERE ";
            // The join gives one row per active category; without DISTINCT a group with three
            // active categories would be listed three times.
            sql << "SELECT DISTINCT" << in_use << "C.Active = '1'";
            // UNION removes duplicates between its two halves. If inactive category 7 sits in
            // group 2 and group 2 also has active categories, group 2 still comes back once; if it
            // has none, this half alone brings it in.
            if (CategoryID != 0) sql << " UNION SELECT" << in_use << "C.CategoryId = " << Long_Param(CategoryID);
            // Has to follow the UNION, because the ordering applies to the combined result and not
            // to one half.
            sql << " ORDER BY GroupId";
        } else {
            sql << "SELECT GroupId, GroupName FROM tblExpenseGroups ORDER BY GroupId";
        }
        ado::Recordset rs = General::Connection().Execute(sql);
        auto groups = std::make_shared<colExpenseCatGroups>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const long group_id = md::Whole_Number(rs[0]);
            // The id becomes plain digits, which Is_Stored_Id recognises when the same tree is
            // saved again.
            const std::string id = std::to_string(group_id);
            groups->Add(id, Text_Of(rs[1]), ExpensesCat_In_Group_Get(pblnActiveOnly, group_id, CategoryID), id);
        }
        return groups;
    });
}

std::shared_ptr<colExpenseCategories> clsSystemManager::ExpensesCat_In_Group_Get(bool pblnActiveOnly,
                                                                                 long plngGroupID, long CategoryID) {
    return vb::Trap("..clsSystemManager..ExpensesCat_In_Group_Get", [&] {
        ado::SqlText sql("SELECT CategoryId, Name, Active, NominalCodeId, IncludeTax, UnitRate, TaxRate, GroupId"
                         " FROM tblExpenseCategory WHERE GroupId = ",
                         Long_Param(plngGroupID));
        // The brackets around the OR matter: AND binds tighter, so without them the category being
        // edited would turn up under every group and not just its own.
        if (pblnActiveOnly) {
            // The line being edited keeps its own category, active or not.
            if (CategoryID != 0) sql << " AND (Active = '1' OR CategoryId = " << Long_Param(CategoryID) << ")";
            else sql << " AND Active = '1'";
        }
        sql << " ORDER BY Name";
        ado::Recordset rs = General::Connection().Execute(sql);
        auto categories = std::make_shared<colExpenseCategories>();
        // An empty rate is handed out as "0", so the objects carry a number as text, in line with
        // Rate_Param storing an empty text as 0.
        auto rate = [](const vb::Variant& value) {
            const std::string text = Text_Of(value);
            return text.empty() ? std::string("0") : text;
        };
        for (; !rs.EOF_(); rs.MoveNext()) {
            const std::string id = Text_Of(rs[0]);
            // The columns are read by position, so the SELECT list and these indexes must change
            // together. UnitRate (5) is passed ahead of IncludeTax (4), which differs from the
            // order in the query.
            categories->Add(id, Text_Of(rs[1]), false, Text_Of(rs[2]), Text_Of(rs[3]), rate(rs[5]), Text_Of(rs[4]),
                            rate(rs[6]), std::to_string(md::Whole_Number(rs[7])), id);
        }
        return categories;
    });
}

// Answers true once all is stored, and false with r_strError_Message filled in when a unique key
// refuses a name; any other failure is raised. The message is left alone except in the duplicate
// case. The inner try undoes the changes to the objects while the connection is at hand, and the
// outer one turns the error into an answer.
vb::Variant clsSystemManager::ExpensesCatGroups_Save(const std::shared_ptr<colExpenseCatGroups>& pcolGroups,
                                                     std::string& r_strError_Message) {
    // Stays 0 for a failure before the transaction begins, such as a null collection, so that
    // failure is raised and not taken for a duplicate name.
    long provider_number = 0;
    // This flag and the two names follow the loops, so the handler can tell which record was being
    // written when the database refused it.
    bool failed_on_group = false;
    std::string group_name, category_name;
    Saved_State saved;
    try {
        if (!pcolGroups) vb::Raise(vb::vbErrObjectNotSet);
        ado::Connection& cn = General::Connection();
        // Declared outside the inner try, so it is still alive in the inner handler and ends only
        // when the exception is thrown on without a Commit.
        General::Transaction transaction(cn);
        try {
            for (const auto& group : *pcolGroups) {
                failed_on_group = true;
                group_name = group->GroupName;
                long group_id = 0;
                // A stored group is updated whether or not its name changed; groups have no
                // counterpart here to the Updated test on categories.
                if (Is_Stored_Id(group->GroupID)) {
                    group_id = vb::CLng(vb::Variant(group->GroupID));
                    cn.Execute(ado::SqlText("UPDATE tblExpenseGroups SET GroupName = ", Text_Param(group->GroupName),
                                            " WHERE GroupId = ", Long_Param(group_id)));
                } else {
                    // Taken inside the transaction and followed by the insert before the next id
                    // is asked for. With 12 as the highest id, the first new group gets 13 and,
                    // once that row is in, the next gets 14.
                    group_id = General::MaxPlusOneId("tblExpenseGroups", "GroupId");
                    // Must come before the assignment below, or the allocated id would be noted as
                    // the old one.
                    saved.groups.emplace_back(group, group->GroupID);
                    group->GroupID = std::to_string(group_id);
                    cn.Execute(ado::SqlText("INSERT INTO tblExpenseGroups (GroupId, GroupName) VALUES (",
                                            Long_Param(group_id), ", ", Text_Param(group->GroupName), ")"));
                }
                // A group without a category collection has only its name stored; categories it
                // may have in the table are left as they are.
                if (!group->colCategories) continue;

                failed_on_group = false;
                for (const auto& category : *group->colCategories) {
                    category_name = category->CategoryName;
                    // Shared by the update and the insert. GroupId comes from group_id and not
                    // from the category object, so categories under a new group point to the id
                    // just allocated.
                    const std::vector<ado::Column_Value> values = {
                        {"Name", Text_Param(category->CategoryName)},
                        {"NominalCodeId", Long_Param(md::Whole_Number(category->NominalCodeId))},
                        {"UnitRate", Rate_Param(category->UnitRate)},
                        {"IncludeTax", Text_Param(category->IncludeTax)},
                        {"TaxRate", Rate_Param(category->TaxRate)},
                        {"Active", Text_Param(category->Active)},
                        {"GroupId", Long_Param(group_id)}};
                    if (Is_Stored_Id(category->CategoryID)) {
                        // A changed category is written only if its Updated flag is set. New
                        // categories do not reach this test and are inserted whatever the flag
                        // says.
                        if (!category->Updated) continue;
                        cn.Execute(ado::SqlText(ado::Update_Set("tblExpenseCategory", values), " WHERE CategoryId = ",
                                                Long_Param(vb::CLng(vb::Variant(category->CategoryID)))));
                        continue;
                    }
                    const long category_id = General::MaxPlusOneId("tblExpenseCategory", "CategoryId");
                    // Notes both values before either is changed; the nominal code may be filled
                    // in with "0" just below.
                    saved.categories.push_back({category, {category->CategoryID, category->NominalCodeId}});
                    category->CategoryID = std::to_string(category_id);
                    // Assigned as a string object: GCC 12 warns falsely on the literal here.
                    if (vb::Trim(category->NominalCodeId).empty()) category->NominalCodeId = std::string("0");
                    std::vector<ado::Column_Value> row = {{"CategoryId", Long_Param(category_id)}};
                    row.insert(row.end(), values.begin(), values.end());
                    cn.Execute(ado::Insert_Into("tblExpenseCategory", row));
                }
            }
            // Inside the inner try, so a commit that fails also gives the objects their old ids
            // back.
            transaction.Commit();
            return vb::Variant(true);
        } catch (...) {
            // Read first, before the transaction ends, since later work on the same connection
            // could replace the error being looked for.
            provider_number = md::First_Provider_Error(cn);
            // Nothing of the save is stored, so the objects give back the ids
            // it allocated: a second save then inserts them anew.
            saved.Restore();
            throw;
        }
    } catch (...) {
        // Only a unique key refusal becomes a message for the user. The flag picks the wording: a
        // clash on a category names both the category and the group it was being saved under.
        if (provider_number == ado::adErrUniqueKey) {
            if (failed_on_group)
                r_strError_Message =
                    "The group name " + group_name + " already exists.  Please type in a unique group name !";
            else
                r_strError_Message = "The category " + category_name + " already exists for group " + group_name +
                                     ". Please type in a unique category name for this group!";
            return vb::Variant(false);
        }
        vb::Rethrow_Current_At("..clsSystemManager..ExpensesCatGroups_Save");
    }
}

std::string clsSystemManager::Get_NominalCode_From_Id(long plngID) {
    return vb::Trap("..Business Services..clsSystemManager..Get_NominalCode_From_Id", [&] {
        return Text_Of(
            md::First_Value(ado::SqlText("SELECT Code FROM tblNominalCodes WHERE ID = ", Long_Param(plngID))));
    });
}

std::string clsSystemManager::Get_ExpenseGroupName_From_GroupID(long plngID) {
    return vb::Trap("..Business Services.clsSystemManager.Get_ExpenseGroupName_From_GroupID", [&] {
        return Text_Of(md::First_Value(
            ado::SqlText("SELECT GroupName FROM tblExpenseGroups WHERE GroupId = ", Long_Param(plngID))));
    });
}

// There is no filter on Active, so a category that is no longer in use still gives its name.
std::string clsSystemManager::Get_ExpenseCategoryName_From_CategoryID(long plngID) {
    return vb::Trap("..Business Services.clsSystemManager.Get_ExpenseCategoryName_From_CategoryID", [&] {
        return Text_Of(md::First_Value(
            ado::SqlText("SELECT Name FROM tblExpenseCategory WHERE CategoryId = ", Long_Param(plngID))));
    });
}

// Activity is derived from the categories: a group is active while at least one of them is, so a
// group without categories is inactive. The active-only tree applies the same test.
bool clsSystemManager::ExpenseGroup_Is_Active(long GroupID) {
    return vb::Trap("..Business Services.clsSystemManager.ExpenseGroup_Is_Active", [&] {
        return General::Exists(ado::SqlText(
            "SELECT CategoryId FROM tblExpenseCategory WHERE GroupId = ", Long_Param(GroupID), " AND Active = '1'"));
    });
}
