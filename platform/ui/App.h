// What the program knows about itself: its title (the name every message box
// and setting goes under), its folder and its version.  The client sets the
// title once at start; libraries and windows read it from here.
#pragma once

#include <QString>

namespace ui {

class App {
public:
    // "Hourvane" unless the program set another.
    static QString Title();
    static void Title(const QString& title);

    // The folder the program runs from, without a trailing separator.
    static QString Path();

    static int Major();
    static int Minor();
    static int Revision();
    static void Version(int major, int minor, int revision);
};

}  // namespace ui
