// The flex grid of the desktop's read-only tables (the timesheet viewer,
// the instant reports' results): a TextMatrix addressed by row and column
// with the fixed rows and columns counted in, Rows and Cols that grow or
// cut the table, fixed rows shown as the heads (merged where asked),
// column widths in twips, cell colours and fonts, and sorting by a
// column's data.  The cursor and its events come from Grid_Events; the
// user cannot type into it.
#pragma once

#include <map>
#include <vector>

#include <QStringList>

#include "Grid_View.h"

namespace ui {

class FlexGrid : public Grid_View {
    Q_OBJECT

public:
    // Two rows and two columns, one of each fixed, as the desktop's own.
    explicit FlexGrid(QWidget* parent = nullptr);

    int Rows() const { return Model().Rows(); }
    void Rows(int count) { Model().Set_Rows(count); }
    int Cols() const { return Model().Cols(); }
    void Cols(int count) { Model().Set_Cols(count); }
    int FixedRows() const { return Model().Fixed_Rows(); }
    void FixedRows(int count) { Model().Fixed_Rows(count); }
    int FixedCols() const { return Model().Fixed_Cols(); }
    void FixedCols(int count) { Model().Fixed_Cols(count); }

    QString TextMatrix(int row, int col) const { return Model().Text(row, col); }
    void TextMatrix(int row, int col, const QString& text) { Model().Text(row, col, text); }
    // Adds a row of fields at the end (or before `at`).
    int AddItem(const QStringList& fields, int at = -1) { return Model().Add_Row(fields, at); }
    // Every row below the fixed ones goes.
    void Clear_Rows() { Model().Remove_All(); }

    int Row() const { return Events().Row(); }
    bool Row(int row) { return Events().Move_To(row, Col() < 0 ? FixedCols() : Col()); }
    int Col() const { return Events().Col(); }
    bool Col(int col) { return Events().Move_To(Row() < 0 ? FixedRows() : Row(), col); }
    QString Text() const { return Events().Text(); }
    void Text(const QString& text) { Events().Text(text); }

    // A row's height in twips: a fixed row's sets the heads' band (the
    // bands share the heads' height), a data row's its own line.
    int RowHeight(int row) const;
    void RowHeight(int row, int twips);
    // The left edge of a column in twips from the grid's first column.
    int ColPos(int col) const;

    int ColWidth(int col) const { return Model().Column(col).Width; }
    void ColWidth(int col, int twips);
    void ColAlignment(int col, int alignment);
    void ColHidden(int col, bool hidden);
    void ColSort_As(int col, Grid_Sort_As sort_as);
    // A column's display format (vb::Format's patterns) and how its texts
    // are read for it.
    QString ColFormat(int col) const { return Model().Column(col).Format; }
    void ColFormat(int col, const QString& format);
    Grid_Data_Type ColDataType(int col) const { return Model().Column(col).Data_Type; }
    void ColDataType(int col, Grid_Data_Type type);
    bool ColHidden(int col) const { return !Model().Column(col).Visible; }
    // What the cell shows: formatted, blank where merged with the cell above.
    QString TextDisplay(int row, int col) const { return Model().Display_Text(row, col); }
    // Columns first..last as wide as their widest formatted text (heads
    // included; merging does not count, as the desktop's grid sizes).
    void AutoSize(int first, int last = -1);

    // The grid from a table: row 0 the heads, then the rows, in one reset.
    void Load_Table(const QStringList& heads, std::vector<QStringList> rows) { Model().Load(heads, std::move(rows)); }

    // Restricted merging over all columns (see Grid_Model::Merge_Restricted).
    void MergeCells_Restricted(bool merge) { Model().Merge_Restricted(merge); }
    // A cell's thin black borders (Grid_Model::Border_Left | ...).
    void CellBorder(int row, int col, int borders) { CellValue(row, col, Grid_Model::Border_Role, borders); }

    QVariant CellValue(int row, int col, int role) const { return Model().Cell_Value(row, col, role); }
    void CellValue(int row, int col, int role, const QVariant& value) { Model().Cell_Value(row, col, role, value); }
    void CellBackColor(int row, int col, const QColor& colour) { CellValue(row, col, Qt::BackgroundRole, colour); }
    void CellForeColor(int row, int col, const QColor& colour) { CellValue(row, col, Qt::ForegroundRole, colour); }
    void CellFont(int row, int col, const QFont& font);

    // Merged heads: adjacent cells of equal text in a merged fixed row.
    void MergeRow(int fixed_row, bool merge) { Model().Merge_Row(fixed_row, merge); }
    bool MergeRow(int fixed_row) const { return Model().Merge_Row(fixed_row); }

    // Orders the rows below the fixed ones by a column.
    void Sort(int col, bool descending = false) { Model().Sort(col, descending); }

    void Redraw(bool redraw) { redraw ? Thaw() : Freeze(); }

private:
    std::map<int, int> fixed_heights_;  // twips, by fixed row
};

}  // namespace ui
