// The printer set-up dialog of Qt's print support.
#include "CommonDialog.h"

#include <QPrintDialog>
#include <QPrinter>

#include "Modal_Driver.h"

namespace ui {

CommonDialog::CommonDialog(QObject* parent) : QObject(parent), printer_(std::make_unique<QPrinter>()) {}

CommonDialog::~CommonDialog() = default;

QPrinter& CommonDialog::Printer() { return *printer_; }

bool CommonDialog::ShowPrinter(QWidget* parent) {
    if (Modal_Driver* driver = Modal_Driver::Current()) {
        driver->Record(objectName().isEmpty() ? QStringLiteral("ShowPrinter") : objectName() + ".ShowPrinter");
        return false;
    }
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui
