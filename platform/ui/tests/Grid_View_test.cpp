// The grids on screen (offscreen): typing with QTest goes through the one
// editor into the model, a click lands on the cell under the mouse, a head
// click reaches HeadClick, columns show their widths and hidden states,
// and the flex grid's TextMatrix, fixed rows and merged heads.
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/DataGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Grid_Header.h"
#include "ui/TextBox.h"
#include "ui/Twips.h"

namespace {

struct Week_Grid {
    Week_Grid() {
        grid.resize(600, 300);
        grid.Add_Column("ProjectID", "ProjectID", 3200);
        grid.Add_Column("Project", "Project", 2805);
        grid.Add_Column("Sat", "Sat", 1005);
        grid.Add_Column("Sun", "Sun", 1005);
        grid.Columns("projectid").Visible(false);
        grid.Columns("Project").Locked(true);
        grid.AddItem({"12", "Alpha"});
        grid.AddItem({"13", "Beta"});
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint Centre(int row, int col) { return grid.visualRect(grid.Model().index(row, col)).center(); }
    ui::DataGrid grid;
};

TEST(DataGrid, TypingGoesThroughTheEditorIntoTheCell) {
    Week_Grid w;
    ui::DataGrid& grid = w.grid;
    QSignalSpy after(&grid.Events(), &ui::Grid_Events::AfterColUpdate);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, w.Centre(0, 2));
    EXPECT_EQ(grid.Row(), 0);
    EXPECT_EQ(grid.Col(), 2);
    QTest::keyClicks(&grid, "7:30");
    ui::TextBox& editor = grid.Events().Editor();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Text(), "7:30");
    EXPECT_EQ(editor.geometry(), grid.visualRect(grid.Model().index(0, 2)));
    // The keys now reach the editor, which has the focus; Tab is the grid's.
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(grid.Columns("Sat").CellText(grid.RowBookmark(0)), "7:30");
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.currentIndex(), grid.Model().index(0, 3));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 1);
    // The columns as described: widths in twips, the hidden one hidden.
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.columnWidth(1), ui::Twips_To_Pixels(2805));
    EXPECT_EQ(grid.horizontalHeader()->model()->headerData(2, Qt::Horizontal).toString(), "Sat");
}

TEST(DataGrid, AnEditWrittenWithoutAMoveLeavesTheCursorAndTheFocusInPlace) {
    // Enter that stays, and a handler that writes the cell itself: the
    // editor closes with the focus and nothing moves on.
    for (bool by_handler : {false, true}) {
        Week_Grid w;
        ui::DataGrid& grid = w.grid;
        QMetaObject::Connection handler;
        if (by_handler)
            handler = QObject::connect(&grid.Events(), &ui::Grid_Events::KeyDown, [&](std::int16_t& code, std::int16_t) {
                if (code != 13) return;
                grid.Update();
                code = 0;
            });
        QSignalSpy moves(&grid.Events(), &ui::Grid_Events::RowColChange);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, w.Centre(0, 2));
        QTest::keyClicks(&grid, "5");
        ui::TextBox& editor = grid.Events().Editor();
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_Return);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_EQ(grid.Columns("Sat").CellText(grid.RowBookmark(0)), "5");
        EXPECT_EQ(grid.Col(), 2);
        EXPECT_EQ(moves.count(), 1);  // the click's only
        QObject::disconnect(handler);
    }
}

TEST(DataGrid, ColumnsByNameReadTheCurrentRowAndInsertKeepsTheValues) {
    Week_Grid w;
    ui::DataGrid& grid = w.grid;
    ASSERT_TRUE(grid.MoveLast());
    EXPECT_EQ(grid.Columns("PROJECT").Text(), "Beta");
    grid.Columns("Sat").Cell_Value(QStringLiteral("<Note>x</Note>"));
    grid.Insert_Column(1, "Client", "Client", 1330);
    EXPECT_EQ(grid.Columns("Sat").Index(), 3);
    EXPECT_EQ(grid.Columns("Sat").Cell_Value().toString(), "<Note>x</Note>");
    EXPECT_EQ(grid.columnWidth(1), ui::Twips_To_Pixels(1330));
    EXPECT_TRUE(grid.isColumnHidden(0));
    QSignalSpy heads(&grid.Events(), &ui::Grid_Events::HeadClick);
    emit grid.horizontalHeader()->sectionClicked(2);
    ASSERT_EQ(heads.count(), 1);
    EXPECT_EQ(heads.at(0).at(0).toInt(), 2);
    QSignalSpy clicks(&grid.Events(), &ui::Grid_Events::DblClick);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, w.Centre(0, 2));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(grid.Row(), 0);
}

TEST(FlexGrid, TextMatrixFixedRowsAndMergedHeads) {
    ui::FlexGrid flex;
    EXPECT_EQ(flex.Rows(), 2);
    EXPECT_EQ(flex.Cols(), 2);
    EXPECT_EQ(flex.FixedRows(), 1);
    EXPECT_EQ(flex.FixedCols(), 1);
    flex.Cols(4);
    flex.FixedRows(2);
    flex.Rows(5);
    for (int c = 1; c < 4; ++c) flex.TextMatrix(0, c, c < 3 ? "Week 1" : "Week 2");
    flex.TextMatrix(1, 1, "Mon");
    flex.MergeRow(0, true);
    const auto& header = static_cast<const ui::Grid_Header&>(*flex.horizontalHeader());
    EXPECT_EQ(header.Span(0, 2), std::make_pair(1, 2));
    EXPECT_EQ(header.Span(0, 3), std::make_pair(3, 3));
    EXPECT_EQ(header.Span(1, 1), std::make_pair(1, 1));
    flex.TextMatrix(2, 1, "b");
    flex.TextMatrix(3, 1, "a");
    flex.Sort(1);
    EXPECT_EQ(flex.TextMatrix(2, 1), "");  // the blank row sorts first
    EXPECT_EQ(flex.TextMatrix(3, 1), "a");
    EXPECT_EQ(flex.TextMatrix(0, 1), "Week 1");
    // Nobody types into a flex grid.
    flex.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flex));
    ASSERT_TRUE(flex.Row(2));
    ASSERT_TRUE(flex.Col(1));
    QTest::keyClicks(&flex, "zz");
    EXPECT_EQ(flex.TextMatrix(2, 1), "");
    EXPECT_FALSE(flex.Events().Editing());
    flex.grab();  // the merged heads paint
}

TEST(FlexGrid, CellDataAndACheckBoxColumnWithACellThatShowsNoBox) {
    ui::FlexGrid flex;
    flex.Cols(2);
    flex.FixedCols(0);
    flex.Rows(1);
    flex.ColCheckBox(1, true);
    flex.AddItem({"A", "1"});
    flex.AddItem({"B", "0"});
    flex.CellData(1, 0, 41);
    flex.CellData(2, 0, 42);
    flex.Sort(0, true);  // the data travels with its row
    EXPECT_EQ(flex.TextMatrix(1, 0), "B");
    EXPECT_EQ(flex.CellData(1, 0).toInt(), 42);
    EXPECT_EQ(flex.CellData(2, 0).toInt(), 41);
    EXPECT_FALSE(flex.Cell_Checked(1, 1));
    EXPECT_TRUE(flex.Cell_Checked(2, 1));
    const auto state = [&](int row) { return flex.Model().data(flex.Model().index(flex.Model().Qt_Row(row), 1), Qt::CheckStateRole); };
    EXPECT_EQ(state(2).toInt(), Qt::Checked);
    flex.Cell_Type(1, 1, ui::Grid_Cell_Type::Read_Only);
    EXPECT_FALSE(state(1).isValid()) << "no box on that cell";
    EXPECT_EQ(state(2).toInt(), Qt::Checked);
}

// Scroll is the user's (or code's) scrolling, not the view following the
// cursor: a window that lays its own editor over a cell commits it then.
TEST(FlexGrid, ScrollIsRaisedByTheScrollBarButNotByFollowingTheCursor) {
    ui::FlexGrid grid;
    grid.resize(300, 120);
    grid.Cols(2);
    grid.Rows(40);
    for (int r = 1; r < 40; ++r) grid.TextMatrix(r, 0, QString::number(r));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy scrolled(&grid, &ui::Grid_View::Scroll);
    grid.Row(35);
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(scrolled.count(), 0);
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(scrolled.count(), 1);
}

}  // namespace
