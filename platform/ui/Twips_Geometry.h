// A window's place and size in twips, shared by Form and MDIForm.  Left and
// Top place the outer frame; Width and Height are the inner area, so a size
// read and written back (window placement) never creeps by the frame the
// window manager adds.
#pragma once

#include <algorithm>

#include "Twips.h"

namespace ui {

// `Window` is the QWidget-derived class that inherits this.
template <class Window>
class Twips_Geometry {
public:
    int Left() const { return Pixels_To_Twips(Self().pos().x()); }
    void Left(int twips) { Self().move(Twips_To_Pixels(twips), Self().pos().y()); }
    int Top() const { return Pixels_To_Twips(Self().pos().y()); }
    void Top(int twips) { Self().move(Self().pos().x(), Twips_To_Pixels(twips)); }
    int Width() const { return Pixels_To_Twips(Self().width()); }
    void Width(int twips) { Self().resize(std::max(0, Twips_To_Pixels(twips)), Self().height()); }
    int Height() const { return Pixels_To_Twips(Self().height()); }
    void Height(int twips) { Self().resize(Self().width(), std::max(0, Twips_To_Pixels(twips))); }

private:
    Window& Self() { return static_cast<Window&>(*this); }
    const Window& Self() const { return static_cast<const Window&>(*this); }
};

}  // namespace ui
