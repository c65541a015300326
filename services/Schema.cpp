// QX_Schema asks each services subsystem for its tables.  A subsystem adds
// its Describe_ call here; only the subsystems in the build are asked.
#include "services/Schema.h"

#include "ado/Field_Names.h"

#include "services/core/Schema_Admin.h"
#include "services/core/Schema_Core.h"
#include "services/Schema_Billing.h"
#if HV_WITH_MASTERDATA
#include "services/masterdata/Schema_InstantReports.h"
#include "services/masterdata/Schema_Masterdata.h"
#include "services/masterdata/Schema_Rates.h"
#include "services/masterdata/Schema_Resources.h"
#endif
#if HV_WITH_TIMESHEETS
#include "services/timesheets/Schema_Timesheets.h"
#endif
#if HV_WITH_SEARCH
#include "services/search/Schema_Search.h"
#endif
#if HV_WITH_EXPENSES
#include "services/expenses/Schema_Expenses.h"
#endif

hvdb::Schema QX_Schema() {
    hvdb::Schema schema;
    Describe_Core_Tables(schema);
    Describe_Admin_Tables(schema);
#if HV_WITH_MASTERDATA
    Describe_Resource_Tables(schema);
#endif
#if HV_WITH_MASTERDATA
    Describe_Hierarchy_Tables(schema);
#endif
#if HV_WITH_MASTERDATA
    Describe_Rate_Tables(schema);
    Describe_List_Tables(schema);
#endif
#if HV_WITH_TIMESHEETS
    Describe_Timesheet_Tables(schema);
#endif
#if HV_WITH_EXPENSES
    Describe_Expense_Tables(schema);
#endif
#if HV_WITH_SEARCH
    Describe_Search_Tables(schema);
#endif
#if HV_WITH_MASTERDATA
    // The instant reports' tables, after the tables their field catalogue
    // lists.
    Describe_InstantReport_Tables(schema);
#endif
#if HV_WITH_MASTERDATA
    // The billing module's tables: its stored query reads tblClients.
    Describe_Billing_Tables(schema);
#endif
    // Each subsystem stands under #if HV_WITH_<NAME>, which
    // services/CMakeLists.txt defines.

    // Last: the stand-ins for tables whose owners are not built.
#if HV_WITH_TIMESHEETS
    Describe_Timesheet_Borrowed_Tables(schema);
#endif
#if HV_WITH_MASTERDATA
    Describe_Masterdata_Borrowed_Tables(schema);
#endif
    return schema;
}

namespace {

// Every program that links the services gets the schema's spellings of the
// names a folding server gives back, described on the first name it needs.
const bool kSchema_Names_Known = [] {
    ado::Name_Source([] { (void)QX_Schema(); });
    return true;
}();

}  // namespace
