// The grid model: columns found by name without regard to case, values kept
// beside cells that follow their cells through sorts and column inserts,
// bookmarks, bulk adds, sorting by a column's data, editability, colours,
// and the flex grid's fixed rows.
#include <set>

#include <QFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ui/Control_Errors.h"
#include "ui/Grid_Model.h"
#include "vb/Error.h"

namespace {

using ui::Grid_Column;
using ui::Grid_Model;

// Runs the body and returns the number of the vb::Error it raised, or 0 if it raised none. Other
// exception types pass through and fail the test.
long Error_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

// The tests rely on these positions: TaskID 0, Task 1, Sat 2 and OverTime 3.
void Week_Columns(Grid_Model& model) {
    for (const char* name : {"TaskID", "Task", "Sat", "OverTime"}) model.Add_Column(Grid_Column::Named(name));
}

// Rows() counts the fixed rows as well, so the loop starts below them and returns the data rows in
// their present order.
QStringList Column_Texts(const Grid_Model& model, int col) {
    QStringList out;
    for (int r = model.Fixed_Rows(); r < model.Rows(); ++r) out << model.Text(r, col);
    return out;
}

TEST(GridModel, ColumnsAreFoundByNameWithoutRegardToCase) {
    Grid_Model model;
    Week_Columns(model);
    EXPECT_EQ(model.Column_Index("Overtime"), 3);
    EXPECT_EQ(model.Column_Index("OVERTIME"), 3);
    // A missing name gives -1 from the plain lookup; the raising one below turns the same case
    // into an error.
    EXPECT_EQ(model.Column_Index("Missing"), -1);
    EXPECT_EQ(Error_Of([&] { model.Column_Index_Or_Raise("Missing"); }), ui::kErrElementNotFound);
    EXPECT_EQ(Error_Of([&] { model.Column(9); }), ui::kErrIndexOutOfBounds);
    // The columns exist but no row has been added, so even cell 0, 0 is out of bounds.
    EXPECT_EQ(Error_Of([&] { model.Text(0, 0); }), ui::kErrIndexOutOfBounds);
}

TEST(GridModel, RowsTakeTheirFieldsInColumnOrder) {
    Grid_Model model;
    Week_Columns(model);
    model.Add_Row({"7", "Design"});
    // Five fields for four columns: the fifth is dropped without an error. The row before has two
    // fields, and its remaining cells read as empty.
    model.Add_Row({"8", "Build", "07:30", "N", "dropped"});
    EXPECT_EQ(model.Text(0, 2), "");
    EXPECT_EQ(model.Text(1, 2), "07:30");
    EXPECT_EQ(model.Text(1, 3), "N");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "Build");
    // A blank row, as the week grid ends with.
    model.Add_Row({" "});
    EXPECT_EQ(model.Rows(), 3);
}

TEST(GridModel, HiddenValuesFollowTheirCellsThroughSortsAndColumnInserts) {
    Grid_Model model;
    Week_Columns(model);
    model.Add_Rows({{"3", "Review", "01:00"}, {"1", "Design", "07:30"}, {"2", "Build", "02:00"}});
    // Each hidden value carries the task name of its own row, so after a reorder it can be checked
    // against the text now standing beside it.
    for (int r = 0; r < 3; ++r)
        model.Cell_Value(r, 2, Grid_Model::Hidden_Role, "<Note>" + model.Text(r, 1) + "</Note>");
    model.Cell_Value(0, 2, Grid_Model::Window_Role, 42);
    const long review = model.Bookmark(0);

    // Sorted as numbers, the ids 3, 1, 2 become 1, 2, 3, and Review moves from row 0 to row 2. Its
    // bookmark and the value 42 must move with it.
    model.Edit_Column(0, [](Grid_Column& c) { c.Sort_As = ui::Grid_Sort_As::Number; });
    model.Sort(0);
    EXPECT_EQ(Column_Texts(model, 1), (QStringList{"Design", "Build", "Review"}));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(model.Cell_Value(r, 2, Grid_Model::Hidden_Role).toString(), "<Note>" + model.Text(r, 1) + "</Note>");
    EXPECT_EQ(model.Row_Of(review), 2);
    EXPECT_EQ(model.Cell_Value(2, 2, Grid_Model::Window_Role).toInt(), 42);

    // The extended display set's inserts: every cell right of them moves on.
    model.Insert_Column(1, Grid_Column::Named("Client"));
    // The first insert has already pushed Sat from 2 to 3, and this one pushes it to 4. Task moved
    // just once, from 1 to 2, since it lies left of this insert.
    model.Insert_Column(3, Grid_Column::Named("ProjectDesc"));
    EXPECT_EQ(model.Column_Index("Sat"), 4);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(model.Text(r, 1), "");
        EXPECT_EQ(model.Cell_Value(r, 4, Grid_Model::Hidden_Role).toString(), "<Note>" + model.Text(r, 2) + "</Note>");
        // The new column holds no value of its own, which shows that nothing stayed behind when
        // the cells moved right.
        EXPECT_FALSE(model.Cell_Value(r, 3, Grid_Model::Hidden_Role).isValid());
    }
    EXPECT_EQ(model.data(model.index(2, 4), Grid_Model::Window_Role).toInt(), 42);
    EXPECT_EQ(model.Row_Of(review), 2);
    // Taking out Client moves Sat back from 4 to 3, together with its hidden values.
    model.Remove_Column(1);
    EXPECT_EQ(model.Cell_Value(0, 3, Grid_Model::Hidden_Role).toString(), "<Note>Design</Note>");
}

TEST(GridModel, TwentyThousandRowsArriveInOneNoticeWithTheirOwnBookmarks) {
    Grid_Model model;
    for (int c = 0; c < 12; ++c) model.Add_Column(Grid_Column::Named(QStringLiteral("C%1").arg(c)));
    std::vector<QStringList> rows;
    for (int r = 0; r < 20000; ++r) {
        QStringList fields;
        // Each text names its own row and column, so 19999:11 shows that the last cell landed in
        // its place.
        for (int c = 0; c < 12; ++c) fields << QStringLiteral("%1:%2").arg(r).arg(c);
        rows.push_back(std::move(fields));
    }
    // The spy must exist before the rows are added, as it counts just the signals raised after its
    // construction. One signal for the whole batch means that attached views are told once and not
    // 20000 times.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.Add_Rows(rows);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.rowCount(), 20000);
    EXPECT_EQ(model.Text(19999, 11), "19999:11");
    std::set<long> ids;
    for (int r = 0; r < 20000; ++r) ids.insert(model.Bookmark(r));
    // A set drops duplicates, so a full size proves that no two rows share a bookmark.
    EXPECT_EQ(ids.size(), 20000u);
    for (int r : {0, 1, 12345, 19999}) EXPECT_EQ(model.Row_Of(model.Bookmark(r)), r);
    // Removed rows' bookmarks are never given again.
    const long gone = model.Bookmark(5);
    model.Remove_Row(5);
    EXPECT_EQ(model.Row_Of(gone), -1);
    // Add_Row returns the new row's position, which gives its bookmark. The set still contains the
    // bookmark of the removed row, so a count of 0 also rules out its reuse.
    EXPECT_EQ(ids.count(model.Bookmark(model.Add_Row({})) ), 0u);
}

TEST(GridModel, SortingByTextNumberDateOrSortValue) {
    struct Case {
        const char* what;
        ui::Grid_Sort_As sort_as;
        bool descending;
        bool sort_values;
        QStringList expected;
    };
    // Texts: "10" before "9"; numbers by value; dates by day, not by text.
    const QStringList texts = {"9", "10", "beta", "Alpha", ""};
    // The day comes first: 05/02 is the fifth of February and sorts before 04/03, the fourth of
    // March, although by text 04/03 would lead.
    const QStringList dates = {"05/02/2024", "04/03/2024", "", "01/01/2023"};
    // Empty texts come first in ascending order. Among numbers, beta and Alpha have no value to
    // compare, so they stand before 9 and 10 in their input order. The last case lists its input
    // unchanged and is reversed further down.
    const Case cases[] = {
        {"text, without case", ui::Grid_Sort_As::Text, false, false, {"", "10", "9", "Alpha", "beta"}},
        {"text, descending", ui::Grid_Sort_As::Text, true, false, {"beta", "Alpha", "9", "10", ""}},
        {"numbers by value", ui::Grid_Sort_As::Number, false, false, {"", "beta", "Alpha", "9", "10"}},
        {"dates by day", ui::Grid_Sort_As::Date, false, false, {"", "01/01/2023", "05/02/2024", "04/03/2024"}},
        {"sort values win", ui::Grid_Sort_As::Text, false, true, {"05/02/2024", "04/03/2024", "", "01/01/2023"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid_Model model;
        Grid_Column column = Grid_Column::Named("Value");
        column.Sort_As = c.sort_as;
        model.Add_Column(column);
        const QStringList& input = c.sort_as == ui::Grid_Sort_As::Date || c.sort_values ? dates : texts;
        for (const QString& text : input) model.Add_Row({text});
        // The sort values are 0, -1, -2 and -3, so ascending order puts the last input row first,
        // whatever the texts say.
        if (c.sort_values)
            for (int r = 0; r < model.Rows(); ++r) model.Cell_Value(r, 0, Grid_Model::Sort_Role, -r);  // reverse of input
        model.Sort(0, c.descending);
        QStringList expected = c.expected;
        // Turns the listed input order into the expected one: 01/01/2023, the empty text,
        // 04/03/2024, 05/02/2024.
        if (c.sort_values) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(Column_Texts(model, 0), expected);
    }
}

TEST(GridModel, OnlyShownUnlockedCellsBelowTheFixedOnesAreEditable) {
    Grid_Model model;
    Week_Columns(model);
    // One column for each case: 0 is hidden, 1 is locked, 2 stays plain and 3 becomes a check box,
    // which still counts as editable.
    model.Edit_Column(0, [](Grid_Column& c) { c.Visible = false; });
    model.Edit_Column(1, [](Grid_Column& c) { c.Locked = true; });
    model.Edit_Column(3, [](Grid_Column& c) { c.Cell_Type = ui::Grid_Cell_Type::Check_Box; });
    model.Add_Rows({{"1", "Design", "", "1"}, {"2"}});
    EXPECT_FALSE(model.Editable(0, 0));
    EXPECT_FALSE(model.Editable(0, 1));
    EXPECT_TRUE(model.Editable(0, 2));
    EXPECT_TRUE(model.Editable(0, 3));
    // A type set on one cell overrides its column's, so row 1 becomes read-only while the same
    // column stays editable in row 0.
    model.Cell_Value(1, 2, Grid_Model::Cell_Type_Role, static_cast<int>(ui::Grid_Cell_Type::Read_Only));
    EXPECT_FALSE(model.Editable(1, 2));
    EXPECT_EQ(model.data(model.index(0, 3), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model.data(model.index(0, 3)).isValid());  // a box shows no text
    // The check state is kept as the cell's text, so clearing the box through the view's interface
    // stores 0.
    model.setData(model.index(0, 3), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(model.Text(0, 3), "0");
    EXPECT_TRUE(model.flags(model.index(0, 3)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

TEST(GridModel, ColoursAndFontsComeFromTheCellThenTheRowThenTheColumnThenTheTurn) {
    Grid_Model model;
    Week_Columns(model);
    model.Edit_Column(2, [](Grid_Column& c) { c.Back_Color = Qt::yellow; });
    model.Add_Rows({{"1"}, {"2"}, {"3"}});
    const QColor light_green(192, 255, 192);
    // The two colours take turns by row: rows 0 and 2 get the green and row 1 the white, wherever
    // nothing more specific is set.
    model.Row_Colours(light_green, Qt::white);
    model.Row_Value(1, Qt::BackgroundRole, QColor(Qt::gray));
    model.Cell_Value(1, 3, Qt::BackgroundRole, QColor(Qt::red));
    QFont bold;
    bold.setBold(true);
    model.Row_Value(2, Qt::FontRole, bold);
    // Reads the colour as a view would, through data() with the background role, so the order of
    // precedence is applied.
    const auto back = [&](int r, int c) { return model.data(model.index(r, c), Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(back(0, 0), light_green);
    EXPECT_EQ(back(2, 0), light_green);
    EXPECT_EQ(back(0, 2), QColor(Qt::yellow));
    // Row 1 has its own grey and column 2 its yellow; the row wins. In row 0, which has no colour
    // of its own, the yellow wins over the green turn.
    EXPECT_EQ(back(1, 2), QColor(Qt::gray));
    EXPECT_EQ(back(1, 3), QColor(Qt::red));
    EXPECT_EQ(back(1, 1), QColor(Qt::gray));
    EXPECT_TRUE(model.data(model.index(2, 1), Qt::FontRole).value<QFont>().bold());
    // With no font set on the cell, row or column the answer is an invalid value, which leaves the
    // view its own font.
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::FontRole).isValid());
}

TEST(GridModel, FixedRowsAreTheHeadsAndCountInTheTextMatrix) {
    Grid_Model model;
    model.Set_Cols(4);
    model.Fixed_Rows(2);
    model.Fixed_Cols(1);
    // The count includes the two fixed rows, so 5 leaves three data rows for rowCount().
    model.Set_Rows(5);
    EXPECT_EQ(model.rowCount(), 3);
    model.Text(0, 1, "Week 1");
    model.Text(0, 2, "Week 1");
    model.Text(1, 1, "Mon");
    model.Text(3, 1, "08:00");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Mon");  // the last fixed row
    // Text counts from the first fixed row and the Qt index from the first data row: row 3 less
    // the 2 fixed ones is index row 1.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "08:00");
    EXPECT_FALSE(model.Editable(3, 0));  // a fixed column
    EXPECT_FALSE(model.Editable(1, 1));  // a fixed row
    model.Merge_Row(0, true);
    EXPECT_TRUE(model.Merge_Row(0));
    EXPECT_FALSE(model.Merge_Row(1));
    // Sorting leaves the fixed rows where they are.
    model.Text(2, 1, "09:00");
    model.Text(4, 1, "07:00");
    // Rows 2 to 4 hold 09:00, 08:00 and 07:00 and are reversed; the headings in rows 0 and 1 take
    // no part.
    model.Sort(1);
    EXPECT_EQ(Column_Texts(model, 1), (QStringList{"07:00", "08:00", "09:00"}));
    EXPECT_EQ(model.Text(1, 1), "Mon");
    // Shrinking to the number of fixed rows removes all data rows and keeps the heading texts.
    model.Set_Rows(2);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.Text(0, 2), "Week 1");
}

TEST(GridModel, DisplayFormatsShowNumericTextsThroughFormatAndKeepTheText) {
    struct Case {
        const char* text;
        const char* format;
        ui::Grid_Data_Type type;
        const char* shown;
    };
    // The shown text depends on the text, format and data type together. 12.34567 is rounded to
    // 12.35, a zero under # shows nothing, and 90 in a Text column passes by the format although
    // it is a number.
    const Case cases[] = {
        {"0.2", "#,###.00", ui::Grid_Data_Type::Default, ".20"},
        {"1234.5", "#,###.00", ui::Grid_Data_Type::Default, "1,234.50"},
        {"0", "#", ui::Grid_Data_Type::Default, ""},
        {"75", "#", ui::Grid_Data_Type::Default, "75"},
        {"12.34567", "#,###.00", ui::Grid_Data_Type::Currency, "12.35"},
        {"1:30", "#,###.00", ui::Grid_Data_Type::Default, "1:30"},  // not a number: as it stands
        {"90", "#,###.00", ui::Grid_Data_Type::Text, "90"},
        {"", "#,###.00", ui::Grid_Data_Type::Default, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui::Grid_Model model;
        // Load puts the headings into row 0, so the value is at row 1 for Text and at index row 0
        // for data().
        model.Load({QStringLiteral("Value")}, {{QString::fromLatin1(c.text)}});
        model.Edit_Column(0, [&](ui::Grid_Column& column) {
            column.Format = QString::fromLatin1(c.format);
            column.Data_Type = c.type;
        });
        EXPECT_EQ(model.data(model.index(0, 0)).toString().toStdString(), c.shown);
        // Formatting touches what is shown and not what is stored: the original text reads back
        // unchanged.
        EXPECT_EQ(model.Text(1, 0), QString::fromLatin1(c.text));
    }
}

TEST(GridModel, RestrictedMergingHidesARepeatOnlyWhereTheCellsToItsLeftRepeat) {
    ui::Grid_Model model;
    model.Load({QStringLiteral("Client"), QStringLiteral("Project"), QStringLiteral("Task")},
               {{"A", "p1", "x"}, {"A", "p1", "y"}, {"A", "p2", "y"}, {"B", "p2", "y"}});
    // One heading row and four data rows, so the first data row is row 1 in the calls below.
    EXPECT_EQ(model.Rows(), 5);
    EXPECT_EQ(model.Text(0, 1), QStringLiteral("Project"));
    EXPECT_EQ(model.Display_Text(2, 0), QStringLiteral("A"));  // not merging yet
    model.Merge_Restricted(true);
    // Row 2 repeats the A of row 1, so it shows as blank. With p1 repeated as well, column 1 is
    // blank too, while y differs from x and stays.
    EXPECT_EQ(model.Display_Text(2, 0), QString());
    EXPECT_EQ(model.Display_Text(2, 1), QString());
    EXPECT_EQ(model.Display_Text(2, 2), QStringLiteral("y"));
    EXPECT_EQ(model.Display_Text(3, 1), QStringLiteral("p2"));
    EXPECT_EQ(model.Display_Text(3, 2), QStringLiteral("y"));  // its left neighbour changed
    EXPECT_EQ(model.Display_Text(4, 1), QStringLiteral("p2"));  // so did the client
    // A hidden repeat is still in the model; merging changes Display_Text and not Text.
    EXPECT_EQ(model.Text(2, 0), QStringLiteral("A"));
}

}  // namespace
