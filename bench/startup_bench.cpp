// Start-up to the logon on the embedded database: the first-run check that
// "./hv run" makes, the main window's construction and load (service
// objects, placement) up to the moment the logon dialog is shown, which the
// benchmark then cancels.  Timed twice: without the splash's display, the
// client's own work, and with the splash shown its designed interval, the
// wait a user has before the logon (the splash stays its whole interval,
// so the work after it adds to it).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "Bench_Common.h"

#include "frmMain.h"
#include "modGeneral.h"
#include "services/core/First_Run.h"
#include "ui/Form.h"
#include "ui/Modal_Driver.h"
#include "vb/MsgBox.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point process_start = Clock::now();
    namespace fs = std::filesystem;
    const fs::path home = fs::temp_directory_path() / ("hv-startup-bench." + std::to_string(::getpid()));
    fs::create_directories(home);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("ODBCINI", (home / "odbc.ini").c_str(), 1);
    setenv("HOURVANE_MACHINE_SETTINGS", (home / "machine.ini").c_str(), 1);
    setenv("HOURVANE_ADMIN_PASSWORD", "bench-only-password", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication app(argc, argv);
    const Clock::time_point app_ready = Clock::now();
    vb::MsgBox_Responder boxes;  // no box may wait on anyone

    // The first run makes the database; it is not part of a start-up.
    const Clock::time_point set_up_start = Clock::now();
    First_Run::Ensure_Database();
    const double set_up_ms = Ms(Clock::now() - set_up_start);

    const int splash_ms = frmMain::Splash_Interval();

    ui::Modal_Driver driver;
    Clock::time_point logon_shown;
    driver.On("frmLogin", [&](ui::Form& login) {
        logon_shown = Clock::now();
        login.findChild<QPushButton*>("cmdCancel")->click();
    });

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // The start-ups to the logon with the splash shown `splash` ms.
    auto start_ups = [&](int count, int splash, bool first_line) {
        frmMain::Splash_Interval(splash);
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            modGeneral::Reset_Program_Ended();
            const Clock::time_point start = Clock::now();
            First_Run::Ensure_Database();  // "./hv run" checks on every start
            frmMain main_window;
            modGeneral::Main();
            times.push_back(Ms(logon_shown - start));
            if (i == 0 && first_line)
                std::printf("process start to first logon, splash wait excluded: %.1f ms (QApplication %.1f ms, "
                            "first-run set-up %.1f ms)\n",
                            Ms(logon_shown - process_start) - set_up_ms, Ms(app_ready - process_start), set_up_ms);
        }
        return times;
    };
    auto print = [&](const std::vector<double>& times, const char* what) {
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        std::printf("start-up to logon %s over %zu runs: first %.1f ms, median %.1f ms, slowest %.1f ms (load %.1f)\n",
                    what, times.size(), times[0], sorted[sorted.size() / 2], sorted.back(), bench::Load_Average());
        return sorted[sorted.size() / 2];
    };
    const std::vector<double> without = start_ups(runs, 0, true);
    // The splash's wait is the same every time: a few runs show it.
    const std::vector<double> with = start_ups(std::min(runs, 3), splash_ms, false);
    const double work_ms = print(without, "without the splash's wait");
    const std::string with_what = "with the splash's " + std::to_string(splash_ms) + " ms";
    print(with, with_what.c_str());
    std::error_code ec;
    fs::remove_all(home, ec);
    return work_ms < 1000.0 ? 0 : 1;
}
