// The grid's one event state machine: the current cell, the edit under way
// in the one editor (a ui::TextBox, so its KeyPress and MaxLength rules
// apply), and the events in the desktop grid's order.  Typing raises
// KeyDown, KeyPress and Change; leaving the cell raises BeforeColUpdate
// with the old value (Cancel keeps the editor open and the cursor where it
// is) and AfterColUpdate; leaving the row, or Update, raises AfterUpdate;
// then RowColChange.  A handler that sets KeyCode to 0 swallows the key, and
// one that changes it makes the grid act on the new key.  The views feed it
// keys and clicks; tests feed it the same without any window.
#pragma once

#include <cstdint>

#include <QObject>
#include <QPointer>
#include <QString>

class QKeyEvent;

namespace ui {

class Grid_Model;
class TextBox;

// What Enter does once the cell is written.
inline constexpr int grdEnterStay = 0;
inline constexpr int grdEnterNextColumn = 1;
inline constexpr int grdEnterNextRow = 2;

class Grid_Events : public QObject {
    Q_OBJECT

public:
    explicit Grid_Events(Grid_Model& model, QObject* parent = nullptr);
    ~Grid_Events() override;

    Grid_Model& Model() const { return model_; }
    TextBox& Editor() const;

    // The current cell, in the model's numbering (-1: none).
    int Row() const { return row_; }
    int Col() const { return col_; }
    // Moves the cursor as a user's move would: the edit and, on another
    // row, the row are written first.  False when a BeforeRowColChange or
    // BeforeColUpdate handler cancelled, which leaves the cursor where it was.
    bool Move_To(int row, int col);

    // The current cell's text; while editing, the editor's.
    QString Text() const;
    void Text(const QString& text);
    bool Editing() const { return editing_; }
    // The caret in the editor (0 when not editing).
    int SelStart() const;
    // Writes the cell and the row now (BeforeColUpdate, AfterColUpdate,
    // AfterUpdate as due); false when cancelled.
    bool Update();
    // Drops the edit under way: the cell keeps its old value, no event.
    void Cancel_Edit();
    // Opens the editor on the current text cell, as F2 does (EditCell);
    // nothing on a locked, read-only or check-box cell.
    void Edit_Current();

    bool Allow_Update() const { return allow_update_; }
    void Allow_Update(bool allow);
    int Enter_Action() const { return enter_action_; }
    void Enter_Action(int action) { enter_action_ = action; }
    // Rows that Page Up and Page Down move by.
    void Page_Rows(int rows) { page_rows_ = rows < 1 ? 1 : rows; }

    // ---- input ----
    // A key pressed in the grid or its editor; true when the grid took it
    // (an untaken key, such as Escape with no edit, is the window's).
    bool Key(QKeyEvent& event);
    void Key_Up(QKeyEvent& event);
    void Mouse_Click(int row, int col);
    void Mouse_DblClick(int row, int col);
    void Head_Click(int col);
    // Ticks or clears the current check-box cell, as the space bar does.
    void Toggle();

signals:
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyPress(std::int16_t& KeyAscii);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);
    void Change();
    void BeforeColUpdate(int ColIndex, const QString& OldValue, std::int16_t& Cancel);
    void AfterColUpdate(int ColIndex);
    void AfterUpdate();
    void RowColChange(int LastRow, int LastCol);
    // The cursor is about to move (a user's move or code's); a handler that
    // sets Cancel keeps it where it is, before any edit is written.
    void BeforeRowColChange(int OldRow, int OldCol, int NewRow, int NewCol, bool& Cancel);
    void Click();
    void DblClick();
    void HeadClick(int ColIndex);
    // For the view: the editor opens over the current cell, or closes.
    void Editor_Opened();
    void Editor_Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Cell_Is_Check() const;
    void Begin_Edit(const QString& text, bool select_all);
    void Close_Edit();
    bool Commit_Cell();
    bool Commit_Row();
    void Forward(QKeyEvent& event);
    void Forward_Key(int qt_key);
    bool Move_Col(int step, bool wrap);
    int Visible_Col(int from, int step) const;
    void Model_Reset();
    void Rows_Inserted(int first, int last);
    void Rows_Removed(int first, int last);

    Grid_Model& model_;
    QPointer<TextBox> editor_;  // ours; a view may place it in its viewport
    int row_ = -1;
    int col_ = -1;
    bool editing_ = false;
    bool dirty_ = false;       // the edit changed the cell
    bool row_dirty_ = false;   // a cell of the row was written since the row last was
    bool filling_ = false;     // code is writing the editor
    bool forwarding_ = false;  // a key on its way to the editor
    bool allow_update_ = true;
    int enter_action_ = grdEnterStay;
    int page_rows_ = 10;
    long sort_bookmark_ = 0;
    QString old_value_;
};

}  // namespace ui
