// clsSystemManager::Charge_Cost_Default_Get: the default charge and cost
// rate of a booking.  The codes come from the lowest level of task, phase,
// project and client that sets each; the rate is the resource's override,
// else its group's, else the code's default, an override of 0 counting as
// none.  Two statements answer it: one reads the codes of the four levels
// and the resource's group, one every rate the codes can resolve to, so a
// timesheet line costs two round trips whatever it needs.
#include <string>

#include "services/core/clsSystemManager.h"
#include "services/masterdata/Masterdata_Db.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

using md::Long_Param;
using md::Text_Of;
using md::Text_Param;

namespace {

constexpr long kErrNoClient = 105000;
constexpr long kErrNoChargeCode = 105002;
constexpr long kErrNoCostCode = 105003;
constexpr const char* kSource = "clsSystemManager.Charge_Cost_Default_Get";

// A value that reads as "none": missing, blank or "0" once trimmed.
bool Is_None(const vb::Variant& value) {
    const std::string text = vb::Trim(Text_Of(value));
    return text.empty() || text == "0";
}

}  // namespace

bool clsSystemManager::Charge_Cost_Default_Get(long plngProjectID, long plngPhaseId, long plngTaskId,
                                               long plngResourceId, bool pblnISOvertime, double& rsngDefaultCost,
                                               double& rsngDefaultCharge) {
    try {
        ado::Connection& cn = General::Connection();
        const std::string charge_column = pblnISOvertime ? "OvertimeChargeCode" : "StandardChargeCode";
        const std::string cost_column = pblnISOvertime ? "OvertimeCostCode" : "StandardCostCode";
        auto pair = [&](const char* alias) {
            return std::string(alias) + "." + charge_column + ", " + alias + "." + cost_column;
        };

        // The project and its client, the lower levels by their own ids, and
        // the resource's group; a level without a row gives Nulls.
        ado::Recordset levels = cn.Execute(ado::SqlText(
            "SELECT P.ClientID, R.ResourceGroupId, ", pair("T"), ", ", pair("PH"), ", ", pair("P"), ", ", pair("C"),
            " FROM tblProjects P LEFT JOIN tblClients C ON C.ClientID = P.ClientID LEFT JOIN tblTasks T ON T.TaskID = ",
            Long_Param(plngTaskId), " LEFT JOIN tblPhases PH ON PH.PhaseID = ", Long_Param(plngPhaseId),
            " LEFT JOIN tblResources R ON R.ResourceId = ", Long_Param(plngResourceId),
            " WHERE P.ProjectID = ", Long_Param(plngProjectID)));
        if (levels.EOF_() || Is_None(levels[0]))
            vb::Raise(kErrNoClient, kSource, "The ProjectID specified does not have a ClientID.");
        const long group = Is_None(levels[1]) ? 0 : md::Whole_Number(levels[1]);

        // Each code from the lowest level that sets it (task, phase,
        // project, client), trimmed.
        std::string charge_code, cost_code;
        for (int level = 0; level < 4; ++level) {
            const std::string charge = vb::Trim(Text_Of(levels[2 + 2 * level]));
            const std::string cost = vb::Trim(Text_Of(levels[3 + 2 * level]));
            if (charge_code.empty() && !charge.empty()) charge_code = charge;
            if (cost_code.empty() && !cost.empty()) cost_code = cost;
        }

        // Every rate the two codes can resolve to: the resource's and the
        // group's overrides (Null when there is none) and the defaults with
        // whether the code is in its table at all.  The project's row is
        // there, so it serves as the one row to select from.
        ado::Recordset rates = cn.Execute(ado::SqlText(
            "SELECT (SELECT MAX(Charge) FROM tblResourceCharges WHERE ResourceID = ", Long_Param(plngResourceId),
            " AND ChargeCode = ", Text_Param(charge_code),
            "), (SELECT MAX(Cost) FROM tblResourceCosts WHERE ResourceID = ", Long_Param(plngResourceId),
            " AND CostCode = ", Text_Param(cost_code),
            "), (SELECT MAX(Charge) FROM tblResourceCharges WHERE ResourceGroupID = ", Long_Param(group),
            " AND ChargeCode = ", Text_Param(charge_code),
            "), (SELECT MAX(Cost) FROM tblResourceCosts WHERE ResourceGroupID = ", Long_Param(group),
            " AND CostCode = ", Text_Param(cost_code),
            "), (SELECT COUNT(*) FROM tblDefaultChargeCodes WHERE Code = ", Text_Param(charge_code),
            "), (SELECT MAX(Charge) FROM tblDefaultChargeCodes WHERE Code = ", Text_Param(charge_code),
            "), (SELECT COUNT(*) FROM tblDefaultCostCodes WHERE Code = ", Text_Param(cost_code),
            "), (SELECT MAX(Cost) FROM tblDefaultCostCodes WHERE Code = ", Text_Param(cost_code),
            ") FROM tblProjects WHERE ProjectID = ", Long_Param(plngProjectID)));
        if (rates.EOF_()) vb::Raise(kErrNoClient, kSource, "The ProjectID specified does not have a ClientID.");

        double charge = md::Double_Of(rates[0]);
        double cost = md::Double_Of(rates[1]);
        if (!(charge > 0 && cost > 0)) {
            if (group != 0) {
                if (charge <= 0 && !rates[2].IsNull()) charge = md::Double_Of(rates[2]);
                if (cost <= 0 && !rates[3].IsNull()) cost = md::Double_Of(rates[3]);
            }
            // The code's default only for a rate still exactly 0: a negative
            // override stands.
            if (charge == 0 && !charge_code.empty()) {
                if (md::Whole_Number(rates[4]) == 0)
                    vb::Raise(kErrNoChargeCode, kSource, "The Charge Code specified does not exist.");
                charge = md::Double_Of(rates[5]);
            }
            if (cost == 0 && !cost_code.empty()) {
                if (md::Whole_Number(rates[6]) == 0)
                    vb::Raise(kErrNoCostCode, kSource, "The Cost Code specified does not exist.");
                cost = md::Double_Of(rates[7]);
            }
        }
        rsngDefaultCharge = charge;
        rsngDefaultCost = cost;
        return false;
    } catch (const vb::Error& e) {
        // Errors of the provider (negative numbers) keep their source; every
        // other error is reported as this member's.
        if (e.number > 0) throw vb::Error(e.number, kSource, e.description);
        throw;
    } catch (...) {
        vb::Rethrow_Current_At(kSource);
    }
}
