// The engine's three ways out to the desktop, each with a hook so tests
// never wait on a dialog or reach a real printer: the default printer that
// PrintOut uses, the printer dialog, and the save-file question of the
// preview's Export button.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class QPrinter;
class QWidget;

namespace reports {

// Gives the printer PrintOut prints on, or none (then 20545).
using Printer_Source = std::function<std::unique_ptr<QPrinter>()>;
Printer_Source Set_Printer_Source(Printer_Source source);  // returns the one it replaces
// The installed source's printer, else the desktop's default printer;
// 20545 when there is none.
std::unique_ptr<QPrinter> Default_Printer();

// Answers the printer dialog: true to print on `printer` as it is then.
// Without one, a window test's modal driver records the dialog as
// "dlgPrint" (and the save question as "dlgSaveReport") and cancels it.
using Printer_Prompt = std::function<bool(QPrinter& printer)>;
Printer_Prompt Set_Printer_Prompt(Printer_Prompt prompt);
bool Ask_Printer(QPrinter& printer, QWidget* parent);

// Answers "where to save": the file name, or empty when cancelled; it may
// set `selected_filter` to the filter chosen.
using File_Prompt = std::function<QString(const QString& title, const QString& filter, QString& selected_filter)>;
File_Prompt Set_File_Prompt(File_Prompt prompt);
QString Ask_Save_File(QWidget* parent, const QString& title, const QString& filter, QString& selected_filter);

}  // namespace reports
