// The main of every window test: a QApplication on the offscreen platform,
// so no test needs a display, then all GoogleTest cases.  A modal driver
// stands by for the whole run: a window that a test shows modally without
// driving it is closed as the user would, and a common dialog is
// cancelled.  A watchdog catches what neither reaches (a dialog's own
// exec(), a real message box): it fails the test and closes the window.
// The settings stores are private to the run, so what a window remembers
// (a folder chosen, a window's place) never reaches the developer's own
// settings nor the next test.
#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "Window_Test_Kit.h"
#include "testkit/Settings_Scope.h"
#include "ui/Modal_Driver.h"

int main(int argc, char** argv) {
    // A developer may still pick a real platform to watch a test run.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    hv::test::Settings_Scope settings;
    QApplication app(argc, argv);
    ui::Modal_Driver stand_by;
    ui::test::Modal_Watchdog watchdog;
    return RUN_ALL_TESTS();
}
