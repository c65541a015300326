// For tests: stands in for the user of every window shown modally, so no
// test waits on one.  While a driver lives, Form::Show_Modal shows the
// window, runs the handler given for its name (which may type, click and
// hide it), and closes the window as the user would when the handler left
// it showing.  Every modal show is recorded by name.
#pragma once

#include <functional>
#include <map>

#include <QString>
#include <QStringList>

namespace ui {

class Form;

class Modal_Driver {
public:
    using Handler = std::function<void(Form&)>;

    Modal_Driver();
    ~Modal_Driver();  // puts back the driver it replaced
    Modal_Driver(const Modal_Driver&) = delete;
    Modal_Driver& operator=(const Modal_Driver&) = delete;

    // The handler for every modal show of windows of that name.
    void On(const QString& form_name, Handler handler) { handlers_[form_name] = std::move(handler); }
    // The names of the windows shown modally, in order.
    const QStringList& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

    static Modal_Driver* Current();
    void Drive(Form& form);
    // A modal dialog that is not a Form (the printer dialog): recorded by
    // name and not shown.
    void Record(const QString& name) { shown_.push_back(name); }

private:
    std::map<QString, Handler> handlers_;
    QStringList shown_;
    Modal_Driver* previous_ = nullptr;
};

}  // namespace ui
