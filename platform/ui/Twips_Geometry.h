// A window's place and size in twips, shared by Form and MDIForm.  Left and
// Top place the outer frame; Width and Height are the inner area, so a size
// read and written back (window placement) never creeps by the frame the
// window manager adds.  A form shown inside an MDI frame is placed and sized
// through its sub-window, whose layout would otherwise undo a move or
// resize of the form itself; its Left and Top are then within the frame.
#pragma once

#include <algorithm>

#include <QMdiSubWindow>
#include <QWidget>

#include "Twips.h"

namespace ui {

// `Window` is the QWidget-derived class that inherits this.
template <class Window>
class Twips_Geometry {
public:
    int Left() const { return Pixels_To_Twips(Outer().pos().x()); }
    void Left(int twips) { Outer().move(Twips_To_Pixels(twips), Outer().pos().y()); }
    int Top() const { return Pixels_To_Twips(Outer().pos().y()); }
    void Top(int twips) { Outer().move(Outer().pos().x(), Twips_To_Pixels(twips)); }
    int Width() const { return Pixels_To_Twips(Self().width()); }
    void Width(int twips) { Inner_Size(std::max(0, Twips_To_Pixels(twips)), Self().height()); }
    int Height() const { return Pixels_To_Twips(Self().height()); }
    void Height(int twips) { Inner_Size(Self().width(), std::max(0, Twips_To_Pixels(twips))); }

protected:
    // The inner area in pixels; a sub-window grows or shrinks by the same.
    void Inner_Size(int width, int height) {
        if (QMdiSubWindow* sub = Sub_Window()) {
            sub->resize(sub->width() + width - Self().width(), sub->height() + height - Self().height());
            return;
        }
        Self().resize(width, height);
    }
    QMdiSubWindow* Sub_Window() const { return qobject_cast<QMdiSubWindow*>(Self().parentWidget()); }

private:
    QWidget& Outer() const {
        if (QMdiSubWindow* sub = Sub_Window()) return *sub;
        return const_cast<Window&>(Self());
    }
    Window& Self() { return static_cast<Window&>(*this); }
    const Window& Self() const { return static_cast<const Window&>(*this); }
};

}  // namespace ui
