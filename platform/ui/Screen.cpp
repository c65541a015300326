// The program's pointer as one override cursor, and the screen's size.
#include "Screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "Twips.h"

namespace ui {

namespace {
// Keeps the number of the program's pointer in one static, shows it through Qt's override cursor,
// and measures the primary screen in twips, giving 0 where there is no application or screen.
int& Pointer() {
    static int pointer = vbDefault;
    return pointer;
}
}  // namespace

int Screen::MousePointer() { return Pointer(); }

void Screen::MousePointer(int pointer) {
    if (!qGuiApp) {
        Pointer() = pointer;
        return;
    }
    // Qt stacks override cursors, so the old one is taken off before another is set. Going from
    // vbHourglass to vbArrow thus leaves one entry, and a later vbDefault clears it.
    if (Pointer() != vbDefault) QGuiApplication::restoreOverrideCursor();
    Pointer() = pointer;
    switch (pointer) {
        case vbDefault: break;
        case vbHourglass: QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); break;
        default: QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); break;
    }
}

int Screen::Width() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? Pixels_To_Twips(screen->availableGeometry().width()) : 0;
}

int Screen::Height() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? Pixels_To_Twips(screen->availableGeometry().height()) : 0;
}

int Screen::TwipsPerPixelX() { return Twips_Per_Pixel; }
int Screen::TwipsPerPixelY() { return Twips_Per_Pixel; }

}  // namespace ui
