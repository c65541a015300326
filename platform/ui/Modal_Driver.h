// For tests: stands in for the user of every window shown modally, so no
// test waits on one.  While a driver lives, Form::Show_Modal shows the
// window, runs the handler given for its name (which may type, click and
// hide it), and closes the window as the user would when the handler left
// it showing.  The common dialogs (file, colour, font, printer) and the
// input box ask the driver instead of showing themselves: a dialog handler
// fills in the answer, and a dialog without one is cancelled.  Every modal
// show is recorded by name.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

namespace ui {

class Form;

// What a common dialog or input box asks, and what the user answers: the
// handler reads the request's fields and changes those the user would.
struct Dialog_Request {
    QString kind;       // "ShowOpen", "ShowSave", "ShowColor", "ShowFont", "ShowPrinter", "InputBox"
    QString title;      // the dialog's title
    QString prompt;     // the input box's prompt
    QString file_name;  // the file dialogs' name, in and out
    QString text;       // the input box's text, in (the default) and out
    QString filter;     // as the caller gave it ("Text (*.txt)|*.txt|...")
    int filter_index = 1;
    QString init_dir;
    QString default_ext;
    long flags = 0;
    QColor color;
    QFont font;
};

class Modal_Driver {
public:
    using Handler = std::function<void(Form&)>;
    // Returns true for OK, false for Cancel.
    using Dialog_Handler = std::function<bool(Dialog_Request&)>;

    Modal_Driver();
    ~Modal_Driver();  // puts back the driver it replaced
    Modal_Driver(const Modal_Driver&) = delete;
    Modal_Driver& operator=(const Modal_Driver&) = delete;

    // The handler for every modal show of windows of that name.
    void On(const QString& form_name, Handler handler) { handlers_[form_name] = std::move(handler); }
    // The handler of a common dialog, by the name it is recorded under: the
    // control's name and the kind ("dlgCommonDialog.ShowSave"), the kind
    // alone for a control without a name, "InputBox" for the input box.
    void On_Dialog(const QString& name, Dialog_Handler handler) { dialogs_[name] = std::move(handler); }
    // The names of the windows and dialogs shown modally, in order.
    const QStringList& Shown() const { return shown_; }
    void Clear() { shown_.clear(); }

    static Modal_Driver* Current();
    void Drive(Form& form);
    // A common dialog or input box: recorded, answered by its handler, or
    // cancelled when it has none.
    bool Answer(const QString& name, Dialog_Request& request);

    // True while a handler of some driver is acting on that window; such a
    // window is shown modally on purpose and is not left waiting.
    static bool Driving(const QWidget* window);

private:
    std::map<QString, Handler> handlers_;
    std::map<QString, Dialog_Handler> dialogs_;
    QStringList shown_;
    Modal_Driver* previous_ = nullptr;
};

}  // namespace ui
