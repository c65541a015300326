// hvbilling: the billing module's host program, installed beside hvapp.
#include <QApplication>

#include "billing/Billing_Host.h"
#include "ui/App.h"
#include "ui/Message_Box.h"

// Creates the application object first, then passes the command line, without the program's own
// name, to Billing_Host::Run, whose result becomes the exit code.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QX_Billing"));
    ui::App::Title(QStringLiteral("QX_Billing"));
    ui::Message_Box::Install();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return QX_Billing::Billing_Host::Run(arguments);
}
