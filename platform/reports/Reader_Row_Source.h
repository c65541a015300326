// The rows of a report read forward-only, straight from the engine: each
// row is copied once, into the report's own rows, and no snapshot of the
// whole result stands beside them while the report reads.
#pragma once

#include "Row_Source.h"
#include "ado/Reader.h"

namespace reports {

class Reader_Row_Source final : public Row_Source {
public:
    explicit Reader_Row_Source(ado::Reader reader);
    const std::vector<std::string>& Field_Names() const override { return names_; }
    bool Read(std::vector<vb::Variant>& row) override;

private:
    ado::Reader reader_;
    std::vector<std::string> names_;
};

}  // namespace reports
