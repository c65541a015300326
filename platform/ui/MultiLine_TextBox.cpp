// The multi-line box on QPlainTextEdit.  Qt keeps lines apart with LF; the
// windows and the stored values expect CR LF, so the members convert at the
// edge and measure lengths and positions as the desktop counted them.
#include "MultiLine_TextBox.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include "Control_Events.h"
#include "Key_Codes.h"

namespace ui {

namespace {

// Brings CR LF, LF and CR down to Qt's single LF, so that texts can be compared and measured in
// one form.
QString Qt_Lines(const QString& text) {
    QString lines = text;
    // CR LF pairs go first: if lone CRs were replaced before them, each pair would become two line
    // breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

// Expects text that holds LF only. A CR LF passed in would come out as CR CR LF, so outside text
// goes through Qt_Lines first.
QString Desktop_Lines(const QString& text) {
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return lines;
}

}  // namespace

MultiLine_TextBox::MultiLine_TextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // The scroll_bars_ field already says none, but Qt's own policies start as "as needed", so the
    // call is what turns the bars off.
    ScrollBars(vbSBNone);
    Hand_On_Events(*new Control_Events(*this), *this);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const QString now = toPlainText();
        if (now == last_text_) return;  // a format change, not the text
        // Stored before Change is emitted, so a handler that writes Text again is compared with
        // the current text and not with the old one.
        last_text_ = now;
        emit Change();
    });
}

QString MultiLine_TextBox::Text() const { return Desktop_Lines(toPlainText()); }

void MultiLine_TextBox::Text(const QString& value) {
    const QString lines = Qt_Lines(value);
    // Compared in LF form, so writing the same text with other line breaks changes nothing: the
    // cursor and undo history, which setPlainText resets, stay, and no Change follows.
    if (lines == toPlainText()) return;
    setPlainText(lines);
}

void MultiLine_TextBox::ScrollBars(int bars) {
    // Values out of range go to the nearest end: -1 gives vbSBNone, 7 gives vbBoth.
    scroll_bars_ = std::clamp(bars, vbSBNone, vbBoth);
    const bool horizontal = scroll_bars_ == vbHorizontal || scroll_bars_ == vbBoth;
    const bool vertical = scroll_bars_ == vbVertical || scroll_bars_ == vbBoth;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

// Adds one for each LF before the position. In "a", LF, "b", Qt's position 2 (before b) is 3 on
// the desktop.
int MultiLine_TextBox::Desktop_Position(int qt_position) const {
    const QString text = toPlainText();
    const int end = std::clamp(qt_position, 0, static_cast<int>(text.size()));
    return end + static_cast<int>(QStringView(text).left(end).count(QLatin1Char('\n')));
}

// Walks the text, counting a line break as two. A position between CR and LF falls back to before
// the break: with "a", LF, "b", desktop 2 gives 1 and desktop 3 gives 2. A position past the end
// gives the end.
int MultiLine_TextBox::Qt_Position(int desktop_position) const {
    const QString text = toPlainText();
    int desktop = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int width = text.at(i) == QLatin1Char('\n') ? 2 : 1;
        if (desktop + width > desktop_position) return i;
        desktop += width;
    }
    return static_cast<int>(text.size());
}

int MultiLine_TextBox::SelStart() const { return Desktop_Position(textCursor().selectionStart()); }

// Moving the cursor without keeping the anchor drops the selection, so SelStart has to be set
// before SelLength.
void MultiLine_TextBox::SelStart(int value) {
    QTextCursor cursor = textCursor();
    cursor.setPosition(Qt_Position(std::max(0, value)));
    setTextCursor(cursor);
}

int MultiLine_TextBox::SelLength() const {
    const QTextCursor cursor = textCursor();
    // Both ends are converted, not the length, because the result depends on how many line breaks
    // lie between them.
    return Desktop_Position(cursor.selectionEnd()) - Desktop_Position(cursor.selectionStart());
}

// Keeps the start and moves the end. A length that stops inside a CR LF leaves that break out of
// the selection.
void MultiLine_TextBox::SelLength(int value) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = Qt_Position(Desktop_Position(start) + std::max(0, value));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString MultiLine_TextBox::SelText() const {
    // A selection spanning lines holds Qt's paragraph separator.
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return Desktop_Lines(selected);
}

// The selection counts as free room because the new text replaces it: with MaxLength 10, 8
// characters and 2 selected, 4 more just fit. A MaxLength of 0 means no limit.
bool MultiLine_TextBox::Fits(qsizetype added) const {
    if (max_length_ == 0) return true;
    return Text().size() - SelLength() + added <= max_length_;
}

void MultiLine_TextBox::keyPressEvent(QKeyEvent* event) {
    // The key code goes to KeyPress by reference, so a handler can change it before the key is
    // delivered.
    const Key_Press typed = Raise_Key_Press(*event, [this](std::int16_t& key) { emit KeyPress(key); });
    // Enter is the box's own key here: swallowed, it does nothing at all.
    Deliver_Key(
        *event, typed, false, [this](QKeyEvent& key, char16_t code) { Type(&key, code); },
        [this](QKeyEvent& key) { QPlainTextEdit::keyPressEvent(&key); });
}

void MultiLine_TextBox::Type(QKeyEvent* event, char16_t code) {
    // Enter costs two for its CR LF. Control codes such as Backspace cost nothing, so they still
    // work in a full box.
    const qsizetype added = code == 13 ? 2 : (code >= 32 && code != 127 ? 1 : 0);
    if (added > 0 && !isReadOnly() && !Fits(added)) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// A paste or drop that would not fit is refused whole, as the single-line
// box does.
void MultiLine_TextBox::insertFromMimeData(const QMimeData* source) {
    // Measured as it will read back from Text: a pasted "a", LF, "b" needs 4 characters, not 3.
    if (source && source->hasText() && !Fits(Desktop_Lines(Qt_Lines(source->text())).size())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

// Undoes the constructor's Hand_On_Events while the QPlainTextEdit part still exists.
MultiLine_TextBox::~MultiLine_TextBox() { Control_Events::Release(*this); }

}  // namespace ui
