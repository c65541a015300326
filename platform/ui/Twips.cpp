// Twips to pixels and back at the fixed rate of the Linux desktop.
#include "Twips.h"

namespace ui {

int Twips_To_Pixels(int twips) {
    const int half = Twips_Per_Pixel / 2;
    return twips >= 0 ? (twips + half) / Twips_Per_Pixel : -((-twips + half) / Twips_Per_Pixel);
}

int Pixels_To_Twips(int pixels) { return pixels * Twips_Per_Pixel; }

}  // namespace ui
