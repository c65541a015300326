// The settings ride on a small object owned by the control, so they go
// with it and any widget can carry them.
#include "Validation.h"

#include <utility>

#include <QObject>
#include <QWidget>

namespace ui {

namespace {

class Validation_Settings : public QObject {
public:
    explicit Validation_Settings(QWidget& control) : QObject(&control) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("Validation_Settings"); }

    bool causes = true;
    std::function<void(bool&)> handler;
};

const Validation_Settings* Find(const QWidget& control) {
    return control.findChild<Validation_Settings*>(Validation_Settings::Name(), Qt::FindDirectChildrenOnly);
}

Validation_Settings& Settings(QWidget& control) {
    if (const Validation_Settings* found = Find(control)) return const_cast<Validation_Settings&>(*found);
    return *new Validation_Settings(control);
}

}  // namespace

bool CausesValidation(const QWidget& control) {
    const Validation_Settings* settings = Find(control);
    return !settings || settings->causes;
}

void CausesValidation(QWidget& control, bool causes) { Settings(control).causes = causes; }

void On_Validate(QWidget& control, std::function<void(bool& Cancel)> handler) {
    Settings(control).handler = std::move(handler);
}

QWidget& Validating_Control(QWidget& focused, const QWidget& window) {
    for (QWidget* at = &focused; at && at != &window; at = at->parentWidget())
        if (Find(*at)) return *at;
    return focused;
}

bool Raise_Validate(QWidget& control) {
    const Validation_Settings* settings = Find(control);
    if (!settings || !settings->handler) return true;
    // A copy: the handler may replace itself while it runs.
    const std::function<void(bool&)> handler = settings->handler;
    bool cancel = false;
    handler(cancel);
    return !cancel;
}

}  // namespace ui
