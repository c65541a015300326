// The desktop's single-line text box on Qt.  KeyPress sees each typed
// character and may swap or swallow it; MaxLength limits only what the user
// types, pastes or drops, so text written by code is kept whole; Change,
// GotFocus, LostFocus, KeyDown and KeyUp are signals.
#pragma once

#include <cstdint>

#include <QLineEdit>
#include <QString>

namespace ui {

class Control_Events;

class TextBox : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE MaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE Locked)
    Q_PROPERTY(QString Tag READ Tag WRITE Tag)

public:
    explicit TextBox(QWidget* parent = nullptr);
    ~TextBox() override;

    QString Text() const { return text(); }
    void Text(const QString& value);
    // Hides QLineEdit::setText: a write by code must skip the length limit.
    void setText(const QString& value) { Text(value); }

    // Characters the user may enter; 0 is no limit.  Lowering it leaves a
    // longer text as it is.
    int MaxLength() const { return max_length_; }
    void MaxLength(int value) { max_length_ = value < 0 ? 0 : value; }

    bool Locked() const { return isReadOnly(); }
    void Locked(bool value) { setReadOnly(value); }

    // Free text a window keeps with the box (the code it found for it).
    const QString& Tag() const { return tag_; }
    void Tag(const QString& value) { tag_ = value; }

    // The caret (or the selection's start) and the selection's length;
    // setting SelStart drops the selection, SelLength selects from SelStart.
    int SelStart() const;
    void SelStart(int value);
    int SelLength() const;
    void SelLength(int value);
    QString SelText() const { return selectedText(); }

signals:
    // A typed character by its code (backspace 8, Enter 13, Escape 27,
    // characters above 255 as "?"); set KeyAscii to 0 to swallow the key or
    // to another code to type that one instead.  Keys with Ctrl, Alt or
    // Meta held (copy, paste, undo) and keys that type nothing (arrows,
    // Delete, Home) do not come here.
    void KeyPress(std::int16_t& KeyAscii);
    // The text changed, by the user or by code.
    void Change();
    // Focus moved to or from this box; switching to another window and
    // back, or opening a popup, raises neither.
    void GotFocus();
    void LostFocus();
    // Every key, before KeyPress, by VB's key code (Key_Codes.h); KeyCode
    // set to 0 keeps a key that types nothing (Delete, arrows) from the box.
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Length_Limit;

    bool Fits(qsizetype length) const { return max_length_ == 0 || length <= max_length_; }
    void Type(QKeyEvent* event, char16_t code);

    int max_length_ = 0;
    QString tag_;
    bool writing_ = false;  // a write by code is under way
    QString committed_;     // the text before the edit being validated
};

}  // namespace ui
