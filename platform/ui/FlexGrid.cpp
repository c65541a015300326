// The flex grid's members over the model.
#include "FlexGrid.h"

#include <QFont>

namespace ui {

FlexGrid::FlexGrid(QWidget* parent) : Grid_View(parent) {
    Events().Allow_Update(false);
    Model().Set_Cols(2);
    Model().Fixed_Rows(1);
    Model().Set_Rows(2);
    Model().Fixed_Cols(1);
}

void FlexGrid::ColWidth(int col, int twips) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Width = twips; }); }
void FlexGrid::ColAlignment(int col, int alignment) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Alignment = alignment; }); }
void FlexGrid::ColHidden(int col, bool hidden) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Visible = !hidden; }); }
void FlexGrid::ColSort_As(int col, Grid_Sort_As sort_as) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Sort_As = sort_as; }); }

void FlexGrid::ColCheckBox(int col, bool check_box) {
    Model().Edit_Column(col, [&](Grid_Column& c) { c.Cell_Type = check_box ? Grid_Cell_Type::Check_Box : Grid_Cell_Type::Text; });
}

void FlexGrid::CellFont(int row, int col, const QFont& font) { CellValue(row, col, Qt::FontRole, font); }

}  // namespace ui
