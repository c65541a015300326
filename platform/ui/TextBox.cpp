// The text box's key, length and focus rules on top of QLineEdit.  Typed
// keys are checked against MaxLength before QLineEdit sees them; pastes and
// drops are checked by a validator, which QLineEdit consults on user edits
// only.
#include "TextBox.h"

#include <algorithm>

#include <QKeyEvent>
#include <QValidator>

#include "Control_Events.h"
#include "Key_Codes.h"

namespace ui {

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
    Hand_On_Events(*new Control_Events(*this), *this);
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
    const Key_Press typed = Raise_Key_Press(*event, [this](std::int16_t& key) { emit KeyPress(key); });
    // A swallowed Enter or Escape still reaches the window's default and
    // cancel buttons; the box itself does nothing with it.
    Deliver_Key(
        *event, typed, true, [this](QKeyEvent& key, char16_t code) { Type(&key, code); },
        [this](QKeyEvent& key) { QLineEdit::keyPressEvent(&key); });
}

void TextBox::Type(QKeyEvent* event, char16_t code) {
    const bool inserts = code >= 32 && code != 127;
    if (inserts && !isReadOnly() && !Fits(text().size() - selectedText().size() + 1)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TextBox::~TextBox() { Control_Events::Release(*this); }

}  // namespace ui
