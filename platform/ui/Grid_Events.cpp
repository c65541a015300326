// The grid's event state machine.
#include "Grid_Events.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "Grid_Model.h"
#include "Key_Codes.h"
#include "TextBox.h"

namespace ui {

// The model's signals wired here keep row_ and col_ on the same cell while rows and columns come,
// go or are sorted. The cursor counts in grid rows, so the model's row numbers pass through
// Grid_Row first.
Grid_Events::Grid_Events(Grid_Model& model, QObject* parent) : QObject(parent), model_(model), editor_(new TextBox) {
    editor_->setObjectName(QStringLiteral("Grid_Editor"));
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &TextBox::KeyPress, this, [this](std::int16_t& key) { emit KeyPress(key); });
    connect(editor_, &TextBox::Change, this, [this] {
        // Text put in by code, under filling_, is not the user's change; Begin_Edit raises Change
        // itself where it is due.
        if (filling_ || !editing_) return;
        dirty_ = true;
        emit Change();
    });

    connect(&model_, &QAbstractItemModel::modelReset, this, &Grid_Events::Model_Reset);
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { Rows_Inserted(model_.Grid_Row(first), model_.Grid_Row(last)); });
    connect(&model_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { Rows_Removed(model_.Grid_Row(first), model_.Grid_Row(last)); });
    // A sort moves the current row with its bookmark.
    connect(&model_, &QAbstractItemModel::layoutAboutToBeChanged, this,
            [this] { sort_bookmark_ = row_ >= 0 && row_ < model_.Rows() ? model_.Bookmark(row_) : 0; });
    connect(&model_, &QAbstractItemModel::layoutChanged, this, [this] {
        // Bookmark 0 means there was no valid current row before the sort, and row_ is then left
        // alone.
        if (sort_bookmark_ != 0) row_ = model_.Row_Of(sort_bookmark_);
    });
    connect(&model_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        // With the cursor in column 3, inserting columns 1 to 2 moves it to 5.
        if (col_ >= first) col_ += last - first + 1;
    });
    connect(&model_, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
        if (col_ > last) col_ -= last - first + 1;
        else if (col_ >= first) {
            // The current column itself went. Close_Edit writes nothing, so the pending text is
            // dropped, and the cursor takes the column now standing at `first`, or the last one
            // left.
            Close_Edit();
            col_ = model_.Cols() > 0 ? std::min(first, model_.Cols() - 1) : -1;
        }
    });
}

// The editor's own destruction still sends it events; this filter must not
// see them once its members are going.
Grid_Events::~Grid_Events() {
    if (TextBox* editor = editor_.data()) {
        editor->removeEventFilter(this);
        editor_.clear();
        delete editor;
    }
}

TextBox& Grid_Events::Editor() const { return *editor_; }

// ---- the model moving under the cursor ----

void Grid_Events::Model_Reset() {
    // The edit is closed and not committed, since the cell it began in may no longer exist. The
    // cursor goes to the first row below the fixed ones, or to -1 when there is none.
    Close_Edit();
    row_dirty_ = false;
    row_ = model_.Rows() > model_.Fixed_Rows() ? model_.Fixed_Rows() : -1;
    if (col_ >= model_.Cols()) col_ = model_.Cols() - 1;
}

void Grid_Events::Rows_Inserted(int first, int last) {
    // A grid without a current row gets one with its first insertion. Otherwise the cursor stays
    // with its row: at row 4, inserting rows 2 to 3 makes it 6.
    if (row_ < 0) row_ = model_.Fixed_Rows();
    else if (row_ >= first) row_ += last - first + 1;
}

void Grid_Events::Rows_Removed(int first, int last) {
    if (row_ > last) {
        row_ -= last - first + 1;
        return;
    }
    if (row_ < first) return;
    // The current row went: no edit or row write is left to make.
    Close_Edit();
    row_dirty_ = false;
    // The rows are already gone when this runs. Removing rows 4 to 5 of 6 leaves 4 rows, so a
    // cursor on row 4 lands on min(4, 3) = 3.
    row_ = model_.Rows() > model_.Fixed_Rows() ? std::min(first, model_.Rows() - 1) : -1;
}

// ---- the current cell ----

bool Grid_Events::Cell_Is_Check() const {
    // A check box is edited straight in the model and not in the text editor, which is why the
    // edit methods keep asking this. The index tests come first so that the model is not asked
    // about cell -1.
    return row_ >= 0 && col_ >= 0 && model_.Cell_Type(row_, col_) == Grid_Cell_Type::Check_Box;
}

QString Grid_Events::Text() const {
    // Typed text reaches the model only in Commit_Cell, so until then the editor holds the current
    // value.
    if (editing_ && !Cell_Is_Check()) return editor_->Text();
    if (row_ < 0 || col_ < 0) return {};
    return model_.Text(row_, col_);
}

void Grid_Events::Text(const QString& text) {
    if (editing_ && !Cell_Is_Check()) {
        // filling_ silences the editor's Change handler, which would also have set dirty_, so
        // dirty_ is set by hand below. Without it Commit_Cell would close the edit and lose this
        // text.
        filling_ = true;
        editor_->Text(text);
        filling_ = false;
        dirty_ = true;
        return;
    }
    if (row_ >= 0 && col_ >= 0) model_.Text(row_, col_, text);
}

int Grid_Events::SelStart() const { return editing_ && !Cell_Is_Check() ? editor_->SelStart() : 0; }

void Grid_Events::Allow_Update(bool allow) {
    // Switching updates off drops a pending edit and does not write it.
    if (!allow) Cancel_Edit();
    allow_update_ = allow;
}

bool Grid_Events::Move_To(int row, int col) {
    if (row < model_.Fixed_Rows() || row >= model_.Rows() || col < 0 || col >= model_.Cols()) return false;
    // Staying on the cell counts as success, raises no events and leaves an open edit open.
    if (row == row_ && col == col_) return true;
    bool cancel = false;
    emit BeforeRowColChange(row_, col_, row, col, cancel);
    if (cancel) return false;
    // A new row commits the cell and the row, a new column only the cell. If a BeforeColUpdate
    // handler cancels, the cursor has not moved yet and the edit stays open.
    if (!(row != row_ ? Commit_Row() : Commit_Cell())) return false;
    const int last_row = row_;
    const int last_col = col_;
    row_ = row;
    col_ = col;
    emit RowColChange(last_row, last_col);
    return true;
}

// ---- editing ----

void Grid_Events::Begin_Edit(const QString& text, bool select_all) {
    // Does not check the cell itself: callers must have a current, editable text cell. old_value_
    // is what BeforeColUpdate is later given.
    old_value_ = model_.Text(row_, col_);
    editing_ = true;
    dirty_ = false;
    filling_ = true;
    editor_->MaxLength(model_.Column(col_).Field_Len);
    editor_->Text(text);
    if (select_all) editor_->selectAll();
    else editor_->SelStart(static_cast<int>(text.size()));
    filling_ = false;
    emit Editor_Opened();
    // Starting with another text is already a change. Delete on a cell holding "12" opens the edit
    // with an empty text, and only dirty_ makes the commit write it.
    if (text != old_value_) {
        dirty_ = true;
        emit Change();
    }
}

void Grid_Events::Close_Edit() {
    if (!editing_) return;
    // Neither writes nor restores the value; that is the caller's part and must come first. The
    // flags drop before the editor hides and the signal goes out, so handlers already find the
    // edit over.
    editing_ = false;
    dirty_ = false;
    if (editor_->isVisible()) editor_->hide();
    emit Editor_Closed();
}

void Grid_Events::Cancel_Edit() {
    if (!editing_) return;
    // Toggle has written the tick to the model, so it must be put back. Typed text was only in the
    // editor and goes with it.
    if (Cell_Is_Check()) model_.Text(row_, col_, old_value_);
    Close_Edit();
}

void Grid_Events::Edit_Current() {
    if (editing_ || !allow_update_ || Cell_Is_Check() || !model_.Editable(row_, col_)) return;
    Begin_Edit(model_.Text(row_, col_), true);
}

bool Grid_Events::Commit_Cell() {
    if (!editing_) return true;
    // An edit opened but not touched raises no update events and does not mark the row.
    if (!dirty_) {
        Close_Edit();
        return true;
    }
    std::int16_t cancel = 0;
    emit BeforeColUpdate(col_, old_value_, cancel);
    // A refusal leaves the edit open and dirty, and callers such as Move_To stop on the false.
    if (cancel != 0) return false;
    if (!Cell_Is_Check()) model_.Text(row_, col_, editor_->Text());
    // Copied first, because an Editor_Closed handler could move the cursor before AfterColUpdate
    // names the column.
    const int col = col_;
    Close_Edit();
    row_dirty_ = true;
    emit AfterColUpdate(col);
    return true;
}

bool Grid_Events::Commit_Row() {
    if (!Commit_Cell()) return false;
    if (row_dirty_) {
        // Cleared before the signal, so a handler that calls Update does not raise AfterUpdate a
        // second time.
        row_dirty_ = false;
        emit AfterUpdate();
    }
    return true;
}

bool Grid_Events::Update() { return Commit_Row(); }

void Grid_Events::Toggle() {
    if (!allow_update_ || !Cell_Is_Check() || !model_.Editable(row_, col_)) return;
    // Only the first tick notes the old value, so Escape after several ticks returns to the value
    // from before them all. Ticking "0" to "1" and back still leaves the edit dirty, and it
    // commits with its events.
    if (!editing_) {
        old_value_ = model_.Text(row_, col_);
        editing_ = true;
    }
    dirty_ = true;
    model_.Checked(row_, col_, !model_.Checked(row_, col_));
    emit Change();
}

// ---- keys ----

namespace {

bool Types_Something(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event.text();
    if (text.size() != 1) return false;
    const char16_t code = text.at(0).unicode();
    // Backspace (8) counts as typing because it edits the text; other control characters and DEL
    // (127) do not.
    return code == 8 || (code >= 32 && code != 127);
}

}  // namespace

void Grid_Events::Forward(QKeyEvent& event) {
    // Lets the copy through eventFilter, which would otherwise hand it back to Key without end.
    // sendEvent returns only after delivery, so the flag covers all of it.
    forwarding_ = true;
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
    QCoreApplication::sendEvent(editor_, &copy);
    forwarding_ = false;
}

void Grid_Events::Forward_Key(int qt_key) {
    // Used when a KeyDown handler swapped the key: the original event still carries the old one.
    QKeyEvent key(QEvent::KeyPress, qt_key, Qt::NoModifier, qt_key == Qt::Key_Backspace ? QStringLiteral("\b") : QString());
    Forward(key);
}

int Grid_Events::Visible_Col(int from, int step) const {
    // `from` itself may be the answer. With one fixed column and column 2 hidden, going right from
    // 0 gives 1 and from 2 gives 3; -1 means none is left that way.
    for (int c = from; c >= 0 && c < model_.Cols(); c += step)
        if (model_.Column(c).Visible && c >= model_.Fixed_Cols()) return c;
    return -1;
}

bool Grid_Events::Move_Col(int step, bool wrap) {
    if (row_ < 0) return false;
    // Without a current column the search starts at the edge the step comes from.
    const int start = col_ < 0 ? (step > 0 ? 0 : model_.Cols() - 1) : col_ + step;
    int col = Visible_Col(start, step);
    int row = row_;
    if (col < 0 && wrap) {
        const int next_row = row_ + step;
        // Tabbing past the last row, or back past the first, goes nowhere but still commits the
        // cell. Elsewhere it wraps: from the last column of row 4, a step of 1 leads to the first
        // visible column of row 5.
        if (next_row < model_.Fixed_Rows() || next_row >= model_.Rows()) return Commit_Cell();
        row = next_row;
        col = Visible_Col(step > 0 ? 0 : model_.Cols() - 1, step);
    }
    if (col < 0) return Commit_Cell();
    return Move_To(row, col);
}

bool Grid_Events::Key(QKeyEvent& event) {
    auto code = static_cast<std::int16_t>(Vb_Key_Code(event));
    const std::int16_t given = code;
    const auto shift = static_cast<std::int16_t>(Vb_Shift(event.modifiers()));
    if (code != 0) {
        // The handler may change the code, and the switch below acts on the changed one.
        emit KeyDown(code, shift);
        if (code == 0) return true;  // swallowed by the handler
    }
    const bool typing = editing_ && !Cell_Is_Check();
    // A swapped key cannot be forwarded as it came, so the editor branches send it a new event
    // with Forward_Key.
    const bool changed = code != given;
    const int first_row = model_.Fixed_Rows();
    switch (code) {
        case vbKeyTab:
            Move_Col((shift & vbShiftMask) ? -1 : 1, true);
            return true;
        case vbKeyReturn:
            // With the update refused, Enter moves nowhere and the edit stays open.
            if (!Commit_Cell()) return true;
            if (enter_action_ == grdEnterNextColumn) Move_Col(1, true);
            else if (enter_action_ == grdEnterNextRow && row_ >= 0) Move_To(std::min(row_ + 1, model_.Rows() - 1), col_);
            return true;
        case vbKeyEscape:
            // With no edit to cancel, Escape is reported as not handled, so it can serve others.
            if (!editing_) return false;
            Cancel_Edit();
            return true;
        case vbKeyUp:
        case vbKeyDown:
        case vbKeyPageUp:
        case vbKeyPageDown: {
            if (row_ < 0) return true;
            const int step = code == vbKeyUp ? -1 : code == vbKeyDown ? 1 : code == vbKeyPageUp ? -page_rows_ : page_rows_;
            // A page step stops at the ends: with 20 rows, a page of 8 and the cursor on row 15,
            // Page Down aims at 23 and lands on 19.
            const int row = std::clamp(row_ + step, first_row, model_.Rows() - 1);
            // At the end of the grid the key still commits the cell, though the cursor stays.
            if (row == row_) Commit_Cell();
            else Move_To(row, col_);
            return true;
        }
        case vbKeyLeft:
        case vbKeyRight: {
            const bool left = code == vbKeyLeft;
            // In the editor the caret moves until it reaches the text's edge.
            if (typing && (left ? editor_->SelStart() > 0 || editor_->SelLength() > 0
                                : editor_->SelStart() + editor_->SelLength() < editor_->Text().size())) {
                if (changed) Forward_Key(left ? Qt::Key_Left : Qt::Key_Right);
                else Forward(event);
                return true;
            }
            // Arrows do not wrap to another row; at the outermost column they only commit.
            Move_Col(left ? -1 : 1, false);
            return true;
        }
        case vbKeyHome:
        case vbKeyEnd:
            if (typing) {
                if (changed) Forward_Key(code == vbKeyHome ? Qt::Key_Home : Qt::Key_End);
                else Forward(event);
            } else if (row_ >= 0) {
                const int col = code == vbKeyHome ? Visible_Col(0, 1) : Visible_Col(model_.Cols() - 1, -1);
                if (col >= 0) Move_To(row_, col);
            }
            return true;
        case vbKeyF2:
            // F2 keeps the text and puts the caret at its end, so typing adds to it.
            if (allow_update_ && !editing_ && row_ >= 0 && col_ >= 0 && model_.Editable(row_, col_) && !Cell_Is_Check())
                Begin_Edit(model_.Text(row_, col_), false);
            return true;
        case vbKeyDelete:
            if (typing) {
                if (changed) Forward_Key(Qt::Key_Delete);
                else Forward(event);
            } else if (allow_update_ && row_ >= 0 && col_ >= 0 && model_.Editable(row_, col_) && !Cell_Is_Check()) {
                Begin_Edit(QString(), false);  // Delete on a cell clears it
            }
            return true;
        case vbKeySpace:
            if (Cell_Is_Check()) {
                Toggle();
                return true;
            }
            // In a text cell the space is a typed character and is handled below.
            break;
        default: break;
    }

    // This test reads the event's own text, not the code a handler may have set. It also
    // guarantees the one character that the code below takes with at(0).
    if (!Types_Something(event) || row_ < 0 || col_ < 0) return code != 0;
    const bool can_type = allow_update_ && model_.Editable(row_, col_) && !Cell_Is_Check();
    if (!can_type) {
        // The handler still hears the key; nothing is typed.
        std::int16_t ascii = static_cast<std::int16_t>(event.text().at(0).unicode() <= 255 ? event.text().at(0).unicode() : u'?');
        // A character beyond 255 is reported as a question mark. What the handler writes into the
        // code is dropped, as nothing can be typed here.
        emit KeyPress(ascii);
        return true;
    }
    // The old text is opened selected, so the first character replaces it: typing 5 over "12"
    // gives "5". KeyPress and Change then come from the editor's own signals, wired in the
    // constructor.
    if (!editing_) Begin_Edit(model_.Text(row_, col_), true);
    Forward(event);
    return true;
}

void Grid_Events::Key_Up(QKeyEvent& event) {
    auto code = static_cast<std::int16_t>(Vb_Key_Code(event));
    if (code != 0) emit KeyUp(code, static_cast<std::int16_t>(Vb_Shift(event.modifiers())));
}

bool Grid_Events::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && !forwarding_) {
        // True from Key keeps the press from the editor; what the editor should have comes back
        // through Forward.
        if (event->type() == QEvent::KeyPress) return Key(*static_cast<QKeyEvent*>(event));
        // A release is only reported and then goes on to the editor.
        if (event->type() == QEvent::KeyRelease) Key_Up(*static_cast<QKeyEvent*>(event));
        // Tab inside the editor is the grid's, not the focus chain's.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Accepting the override makes Qt deliver Tab as an ordinary key press, which then
            // reaches Key, and not use it as a shortcut.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) key->accept();
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the mouse ----

void Grid_Events::Mouse_Click(int row, int col) {
    // A refused move swallows the click, tick included. A click on the current cell passes, since
    // Move_To returns true there.
    if (!Move_To(row, col)) return;
    // The tick comes before Click, so the handler reads the new value.
    if (Cell_Is_Check()) Toggle();
    emit Click();
}

void Grid_Events::Mouse_DblClick(int row, int col) {
    if (row != row_ || col != col_) {
        if (!Move_To(row, col)) return;
    }
    // Not raised when the move to the cell was refused.
    emit DblClick();
}

void Grid_Events::Head_Click(int col) {
    // A pending edit is written first: the handler often rebuilds the rows.
    if (!Commit_Row()) return;
    // Not raised when BeforeColUpdate cancels the pending edit, so rows are not rebuilt under a
    // refused edit.
    emit HeadClick(col);
}

}  // namespace ui
