// The desktop's shell: opening a document or address in the program the
// desktop chooses (the help file in the browser), and starting a program.
// Tests install handlers that record the request instead.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace ui {

class Desktop {
public:
    using Open_Handler = std::function<bool(const QUrl&)>;
    using Start_Handler = std::function<bool(const QString& program, const QStringList& arguments)>;

    // True when the desktop took the request.
    static bool Open(const QUrl& url);
    static bool Start_Program(const QString& program, const QStringList& arguments = {});

    // Each returns the handler it replaces (empty: the desktop's own).
    static Open_Handler Set_Open_Handler(Open_Handler handler);
    static Start_Handler Set_Start_Handler(Start_Handler handler);
};

}  // namespace ui
