// The flex grid of the desktop's read-only tables (the timesheet viewer,
// the instant reports' results): a TextMatrix addressed by row and column
// with the fixed rows and columns counted in, Rows and Cols that grow or
// cut the table, fixed rows shown as the heads (merged where asked),
// column widths in twips, cell colours and fonts, and sorting by a
// column's data.  The cursor and its events come from Grid_Events; the
// user types into it only where a window makes it editable.
#pragma once

#include <map>
#include <vector>

#include <QRect>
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

    // A column of check boxes (its texts "1" and "0"; "True"/"False" read
    // alike); one cell of it may show no box (Cell_Type) while the others do.
    void ColCheckBox(int col, bool check_box);
    bool Cell_Checked(int row, int col) const { return Model().Checked(row, col); }
    void Cell_Checked(int row, int col, bool checked) { Model().Checked(row, col, checked); }
    void Cell_Type(int row, int col, Grid_Cell_Type type) { CellValue(row, col, Grid_Model::Cell_Type_Role, static_cast<int>(type)); }

    // Merged heads: adjacent cells of equal text in a merged fixed row.
    void MergeRow(int fixed_row, bool merge) { Model().Merge_Row(fixed_row, merge); }
    bool MergeRow(int fixed_row) const { return Model().Merge_Row(fixed_row); }

    // Orders the rows below the fixed ones by a column.
    void Sort(int col, bool descending = false) { Model().Sort(col, descending); }

    void Redraw(bool redraw) { redraw ? Thaw() : Freeze(); }

    // ---- the editable grid (the list and key windows) ----
    // Lets the user type into the unlocked cells; off by default.  The
    // edit's BeforeColUpdate may refuse (the editor stays open with the
    // text) and AfterColUpdate is the cell-changed notice.
    void Editable(bool editable) { Events().Allow_Update(editable); }
    bool Editable() const { return Events().Allow_Update(); }
    // Opens the editor on the current cell (EditCell).
    void EditCell();
    // A row's own value (RowData) and a value a window keeps with a cell,
    // unseen (CellData).
    QVariant RowData(int row) const { return Model().Row_Value(row, Qt::UserRole); }
    void RowData(int row, const QVariant& value) { Model().Row_Value(row, Qt::UserRole, value); }
    QVariant CellData(int row, int col) const { return CellValue(row, col, Grid_Model::Hidden_Role); }
    void CellData(int row, int col, const QVariant& value) { CellValue(row, col, Grid_Model::Hidden_Role, value); }
    // The control's Tag: a window marks its own cursor moves with it.
    const QString& Tag() const { return tag_; }
    void Tag(const QString& tag) { tag_ = tag; }
    // A data cell's place and size in pixels, in the grid's own
    // coordinates (an editor laid over the cell uses it); empty when the
    // cell is scrolled out of sight.
    QRect Cell_Rect(int row, int col) const;

private:
    QString tag_;
    std::map<int, int> fixed_heights_;  // twips, by fixed row
};

}  // namespace ui
