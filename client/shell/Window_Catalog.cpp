// The window registry and the one "not available yet" message.
#include "Window_Catalog.h"

#include <map>

#include "ui/App.h"
#include "ui/Form.h"
#include "vb/MsgBox.h"

namespace Window_Catalog {

namespace {
std::map<std::string, Factory>& Factories() {
    static std::map<std::string, Factory> factories;
    return factories;
}
}  // namespace

void Register(const std::string& form_name, Factory factory) { Factories()[form_name] = std::move(factory); }

bool Has(const std::string& form_name) { return Factories().count(form_name) != 0; }

std::unique_ptr<ui::Form> Create(const std::string& form_name) {
    auto it = Factories().find(form_name);
    if (it == Factories().end()) return nullptr;
    return it->second();
}

void Clear() { Factories().clear(); }

QString Not_Available_Text(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    name = name.trimmed();
    if (name.endsWith(QStringLiteral("..."))) name.chop(3);
    return QStringLiteral("The %1 window is not available yet.").arg(name.trimmed());
}

void Not_Available(const QString& caption) {
    vb::MsgBox(Not_Available_Text(caption).toStdString(), vb::vbInformation, ui::App::Title().toStdString());
}

}  // namespace Window_Catalog
