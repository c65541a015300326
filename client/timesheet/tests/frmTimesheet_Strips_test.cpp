// The date strip above the timesheet's days and the totals below them, as a
// user meets them inside the main window, on both engines: whatever the
// order of week moves by the Movement buttons and of resizes (the window
// maximised in the frame, restored, the main window enlarged), every day
// column and the week total the grid shows whole stand whole over and under
// it, from the same left to the same right.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <string>

#include "TS_Fixture.h"
#include "TS_Main_Window_Fixture.h"
#include "registry/Settings.h"
#include "testkit/Clock_Scope.h"
#include "ui/ImageCombo.h"
#include "ui/tests/Window_Test_Kit.h"

namespace {

using General::Long_Param;

class TimesheetStrips : public ts_test::Main_Window_Timesheet_Test {
protected:
    void SetUp() override {
        Main_Window_Timesheet_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Three weeks, each with a standard and an overtime line on every
        // day, so every total of the summary shows.
        for (long week = 1; week <= 3; ++week) {
            const vb::Date monday = vb::DateAdd("d", 7 * (week - 1), vb::DateSerial(2024, 2, 26));
            Cn().Execute("INSERT INTO tblTimesheets (TimesheetID, ResourceID, TimesheetDate, StatusID, Locked) VALUES (?, 3, ?, 0, '0')",
                         {Long_Param(week), services_test::Date_Param(monday)});
            for (int day = 0; day < 7; ++day)
                for (long line : {0L, 1L})
                    Cn().Execute(
                        "INSERT INTO tblTimesheetData (TimesheetId, WorkDate, ResourceID, ClientID, ProjectID, PhaseID, "
                        "TaskID, OverTime, StartTime, EndTime, PauseTime, Description, Notes, CurrentCharge, CurrentCost, "
                        "ChargeRate, CostRate, UDF1, UDF2, UDF3, TimeInMins, LineNum) VALUES (?, ?, 3, 1, 10, 100, 1000, ?, "
                        "'', '', '', '', '', 60, 30, 60, 30, '', '', '', ?, ?)",
                        {Long_Param(week), services_test::Date_Param(vb::DateAdd("d", day, monday)),
                         General::Text_Param(line == 0 ? "N" : "Y"), Long_Param(60 + 15 * day), Long_Param(line)});
        }
        // The middle week was the last one open.
        Cn().Execute("INSERT INTO tblUserLastTimesheet (UserID, ResourceID, TimesheetID, TimesheetDate) VALUES (7, 3, 2, ?)",
                     {services_test::Date_Param(vb::DateSerial(2024, 3, 4))});
        // A desktop with room for the window at its designed size: a frame
        // of 1200 by 900 pixels, not maximised.
        vb::SaveSetting("Hourvane", "Settings", "WindowState", "0");
        vb::SaveSetting("Hourvane", "Settings", "MainWidth", "18000");
        vb::SaveSetting("Hourvane", "Settings", "MainHeight", "13500");
    }

    QMdiSubWindow& Sub() { return *qobject_cast<QMdiSubWindow*>(Window()->parentWidget()); }
    void Settle() {
        for (int i = 0; i < 5; ++i) QTest::qWait(10);
    }

    QRect On_Window(QWidget& widget, const QRect& rect) {
        return QRect(widget.mapTo(Window(), rect.topLeft()), rect.size());
    }
    // A cell of a view on the window: its column's whole width, grid line
    // included, and its row's height.
    QRect Cell(QTableView& view, int row, int col) {
        const QRect cell = view.visualRect(view.model()->index(row, col));
        return On_Window(*view.viewport(), QRect(view.columnViewportPosition(col), cell.top(), view.columnWidth(col), cell.height()));
    }

    // Every day column and the week total that the grid shows whole: the
    // date over it and both totals under it stand whole in their strips, at
    // the column's left and right.  `where` names the step.
    void Expect_Strips_Follow(const std::string& where) {
        SCOPED_TRACE(where);
        frmTimesheet& w = *Window();
        ui::DataGrid& grid = w.ssdTimesheet();
        ui::DataGrid& dates = w.ssdDates();
        ui::DataGrid& summary = w.ssdSummary_Totals();
        const QRect form = w.rect();
        const QRect viewport = On_Window(*grid.viewport(), grid.viewport()->rect());
        const QRect day_area = viewport.adjusted(grid.Fixed_Width(), 0, 0, 0).intersected(form);
        const QRect dates_seen = On_Window(*dates.horizontalHeader(), dates.horizontalHeader()->rect()).intersected(form);
        const QRect summary_seen = On_Window(*summary.viewport(), summary.viewport()->rect()).intersected(form);
        // Neither strip shows more than the days' part of the grid: nothing
        // over the names, the scroll bar or past the grid's edge.
        for (const auto& [strip, seen] : {std::pair{&dates, dates_seen}, std::pair{&summary, summary_seen}}) {
            EXPECT_GE(seen.left(), day_area.left()) << strip->objectName().toStdString();
            EXPECT_LE(seen.right(), day_area.right()) << strip->objectName().toStdString();
        }
        int whole = 0;
        for (int d = 0; d < 8; ++d) {
            const int col = d < 7 ? w.m_intFirstDayCol() + d : w.Layout().Totals_Col();
            const QRect cell = Cell(grid, 0, col);
            if (cell.isEmpty() || !day_area.contains(cell)) continue;
            ++whole;
            const std::string which = d < 7 ? "day " + std::to_string(d + 1) : "the week total";
            if (d < 7) {
                QHeaderView& heads = *dates.horizontalHeader();
                const int head = dates.Columns(QStringLiteral("Day%1").arg(d + 1)).Index();
                const QRect date(heads.mapTo(&w, QPoint(heads.sectionViewportPosition(head), 0)),
                                 QSize(heads.sectionSize(head), heads.height()));
                EXPECT_EQ(date.left(), cell.left()) << "the date over " << which;
                EXPECT_EQ(date.right(), cell.right()) << "the date over " << which;
                EXPECT_TRUE(dates_seen.contains(date)) << "the date over " << which << " cut";
                EXPECT_FALSE(dates.Model().Column(head).Caption.isEmpty()) << which;
            }
            for (int row : {0, 1}) {
                const QRect total = Cell(summary, row, d);
                EXPECT_EQ(total.left(), cell.left()) << "row " << row << " under " << which;
                EXPECT_EQ(total.right(), cell.right()) << "row " << row << " under " << which;
                EXPECT_TRUE(summary_seen.contains(total)) << "row " << row << " under " << which << " cut";
                EXPECT_FALSE(summary.Model().Text(row, d).isEmpty()) << "row " << row << " under " << which;
            }
        }
        EXPECT_GT(whole, 0) << "the grid shows some day whole";
    }

    hv::test::Clock_Scope sunday_{vb::DateTime(2024, 3, 10, 10, 0, 0)};  // the cursor opens on the last day
};

TEST_P(TimesheetStrips, TheDatesAndTotalsFollowTheDaysThroughMovesAndResizes) {
    ASSERT_TRUE(Start());
    ASSERT_NE(Window(), nullptr);
    Settle();
    Window()->imgcboMoveOptions().Select(QStringLiteral("Weekly"));
    const QSize designed(11775 / 15, 7170 / 15);
    EXPECT_EQ(Window()->size(), designed);
    auto button = [&](const char* name) { return [this, name] { ui::test::Click(ui::test::Control<QPushButton>(*Window(), QLatin1String(name))); }; };
    auto maximise = [&] { Sub().showMaximized(); };
    auto restore = [&] { Sub().showNormal(); };
    auto enlarge_main = [&] { main_->resize(main_->width() + 240, main_->height() + 120); };
    auto enlarge_window = [&] { Sub().resize(Sub().width() + 150, Sub().height() + 60); };
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"opened", [] {}},
        {"Next", button("cmdNext")},
        {"maximised after Next", maximise},
        {"restored", restore},
        {"maximised again", maximise},
        {"restored again", restore},
        {"Previous", button("cmdPrevious")},
        {"maximised", maximise},
        {"Next while maximised", button("cmdNext")},
        {"main window enlarged", enlarge_main},
        {"First while maximised", button("cmdFirst")},
        {"restored after First", restore},
        {"window enlarged", enlarge_window},
        {"Last", button("cmdLast")},
        {"main window enlarged again", enlarge_main},
        {"maximised after Last", maximise},
        {"restored at last", restore},
    };
    // With HV_SCREENSHOTS naming a folder, the main window after Next and
    // maximise is saved there as timesheet-maximised.png.
    const char* folder = std::getenv("HV_SCREENSHOTS");
    for (const auto& [step, act] : steps) {
        act();
        Settle();
        Expect_Strips_Follow(step);
        if (folder && *folder && GetParam() == "file" && std::string(step) == "maximised after Next") {
            EXPECT_TRUE(main_->grab().save(QString::fromUtf8(folder) + "/timesheet-maximised.png"));
        }
    }
    EXPECT_TRUE(errors_.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetStrips, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
