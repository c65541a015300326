// The desktop's shell through QDesktopServices and QProcess.
#include "Desktop.h"

#include <QDesktopServices>
#include <QProcess>

namespace ui {

namespace {
// Hands each open or start request to an installed handler, or to Qt when there is none. The two
// handlers are function-local statics, so one pair serves the whole process.
Desktop::Open_Handler& Open_Hook() {
    static Desktop::Open_Handler handler;
    return handler;
}
Desktop::Start_Handler& Start_Hook() {
    static Desktop::Start_Handler handler;
    return handler;
}
}  // namespace

bool Desktop::Open(const QUrl& url) {
    if (Open_Hook()) return Open_Hook()(url);
    return QDesktopServices::openUrl(url);
}

bool Desktop::Start_Program(const QString& program, const QStringList& arguments) {
    if (Start_Hook()) return Start_Hook()(program, arguments);
    // Does not wait for the program to end; true means only that it started.
    return QProcess::startDetached(program, arguments);
}

Desktop::Open_Handler Desktop::Set_Open_Handler(Open_Handler handler) {
    // Taken out before the new handler is stored, so the caller can pass it back later to restore
    // it.
    Open_Handler previous = std::move(Open_Hook());
    Open_Hook() = std::move(handler);
    return previous;
}

Desktop::Start_Handler Desktop::Set_Start_Handler(Start_Handler handler) {
    Start_Handler previous = std::move(Start_Hook());
    Start_Hook() = std::move(handler);
    return previous;
}

}  // namespace ui
