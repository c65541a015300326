// The data grid of the desktop's windows (the timesheet's week grid, the
// permission grids): named columns, rows added from field lists, bookmarks,
// a current row and column, editing through the one editor, and the
// events of Grid_Events (KeyDown, KeyPress, Change, BeforeColUpdate,
// AfterColUpdate, AfterUpdate, RowColChange, Click, DblClick, HeadClick),
// which a window connects on Events().  Rows and columns count from 0.
#pragma once

#include <functional>
#include <vector>

#include <QStringList>

#include "Grid_View.h"

namespace ui {

class DataGrid : public Grid_View {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);

    // One column, by index or by name (without regard to case; an unknown
    // name raises 35601): its description, and its cell on the current row
    // or on a bookmarked one.
    class Column_Ref {
    public:
        int Index() const { return index_; }
        const QString& Name() const;
        QString Caption() const;
        void Caption(const QString& caption);
        int Width() const;  // twips
        void Width(int twips);
        bool Visible() const;
        void Visible(bool visible);
        bool Locked() const;
        void Locked(bool locked);
        int Alignment() const;
        void Alignment(int alignment);
        void Cell_Type(Grid_Cell_Type type);
        void Field_Len(int length);

        // The current row's cell (the editor's text while it is edited).
        QString Text() const;
        void Text(const QString& text);
        QString Value() const { return Text(); }
        QString CellText(long bookmark) const;
        // A value kept beside the current row's cell, or a bookmarked one's.
        QVariant Cell_Value(int role = Grid_Model::Hidden_Role) const;
        void Cell_Value(const QVariant& value, int role = Grid_Model::Hidden_Role);
        QVariant Cell_Value(long bookmark, int role) const;

    private:
        friend class DataGrid;
        Column_Ref(DataGrid& grid, int index) : grid_(grid), index_(index) {}
        void Edit(const std::function<void(Grid_Column&)>& change) { grid_.Model().Edit_Column(index_, change); }
        DataGrid& grid_;
        int index_;
    };

    Column_Ref Columns(int index);
    Column_Ref Columns(const QString& name);
    int Cols() const { return Model().Cols(); }
    int Add_Column(const QString& name, const QString& caption, int width_twips = 1440);
    // Inserts before `index`; the cells' texts and values move along.
    void Insert_Column(int index, const QString& name, const QString& caption, int width_twips = 1440);

    // ---- rows ----
    int Rows() const { return Model().Rows(); }
    int AddItem(const QStringList& fields, int at = -1) { return Model().Add_Row(fields, at); }
    void Add_Rows(const std::vector<QStringList>& rows) { Model().Add_Rows(rows); }
    void RemoveItem(int row) { Model().Remove_Row(row); }
    void RemoveAll() { Model().Remove_All(); }

    // ---- the cursor ----
    int Row() const { return Events().Row(); }
    bool Row(int row) { return Events().Move_To(row, Col() < 0 ? 0 : Col()); }
    int Col() const { return Events().Col(); }
    bool Col(int col) { return Events().Move_To(Row() < 0 ? 0 : Row(), col); }
    long Bookmark() const;  // the current row's; 0 with none
    bool Bookmark(long bookmark);
    long RowBookmark(int row) const { return Model().Bookmark(row); }
    bool MoveFirst();
    bool MoveLast();
    bool MoveNext();
    bool MovePrevious();
    QString Text() const { return Events().Text(); }
    void Text(const QString& text) { Events().Text(text); }
    bool Update() { return Events().Update(); }

    bool AllowUpdate() const { return Events().Allow_Update(); }
    void AllowUpdate(bool allow) { Events().Allow_Update(allow); }
    // False stops drawing while a window rebuilds the rows.
    void Redraw(bool redraw) { redraw ? Thaw() : Freeze(); }
};

}  // namespace ui
