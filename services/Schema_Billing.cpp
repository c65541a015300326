// Charge and tax codes keep one row per code and live date: the unique key
// on the code (trimmed, without regard to case) and the live date lets the
// database refuse a second rate on the same day, so the chain the lists
// build from the rows has no two rates in force at once.  tblClientBilling
// holds the billing columns of a client; qryClientBillingDetail joins it
// to every client, so a client without billing details still reads a row.
#include "services/Schema_Billing.h"

#include <string>
#include <utility>

#include "database/Columns.h"

namespace {

using hvdb::Column;
using hvdb::ColumnType;
using hvdb::Index;
using hvdb::Table;
namespace col = hvdb::col;

constexpr int kCodeSize = 50;

Column Required(Column column) {
    column.not_null = true;
    return column;
}

Index Code_And_Date(const std::string& table, const std::string& code) {
    return Index{.name = table + "_Rate", .columns = {code, "LiveDate"}, .unique = true, .trimmed_upper = true};
}

}  // namespace

void Describe_Billing_Tables(hvdb::Schema& schema) {
    schema.Add_Table(Table{
        .name = "tblChargeCodes",
        // Active is Jet's yes/no, a number (-1 yes, 0 no).
        .columns = {col::Name("ChargeCode", kCodeSize, true), Required(col::DateTime("LiveDate")),
                    Required(col::Currency("Value", 0)), col::Name("Description", 255),
                    Required(col::Long("Active", -1))},
        .primary_key = {},
        .indexes = {Code_And_Date("tblChargeCodes", "ChargeCode")},
    });
    schema.Add_Table(Table{
        .name = "tblBillingTaxRates",
        .columns = {col::Key("ID"), col::Name("TaxCode", kCodeSize, true), col::Text("Description", 255),
                    Required(col::DateTime("LiveDate")), Required(col::Double("Rate", 0))},
        .primary_key = {"ID"},
        .indexes = {Code_And_Date("tblBillingTaxRates", "TaxCode")},
    });
    schema.Add_Table(Table{
        .name = "tblClientBilling",
        .columns = {col::Key("ClientID"), col::Text("BillingAddress1", 255), col::Text("BillingAddress2", 255),
                    col::Text("BillingAddress3", 255), col::Text("BillingAddress4", 255),
                    col::Text("BillingAddress5", 255), col::Text("BillingContactEmail", 255),
                    col::Text("BillingContactFax", 30), col::Text("BillingContactName", 100),
                    col::Text("BillingContactTelephone", 30), col::Text("BillingZipCode", 20),
                    col::Name("ChargeCode", kCodeSize), col::Name("TaxCode", kCodeSize),
                    col::Text("CurrencySymbol", 10)},
        .primary_key = {"ClientID"},
        .indexes = {},
    });
    // The client's own address and contact come from tblClients, its
    // postal code from PostCode.
    schema.Add_Query({.name = "qryClientBillingDetail",
                      .file_sql = "SELECT B.BillingAddress1, B.BillingAddress2, B.BillingAddress3,"
                                  " B.BillingAddress4, B.BillingAddress5, B.BillingContactEmail,"
                                  " B.BillingContactFax, B.BillingContactName, B.BillingContactTelephone,"
                                  " B.BillingZipCode, C.ClientAddress, C.PostCode AS ClientPostalCode,"
                                  " C.ContactName, C.ContactEmail, C.ContactTelNo, B.ChargeCode, B.TaxCode,"
                                  " B.CurrencySymbol"
                                  " FROM tblClients C LEFT JOIN tblClientBilling B ON B.ClientID = C.ClientID"
                                  " WHERE C.ClientID = ?"});
}
