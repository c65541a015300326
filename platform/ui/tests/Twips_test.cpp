// Twips and pixels at 15 to one, rounding to the nearest pixel.
#include <gtest/gtest.h>

#include "ui/Twips.h"

namespace {

TEST(Twips, ConvertToTheNearestPixel) {
    const struct {
        int twips;
        int pixels;
    } cases[] = {{0, 0}, {15, 1}, {120, 8}, {7, 0}, {8, 1}, {1215, 81}, {-8, -1}, {-7, 0}};
    for (const auto& c : cases) EXPECT_EQ(ui::Twips_To_Pixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(ui::Pixels_To_Twips(8), 120);
}

}  // namespace
