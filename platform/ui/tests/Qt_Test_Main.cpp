// The main of every window test: a QApplication on the offscreen platform,
// so no test needs a display, then all GoogleTest cases.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A developer may still pick a real platform to watch a test run.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
