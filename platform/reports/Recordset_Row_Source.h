// The rows of a report read through today's ADO recordset.
#pragma once

#include "Row_Source.h"

namespace reports {

class Recordset_Row_Source final : public Row_Source {
public:
    explicit Recordset_Row_Source(ado::Recordset rs);
    const std::vector<std::string>& Field_Names() const override { return names_; }
    bool Read(std::vector<vb::Variant>& row) override;

private:
    ado::Recordset rs_;
    std::vector<std::string> names_;
};

}  // namespace reports
