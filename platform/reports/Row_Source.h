// Where a report's rows come from: read once, front to back, when a
// destination runs.  Open_Rows is the one place that decides how: through
// a forward-only reader, so the rows are held once, by the report.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ado/Connection.h"

namespace reports {

class Row_Source {
public:
    virtual ~Row_Source() = default;
    virtual const std::vector<std::string>& Field_Names() const = 0;
    // The next row into `row` (resized to the fields); false after the last.
    virtual bool Read(std::vector<vb::Variant>& row) = 0;
};

std::unique_ptr<Row_Source> Open_Rows(ado::Connection& connection, const std::string& sql,
                                      const std::vector<ado::Parameter>& parameters);

}  // namespace reports
