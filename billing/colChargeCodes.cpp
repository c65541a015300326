// colChargeCodes: loading the rates of tblChargeCodes and finding, adding
// and dating rates in memory.  The filters go to the database as bound
// LIKE patterns that ignore case on every engine; "%" and "_" typed by the
// user stay wildcards, as the Jet file's LIKE took them.
#include "billing/colChargeCodes.h"

#include "billing/Billing_Sql.h"
#include "billing/Rate_Chain.h"
#include "billing/modGen.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace QX_Billing {

namespace {

// Reads charge rates in code and date order into one list, then looks up and adds rates in that
// list without writing back to the table. Loading chains each row to the one before it, and the
// IsLive flags set on the way are what GetActiveCode and New_Rate search by. Callers receive the
// list's own shared objects, so a change made through one shows in the list too.
constexpr const char* kObject_Name = "colChargeCodes";
constexpr std::string_view kInactive = " (INACTIVE)";

// The prefix must be the same for adding, finding and removing. It belongs to text lookups only:
// text "10" seeks key "c10", the number 10 seeks position 10.
std::string Key_Of(std::string_view code) { return "c" + std::string(code); }

}  // namespace

std::shared_ptr<clsChargeCode> colChargeCodes::Add(const std::string& Code, const std::string& Description,
                                                   vb::Date LiveDate, vb::Currency Value) {
    auto rate = std::make_shared<clsChargeCode>();
    rate->Code = Code;
    rate->Description = Description;
    rate->LiveDate = LiveDate;
    rate->Value = Value;
    list_.Add(rate, Key_Of(Code));
    return rate;
}

vb::Variant colChargeCodes::DBLoadAll(const std::string& pstrCodeFilter, const std::string& pstrDescriptionFilter) {
    list_.Clear();
    try {
        std::string sql = "SELECT ChargeCode, LiveDate, Value, Description, Active FROM tblChargeCodes";
        std::vector<ado::Parameter> params;
        bool first = true;
        Billing_Sql::Like_Filter(sql, params, first, "ChargeCode", pstrCodeFilter);
        Billing_Sql::Like_Filter(sql, params, first, "Description", pstrDescriptionFilter);
        // Link sees just the preceding row, so a code's rates must arrive together and in date
        // order.
        sql += " ORDER BY ChargeCode, LiveDate";
        ado::Recordset rs = Billing_Sql::Connection().Execute(sql, params);

        clsChargeCode* previous = nullptr;
        std::int32_t id = 0;
        for (; !rs.EOF_(); rs.MoveNext()) {
            auto rate = std::make_shared<clsChargeCode>();
            rate->Code = vb::CStr(rs[0]);
            rate->LiveDate = vb::CDate(rs[1]);
            rate->Value = vb::CCur(rs[2]);
            rate->Description = vb::Text(rs[3]);
            rate->Active = vb::CBool(rs[4]);
            rate->ID = ++id;
            Rate_Chain::Link(previous, *rate, &clsChargeCode::IsLive);
            // Taken before the move below empties rate; the list then owns the object and keeps
            // this plain pointer valid.
            previous = rate.get();
            // Stored without a key, since a code with several dated rates would repeat it and
            // raise 457. Loaded rates are therefore reached by position or by walking the list.
            list_.Add(std::move(rate));
        }
        // The last row has no successor to pass to Link, so its flag is set here; an empty answer
        // leaves previous null.
        if (previous) previous->IsLive = true;
        rs.Close();
    } catch (const vb::Error& e) {
        modGen::HandleError(kObject_Name, "DBLoadAll", e.number, e.description);
    }
    return {};
}

const std::shared_ptr<clsChargeCode>& colChargeCodes::Item(const vb::Variant& vntIndexKey) const {
    if (vntIndexKey.IsString()) return list_.Item(Key_Of(vntIndexKey.String()));
    return list_.Item(static_cast<long>(vb::CLng(vntIndexKey)));
}

bool colChargeCodes::GetActiveCode(std::shared_ptr<clsChargeCode>& pobjChargeCode) {
    if (!pobjChargeCode) vb::Raise(vb::vbErrObjectNotSet);
    const long at = Rate_Chain::Find_Live(list_, pobjChargeCode->Code, &clsChargeCode::IsLive);
    // Positions start at 1, which leaves 0 free to mean that no live rate was found.
    if (at == 0) return false;
    pobjChargeCode = list_.Item(at);
    // The suffix is written into the list's own object, so the ending is tested first: "Labour"
    // becomes "Labour (INACTIVE)" and a second call leaves it alone.
    if (!pobjChargeCode->Active && !pobjChargeCode->Description.ends_with(kInactive))
        pobjChargeCode->Description += kInactive;
    return true;
}

std::shared_ptr<clsChargeCode> colChargeCodes::New_Rate(const vb::Variant& pstrCode) {
    try {
        const std::string code = vb::Text(pstrCode);
        const long at = Rate_Chain::Find_Live(list_, code, &clsChargeCode::IsLive);
        auto fresh = std::make_shared<clsChargeCode>();
        fresh->ChangedState = 2;
        if (at != 0) {
            clsChargeCode& old = *list_.Item(at);
            fresh->Code = old.Code;
            fresh->Description = old.Description;
            fresh->Value = old.Value;
            fresh->Active = old.Active;
            // Copied before Follow redates the pair. With an old rate live from 1 March and today
            // 10 March, the new rate starts on 10 March and the old one ends on 9 March.
            fresh->LastDate = old.LastDate;
            Rate_Chain::Follow(list_, at, old, fresh, &clsChargeCode::IsLive);
            return fresh;
        }
        // A new code goes to the top of the list.
        fresh->LiveDate = vb::Today();
        fresh->ID = 1;
        fresh->IsLive = true;
        fresh->Active = true;
        Rate_Chain::Insert(list_, 1, fresh);
        return fresh;
    } catch (const vb::Error& e) {
        modGen::HandleError(kObject_Name, "New_Rate", e.number, e.description);
        return nullptr;
    }
}

void colChargeCodes::Remove(const vb::Variant& vntIndexKey) {
    // Takes out the one entry; the neighbours' dates, IDs and IsLive flags are not adjusted here.
    if (vntIndexKey.IsString()) list_.Remove(Key_Of(vntIndexKey.String()));
    else list_.Remove(static_cast<long>(vb::CLng(vntIndexKey)));
}

}  // namespace QX_Billing
