// Twips to pixels and back at the fixed rate of the Linux desktop.
#include "Twips.h"

#include <algorithm>

#include <QWidget>

namespace ui {

int Twips_To_Pixels(int twips) {
    const int half = Twips_Per_Pixel / 2;
    return twips >= 0 ? (twips + half) / Twips_Per_Pixel : -((-twips + half) / Twips_Per_Pixel);
}

int Pixels_To_Twips(int pixels) { return pixels * Twips_Per_Pixel; }

void Place(QWidget& control, int left, int top, int width, int height) {
    control.setGeometry(Twips_To_Pixels(left), Twips_To_Pixels(top), Twips_To_Pixels(std::max(0, width)),
                        Twips_To_Pixels(std::max(0, height)));
}

}  // namespace ui
