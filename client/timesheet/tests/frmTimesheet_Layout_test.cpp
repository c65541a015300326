// The timesheet window's layout as a user meets it, on both engines: the
// line's names stay at the left while the days scroll, the date strip and
// the summary follow the days, both summary rows and their labels stand
// clear of the frames below, and an enlarged window gives its room to the
// week grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "TS_Fixture.h"
#include "frmTaskSelection.h"
#include "ui/Frame.h"
#include "ui/tests/Layout_Check.h"

namespace {

class TimesheetLayout : public ts_test::Timesheet_Window_Test {
protected:
    void SetUp() override {
        Timesheet_Window_Test::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (int day = 1; day <= 7; ++day) Add_Entry({.line = 1, .day = day, .minutes = 60 * day, .description = "Deck"});
        Add_Entry({.line = 2, .day = 2, .minutes = 90, .task = 1001, .overtime = "Y"});
    }

    QTableView& Fixed() {
        auto* view = Grid().findChild<QTableView*>(QStringLiteral("ssdTimesheet_Fixed"));
        EXPECT_NE(view, nullptr);
        return *view;
    }
    int Col(const char* name) { return Grid().Columns(name).Index(); }
    // The cell's place on the window, as the user sees it: in the fixed
    // columns' view for a text column, in the grid's own for the others.
    QRect Seen(int row, int col) {
        QTableView& view = col < Day(1) ? Fixed() : static_cast<QTableView&>(Grid());
        const QRect cell = view.visualRect(Grid().Model().index(row, col));
        return QRect(view.viewport()->mapTo(window_.get(), cell.topLeft()), cell.size());
    }
    // The part of the grid's viewport that the day columns can be seen in.
    QRect Day_Area() {
        const QRect viewport(Grid().viewport()->mapTo(window_.get(), QPoint(0, 0)), Grid().viewport()->size());
        return viewport.adjusted(Grid().Fixed_Width(), 0, 0, 0);
    }
    QRect On_Window(QWidget& widget) {
        return QRect(widget.mapTo(window_.get(), QPoint(0, 0)), widget.size());
    }
    // The layout check's faults of the window as it stands.
    void Expect_Layout_Fits(const char* where) {
        SCOPED_TRACE(where);
        const std::vector<ui::test::Deliberate_Overlap> seams = {
            {"frmTimesheet", "ssdDates", "ssdTimesheet", "the dates' bottom border is the grid's top one"},
            {"frmTimesheet", "ssdSummary_Totals", "ssdTimesheet", "the summary's top border is the grid's bottom one"}};
        for (const std::string& fault : ui::test::Layout_Faults(*window_, seams)) ADD_FAILURE() << fault;
    }
};

TEST_P(TimesheetLayout, TheLinesNamesStayInViewWhileTheDaysScroll) {
    Open_Week();
    ASSERT_GT(Grid().horizontalScrollBar()->maximum(), 0) << "at the designed size the days scroll";
    const int text_columns[] = {Col("Project"), Col("Phase"), Col("Task"), Col("Description")};
    auto names_in_view = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(Fixed().isVisible());
        const QRect fixed = On_Window(*Fixed().viewport());
        for (int col : text_columns) {
            const QRect cell = Seen(0, col);
            EXPECT_FALSE(cell.isEmpty()) << col;
            EXPECT_TRUE(fixed.contains(cell)) << col;
        }
        EXPECT_EQ(Fixed().model()->data(Fixed().model()->index(0, Col("Project"))).toString(), "Alpha");
    };

    // The cursor on the last day: it is in view, right of the names.
    Click(0, Day(7));
    EXPECT_EQ(Grid().Col(), Day(7));
    EXPECT_GT(Grid().horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(Day_Area().contains(Seen(0, Day(7))));
    names_in_view("cursor on the last day");
    // Back to the first day by the keyboard: it comes out from under the names.
    for (int d = 7; d > 1; --d) Press(Qt::Key_Left);
    EXPECT_EQ(Grid().Col(), Day(1));
    EXPECT_TRUE(Day_Area().contains(Seen(0, Day(1))));
    names_in_view("cursor back on the first day");

    // The scroll bar at its minimum shows the first columns from the left edge.
    Grid().horizontalScrollBar()->setValue(Grid().horizontalScrollBar()->minimum());
    EXPECT_EQ(Grid().columnViewportPosition(Col("Project")), 0);
    EXPECT_EQ(Grid().columnViewportPosition(Day(1)), Grid().Fixed_Width());
    names_in_view("scroll bar at its minimum");
}

TEST_P(TimesheetLayout, TheDateStripAndTheSummaryFollowTheDaysAndNeverCoverTheNames) {
    Open_Week();
    ui::DataGrid& dates = window_->ssdDates();
    ui::DataGrid& summary = window_->ssdSummary_Totals();
    const int day_cols[] = {Day(1), Day(4), Day(7)};
    for (int scrolled : {0, 1}) {
        SCOPED_TRACE(scrolled);
        QScrollBar& bar = *Grid().horizontalScrollBar();
        bar.setValue(scrolled ? bar.maximum() : bar.minimum());
        for (ui::DataGrid* strip : {&dates, &summary})
            EXPECT_GE(On_Window(*strip->viewport()).left(), Day_Area().left()) << strip->objectName().toStdString();
        for (int col : day_cols) {
            const QRect day = Seen(0, col);
            if (!Day_Area().contains(day)) continue;  // scrolled out of sight
            const int d = col - Day(1);
            const int head = dates.Columns(QStringLiteral("Day%1").arg(d + 1)).Index();
            // The dates are the strip's headings.
            QHeaderView& heads = *dates.horizontalHeader();
            EXPECT_EQ(heads.mapTo(window_.get(), QPoint(heads.sectionViewportPosition(head), 0)).x(), day.left())
                << "the date over its day " << d;
            const QRect total = summary.visualRect(summary.Model().index(0, d));
            EXPECT_EQ(summary.viewport()->mapTo(window_.get(), total.topLeft()).x(), day.left()) << "the total under its day " << d;
        }
    }
}

TEST_P(TimesheetLayout, BothSummaryRowsAndTheirLabelsStandWholeAndClearOfTheFrames) {
    frmTimesheet& w = Open_Week();
    ui::DataGrid& summary = w.ssdSummary_Totals();
    ASSERT_EQ(summary.Model().Text(1, 1), "01:30") << "the overtime row";
    const QRect viewport = On_Window(*summary.viewport());
    for (int row : {0, 1}) {
        const QRect cell = summary.visualRect(summary.Model().index(row, 1));
        EXPECT_TRUE(viewport.contains(QRect(summary.viewport()->mapTo(&w, cell.topLeft()), cell.size()))) << row;
    }
    const QRect info = On_Window(*w.findChild<ui::Frame*>(QStringLiteral("fraInformation")));
    const QRect notes = On_Window(*w.findChild<ui::Frame*>(QStringLiteral("fraNotes")));
    const QRect below = info.united(notes);
    QWidget* pieces[] = {&summary, &w.lblStandardTotals(), &w.lblOvertimeTotals(), &Grid()};
    for (QWidget* piece : pieces) {
        SCOPED_TRACE(piece->objectName().toStdString());
        EXPECT_FALSE(On_Window(*piece).intersects(below));
        EXPECT_TRUE(w.rect().contains(On_Window(*piece)));
    }
    EXPECT_FALSE(On_Window(w.lblStandardTotals()).intersects(On_Window(w.lblOvertimeTotals())));
    EXPECT_FALSE(On_Window(w.lblOvertimeTotals()).intersects(On_Window(summary)));
    // Each label's text fits its label.
    for (QLabel* label : {&w.lblStandardTotals(), &w.lblOvertimeTotals()}) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GE(label->height(), label->fontMetrics().height());
    }
    // The buttons stay on the window.
    EXPECT_TRUE(w.rect().contains(On_Window(w.cmdApply())));
}

TEST_P(TimesheetLayout, AnEnlargedWindowGivesItsRoomToTheWeekGrid) {
    frmTimesheet& w = Open_Week();
    const QSize grid = Grid().size();
    const QRect info = On_Window(*w.findChild<ui::Frame*>(QStringLiteral("fraInformation")));
    w.resize(w.width() + 300, w.height() + 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid().width(), grid.width() + 300);
    EXPECT_EQ(Grid().height(), grid.height() + 120);
    EXPECT_EQ(Grid().horizontalScrollBar()->maximum(), 0) << "every day and the total in view";
    EXPECT_EQ(On_Window(*w.findChild<ui::Frame*>(QStringLiteral("fraInformation"))).top(), info.top() + 120);
    EXPECT_TRUE(w.rect().contains(On_Window(w.cmdApply())));
    EXPECT_TRUE(Day_Area().contains(Seen(0, w.Layout().Totals_Col())));
    Expect_Layout_Fits("enlarged");
    // Back at the designed size the design stands again.
    w.resize(w.width() - 300, w.height() - 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(Grid().size(), grid);
    EXPECT_EQ(On_Window(*w.findChild<ui::Frame*>(QStringLiteral("fraInformation"))).top(), info.top());
}

// The Information frame's indicators stand with as much room above the
// first, under the frame's title and line, as below the last, over the
// frame's bottom line: at the designed size and in an enlarged window.
TEST_P(TimesheetLayout, TheInformationFramesIndicatorsHaveTheSameRoomAboveAsBelow) {
    frmTimesheet& w = Open_Week();
    auto& frame = *w.findChild<ui::Frame*>(QStringLiteral("fraInformation"));
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        const QRect inside = ui::Frame_Inside(frame);
        QWidget* first = w.findChild<QWidget*>(QStringLiteral("chkOvertime"));
        QWidget* last = w.findChild<QWidget*>(QStringLiteral("chkTaskComplete"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        const int above = first->geometry().top() - inside.top();
        const int below = inside.bottom() - last->geometry().bottom();
        EXPECT_GT(above, 0) << "clear of the line";
        EXPECT_EQ(above, below);
        // Each stands inside, whole, under the one before, the gaps within a
        // pixel of each other.
        std::vector<int> gaps;
        int previous_bottom = -1;
        for (const char* name : {"chkOvertime", "chkExpenses", "chkTaskComplete"}) {
            const QWidget& box = *w.findChild<QWidget*>(QLatin1String(name));
            EXPECT_TRUE(inside.contains(box.geometry())) << name;
            EXPECT_GE(box.height(), box.fontMetrics().height()) << name;
            if (previous_bottom >= 0) gaps.push_back(box.geometry().top() - previous_bottom - 1);
            previous_bottom = box.geometry().bottom();
        }
        ASSERT_EQ(gaps.size(), 2u);
        EXPECT_GE(std::min(gaps[0], gaps[1]), 1);
        EXPECT_LE(std::abs(gaps[0] - gaps[1]), 1);
    };
    check("at the designed size");
    w.resize(w.width() + 300, w.height() + 120);
    QCoreApplication::processEvents();
    check("enlarged");
}

// Texts whole, nothing overlapping, nothing outside its parent, no literal
// "&": the window at its designed size and the entry dialog over one of its days.
TEST_P(TimesheetLayout, TheWindowAndItsEntryDialogPassTheLayoutCheck) {
    frmTimesheet& w = Open_Week();
    Click(0, Day(1));
    Expect_Layout_Fits("at the designed size");
    bool checked = false;
    driver_.On("frmTaskSelection", [&](ui::Form& f) {
        checked = true;
        for (const std::string& fault : ui::test::Layout_Faults(f)) ADD_FAILURE() << fault;
        f.Unload();
    });
    w.Initialise_TaskSelection_Form_For_Edit();
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Engines, TimesheetLayout, hv::test::All_Engines(), hv::test::Engine_Test_Name);

}  // namespace
