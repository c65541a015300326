// colProjects: an ordered keyed list of clsProject.  The search's
// permission filters key it by the project id's decimal text through
// AddObject and look members up with ProjectExists.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/masterdata/Record_List.h"
#include "services/masterdata/clsProject.h"
#include "vb/Variant.h"

class colProjects : public Record_List<clsProject> {
public:
    // UDF1 of the new member stays empty.
    std::shared_ptr<clsProject> Add(const std::string& ProjectName, long ProjectID, long ClientID,
                                    const std::string& ClientName, const std::string& Description,
                                    const std::string& Note, const std::string& IncExpenseInBudgCalc,
                                    const std::string& Active, const std::string& OvertimeCostCode,
                                    const std::string& OvertimeChargeCode, const std::string& StandardCostCode,
                                    const std::string& StandardChargeCode, const std::string& BudgetTime,
                                    double BudgetCost, double BudgetCharge, const std::string& BudgetStopIndicator,
                                    const std::string& Budget_StopDate, std::string_view sKey = {});
    // Adds the object itself under the decimal text of its ProjectID;
    // returns an empty value.
    vb::Variant AddObject(const std::shared_ptr<clsProject>& pobjProject);
    // True when a member is keyed by the decimal text of the id; never fails.
    bool ProjectExists(long plngProjectID) const;
};
