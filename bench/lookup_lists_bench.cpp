// The client's pick lists at start-up: gcolLookupLists.LoadDB over 20 list
// fields of 500 items each (and 20 text fields beside them), beside the
// same statements run directly (sqlite3's or ODBC's own calls, rows read
// into plain strings).  Target: under 100 ms on SQLite, so that start-up
// stays under its second.
//
// Usage: lookup_lists_bench [repeats]   HOURVANE_TEST_PG names a server,
// PostgreSQL in the same run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bench_Common.h"
#include "Scratch_Runs.h"
#include "colLookupLists.h"
#include "database/Schema.h"
#include "services/Schema.h"
#include "vb/Error.h"

namespace {

using namespace bench;

// Populate writes both kinds of field, and Measure expects LoadDB to keep exactly kList_Fields of
// them, so changing this count changes the check as well as the load.
constexpr int kList_Fields = 20;
constexpr int kText_Fields = 20;
constexpr long kItems = 500;

// A two-letter entity gives exactly seven characters, Field_Id("PR", 1) being "CFPR_01", which
// fills id with its terminator. A longer entity or a three-digit n would be cut by snprintf, and
// Direct relies on the seven when it splits key names.
std::string Field_Id(const char* entity, int n) {
    char id[8];
    std::snprintf(id, sizeof id, "CF%s_%02d", entity, n);
    return id;
}

void Populate(ado::Connection& cn) {
    General::Transaction transaction(cn);
    auto key = [&](const std::string& name, const std::string& value) {
        cn.Execute("INSERT INTO tblSystemKeys (KeyName, KeyValue) VALUES (?, ?)", {P_Text(name), P_Text(value)});
    };
    for (int f = 1; f <= kText_Fields; ++f) {
        key(Field_Id("CL", f) + "_NAME", "Text " + std::to_string(f));
        key(Field_Id("CL", f) + "_TYPE", "1");
        key(Field_Id("CL", f) + "_WIDTH", "0");
    }
    for (int f = 1; f <= kList_Fields; ++f) {
        const std::string id = Field_Id("PR", f);
        key(id + "_NAME", "List " + std::to_string(f));
        // Odd fields get type 2 and even ones type 3. Both are above the 1 of the text fields,
        // which is the limit Direct uses to decide whether a field has items to read.
        key(id + "_TYPE", f % 2 ? "2" : "3");
        key(id + "_WIDTH", "1800");
        Insert_Rows(
            cn, "INSERT INTO tblListItems (ListID, ItemKey, ItemText, Active)", 4, kItems,
            [&](long i, std::vector<ado::Parameter>& params) {
                params.push_back(P_Text(id));
                params.push_back(P_Text("K" + std::to_string(i)));
                // 7919 shares no factor with 500, so 500 consecutive values of i give 500
                // different texts out of the order of their keys: i = 1 gives "Item 1419", i = 2
                // "Item 1338". The added 1000 keeps the numbers at four digits, so ORDER BY
                // ItemText has real sorting to do and text order equals number order.
                params.push_back(P_Text("Item " + std::to_string((i * 7919) % kItems + 1000)));
                // One item in ten is inactive. Direct selects Active without filtering on it, so
                // these rows are read too.
                params.push_back(P_Long(i % 10 ? 1 : 0));
            },
            250);
    }
    transaction.Commit();
}

// What LoadDB sends, run directly.
double Direct(Raw& raw) {
    return Timed([&] {
        std::vector<Raw_Row> keys;
        raw.Exec("SELECT KeyName, KeyValue FROM tblSystemKeys ORDER BY KeyName", {}, &keys);
        for (const Raw_Row& row : keys) {
            const std::string& name = row[0];
            // The size test must come before substr(7), which throws when the name is shorter than
            // that. "CFPR_01_NAME" passes, while the _TYPE and _WIDTH keys of the same field are
            // skipped.
            if (name.compare(0, 2, "CF") != 0 || name.size() < 8 || name.substr(7) != "_NAME") continue;
            std::vector<Raw_Row> type;
            // The first eight characters keep the underscore, so "CFPR_01_NAME" leads to
            // "CFPR_01_TYPE". Populate's 40 names cost 40 of these lookups, and the 20 list fields
            // one item query each.
            raw.Exec("SELECT KeyValue FROM tblSystemKeys WHERE KeyName = ?", {T(name.substr(0, 8) + "TYPE")}, &type);
            if (type.empty() || std::atof(type[0][0].c_str()) <= 1) continue;
            std::vector<Raw_Row> items;
            raw.Exec("SELECT ItemKey, ItemText, Active FROM tblListItems WHERE ListID = ? ORDER BY ItemText",
                     {T(name.substr(0, 7))}, &items);
        }
    });
}

std::vector<Result> Measure(const std::shared_ptr<ado::Connection>& cn, int kind, Raw& raw, int repeats) {
    General::Use_Connection(cn, kind);
    std::vector<double> load, direct;
    for (int i = 0; i < repeats; ++i) {
        // The two sides alternate within one loop, so a change in the machine's load during the
        // run falls on both medians.
        load.push_back(Timed([] { gcolLookupLists.LoadDB(); }));
        direct.push_back(Direct(raw));
    }
    // Checked after all the repeats, this also shows that LoadDB replaces its lists: if it added
    // to them, the count would be 20 times the repeats.
    if (gcolLookupLists.Count() != kList_Fields) Die("the lists did not load");
    General::Drop_Connection();
    return {{"gcolLookupLists.LoadDB", Median(load), Median(direct), Load_Average(), repeats}};
}

void Report(const char* engine, const std::vector<Result>& results) {
    std::printf("\n%s: %d list fields of %ld items, %d text fields\n", engine, kList_Fields, kItems, kText_Fields);
    Print_Results(results, 32);
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = Repeats_Argument(argc, argv, 21, "lookup_lists_bench");
    Measure_On_Each_Engine(
        "hv-lookup-lists-bench-", Populate,
        [&](const auto& cn, int kind, Raw& raw) { return Measure(cn, kind, raw, repeats); }, Report);
    return 0;
}
