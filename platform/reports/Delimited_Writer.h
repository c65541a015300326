// Delimited text lines: comma-separated values as RFC 4180 has them (CRLF
// line ends; a field holding the delimiter, the quote or a line break is
// quoted, its quotes doubled), and the other delimiters and quotes the
// export wizard offers (semicolon, pipe, tab, space; double, single or no
// quote).  Without a quote character fields are written as they are.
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

private:
    char delimiter_;
    char quote_;
    bool quote_all_;
};

}  // namespace reports
