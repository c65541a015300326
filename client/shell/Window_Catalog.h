// The windows the main window's commands open, by name.  Each client
// subsystem registers its windows here (frmClientMaintenance, frmTimesheet,
// ...); a command whose window is not registered says plainly that the
// window is not available yet, through one routine.  A window is created
// afresh for each command, handed the client session, and released when it
// closes; the command sets the window's declared properties by name (Qt
// properties) before showing it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <QVariant>

class Client_Session;
class QObject;

namespace ui {
class Form;
}

namespace Window_Catalog {

using Factory = std::function<std::unique_ptr<ui::Form>(Client_Session& session)>;

// Registers (or replaces) the window of that name.
void Register(const std::string& form_name, Factory factory);
// The same for a window made from the session alone.
template <class Window>
void Register(const std::string& form_name) {
    Register(form_name, [](Client_Session& session) { return std::make_unique<Window>(session); });
}
bool Has(const std::string& form_name);
// The names registered, in order.
std::vector<std::string> Names();
// A new instance for that session, or none when the window is not registered.
std::unique_ptr<ui::Form> Create(const std::string& form_name, Client_Session& session);
// Forgets every registration (tests).
void Clear();

// The error a property that the window does not declare raises (VB's
// "Object doesn't support this property or method").
inline constexpr long kErrNo_Such_Property = 438;

// Sets a property a window or control declares (Q_PROPERTY).  A name it
// does not declare, or a value its type cannot take, raises
// kErrNo_Such_Property or vb::vbErrInvalidPropertyValue naming the object
// and the property, rather than quietly adding a dynamic property that
// nothing reads.
void Set_Property(QObject& window, const char* property, const QVariant& value);

// The one message for a command whose window comes with a later part of the
// client: "The <window> window is not available yet." (information icon).
// `caption` is the command's caption; "&" and a closing "..." are dropped.
void Not_Available(const QString& caption);
QString Not_Available_Text(const QString& caption);

}  // namespace Window_Catalog
