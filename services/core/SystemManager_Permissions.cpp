// clsSystemManager: form and report permissions.  A missing permission row
// means no access.  The two saves replace a user's rows as a whole and go
// round again, after a short random pause, while the database is busy.
#include <string>

#include "ado/DataType.h"
#include "services/core/Save_Retry.h"
#include "services/core/clsSystemManager.h"
#include "services/core/colForms.h"
#include "services/core/colUserPermissions.h"
#include "services/masterdata/colItems.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using General::Long_Param;
using General::Text_Param;

// The search starts from no access and only a valid stored level changes that, so a user or form
// without a row needs no separate test.
FormPermissionLevel clsSystemManager::User_Has_Form_Permisison(long plngUserID, const std::string& pstrFormName) {
    return vb::Trap(General::Location("clsSystemManager", "User_Has_Form_Permisison"), [&] {
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT PermissionLevel FROM tblFormPermissions WHERE UserId = ", Long_Param(plngUserID),
                         " AND FormId = ", Text_Param(pstrFormName)));
        // Of several rows the last valid level wins; a value outside 0..2
        // is passed over.
        FormPermissionLevel level = fplNoAccess;
        while (!rs.EOF_()) {
            // Val reads the leading number of the text, and text without one gives 0. Such a value
            // therefore counts as level 0 and is not passed over.
            const double stored = vb::Val(vb::Text(rs["PermissionLevel"]));
            // The test is made on the unrounded number, so 1.5 is passed over instead of being cut
            // to 1 by the cast. Rows holding 2, 7 and 1, read in that order, give 1: the 7 is
            // ignored and the 1 replaces the 2.
            if (stored == 0 || stored == 1 || stored == 2)
                level = static_cast<FormPermissionLevel>(static_cast<long>(stored));
            rs.MoveNext();
        }
        return level;
    });
}

std::shared_ptr<colForms> clsSystemManager::Forms_Get() {
    return vb::Trap(General::Location("clsSystemManager", "Forms_Get"), [] {
        auto forms = std::make_shared<colForms>();
        ado::Recordset rs =
            General::Connection().Execute("SELECT FormName, Description, AllowReadOnly FROM tblForms ORDER BY Description");
        while (!rs.EOF_()) {
            const std::string name = vb::Text(rs["FormName"]);
            // The form name is passed twice, as the first argument and again as the last.
            // AllowReadOnly counts as true for any number but zero, so both 1 and -1 allow it.
            forms->Add(name, vb::Text(rs["Description"]), vb::Val(vb::Text(rs["AllowReadOnly"])) != 0, name);
            rs.MoveNext();
        }
        return forms;
    });
}

// A form name that matches nothing gives an empty collection, not null, so callers can loop over
// the result without a test.
std::shared_ptr<colItems> clsSystemManager::Controls_Get(const std::string& pstrFormName) {
    return vb::Trap(General::Location("clsSystemManager", "Controls_Get"), [&] {
        auto controls = std::make_shared<colItems>();
        ado::Recordset rs = General::Connection().Execute(ado::SqlText(
            "SELECT ControlId, ControlName, Description FROM tblControls WHERE FormName = ", Text_Param(pstrFormName)));
        while (!rs.EOF_()) {
            const std::string id = vb::Text(rs["ControlId"]);
            // The control id goes in as the first argument and again, as plain text, as the last.
            // The third argument is an empty text because the query reads no column for it.
            controls->Add(vb::Variant(id), vb::Variant(vb::Text(rs["ControlName"])), vb::Variant(std::string()),
                          vb::Variant(vb::Text(rs["Description"])), id);
            rs.MoveNext();
        }
        return controls;
    });
}

// True means the add-in has its row in tblForms, whether it was found, inserted now or inserted by
// another desktop in between. An add-in named Notes is stored with the description "Notes
// (Add-In)". An existing row is left as it is, so a changed add-in name does not update the
// description.
bool clsSystemManager::Validate_Addin_Permisisons(const std::string& pstrAddinID, const std::string& pstrAddinName) {
    return vb::Trap(General::Location("clsSystemManager", "Validate_Addin_Permisisons"), [&] {
        ado::Connection& connection = General::Connection();
        // Check and insert under one transaction; a second desktop that
        // registered the same add-in a moment earlier wins, which is fine.
        General::Transaction transaction(connection);
        if (General::Exists(ado::SqlText("SELECT FormName FROM tblForms WHERE FormName = ", Text_Param(pstrAddinID)))) {
            // Nothing has been written on this path; the commit only ends the transaction.
            transaction.Commit();
            return true;
        }
        try {
            connection.Execute(
                ado::SqlText("INSERT INTO tblForms (FormName, Description, AuditEnable, AllowReadOnly) VALUES (",
                             Text_Param(pstrAddinID), ", ", Text_Param(pstrAddinName + " (Add-In)"), ", 'X', 0)"));
        } catch (const vb::Error&) {
            // The empty test must come first, because front() on an empty list is undefined. Only
            // a unique key error counts as a clash.
            const bool clash = !connection.Errors().empty() && connection.Errors().front().Number == ado::adErrUniqueKey;
            // Any other failure is passed on as it came, so it is not mistaken for a registered
            // add-in.
            if (!clash) throw;
            // This gives up only this desktop's failed insert. The row that caused the clash
            // belongs to the other desktop and stays.
            transaction.Rollback();
            return true;
        }
        transaction.Commit();
        return true;
    });
}

// An empty collection removes all the user's rows, after which User_Has_Form_Permisison answers no
// access for every form. Levels are written without a range check, and that method honours only 0,
// 1 and 2, so callers should pass no others.
bool clsSystemManager::User_Permissions_Save(long plngUserID, const std::shared_ptr<colUserPermissions>& pcolPermissions,
                                             std::string& r_strError_Message) {
    return vb::Trap("..clsSystemManager..User_Permissions_Save", [&] {
        ado::Connection& connection = General::Connection();
        return Save_Retry::Run(connection, "User_Permissions_Save", Save_Retry::kBusy, &r_strError_Message, [&] {
            // Raised before the delete, so a null collection leaves the stored permissions alone.
            if (!pcolPermissions) vb::Raise(vb::vbErrObjectNotSet);
            connection.Execute(ado::SqlText("DELETE FROM tblFormPermissions WHERE UserId = ", Long_Param(plngUserID)));
            for (const auto& permission : *pcolPermissions)
                connection.Execute(
                    ado::SqlText("INSERT INTO tblFormPermissions (UserId, FormId, PermissionLevel) VALUES (",
                                 ado::Values{Long_Param(plngUserID), Text_Param(permission->FormName),
                                             Long_Param(permission->PermisisonLevel)},
                                 ")"));
        });
    });
}

// A row's presence is the whole grant; there is no level to read. A user without rows gets an
// empty collection.
std::shared_ptr<colReportNames> clsSystemManager::Report_Permissions_Get(long p_lngUserID) {
    return vb::Trap(".clsSystemManager.Report_Permissions_Get", [&] {
        auto reports = std::make_shared<colReportNames>();
        ado::Recordset rs = General::Connection().Execute(
            ado::SqlText("SELECT ReportName FROM tblReportPermissions WHERE UserId = ", Long_Param(p_lngUserID)));
        while (!rs.EOF_()) {
            const std::string name = vb::Text(rs["ReportName"]);
            reports->Add(name, name);
            rs.MoveNext();
        }
        return reports;
    });
}

// Takes the same kind of collection that Report_Permissions_Get returns, so a caller can read it,
// change it and hand it back. It must be the full list, because a report left out loses its
// permission.
bool clsSystemManager::Report_Permissions_Save(long p_lngUserID, const std::shared_ptr<colReportNames>& p_colReports,
                                               std::string& r_strError_Message) {
    return vb::Trap(".clsSystemManager..Report_Permissions_Save", [&] {
        ado::Connection& connection = General::Connection();
        return Save_Retry::Run(connection, "Report_Permissions_Save", Save_Retry::kBusy, &r_strError_Message, [&] {
            if (!p_colReports) vb::Raise(vb::vbErrObjectNotSet);
            connection.Execute(
                ado::SqlText("DELETE FROM tblReportPermissions WHERE UserId = ", Long_Param(p_lngUserID)));
            for (const std::string& report : *p_colReports)
                connection.Execute(ado::SqlText("INSERT INTO tblReportPermissions (UserId, ReportName) VALUES (",
                                                Long_Param(p_lngUserID), ", ", Text_Param(report), ")"));
        });
    });
}
