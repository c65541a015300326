// Twips to pixels and back at the fixed rate of the Linux desktop.
#include "Twips.h"

#include <algorithm>

#include <QWidget>

#include "Form.h"

namespace ui {

int Twips_To_Pixels(int twips) {
    const int half = Twips_Per_Pixel / 2;
    return twips >= 0 ? (twips + half) / Twips_Per_Pixel : -((-twips + half) / Twips_Per_Pixel);
}

int Pixels_To_Twips(int pixels) { return pixels * Twips_Per_Pixel; }

void Place(QWidget& control, int left, int top, int width, int height) {
    // On a form, twips count from the client area, below its menu bar.
    const auto* form = qobject_cast<const Form*>(control.parentWidget());
    const int below = form ? form->Menu_Height() : 0;
    control.setGeometry(Twips_To_Pixels(left), below + Twips_To_Pixels(top), Twips_To_Pixels(std::max(0, width)),
                        Twips_To_Pixels(std::max(0, height)));
}

}  // namespace ui
