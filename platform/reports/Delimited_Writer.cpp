// Delimited text lines.
#include "Delimited_Writer.h"

namespace reports {

// Builds delimited lines field by field: Line and Field both go through Append, which decides on
// quoting and escapes the text.
void Delimited_Writer::Append(std::string& out, std::string_view field, bool qualify) const {
    const char quote = quote_ == No_Quote ? '"' : quote_;
    bool enclose = quote_all_ || (qualify && quote_ != No_Quote);
    if (!enclose)
        for (char c : field)
            if (c == delimiter_ || c == quote || c == '\r' || c == '\n') {
                enclose = true;
                break;
            }
    if (!enclose) {
        out.append(field);
        return;
    }
    out += quote;
    // Doubling lets a reader tell a quote in the text from the closing one: a"b becomes "a""b".
    for (char c : field) {
        if (c == quote) out += quote;
        out += c;
    }
    out += quote;
}

std::string Delimited_Writer::Field(std::string_view field) const {
    std::string out;
    Append(out, field);
    return out;
}

std::string Delimited_Writer::Line(const std::vector<std::string>& fields) const {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The delimiter goes before every field but the first, so an empty list gives just the
        // line end.
        if (i) line += delimiter_;
        Append(line, fields[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace reports
