// The program's title, folder and version, kept once per process.
#include "App.h"

#include <QCoreApplication>
#include <QDir>

namespace ui {

namespace {

// Keeps the title and version in one object that the static App methods read and write without a
// lock. The folder is not stored but worked out on each call.
struct App_State {
    QString title = QStringLiteral("Hourvane");
    int major = 1;
    int minor = 0;
    int revision = 0;
};

App_State& State() {
    static App_State state;
    return state;
}

}  // namespace

QString App::Title() { return State().title; }
void App::Title(const QString& title) { State().title = title; }

QString App::Path() {
    // applicationDirPath needs a living application object; before there is one, the working
    // folder stands in.
    if (QCoreApplication::instance()) return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

int App::Major() { return State().major; }
int App::Minor() { return State().minor; }
int App::Revision() { return State().revision; }

void App::Version(int major, int minor, int revision) {
    State().major = major;
    State().minor = minor;
    State().revision = revision;
}

}  // namespace ui
