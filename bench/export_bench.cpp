// The export wizard's run writing 1,000,000 generated tblTimesheetData rows
// to a CSV file (count query, streamed rows, the delimited writer, the file
// put in place), beside the same query written to a file of the same
// content through sqlite3's own calls (no shell, no process started), on
// the same file database; the two files are compared byte for byte.
// Sizes: resources weeks lines days (default 200 x 200 x 5 x 5).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>

#include <QCoreApplication>

#include "Bench_Common.h"
#include "Export_Run.h"
#include "Timesheet_Data.h"
#include "ado/SqlScan.h"
#include "vb/Format.h"

using namespace bench;

namespace {

// Every repeat rewrites the same two files, so the size and content checks in main see the output
// of the last run on each side.
constexpr int kExport_Repeats = 5;

// The column order has to match the field list in main, which supplies the header line. There is
// no ORDER BY, so on both sides the rows come in the order the engine reads them, and the byte
// comparison rests on that order being the same.
const char* kQuery =
    "SELECT TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, TaskID, OverTime, Description, "
    "CurrentCharge, CurrentCost, TimeInMins, LineNum FROM tblTimesheetData";

// The size is tested after a whole row has been added, so the buffer can run past this mark by up
// to one row; the extra 4096 bytes reserved in Write_Direct leave room for that.
constexpr size_t kFlush_Bytes = 256 * 1024;

// A field as the delimited file holds it: enclosed in double quotes (inner
// ones doubled) only where it holds the delimiter, a quote or a line break.
void Append_Field(std::string& out, std::string_view field) {
    // A field with none of these characters is copied in one piece. Otherwise Site "A", east
    // becomes "Site ""A"", east". An empty field stays empty, without quotes.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The stored "yyyy-mm-dd[ hh:mm:ss]" written as the desktop shows a date;
// each stored text is formatted once (a timesheet's rows share few dates).
class Date_Texts {
public:
    void Append(std::string& out, std::string_view iso) {
        // Looking up by view builds no string; a key is allocated only when a date is first met.
        // The cached text has already been through Append_Field, so it is appended as it stands.
        auto found = texts_.find(iso);
        if (found == texts_.end()) found = texts_.emplace(std::string(iso), Format(iso)).first;
        out.append(found->second);
    }

private:
    static std::string Format(std::string_view iso) {
        int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
        const std::string text(iso);
        // The view need not end in a zero, which sscanf requires, hence the copy. Three parts are
        // enough: a date without a time leaves the hours, minutes and seconds at 0, while 09:30:00
        // gives 9 * 3600 + 30 * 60 = 34,200 seconds.
        if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &m, &d, &hh, &mm, &ss) < 3)
            Die("not a stored date: " + text);
        std::string field;
        Append_Field(field, vb::General_Date_Text(ado::sql::Date_Of_Parts(y, m, d, hh * 3600.0 + mm * 60.0 + ss)));
        return field;
    }
    // The is_transparent member, together with std::equal_to<>, is what lets the map be searched
    // by string_view. The standard guarantees that a string and a view of the same text hash
    // alike.
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

// The query written to `path` through sqlite3's calls: one prepared
// statement, each cell read by its type, the lines gathered and written in
// large pieces.  Returns the rows written.
long Write_Direct(Raw_Sqlite& raw, const char* query, const Export_Run::Options& options, const std::string& path) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw.Handle(), query, -1, &st, nullptr) != SQLITE_OK) Die(sqlite3_errmsg(raw.Handle()));
    // Binary mode keeps "\r\n" as written, and opening for writing empties the file left by the
    // previous repeat.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) Die("cannot write " + path);
    std::string buffer;
    buffer.reserve(kFlush_Bytes + 4096);
    auto flush = [&] {
        if (std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) Die("cannot write " + path);
        buffer.clear();
    };
    const int columns = sqlite3_column_count(st);
    std::vector<bool> is_date(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        // SQLite has no date type of its own, so dates arrive as text and only the declared column
        // type tells them apart. It is null for a column that is an expression, and the search
        // also matches DATETIME.
        const char* declared = sqlite3_column_decltype(st, c);
        is_date[static_cast<size_t>(c)] = declared && std::string_view(declared).find("DATE") != std::string_view::npos;
    }
    if (options.headers) {
        for (size_t i = 0; i < options.fields.size(); ++i) {
            if (i) buffer += ',';
            Append_Field(buffer, options.fields[i].text);
        }
        buffer += "\r\n";
    }
    long rows = 0;
    Date_Texts dates;
    // Large enough for any 64-bit integer (20 characters) and the shortest form of any double
    // (24), so to_chars cannot run out of room.
    char number[32];
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            if (c) buffer += ',';
            // In SQLite the type belongs to the value and not to the column, so it is asked for in
            // every cell. A NULL writes nothing and leaves two delimiters side by side.
            switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: break;
                case SQLITE_INTEGER:
                    buffer.append(number, std::to_chars(number, number + sizeof number, sqlite3_column_int64(st, c)).ptr);
                    break;
                case SQLITE_FLOAT:
                    // Without a precision, to_chars gives the shortest text that reads back as the
                    // same double: 12.5 stays 12.5 and 450.0 becomes 450.
                    buffer.append(number, std::to_chars(number, number + sizeof number, sqlite3_column_double(st, c)).ptr);
                    break;
                default: {
                    // The view points into memory owned by SQLite that lasts only until the
                    // statement moves on, so the text is copied into the buffer straight away.
                    const std::string_view text(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                                static_cast<size_t>(sqlite3_column_bytes(st, c)));
                    if (is_date[static_cast<size_t>(c)]) dates.Append(buffer, text);
                    else Append_Field(buffer, text);
                }
            }
        }
        buffer += "\r\n";
        ++rows;
        if (buffer.size() >= kFlush_Bytes) flush();
    }
    // The loop also ends on an error; only SQLITE_DONE means that every row was read.
    if (rc != SQLITE_DONE) Die(sqlite3_errmsg(raw.Handle()));
    flush();
    sqlite3_finalize(st);
    // The C library may still hold buffered bytes, so a full disk can show up only at the close.
    if (std::fclose(file) != 0) Die("cannot write " + path);
    return rows;
}

// The form of std::equal with both end iterators also returns false when one file is merely the
// beginning of the other.
bool Same_Content(const std::string& a, const std::string& b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(fb), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    timesheet_data::Sizes s{200, 200, 5, 5};
    // All four sizes must be given; any other number of arguments leaves the defaults, 200 * 200 *
    // 5 * 5 = 1,000,000 rows.
    if (argc == 5) s = {std::atol(argv[1]), std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4])};
    try {
        const std::filesystem::path scratch = Scratch_Database("hv-export-bench-");
        const std::string file = scratch.string();
        const double generate_ms = timesheet_data::Generate_File(file, s);
        // Both outputs sit beside the scratch database, so removing its directory at the end
        // clears them too.
        const std::string wizard_csv = (scratch.parent_path() / "wizard.csv").string();
        const std::string direct_csv = (scratch.parent_path() / "direct.csv").string();

        ado::Connection cn;
        cn.Open("Provider=HVFile;Data Source=" + file);
        Export_Run::Options options;
        for (const char* column : {"TimesheetId", "WorkDate", "ResourceID", "ClientID", "ProjectID", "PhaseID",
                                   "TaskID", "OverTime", "Description", "CurrentCharge", "CurrentCost", "TimeInMins",
                                   "LineNum"})
            options.fields.push_back({column, column});
        options.headers = true;
        options.kind = 2;
        Raw_Sqlite raw(file, /*wal=*/true);

        const Result result = Compare(
            "CSV of every row", kExport_Repeats,
            [&](int) {
                return Timed([&] {
                    const Export_Run::Result r = Export_Run::Write(cn, kQuery, options, wizard_csv);
                    // Outcome and row count are checked on every repeat, so a failed or short
                    // export ends the run before it can enter the median.
                    if (r.outcome != Export_Run::Outcome::Done) Die("the export failed: " + r.error);
                    if (r.records != s.Rows()) Die("the export wrote " + std::to_string(r.records) + " rows");
                });
            },
            [&](int) {
                return Timed([&] {
                    if (Write_Direct(raw, kQuery, options, direct_csv) != s.Rows()) Die("the direct run wrote other rows");
                });
            });
        // Sizes and contents have to be read before the scratch directory is removed below.
        const auto wizard_size = std::filesystem::file_size(wizard_csv);
        const auto direct_size = std::filesystem::file_size(direct_csv);
        const bool same = Same_Content(wizard_csv, direct_csv);
        cn.Close();
        // Any value of the variable, even an empty one, keeps the directory with the database and
        // both CSV files.
        if (std::getenv("HV_BENCH_KEEP")) std::printf("kept %s\n", file.c_str());
        else std::filesystem::remove_all(scratch.parent_path());
        std::printf("\nSQLite (file database): %ld tblTimesheetData rows, generated in %.1f s\n", s.Rows(),
                    generate_ms / 1000.0);
        std::printf("  files: wizard %.1f MB, direct %.1f MB, %s\n", static_cast<double>(wizard_size) / 1e6,
                    static_cast<double>(direct_size) / 1e6, same ? "the same bytes" : "DIFFERENT CONTENT");
        std::printf("  %-40s %12s %12s %8s %6s\n", ("median of " + std::to_string(kExport_Repeats)).c_str(),
                    "wizard ms", "direct ms", "ratio", "load");
        std::printf("  %-40s %12.1f %12.1f %8.2f %6.1f\n", result.what, result.service_ms, result.raw_ms,
                    result.service_ms / result.raw_ms, result.load);
        // The figures are printed first; differing files then make the program exit with 1.
        if (!same) return 1;
    } catch (const vb::Error& e) {
        Die(std::to_string(e.number) + " " + e.description + " (" + e.source + ")");
    }
    return 0;
}
