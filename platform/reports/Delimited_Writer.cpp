// Delimited text lines.
#include "Delimited_Writer.h"

namespace reports {

std::string Delimited_Writer::Field(std::string_view field) const {
    if (quote_ == No_Quote) return std::string(field);
    const bool needs = quote_all_ || field.find_first_of(std::string{delimiter_, quote_, '\r', '\n'}) !=
                                         std::string_view::npos;
    if (!needs) return std::string(field);
    std::string out;
    out.reserve(field.size() + 2);
    out += quote_;
    for (char c : field) {
        if (c == quote_) out += quote_;
        out += c;
    }
    out += quote_;
    return out;
}

std::string Delimited_Writer::Line(const std::vector<std::string>& fields) const {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += delimiter_;
        line += Field(fields[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace reports
