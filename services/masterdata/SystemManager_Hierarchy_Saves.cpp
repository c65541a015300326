// clsSystemManager: storing one client, project, phase or task.  Each save
// is one transaction: a new record takes the next id under the table lock,
// its row and (clients, projects) the resources' permission rows land
// together or not at all.  A duplicate name is found by the database
// refusing the row; the save then answers False with its message.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ado/DataType.h"
#include "services/core/clsSystemManager.h"
#include "services/core/clsSystemOptions.h"
#include "services/masterdata/clsClient.h"
#include "services/masterdata/clsPhase.h"
#include "services/masterdata/clsProject.h"
#include "services/masterdata/clsTask.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace {

// The columns of one insert or update with their values, in order.
class Row_Values {
public:
    Row_Values& Long(std::string column, long value) { return Add(std::move(column), General::Long_Param(value)); }
    Row_Values& Text(std::string column, const std::string& value) {
        return Add(std::move(column), General::Text_Param(value));
    }
    Row_Values& Double(std::string column, double value) {
        return Add(std::move(column), General::Double_Param(value));
    }

    const std::vector<ado::Column_Value>& Columns() const { return row_; }

private:
    Row_Values& Add(std::string column, ado::Parameter p) {
        row_.push_back({std::move(column), std::move(p)});
        return *this;
    }
    std::vector<ado::Column_Value> row_;
};

void Insert(ado::Connection& cn, const std::string& table, const Row_Values& row) {
    cn.Execute(ado::Insert_Into(table, row.Columns()));
}

void Update(ado::Connection& cn, const std::string& table, const std::string& key, long id, const Row_Values& row) {
    cn.Execute(ado::SqlText(ado::Update_Set(table, row.Columns()), " WHERE " + key + " = ", General::Long_Param(id)));
}

// Whole minutes held as text: its numeric reading, an empty text giving 0.
long Minutes(const std::string& text) { return General::Whole_Number(vb::Variant(text)); }

// The codes are stored as given on insert and trimmed on update.
std::string Code(const std::string& code, bool is_new) { return is_new ? code : vb::Trim(code); }

// The four codes, in the order the tables list them.
template <class Level>
void Codes(Row_Values& row, bool is_new, const Level& level) {
    row.Text("StandardCostCode", Code(level.StandardCostCode, is_new))
        .Text("StandardChargeCode", Code(level.StandardChargeCode, is_new))
        .Text("OvertimeCostCode", Code(level.OvertimeCostCode, is_new))
        .Text("OvertimeChargeCode", Code(level.OvertimeChargeCode, is_new));
}

// The budget columns, alike on every level but for how it holds BudgetTime.
template <class Level>
Row_Values& Budget(clsSystemManager& manager, Row_Values& row, long minutes, const Level& level) {
    return row.Long("BudgetTime", minutes)
        .Double("BudgetCharge", level.BudgetCharge)
        .Double("BudgetCost", level.BudgetCost)
        .Text("BudgetStopIndicator", level.BudgetStopIndicator)
        .Text("BudgetStopDate", manager.Convert_Time_For_Database(level.Budget_StopDate));
}

void Zero_Totals(Row_Values& row) { row.Long("TotalTime", 0).Double("TotalCharge", 0).Double("TotalCost", 0); }

// The new and the existing record differ in how the record holds its id.
bool Is_New_Client(const vb::Variant& id) { return id.IsEmpty() || id.IsNull() || vb::Val(vb::Text(id)) == 0; }

// One save: runs `body` in a transaction on the thread's connection.  On a
// failure the transaction is rolled back and a new record's id goes back
// to 0 (an existing record keeps its own, so saving it again still
// updates its row); a refused duplicate answers False with the message,
// anything else is raised on with the member's location.
bool Run_Save(std::string_view location, bool is_new, const std::function<void()>& reset_id,
              const std::string& duplicate_message, std::string& r_strError_Message,
              const std::function<void(ado::Connection&)>& body) {
    try {
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        body(cn);
        transaction.Commit();
        return true;
    } catch (const vb::Error& e) {
        if (is_new) reset_id();
        if (e.number == ado::adErrUniqueKey) {
            r_strError_Message = duplicate_message;
            return false;
        }
        vb::Rethrow_At(e, location);
    } catch (...) {
        if (is_new) reset_id();
        vb::Rethrow_Current_At(location);
    }
}

// With AutoAddPermissions on, every resource, active or not, may use the
// new client or project.
void Grant_To_Every_Resource(clsSystemManager& manager, ado::Connection& cn, const char* table, const char* column,
                             long id) {
    if (!manager.SystemOptions_Get()->AutoAddPermissions) return;
    cn.Execute(ado::SqlText(std::string("INSERT INTO "), table, " (ResourceID, ", column, ") SELECT ResourceID, ",
                            General::Long_Param(id), " FROM tblResources"));
}

}  // namespace

bool clsSystemManager::Client_Save(const std::shared_ptr<clsClient>& objClient, std::string& r_strError_Message) {
    const std::string location = General::Location("clsSystemManager", "Client_Save");
    if (!objClient) vb::Raise(vb::vbErrObjectNotSet, location);
    clsClient& c = *objClient;
    const bool is_new = Is_New_Client(c.Id);
    return Run_Save(
        location, is_new, [&] { c.Id = vb::Variant(0); },
        "This client already exists in the system.  Please type in a unique client name.", r_strError_Message,
        [&](ado::Connection& cn) {
            Row_Values row;
            long id = 0;
            if (is_new) {
                id = General::MaxPlusOneId("tblClients", "ClientID");
                c.Id = vb::Variant(id);
                row.Long("ClientID", id);
            }
            row.Text("ClientName", c.ClientName)
                .Text("ClientAddress", c.Address)
                .Text("PostCode", c.Postcode)
                .Text("TelNo", c.TelNo)
                .Text("FaxNo", c.FaxNo)
                .Text("Email", c.Email)
                .Text("ContactName", c.ContactName)
                .Text("ContactTelNo", c.ContactTelNo)
                .Text("ContactEmail", c.ContactEmail)
                .Text("Active", c.Active);
            Codes(row, is_new, c);
            if (is_new) Zero_Totals(row);
            Budget(*this, row, c.BudgetTime, c);
            if (is_new) {
                Insert(cn, "tblClients", row);
                Grant_To_Every_Resource(*this, cn, "tblResourceClientPermissions", "ClientID", id);
            } else {
                Update(cn, "tblClients", "ClientID", General::Whole_Number(c.Id), row);
            }
        });
}

bool clsSystemManager::Project_Save(const std::shared_ptr<clsProject>& pobjProject, std::string& r_strError_Message) {
    const std::string location = "..clsSystemManager..Project_Save";
    if (!pobjProject) vb::Raise(vb::vbErrObjectNotSet, location);
    clsProject& p = *pobjProject;
    const bool is_new = p.ProjectID == 0;
    return Run_Save(
        location, is_new, [&] { p.ProjectID = 0; },
        "This project already exists in the system for this client.  Please type in a unique project name.",
        r_strError_Message, [&](ado::Connection& cn) {
            Row_Values row;
            if (is_new) {
                p.ProjectID = General::MaxPlusOneId("tblProjects", "ProjectID");
                row.Long("ProjectID", p.ProjectID).Long("ClientID", p.ClientID);
            }
            row.Text("ProjectName", p.ProjectName).Text("Description", p.Description).Text("QXNote", p.Note);
            Codes(row, is_new, p);
            row.Long("IncludeExpenseInBudgetCalc", General::Whole_Number(vb::Variant(p.IncExpenseInBudgCalc)))
                .Text("Active", p.Active);
            if (is_new) Zero_Totals(row);
            Budget(*this, row, Minutes(p.BudgetTime), p)
                .Text("UDF1", p.UDF1);
            if (is_new) {
                Insert(cn, "tblProjects", row);
                Grant_To_Every_Resource(*this, cn, "tblResourceProjectPermissions", "ProjectID", p.ProjectID);
            } else {
                Update(cn, "tblProjects", "ProjectID", p.ProjectID, row);
            }
        });
}

bool clsSystemManager::Task_Save(const std::shared_ptr<clsTask>& pobjTask, std::string& r_strError_Message) {
    const std::string location = "..clsSystemManager..Task_Save";
    if (!pobjTask) vb::Raise(vb::vbErrObjectNotSet, location);
    clsTask& t = *pobjTask;
    const bool is_new = t.TaskID == 0;
    const std::string message =
        vb::Val(t.GlobalTask) == 0
            ? "This task already exists in the system for this Phase.  Please type in a unique task name."
            : "This global task already exists in the system.  Please type in a unique task name.";
    return Run_Save(location, is_new, [&] { t.TaskID = 0; }, message, r_strError_Message, [&](ado::Connection& cn) {
        Row_Values row;
        if (is_new) {
            t.TaskID = General::MaxPlusOneId("tblTasks", "TaskID");
            row.Long("TaskID", t.TaskID).Long("PhaseId", t.PhaseID);
        }
        row.Text("StopIndicator", t.StopIndicator)
            .Text("TaskName", t.TaskName)
            .Text("Description", t.Description)
            .Text("QXNote", t.Note);
        Codes(row, is_new, t);
        if (is_new) Zero_Totals(row);
        Budget(*this, row, Minutes(t.BudgetTime), t)
            .Text("Active", t.Active);
        // A stored task keeps its phase and its global flag.
        if (is_new) row.Text("Global", t.GlobalTask);
        row.Long("TaskComplete", t.TaskComplete)
            .Text("TaskCompleteDate", Convert_Time_For_Database(t.TaskCompleteDate));
        if (is_new)
            Insert(cn, "tblTasks", row);
        else
            Update(cn, "tblTasks", "TaskID", t.TaskID, row);
    });
}

bool clsSystemManager::Phase_Save(const std::shared_ptr<clsPhase>& pobjPhase, std::string& r_strError_Message) {
    const std::string location = "..clsSystemManager..Phase_Save";
    if (!pobjPhase) vb::Raise(vb::vbErrObjectNotSet, location);
    clsPhase& p = *pobjPhase;
    const bool is_new = p.PhaseID == 0;
    const std::string message =
        vb::Val(p.GlobalPhase) == 0
            ? "This phase already exists in the system for this Project.  Please type in a unique phase name."
            : "This global phase already exists in the system.  Please type in a unique phase name.";
    return Run_Save(location, is_new, [&] { p.PhaseID = 0; }, message, r_strError_Message, [&](ado::Connection& cn) {
        Row_Values row;
        if (is_new) {
            p.PhaseID = General::MaxPlusOneId("tblPhases", "PhaseID");
            row.Long("PhaseID", p.PhaseID).Long("ProjectID", p.ProjectID);
        }
        row.Text("PhaseName", p.PhaseName).Text("Description", p.Description).Text("QXNote", p.Note);
        Codes(row, is_new, p);
        row.Text("Global", p.GlobalPhase);
        if (is_new) Zero_Totals(row);
        Budget(*this, row, Minutes(p.BudgetTime), p)
            .Text("Active", p.Active);
        if (is_new)
            Insert(cn, "tblPhases", row);
        else
            Update(cn, "tblPhases", "PhaseID", p.PhaseID, row);
    });
}
