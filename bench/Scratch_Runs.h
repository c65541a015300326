// A benchmark's run on a database of its own made by the services' schema,
// on either engine: `populate(cn)` fills it, then `measure(cn, kind, raw)`
// times it against a raw handle on the same file or server, and what it
// returns comes back.  The file and the server's schema go at the end.
#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Bench_Common.h"
#include "database/Schema.h"
#include "services/Schema.h"

namespace bench {

template <class Populate, class Measure>
auto Measure_On_New_File(const std::string& prefix, Populate&& populate, Measure&& measure) {
    const std::filesystem::path file = Scratch_Database(prefix);
    decltype(measure(std::shared_ptr<ado::Connection>(), 0, std::declval<Raw&>())) results;
    {
        auto cn = std::make_shared<ado::Connection>();
        cn->Open("Provider=HVFile;Data Source=" + file.string());
        hvdb::Create_Database(*cn, ado::dbAccess, QX_Schema());
        populate(*cn);
        Raw_Sqlite raw(file.string(), /*wal=*/true);
        results = measure(cn, ado::dbAccess, raw);
    }
    Drop_Scratch(file);
    return results;
}

template <class Populate, class Measure>
auto Measure_On_New_Pg(const std::string& server, const std::string& prefix, Populate&& populate, Measure&& measure) {
    const Pg_Schema schema(server, prefix);
    auto cn = std::make_shared<ado::Connection>();
    cn->Open(schema.Connection_String());
    hvdb::Create_Database(*cn, ado::dbOracle, QX_Schema());
    populate(*cn);
    cn->Execute("ANALYZE");
    Raw_Odbc raw(schema.Connection_String());
    return measure(cn, ado::dbOracle, raw);
}

// The run on the file database, then on PostgreSQL where HOURVANE_TEST_PG
// names a server, each on a new database; `report(engine, results)` prints
// each engine's figures.  The schema's prefix is the file's with '_' for '-'.
template <class Populate, class Measure, class Report>
void Measure_On_Each_Engine(const std::string& prefix, Populate&& populate, Measure&& measure, Report&& report) {
    std::string schema_prefix = prefix;
    std::replace(schema_prefix.begin(), schema_prefix.end(), '-', '_');
    Run_Engines([&] { report("SQLite (file database)", Measure_On_New_File(prefix, populate, measure)); },
                [&](const std::string& server) {
                    report("PostgreSQL", Measure_On_New_Pg(server, schema_prefix, populate, measure));
                });
}

}  // namespace bench
