// The text box's key, length and focus rules on top of QLineEdit.  Typed
// keys are checked against MaxLength before QLineEdit sees them; pastes and
// drops are checked by a validator, which QLineEdit consults on user edits
// only.
#include "TextBox.h"

#include <algorithm>

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace ui {

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;
constexpr char16_t kDelete = 127;

// The Qt key that types `code`, for a key a KeyPress handler swapped in.
Qt::Key Key_For(char16_t code) {
    switch (code) {
    case kBackspace: return Qt::Key_Backspace;
    case kEnter: return Qt::Key_Return;
    case kEscape: return Qt::Key_Escape;
    default: break;
    }
    if (code >= 'a' && code <= 'z') return static_cast<Qt::Key>(code - 'a' + 'A');
    if (code >= 32 && code < kDelete) return static_cast<Qt::Key>(code);
    return Qt::Key_unknown;
}

}  // namespace

// Refuses a user edit that grows the text beyond MaxLength.  An edit that
// does not grow the text passes, so a longer text written by code can still
// be shortened.
class TextBox::Length_Limit : public QValidator {
public:
    explicit Length_Limit(TextBox& box) : QValidator(&box), box_(box) {}

    State validate(QString& input, int&) const override {
        if (box_.writing_ || input.size() <= box_.committed_.size() || box_.Fits(input.size())) return Acceptable;
        return Invalid;
    }

private:
    TextBox& box_;
};

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Length_Limit(*this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        committed_ = now;
        emit Change();
    });
}

void TextBox::Text(const QString& value) {
    writing_ = true;
    QLineEdit::setText(value);
    writing_ = false;
}

int TextBox::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TextBox::SelStart(int value) { setCursorPosition(std::clamp(value, 0, static_cast<int>(text().size()))); }

int TextBox::SelLength() const { return selectionLength(); }

void TextBox::SelLength(int value) {
    const int start = SelStart();
    const int room = static_cast<int>(text().size()) - start;
    setSelection(start, std::clamp(value, 0, room));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool shortcut = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (shortcut || typed.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char16_t code = typed.at(0).unicode();
    const bool character = code >= 32 && code != kDelete;
    if (!character && code != kBackspace && code != kEnter && code != kEscape) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const auto given = static_cast<std::int16_t>(code <= 255 ? code : u'?');
    std::int16_t key = given;
    emit KeyPress(key);

    if (key == 0) {
        // A swallowed Enter or Escape still reaches the window's default
        // and cancel buttons; the box itself does nothing with it.
        if (code == kEnter || code == kEscape)
            event->ignore();
        else
            event->accept();
        return;
    }
    if (key == given) {
        Type(event, code);
        return;
    }
    const auto swapped = static_cast<char16_t>(static_cast<std::uint16_t>(key));
    QKeyEvent retyped(event->type(), Key_For(swapped), event->modifiers(), QString(QChar(swapped)));
    Type(&retyped, swapped);
    event->setAccepted(retyped.isAccepted());
}

void TextBox::Type(QKeyEvent* event, char16_t code) {
    const bool inserts = code >= 32 && code != kDelete;
    if (inserts && !isReadOnly() && !Fits(text().size() - selectedText().size() + 1)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Focus that leaves for another window or a popup and comes back with it is
// no move between controls: neither event.  The first focus a box gets when
// its window opens is one.
void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    const bool returning = away_;
    away_ = false;
    if (!returning) emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    away_ = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!away_) emit LostFocus();
}

}  // namespace ui
