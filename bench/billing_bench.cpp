// What the billing module's reads cost over the SQL they run: on a
// generated database of 10 000 clients with billing details, 200 charge
// codes and 50 tax codes of 12 dated rates each, loading the charge-code
// and tax-rate lists the module caches at logon (gcolChargeCodes,
// gcolTaxRates, built with their chains) and clients' billing details
// (qryClientBillingDetail, 50 a sample), each through the module and as the same
// statements run directly on the engine (sqlite3's C calls; ODBC calls for
// PostgreSQL).  Target: within 1.5x of the direct runs, the lists under
// 200 ms.
//
// Usage: billing_bench
// PostgreSQL runs too when HOURVANE_TEST_PG names a server.  The last
// figure opens the charge-code window on 5 000 rates of a database of its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>

#include "Bench_Common.h"
#include "ado/Connection.h"
#include "billing/Schema_Billing.h"
#include "billing/clsDataServices.h"
#include "billing/colChargeCodes.h"
#include "billing/colTaxRates.h"
#include "billing/frmChargeCodes.h"
#include "billing/mdHVBilling.h"
#include "database/Schema.h"
#include "vb/Date.h"
#include "ui/FlexGrid.h"
#include "vb/Error.h"

namespace {

using namespace bench;
namespace md = QX_Billing::mdHVBilling;

// The products matter more than the single counts: 200 x 12 = 2 400 charge rates and 50 x 12 = 600
// tax rates are checked after the runs. Figure labels in Measure spell these sizes out as text, so
// a change here needs the labels changed too.
constexpr long kClients = 10000, kChargeCodes = 200, kTaxCodes = 50, kRatesPerCode = 12;
constexpr int kRepeats = 101;
constexpr long kBatch = 100;  // rows per multi-row insert
constexpr int kLookups = 50;   // billing details read per sample

// Direct side of both the charge-code list figure and the window figure, so the engine's sorting
// by code and date counts in its time.
const std::string kCharges =
    "SELECT ChargeCode, LiveDate, Value, Description, Active FROM tblChargeCodes ORDER BY ChargeCode, LiveDate";
const std::string kTaxes = "SELECT ID, TaxCode,Description,LiveDate,Rate FROM tblBillingTaxRates ORDER BY TaxCode,LiveDate";

// The clients read in sample i, spread over the table.
long Client_Of(int i, int k) { return 1 + (static_cast<long>(i) * kLookups + k) * 97 % kClients; }

// The provider's catalog read of a stored query.
const std::string kCatalog = "SELECT SQLText FROM hvStoredQueries WHERE UPPER(Name) = UPPER(?)";

// Zero padding to four digits makes text order agree with numeric order up to 9999: Code("C", 7)
// gives "C0007", which sorts before "C0010".
std::string Code(const char* prefix, long n) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%04ld", prefix, n);
    return text;
}

// Needs the billing tables to exist already and be empty. A single transaction spans the four
// tables, and the commit falls inside the returned milliseconds.
double Generate(ado::Connection& cn) {
    return Timed([&] {
        cn.BeginTrans();
        // The callback must append exactly as many parameters as the column count, in the order of
        // the column list. Row numbers start at 0 while ClientID starts at 1, the range Client_Of
        // draws from.
        Insert_Rows(cn, "INSERT INTO tblClients (ClientID, ClientName, ClientAddress, PostCode, ContactName)", 5,
                    kClients, [](long r, std::vector<ado::Parameter>& p) {
                        p.insert(p.end(), {P_Long(r + 1), P_Text("Client " + std::to_string(r + 1)),
                                           P_Text("1 High Street\r\nTown"), P_Text("AB1 2CD"), P_Text("Pat")});
                    }, kBatch, 0);
        // Each client gets a billing row, which is why a lookup that finds nothing ends the
        // benchmark. Codes are dealt out in turn: r = 201 gives client 202 the codes C0001 and
        // T0001.
        Insert_Rows(cn,
                    "INSERT INTO tblClientBilling (ClientID, BillingAddress1, BillingAddress2, BillingContactName,"
                    " BillingZipCode, ChargeCode, TaxCode, CurrencySymbol)",
                    8, kClients, [](long r, std::vector<ado::Parameter>& p) {
                        p.insert(p.end(), {P_Long(r + 1), P_Text("PO Box " + std::to_string(r)), P_Text("Town"),
                                           P_Text("Sam"), P_Text("ZZ9 9ZZ"), P_Text(Code("C", r % kChargeCodes)),
                                           P_Text(Code("T", r % kTaxCodes)), P_Text("£")});
                    }, kBatch, 0);
        const vb::Date start = vb::DateSerial(2015, 1, 1);
        Insert_Rows(cn, "INSERT INTO tblChargeCodes (ChargeCode, LiveDate, Value, Description, Active)", 5,
                    kChargeCodes * kRatesPerCode, [&](long r, std::vector<ado::Parameter>& p) {
                        // Rows of one code are consecutive: r = 25 gives code 2, rate 1, so C0002
                        // at 51 from 1 July 2015.
                        const long code = r / kRatesPerCode, rate = r % kRatesPerCode;
                        // Steps of six months keep the live dates of a code distinct. Each tenth
                        // code is stored inactive (0, against -1 for true), and its rates still
                        // count towards the 2 400 the list must hold.
                        p.insert(p.end(), {P_Text(Code("C", code)), P_Date(vb::DateAdd("m", 6.0 * rate, start)),
                                           P_Double(50 + rate), P_Text("Charge " + std::to_string(code)),
                                           P_Long(code % 10 ? -1 : 0)});
                    }, kBatch, 0);
        Insert_Rows(cn, "INSERT INTO tblBillingTaxRates (ID, TaxCode, Description, LiveDate, Rate)", 5,
                    kTaxCodes * kRatesPerCode, [&](long r, std::vector<ado::Parameter>& p) {
                        const long code = r / kRatesPerCode, rate = r % kRatesPerCode;
                        // The ID runs on across codes, 1 to 600, while the rate starts again for
                        // each code, from 0 to 0.11.
                        p.insert(p.end(), {P_Long(r + 1), P_Text(Code("T", code)),
                                           P_Text("Tax " + std::to_string(code)),
                                           P_Date(vb::DateAdd("m", 6.0 * rate, start)), P_Double(0.01 * rate)});
                    }, kBatch, 0);
        cn.CommitTrans();
    });
}

// Compares the module on cn with direct statements on raw, which must reach the same database. The
// module works through globals, so they are set here first and unloaded again before returning;
// two measurements cannot overlap.
std::vector<Result> Measure(ado::Connection& cn, int kind, Raw& raw, const std::string& detail_sql) {
    md::Unload_Module();
    // The caller owns the connection, so the deleter does nothing. The shared pointer therefore
    // does not keep the connection alive either: nothing may use it once the caller's cn is gone.
    md::gobjADOCon = std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {});
    md::gintDatabaseKind = kind;
    QX_Billing::clsDataServices services;

    // Written by the timed callbacks through references, so after a Compare they hold the counts
    // of the latest sample. rows_seen serves both lists in turn and must be checked before the
    // next Compare overwrites it.
    long charges_seen = 0, taxes_seen = 0, rows_seen = 0;
    std::vector<Result> results;
    results.push_back(Compare(
        "charge-code list (2 400 rates), DBLoadAll", kRepeats,
        [&](int) {
            return Timed([&] {
                // The list is created and released within the timed callback, so its construction
                // and destruction are part of the figure, as they are for the row vector on the
                // direct side.
                auto list = std::make_shared<QX_Billing::colChargeCodes>();
                list->DBLoadAll("", "");
                charges_seen = list->Count();
            });
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(kCharges, {}, &rows);
                rows_seen = static_cast<long>(rows.size());
            });
        }));
    // Guards against timing unequal work: both sides must have read the full 2 400 rates. Only the
    // counts are compared, not the values.
    if (charges_seen != rows_seen || charges_seen != kChargeCodes * kRatesPerCode) Die("charge rows differ");
    results.push_back(Compare(
        "tax-rate list (600 rates), DBLoadAll", kRepeats,
        [&](int) {
            return Timed([&] {
                auto list = std::make_shared<QX_Billing::colTaxRates>();
                list->DBLoadAll();
                taxes_seen = list->Count();
            });
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(kTaxes, {}, &rows);
                rows_seen = static_cast<long>(rows.size());
            });
        }));
    if (taxes_seen != rows_seen || taxes_seen != kTaxCodes * kRatesPerCode) Die("tax rows differ");
    results.push_back(Compare(
        "both lists, as the logon loads them", kRepeats,
        [&](int) {
            return Timed([&] {
                // Assigning the global drops the module's hold on the previous sample's list, so
                // from the second sample on that release falls inside the time as well.
                md::gcolTaxRates = std::make_shared<QX_Billing::colTaxRates>();
                md::gcolTaxRates->DBLoadAll();
                md::gcolChargeCodes = std::make_shared<QX_Billing::colChargeCodes>();
                md::gcolChargeCodes->DBLoadAll("", "");
            });
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(kTaxes, {}, &rows);
                raw.Exec(kCharges, {}, &rows);
            });
        }));
    // Keeps the charge code of the latest lookup for the check at the end. Generated codes are
    // never blank, so an empty string there means the field did not arrive.
    std::string seen_code;
    results.push_back(Compare(
        "50 clients' billing details (qryClientBillingDetail)", kRepeats,
        [&](int i) {
            return Timed([&] {
                for (int k = 0; k < kLookups; ++k) {
                    // Both sides derive the clients from the same i and k. Sample 0 starts with
                    // clients 1 and 98, sample 1 with 4851; as 97 shares no factor with 10 000,
                    // clients repeat only after 10 000 lookups.
                    auto detail = services.Customers_Get_Billing_Details(Client_Of(i, k));
                    if (!detail) Die("no billing detail");
                    seen_code = detail->DefaultChargeCode;
                }
            });
        },
        [&](int i) {
            return Timed([&] {
                for (int k = 0; k < kLookups; ++k) {
                    // A fresh vector for each lookup, so the emptiness test below speaks for this
                    // client and not for an earlier one.
                    std::vector<Raw_Row> rows;
                    raw.Exec(detail_sql, {I(Client_Of(i, k))}, &rows);
                    if (rows.empty()) Die("no billing row");
                }
            });
        }));
    // A stored query is two reads on this system: its text from the
    // catalog by name, then the query; the direct run does both here.
    results.push_back(Compare(
        "  the same, direct run reading the catalog too", kRepeats,
        [&](int i) {
            return Timed([&] {
                for (int k = 0; k < kLookups; ++k) services.Customers_Get_Billing_Details(Client_Of(i, k));
            });
        },
        [&](int i) {
            return Timed([&] {
                for (int k = 0; k < kLookups; ++k) {
                    std::vector<Raw_Row> text, rows;
                    raw.Exec(kCatalog, {T("qryClientBillingDetail")}, &text);
                    if (text.empty()) Die("no stored query");
                    // Runs the text just fetched rather than detail_sql, so each lookup depends on
                    // its own catalog read, whose single column is the SQL.
                    raw.Exec(text.front()[0], {I(Client_Of(i, k))}, &rows);
                    if (rows.empty()) Die("no billing row");
                }
            });
        }));
    if (seen_code.empty()) Die("no charge code read");
    // Done before returning because the callers destroy the connection soon afterwards, while the
    // globals would still refer to it.
    md::Unload_Module();
    return results;
}

// The stored query's text for the engine, as the module's Command runs it.
std::string Detail_Sql(ado::Connection& cn) { return cn.Stored_Query_Text("qryClientBillingDetail"); }

void Report(const char* engine, double generate_ms, const std::vector<Result>& results) {
    std::printf("\n%s: %ld clients with billing details, %ld charge codes and %ld tax codes of %ld rates each;"
                " generated in %.1f s\n",
                engine, kClients, kChargeCodes, kTaxCodes, kRatesPerCode, generate_ms / 1000.0);
    Print_Results(results, 56);
}

// The inner block closes both connections before the scratch directory is deleted, and the report
// is printed after the clean-up.
void Run_File() {
    const std::filesystem::path scratch = Scratch_Database("hv-billing-bench-");
    const std::string file = scratch.string();
    double generate_ms = 0;
    std::vector<Result> results;
    {
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        hvdb::Create_Database(cn, 2, QX_Billing::Billing_Schema());
        generate_ms = Generate(cn);
        // Opened after Generate has committed, so the direct connection sees the complete data.
        Raw_Sqlite raw(file);
        // The stored query's text is fetched once here, outside the timing; the last figure in
        // Measure adds that catalog read to the direct side.
        results = Measure(cn, 2, raw, Detail_Sql(cn));
    }
    std::filesystem::remove_all(scratch.parent_path());
    Report("SQLite (file database)", generate_ms, results);
}

void Run_Pg(const std::string& server) {
    double generate_ms = 0;
    std::vector<Result> results;
    {
        // Declared before the connections and so destroyed after them, once both have closed.
        const Pg_Schema schema(server, "hv_billing_bench_");
        ado::Connection cn;
        cn.Open(schema.Connection_String());
        hvdb::Create_Database(cn, 1, QX_Billing::Billing_Schema());
        generate_ms = Generate(cn);
        // Gives the planner statistics for the freshly loaded tables, so that plans do not depend
        // on whether autovacuum has already run.
        cn.Execute("ANALYZE");
        Raw_Odbc raw(schema.Connection_String());
        results = Measure(cn, 1, raw, Detail_Sql(cn));
    }
    Report("PostgreSQL", generate_ms, results);
}

// ---- the charge-code window on 5 000 rates ------------------------------
// From creating frmChargeCodes to its painted grid (its own list loaded
// and every rate shown), against the list's statement run directly.
// Target: under 0.5 s.

constexpr long kWindow_Codes = 500, kWindow_Rates_Per_Code = 10;

// Fills only the charge codes. The last row, r = 4999, becomes W0499 from 1 April 2017 at 62.5;
// inactive codes, each seventh, must appear in the window too.
void Generate_Window_Rates(ado::Connection& cn) {
    const vb::Date start = vb::DateSerial(2015, 1, 1);
    cn.BeginTrans();
    Insert_Rows(cn, "INSERT INTO tblChargeCodes (ChargeCode, LiveDate, Value, Description, Active)", 5,
                kWindow_Codes * kWindow_Rates_Per_Code, [&](long r, std::vector<ado::Parameter>& p) {
                    const long code = r / kWindow_Rates_Per_Code, rate = r % kWindow_Rates_Per_Code;
                    p.insert(p.end(), {P_Text(Code("W", code)), P_Date(vb::DateAdd("m", 3.0 * rate, start)),
                                       P_Double(40 + rate * 2.5), P_Text("Window code " + std::to_string(code)),
                                       P_Long(code % 7 ? -1 : 0)});
                }, kBatch, 0);
    cn.CommitTrans();
}

// The two sides do different work on purpose: the window loads, fills and paints, while the direct
// run only reads the rows. The ratio therefore includes the whole cost of the interface.
Result Measure_Window(ado::Connection& cn, int kind, Raw& raw) {
    md::Unload_Module();
    md::gobjADOCon = std::shared_ptr<ado::Connection>(&cn, [](ado::Connection*) {});
    md::gintDatabaseKind = kind;
    int shown = 0;
    Result result = Compare(
        "open frmChargeCodes on 5 000 rates, painted", kRepeats,
        [&](int) {
            return Timed([&] {
                QX_Billing::frmChargeCodes window;
                window.Show_Modeless();
                // Showing a window only queues its events; this delivers them, and grab then
                // renders the window into a pixmap, so painting is finished before the clock
                // stops.
                QCoreApplication::processEvents();
                window.grab();
                // The grid is found by object name and type, so renaming it in the form breaks
                // this lookup. One row is taken off for the heading.
                shown = window.findChild<ui::FlexGrid*>("vflxRates")->Rows() - 1;
                window.Unload();
            });
        },
        [&](int) {
            return Timed([&] {
                std::vector<Raw_Row> rows;
                raw.Exec(kCharges, {}, &rows);
            });
        });
    if (shown != kWindow_Codes * kWindow_Rates_Per_Code) Die("the window shows " + std::to_string(shown) + " rates");
    md::Unload_Module();
    return result;
}

// Expects an empty database: it creates the schema itself. Rates already present would raise the
// row count and fail the check in Measure_Window.
void Run_Window(const char* engine, ado::Connection& cn, int kind, Raw& raw) {
    hvdb::Create_Database(cn, kind, QX_Billing::Billing_Schema());
    Generate_Window_Rates(cn);
    const Result result = Measure_Window(cn, kind, raw);
    std::printf("\n%s: the charge-code window, %ld codes of %ld rates\n", engine, kWindow_Codes, kWindow_Rates_Per_Code);
    Print_Results({result}, 56);
}

void Run_Window_File() {
    const std::filesystem::path scratch = Scratch_Database("hv-billing-window-bench-");
    {
        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + scratch.string());
        Raw_Sqlite raw(scratch.string());
        Run_Window("SQLite (file database)", cn, 2, raw);
    }
    std::filesystem::remove_all(scratch.parent_path());
}

void Run_Window_Pg(const std::string& server) {
    const Pg_Schema schema(server, "hv_billing_window_bench_");
    ado::Connection cn;
    cn.Open(schema.Connection_String());
    Raw_Odbc raw(schema.Connection_String());
    Run_Window("PostgreSQL", cn, 1, raw);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 1) {
        std::fprintf(stderr, "usage: billing_bench\n");
        return 2;
    }
    // Must come before QApplication, which picks its platform plugin when constructed. The final 0
    // leaves a value already set in the environment alone, so the window can be watched on a real
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the window figure paints offscreen
    QApplication app(argc, argv);
    try {
        Run_File();
        // An unset variable and an empty one both skip PostgreSQL; the pointer is tested before it
        // is read.
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) Run_Pg(server);
        Run_Window_File();
        if (const char* server = std::getenv("HOURVANE_TEST_PG"); server && *server) Run_Window_Pg(server);
    } catch (const vb::Error& e) {
        // Turns a failure from the database or the module into one line with number, description
        // and source; other exception types are not caught here.
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}
