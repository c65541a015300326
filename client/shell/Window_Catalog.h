// The windows the main window's commands open, by name.  Each client
// subsystem registers its windows here (frmClientMaintenance, frmTimesheet,
// ...); a command whose window is not registered says plainly that the
// window is not available yet, through one routine.  A window is created
// afresh for each command and released when it closes; the command sets
// the window's public properties by name (Qt properties) before showing it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QString>

namespace ui {
class Form;
}

namespace Window_Catalog {

using Factory = std::function<std::unique_ptr<ui::Form>()>;

// Registers (or replaces) the window of that name.
void Register(const std::string& form_name, Factory factory);
bool Has(const std::string& form_name);
// A new instance, or none when the window is not registered.
std::unique_ptr<ui::Form> Create(const std::string& form_name);
// Forgets every registration (tests).
void Clear();

// The one message for a command whose window comes with a later part of the
// client: "The <window> window is not available yet." (information icon).
// `caption` is the command's caption; "&" and a closing "..." are dropped.
void Not_Available(const QString& caption);
QString Not_Available_Text(const QString& caption);

}  // namespace Window_Catalog
