// colTaxRates: loading tblBillingTaxRates and dating new rates.  A new
// rate starts today, or the day after the old rate's live date when the
// old rate starts today or later, and the old rate ends the day before: a
// new rate dated today behind a future one would end the old rate before
// it starts and put two rates in force at once.
#include "billing/colTaxRates.h"

#include "billing/Billing_Sql.h"
#include "billing/Rate_Chain.h"
#include "billing/modGen.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QX_Billing {

namespace {
constexpr const char* kObject_Name = "colTaxRates";
}  // namespace

bool colTaxRates::DBLoadAll() {
    try {
        ado::Recordset rs = Billing_Sql::Connection().Execute(
            "SELECT ID, TaxCode,Description,LiveDate,Rate FROM tblBillingTaxRates ORDER BY TaxCode,LiveDate");
        clsTaxRate* previous = nullptr;
        std::int32_t id = 0;
        for (; !rs.EOF_(); rs.MoveNext()) {
            auto rate = std::make_shared<clsTaxRate>();
            rate->ID = ++id;
            rate->Code = vb::Text(rs[1]);
            rate->Description = vb::Text(rs[2]);
            rate->LiveDate = vb::CDate(rs[3]);
            rate->Rate = vb::CSng(rs[4]);
            Rate_Chain::Link(previous, *rate, &clsTaxRate::IsActive);
            previous = rate.get();
            list_.Add(std::move(rate));
        }
        if (previous) previous->IsActive = true;
        rs.Close();
    } catch (const vb::Error& e) {
        modGen::HandleError(kObject_Name, "DBLoadAll", e.number, e.description);
    }
    return false;
}

std::shared_ptr<clsTaxRate> colTaxRates::Item(const vb::Variant& vntIndexKey) const {
    const vb::VarType type = vntIndexKey.Type();
    if (type == vb::VarType::Integer || type == vb::VarType::Long) {
        const long id = type == vb::VarType::Integer ? vntIndexKey.Integer() : vntIndexKey.Long();
        for (const auto& rate : list_)
            if (rate->ID == id) return rate;
        return nullptr;
    }
    const std::string code = vb::Text(vntIndexKey);
    std::shared_ptr<clsTaxRate> latest;
    for (const auto& rate : list_) {
        if (rate->Code == code) latest = rate;
        else if (latest) break;
    }
    return latest;
}

std::shared_ptr<clsTaxRate> colTaxRates::New_Rate(const vb::Variant& pstrCode) {
    try {
        const std::string code = vb::Text(pstrCode);
        const long at = Rate_Chain::Find_Live(list_, code, &clsTaxRate::IsActive);
        auto fresh = std::make_shared<clsTaxRate>();
        if (at != 0) {
            clsTaxRate& old = *list_.Item(at);
            fresh->Code = old.Code;
            fresh->Description = old.Description;
            fresh->Rate = old.Rate;
            fresh->LastDate = old.LastDate;
            Rate_Chain::Follow(list_, at, old, fresh, &clsTaxRate::IsActive);
            return fresh;
        }
        // A new code goes to the end; the others keep their places.
        fresh->ID = static_cast<std::int32_t>(list_.Count() + 1);
        fresh->LiveDate = vb::Today();
        fresh->Description = "New Tax Code";
        fresh->IsActive = true;
        list_.Add(fresh);
        return fresh;
    } catch (const vb::Error& e) {
        modGen::HandleError(kObject_Name, "New_Rate", e.number, e.description);
        return nullptr;
    }
}

}  // namespace QX_Billing
