// A list view printed as a table on the default printer, without a dialog:
// the title centred and underlined, a raised header row, outlined cells
// whose texts end in "..." where they would overrun, page breaks and
// "Page n" at the foot.  The page is laid out in the printer's twips, a
// "pixel" being 15 twips; the layout is separate from the printing, so it
// can be checked without a printer.
#pragma once

#include <string>

#include <QPointF>
#include <QSizeF>
#include <QString>

#include "reports/Page_Set.h"

namespace ui {
class ListItems;
class ListView;
}  // namespace ui

namespace List_Print {

inline constexpr int kPixel = 15;           // twips
inline constexpr int kRow_Height = 17 * kPixel;
inline constexpr double kPrinter_Font_Points = 10;
inline constexpr double kTitle_Font_Points = 12;

// The pages of the list on a printable area of `printable` twips whose top
// left corner stands at `origin` on the paper.
reports::Page_Set Lay_Out(const ui::ListItems& items, const QString& title, QSizeF printable, QPointF origin = {});

// Prints the list; false, after the error window (with `place` added to the
// source), when it could not be printed, such as with no printer installed.
bool PrintListView(ui::ListView& list, const QString& title, const std::string& place);

}  // namespace List_Print
