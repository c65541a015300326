// The one grid model behind every data grid and flex grid: columns as data,
// rows of cells with stable ids (the bookmarks), fixed rows and columns for
// the flex-grid windows, and per-cell values under model roles, so a value
// kept beside a cell (the timesheet's charges and notes) travels with it
// when rows are sorted or columns inserted, and no second hidden grid is
// needed.  Row and column numbers here count every row, fixed ones
// included; Qt's rows are the rows below the fixed ones.
#pragma once

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "Grid_Column.h"

namespace ui {

class Grid_Model : public QAbstractTableModel {
    Q_OBJECT

public:
    // Roles a window reads and writes per cell.  Hidden_Role is the value
    // kept beside a cell; Sort_Role the value its column sorts by; a window
    // may use any role from Window_Role on for values of its own.
    static constexpr int Hidden_Role = Qt::UserRole + 1;
    static constexpr int Sort_Role = Qt::UserRole + 2;
    static constexpr int Cell_Type_Role = Qt::UserRole + 3;  // a Grid_Cell_Type as int, for one cell
    static constexpr int Window_Role = Qt::UserRole + 16;
    // A cell's drawn borders (Border_Left | Border_Top | ...); the print
    // job reads the same role, so the printout draws what the screen does.
    static constexpr int Border_Role = Qt::UserRole + 0x4B0;
    static constexpr int Border_Left = 1, Border_Top = 2, Border_Right = 4, Border_Bottom = 8;

    explicit Grid_Model(QObject* parent = nullptr);
    ~Grid_Model() override;

    // ---- columns ----
    int Cols() const { return static_cast<int>(columns_.size()); }
    int Add_Column(const Grid_Column& column);  // returns its index
    // Inserts before `index` (Cols() appends); every row's cells, with their
    // values, move along.
    void Insert_Column(int index, const Grid_Column& column);
    void Remove_Column(int index);
    const Grid_Column& Column(int index) const;  // 35600 outside
    void Column(int index, const Grid_Column& column);
    // Changes one column's description in place.
    void Edit_Column(int index, const std::function<void(Grid_Column&)>& change);
    // The index of the column so named, without regard to case; -1 if none.
    int Column_Index(const QString& name) const;
    int Column_Index_Or_Raise(const QString& name) const;  // 35601 when none
    // The flex grid's Cols: columns added or dropped at the end.
    void Set_Cols(int count);

    // ---- rows ----
    int Rows() const { return static_cast<int>(rows_.size()); }
    int Fixed_Rows() const { return fixed_rows_; }
    void Fixed_Rows(int count);
    int Fixed_Cols() const { return fixed_cols_; }
    void Fixed_Cols(int count);
    // Adds a row from its fields, one per column in order (fewer leave the
    // rest empty, more are dropped), before `at` (-1: at the end).
    int Add_Row(const QStringList& fields, int at = -1);
    // Many rows at the end, with one notice to the views.
    void Add_Rows(const std::vector<QStringList>& rows);
    // The whole table at once (the flex grid's load from a recordset): the
    // first fixed row takes the heads, the rows follow; one model reset.
    void Load(const QStringList& heads, std::vector<QStringList> rows);
    void Remove_Row(int row);
    // Every row below the fixed ones.
    void Remove_All();
    // The flex grid's Rows: blank rows added or rows dropped at the end.
    void Set_Rows(int count);

    // A row's id: given when the row is added, never reused, unchanged by
    // sorting, inserting or removing other rows.
    long Bookmark(int row) const;
    int Row_Of(long bookmark) const;  // -1 when no row has it

    // ---- cells ----
    QString Text(int row, int col) const;
    void Text(int row, int col, const QString& text);
    bool Checked(int row, int col) const;
    void Checked(int row, int col, bool checked);
    QVariant Cell_Value(int row, int col, int role) const;
    void Cell_Value(int row, int col, int role, const QVariant& value);
    // A role for a whole row (a colour, a font); a cell's own value wins.
    QVariant Row_Value(int row, int role) const;
    void Row_Value(int row, int role, const QVariant& value);
    Grid_Cell_Type Cell_Type(int row, int col) const;
    // The user may change the cell: a shown, unlocked text or check-box
    // cell below the fixed rows and right of the fixed columns.
    bool Editable(int row, int col) const;
    // The two background colours rows take in turn (invalid: none).
    void Row_Colours(const QColor& first, const QColor& second);

    // ---- fixed rows: merging and sorting ----
    // Adjacent fixed cells of a merged fixed row with equal texts show as
    // one header cell.
    bool Merge_Row(int fixed_row) const;
    void Merge_Row(int fixed_row, bool merge);
    // Restricted merging of the rows below the fixed ones: a cell equal to
    // the one above shows as part of it when the cells to its left do so
    // too.  Only what is shown changes; every cell keeps its text.
    bool Merge_Restricted() const { return merge_restricted_; }
    void Merge_Restricted(bool merge);
    bool Merged_With_Above(int row, int col) const;
    // What a cell shows: its text through its column's display format, and
    // nothing where it merges with the cell above.
    QString Display_Text(int row, int col) const;
    // The text through the column's format alone.
    QString Formatted_Text(int row, int col) const;
    // The rows below the fixed ones, in the order of a column's sort values,
    // or of its texts as its Sort_As says; equal rows keep their order.
    void Sort(int col, bool descending = false);

    int Qt_Row(int row) const { return row - fixed_rows_; }
    int Grid_Row(int qt_row) const { return qt_row + fixed_rows_; }

    // ---- Qt's model ----
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A column's description changed, or columns came or went.
    void Columns_Changed();

private:
    using Roles = std::vector<std::pair<int, QVariant>>;
    struct Cell {
        QString text;
        Roles roles;
    };
    struct Row {
        long id = 0;
        std::vector<Cell> cells;
        Roles roles;
    };

    static const QVariant* Find_Role(const Roles& roles, int role);
    static void Set_Role(Roles& roles, int role, const QVariant& value);
    const Cell* Cell_At(int row, int col) const;
    Cell& Cell_For(int row, int col);
    Row Make_Row(const QStringList& fields);
    QVariant Style(int row, int col, int role) const;
    QVariant Sort_Key(int row, int col) const;
    void Check_Row(int row) const;
    void Check_Col(int col) const;
    void Cell_Changed(int row, int col);
    [[noreturn]] void Fail(long number) const;

    std::vector<Grid_Column> columns_;
    std::vector<Row> rows_;
    std::vector<bool> merged_rows_;
    int fixed_rows_ = 0;
    int fixed_cols_ = 0;
    long next_id_ = 1;
    bool merge_restricted_ = false;
    QColor row_colours_[2];
    mutable std::unordered_map<long, int> row_of_;
    mutable bool bookmarks_dirty_ = false;
};

}  // namespace ui
