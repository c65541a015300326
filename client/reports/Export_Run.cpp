// The export run.  Values follow RFC 4180 through the print engine's one
// delimited writer: texts are enclosed in the chosen qualifier (inner ones
// doubled), numbers and digit-only texts are written bare with "." and no
// grouping, and nothing is ever removed from a value.
#include "Export_Run.h"

#include <QSaveFile>
#include <QString>

#include "Export_Query.h"
#include "ado/Connection.h"
#include "ado/Reader.h"
#include "modGeneral.h"
#include "reports/Delimited_Writer.h"
#include "reports/Saved_File.h"
#include "reports/Workbook_Writer.h"
#include "vb/Convert.h"
#include "vb/Error.h"
#include "vb/Format.h"

namespace {

// Runs an export query and turns its rows into delimited text, a workbook or a short preview.
// Preview and Write share one path: count the rows, open the reader, match the chosen fields to
// column positions, then convert row by row while reporting progress. Exceptions inside that path
// are caught at its end and turned into a failed result, so callers look at the outcome. Output
// reaches its destination as the last step: the preview text is appended, or the file committed,
// after the rows are through.
constexpr const char* kCrLf = "\r\n";
// Delimited text is collected up to this size before it goes to the file, which keeps memory
// bounded for a long export and avoids a write for every line.
constexpr size_t kFlush_Bytes = 256 * 1024;

// Digits with an optional sign and decimal part: left bare, so a code
// with leading zeros stays as it is.
bool Reads_As_Number(std::string_view text) {
    // Accepts "007", "-12.50" and "5."; rejects an empty text, a lone "-" or ".", "1e5" and "1,5".
    // The digits on both sides of the point are counted together, so ".5" passes as well.
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    // Both tests are needed: at least one digit, and nothing left over, so "12 Main St" is treated
    // as text.
    return digits > 0 && i == text.size();
}

// Whole numbers go through std::to_string, which adds no grouping and ignores the locale for them.
// Anything that is not Integer, Long or Single is taken as a general number, so callers must sort
// out texts, dates, Booleans and nulls first.
std::string Number_Text(const vb::Variant& v) {
    switch (v.Type()) {
        case vb::VarType::Integer: return std::to_string(v.Integer());
        case vb::VarType::Long: return std::to_string(v.Long());
        case vb::VarType::Single: return vb::Number_To_Text(v.Single());
        default: return vb::Number_To_Text(v.Number());
    }
}

bool Is_Prefixed(const std::string& key) {
    return key.compare(0, Export_Query::kDate_Prefix.size(), Export_Query::kDate_Prefix) == 0;
}

std::vector<int> Columns_Of(const ado::Reader& reader, const Export_Run::Options& options) {
    std::vector<int> columns;
    columns.reserve(options.fields.size());
    // The result runs parallel to options.fields: entry i is the reader's position of field i.
    // Append_Line relies on this when it looks up a field by the same index.
    for (const Export_Run::Field& field : options.fields) columns.push_back(reader.Field_Index(field.key));
    return columns;
}

long Count(ado::Connection& connection, const std::string& query) {
    ado::Reader reader = connection.Read(Export_Query::Count_Query(query));
    // The reader is local, so it is gone before the caller opens the export query on the same
    // connection. A count query without a row counts as 0.
    if (!reader.Read()) return 0;
    return static_cast<long>(reader[0].Number());
}

// The progress bar: i of n, or of the 20 preview lines when there are more.
class Progress_Feed {
public:
    Progress_Feed(const Export_Run::Hooks& hooks, long n, bool preview)
        : hooks_(hooks), of_(preview && n > Export_Run::kPreview_Lines ? Export_Run::kPreview_Lines : n) {}
    // False when the user stopped the run.
    bool Row(long i) {
        // An empty result would divide by zero here, and either hook may be left unset.
        if (of_ > 0 && hooks_.percent) {
            const int percent = static_cast<int>(i * 100 / of_);
            // The hook is called only when the whole percent changes. With 1000 rows, rows 1 to 9
            // report 0 once and row 10 reports 1; starting from -1 lets that first 0 through.
            if (percent != last_) hooks_.percent(last_ = percent);
        }
        // Events are handled at rows 256, 512 and so on, as doing it for each row would slow the
        // run. Between those rows a stop request has to wait.
        if (i % Export_Run::kEvents_Every == 0 && hooks_.events) return hooks_.events();
        return true;
    }

private:
    const Export_Run::Hooks& hooks_;
    long of_;
    int last_ = -1;
};

// Must be given a caught exception, which it throws again to sort by type. The outcome is not set
// because a new Result already stands at Failed with 0 records.
Export_Run::Result Failure(std::exception_ptr failure) {
    Export_Run::Result result;
    try {
        std::rethrow_exception(failure);
    } catch (const vb::Error& e) {
        result.error = e.description;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

reports::Delimited_Writer Writer_Of(const Export_Run::Options& options) {
    // The options use '\0' for no qualifier, while the writer has its own mark for that, so the
    // value is translated here and both the header and the rows get it from this one place.
    return reports::Delimited_Writer(options.delimiter,
                                     options.qualifier ? options.qualifier : reports::Delimited_Writer::No_Quote);
}

// Each branch writes exactly one cell. Nulls must write a blank too, or the later values of the
// row would move one column to the left. Strings go in as text even when they hold digits, unlike
// in the delimited file.
void Write_Cell(reports::Workbook_Writer& book, const vb::Variant& v) {
    switch (v.Type()) {
        case vb::VarType::Empty:
        case vb::VarType::Null: book.Blank(); break;
        case vb::VarType::Boolean: book.Boolean(v.Bool()); break;
        case vb::VarType::Date: book.Date(v.Date()); break;
        case vb::VarType::String: book.Text(v.String()); break;
        default: book.Number(v.Number()); break;
    }
}

}  // namespace

std::string Export_Run::Header_Line(const Options& options) {
    const reports::Delimited_Writer writer = Writer_Of(options);
    std::string line;
    for (size_t i = 0; i < options.fields.size(); ++i) {
        // Written before each field but the first, so the line has no trailing delimiter.
        // Append_Line does the same, which keeps header and data columns aligned.
        if (i) line += options.delimiter;
        writer.Append(line, options.fields[i].text);
    }
    return line;
}

bool Export_Run::Is_Workbook(const std::string& path) {
    // Upper and lower case are treated alike, so "Report.XLSX" is a workbook; any other ending
    // gives delimited text.
    return QString::fromStdString(path).endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

void Export_Run::Append_Line(std::string& out, const ado::Reader& row, const std::vector<int>& columns,
                             const Options& options, const reports::Delimited_Writer& writer) {
    // Texts, dates and Booleans are read as they stand, with no Variant
    // made for them: an export reads every field of many rows.
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i) out += options.delimiter;
        // Here i is the place in the export and c the place in the query's result. They differ
        // when the fields were reordered or left out, so values are read by c and field settings
        // by i.
        const int c = columns[i];
        switch (row.Value_Type(c)) {
            case vb::VarType::Empty:
            case vb::VarType::Null: writer.Append(out, {}, true); break;
            case vb::VarType::Boolean: out += row.Boolean(c) ? "True" : "False"; break;
            case vb::VarType::String: {
                const std::string_view text = row.Text(c);
                // The last argument asks for the qualifier. "00123" is written bare and "AB12" is
                // enclosed when a qualifier is set.
                writer.Append(out, text, !Reads_As_Number(text));
                break;
            }
            case vb::VarType::Date:
                // The short form needs both database kind 0 and a field key with the date prefix;
                // other dates are written in the general form.
                if (options.kind == 0 && Is_Prefixed(options.fields[i].key))
                    writer.Append(out, modGeneral::Format_Medium_Date(vb::Variant(row.Date(c))), true);
                else
                    writer.Append(out, vb::General_Date_Text(row.Date(c)), true);
                break;
            // The remaining types are numbers, and this is the one branch that makes a Variant.
            default: out += Number_Text(row[c]); break;
        }
    }
}

Export_Run::Result Export_Run::Preview(ado::Connection& connection, const std::string& query, const Options& options,
                                       std::string& preview, const Hooks& hooks) {
    try {
        Result result;
        const long n = Count(connection, query);
        // Lines are gathered here and handed over after the reader has closed, so a failure on the
        // way leaves the caller's text as it was.
        std::string text;
        if (options.headers) text += Header_Line(options) + kCrLf;
        const reports::Delimited_Writer writer = Writer_Of(options);
        ado::Reader reader = connection.Read(query);
        const std::vector<int> columns = Columns_Of(reader, options);
        Progress_Feed progress(hooks, n, true);
        // The line limit is tested before the read, so no row past the twentieth is fetched.
        for (long i = 1; i <= kPreview_Lines && reader.Read(); ++i) {
            if (!progress.Row(i)) return {Outcome::Stopped, 0, {}};
            Append_Line(text, reader, columns, options, writer);
            text += kCrLf;
        }
        reader.Close();
        preview += text;
        result.outcome = Outcome::Done;
        // The full count, not the number of lines shown: 5000 matching rows give 20 lines and 5000
        // records.
        result.records = n;
        return result;
    } catch (...) {
        return Failure(std::current_exception());
    }
}

Export_Run::Result Export_Run::Write(ado::Connection& connection, const std::string& query, const Options& options,
                                     const std::string& path, const Hooks& hooks) {
    try {
        const long n = Count(connection, query);
        Progress_Feed progress(hooks, n, false);
        ado::Reader reader = connection.Read(query);
        const std::vector<int> columns = Columns_Of(reader, options);
        long i = 0;
        if (Is_Workbook(path)) {
            reports::Workbook_Writer book(path);
            if (options.headers) {
                for (const Field& field : options.fields) book.Text(field.text);
                book.End_Row();
            }
            vb::Variant cell;  // one for every cell, its text buffer kept
            while (reader.Read()) {
                // Returning here skips the Commit below, which is what keeps a stopped run from
                // replacing an earlier workbook.
                if (!progress.Row(++i)) return {Outcome::Stopped, 0, {}};
                for (int c : columns) {
                    reader.Value_Into(c, cell);
                    Write_Cell(book, cell);
                }
                book.End_Row();
            }
            // Comes after the last End_Row, since this is the step that completes the workbook.
            book.Commit();
        } else {
            // QSaveFile writes to a temporary file and replaces the target on commit. Destroying
            // it without a commit, as a return or an exception does, discards the new data.
            QSaveFile file(QString::fromStdString(path));
            if (!reports::Open_Saved_File(file)) vb::Raise(75, "Export_Run", file.errorString().toStdString());
            const reports::Delimited_Writer writer = Writer_Of(options);
            std::string buffer;
            // The extra room takes the line that carries the buffer past the limit, so it seldom
            // has to grow.
            buffer.reserve(kFlush_Bytes + 4096);
            auto flush = [&] {
                // A short write counts as a failure just like an error return. The exception
                // leaves before commit, so no partial file is put in place.
                if (file.write(buffer.data(), static_cast<qint64>(buffer.size())) != static_cast<qint64>(buffer.size()))
                    vb::Raise(75, "Export_Run", file.errorString().toStdString());
                buffer.clear();
            };
            if (options.headers) buffer += Header_Line(options) + kCrLf;
            while (reader.Read()) {
                if (!progress.Row(++i)) return {Outcome::Stopped, 0, {}};  // the file is dropped unwritten
                Append_Line(buffer, reader, columns, options, writer);
                buffer += kCrLf;
                if (buffer.size() >= kFlush_Bytes) flush();
            }
            // Writes what is left below the limit. With no rows and no header the buffer is empty,
            // 0 bytes match 0 bytes, and an empty file is committed.
            flush();
            if (!file.commit()) vb::Raise(75, "Export_Run", file.errorString().toStdString());
        }
        // Reports the rows actually written; the earlier count serves the progress bar alone.
        return {Outcome::Done, i, {}};
    } catch (...) {
        return Failure(std::current_exception());
    }
}
