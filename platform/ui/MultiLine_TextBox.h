// The desktop's multi-line text box (MultiLine True) on Qt: the same
// members and events as TextBox, with the desktop's line break CR LF in
// Text, SelStart and MaxLength (a line break counts two characters), Enter
// starting a new line and Tab moving on to the next control.  ScrollBars
// picks the bars; without a horizontal one the lines wrap.
#pragma once

#include <cstdint>

#include <QPlainTextEdit>
#include <QString>

namespace ui {

inline constexpr int vbSBNone = 0;
inline constexpr int vbHorizontal = 1;
inline constexpr int vbVertical = 2;
inline constexpr int vbBoth = 3;

class MultiLine_TextBox : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE MaxLength)
    Q_PROPERTY(bool Locked READ Locked WRITE Locked)
    Q_PROPERTY(QString Tag READ Tag WRITE Tag)

public:
    explicit MultiLine_TextBox(QWidget* parent = nullptr);
    ~MultiLine_TextBox() override;

    // The lines joined by CR LF; a text written may break its lines with
    // CR LF, LF or CR.
    QString Text() const;
    void Text(const QString& value);

    int MaxLength() const { return max_length_; }
    void MaxLength(int value) { max_length_ = value < 0 ? 0 : value; }

    bool Locked() const { return isReadOnly(); }
    void Locked(bool value) { setReadOnly(value); }

    const QString& Tag() const { return tag_; }
    void Tag(const QString& value) { tag_ = value; }

    int ScrollBars() const { return scroll_bars_; }
    void ScrollBars(int bars);

    int SelStart() const;
    void SelStart(int value);
    int SelLength() const;
    void SelLength(int value);
    QString SelText() const;

signals:
    // As for TextBox; Enter (13) comes here too and, unless swallowed,
    // starts a new line.
    void KeyPress(std::int16_t& KeyAscii);
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool Fits(qsizetype added) const;
    void Type(QKeyEvent* event, char16_t code);
    // Positions in the desktop's text (CR LF) and in Qt's (LF).
    int Desktop_Position(int qt_position) const;
    int Qt_Position(int desktop_position) const;

    int max_length_ = 0;
    int scroll_bars_ = vbSBNone;
    QString tag_;
    QString last_text_;  // Change only when the text really changed
};

}  // namespace ui
