// The export wizard's run (m_Export): the record count from a count query
// over the export query, then the rows streamed through a forward-only
// reader into a delimited file, a workbook (a destination ending in
// ".xlsx") or the preview's first 20 lines.  Nothing holds the whole
// result; a file is written aside and put in place only when the run ends
// well, so a failed or stopped run leaves an earlier file as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ado {
class Connection;
class Reader;
}  // namespace ado

namespace reports {
class Delimited_Writer;
}

class Export_Run {
public:
    struct Field {
        std::string key;   // the column as the query returns it
        std::string text;  // the display name, the header's text
    };
    struct Options {
        std::vector<Field> fields;  // in export order
        char delimiter = ',';
        char qualifier = '\0';  // none
        bool headers = false;
        int kind = 2;  // the database kind: SQL Server writes prefixed columns as medium dates
    };
    // The run's feedback: the progress bar's value as it changes, and window
    // events every few hundred rows; `events` returning false stops the run.
    struct Hooks {
        std::function<void(int percent)> percent;
        std::function<bool()> events;
    };
    enum class Outcome { Done, Failed, Stopped };
    struct Result {
        Outcome outcome = Outcome::Failed;
        long records = 0;  // 0 unless Done
        std::string error;
    };

    static constexpr int kPreview_Lines = 20;
    static constexpr int kEvents_Every = 256;

    // m_Get_Header_Line, without its CR LF.
    static std::string Header_Line(const Options& options);
    // The preview text (header and at most 20 lines, each with CR LF) is
    // appended to `preview`; the file system is not touched.
    static Result Preview(ado::Connection& connection, const std::string& query, const Options& options,
                          std::string& preview, const Hooks& hooks = {});
    static Result Write(ado::Connection& connection, const std::string& query, const Options& options,
                        const std::string& path, const Hooks& hooks = {});
    static bool Is_Workbook(const std::string& path);

    // One data line without its CR LF, by the value rules.
    static void Append_Line(std::string& out, const ado::Reader& row, const std::vector<int>& columns,
                            const Options& options, const reports::Delimited_Writer& writer);
};
