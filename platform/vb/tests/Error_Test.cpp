// Errors: default descriptions, the chain of locations that traps build in
// the source, and foreign exceptions turned into vb::Error; Rnd's range.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Test_Util.h"
#include "vb/Error.h"
#include "vb/Random.h"

// Errors are raised inside try blocks and the caught vb::Error is inspected for number,
// description and source. Trap runs a callable and, when it throws, adds its own location before
// passing the error on. The random generator is checked apart from this, by range and by repeating
// a seed.
TEST(Error, RaiseFillsTheDescription) {
    try {
        vb::Raise(vb::vbErrTypeMismatch);
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 13);
        EXPECT_EQ(e.description, "Type mismatch");
        EXPECT_STREQ(e.what(), "Type mismatch");
    }
    try {
        vb::Raise(vb::vbObjectError + 1, "src", "own text");
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, -2147221503);
        EXPECT_EQ(e.description, "own text");
    }
}

TEST(Error, TrapsAppendTheirLocationsInnermostFirst) {
    try {
        vb::Trap("..outer", [] { vb::Trap(".inner", [] { vb::Raise(5, "Provider"); }); });
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 5);
        // The inner trap appends first and no separator is added: "Provider", then ".inner", then
        // "..outer".
        EXPECT_EQ(e.source, "Provider.inner..outer");
    }
    // Without an error Trap hands back the callable's result.
    EXPECT_EQ(vb::Trap("x", [] { return 42; }), 42);
}

TEST(Error, ForeignExceptionsBecomeError5) {
    try {
        vb::Trap(".m", [] { throw std::runtime_error("disk"); });
        FAIL();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 5);
        EXPECT_EQ(e.description, "disk");
        EXPECT_EQ(e.source, ".m");
    }
}

TEST(Random, InUnitRangeAndSeedable) {
    vb::Randomize(12);
    const double first = vb::Rnd();
    for (int i = 0; i < 1000; ++i) {
        const double r = vb::Rnd();
        EXPECT_GE(r, 0.0);
        EXPECT_LT(r, 1.0);
    }
    // The same seed must restart the sequence, so the first number comes back exactly.
    vb::Randomize(12);
    EXPECT_EQ(vb::Rnd(), first);
    vb::Randomize();
}
