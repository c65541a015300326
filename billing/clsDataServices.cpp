// clsDataServices' queries.  Values typed by users and ids travel as
// parameters; the name filters ignore case on every engine.
#include "billing/clsDataServices.h"

#include <array>
#include <string_view>

#include "ado/Command.h"
#include "ado/SqlText.h"
#include "billing/Billing_Sql.h"
#include "billing/mdHVBilling.h"
#include "billing/modGen.h"
#include "vb/Convert.h"
#include "vb/Error.h"

namespace QX_Billing {

namespace {

// Reads clients, projects and charge codes through the module's connection and returns them as
// filled objects or text. The name searches and the client's charge codes run through Load, so a
// failed statement still gives them a result object, perhaps an empty one.
// Customers_Get_Billing_Details and Projects_Get_By_ClientID return null after an error, and
// Projects_Get_Charge_Code returns empty text. The handlers here catch vb::Error alone; other
// exceptions pass on to the caller.
constexpr const char* kObject_Name = "clsDataServices";

// The billing detail's fields.
enum Detail_Field {
    // The values index both kDetail_Fields and the cached positions, so a new field goes at the
    // same place in the enum and in the name list.
    dfBillingAddress1, dfBillingAddress2, dfBillingAddress3, dfBillingAddress4, dfBillingAddress5,
    dfBillingContactEmail, dfBillingContactFax, dfBillingContactName, dfBillingContactTelephone,
    dfBillingZipCode, dfClientAddress, dfClientPostalCode, dfContactName, dfContactEmail, dfContactTelNo,
    // dfCount stays last: it is the size of both arrays.
    dfChargeCode, dfTaxCode, dfCurrencySymbol, dfCount
};
// A name too few would still compile and leave an empty name at the end; a name too many would not
// compile.
constexpr std::array<std::string_view, dfCount> kDetail_Fields = {
    "BillingAddress1", "BillingAddress2", "BillingAddress3", "BillingAddress4", "BillingAddress5",
    "BillingContactEmail", "BillingContactFax", "BillingContactName", "BillingContactTelephone",
    "BillingZipCode", "ClientAddress", "ClientPostalCode", "ContactName", "ContactEmail", "ContactTelNo",
    "ChargeCode", "TaxCode", "CurrencySymbol"};

void Report(const char* procedure, const vb::Error& e) {
    modGen::HandleError(kObject_Name, procedure, e.number, e.description);
}

// Runs the statement into `results`; a failure is reported and leaves
// `results` as far as it was filled.
void Load(const char* procedure, const std::string& sql, const std::vector<ado::Parameter>& params,
          clsResults& results) {
    try {
        // Connection() is called inside the try, so a missing connection is reported like a failed
        // statement.
        ado::Recordset rs = Billing_Sql::Connection().Execute(sql, params);
        results.LoadData(rs);
        rs.Close();
    } catch (const vb::Error& e) {
        Report(procedure, e);
    }
}

// The rows of `select` whose `name_column` is like the filter, by name.
std::shared_ptr<clsResults> By_Name(const char* procedure, const char* select, const char* name_column,
                                    const std::string& filter) {
    auto results = std::make_shared<clsResults>();
    std::string sql = select;
    std::vector<ado::Parameter> params;
    // `select` must come without a WHERE, because the filter opens one while this is true.
    bool first = true;
    Billing_Sql::Like_Filter(sql, params, first, name_column, filter);
    // Follows the filter, since ORDER BY must come after WHERE. For ClientName and "Sm*" the rows
    // matching "Sm%" come sorted by ClientName; with an empty filter the whole table does.
    sql += std::string(" ORDER BY ") + name_column;
    Load(procedure, sql, params, *results);
    return results;
}

}  // namespace

std::shared_ptr<clsClientBillingDetail> clsDataServices::Customers_Get_Billing_Details(std::int32_t plngClientID) {
    try {
        ado::Command command;
        command.ActiveConnection = mdHVBilling::gobjADOCon;
        command.CommandText = "qryClientBillingDetail";
        command.CommandType = ado::adCmdStoredProc;
        command.Append(command.CreateParameter("BillingClientID", ado::adInteger, ado::adParamInput, 0,
                                               vb::Variant(plngClientID)));
        ado::Recordset rs = command.Execute();
        // A client without a row fails on the first field read (3021).
        // Each field's position is looked up by name once and only checked
        // by name afterwards: the query names its columns in one order.
        thread_local std::array<int, dfCount> known = [] {
            std::array<int, dfCount> none;
            // -1 marks a position not yet looked up and forces the first search by name.
            none.fill(-1);
            return none;
        }();
        // The cache is per thread, so it needs no lock, and it outlives the call.
        std::array<int, dfCount>& positions = known;  // one look-up of the thread's
        const int fields = rs.FieldCount();
        const auto field = [&](Detail_Field k) {
            const std::string_view name = kDetail_Fields[k];
            int& i = positions[k];
            // The range test comes before Fields(i), so a position kept from a wider result is not
            // used on a narrower one. If BillingAddress2 was cached at 1 and column 1 now has
            // another name, it is searched again; `i` is a reference, so the new position replaces
            // the old one in the cache.
            if (i < 0 || i >= fields || rs.Fields(i).Name() != name) i = rs.Field_Index(name);
            // Text columns are read directly; other types go through their Variant value and
            // vb::Text.
            return rs.Is_Text(i) ? std::string(rs.Text(i)) : vb::Text(rs.Fields(i).Value());
        };
        // Members not assigned below, such as DayHours, DefaultDailyRate and InvoiceSchedule, keep
        // the defaults of the class.
        auto detail = std::make_shared<clsClientBillingDetail>();
        detail->BillingAddress1 = field(dfBillingAddress1);
        detail->BillingAddress2 = field(dfBillingAddress2);
        detail->BillingAddress3 = field(dfBillingAddress3);
        detail->BillingAddress4 = field(dfBillingAddress4);
        detail->BillingAddress5 = field(dfBillingAddress5);
        detail->BillingContactEmail = field(dfBillingContactEmail);
        detail->BillingContactFax = field(dfBillingContactFax);
        detail->BillingContactName = field(dfBillingContactName);
        detail->BillingContactTelephone = field(dfBillingContactTelephone);
        detail->BillingPostalCode = field(dfBillingZipCode);
        // No column feeds the charge method code; it stays empty.
        detail->ClientAddress = field(dfClientAddress);
        detail->ClientPostalCode = field(dfClientPostalCode);
        // ContactName fills two members, this one and ClientContactName.
        detail->ClientContact = field(dfContactName);
        detail->ClientContactEmail = field(dfContactEmail);
        detail->ClientContactName = field(dfContactName);
        detail->ClientContactTelephone = field(dfContactTelNo);
        // Taken from the argument, not from the row.
        detail->ClientID = plngClientID;
        detail->DefaultChargeCode = field(dfChargeCode);
        detail->TaxCode = field(dfTaxCode);
        detail->CurrencySymbol = field(dfCurrencySymbol);
        rs.Close();
        return detail;
    } catch (const vb::Error& e) {
        Report("Customers_Get_Billing_Details", e);
        return nullptr;
    }
}

std::shared_ptr<clsResults> clsDataServices::Customers_Get_Charge_Code(std::int32_t plngClient) {
    auto results = std::make_shared<clsResults>();
    // The codes compare without regard to case, as everywhere.
    const ado::Dialect dialect = Billing_Sql::Dialect();
    ado::SqlText sql;
    // Upper on both sides lets "abc" in the client match "ABC" in the code table. The inner join
    // gives no rows for a client whose standard code matches none.
    sql << "SELECT D.Code, D.Description, D.Charge FROM tblDefaultChargeCodes D INNER JOIN tblClients C ON "
        << dialect.Upper("C.StandardChargeCode") << " = " << dialect.Upper("D.Code") << " WHERE C.ClientID = ";
    // Dated rows with the same code, description and charge collapse into one, placed by its
    // earliest date, latest first. With a charge of 50 from January and again from March, and 60
    // from February, the 60 comes first: its group starts in February, the other in January.
    sql.Long(plngClient) << " GROUP BY D.Code, D.Description, D.Charge ORDER BY MIN(D.WithEffectFrom) DESC";
    Load("Customers_Get_Charge_Code", sql.Sql(), sql.Parameters(), *results);
    return results;
}

std::shared_ptr<clsResults> clsDataServices::Projects_Get_Sample(const std::string& pstrFilter) {
    return By_Name("Projects_Get_Sample", "SELECT * FROM tblProjects", "ProjectName", pstrFilter);
}

std::shared_ptr<clsResults> clsDataServices::Customers_Get_Sample(const std::string& pstrFilter) {
    return By_Name("Customers_Get_Sample", "SELECT * FROM tblClients", "ClientName", pstrFilter);
}

std::shared_ptr<clsResults> clsDataServices::Customers_Names_Get(const std::string& pstrFilter) {
    return By_Name("Customers_Names_Get", "SELECT ClientID, ClientName FROM tblClients", "ClientName", pstrFilter);
}

std::shared_ptr<clsResults> clsDataServices::Projects_Get_By_ClientID(std::int32_t plngClientID) {
    try {
        ado::SqlText sql("SELECT ProjectId, ProjectName FROM tblProjects WHERE ClientID = ");
        sql.Long(plngClientID) << " AND Active = '1' ORDER BY ProjectName";
        ado::Recordset rs = Billing_Sql::Connection().Execute(sql);
        // Made after the statement has run. A client without active projects gets an empty result,
        // whereas null means an error was reported.
        auto results = std::make_shared<clsResults>();
        results->LoadData(rs);
        rs.Close();
        return results;
    } catch (const vb::Error& e) {
        Report("Projects_Get_By_ClientID", e);
        return nullptr;
    }
}

std::string clsDataServices::Projects_Get_Charge_Code(std::int32_t plngProjectID) {
    try {
        ado::SqlText sql("SELECT StandardCostCode FROM tblProjects WHERE ProjectID = ");
        sql.Long(plngProjectID);
        ado::Recordset rs = Billing_Sql::Connection().Execute(sql);
        std::string code;
        // Without a row there is no field to read, so an unknown project leaves the code empty.
        if (!rs.EOF_()) code = vb::Text(rs[0]);
        rs.Close();
        return code;
    } catch (const vb::Error& e) {
        Report("Projects_Get_Charge_Code", e);
        // Looks the same to the caller as a project that was not found; the difference shows only
        // in the report.
        return {};
    }
}

}  // namespace QX_Billing
