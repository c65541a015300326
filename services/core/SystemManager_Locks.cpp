// clsSystemManager: record locks.  A lock is the holder's user id in the
// record's own row, taken by one conditional update whose affected-row count
// decides between desktops; no transaction, no time-out.
#include <string>

#include "services/core/clsSystemManager.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;

namespace {

struct Lock_Target {
    const char* table;
    const char* key_column;
    const char* lock_column;
};

Lock_Target Target_Of(LockType type) {
    if (type == ltUserRecord) return {"tblUsers", "UserID", "Lock_UserId"};
    vb::Raise(vb::vbErrInvalidProcedureCall, {}, "There is no record lock of type " + std::to_string(type));
}

// True when the requester now holds the lock.
bool Try_Take(ado::Connection& connection, const Lock_Target& target, long key, long requester) {
    const std::string lock = target.lock_column;
    long affected = 0;
    connection.Execute(ado::SqlText(std::string("UPDATE "), target.table, " SET ", lock, " = ", Long_Param(requester),
                                    " WHERE ", target.key_column, " = ", Long_Param(key), " AND (", lock,
                                    " IS NULL OR ", lock, " = 0 OR ", lock, " = ", Long_Param(requester), ")"),
                       &affected);
    return affected > 0;
}

}  // namespace

bool clsSystemManager::Request_Lock(LockType penumLockType, long plngLockKey, const vb::Variant& plngLockRequestUser,
                                    std::string& pstrAlreadyLockByUserName) {
    return vb::Trap("|clsSystemManager.Request_Lock", [&] {
        const Lock_Target target = Target_Of(penumLockType);
        ado::Connection& connection = General::Connection();
        const long requester = vb::CLng(plngLockRequestUser);
        if (Try_Take(connection, target, plngLockKey, requester)) return true;

        ado::Recordset holder = connection.Execute(ado::SqlText(
            "SELECT h.UserName FROM tblUsers k INNER JOIN tblUsers h ON h.UserId = k.Lock_UserId WHERE k.UserID = ",
            Long_Param(plngLockKey)));
        if (!holder.EOF_()) {
            pstrAlreadyLockByUserName = vb::Text(holder["UserName"]);
            return false;
        }
        // The holder let go between the two statements (or the key names no
        // record): one more try, else refused with no name.
        if (Try_Take(connection, target, plngLockKey, requester)) return true;
        pstrAlreadyLockByUserName.clear();
        return false;
    });
}

bool clsSystemManager::Release_Lock(LockType penumLockType, long plngLockRequestUser) {
    return vb::Trap("|clsSystemManager.Release_Lock", [&] {
        const Lock_Target target = Target_Of(penumLockType);
        General::Connection().Execute(ado::SqlText(std::string("UPDATE "), target.table, " SET ", target.lock_column,
                                                   " = 0 WHERE ", target.lock_column, " = ",
                                                   Long_Param(plngLockRequestUser)));
        return true;
    });
}
