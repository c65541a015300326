// colProjects: Add builds a clsProject; AddObject and ProjectExists use the
// project id's decimal text as the key.
#include "services/masterdata/colProjects.h"

#include "vb/Error.h"

// Puts projects into the list in two ways: Add builds a new record under whatever key the caller
// chooses, while AddObject takes an existing one and derives the key from its ProjectID.
// ProjectExists looks for that derived form, so it misses a project that was added without a key
// or under another one.
std::shared_ptr<clsProject> colProjects::Add(const std::string& ProjectName, long ProjectID, long ClientID,
                                             const std::string& ClientName, const std::string& Description,
                                             const std::string& Note, const std::string& IncExpenseInBudgCalc,
                                             const std::string& Active, const std::string& OvertimeCostCode,
                                             const std::string& OvertimeChargeCode,
                                             const std::string& StandardCostCode,
                                             const std::string& StandardChargeCode, const std::string& BudgetTime,
                                             double BudgetCost, double BudgetCharge,
                                             const std::string& BudgetStopIndicator,
                                             const std::string& Budget_StopDate, std::string_view sKey) {
    auto project = std::make_shared<clsProject>();
    project->ProjectName = ProjectName;
    project->ProjectID = ProjectID;
    project->ClientID = ClientID;
    project->ClientName = ClientName;
    project->Description = Description;
    project->Note = Note;
    project->IncExpenseInBudgCalc = IncExpenseInBudgCalc;
    project->Active = Active;
    project->OvertimeCostCode = OvertimeCostCode;
    project->OvertimeChargeCode = OvertimeChargeCode;
    project->StandardCostCode = StandardCostCode;
    project->StandardChargeCode = StandardChargeCode;
    project->BudgetTime = BudgetTime;
    project->BudgetCost = BudgetCost;
    project->BudgetCharge = BudgetCharge;
    project->BudgetStopIndicator = BudgetStopIndicator;
    project->Budget_StopDate = Budget_StopDate;
    return Append(std::move(project), sKey);
}

// The list shares the caller's object, so later changes to it are seen through both.
vb::Variant colProjects::AddObject(const std::shared_ptr<clsProject>& pobjProject) {
    // Must come before the next step, which reads ProjectID through the pointer.
    if (!pobjProject) vb::Raise(vb::vbErrObjectNotSet);
    // ProjectID 42 gives the key "42". The key is taken now and does not follow a later change of
    // ProjectID; two projects that both still have 0 would clash on "0".
    Append(pobjProject, std::to_string(pobjProject->ProjectID));
    return {};
}

bool colProjects::ProjectExists(long plngProjectID) const {
    try {
        return Has_Key(std::to_string(plngProjectID));
    } catch (...) {
        // Any failure during the lookup counts as not found, so false does not prove that the
        // lookup itself worked.
        return false;
    }
}
