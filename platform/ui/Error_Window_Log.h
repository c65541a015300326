// For tests: the error window answered under a modal driver: what it showed
// (number, source, description) kept, and the window closed as the user
// would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "Form.h"
#include "Modal_Driver.h"

namespace ui {

struct Shown_Error {
    std::string number;
    std::string source;
    std::string description;
};

// Every error window the driver meets, passed to `seen`.
inline void On_Error_Window(Modal_Driver& driver, std::function<void(const Shown_Error&)> seen) {
    driver.On("frmVBError", [seen = std::move(seen)](Form& f) {
        seen({f.findChild<QLineEdit*>("txtNumber")->text().toStdString(),
              f.findChild<QLineEdit*>("txtSource")->text().toStdString(),
              f.findChild<QPlainTextEdit*>("txtDescription")->toPlainText().toStdString()});
        f.Unload();
    });
}

// Every error window kept whole in `log`.
inline void Log_Error_Windows(Modal_Driver& driver, std::vector<Shown_Error>& log) {
    On_Error_Window(driver, [&log](const Shown_Error& shown) { log.push_back(shown); });
}

// Every error window kept in `log` as "source: description".
inline void Log_Error_Windows(Modal_Driver& driver, std::vector<std::string>& log) {
    On_Error_Window(driver, [&log](const Shown_Error& shown) { log.push_back(shown.source + ": " + shown.description); });
}

}  // namespace ui
