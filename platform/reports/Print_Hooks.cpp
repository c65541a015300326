// The desktop's printer and dialogs, unless a hook answers for them.
#include "Print_Hooks.h"

#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "Report_Errors.h"
#include "ui/CommonDialog.h"
#include "ui/Modal_Driver.h"

namespace reports {

namespace {

// Three hooks kept in one program-wide struct decide who answers for the printer and the save
// question. The two questions try their hook first, then the current modal driver, then the real
// dialog; the default printer has no driver step. Each setter hands back the hook it displaces, so
// a caller can put it back later.
struct Hooks {
    Printer_Source source;
    Printer_Prompt printer_prompt;
    File_Prompt file_prompt;
};

// Built on first use, with all three hooks empty, which means none is installed.
Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

// The old hook is moved out before the slot is overwritten; the caller then owns it and must
// return it to restore it.
template <class T>
T Swap(T& slot, T value) {
    T previous = std::move(slot);
    slot = std::move(value);
    return previous;
}

}  // namespace

Printer_Source Set_Printer_Source(Printer_Source source) { return Swap(Installed().source, std::move(source)); }
Printer_Prompt Set_Printer_Prompt(Printer_Prompt prompt) {
    return Swap(Installed().printer_prompt, std::move(prompt));
}
File_Prompt Set_File_Prompt(File_Prompt prompt) { return Swap(Installed().file_prompt, std::move(prompt)); }

std::unique_ptr<QPrinter> Default_Printer() {
    std::unique_ptr<QPrinter> printer;
    if (Installed().source) {
        printer = Installed().source();
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        // A null info means the desktop has no default printer; the pointer stays empty and the
        // check below raises the error.
        if (!info.isNull()) printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    // Covers both paths, so a source that returns nothing fails like a desktop without a printer,
    // and callers never get null.
    if (!printer) Raise_Report_Error(errNoDefaultPrinter, "Default_Printer", "There is no default printer.");
    return printer;
}

bool Ask_Printer(QPrinter& printer, QWidget* parent) {
    if (Installed().printer_prompt) return Installed().printer_prompt(printer);
    // Under a window test's driver no dialog is ever shown: its handler
    // answers, and without one it counts as cancelled.
    if (ui::Modal_Driver* driver = ui::Modal_Driver::Current()) {
        ui::Dialog_Request request;
        request.kind = QStringLiteral("ShowPrinter");
        return driver->Answer(QStringLiteral("dlgPrint"), request);
    }
    return ui::CommonDialog::Exec_Print_Dialog(printer, parent, {}, QStringLiteral("dlgPrint"));
}

// On the driver path selected_filter keeps the value the caller passed in.
QString Ask_Save_File(QWidget* parent, const QString& title, const QString& filter, QString& selected_filter) {
    if (Installed().file_prompt) return Installed().file_prompt(title, filter, selected_filter);
    const QString purpose = QStringLiteral("dlgSaveReport");
    QString file;
    if (ui::Modal_Driver* driver = ui::Modal_Driver::Current()) {
        ui::Dialog_Request request;
        request.kind = QStringLiteral("ShowSave");
        request.title = title;
        request.filter = filter;
        request.init_dir = ui::CommonDialog::Start_Folder(purpose);
        // A cancelled answer returns before Folder_Used, so the folder kept for this purpose is
        // untouched.
        if (!driver->Answer(purpose, request)) return {};
        file = request.file_name;
    } else {
        file = QFileDialog::getSaveFileName(parent, title, ui::CommonDialog::Start_Folder(purpose), filter,
                                            &selected_filter);
    }
    ui::CommonDialog::Folder_Used(purpose, file);
    return file;
}

}  // namespace reports
