// colChargeCodes: every rate of the charge codes, grouped by code in
// ascending order and by live date within a code, chained by Rate_Chain.
// Loaded from tblChargeCodes; new rates and codes live in memory only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "billing/clsChargeCode.h"
#include "vb/Collection.h"
#include "vb/Variant.h"

namespace QX_Billing {

class colChargeCodes {
public:
    // Appends a rate under the key "c" & Code; a second Add of the code
    // raises 457.
    std::shared_ptr<clsChargeCode> Add(const std::string& Code, const std::string& Description, vb::Date LiveDate,
                                       vb::Currency Value);
    // Replaces the contents by the table's rates, the filters (with "*" as
    // the wildcard, case-blind) applied when given.  A failure is reported
    // and keeps the rates read so far.  Always returns Empty.
    vb::Variant DBLoadAll(const std::string& pstrCodeFilter, const std::string& pstrDescriptionFilter);
    // A text is the key "c" & text; a number a position.  5 for a missing
    // key, 9 for a position outside the list.
    const std::shared_ptr<clsChargeCode>& Item(const vb::Variant& vntIndexKey) const;
    const std::shared_ptr<clsChargeCode>& Item(long position) const { return list_.Item(position); }
    // The live rate of pobjChargeCode's code: the caller then holds the
    // list's own object, whose description says " (INACTIVE)" once when
    // the code is inactive.  False, and the caller's object kept, when the
    // code has no live rate here.
    bool GetActiveCode(std::shared_ptr<clsChargeCode>& pobjChargeCode);
    // A new live rate behind the code's live rate, or a new code at the
    // top when the code has none.  Nothing after a failure (reported).
    std::shared_ptr<clsChargeCode> New_Rate(const vb::Variant& pstrCode);
    long Count() const { return list_.Count(); }
    void Remove(const vb::Variant& vntIndexKey);

    // NewEnum
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    vb::Collection<std::shared_ptr<clsChargeCode>> list_;
};

}  // namespace QX_Billing
