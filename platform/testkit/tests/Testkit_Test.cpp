// The test helpers themselves: folders that clean up after themselves and a
// clock that stays where the test puts it.
#include <gtest/gtest.h>

#include <filesystem>

#include "testkit/Clock_Scope.h"
#include "testkit/Temp_Folder.h"

namespace fs = std::filesystem;

TEST(Temp_Folder, MadeFreshAndRemovedWithItsContent) {
    fs::path kept;
    {
        hv::test::Temp_Folder a, b;
        EXPECT_NE(a.Path(), b.Path());
        ASSERT_TRUE(fs::is_directory(a.Path()));
        a.Write("sub/dir/file.txt", "hello");
        EXPECT_EQ(a.Read("sub/dir/file.txt"), "hello");
        EXPECT_EQ(a.File("x.ini"), a.Path() / "x.ini");
        kept = a.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(Clock_Scope, SetsAdvancesAndRestores) {
    const vb::Date start = vb::DateTime(2002, 3, 4, 9, 0, 0);
    {
        hv::test::Clock_Scope clock(start);
        EXPECT_EQ(vb::Now(), start);
        EXPECT_EQ(vb::Today(), vb::DateSerial(2002, 3, 4));
        clock.Advance("n", 90);
        EXPECT_EQ(vb::Now(), vb::DateTime(2002, 3, 4, 10, 30, 0));
        clock.Advance_Seconds(30);
        EXPECT_EQ(vb::Second(vb::Now()), 30);
        {
            hv::test::Clock_Scope inner(vb::DateSerial(1999, 1, 1));
            EXPECT_EQ(vb::Now(), vb::DateSerial(1999, 1, 1));
        }
        EXPECT_EQ(vb::Now(), clock.Now());  // the outer clock is back
        clock.Set(vb::DateSerial(2010, 1, 1));
        EXPECT_EQ(vb::Today(), vb::DateSerial(2010, 1, 1));
    }
    EXPECT_FALSE(static_cast<bool>(vb::Get_Clock()));  // the system's clock again
}
