// VB's MsgBox on Qt: the button sets, icons and default button of the
// buttons argument, the answers 1-7 (vbOK ... vbNo), and the application's
// title when none is given.  Install() makes it the handler behind
// vb::MsgBox for the whole program.
#pragma once

#include <string>

#include <QMessageBox>
#include <QString>

namespace ui {

class Message_Box : public QMessageBox {
    Q_OBJECT

public:
    Message_Box(const QString& prompt, int buttons, const QString& title, QWidget* parent = nullptr);

    // The VB answer of the button pressed (the escape button's when the box
    // was closed without one).
    int Answer() const;
    // The button that gives a VB answer, or none in this set.
    QAbstractButton* Button_For(int answer) const;

    // Shows a box modally over the active window and returns the answer.
    static int Show(const std::string& prompt, int buttons, const std::string& title);
    // Installs Show as vb::MsgBox's handler.
    static void Install();

    // VB's line breaks (CR, LF, CR LF) as Qt's.
    static QString Prompt_Text(const std::string& prompt);
};

}  // namespace ui
