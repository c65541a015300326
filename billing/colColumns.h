// colColumns: the ordered columns of a billing result set, by position
// from 1, without keys.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "billing/clsColumn.h"
#include "vb/Collection.h"

namespace QX_Billing {

class colColumns {
public:
    // Appends a column and returns it.
    std::shared_ptr<clsColumn> Add(const std::string& Caption, std::int16_t Alignment, std::int16_t DisplayWidth,
                                   std::int16_t DataType);
    // A position outside 1..Count raises 9.
    const std::shared_ptr<clsColumn>& Item(long vntIndexKey) const { return list_.Item(vntIndexKey); }
    long Count() const { return list_.Count(); }
    void Remove(long vntIndexKey) { list_.Remove(vntIndexKey); }

    // NewEnum
    auto begin() const { return list_.begin(); }
    auto end() const { return list_.end(); }

private:
    vb::Collection<std::shared_ptr<clsColumn>> list_;
};

}  // namespace QX_Billing
