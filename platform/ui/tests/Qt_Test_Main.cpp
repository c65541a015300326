// The main of every window test: a QApplication on the offscreen platform,
// so no test needs a display, then all GoogleTest cases.  A modal driver
// stands by for the whole run: a window that a test shows modally without
// driving it is closed as the user would, so no test can hang on one.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "ui/Modal_Driver.h"

int main(int argc, char** argv) {
    // A developer may still pick a real platform to watch a test run.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    ui::Modal_Driver stand_by;
    return RUN_ALL_TESTS();
}
