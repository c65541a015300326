// VB's Screen object: the mouse pointer the whole program shows (the
// hourglass during long operations) and the screen's size in twips.
#pragma once

namespace ui {

inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;

class Screen {
public:
    // vbDefault, vbArrow or vbHourglass; setting vbDefault drops the
    // program's pointer, whatever was set before.
    static int MousePointer();
    static void MousePointer(int pointer);

    // The primary screen's available size, in twips.
    static int Width();
    static int Height();
    static int TwipsPerPixelX();
    static int TwipsPerPixelY();
};

// The hourglass for as long as it lives, then the default pointer, however
// the work in between ends.
class Hourglass {
public:
    Hourglass() { Screen::MousePointer(vbHourglass); }
    ~Hourglass() { Screen::MousePointer(vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace ui
