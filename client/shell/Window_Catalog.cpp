// The window registry, the checked property setter and the one "not
// available yet" message.
#include "Window_Catalog.h"

#include <map>

#include <QMetaProperty>

#include "Client_Globals.h"
#include "ui/App.h"
#include "ui/Form.h"
#include "vb/Error.h"
#include "vb/MsgBox.h"

namespace Window_Catalog {

namespace {
std::map<std::string, Factory>& Factories() {
    // Built on the first call, so a registration made from another file's start-up code finds a
    // ready map whatever the initialisation order.
    static std::map<std::string, Factory> factories;
    return factories;
}
}  // namespace

void Register(const std::string& form_name, Factory factory) { Factories()[form_name] = std::move(factory); }

bool Has(const std::string& form_name) { return Factories().count(form_name) != 0; }

std::vector<std::string> Names() {
    std::vector<std::string> names;
    // The map keeps its keys sorted, so names come out in string order, not in order of
    // registration.
    for (const auto& [name, factory] : Factories()) names.push_back(name);
    return names;
}

std::unique_ptr<ui::Form> Create(const std::string& form_name, Client_Session& session) {
    // Looked up with find because operator[] would add an empty factory for an unknown name, and
    // Has would then answer true.
    auto it = Factories().find(form_name);
    if (it == Factories().end()) return nullptr;
    return it->second(session);
}

void Clear() { Factories().clear(); }

void Set_Property(QObject& window, const char* property, const QVariant& value) {
    const QMetaObject& meta = *window.metaObject();
    const int index = meta.indexOfProperty(property);
    const std::string where = window.objectName().toStdString() + "." + property;
    // The index is -1 for an undeclared name; a declared but read-only property raises the same
    // error.
    if (index < 0 || !meta.property(index).isWritable())
        vb::Raise(kErrNo_Such_Property, kClient_Name,
                  "Object doesn't support this property or method: " + window.objectName().toStdString() +
                      " has no property " + property + ".");
    // The write returns false when the value cannot be converted to the property's type.
    if (!meta.property(index).write(&window, value))
        vb::Raise(vb::vbErrInvalidPropertyValue, kClient_Name, "Invalid property value: " + where + ".");
}

QString Not_Available_Text(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    // Trimmed before the dots are tested, so trailing spaces cannot hide them, and again after the
    // chop: "&Find Task ... " becomes "Find Task ...", then "Find Task".
    name = name.trimmed();
    if (name.endsWith(QStringLiteral("..."))) name.chop(3);
    return QStringLiteral("The %1 window is not available yet.").arg(name.trimmed());
}

void Not_Available(const QString& caption) {
    vb::MsgBox(Not_Available_Text(caption).toStdString(), vb::vbInformation, ui::App::Title().toStdString());
}

}  // namespace Window_Catalog
