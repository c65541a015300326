// The Qt message box behind vb::MsgBox.
#include "Message_Box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "App.h"
#include "vb/MsgBox.h"

namespace ui {

namespace {

// VB's button numbers are translated to Qt's standard buttons to build the box, and the pressed
// button is translated back to VB's answer by trying each number in turn. Show ties this together:
// it prepares the prompt, runs the box modally and returns the answer. Install registers Show as
// the handler, so it must run before MsgBox calls can reach this box.
QMessageBox::StandardButton Standard_Button(int answer) {
    switch (answer) {
        case vb::vbOK: return QMessageBox::Ok;
        case vb::vbCancel: return QMessageBox::Cancel;
        case vb::vbAbort: return QMessageBox::Abort;
        case vb::vbRetry: return QMessageBox::Retry;
        case vb::vbIgnore: return QMessageBox::Ignore;
        case vb::vbYes: return QMessageBox::Yes;
        case vb::vbNo: return QMessageBox::No;
        default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon Icon_Of(int buttons) {
    // The icon is one value within these bits, not separate flags: 52 (yes and no with an
    // exclamation) masks to 48, vbExclamation.
    switch (buttons & 0x70) {
        case vb::vbCritical: return QMessageBox::Critical;
        case vb::vbQuestion: return QMessageBox::Question;
        case vb::vbExclamation: return QMessageBox::Warning;
        case vb::vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QString Message_Box::Prompt_Text(const std::string& prompt) {
    QString text = QString::fromStdString(prompt);
    // Pairs go first; replacing lone returns before them would turn each CR LF into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

Message_Box::Message_Box(const QString& prompt, int buttons, const QString& title, QWidget* parent)
    : QMessageBox(parent) {
    setObjectName(QStringLiteral("MsgBox"));
    setWindowTitle(title.isEmpty() ? App::Title() : title);
    setText(prompt);
    setIcon(Icon_Of(buttons));
    const std::vector<int> answers = vb::MsgBox_Answers(buttons);
    QMessageBox::StandardButtons set;
    for (int answer : answers) set |= Standard_Button(answer);
    setStandardButtons(set);
    setDefaultButton(Standard_Button(vb::MsgBox_Default_Answer(buttons)));
    // Escape answers Cancel where the set has it, OK on a lone OK, and is
    // refused where VB's box had no way out but a button.
    if (set & QMessageBox::Cancel) {
        setEscapeButton(QMessageBox::Cancel);
    } else if (answers.size() == 1) {
        setEscapeButton(QMessageBox::Ok);
    } else {
        setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    }
}

QAbstractButton* Message_Box::Button_For(int answer) const {
    const QMessageBox::StandardButton standard = Standard_Button(answer);
    // Null both for a number that is no VB answer and for a button this box does not have.
    return standard == QMessageBox::NoButton ? nullptr : button(standard);
}

int Message_Box::Answer() const {
    QAbstractButton* pressed = clickedButton();
    if (!pressed) pressed = escapeButton();
    // Walks the answers from vbOK to vbNo, which relies on their numbers being consecutive.
    // Buttons the box lacks come back null and cannot match, and with no match the answer is
    // Cancel.
    for (int answer = vb::vbOK; answer <= vb::vbNo; ++answer)
        if (pressed && Button_For(answer) == pressed) return answer;
    return vb::vbCancel;
}

int Message_Box::Show(const std::string& prompt, int buttons, const std::string& title) {
    // A box is never shown under the hourglass.
    const bool had_cursor = QGuiApplication::overrideCursor() != nullptr;
    // Override cursors stack, so the arrow covers the current one and the restore after exec
    // brings that one back. With none set, nothing is pushed or popped.
    if (had_cursor) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    Message_Box box(Prompt_Text(prompt), buttons, QString::fromStdString(title), QApplication::activeWindow());
    box.exec();
    if (had_cursor) QGuiApplication::restoreOverrideCursor();
    return box.Answer();
}

void Message_Box::Install() { vb::Set_MsgBox_Handler(&Message_Box::Show); }

}  // namespace ui
