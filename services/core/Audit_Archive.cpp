// The audit archive's reader and its delete.  The reader joins the user,
// action and form rows from the outside, so an event whose rows are gone
// comes back too; the delete names its events by id, so an event written by
// another desktop while the file was being written is never lost unarchived.
#include "services/core/Audit_Archive.h"

#include <algorithm>
#include <string>

#include "ado/DataType.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace Audit_Archive {

namespace {

// The columns of the listing, then the stored values that stand in for a
// missing row, then the markers that say whether each row was found.
enum Column : long {
    kEventId,
    kDateTime,
    kUserName,
    kFormDescription,
    kControlName,
    kOldValue,
    kNewValue,
    kActionDescription,
    kDetail,
    kListed,  // the columns handed back
    kStoredUser = kListed,
    kStoredForm,
    kStoredAction,
    kUserRow,
    kFormRow,
    kActionRow,
};

// Rows at most per delete statement: far below every engine's limit on
// parameters, and few enough statements for a long trail.
constexpr std::size_t kIdsPerStatement = 200;

}  // namespace

vb::Array2D Get_Audit_Trail_Archive() {
    const vb::Array2D all = General::Get_SQL_Array(
        "SELECT a.EventID, a.Event_DateTime, u.UserName, f.Description, a.ControlName, a.Original_Value, "
        "a.New_Value, ac.Description, a.ActionDetail, a.UserID, a.FormName, a.ActionID, "
        "u.UserId AS UserRow, f.FormName AS FormRow, ac.ActionID AS ActionRow "
        "FROM ((tblAuditTrail a LEFT JOIN tblUsers u ON a.UserID = u.UserId) "
        "LEFT JOIN tblAuditActions ac ON a.ActionID = ac.ActionID) "
        "LEFT JOIN tblForms f ON a.FormName = f.FormName "
        "ORDER BY a.Event_DateTime DESC, a.EventID DESC",
        0);
    if (all.Columns() < kListed) return all;  // the empty result

    vb::Array2D rows(kListed, all.Rows());
    for (long r = 0; r < all.Rows(); ++r) {
        for (long c = 0; c < kListed; ++c) rows(c, r) = all(c, r);
        if (all(kUserRow, r).IsNull()) rows(kUserName, r) = vb::Variant(vb::Text(all(kStoredUser, r)));
        if (all(kFormRow, r).IsNull()) rows(kFormDescription, r) = all(kStoredForm, r);
        if (all(kActionRow, r).IsNull()) rows(kActionDescription, r) = vb::Variant(vb::Text(all(kStoredAction, r)));
    }
    return rows;
}

long Clear_Archived_Events(const std::vector<long>& event_ids, vb::Date pdToDate) {
    return vb::Trap(General::Location("Audit_Archive", "Clear_Archived_Events"), [&] {
        ado::Connection& connection = General::Connection();
        General::Transaction transaction(connection);
        long deleted = 0;
        for (std::size_t first = 0; first < event_ids.size(); first += kIdsPerStatement) {
            const std::size_t last = std::min(event_ids.size(), first + kIdsPerStatement);
            std::vector<ado::Parameter> ids;
            for (std::size_t i = first; i < last; ++i) ids.push_back(General::Long_Param(event_ids[i]));
            long affected = 0;
            connection.Execute(ado::SqlText("DELETE FROM tblAuditTrail WHERE Event_DateTime < ",
                                            General::Date_Param(pdToDate), " AND EventID IN (",
                                            ado::Values(std::move(ids)), ")"),
                               &affected);
            deleted += std::max(0L, affected);
        }
        transaction.Commit();
        return deleted;
    });
}

}  // namespace Audit_Archive
