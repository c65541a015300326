// The favourites' table access.  Every id is bound; the save runs inside
// one transaction and only marks favourites stored, and drops the deleted
// ones from the list, once the transaction has committed.
#include "colFavouriteTasks.h"

#include <algorithm>

#include "ado/Connection.h"
#include "ado/SqlText.h"
#include "services/core/General.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using General::Long_Param;

namespace {

// Keeps a resource's favourites in memory and carries marked changes to tblFavouriteTasks. LoadDB
// must come first: it stores the resource id that SaveDB uses in its statements, and fills the
// list through Add. Callers then mark favourites by ChangeState, and SaveDB writes the marked
// ones. The items are shared pointers, so one held by a caller outlives its removal from the list.
QString Text_Of(const vb::Variant& value) { return QString::fromStdString(vb::Text(value)); }

// Flags are text "1"/"0"; a Null global flag is false.
bool Flag_Of(const vb::Variant& value) {
    if (value.IsNull() || value.IsEmpty()) return false;
    const std::string text = vb::Trim(vb::CStr(value));
    // Accepts "True" in any case or a number other than 0: "1" and "-1" are true, "0" and an empty
    // text are false.
    return vb::UCase(text) == "TRUE" || vb::Val(text) != 0;
}

}  // namespace

colFavouriteTasks::colFavouriteTasks(std::shared_ptr<ado::Connection> connection)
    : connection_(std::move(connection)) {}

bool colFavouriteTasks::LoadDB(long resource_id) {
    resource_id_ = resource_id;
    // The joins need a match in all four master tables, so a favourite whose client, project,
    // phase or task row is gone does not appear. No order is asked for, so positions may differ
    // between loads.
    ado::Recordset rs = connection_->Execute(ado::SqlText(
        "SELECT C.ClientName, C.ClientID, P.ProjectName, P.ProjectID, P.Description, PH.PhaseName, PH.PhaseID,"
        " PH.Global AS GlobalPhase, T.TaskName, T.TaskId, T.Global AS GlobalTask, C.Active AS Client_Active,"
        " P.Active AS Project_Active, PH.Active AS Phase_Active, T.Active AS Task_Active"
        " FROM tblClients C, tblProjects P, tblPhases PH, tblTasks T, tblFavouriteTasks FT"
        " WHERE FT.ResourceID = ",
        Long_Param(resource_id),
        " AND C.ClientID = FT.ClientID AND P.ProjectID = FT.ProjectID AND PH.PhaseID = FT.PhaseID"
        " AND T.TaskID = FT.TaskID"));
    // Marked changes that were not saved are lost here along with the old items.
    items_.clear();
    for (; !rs.EOF_(); rs.MoveNext()) {
        auto f = Add(vb::CLng(rs["ClientID"]), vb::CLng(rs["ProjectID"]), vb::CLng(rs["PhaseID"]),
                     vb::CLng(rs["TaskID"]), Text_Of(rs["ClientName"]), Text_Of(rs["ProjectName"]),
                     Text_Of(rs["Description"]), Text_Of(rs["PhaseName"]), Text_Of(rs["TaskName"]),
                     Flag_Of(rs["GlobalTask"]), Flag_Of(rs["GlobalPhase"]));
        // Add takes no active flags, so they are set afterwards through the returned pointer,
        // which is the same object the list holds.
        f->IsActive_Client(Flag_Of(rs["Client_Active"]));
        f->IsActive_Project(Flag_Of(rs["Project_Active"]));
        f->IsActive_Phase(Flag_Of(rs["Phase_Active"]));
        f->IsActive_Task(Flag_Of(rs["Task_Active"]));
    }
    return true;
}

// Works in two stages: the statements first, the marks in memory after the commit. An error in the
// first stage leaves by exception and skips the second, so the return value is always true.
bool colFavouriteTasks::SaveDB() {
    bool deleted = false;
    {
        General::Transaction transaction(*connection_);
        for (const auto& f : items_) {
            if (f->ChangeState != clsFavouriteTask::kDeleted && f->ChangeState != clsFavouriteTask::kNew) continue;
            if (f->ChangeState == clsFavouriteTask::kDeleted) {
                // Statements run in list order, so a favourite deleted and then added again
                // further down is deleted first and inserted after. The delete matches on all five
                // ids and removes every row that has them.
                connection_->Execute(ado::SqlText(
                    "DELETE FROM tblFavouriteTasks WHERE ResourceID = ", Long_Param(resource_id_),
                    " AND ClientID = ", Long_Param(f->ClientId()), " AND ProjectID = ", Long_Param(f->ProjectID()),
                    " AND PhaseID = ", Long_Param(f->PhaseId()), " AND TaskID = ", Long_Param(f->TaskID())));
                deleted = true;
            } else {
                // The order must match the column list of the INSERT below.
                const ado::Values ids{Long_Param(resource_id_), Long_Param(f->ClientId()), Long_Param(f->ProjectID()),
                                      Long_Param(f->PhaseId()), Long_Param(f->TaskID())};
                connection_->Execute(ado::SqlText(
                    "INSERT INTO tblFavouriteTasks (ResourceID, ClientID, ProjectID, PhaseID, TaskID) VALUES (", ids,
                    ")"));
            }
        }
        transaction.Commit();
    }
    for (const auto& f : items_)
        if (f->ChangeState == clsFavouriteTask::kNew) f->ChangeState = clsFavouriteTask::kStored;
    // The rest keep their order but move up: with the second of three deleted, the third becomes
    // Item(2). Positions noted before a save must be looked up again.
    if (deleted)
        items_.erase(std::remove_if(items_.begin(), items_.end(),
                                    [](const auto& f) { return f->ChangeState == clsFavouriteTask::kDeleted; }),
                     items_.end());
    return true;
}

// Appends without looking for duplicates and leaves the state at kStored; the caller sets kNew if
// the favourite is to be inserted. The task flag comes before the phase flag, and the compiler
// would not notice a swap.
std::shared_ptr<clsFavouriteTask> colFavouriteTasks::Add(long ClientId, long ProjectID, long PhaseId, long TaskID,
                                                         const QString& ClientName, const QString& ProjectName,
                                                         const QString& ProjectDescription, const QString& PhaseName,
                                                         const QString& TaskName, bool TaskIsGlobal,
                                                         bool PhaseIsGlobal) {
    auto f = std::make_shared<clsFavouriteTask>();
    f->ClientId(ClientId);
    f->ProjectID(ProjectID);
    f->PhaseId(PhaseId);
    f->TaskID(TaskID);
    f->ClientName(ClientName);
    f->ProjectName(ProjectName);
    f->ProjectDescription(ProjectDescription);
    f->PhaseName(PhaseName);
    f->TaskName(TaskName);
    f->TaskIsGlobal(TaskIsGlobal);
    f->PhaseIsGlobal(PhaseIsGlobal);
    items_.push_back(f);
    return f;
}

// Returns a reference into the list, which Add, Remove, LoadDB or SaveDB can invalidate; copy the
// pointer to keep the favourite.
const std::shared_ptr<clsFavouriteTask>& colFavouriteTasks::Item(long index) const {
    if (index < 1 || index > Count()) vb::Raise(vb::vbErrSubscriptOutOfRange, "colFavouriteTasks.Item");
    return items_[static_cast<size_t>(index - 1)];
}

void colFavouriteTasks::Remove(long index) {
    // Called for its range check alone: a bad index raises here before the erase could go outside
    // the list.
    Item(index);
    items_.erase(items_.begin() + (index - 1));
}
