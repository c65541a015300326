// The modal driver: one current driver per process, stacked, and the stack
// of windows whose handlers are running (a handler may show another modal
// window, which is driven in turn).
#include "Modal_Driver.h"

#include <algorithm>

#include <QCoreApplication>

#include "Form.h"

namespace ui {

namespace {

Modal_Driver*& Current_Driver() {
    static Modal_Driver* driver = nullptr;
    return driver;
}

std::vector<QPointer<QWidget>>& Driven() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

// Keeps a window on the driven stack while its handler runs, also when the
// handler throws.
class Driving_Scope {
public:
    explicit Driving_Scope(QWidget* window) { Driven().emplace_back(window); }
    ~Driving_Scope() { Driven().pop_back(); }
    Driving_Scope(const Driving_Scope&) = delete;
    Driving_Scope& operator=(const Driving_Scope&) = delete;
};

}  // namespace

Modal_Driver::Modal_Driver() : previous_(Current_Driver()) { Current_Driver() = this; }

Modal_Driver::~Modal_Driver() { Current_Driver() = previous_; }

Modal_Driver* Modal_Driver::Current() { return Current_Driver(); }

bool Modal_Driver::Driving(const QWidget* window) {
    const auto& driven = Driven();
    return window && std::any_of(driven.begin(), driven.end(), [window](const QPointer<QWidget>& w) { return w == window; });
}

void Modal_Driver::Drive(Form& form) {
    // The handler may unload and release the window; only a guarded
    // pointer is read afterwards.
    QPointer<Form> guard(&form);
    shown_.push_back(form.Form_Name());
    Driving_Scope driving(&form);
    QCoreApplication::processEvents();
    auto it = guard ? handlers_.find(form.Form_Name()) : handlers_.end();
    if (it != handlers_.end() && form.isVisible()) {
        Handler handler = it->second;  // a handler may replace itself
        handler(form);
    }
    if (guard && guard->isVisible()) guard->close();
}

bool Modal_Driver::Answer(const QString& name, Dialog_Request& request) {
    shown_.push_back(name);
    auto it = dialogs_.find(name);
    if (it == dialogs_.end()) return false;
    Dialog_Handler handler = it->second;
    return handler(request);
}

}  // namespace ui
