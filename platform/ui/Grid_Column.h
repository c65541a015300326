// A grid column described as data: its name (matched without regard to
// case), caption, width in twips, whether it is shown, locked against
// typing or centred, what its cells are (text, check box, read-only), the
// longest text a user may type, how its texts sort, and its colours and
// font.  The data grid and the flex grid both read their columns from here.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

namespace ui {

enum class Grid_Cell_Type {
    Text,       // typed into, unless the column is locked
    Check_Box,  // ticked with the mouse or the space bar; its text is "1" or "0"
    Read_Only,  // shown only; the cursor may stand on it
};

// How a column's texts compare when its cells carry no sort value.
enum class Grid_Sort_As { Text, Number, Date };

// How a column's texts are read when it has a display format: as numbers
// (the default), as money (rounded to four places first), or as text that
// is shown as it stands.
enum class Grid_Data_Type { Default, Currency, Text };

inline constexpr int grdAlignLeft = 0;
inline constexpr int grdAlignRight = 1;
inline constexpr int grdAlignCentre = 2;

struct Grid_Column {
    QString Name;
    QString Caption;
    int Width = 1440;  // twips
    bool Visible = true;
    bool Locked = false;
    int Alignment = grdAlignLeft;
    Grid_Cell_Type Cell_Type = Grid_Cell_Type::Text;
    int Field_Len = 0;  // characters a user may type; 0 no limit
    Grid_Sort_As Sort_As = Grid_Sort_As::Text;
    QColor Back_Color;  // invalid: the grid's own
    QColor Fore_Color;
    QVariant Font;      // a QFont, or invalid for the grid's own
    // A display pattern of vb::Format ("#,###.00", "#") for numeric texts;
    // the cell keeps its text, only what is shown is formatted.
    QString Format;
    Grid_Data_Type Data_Type = Grid_Data_Type::Default;

    // A column named and captioned alike, the usual case.
    static Grid_Column Named(const QString& name, int width = 1440) {
        Grid_Column column;
        column.Name = name;
        column.Caption = name;
        column.Width = width;
        return column;
    }
};

}  // namespace ui
