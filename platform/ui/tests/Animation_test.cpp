// The animation control: a readable movie plays and stops on its first
// frame; a missing file and one that is no movie raise, and leave the
// control without a file, so Play does nothing.
#include <QFile>
#include <gtest/gtest.h>

#include "testkit/Temp_Folder.h"
#include "ui/Animation.h"
#include "vb/Error.h"

namespace {

// Two frames of 2 x 2 pixels, looping for ever.
constexpr char kTwo_Frames[] =
    "\x47\x49\x46\x38\x39\x61\x02\x00\x02\x00\xf0\x00\x00\x00\x00\x00\xff\xff\xff\x21\xff\x0b\x4e\x45"
    "\x54\x53\x43\x41\x50\x45\x32\x2e\x30\x03\x01\x00\x00\x00\x21\xf9\x04\x08\x0a\x00\x00\x00\x2c\x00"
    "\x00\x00\x00\x02\x00\x02\x00\x00\x02\x03\x44\x02\x05\x00\x21\xf9\x04\x08\x0a\x00\x00\x00\x2c\x00"
    "\x00\x00\x00\x02\x00\x02\x00\x00\x02\x03\x0c\x10\x05\x00\x3b";

long Error_Of(ui::Animation& animation, const QString& file) {
    try {
        animation.Open(file);
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

TEST(Animation, PlaysAReadableMovieAndRefusesOtherFiles) {
    hv::test::Temp_Folder folder;
    const QString dir = QString::fromStdString(folder.Path().string());
    ui::Animation animation;

    EXPECT_EQ(Error_Of(animation, dir + "/missing.gif"), 53);
    QFile junk(dir + "/junk.gif");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_EQ(Error_Of(animation, junk.fileName()), 321);
    EXPECT_FALSE(animation.Has_File());
    animation.Play();
    EXPECT_FALSE(animation.Playing());

    const auto movie = folder.Write("two.gif", std::string_view(kTwo_Frames, sizeof kTwo_Frames - 1));
    ASSERT_EQ(Error_Of(animation, QString::fromStdString(movie.string())), 0);
    EXPECT_TRUE(animation.Has_File());
    animation.Play();
    EXPECT_TRUE(animation.Playing());
    animation.Stop();
    EXPECT_FALSE(animation.Playing());
    animation.Close();
    EXPECT_FALSE(animation.Has_File());
}

}  // namespace
