// The billing queries' shared SQL pieces.
#include "billing/Billing_Sql.h"

#include "billing/mdHVBilling.h"
#include "vb/Error.h"
#include "vb/Strings.h"

namespace QX_Billing::Billing_Sql {

// Gives the queries the dialect and connection held in mdHVBilling, read afresh on each call, so a
// connection handed over later serves the next query.
ado::Dialect Dialect() { return ado::Dialect(mdHVBilling::gintDatabaseKind); }

ado::Connection& Connection() {
    if (!mdHVBilling::gobjADOCon) vb::Raise(vb::vbErrObjectNotSet);
    return *mdHVBilling::gobjADOCon;
}

void Like_Filter(std::string& sql, std::vector<ado::Parameter>& params, bool& first, std::string_view column,
                 const std::string& filter) {
    if (filter.empty()) return;
    const ado::SqlText like = Dialect().Like_Ignoring_Case(column, vb::Replace(filter, "*", "%"));
    sql += (first ? " WHERE " : " AND ") + like.Sql();
    // Appended together with its SQL, so parameters stay in the order of their conditions.
    params.insert(params.end(), like.Parameters().begin(), like.Parameters().end());
    first = false;
}

}  // namespace QX_Billing::Billing_Sql
