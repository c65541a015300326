// qxtime, the launcher: the application object, the Qt message box behind
// vb::MsgBox, then one run of the update, after which the program ends.
// Only when the run stopped on an error with the progress window shown does
// the window stay, until the user closes it.
#include <QApplication>

#include "modInstaller.h"
#include "ui/App.h"
#include "ui/Message_Box.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qxtime"));
    ui::App::Title(QString::fromUtf8(modInstaller::kInstaller_Title.data(),
                                     static_cast<qsizetype>(modInstaller::kInstaller_Title.size())));
    ui::App::Version(HV_VERSION_MAJOR, HV_VERSION_MINOR, HV_VERSION_PATCH);
    ui::Message_Box::Install();

    const int code = modInstaller::Main();
    if (modInstaller::Window_Left_Open()) QApplication::exec();
    modInstaller::Release();
    return code;
}
