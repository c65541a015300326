// clsFindComponent: reports, resource groups, resources (all, or those of
// one user) and users.  Names here compare as stored, so case follows the
// database; the pattern condition is always applied, and callers pass "*"
// to list everything.
#include <string>

#include "services/core/General.h"
#include "services/search/Find_Sql.h"
#include "services/search/clsFindComponent.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using find_sql::At;
using find_sql::Text;

namespace {

// ---- resources ------------------------------------------------------------------

enum Resource_Column {
    // The positions must keep the order of the names in Resource_Columns, because Resources_Of
    // reads cells by position alone: reGrade is 5 and "Grade" is the sixth name, counting from 0.
    // A column added or moved in one list has to be added or moved in the other, or the fields
    // after it are read from the wrong cells.
    reID, reGroupID, reForename, reSurname, reTitle, reGrade, reJobTitle, reHumanResource, reExpenseClaims,
    reAddress, rePostCode, reTelNoInternal, reTelNoHome, reFaxNo, reEmail, reNote, reRate, reCost,
    reExpenseSignOff1, reExpenseSignOff2, reExpenseSignOff3, reExpenseSignOff4, reActive, reTimeSheetSignOff1,
    reTimeSheetSignOff2, reTimeSheetSignOff3, reTimeSheetSignOff4, reTimeSheetSignOffAdmin, reName, reRef,
    reDefaultClientID, reDefaultProjectID, reDefaultPhaseID, reDefaultTaskID, reDefaultGlobalTask,
    reDefaultGlobalPhase,
};

// Built on the first call and kept, so the returned reference stays valid for later ones. The "r."
// before each name obliges every statement that uses the list to give tblResources the alias r.
const std::string& Resource_Columns() {
    static const std::string list = find_sql::Select_List(
        {"ResourceId", "ResourceGroupId", "Forename", "Surname", "Title", "Grade", "JobTitle", "HumanResource",
         "ExpenseClaimsPermitted", "Address", "PostCode", "TelNoInternal", "TelNoHome", "FaxNo", "Email", "QXNote",
         "Rate", "Cost", "ExpenseSignOff1", "ExpenseSignOff2", "ExpenseSignOff3", "ExpenseSignOff4", "Active",
         "TimeSheetSignOff1", "TimeSheetSignOff2", "TimeSheetSignOff3", "TimeSheetSignOff4", "TimeSheetSignOffAdmin",
         "ResourceName", "Id", "Default_ClientID", "Default_ProjectID", "Default_PhaseID", "Default_TaskID",
         "Default_GlobalTask", "Default_GlobalPhase"},
        "r.");
    return list;
}

// Goes through Text, so a Null cell arrives as a Variant holding "" and not as a Null Variant.
vb::Variant Text_Value(const ado::Recordset& rs, int column) { return vb::Variant(Text(rs, column)); }

// Reads from the current row to the end in the order the statement gave. No rows give an empty
// collection, not a null pointer.
std::shared_ptr<colResources> Resources_Of(ado::Recordset rs) {
    auto resources = std::make_shared<colResources>();
    for (; !rs.EOF_(); rs.MoveNext()) {
        // Id raises a type mismatch on a Null, where Whole_Number would give 0, so a row without
        // an id ends the search with an error instead of entering the collection under a false
        // key.
        const long id = find_sql::Id(rs, reID);
        // The arguments go by position. Blank or Null default ids become 0 and the two global
        // defaults become "0", while the other optional cells become "". The last argument is the
        // row's key, the id as text: resource 42 is keyed "42".
        resources->Add(
            id, Text_Value(rs, reGroupID), Text_Value(rs, reForename), Text_Value(rs, reSurname),
            Text_Value(rs, reTitle), Text(rs, reGrade), Text_Value(rs, reJobTitle), Text_Value(rs, reHumanResource),
            Text_Value(rs, reExpenseClaims), Text_Value(rs, reAddress), Text_Value(rs, rePostCode),
            Text_Value(rs, reTelNoInternal), Text_Value(rs, reTelNoHome), Text_Value(rs, reFaxNo),
            Text_Value(rs, reEmail), Text_Value(rs, reNote), Text_Value(rs, reRate), Text_Value(rs, reCost),
            Text_Value(rs, reExpenseSignOff1), Text_Value(rs, reExpenseSignOff2), Text_Value(rs, reExpenseSignOff3),
            Text_Value(rs, reExpenseSignOff4), Text_Value(rs, reActive), Text_Value(rs, reTimeSheetSignOff1),
            Text_Value(rs, reTimeSheetSignOff2), Text_Value(rs, reTimeSheetSignOff3),
            Text_Value(rs, reTimeSheetSignOff4), find_sql::Whole_Number(rs, reTimeSheetSignOffAdmin),
            Text_Value(rs, reName), Text_Value(rs, reRef), find_sql::Whole_Number(rs, reDefaultClientID),
            find_sql::Whole_Number(rs, reDefaultProjectID), find_sql::Whole_Number(rs, reDefaultPhaseID),
            find_sql::Whole_Number(rs, reDefaultTaskID), find_sql::Number_As_Text(rs, reDefaultGlobalTask),
            find_sql::Number_As_Text(rs, reDefaultGlobalPhase), std::to_string(id));
    }
    return resources;
}

// The resources of a user: assigned directly, or through one of the
// user's resource groups; each once however many assignments make it so.
ado::SqlText Resources_Of_User(long user) {
    ado::SqlText sql;
    // EXISTS tests each resource once, where joins to the two assignment tables would repeat a
    // resource that is assigned both directly and through its group.
    sql << "SELECT " << Resource_Columns()
        << " FROM tblResources r WHERE (EXISTS (SELECT 1 FROM tblUserResources ur WHERE ur.ResourceId = r.ResourceId "
           "AND ur.UserId = ";
    sql.Long(user) << ") OR EXISTS (SELECT 1 FROM tblUserResourceGroups ug WHERE ug.GroupId = r.ResourceGroupId "
                      "AND ug.UserId = ";
    // The second bracket closes the pair opened before the first EXISTS. Callers append further "
    // AND ..." conditions, and AND binds tighter than OR: without the outer pair those conditions
    // would restrict only the group branch, and directly assigned resources would escape them.
    sql.Long(user) << "))";
    return sql;
}

// ---- users ------------------------------------------------------------------------

enum User_Column {
    // Same rule as for the resources: the order is that of the names selected in Users, from usID
    // at 0 to usRef, which reads "Id", at 15.
    usID, usName, usSurname, usForename, usJobTitle, usAddress, usPostCode, usTelNoInternal, usTelNoHome, usFaxNo,
    usEmail, usTitle, usActive, usLastResource, usUserResource, usRef,
};

// Takes a pattern already in LIKE form, since its two callers translate the typed text
// differently. The statement ends inside its WHERE, so callers can add conditions and must put
// ORDER BY last.
ado::SqlText Users(std::string_view like_pattern, bool active_only) {
    ado::SqlText sql;
    sql << "SELECT "
        << find_sql::Select_List({"UserID", "UserName", "SurName", "ForeName", "JobTitle", "Address", "PostCode",
                                  "TelNoInternal", "TelNoHome", "FaxNo", "Email", "Title", "Active",
                                  "LastLoggedInResourceId", "UserResourceId", "Id"})
        << " FROM tblUsers WHERE ";
    // A pattern of "%" alone becomes a plain IS NOT NULL test, so a user with a Null name is
    // missing even from the full list. An empty pattern is not treated as "%" and does not list
    // everything.
    find_sql::Like(sql, "UserName", like_pattern);
    if (active_only) sql << " AND Active = '1'";
    return sql;
}

// The password, the logged-in flag and the sign-off flag stay behind.
std::shared_ptr<colUSers> Users_Of(ado::Recordset rs) {
    auto users = std::make_shared<colUSers>();
    for (; !rs.EOF_(); rs.MoveNext()) {
        // Unlike the resource id, a blank or Null here reads as 0 and raises nothing.
        const long id = find_sql::Whole_Number(rs, usID);
        users->Add(false, id, Text(rs, usName), Text(rs, usSurname), Text(rs, usForename), Text(rs, usJobTitle),
                   Text(rs, usAddress), Text(rs, usPostCode), Text(rs, usTelNoInternal), Text(rs, usTelNoHome),
                   Text(rs, usFaxNo), Text(rs, usEmail), Text(rs, usTitle), Text(rs, usActive),
                   find_sql::Whole_Number(rs, usLastResource), find_sql::Whole_Number(rs, usUserResource),
                   Text(rs, usRef), std::to_string(id));
    }
    return users;
}

}  // namespace

std::shared_ptr<colItems> clsFindComponent::Get_Reports() {
    // The statement is run and its rows are read inside the trapped body, so a failure in either
    // is reported under this member's location text. The other searches are built the same way.
    return vb::Trap(At("Get_Reports"), [&] {
        // No ORDER BY, so the order of the reports is whatever the database returns.
        ado::Recordset rs = find_sql::Open(ado::SqlText("SELECT ReportName FROM tblReports"));
        auto reports = std::make_shared<colItems>();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const std::string name = Text(rs, 0);
            // The name serves as the first two values and as the key. The third value is a fixed
            // true, in the place where Get_ResourceGroups puts the Active column.
            reports->Add(vb::Variant(name), vb::Variant(name), vb::Variant(true), vb::Variant(std::string()), name);
        }
        return reports;
    });
}

std::shared_ptr<colItems> clsFindComponent::Get_ResourceGroups(bool pblnActiveOnly,
                                                               const std::string& pstrSearchName) {
    return vb::Trap(At("Get_ResourceGroups"), [&] {
        ado::SqlText sql;
        sql << "SELECT GroupId, Name, Active, Description FROM tblResourceGroups WHERE ";
        // "*" and "?" in the search text become "%" and "_", and the comparison ignores case:
        // "dev*" finds "Development". "*" alone leaves only a test that the name is not Null.
        find_sql::Name_Like(sql, "Name", pstrSearchName);
        // Any flag but "0" counts as active; a Null one does not.
        if (pblnActiveOnly) sql << " AND Active <> '0'";
        sql << " ORDER BY Name";
        ado::Recordset rs = find_sql::Open(sql);
        auto groups = std::make_shared<colItems>();
        // All four values are handed on as text, a Null description as "", and no key is given,
        // unlike the reports.
        for (; !rs.EOF_(); rs.MoveNext())
            groups->Add(vb::Variant(Text(rs, 0)), vb::Variant(Text(rs, 1)), vb::Variant(Text(rs, 2)),
                        vb::Variant(Text(rs, 3)));
        return groups;
    });
}

std::shared_ptr<colResources> clsFindComponent::Get_Resources(bool pblnActiveOnly, const std::string& pstrSearch) {
    return vb::Trap(At("Get_Resources"), [&] {
        ado::SqlText sql;
        sql << "SELECT " << Resource_Columns() << " FROM tblResources r WHERE ";
        find_sql::Name_Like(sql, "r.ResourceName", pstrSearch);
        // Only a flag of exactly "1" passes, which is narrower than the test on resource groups,
        // where anything but "0" and Null does.
        if (pblnActiveOnly) sql << " AND r.Active = '1'";
        sql << " ORDER BY r.ResourceName";
        return Resources_Of(find_sql::Open(sql));
    });
}

std::shared_ptr<colResources> clsFindComponent::Get_UserResources(bool pblnActiveOnly, long plngUserID,
                                                                  const std::string& pstrSearch) {
    return vb::Trap(At("Get_UserResources"), [&] {
        ado::SqlText sql = Resources_Of_User(plngUserID);
        // The statement from Resources_Of_User already has a complete WHERE condition, so the name
        // test is joined to it with AND.
        sql << " AND ";
        find_sql::Name_Like(sql, "r.ResourceName", pstrSearch);
        if (pblnActiveOnly) sql << " AND r.Active = '1'";
        sql << " ORDER BY r.ResourceName";
        return Resources_Of(find_sql::Open(sql));
    });
}

std::shared_ptr<colResources> clsFindComponent::Get_UserResources_First_Timesheet(long plngUserID,
                                                                                  vb::Date pdFirstTimesheetDate,
                                                                                  bool pblnActiveOnly,
                                                                                  long plngGroupID) {
    (void)pblnActiveOnly;  // the list is of active resources whatever it says
    return vb::Trap(At("Get_UserResources_First_Timesheet"), [&] {
        // On or before the given calendar day: before the next midnight,
        // so a first timesheet carrying a time of day counts too.
        const vb::Date next_day = vb::DateAdd("d", 1, vb::DateOnly(pdFirstTimesheetDate));
        ado::SqlText sql = Resources_Of_User(plngUserID);
        // For 5 March 14:30 the bound is 6 March 00:00: a first timesheet at 5 March 23:59 is in,
        // one at 6 March 00:00 is out. A resource whose First_Timesheet is Null fails the
        // comparison and is left out.
        sql << " AND r.First_Timesheet < ";
        sql.Date(next_day) << " AND r.Active = '1'";
        // Zero or a negative group id means no restriction by group.
        if (plngGroupID > 0) {
            sql << " AND r.ResourceGroupId = ";
            sql.Long(plngGroupID);
        }
        sql << " ORDER BY r.ResourceName";
        return Resources_Of(find_sql::Open(sql));
    });
}

std::shared_ptr<colUSers> clsFindComponent::Get_Users(const std::string& pstrFilter, bool pblnActiveOnly,
                                                      bool pblnLoggedInOnly) {
    return vb::Trap(At("Get_Users"), [&] {
        ado::SqlText sql = Users(find_sql::Like_Pattern(pstrFilter), pblnActiveOnly);
        // LoggedIn is only tested here. It is not among the selected columns, so the records
        // returned do not carry it.
        if (pblnLoggedInOnly) sql << " AND LoggedIn = '1'";
        sql << " ORDER BY UserName";
        return Users_Of(find_sql::Open(sql));
    });
}

std::shared_ptr<colUSers> clsFindComponent::Get_Users_With_No_Email(const std::string& pstrFilter,
                                                                    bool pblnActiveOnly) {
    return vb::Trap(At("Get_Users_With_No_Email"), [&] {
        // Only "*" is a wildcard in this search: "a?b*" becomes "a?b%" and the "?" must match
        // itself, whereas Get_Users would let it stand for any one character.
        ado::SqlText sql = Users(find_sql::Like_Pattern_Stars_Only(pstrFilter), pblnActiveOnly);
        sql << " AND Email IS NOT NULL AND LTRIM(Email) <> '' ORDER BY UserName";
        return Users_Of(find_sql::Open(sql));
    });
}
