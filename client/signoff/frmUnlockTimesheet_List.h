// The submitted-weeks list that the unlock window and the unlock request
// window share: its three columns with the sort arrows, the column click
// that keeps one direction per column, and the "Status" width that makes
// room for the scroll bar once the list is long.  The rows are the shell's
// (modGeneral::Load_Resource_Timesheets).
#pragma once

#include <array>

namespace ui {
class ImageList;
class ListView;
}  // namespace ui

namespace Unlock_List {

// Directions by column, 0 ascending and 1 descending, all 0 at the start.
using Sort_Flags = std::array<int, 3>;

// "Timesheet Date", "Submit Date" and "Status" (status_width twips), the
// "Ascending" arrow on the first heading and the list kept sorted by it.
void Setup(ui::ListView& list, ui::ImageList& icons, int status_width);

// The arrow leaves the heading it was on; the clicked column's direction
// turns over (the first click sorts descending) and the list is sorted by
// that column's texts.  `column` is 1-based, as the click gives it.
void Column_Click(ui::ListView& list, Sort_Flags& flags, int column);

// The "Status" column: `narrow` twips from `rows_for_scroll_bar` rows on,
// else `wide`.
void Fit_Status_Column(ui::ListView& list, int rows_for_scroll_bar, int narrow, int wide);

}  // namespace Unlock_List
