// clsSystemManager: users.  A new user's row, his own resource, the link
// between them and his default form permissions are written in one
// transaction, so a failure never leaves half a user behind.  Passwords are
// stored only as Argon2id hashes and never leave this file.
#include <string>
#include <vector>

#include "ado/DataType.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsUser.h"
#include "services/masterdata/Resource_First_Week.h"
#include "services/masterdata/clsResource.h"
#include "services/masterdata/colItems.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using General::Long_Param;
using General::Text_Param;

namespace {

// User_Save hands this text back with a false result when the database reports a unique-key error,
// so a login already taken reaches the caller as a message instead of an exception.
constexpr std::string_view kDuplicateLogin =
    "This user login already exists in the system.  Please type in a unique login.";

// The permissions every new user starts with, at level 2.
constexpr const char* kDefaultForms[] = {
    "frmAddExpense",  "frmViewExpenses",   "frmReportAnalysis", "frmReportExpenses", "frmReportMaintenance",
    "frmTimeSheet",   "frmTimeSheetPrint", "frmRequestUnlock",  "frmNewpassword",
};

// The user's columns as User_Get reads them; Password is never among them.
constexpr const char* kUserColumns =
    "UserId, UserName, Forename, Surname, Active, Title, Address, PostCode, TelNoInternal, TelNoHome, FaxNo, "
    "Email, JobTitle, Id, LastLoggedInResourceId, UserResourceId, PasswordChangeRequired";

// Builds the resource in memory only; User_Save passes it to Resource_Save and then reads its
// ResourceID. The login name, not the forename and surname, becomes ResourceName.
std::shared_ptr<clsResource> Resource_For(const clsUser& user) {
    auto resource = std::make_shared<clsResource>();
    resource->ResourceName = user.UserName;
    resource->Surname = user.Surname;
    resource->ForeName = user.ForeName;
    resource->Title = user.Title;
    resource->JobTitle = user.JobTitle;
    resource->TelNoHome = user.TelNoHome;
    resource->TelNoInternal = user.TelNoInternal;
    resource->Email = user.Email;
    resource->FaxNo = user.FaxNo;
    resource->Postcode = user.Postcode;
    resource->Address = user.Address;
    resource->HumanResource = "1";
    // Set to active whatever the user's own Active flag holds.
    resource->Active = "1";
    resource->FirstTimesheet = Resource_First_Week(vb::Today());
    return resource;
}

// Writes the editable columns only. Password, UserResourceId, LastLoggedInResourceId and
// PasswordChangeRequired keep their stored values, so a change to those last three in the record
// is not saved here. It runs inside the transaction User_Save has opened.
void Update_User(ado::Connection& connection, const clsUser& u) {
    connection.Execute(ado::SqlText(
        "UPDATE tblUsers SET UserName = ", Text_Param(u.UserName), ", Forename = ", Text_Param(u.ForeName),
        ", Surname = ", Text_Param(u.Surname), ", Active = ", Text_Param(u.Active), ", Title = ", Text_Param(u.Title),
        ", Address = ", Text_Param(u.Address), ", PostCode = ", Text_Param(u.Postcode),
        ", TelNoInternal = ", Text_Param(u.TelNoInternal), ", TelNoHome = ", Text_Param(u.TelNoHome),
        ", FaxNo = ", Text_Param(u.FaxNo), ", Email = ", Text_Param(u.Email), ", JobTitle = ", Text_Param(u.JobTitle),
        ", Id = ", Text_Param(u.Id), " WHERE UserId = ", Long_Param(u.UserID)));
}

// UserID and UserResourceId must be final before this call, because both go into the row as they
// stand in the record.
void Insert_User(ado::Connection& connection, const clsUser& u) {
    // The login name is the first password, a temporary one.
    const std::string hash = Password_Hash::Hash(u.UserName);
    // The sixteen bound values follow the column list in order, with Id before Email, unlike in
    // Update_User. The four literals at the end fill LoggedIn, SignOffUser, LastLoggedInResourceId
    // and PasswordChangeRequired; the closing '1' marks the first password as one to be changed. A
    // new column must be added at the same position in both lists.
    connection.Execute(ado::SqlText(
        "INSERT INTO tblUsers (UserId, UserName, Forename, Surname, Active, UserResourceId, Title, Address, PostCode, "
        "TelNoInternal, TelNoHome, FaxNo, Id, Email, JobTitle, Password, LoggedIn, SignOffUser, "
        "LastLoggedInResourceId, PasswordChangeRequired) VALUES (",
        ado::Values{Long_Param(u.UserID), Text_Param(u.UserName), Text_Param(u.ForeName), Text_Param(u.Surname),
                    Text_Param(u.Active), Long_Param(u.UserResourceId), Text_Param(u.Title), Text_Param(u.Address),
                    Text_Param(u.Postcode), Text_Param(u.TelNoInternal), Text_Param(u.TelNoHome), Text_Param(u.FaxNo),
                    Text_Param(u.Id), Text_Param(u.Email), Text_Param(u.JobTitle), Text_Param(hash)},
        ", '0', '0', 0, '1')"));
}

}  // namespace

// An unknown id does not give a null pointer or an error: the caller receives a newly made clsUser
// with none of its fields filled from the database.
std::shared_ptr<clsUser> clsSystemManager::User_Get(long UserID) {
    return vb::Trap(General::Location("clsSystemManager", "User_Get"), [&] {
        auto user = std::make_shared<clsUser>();
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText(std::string("SELECT "), kUserColumns, " FROM tblUsers WHERE UserId = ", Long_Param(UserID)));
        if (!rs.EOF_()) {
            user->UserID = UserID;
            user->UserName = vb::Text(rs["UserName"]);
            user->ForeName = vb::Text(rs["Forename"]);
            user->Surname = vb::Text(rs["Surname"]);
            user->Active = vb::Text(rs["Active"]);
            user->Title = vb::Text(rs["Title"]);
            user->Address = vb::Text(rs["Address"]);
            user->Postcode = vb::Text(rs["PostCode"]);
            user->TelNoInternal = vb::Text(rs["TelNoInternal"]);
            user->TelNoHome = vb::Text(rs["TelNoHome"]);
            user->FaxNo = vb::Text(rs["FaxNo"]);
            user->Email = vb::Text(rs["Email"]);
            user->JobTitle = vb::Text(rs["JobTitle"]);
            user->Id = vb::Text(rs["Id"]);
            user->LastLoggedInResourceId = General::Whole_Number(rs["LastLoggedInResourceId"]);
            user->UserResourceId = General::Whole_Number(rs["UserResourceId"]);
            // Only the text "1" counts as true, the same form User_Password_Change_Required
            // writes.
            user->PasswordChangeRequired = vb::Text(rs["PasswordChangeRequired"]) == "1";
        }
        return user;
    });
}

// A UserID of 0 means a new user, any other value an update. False comes with a refused resource
// or a duplicate login; other failures are raised again with this method's location. After a
// successful insert the caller's object holds the new UserID and, if a resource was made, its
// UserResourceId.
bool clsSystemManager::User_Save(const std::shared_ptr<clsUser>& objUser, std::string& r_strError_Message) {
    const std::string location = General::Location("clsSystemManager", "User_Save");
    long provider_number = 0;  // read before the rollback, which clears the list
    try {
        if (!objUser) vb::Raise(vb::vbErrObjectNotSet);
        // A reference to the caller's object, not a copy, so ids set below are visible outside and
        // have to be put back on failure.
        clsUser& user = *objUser;
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        // What the record held, for a save that fails: ids of rows that were
        // rolled back would make the next save an update of nothing.
        const clsUser before = user;
        try {
            // An update ends here: CreateAsResource is not looked at, and no resource, link or
            // form permission is added.
            if (user.UserID != 0) {
                Update_User(connection, user);
                transaction.Commit();
                return true;
            }

            // Taken first because the user row, the resource link and the permission rows all need
            // it. With 41 as the highest UserId, the new user gets 42.
            user.UserID = General::MaxPlusOneId("tblUsers", "UserId");
            std::shared_ptr<clsResource> resource;
            if (user.CreateAsResource) {
                resource = Resource_For(user);
                // A refusal arrives as false, not as an exception, so the catch below does not
                // run; the rollback and the restoring of the record are done by hand here.
                if (!Resource_Save(resource, true, r_strError_Message)) {
                    transaction.Rollback();
                    user = before;
                    return false;
                }
                // Has to precede Insert_User, which stores this id in the user's row.
                user.UserResourceId = resource->ResourceID;
            }
            Insert_User(connection, user);

            // UserResources_Save replaces the whole list, which for a new user means a list of
            // this one resource. Its insert selects from tblResources, so the resource must have
            // been saved before this step.
            if (resource) {
                auto items = std::make_shared<colItems>();
                const std::string id = std::to_string(resource->ResourceID);
                items->Add(vb::Variant(resource->ResourceID), vb::Variant(resource->ResourceID), vb::Variant(true),
                           resource->ResourceName, id);
                UserResources_Save(user.UserID, items);
            }
            // Added for every new user, with or without a resource: nine rows, one for each form.
            for (const char* form : kDefaultForms)
                connection.Execute(
                    ado::SqlText("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (",
                                 Long_Param(user.UserID), ", ", Text_Param(form), ", 2)"));
            transaction.Commit();
            // Cleared only once the commit has succeeded; after a failure the restored record
            // still asks for the resource, so a second try creates it.
            user.CreateAsResource = false;
            return true;
        } catch (...) {
            // The transaction object is declared outside this try, so it still exists here and the
            // provider's error list can be read before its destructor runs. Only the first error's
            // number is kept.
            if (!connection.Errors().empty()) provider_number = connection.Errors().front().Number;
            user = before;
            throw;
        }
    } catch (...) {
        // The number stays 0 when the failure did not come from the provider, as with a null
        // objUser, and the error is then raised again.
        if (provider_number == ado::adErrUniqueKey) {
            r_strError_Message = kDuplicateLogin;
            return false;
        }
        vb::Rethrow_Current_At(location);
    }
}

// Replaces the hash without asking for the old password and leaves PasswordChangeRequired alone;
// that flag is changed through User_Password_Change_Required.
bool clsSystemManager::User_ChangePassword(long plngUserID, const std::string& pstrNewPassword) {
    return vb::Trap(General::Location("clsSystemManager", "User_ChangePassword"), [&] {
        ado::Connection& connection = General::Connection();
        // Hashed before the transaction opens, since Argon2id is slow by design and would
        // otherwise hold the transaction open meanwhile.
        const std::string hash = Password_Hash::Hash(pstrNewPassword);
        General::Transaction transaction(connection);
        long changed = 0;
        connection.Execute(ado::SqlText("UPDATE tblUsers SET Password = ", Text_Param(hash),
                                        " WHERE UserId = ", Long_Param(plngUserID)),
                           &changed);
        transaction.Commit();
        // No such user: nothing was stored, and the caller must hear so.
        return changed > 0;
    });
}

bool clsSystemManager::User_Password_Change_Required(long plngUserID, bool pblnRequired) {
    return vb::Trap(General::Location("clsSystemManager", "User_Password_Change_Required"), [&] {
        long changed = 0;
        General::Connection().Execute(ado::SqlText("UPDATE tblUsers SET PasswordChangeRequired = ",
                                                   Text_Param(pblnRequired ? "1" : "0"), " WHERE UserId = ",
                                                   Long_Param(plngUserID)),
                                      &changed);
        // False tells the caller that no row has this UserId.
        return changed > 0;
    });
}

// An unknown user and a wrong password both give false, so the caller cannot tell them apart. The
// comparison goes through Verify because a salted hash of the same password differs each time and
// cannot be matched as text.
bool clsSystemManager::Is_User_Password_Valid(long UserID, const std::string& pstrPassword) {
    return vb::Trap("..clsSystemManager..Is_User_Password_Valid", [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT Password FROM tblUsers WHERE UserId = ", Long_Param(UserID)));
        if (rs.EOF_()) return false;
        return Password_Hash::Verify(pstrPassword, vb::Text(rs["Password"]));
    });
}

// The same check under a second name; a trapped error carries the location of
// Is_User_Password_Valid.
bool clsSystemManager::User_VerifyPassword(long p_lngUserID, const std::string& p_strPassword) {
    return Is_User_Password_Valid(p_lngUserID, p_strPassword);
}

// An unknown id gives an empty string, not an error.
std::string clsSystemManager::Get_UserName_From_UserID(long UserID) {
    return vb::Trap(General::Location("clsSystemManager", "Get_UserName_From_UserID"), [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT UserName FROM tblUsers WHERE UserId = ", Long_Param(UserID)));
        return rs.EOF_() ? std::string() : vb::Text(rs["UserName"]);
    });
}

// Compares names without regard to case or outer spaces: " jsmith " is bound as "JSMITH" and
// clashes with a stored "JSmith". User_Save does not call this; it relies on the database's unique
// key.
bool clsSystemManager::Is_User_Unique(const std::string& pstrItemName, long plngUserID) {
    return vb::Trap("..clsSystemManager..Is_User_Unique", [&] {
        const std::string upper = General::Get_Upper_Function();
        // Upper-cased here as well, so that every script folds on PostgreSQL.
        ado::SqlText sql("SELECT UserId FROM tblUsers WHERE " + upper + "(TRIM(UserName)) = " + upper + "(",
                         Text_Param(vb::UCase(vb::Trim(pstrItemName))), ")");
        // When an existing user is edited, his own row is left out, or his unchanged login would
        // count as taken. With 0, for a new user, every row is compared.
        if (plngUserID != 0) sql << " AND UserId <> " << Long_Param(plngUserID);
        return !General::Exists(sql);
    });
}
