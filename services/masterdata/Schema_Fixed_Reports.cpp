// The fixed instant reports every database carries.  Each is a whole
// report as the designer would store it: its summary levels, the
// catalogue's fields of its summary and subtotal tables in report order,
// its subtotals and totals.  None asks anything when run; each covers the
// time or expenses the running user may see.
#include <string>
#include <utility>
#include <vector>

#include "Schema_InstantReports.h"

namespace {

struct Level {
    long type;    // 1 time allocation level, 2 resource, 3 expense
    long entity;  // 1 client, 2 project ... 6 resource, 8 expense category
};

struct Fixed_Report {
    long id;
    const char* name;
    std::vector<Level> levels;
    std::vector<long> fields;  // catalogue ids, in report order
    const char* subtotals;
    long time_format;  // 1 hours and minutes
    bool charge_and_cost;
};

// Catalogue ids of the name fields.
constexpr long kClient_Name = 101;
constexpr long kProject_Name = 201;
constexpr long kResource_Name = 601;
constexpr long kCategory_Name = 801;

const std::vector<Fixed_Report>& Reports() {
    static const std::vector<Fixed_Report> reports = {
        {1, "Time by Client and Project", {{1, 2}}, {kClient_Name, kProject_Name}, "client", 1, true},
        {2, "Time by Resource", {{2, 6}}, {kResource_Name}, "", 1, true},
        {3, "Expenses by Resource", {{2, 6}, {3, 8}}, {kResource_Name, kCategory_Name}, "resource", 1, false},
    };
    return reports;
}

}  // namespace

void Describe_Fixed_Reports(hvdb::Schema& schema) {
    for (const Fixed_Report& r : Reports()) {
        std::vector<std::pair<std::string, vb::Variant>> row = {
            {"ReportID", vb::Variant(r.id)},
            {"Report_Name", vb::Variant(std::string(r.name))},
            {"Subtotal_Levels", vb::Variant(std::string(r.subtotals))},
            {"Time_Format_ID", vb::Variant(r.time_format)},
            {"Fixed_Report", vb::Variant(1L)},
            {"Show_Charge", vb::Variant(r.charge_and_cost ? 1L : 0L)},
            {"Show_Cost", vb::Variant(r.charge_and_cost ? 1L : 0L)},
        };
        for (size_t n = 0; n < r.levels.size(); ++n) {
            const std::string level = std::to_string(n + 1);
            row.push_back({"Summary_Entity_Type_" + level, vb::Variant(r.levels[n].type)});
            row.push_back({"Summary_Entity_" + level, vb::Variant(r.levels[n].entity)});
        }
        schema.Add_Seed({.table = "tblQuickReportProfiles", .values = std::move(row)});
        long seq = 0;
        for (long field : r.fields)
            schema.Add_Seed({.table = "tblQRReportFields",
                             .values = {{"ReportID", vb::Variant(r.id)},
                                        {"FieldID", vb::Variant(field)},
                                        {"Seq", vb::Variant(++seq)}}});
    }
}
