// colPhases: Add builds a clsPhase from its arguments.
#include "services/masterdata/colPhases.h"

// Copies one phase, with the ids and names of its project and client, into a new record and
// appends it under the caller's key. Nothing is converted or cross-checked: ids arrive as numbers,
// and the names are stored beside them as given.
std::shared_ptr<clsPhase> colPhases::Add(long PhaseID, const std::string& PhaseName, long ProjectID,
                                         const std::string& ProjectName, long ClientID, const std::string& ClientName,
                                         const std::string& Description, const std::string& Active,
                                         const std::string& GlobalPhase, const std::string& Note,
                                         const std::string& OvertimeCostCode, const std::string& OvertimeChargeCode,
                                         const std::string& StandardCostCode, const std::string& StandardChargeCode,
                                         const std::string& BudgetTime, double BudgetCost, double BudgetCharge,
                                         const std::string& BudgetStopIndicator, const std::string& Budget_StopDate,
                                         std::string_view sKey) {
    auto phase = std::make_shared<clsPhase>();
    phase->PhaseID = PhaseID;
    phase->PhaseName = PhaseName;
    phase->ProjectID = ProjectID;
    phase->ProjectName = ProjectName;
    phase->ClientID = ClientID;
    phase->ClientName = ClientName;
    phase->Description = Description;
    phase->Active = Active;
    phase->GlobalPhase = GlobalPhase;
    phase->Note = Note;
    phase->OvertimeCostCode = OvertimeCostCode;
    phase->OvertimeChargeCode = OvertimeChargeCode;
    phase->StandardCostCode = StandardCostCode;
    phase->StandardChargeCode = StandardChargeCode;
    // Kept as text, unlike in colClients::Add, so "abc" is accepted here and would fail only where
    // it is turned into a number.
    phase->BudgetTime = BudgetTime;
    phase->BudgetCost = BudgetCost;
    phase->BudgetCharge = BudgetCharge;
    phase->BudgetStopIndicator = BudgetStopIndicator;
    phase->Budget_StopDate = Budget_StopDate;
    // Appending comes last, so the record is complete when it enters the list; if the key is
    // refused, the new phase is simply dropped.
    return Append(std::move(phase), sKey);
}
