// The launcher's progress window at its designed size with each status the
// launcher shows: the layout check must find every status line whole.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <string>

#include "tools/launcher/frmInstaller.h"
#include "ui/tests/Layout_Check.h"

namespace {

class frmInstaller_Layout : public ::testing::TestWithParam<const char*> {};

TEST_P(frmInstaller_Layout, TheStatusLineShowsWhole) {
    frmInstaller window;
    window.ApplicationName(QStringLiteral("Hourvane"));
    window.Show_Modeless();
    window.Status(QString::fromUtf8(GetParam()));
    ui::test::Expect_Window_Fits(window, "frmInstaller", false);
}

INSTANTIATE_TEST_SUITE_P(Statuses, frmInstaller_Layout,
                         ::testing::Values("Checking for updates...", "Checking application is at version 3.0.0.1...",
                                           "Replacing file 'Reports/Timesheet.rpt'...", "Applying database patch...",
                                           "Update completed successfully.\r\n", "Update completed with errors.\r\n"));

}  // namespace
