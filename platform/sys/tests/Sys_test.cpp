// File versions read from the ELF section, starting a program detached, and
// replacing a program file.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "sys/File_Version.h"
#include "sys/Program.h"
#include "testkit/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProbe = HV_VERSION_PROBE;

TEST(FileVersion, IsReadFromTheSectionWithoutRunningTheFile) {
    EXPECT_EQ(sys::File_Version(kProbe), "3.0.0.1");
    hv::test::Temp_Folder temp;
    // The version is written into a copy, since other tests read the probe's own.
    const fs::path copy = temp.File("qxtime");
    fs::copy_file(kProbe, copy);
    ASSERT_TRUE(sys::Write_File_Version(copy, "3.0.0.10"));
    EXPECT_EQ(sys::File_Version(copy), "3.0.0.10");
    EXPECT_FALSE(sys::Write_File_Version(copy, std::string(32, '9')));  // longer than the section
    EXPECT_FALSE(sys::Write_File_Version(temp.Write("text", "no section"), "1.0"));
}

TEST(FileVersion, IsEmptyForFilesWithoutOne) {
    hv::test::Temp_Folder temp;
    EXPECT_EQ(sys::File_Version(temp.File("missing")), "");
    EXPECT_EQ(sys::File_Version(temp.Write("text", "not a program")), "");
    // The literal is split because E is a hexadecimal digit too and would be taken into the
    // escape. The file holds just the four magic bytes, so the rest of the header is missing.
    EXPECT_EQ(sys::File_Version(temp.Write("short", "\x7f" "ELF")), "");
    // A program built without a version.
    EXPECT_EQ(sys::File_Version("/proc/self/exe"), "");
}

// The file can exist for a moment before the probe's line is in it, so an empty file counts as not
// ready.
bool Wait_For(const fs::path& file) {
    // Up to 30 s: a started program can take seconds to run on a busy machine.
    for (int i = 0; i < 3000; ++i) {
        if (fs::exists(file) && fs::file_size(file) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StartProgram, StartsDetachedAndPassesTheMinimisedWish) {
    hv::test::Temp_Folder temp;
    ASSERT_TRUE(sys::Start_Program(kProbe, {temp.File("plain").string()}));
    ASSERT_TRUE(Wait_For(temp.File("plain")));
    EXPECT_EQ(Read(temp.File("plain")), "started minimised=0\n");
    // The third argument reaches the probe as HOURVANE_START_MINIMIZED. The probe writes 0 when
    // the variable is absent, which is what the first start expects.
    ASSERT_TRUE(sys::Start_Program(kProbe, {temp.File("small").string()}, true));
    ASSERT_TRUE(Wait_For(temp.File("small")));
    EXPECT_EQ(Read(temp.File("small")), "started minimised=1\n");
}

TEST(StartProgram, RefusesWhatCannotRun) {
    hv::test::Temp_Folder temp;
    EXPECT_FALSE(sys::Start_Program(temp.File("missing")));
    EXPECT_FALSE(sys::Start_Program(temp.Write("data", "x")));
}

TEST(ReplaceFile, PutsAWholeCopyInPlaceWithItsPermissions) {
    hv::test::Temp_Folder temp;
    const fs::path target = temp.Write("qxtime", "old");
    ASSERT_TRUE(sys::Replace_File(kProbe, target));
    EXPECT_EQ(sys::File_Version(target), "3.0.0.1");
    // Without the owner's execute bit the program put in place could not be started.
    EXPECT_NE(fs::status(target).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_FALSE(sys::Replace_File(temp.File("missing"), target));
    // The failed replacement must leave the version from the earlier one readable, and the count
    // below shows that no partial copy stays beside it.
    EXPECT_EQ(sys::File_Version(target), "3.0.0.1");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 1);
}

}  // namespace
