// The week grid's keyboard: which keys a cell takes and where the cursor
// goes, as the timesheet has always worked.  Home and End do nothing; a
// read-only window takes no key; F2 acts as Delete; Enter stays in a day
// column and moves right from a text column; Left and Right commit and
// step within the day columns (while typing, only from the text's edges);
// characters are refused on a locked week or a blank line, and a day
// column takes only what a time can hold.  It works on the grid's event
// state machine alone, so it runs with or without a window.
#pragma once

#include <cstdint>
#include <functional>

#include "TS_Week.h"

namespace ui {
class Grid_Events;
}

class TS_Grid_Keys {
public:
    struct Hooks {
        std::function<bool()> Read_Only;
        std::function<bool()> Lines_Locked;
        // After Tab and Enter: the notes box follows the cell.
        std::function<void()> Update_Display_Notes;
    };

    TS_Grid_Keys(ui::Grid_Events& events, Hooks hooks) : events_(events), hooks_(std::move(hooks)) {}

    void Layout(const TS_Week::Layout& layout) { layout_ = layout; }

    // ssdTimesheet_KeyDown and ssdTimesheet_KeyPress.
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyPress(std::int16_t& KeyAscii);

    // True from the first key typed in a cell until the keyboard moves on.
    bool Typing() const { return typing_; }

private:
    void Commit();
    // Moves to `col` on the current row when it is shown.
    void Go_To(int col);
    bool Project_Blank() const;

    ui::Grid_Events& events_;
    Hooks hooks_;
    TS_Week::Layout layout_;
    bool typing_ = false;
};
