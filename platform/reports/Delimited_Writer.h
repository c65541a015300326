// Delimited text lines: comma-separated values as RFC 4180 has them (CRLF
// line ends; a field holding the delimiter, the quote or a line break is
// quoted, its quotes doubled), and the other delimiters and quotes the
// export wizard offers (semicolon, pipe, tab, space; double, single or no
// quote).  Nothing is ever removed from a field: without a quote character
// of its own the writer still encloses a field that needs it in double
// quotes, so every file reads back field for field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace reports {

class Delimited_Writer {
public:
    explicit Delimited_Writer(char delimiter = ',', char quote = '"', bool quote_all = false)
        : delimiter_(delimiter), quote_(quote), quote_all_(quote_all) {}

    static constexpr char No_Quote = '\0';

    // One line with its CRLF.
    std::string Line(const std::vector<std::string>& fields) const;
    std::string Field(std::string_view field) const;
    // Appends one field to `out`: enclosed when `qualify` is set and the
    // writer has a quote character (or it quotes all), or when the field
    // holds the delimiter, the quote (the double quote without one), CR or
    // LF; the quote inside an enclosed field is doubled.
    void Append(std::string& out, std::string_view field, bool qualify = false) const;
    char Delimiter() const { return delimiter_; }

private:
    char delimiter_;
    char quote_;
    bool quote_all_;
};

}  // namespace reports
