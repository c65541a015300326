// colTaxRates: every rate of the tax codes, grouped by code and ordered by
// live date, chained as the charge codes are (Rate_Chain).  Loaded from
// tblBillingTaxRates; new rates live in memory only.  No keys.
#pragma once

#include <memory>
#include <string>

#include "billing/clsTaxRate.h"
#include "vb/Collection.h"
#include "vb/Variant.h"

namespace QX_Billing {

class colTaxRates {
public:
    // A new current rate behind the code's current one, or a new code at
    // the end.  Nothing after a failure (reported).
    std::shared_ptr<clsTaxRate> New_Rate(const vb::Variant& pstrCode);
    // A 16- or 32-bit number finds the entry with that ID, anything else
    // the latest rate of that code (exact case); nothing when none does.
    std::shared_ptr<clsTaxRate> Item(const vb::Variant& vntIndexKey) const;
    // Appends the table's rates, numbering from 1: called once, on a new
    // list.  A failure is reported and keeps the rates read so far.
    // Always returns False.
    bool DBLoadAll();
    long Count() const { return list_.Count(); }
    void Remove(long vntIndexKey) { list_.Remove(vntIndexKey); }

    // NewEnum
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    vb::Collection<std::shared_ptr<clsTaxRate>> list_;
};

}  // namespace QX_Billing
