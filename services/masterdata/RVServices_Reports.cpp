// clsRVServices: the instant-report lists (profiles, field catalogue) and
// the system-key lists and save of the system keys window.
#include <string>
#include <vector>

#include "services/masterdata/Masterdata_Db.h"
#include "services/masterdata/clsRVServices.h"
#include "vb/Convert.h"
#include "vb/Error.h"

using md::Text_Of;
using md::Text_Param;
using Row_Array = clsRVServices::Row_Array;

namespace {

// Reads the instant-report profiles, the field catalogue and the system keys from the database,
// and writes changed system keys back. Each public method runs its body inside vb::Trap under the
// name built here. The list methods return an array addressed as field, then row, and pass the row
// count out through their reference parameter. The save puts its updates in one transaction.
std::string Location(const char* member) { return std::string("..clsRVServices.") + member; }

Row_Array Rows(const std::string& sql, long& count) {
    ado::Recordset rs = General::Connection().Execute(sql);
    return md::Rows_Of(rs, count);
}

}  // namespace

Row_Array clsRVServices::QReports_Get_All(long& plngReportCount, bool pblnFixed) {
    return vb::Trap(Location("QReports_Get_All"), [&] {
        return Rows(std::string("SELECT Report_Name, Fixed_Report, ReportID FROM tblQuickReportProfiles") +
                        (pblnFixed ? " WHERE Fixed_Report = 1" : "") + " ORDER BY Report_Name",
                    plngReportCount);
    });
}

Row_Array clsRVServices::QReports_Get_All_Fields(long& plngReportCount) {
    return vb::Trap(Location("QReports_Get_All_Fields"),
                    [&] { return Rows("SELECT * FROM tblQRFields", plngReportCount); });
}

Row_Array clsRVServices::System_Keys_Get_All(long& plngCount) {
    return vb::Trap(Location("System_Keys_Get_All"), [&] {
        // Zeroed before the query, so a query that raises does not leave the caller's old count
        // standing.
        plngCount = 0;
        return Rows("SELECT KeyName, KeyValue FROM tblSystemKeys ORDER BY KeyName", plngCount);
    });
}

Row_Array clsRVServices::System_Keys_Get_Custom_Fields(long& plngCount) {
    return vb::Trap(Location("System_Keys_Get_Custom_Fields"), [&] {
        plngCount = 0;
        // Custom-field keys begin with "CF", with its case: picked out by
        // position, as LIKE's "_" is a wildcard and the file database's
        // LIKE ignores case.
        ado::Recordset rs = General::Connection().Execute("SELECT KeyName, KeyValue FROM tblSystemKeys ORDER BY KeyName");
        // The array holds KeyName as field 0 and KeyValue as field 1, in the order of the SELECT.
        Row_Array all = md::Rows_Of(rs, plngCount);
        // Rows_Of has just put the count of all keys here. With 12 keys of which 3 match, the
        // count goes 12, 0, 3, and the two early returns below report 0.
        plngCount = 0;
        if (!all) return all;
        std::vector<long> keep;
        // A name shorter than two characters is compared as far as it goes, so "C" does not match
        // and nothing is thrown.
        for (long row = 0; row < all->Rows(); ++row)
            if (Text_Of((*all)(0, row)).compare(0, 2, "CF") == 0) keep.push_back(row);
        if (keep.empty()) return Row_Array();
        // The array is sized once from the matches, and the copy keeps their KeyName order.
        Row_Array picked = vb::Array2D(2, static_cast<long>(keep.size()));
        for (std::size_t i = 0; i < keep.size(); ++i)
            for (long field = 0; field < 2; ++field) (*picked)(field, static_cast<long>(i)) = (*all)(field, keep[i]);
        plngCount = static_cast<long>(keep.size());
        return picked;
    });
}

std::string clsRVServices::System_Key_Get(const std::string& pstrKeyName) {
    return vb::Trap(Location("System_Key_Get"), [&] {
        return Text_Of(md::First_Value(
            ado::SqlText("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = ", Text_Param(pstrKeyName))));
    });
}

bool clsRVServices::System_Keys_Save(const std::shared_ptr<Dictionary>& pobjChangedKeys) {
    return vb::Trap(Location("System_Keys_Save"), [&] {
        // A missing dictionary raises before the transaction is opened.
        if (!pobjChangedKeys) vb::Raise(vb::vbErrObjectNotSet);
        ado::Connection& cn = General::Connection();
        General::Transaction transaction(cn);
        const Dictionary& keys = *pobjChangedKeys;
        // Keys and Items are paired by position. UPDATE adds no rows, so a name that is not in the
        // table changes nothing.
        for (std::size_t i = 0; i < keys.Keys().size(); ++i)
            cn.Execute(ado::SqlText("UPDATE tblSystemKeys SET KeyValue = ", Text_Param(Text_Of(keys.Items()[i])),
                                    " WHERE KeyName = ", Text_Param(keys.Keys()[i])));
        // Reached only when no update has raised. An empty dictionary also commits and returns
        // true.
        transaction.Commit();
        return true;
    });
}
