// Running a report: bind the query's parameters, read the rows, keep those
// the selection takes, sort them (groups first), lay them out, and send
// the pages or rows to the destination.
#include "Report.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>

#include <QPrinter>
#include <QSaveFile>

#include "Delimited_Writer.h"
#include "Item_Text.h"
#include "Page_Output.h"
#include "Preview_Window.h"
#include "Print_Hooks.h"
#include "Query_Binder.h"
#include "Report_Errors.h"
#include "Report_Layout.h"
#include "Saved_File.h"
#include "Row_Source.h"
#include "Value_Compare.h"
#include "View.h"
#include "ado/SqlScan.h"
#include "vb/Error.h"

namespace reports {

namespace {

using Rows = Report_Rows;

// Each row's rank in one column: values the sort holds equal share a rank,
// Null and Empty first.  Only the column's distinct values are compared
// with each other, so a sort over millions of rows compares whole numbers.
std::vector<int> Column_Ranks(const Rows& rows, size_t column) {
    // Equal texts, and equal numbers of one type, share an id: the place of their value in
    // distinct. The text keys are views into the rows' own cells, so the rows must not change
    // while this map lives. Ids follow first appearance, not order, and two of them may still turn
    // out equal under Sort_Order.
    std::unordered_map<std::string_view, int> texts;
    std::map<std::pair<size_t, double>, int> others;
    std::vector<vb::Variant> distinct;
    std::vector<int> ids(rows.size(), -1);
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows.Is_None(r, column)) continue;
        const int next = static_cast<int>(distinct.size());
        int id = next;
        std::string_view text;
        vb::Variant value;
        const bool is_text = rows.Text(r, column, text);
        if (is_text) {
            id = texts.try_emplace(text, next).first->second;
        } else {
            value = rows.Value(r, column);
            id = others.try_emplace({static_cast<size_t>(value.Type()), value.Number()}, next).first->second;
        }
        if (id == next) distinct.push_back(is_text ? rows.Value(r, column) : std::move(value));
        ids[r] = id;
    }
    std::vector<int> order(distinct.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return Sort_Order(distinct[static_cast<size_t>(a)], distinct[static_cast<size_t>(b)]) < 0; });
    std::vector<int> rank_of(distinct.size());
    int rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || Sort_Order(distinct[static_cast<size_t>(order[i - 1])], distinct[static_cast<size_t>(order[i])]) != 0)
            ++rank;
        rank_of[static_cast<size_t>(order[i])] = rank;
    }
    // Ranks start at 1, which leaves 0 for Null and Empty. The column b, Null, a, b has the
    // distinct values b and a, the ids 0, -1, 1, 0 and, since a sorts before b, the ranks 2, 0, 1,
    // 2.
    for (int& id : ids) id = id < 0 ? 0 : rank_of[static_cast<size_t>(id)];
    return ids;
}

// A stable sort of the rows by the key columns (column, descending), in order.
void Sort_Rows(Rows& rows, const std::vector<std::pair<int, bool>>& keys) {
    // All ranks are taken before a row moves, since they are indexed by the rows' present places;
    // Reorder then moves the rows once.
    std::vector<std::vector<int>> ranks;
    for (const auto& key : keys) ranks.push_back(Column_Ranks(rows, static_cast<size_t>(key.first)));
    std::vector<size_t> order(rows.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The first key whose ranks differ decides. Rows equal in all keys keep the order the query
    // gave them, and a descending key puts Null and Empty last, as their rank 0 is the lowest.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const int ra = ranks[k][a], rb = ranks[k][b];
            if (ra != rb) return keys[k].second ? ra > rb : ra < rb;
        }
        return false;
    });
    rows.Reorder(order);
}

}  // namespace

// sort_fields_ reads definition_.sort, not the moved-from argument, and so relies on definition_
// being declared first in the class. The query is a copy, so a window's new query leaves the
// template's own in place.
Report::Report(Template definition, std::shared_ptr<ado::Connection> connection)
    : definition_(std::move(definition)), connection_(std::move(connection)), sort_fields_(definition_.sort) {
    query_ = definition_.query;
    for (const Parameter_Def& p : definition_.parameters) parameters_.emplace_back(p);
    selection_ = Selection_Formula::Parse(definition_.selection);
}

QString Report::Title() const {
    if (!definition_.title.empty()) return QString::fromStdString(definition_.title);
    return QString::fromStdString(std::filesystem::path(definition_.path).stem().string());
}

ParameterField& Report::ParameterFields(long position) {
    if (position < 1 || position > ParameterFields_Count())
        vb::Raise(vb::vbErrSubscriptOutOfRange, "reports.Report.ParameterFields",
                  "The report has no parameter " + std::to_string(position) + ".");
    return parameters_[static_cast<size_t>(position - 1)];
}

ParameterField& Report::ParameterFields(std::string_view name) {
    for (ParameterField& p : parameters_)
        if (ado::sql::Same_Text(p.Name(), name)) return p;
    vb::Raise(vb::vbErrInvalidProcedureCall, "reports.Report.ParameterFields",
              "The report has no parameter " + std::string(name) + ".");
}

void Report::RecordSelectionFormula(const std::string& formula) { selection_ = Selection_Formula::Parse(formula); }

const vb::Variant* Report::Parameter_Value(std::string_view name) const {
    for (const ParameterField& p : parameters_)
        if (ado::sql::Same_Text(p.Name(), name)) return p.Current_Value();
    return nullptr;
}

// Reads and selects in one pass, then sorts. The field names must be in data before the selection
// is bound, because binding looks fields up there. A row that fails the selection is counted as
// read but not kept.
Report_Data Report::Fetch(Progress& progress) {
    if (!connection_ || connection_->State() != ado::adStateOpen)
        vb::Raise(ado::adErrInvalidConnection, "reports.Report.Run", "The report has no open connection.");
    const auto value_of = [this](std::string_view name) { return Parameter_Value(name); };
    const Bound_Query bound = Bind_Query(query_, value_of);
    const std::unique_ptr<Row_Source> rows = Open_Rows(*connection_, bound.sql, bound.parameters);

    Report_Data data;
    data.names = rows->Field_Names();
    // Bound on a copy: column places belong to this run's query, and the report's own formula
    // stays unbound for the next run, whose query may return other columns.
    Selection_Formula selection = selection_;
    selection.Bind([&](std::string_view field) { return data.Index_Of(field); }, value_of);
    std::vector<vb::Variant> row;
    while (rows->Read(row)) {
        progress.Row_Read();
        if (selection.Matches(row)) data.rows.push_back(row);
    }

    // Groups sort first, so that each group's rows stand together.
    std::vector<std::pair<int, bool>> keys;
    // A group or sort field the query does not return raises 20515 here, even when no row was
    // read. With a group on Region and sort fields Date and Total, the keys are Region, Date,
    // Total.
    for (const Group_Def& g : definition_.groups)
        keys.emplace_back(data.Require(g.field, "The group"), g.descending);
    for (const Sort_Spec& s : sort_fields_.Specs())
        keys.emplace_back(data.Require(s.field, "The sort field"), s.descending);
    if (!keys.empty()) Sort_Rows(data.rows, keys);
    return data;
}

// Fetch comes first because the layout expects rows already sorted by group. The clock is read
// once, so a print date is the same throughout the run.
Report_Run Report::Run(Progress& progress) {
    return vb::Trap(".Report.Run", [&] {
        Report_Run run;
        run.data = Fetch(progress);
        run.pages = Report_Layout::Lay_Out(
            definition_, run.data, [this](std::string_view name) { return Parameter_Value(name); }, vb::Now(),
            progress, Title());
        return run;
    });
}

// Turns a run into delimited text: a header line of field names as the template writes them, then
// a line for each selected row in sorted order. Only the detail section's field items become
// columns; its fixed texts, lines and totals are left out.
std::string Report::Delimited(const Report_Run& run, Export_Format format) const {
    // The detail section's fields, top to bottom and left to right.
    std::vector<const Item*> fields;
    if (const Section* detail = definition_.Find(Section_Kind::Detail))
        for (const Item& item : detail->items)
            if (item.kind == Item_Kind::Field) fields.push_back(&item);
    // Fields at (x 500, y 0), (100, 0) and (0, 200) come out in the order 100, 500, 0, since y
    // decides before x. Fields at the same spot keep their template order.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const Item* a, const Item* b) { return a->y != b->y ? a->y < b->y : a->x < b->x; });
    std::vector<int> columns;
    std::vector<std::string> header;
    for (const Item* item : fields) {
        columns.push_back(run.data.Require(item->value, definition_.path + ", line " + std::to_string(item->line)));
        header.push_back(item->value);
    }
    const Delimited_Writer writer = format == crEFTText ? Delimited_Writer('\t') : Delimited_Writer(',');
    std::string out = writer.Line(header);
    std::vector<std::string> cells(fields.size());
    for (const auto& row : run.data.rows) {
        for (size_t i = 0; i < fields.size(); ++i)
            cells[i] = Item_Text(*fields[i], row[static_cast<size_t>(columns[i])]);
        out += writer.Line(cells);
    }
    return out;
}

// The format is checked before the file is opened, so an unknown code touches nothing on disk. An
// exception, a cancel among them, skips commit, and QSaveFile then drops what was written.
void Report::Write(const Report_Run& run, const std::string& file, Export_Format format, Progress& progress) const {
    if (format != crEFTText && format != crEFTCommaSeparatedValues && format != crEFTPortableDocFormat)
        vb::Raise(vb::vbErrInvalidProcedureCall, "reports.Report.Export",
                  "Export type " + std::to_string(static_cast<int>(format)) + " is not offered.");
    // Written aside and put in place whole at the end: a failed or cancelled
    // export leaves no file, and an earlier file as it was.
    QSaveFile out(QString::fromStdString(file));
    if (!Open_Saved_File(out))
        Raise_Report_Error(errCannotWrite, "Report.Export", "The report cannot be written to " + file + ": " +
                                                                out.errorString().toStdString());
    if (format == crEFTPortableDocFormat) {
        Page_Output::Write_Pdf(run.pages, out, progress);
    } else {
        const std::string text = Delimited(run, format);
        out.write(text.data(), static_cast<qint64>(text.size()));
    }
    // commit also fails when an earlier write did, so a disk that filled up during the write above
    // is reported here.
    if (!out.commit())
        Raise_Report_Error(errCannotWrite, "Report.Export", "The report cannot be written to " + file + ": " +
                                                                out.errorString().toStdString());
}

void Report::Print(const Report_Run& run, QPrinter& printer, Progress& progress) {
    Page_Output::Print(run.pages, printer, progress);
}

// The report must be owned by a shared_ptr, as shared_from_this throws otherwise. Only a cancel
// gives nullptr; other errors go on to Trap.
std::shared_ptr<View> Report::Preview(const std::string& title, long left, long top, long width, long height,
                                      long style) {
    return vb::Trap(".Report.Preview", [&]() -> std::shared_ptr<View> {
        Report_Run run;
        try {
            // The progress dialog is gone before the window opens, so the
            // window sees the dialog that asked for it as the modal one.
            Progress progress(QString::fromStdString(title));
            run = Run(progress);
        } catch (const Run_Cancelled&) {
            return nullptr;
        }
        auto* window = new Preview_Window(shared_from_this(), std::move(run), QString::fromStdString(title),
                                          print_window_options_.HasRefreshButton);
        window->Place(left, top, width, height, (style & Preview_Maximized_Style) != 0);
        return std::make_shared<View>(window);
    });
}

bool Report::PrintOut() {
    return vb::Trap(".Report.PrintOut", [&] {
        // The printer is fetched first, so a desktop without one fails before the query runs.
        const std::unique_ptr<QPrinter> printer = Default_Printer();
        Progress progress(Title());
        try {
            const Report_Run run = Run(progress);
            Print(run, *printer, progress);
            return true;
        } catch (const Run_Cancelled&) {
            return false;
        }
    });
}

// The catch stands inside Trap, so a cancel is an answer of false and not an error. A cancel while
// Write is at work throws past its commit, so the file on disk stays as it was.
bool Report::Export(const std::string& file, Export_Format format) {
    return vb::Trap(".Report.Export", [&] {
        Progress progress(Title());
        try {
            const Report_Run run = Run(progress);
            Write(run, file, format, progress);
            return true;
        } catch (const Run_Cancelled&) {
            return false;
        }
    });
}

}  // namespace reports
