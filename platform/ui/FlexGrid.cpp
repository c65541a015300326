// The flex grid's members over the model.
#include "FlexGrid.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>

#include "Twips.h"

namespace ui {

// Sets up and sizes a table whose contents live in the model, starting at two rows and two
// columns, one of each fixed, with typing off. Column settings change through the model's
// Edit_Column, while row heights go to the Qt view. Fixed rows are drawn by the horizontal header,
// so their heights are kept apart in fixed_heights_. Sizes are twips for callers and pixels for
// Qt.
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
void FlexGrid::ColFormat(int col, const QString& format) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Format = format; }); }
void FlexGrid::ColDataType(int col, Grid_Data_Type type) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Data_Type = type; }); }

void FlexGrid::AutoSize(int first, int last) {
    // The default last of -1 lands here, so AutoSize(3) sizes column 3 alone.
    if (last < first) last = first;
    // Pixels beyond the text: the cells' own margins and the printout's, so
    // a sized column prints without wrapping too.
    const int padding = 14;
    for (int col = std::max(first, 0); col <= last && col < Cols(); ++col) {
        int widest = 0;
        const QFontMetrics plain(font());
        // A column repeats its texts (names, captions): each is measured once.
        QHash<QString, int> measured;
        for (int row = 0; row < Rows(); ++row) {
            const QString text = Model().Formatted_Text(row, col);
            if (text.isEmpty()) continue;
            // A cell with its own font is measured in that font and left out of the cache, whose
            // widths hold for the grid's font only.
            const QVariant own = Model().Cell_Value(row, col, Qt::FontRole);
            int width = 0;
            if (own.isValid()) {
                width = QFontMetrics(own.value<QFont>()).horizontalAdvance(text);
            } else if (const auto seen = measured.constFind(text); seen != measured.constEnd()) {
                width = *seen;
            } else {
                width = plain.horizontalAdvance(text);
                measured.insert(text, width);
            }
            widest = std::max(widest, width);
        }
        // A widest text of 60 pixels gives 74; a column without texts still gets the 14 of
        // padding.
        ColWidth(col, Pixels_To_Twips(widest + padding));
    }
}

void FlexGrid::ColSort_As(int col, Grid_Sort_As sort_as) { Model().Edit_Column(col, [&](Grid_Column& c) { c.Sort_As = sort_as; }); }

int FlexGrid::RowHeight(int row) const {
    if (row < FixedRows()) {
        const auto found = fixed_heights_.find(row);
        // With no height set, the fixed rows share the header evenly: 60 pixels over 3 rows is 20
        // each.
        return found != fixed_heights_.end() ? found->second : Pixels_To_Twips(horizontalHeader()->height() / FixedRows());
    }
    return Pixels_To_Twips(rowHeight(Model().Qt_Row(row)));
}

void FlexGrid::RowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) return;
    if (row < FixedRows()) {
        fixed_heights_[row] = twips;
        int band = 0;
        // The tallest height set counts for all fixed rows. Entries for rows that are no longer
        // fixed stay in the map but are passed over.
        for (const auto& [fixed, height] : fixed_heights_)
            if (fixed < FixedRows()) band = std::max(band, height);
        // With two fixed rows set to 300 and 450 twips, the header is twice the pixels of 450,
        // while RowHeight still returns 300 for the first.
        horizontalHeader()->setFixedHeight(Twips_To_Pixels(band) * FixedRows());
        return;
    }
    setRowHeight(Model().Qt_Row(row), Twips_To_Pixels(twips));
}

// Hidden columns take no room: widths 1440, 700 (hidden) and 1000 put column 3 at 2440. A col past
// the end gives the full width.
int FlexGrid::ColPos(int col) const {
    int left = 0;
    for (int c = 0; c < col && c < Cols(); ++c)
        if (Model().Column(c).Visible) left += Model().Column(c).Width;
    return left;
}

void FlexGrid::ColCheckBox(int col, bool check_box) {
    Model().Edit_Column(col, [&](Grid_Column& c) { c.Cell_Type = check_box ? Grid_Cell_Type::Check_Box : Grid_Cell_Type::Text; });
}

void FlexGrid::EditCell() { Events().Edit_Current(); }

QRect FlexGrid::Cell_Rect(int row, int col) const {
    // Fixed rows lie in the header and are no cells of the view, so they get an empty rectangle
    // too.
    if (row < FixedRows() || row >= Rows() || col < 0 || col >= Cols()) return {};
    const QRect cell = visualRect(model()->index(Model().Qt_Row(row), col));
    // visualRect counts from the viewport's corner; adding the viewport's position makes it the
    // grid's own coordinates, past the headers.
    return cell.translated(viewport()->pos());
}

void FlexGrid::CellFont(int row, int col, const QFont& font) { CellValue(row, col, Qt::FontRole, font); }

}  // namespace ui
