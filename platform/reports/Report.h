// An open report: its template, the query and parameters the window sets,
// the record selection and sort fields, and the destinations.  Rows are
// read when a destination runs, through the connection the report was
// handed; a run the user cancels previews, prints and writes nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "Page_Set.h"
#include "ParameterField.h"
#include "Progress.h"
#include "Report_Data.h"
#include "Selection_Formula.h"
#include "Sort_Fields.h"
#include "Template.h"
#include "ado/Connection.h"

class QPrinter;

namespace reports {

class View;

// The export file types, by the engine's codes.
enum Export_Format : int {
    crEFTText = 2,                  // tab-separated detail rows under a header line
    crEFTCommaSeparatedValues = 4,  // RFC 4180
    crEFTPortableDocFormat = 31,
};

// Boolean options the windows set by number.  This engine never prompts and
// keeps no saved data in a template, so they are kept and change nothing.
class Report_Options {
public:
    void Set(int member, bool value) { values_[member] = value; }
    bool Get(int member) const {
        const auto it = values_.find(member);
        return it == values_.end() || it->second;
    }

private:
    std::map<int, bool> values_;
};

struct Print_Window_Options {
    bool HasRefreshButton = false;  // the preview offers Refresh (a new run)
};

// One run's rows and pages.
struct Report_Run {
    Report_Data data;
    Page_Set pages;
};

inline constexpr long Preview_Maximized_Style = 0x01000000;  // the style bit of a maximised window

class Report : public std::enable_shared_from_this<Report> {
public:
    Report(Template definition, std::shared_ptr<ado::Connection> connection);

    const Template& Definition() const { return definition_; }
    QString Title() const;

    // The query as the template has it (with its {?name} markers) until a
    // window writes another.
    const std::string& SQLQueryString() const { return query_; }
    void SQLQueryString(const std::string& sql) { query_ = sql; }

    // 1-based position (9 out of range) or name (5 when unknown).
    ParameterField& ParameterFields(long position);
    ParameterField& ParameterFields(std::string_view name);
    long ParameterFields_Count() const { return static_cast<long>(parameters_.size()); }

    // The template's selection until one is set; 20515 for a formula that
    // does not parse (the old one stays).
    const std::string& RecordSelectionFormula() const { return selection_.Text(); }
    void RecordSelectionFormula(const std::string& formula);
    Sort_Fields& RecordSortFields() { return sort_fields_; }

    // Report option 7 and the options object 24: accepted, see Report_Options.
    void EnableParameterPrompting(bool value) { options_.Set(7, value); }
    Report_Options& ReportOptions() { return report_options_; }
    Print_Window_Options& PrintWindowOptions() { return print_window_options_; }

    // The connection rows are read through (3709 at a run without one).
    const std::shared_ptr<ado::Connection>& Connection() const { return connection_; }
    void Connection(std::shared_ptr<ado::Connection> connection) { connection_ = std::move(connection); }

    // Destinations.  Preview opens a modeless preview window, left, top,
    // width and height in twips (the style's maximised bit maximises it),
    // and gives its view; nullptr when the run was cancelled.  PrintOut
    // prints on the default printer (20545 when there is none); Export
    // writes the file whole or not at all.  Both are false when cancelled.
    std::shared_ptr<View> Preview(const std::string& title, long left, long top, long width, long height,
                                  long style = 0);
    bool PrintOut();
    bool Export(const std::string& file, Export_Format format);

    // A run's parts, for the preview window and the print job's callers.
    // Run throws Run_Cancelled when the user cancels.
    Report_Run Run(Progress& progress);
    void Write(const Report_Run& run, const std::string& file, Export_Format format, Progress& progress) const;
    static void Print(const Report_Run& run, QPrinter& printer, Progress& progress);

private:
    const vb::Variant* Parameter_Value(std::string_view name) const;
    Report_Data Fetch(Progress& progress);
    std::string Delimited(const Report_Run& run, Export_Format format) const;

    Template definition_;
    std::shared_ptr<ado::Connection> connection_;
    std::string query_;
    std::vector<ParameterField> parameters_;
    Selection_Formula selection_;
    Sort_Fields sort_fields_;
    Report_Options options_;
    Report_Options report_options_;
    Print_Window_Options print_window_options_;
};

}  // namespace reports
