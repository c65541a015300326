// clsSystemManager: login and logout, the logged-in flag, and the resource a
// user last worked as.  A login sets the flag and clears the user's
// timesheet edit locks in one transaction, so a failure leaves neither.
#include <string>

#include "services/core/Desktop_Session.h"
#include "services/core/Password_Hash.h"
#include "services/core/clsSystemManager.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using General::Long_Param;
using General::Text_Param;

namespace {

// The name match: the stored name and the typed one, both upper-cased by
// the kind's function, compared for equality (never LIKE, so "%" or "_" in
// a typed name match only themselves).  The typed name is bound upper-cased
// by the run time already: the server's UPPER of a parameter folds ASCII
// letters only on PostgreSQL, where the column folds every script.
// "UPPER(UserName) = UPPER(?)" with the name upper-cased.
ado::SqlText Name_Match(const std::string& name) {
    const std::string upper = General::Get_Upper_Function();
    return ado::SqlText(upper + "(UserName) = " + upper + "(", Text_Param(vb::UCase(name)), ")");
}

// User-record locks have no time-out: a client that ended without closing
// its user window would hold them for ever, so its next logon or logout
// lets them go.
void Release_Own_User_Locks(ado::Connection& connection, long user_id) {
    if (user_id == 0) return;
    connection.Execute(ado::SqlText("UPDATE tblUsers SET Lock_UserId = 0 WHERE Lock_UserId = ", Long_Param(user_id)));
}

// A flag or number column read as VB's "= 1" would.
bool Reads_As_One(const vb::Variant& value) { return vb::IsNumeric(value) && vb::CDbl(value) == 1.0; }

}  // namespace

long clsSystemManager::Login(const std::string& UserName, const std::string& Password, long& ReturnedUserId) {
    return vb::Trap(General::Location("clsSystemManager", "Login"), [&]() -> long {
        ado::Connection& connection = General::Connection();
        // The id, the hash and the flag come from one row: the schema keeps
        // upper-cased names unique, so there is at most one.
        ado::Recordset rs =
            connection.Execute(ado::SqlText("SELECT UserId, Password, Active FROM tblUsers WHERE ", Name_Match(UserName)));
        const bool found = !rs.EOF_();
        long user_id = 0;
        std::string stored;
        bool active = false;
        if (found) {
            user_id = General::Whole_Number(rs["UserId"]);
            stored = vb::Text(rs["Password"]);
            active = vb::Text(rs["Active"]) == "1";
        }
        rs.Close();

        // An inactive user is refused as an unknown one is.
        if (found && active) {
            if (!Password_Hash::Verify(Password, stored)) return lrWrongPassword;
            if (user_id != 0) {
                General::Transaction transaction(connection);
                connection.Execute(
                    ado::SqlText("UPDATE tblUsers SET LoggedIn = '1' WHERE UserId = ", Long_Param(user_id)));
                connection.Execute(
                    ado::SqlText("UPDATE tblTimesheets SET Locked = '0' WHERE UserID = ", Long_Param(user_id)));
                Release_Own_User_Locks(connection, user_id);
                transaction.Commit();
                ReturnedUserId = user_id;
                General::Set_Current_User_Id(user_id);
                return user_id;
            }
        }

        // No user to let in.  The lock clearing of a login still runs, with
        // the id 0, as it always has.
        connection.Execute(ado::SqlText("UPDATE tblTimesheets SET Locked = '0' WHERE UserID = ", Long_Param(0)));
        General::Set_Current_User_Id(0);
        ReturnedUserId = 0;
        // A row whose id reads as 0 exists but cannot be logged in.
        return (found && active) ? lrWrongPassword : lrUnknownUser;
    });
}

void clsSystemManager::LogOut(long UserID, long plngLastResourceId) {
    vb::Trap(General::Location("clsSystemManager", "Logout"), [&] {
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        connection.Execute(ado::SqlText("UPDATE tblUsers SET LoggedIn = '0', LastLoggedInResourceId = ",
                                        Long_Param(plngLastResourceId), " WHERE UserID = ", Long_Param(UserID)));
        // The weeks this desktop session holds (and an older desktop's, which
        // carry no session): the same user's other desktop keeps its own.
        connection.Execute(ado::SqlText("UPDATE tblTimesheets SET Locked = '0' WHERE UserId = ", Long_Param(UserID),
                                        " AND (Lock_Token IS NULL OR Lock_Token = ",
                                        Text_Param(General::Desktop_Session_Token()), ")"));
        Release_Own_User_Locks(connection, UserID);
        transaction.Commit();
        General::Set_Current_User_Id(0);
    });
}

bool clsSystemManager::Is_User_Logged_In(const std::string& p_strUserName) {
    return vb::Trap(".clsSystemManager.Is_User_Logged_In", [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT LoggedIn FROM tblUsers WHERE ", Name_Match(p_strUserName)));
        if (rs.EOF_()) return false;
        return Reads_As_One(rs["LoggedIn"]);
    });
}

void clsSystemManager::User_Reset_Login(long p_lngUserID) {
    vb::Trap(".clsSystemManager.User_Reset_Login", [&] {
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        connection.Execute(ado::SqlText("UPDATE tblUsers SET LoggedIn = '0' WHERE UserID = ", Long_Param(p_lngUserID)));
        transaction.Commit();
    });
}

long clsSystemManager::Get_Users_last_Resource(long p_lngUserID) {
    return vb::Trap(".clsSystemManager.Get_Users_last_Resource", [&]() -> long {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT LastLoggedInResourceId FROM tblUsers WHERE UserId = ", Long_Param(p_lngUserID)));
        // A user id without a row fails here with the recordset's error.
        const vb::Variant& value = rs["LastLoggedInResourceId"];
        if (vb::Val(vb::Text(value)) != 0) return vb::CLng(value);
        return -1;
    });
}

std::string clsSystemManager::Get_Last_ResourceID_For_User(long UserID) {
    return vb::Trap(General::Location("clsSystemManager", "Get_Last_ResourceID_For_User"), [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT LastLoggedInResourceId FROM tblUsers WHERE UserId = ", Long_Param(UserID)));
        std::string last;
        while (!rs.EOF_()) {
            last = vb::Text(rs["LastLoggedInResourceId"]);
            rs.MoveNext();
        }
        return last;
    });
}
