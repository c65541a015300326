// Twips, the unit the desktop's forms were laid out in, and screen pixels.
// Positions and sizes given in twips convert at a fixed 15 twips per pixel,
// so a layout keeps its proportions whatever the screen's resolution.
#pragma once

class QWidget;

namespace ui {

inline constexpr int Twips_Per_Pixel = 15;

// Nearest pixel; halves round away from zero so +/- sizes stay symmetric.
int Twips_To_Pixels(int twips);
int Pixels_To_Twips(int pixels);

// Places a control inside its parent, in twips; a negative size counts as 0.
// On a form the top counts from the client area, below the menu bar.
void Place(QWidget& control, int left, int top, int width, int height);

}  // namespace ui
