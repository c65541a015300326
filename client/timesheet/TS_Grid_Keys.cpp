// The week grid's key table.
#include "TS_Grid_Keys.h"

#include <algorithm>

#include "modGeneral.h"
#include "ui/Grid_Events.h"
#include "ui/Grid_Model.h"
#include "ui/Key_Codes.h"

using namespace ui;

void TS_Grid_Keys::Commit() { events_.Update(); }

void TS_Grid_Keys::Go_To(int col) {
    // Callers may pass a column that is out of range or hidden; the cursor then stays where it is.
    if (events_.Row() < 0 || col < 0 || col >= events_.Model().Cols()) return;
    if (!events_.Model().Column(col).Visible) return;
    events_.Move_To(events_.Row(), col);
}

bool TS_Grid_Keys::Project_Blank() const {
    const Grid_Model& grid = events_.Model();
    const int project = grid.Column_Index(QStringLiteral("Project"));
    // With no current row or no Project column the line counts as blank, so KeyPress refuses the
    // character.
    return events_.Row() < 0 || project < 0 || grid.Text(events_.Row(), project).trimmed().isEmpty();
}

void TS_Grid_Keys::KeyDown(std::int16_t& KeyCode, std::int16_t Shift) {
    (void)Shift;
    // A zero key code is how the caller learns that the key is used up. This test precedes every
    // Commit, so a read-only window commits nothing from here. A hook that is not set counts as
    // false.
    if (KeyCode == vbKeyHome || KeyCode == vbKeyEnd || (hooks_.Read_Only && hooks_.Read_Only())) {
        KeyCode = 0;
        return;
    }
    // The caller's own variable is changed, so it goes on with Delete. In the switch this falls to
    // the default case and counts as typing.
    if (KeyCode == vbKeyF2) KeyCode = vbKeyDelete;

    const int col = events_.Col();
    const bool text_column = col >= 0 && col < layout_.First_Day_Col;
    switch (KeyCode) {
        case vbKeyTab:
            // Written here; the grid's own Tab then moves on.
            Commit();
            typing_ = false;
            if (hooks_.Update_Display_Notes) hooks_.Update_Display_Notes();
            return;
        case vbKeyReturn:
            Commit();
            if (text_column) Go_To(std::min(col + 1, layout_.Last_Day_Col));
            typing_ = false;
            KeyCode = 0;
            if (hooks_.Update_Display_Notes) hooks_.Update_Display_Notes();
            return;
        case vbKeyUp:
        case vbKeyDown:
            typing_ = false;
            return;  // the grid moves one row, same column
        case vbKeyLeft:
        case vbKeyRight: {
            const bool left = KeyCode == vbKeyLeft;
            if (typing_ && events_.Editing()) {
                const int caret = events_.SelStart();
                // With "12" in the cell, Left leaves it only from caret 0 and Right only from
                // caret 2; at 1 the caret just moves.
                const bool at_edge = left ? caret == 0 : caret >= events_.Text().size();
                if (!at_edge) return;  // the caret moves in the text
            }
            Commit();
            if (events_.Col() < 0) {
                Go_To(layout_.First_Day_Col);
            } else if (left) {
                // If the first day column is 5, Left from 5 aims at 4. When 4 is hidden, the loop
                // below steps back up to 5 and the cursor stays.
                int target = std::max(events_.Col() - 1, layout_.First_Day_Col - 1);
                while (target < events_.Col() && !events_.Model().Column(target).Visible) ++target;
                Go_To(target);
            } else {
                Go_To(std::min(events_.Col() + 1, layout_.Last_Day_Col));
            }
            typing_ = false;
            KeyCode = 0;
            return;
        }
        default:
            // From here on, Left and Right move the caret inside the text before they leave the
            // cell.
            typing_ = true;
            return;
    }
}

void TS_Grid_Keys::KeyPress(std::int16_t& KeyAscii) {
    if ((hooks_.Read_Only && hooks_.Read_Only()) || (hooks_.Lines_Locked && hooks_.Lines_Locked()) || Project_Blank()) {
        KeyAscii = 0;
        return;
    }
    // Text columns take the character as it is. In a day column it is judged together with the
    // text already typed, and the result replaces it.
    if (events_.Col() >= layout_.First_Day_Col)
        KeyAscii = static_cast<std::int16_t>(modGeneral::Time_KeyPress(KeyAscii, events_.Text().toStdString()));
}
