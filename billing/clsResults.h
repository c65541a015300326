// clsResults: a billing query's answer as one table of values, indexed
// (column, row) from 0, with a description of each column.  Filled once by
// LoadData and then only read.
#pragma once

#include <memory>
#include <optional>

#include "ado/Recordset.h"
#include "billing/colColumns.h"
#include "vb/Array2D.h"
#include "vb/Variant.h"

namespace QX_Billing {

class clsResults {
public:
    const std::shared_ptr<colColumns>& Columns() const { return columns_; }
    // Takes every remaining row of the recordset; an answer at its end
    // changes nothing.  Always returns Empty.
    vb::Variant LoadData(ado::Recordset& pobjRS);
    // The values, or nothing before rows were loaded.
    const std::optional<vb::Array2D>& Data() const { return data_; }
    // One value; 9 (subscript out of range) outside the table or when empty.
    const vb::Variant& Data(long column, long row) const;
    long Rows() const { return rows_; }

private:
    long rows_ = 0;
    std::optional<vb::Array2D> data_;
    std::shared_ptr<colColumns> columns_ = std::make_shared<colColumns>();
};

}  // namespace QX_Billing
