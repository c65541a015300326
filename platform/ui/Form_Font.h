// The one font every window, control, grid and heading is drawn in.  The
// forms were laid out in twips for the desktop's 8-point dialog font, so the
// layout only holds its texts when every widget uses a font of that size,
// whatever font the user's own desktop gives Qt.
#pragma once

#include <QFont>

namespace ui {

// The form font's size in logical pixels: 8.25 points at 96 dots an inch.
// Counted in pixels, not points, so it scales with the twips (which map to
// logical pixels) and not with a desktop's own idea of its resolution.
inline constexpr int Form_Font_Pixels = 11;

// Liberation Sans (metric-compatible with Arial) at Form_Font_Pixels.
QFont Form_Font();

// Makes the form font the application's, for every widget class (a desktop
// theme may have given menus, headings or buttons fonts of their own), and
// lets a window that names the designs' "MS Sans Serif" get the same face.
// Runs by itself when the application object is made; forms call it again
// once, after the theme has spoken.
void Use_Form_Font();

// A bigger or smaller cut of the form font (titles of the about and splash
// windows): `pixels` more (or fewer) pixels than the form font.
QFont Form_Font_Scaled(int pixels, bool bold);

}  // namespace ui
