// The error numbers the print engine raises, as its callers test them:
// 20507 for a template that is not there and 20545 for a desktop without a
// default printer are the ones the report windows answer with messages.
#pragma once

#include <string>

namespace reports {

inline constexpr long errFileNotFound = 20507;     // the template file is missing
inline constexpr long errFormula = 20515;          // selection, sort or field reference the rows cannot answer
inline constexpr long errBadTemplate = 20525;      // the template file cannot be read; names file, line and fault
inline constexpr long errCannotWrite = 20527;      // an export file or printer could not be written
inline constexpr long errNoParameterValue = 20553; // a parameter the query or layout needs has no value
inline constexpr long errNoDefaultPrinter = 20545; // no default printer

// Raises vb::Error with the number, "reports." + source and the description.
[[noreturn]] void Raise_Report_Error(long number, const std::string& source, const std::string& description);

}  // namespace reports
