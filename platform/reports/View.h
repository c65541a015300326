// The view a preview gives back: its zoom, and its window, whose
// ClosePrintWindow signal tells the report window that the user closed it.
#pragma once

#include <QPointer>

namespace reports {

class Preview_Window;

inline constexpr int crZoomPageWidth = 1;
inline constexpr int crZoomWholePage = 2;

class View {
public:
    explicit View(Preview_Window* window) : window_(window) {}

    // 1 fits the page's width, 2 the whole page; anything else is a
    // percentage (25 to 400).  Nothing once the window is closed.
    void Zoom(int level);
    // nullptr once the user has closed the window.
    Preview_Window* Window() const { return window_.data(); }

private:
    QPointer<Preview_Window> window_;
};

}  // namespace reports
