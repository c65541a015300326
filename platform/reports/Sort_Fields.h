// A report's sort fields, as the windows read and set them: "+{Field}" for
// ascending, "-{Field}" for descending ("{table.Field}" and a bare name
// also read).  A report starts with its template's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Template.h"

namespace reports {

class Sort_Fields {
public:
    explicit Sort_Fields(std::vector<Sort_Spec> specs = {}) : specs_(std::move(specs)) {}

    long Count() const { return static_cast<long>(specs_.size()); }
    std::string Item(long position) const;  // 1-based; 9 out of range
    void Add(std::string_view field);       // 20515 when it is no field
    void Delete(long position);             // 9 out of range
    void Clear() { specs_.clear(); }

    const std::vector<Sort_Spec>& Specs() const { return specs_; }

private:
    std::vector<Sort_Spec> specs_;
};

}  // namespace reports
