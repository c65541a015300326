// The mode of a saved file: a new one the user's umask, a replaced one
// the permissions it had, given to a private temporary file before it
// takes the destination's place.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "sys/Saved_File_Mode.h"
#include "testkit/File_Mode.h"
#include "testkit/Temp_Folder.h"

namespace {

namespace fs = std::filesystem;

TEST(SavedFileMode, IsTheUmasksForANewFileAndTheEarlierFilesOtherwise) {
    hv::test::Temp_Folder folder;
    const struct {
        mode_t umask;
        mode_t earlier;  // 0: no file there
        mode_t expected;
    } cases[] = {
        {022, 0, 0644},    {077, 0, 0600},    {002, 0, 0664},     {0, 0, 0666},     {027, 0, 0640},
        {077, 0644, 0644}, {022, 0600, 0600}, {022, 0755, 0755},  {022, 04755, 0755},  // no set-id bit carried
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("umask 0" + std::to_string(c.umask) + ", earlier 0" + std::to_string(c.earlier));
        const fs::path target = folder.File("saved.csv");
        fs::remove(target);
        if (c.earlier) {
            folder.Write("saved.csv", "earlier");
            fs::permissions(target, static_cast<fs::perms>(c.earlier));
        }
        hv::test::Umask_Scope mask(c.umask);
        EXPECT_EQ(sys::Current_Umask(), c.umask);
        EXPECT_EQ(sys::Saved_File_Mode(target), c.expected);

        // A private temporary file beside it, as mkstemp makes it, takes
        // that mode by its descriptor and by its name.
        std::string name = (folder.Path() / ".saved.csv.XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        ASSERT_GE(fd, 0);
        EXPECT_EQ(hv::test::Mode_Of(name), 0600u);
        EXPECT_FALSE(sys::Give_Saved_File_Mode(fd, target));
        ::close(fd);
        EXPECT_EQ(hv::test::Mode_Of(name), c.expected);
        ::chmod(name.c_str(), 0600);
        EXPECT_FALSE(sys::Give_Saved_File_Mode(fs::path(name), target));
        EXPECT_EQ(hv::test::Mode_Of(name), c.expected);
        fs::remove(name);
    }
}

TEST(SavedFileMode, AFolderOrALinkIsNoEarlierFile) {
    hv::test::Temp_Folder folder;
    hv::test::Umask_Scope mask(022);
    fs::create_directory(folder.File("folder"));
    fs::permissions(folder.File("folder"), fs::perms(0700));
    EXPECT_EQ(sys::Saved_File_Mode(folder.File("folder")), 0644u);
    // A temporary name that turned into a link is refused, not followed.
    const fs::path aim = folder.Write("aim", "x");
    fs::permissions(aim, fs::perms(0600));
    fs::create_symlink(aim, folder.File("link"));
    EXPECT_TRUE(sys::Give_Saved_File_Mode(folder.File("link"), folder.File("new.csv")));
    EXPECT_EQ(hv::test::Mode_Of(aim), 0600u);
}

}  // namespace
