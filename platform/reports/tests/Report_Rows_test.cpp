// A run's rows as typed cells: every kind of value reads back as it was
// kept, a new order moves whole rows, equal texts order as equal, and a row
// of another width is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/Report_Data.h"
#include "reports/Value_Compare.h"
#include "vb/Date.h"
#include "vb/Error.h"

namespace {

TEST(Report_Rows, ValuesReadBackAsKeptInEveryOrder) {
    const std::string long_text(40, 'x');  // past a string's own buffer
    const std::vector<std::vector<vb::Variant>> kept = {
        {vb::Variant(std::int16_t{7}), vb::Variant(std::int32_t{-70000}), vb::Variant(1.5f), vb::Variant(2.25),
         vb::Variant(vb::Currency{123456}), vb::Variant(vb::DateSerial(2026, 12, 28)), vb::Variant(true),
         vb::Variant(long_text), vb::Variant(std::string("b")), vb::Variant(vb::Null), vb::Variant()},
        {vb::Variant(std::int16_t{-1}), vb::Variant(std::int32_t{0}), vb::Variant(0.0f), vb::Variant(-1e300),
         vb::Variant(vb::Currency{-1}), vb::Variant(vb::Date(0.75)), vb::Variant(false), vb::Variant(std::string()),
         vb::Variant(std::string("A")), vb::Variant(std::string("n")), vb::Variant(vb::Null)},
    };
    reports::Report_Rows rows;
    for (const auto& row : kept) rows.push_back(row);
    ASSERT_EQ(rows.size(), 2u);
    const auto expect_row = [&](size_t place, size_t original) {
        for (size_t c = 0; c < kept[original].size(); ++c) {
            SCOPED_TRACE("place " + std::to_string(place) + ", column " + std::to_string(c));
            const vb::Variant got = rows[place][c];
            EXPECT_EQ(got.Type(), kept[original][c].Type());
            EXPECT_TRUE(got == kept[original][c] || (got.IsNull() && kept[original][c].IsNull()) ||
                        (got.IsEmpty() && kept[original][c].IsEmpty()));
            EXPECT_EQ(rows.Is_None(place, c), kept[original][c].IsNull() || kept[original][c].IsEmpty());
        }
    };
    expect_row(0, 0);
    expect_row(1, 1);
    rows.Reorder({1, 0});
    expect_row(0, 1);
    expect_row(1, 0);
    // Column 8: "A" then "b", case-blind as the sort compares them.
    EXPECT_EQ(rows.Order(0, 1, 8), reports::Sort_Order(vb::Variant(std::string("A")), vb::Variant(std::string("b"))));
    EXPECT_EQ(rows.Order(0, 0, 7), 0);
    size_t seen = 0;
    for (const auto& row : rows) seen += row[8].IsString() ? 1 : 0;
    EXPECT_EQ(seen, 2u);

    long error = 0;
    try {
        rows.push_back({vb::Variant(1)});
    } catch (const vb::Error& e) {
        error = e.number;
    }
    EXPECT_EQ(error, 20515);
    EXPECT_EQ(rows.size(), 2u);
}

}  // namespace
