// The data grid's members over the model and the state machine.
#include "DataGrid.h"

namespace ui {

// Passes column, cell and cursor calls on to the model, which holds columns, rows and texts, and
// to Events(), which holds the current row and column and the editor. A Column_Ref keeps only the
// grid and a column position, so each getter reads the model afresh and each setter goes through
// Edit. Cursor moves end in Row(int), whose result they return.
DataGrid::DataGrid(QWidget* parent) : Grid_View(parent) {}

// ---- columns ----

DataGrid::Column_Ref DataGrid::Columns(int index) {
    // The result is dropped: the call is here so that a bad index fails now and not at the first
    // use of the reference.
    Model().Column(index);  // raises outside
    return Column_Ref(*this, index);
}

DataGrid::Column_Ref DataGrid::Columns(const QString& name) { return Column_Ref(*this, Model().Column_Index_Or_Raise(name)); }

int DataGrid::Add_Column(const QString& name, const QString& caption, int width_twips) {
    Grid_Column column = Grid_Column::Named(name, width_twips);
    column.Caption = caption;
    return Model().Add_Column(column);
}

// A Column_Ref taken earlier keeps its number, so one at or after the insertion point then means a
// different column.
void DataGrid::Insert_Column(int index, const QString& name, const QString& caption, int width_twips) {
    Grid_Column column = Grid_Column::Named(name, width_twips);
    column.Caption = caption;
    Model().Insert_Column(index, column);
}

const QString& DataGrid::Column_Ref::Name() const { return grid_.Model().Column(index_).Name; }
QString DataGrid::Column_Ref::Caption() const { return grid_.Model().Column(index_).Caption; }
void DataGrid::Column_Ref::Caption(const QString& caption) { Edit([&](Grid_Column& c) { c.Caption = caption; }); }
int DataGrid::Column_Ref::Width() const { return grid_.Model().Column(index_).Width; }
void DataGrid::Column_Ref::Width(int twips) { Edit([&](Grid_Column& c) { c.Width = twips; }); }
bool DataGrid::Column_Ref::Visible() const { return grid_.Model().Column(index_).Visible; }
void DataGrid::Column_Ref::Visible(bool visible) { Edit([&](Grid_Column& c) { c.Visible = visible; }); }
bool DataGrid::Column_Ref::Locked() const { return grid_.Model().Column(index_).Locked; }
void DataGrid::Column_Ref::Locked(bool locked) { Edit([&](Grid_Column& c) { c.Locked = locked; }); }
int DataGrid::Column_Ref::Alignment() const { return grid_.Model().Column(index_).Alignment; }
void DataGrid::Column_Ref::Alignment(int alignment) { Edit([&](Grid_Column& c) { c.Alignment = alignment; }); }
void DataGrid::Column_Ref::Cell_Type(Grid_Cell_Type type) { Edit([&](Grid_Column& c) { c.Cell_Type = type; }); }
void DataGrid::Column_Ref::Field_Len(int length) { Edit([&](Grid_Column& c) { c.Field_Len = length; }); }

QString DataGrid::Column_Ref::Text() const {
    const int row = grid_.Row();
    if (row < 0) return {};
    // The current column is read through Events(), because the model may not yet hold what is
    // being typed.
    if (grid_.Col() == index_) return grid_.Events().Text();
    return grid_.Model().Text(row, index_);
}

void DataGrid::Column_Ref::Text(const QString& text) {
    const int row = grid_.Row();
    if (row < 0) return;
    // Only the cell under edit takes the text through the editor. While column 2 is edited,
    // setting column 3 writes straight to the model.
    if (grid_.Col() == index_ && grid_.Events().Editing()) grid_.Events().Text(text);
    else grid_.Model().Text(row, index_, text);
}

// Reads the model even for the row being edited, so text still in the editor does not show. An
// unknown bookmark gives an empty string.
QString DataGrid::Column_Ref::CellText(long bookmark) const {
    const int row = grid_.Model().Row_Of(bookmark);
    return row < 0 ? QString() : grid_.Model().Text(row, index_);
}

QVariant DataGrid::Column_Ref::Cell_Value(int role) const {
    const int row = grid_.Row();
    return row < 0 ? QVariant() : grid_.Model().Cell_Value(row, index_, role);
}

void DataGrid::Column_Ref::Cell_Value(const QVariant& value, int role) {
    const int row = grid_.Row();
    if (row >= 0) grid_.Model().Cell_Value(row, index_, role, value);
}

QVariant DataGrid::Column_Ref::Cell_Value(long bookmark, int role) const {
    const int row = grid_.Model().Row_Of(bookmark);
    return row < 0 ? QVariant() : grid_.Model().Cell_Value(row, index_, role);
}

// ---- the cursor ----

long DataGrid::Bookmark() const { return Row() < 0 ? 0 : Model().Bookmark(Row()); }

// An unknown bookmark returns false and leaves the cursor where it was.
bool DataGrid::Bookmark(long bookmark) {
    const int row = Model().Row_Of(bookmark);
    return row >= 0 && Row(row);
}

bool DataGrid::MoveFirst() { return Rows() > 0 && Row(0); }
bool DataGrid::MoveLast() { return Rows() > 0 && Row(Rows() - 1); }
// With 5 rows, row 3 moves to 4, and row 4 returns false. The first test keeps a grid without a
// current row from moving to row 0.
bool DataGrid::MoveNext() { return Row() >= 0 && Row() + 1 < Rows() && Row(Row() + 1); }
bool DataGrid::MovePrevious() { return Row() > 0 && Row(Row() - 1); }

}  // namespace ui
