// The frame over one kind of record: the four record classes name the
// budget, indicator, stop date and code properties alike (the budget time
// is whole minutes on the client, minutes as text on the others), so the
// frame's reads and writes of them are written once here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Maintenance_Frame.h"
#include "vb/Convert.h"

namespace maintenance_detail {

inline std::int32_t Minutes_Of(std::int32_t minutes) { return minutes; }
inline std::int32_t Minutes_Of(const std::string& minutes) {
    return static_cast<std::int32_t>(vb::Val(minutes));
}
inline void Assign_Minutes(std::int32_t& field, std::int32_t minutes) { field = minutes; }
inline void Assign_Minutes(std::string& field, std::int32_t minutes) { field = std::to_string(minutes); }

}  // namespace maintenance_detail

template <class Record>
class Maintenance_Record : public Maintenance_Frame {
protected:
    using Maintenance_Frame::Maintenance_Frame;

    bool Has_Record() const override { return record_ != nullptr; }
    std::string Record_Stop_Indicator() const override { return record_->BudgetStopIndicator; }
    void Record_Stop_Indicator(const std::string& key) override { record_->BudgetStopIndicator = key; }
    std::string Record_Stop_Date() const override { return record_->Budget_StopDate; }
    void Record_Stop_Date(const std::string& date) override { record_->Budget_StopDate = date; }
    void Record_Budget(std::int32_t minutes, double cost, double charge) override {
        record_->BudgetCharge = charge;
        record_->BudgetCost = cost;
        maintenance_detail::Assign_Minutes(record_->BudgetTime, minutes);
    }
    void Record_Codes(const std::string& std_cost, const std::string& ovt_cost, const std::string& std_charge,
                      const std::string& ovt_charge) override {
        record_->OvertimeChargeCode = ovt_charge;
        record_->OvertimeCostCode = ovt_cost;
        record_->StandardChargeCode = std_charge;
        record_->StandardCostCode = std_cost;
    }

    // The record's budget and codes into the Budget and code tabs.
    void Show_Record_Budget() {
        Show_Budget(maintenance_detail::Minutes_Of(record_->BudgetTime), record_->BudgetCharge, record_->BudgetCost);
    }
    void Show_Record_Codes() {
        Show_Codes(record_->StandardCostCode, record_->OvertimeCostCode, record_->StandardChargeCode,
                   record_->OvertimeChargeCode);
    }

    // A new record, active, as New makes it.
    void Make_New_Record() {
        record_ = std::make_shared<Record>();
        record_->Active.assign(1, '1');  // not = "1": GCC 12 warns of a false overlap
    }

    std::shared_ptr<Record> record_;
};
