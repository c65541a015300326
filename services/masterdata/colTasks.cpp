// colTasks: Add builds a clsTask, converting the project id before anything
// is added.
#include "services/masterdata/colTasks.h"

#include "vb/Convert.h"

// Builds a task together with the ids and names of its phase, project and client, then appends it.
// ProjectID is the one argument that needs converting, which happens before any other property is
// set; the rest is copied unchanged.
std::shared_ptr<clsTask> colTasks::Add(long ClientID, const vb::Variant& ProjectID, long PhaseID, long TaskID,
                                       const std::string& ClientName, const std::string& ProjectName,
                                       const std::string& PhaseName, const std::string& TaskName,
                                       const std::string& StopIndicator, const std::string& GlobalTask,
                                       const std::string& Active, const std::string& Description,
                                       const std::string& Note, const std::string& OvertimeCostCode,
                                       const std::string& OvertimeChargeCode, const std::string& StandardCostCode,
                                       const std::string& StandardChargeCode, const std::string& BudgetTime,
                                       double BudgetCost, double BudgetCharge, const std::string& BudgetStopIndicator,
                                       const std::string& Budget_StopDate, std::int16_t TaskComplete,
                                       const std::string& TaskCompleteDate, std::string_view sKey) {
    auto task = std::make_shared<clsTask>();
    // A ProjectID given as the text "12" is stored as the number 12. If the conversion raises, the
    // half-built task is discarded and the list keeps its members.
    task->ProjectID = vb::CLng(ProjectID);
    task->ClientID = ClientID;
    task->PhaseID = PhaseID;
    task->TaskID = TaskID;
    task->ClientName = ClientName;
    task->ProjectName = ProjectName;
    task->PhaseName = PhaseName;
    task->TaskName = TaskName;
    task->StopIndicator = StopIndicator;
    // The rule that a global task has GlobalTask "1" and PhaseID 0 is not enforced here: "1" with
    // PhaseID 5 is stored as it stands, so the caller must keep the two in step.
    task->GlobalTask = GlobalTask;
    task->Active = Active;
    task->Description = Description;
    task->Note = Note;
    task->OvertimeCostCode = OvertimeCostCode;
    task->OvertimeChargeCode = OvertimeChargeCode;
    task->StandardCostCode = StandardCostCode;
    task->StandardChargeCode = StandardChargeCode;
    task->BudgetTime = BudgetTime;
    task->BudgetCost = BudgetCost;
    task->BudgetCharge = BudgetCharge;
    task->BudgetStopIndicator = BudgetStopIndicator;
    task->Budget_StopDate = Budget_StopDate;
    // The flag and the completion date are stored independently; 1 with an empty date is accepted.
    task->TaskComplete = TaskComplete;
    task->TaskCompleteDate = TaskCompleteDate;
    // The key need not be related to TaskID, and the local pointer is given up by the move, so
    // nothing may use task after this.
    return Append(std::move(task), sKey);
}
