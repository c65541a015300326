// For tests, and for any run that must not reach a real printer: while it
// lives, the default printer is a PDF file (or there is none), and the
// printer dialog is answered without showing.  Puts the previous hooks back
// when it goes.
#pragma once

#include <QString>

#include "Print_Hooks.h"

namespace reports {

class Printer_Scope {
public:
    // An empty file: no default printer, and the printer dialog is cancelled.
    explicit Printer_Scope(const QString& pdf_file);
    ~Printer_Scope();
    Printer_Scope(const Printer_Scope&) = delete;
    Printer_Scope& operator=(const Printer_Scope&) = delete;

    int Dialogs_Shown() const { return dialogs_; }

private:
    QString file_;
    int dialogs_ = 0;
    Printer_Source previous_source_;
    Printer_Prompt previous_prompt_;
};

}  // namespace reports
