// The level grids of the form permissions window: one row per permission
// key, one check-box column per level, exactly one of them ticked.  Code
// shows a level with Show_Level; the user's tick goes through User_Tick,
// which keeps the rule that a level is replaced by ticking another, never
// removed.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace ui {
class Grid_Model;
}

namespace Permission_Levels {

// The level columns of a grid: (column, level) pairs, left to right.
using Level_Columns = std::vector<std::pair<int, long>>;

// The caption text of a level: "No Access", "Read Only Access", "Read Write Access".
QString Level_Text(long level);

// Ticks the level's column and clears the others; a level that has no
// column in the grid leaves every box clear.
void Show_Level(ui::Grid_Model& grid, int row, const Level_Columns& columns, long level);

// The row's ticked level, or none when no box is ticked.
std::optional<long> Shown_Level(const ui::Grid_Model& grid, int row, const Level_Columns& columns);

// After the user toggled (row, col): a box the user cleared is ticked again
// and nothing changes (none); a box ticked becomes the row's only tick and
// its level is returned.  Any other column answers none.
std::optional<long> User_Tick(ui::Grid_Model& grid, int row, int col, const Level_Columns& columns);

}  // namespace Permission_Levels
