// The modal driver: one current driver per process, stacked.
#include "Modal_Driver.h"

#include <QCoreApplication>

#include "Form.h"

namespace ui {

namespace {
Modal_Driver*& Current_Driver() {
    static Modal_Driver* driver = nullptr;
    return driver;
}
}  // namespace

Modal_Driver::Modal_Driver() : previous_(Current_Driver()) { Current_Driver() = this; }

Modal_Driver::~Modal_Driver() { Current_Driver() = previous_; }

Modal_Driver* Modal_Driver::Current() { return Current_Driver(); }

void Modal_Driver::Drive(Form& form) {
    shown_.push_back(form.Form_Name());
    QCoreApplication::processEvents();
    auto it = handlers_.find(form.Form_Name());
    if (it != handlers_.end() && form.isVisible()) {
        Handler handler = it->second;  // a handler may replace itself
        handler(form);
    }
    if (form.isVisible()) form.close();
}

}  // namespace ui
