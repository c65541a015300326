// The printer pointed at a PDF file.
#include "Printer_Scope.h"

#include <QPrinter>

namespace reports {

// Installs a source and a prompt that both steer output to the same PDF file, and which capture
// this object, so it must outlive their use.
Printer_Scope::Printer_Scope(const QString& pdf_file) : file_(pdf_file) {
    previous_source_ = Set_Printer_Source([this]() -> std::unique_ptr<QPrinter> {
        if (file_.isEmpty()) return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file_);
        return printer;
    });
    previous_prompt_ = Set_Printer_Prompt([this](QPrinter& printer) {
        ++dialogs_;
        if (file_.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file_);
        return true;
    });
}

// Scopes that overlap must end in reverse order, or an older hook would replace a newer one.
Printer_Scope::~Printer_Scope() {
    Set_Printer_Source(std::move(previous_source_));
    Set_Printer_Prompt(std::move(previous_prompt_));
}

}  // namespace reports
