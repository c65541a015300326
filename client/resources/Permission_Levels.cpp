/*
 * Translates between a permission level and the row of check boxes that shows it. Show_Level
 * writes a row, Shown_Level reads it back, and User_Tick settles a row after a click by calling
 * Show_Level for the newly ticked level.
 */
#include "Permission_Levels.h"

#include "ui/Grid_Model.h"

namespace Permission_Levels {

QString Level_Text(long level) {
    switch (level) {
        case 1: return QStringLiteral("Read Only Access");
        case 2: return QStringLiteral("Read Write Access");
        default: return QStringLiteral("No Access");
    }
}

void Show_Level(ui::Grid_Model& grid, int row, const Level_Columns& columns, long level) {
    for (const auto& [col, col_level] : columns) grid.Checked(row, col, col_level == level);
}

std::optional<long> Shown_Level(const ui::Grid_Model& grid, int row, const Level_Columns& columns) {
    for (const auto& [col, level] : columns)
        if (grid.Checked(row, col)) return level;
    return std::nullopt;
}

std::optional<long> User_Tick(ui::Grid_Model& grid, int row, int col, const Level_Columns& columns) {
    for (const auto& [level_col, level] : columns) {
        if (level_col != col) continue;
        // The grid has already toggled the box, so a clear box here means the user removed the
        // current level; it is ticked again.
        if (!grid.Checked(row, col)) {
            grid.Checked(row, col, true);
            return std::nullopt;
        }
        Show_Level(grid, row, columns, level);
        return level;
    }
    return std::nullopt;
}

}  // namespace Permission_Levels
