// The grid's event state machine without any window: the order of the
// events while typing and leaving a cell or a row, a cancel in
// BeforeColUpdate, the moves of Tab, Enter and the arrows, key codes that
// handlers swallow or change, check-box cells, clicks and sorting under
// the cursor.
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "ui/Grid_Events.h"
#include "ui/Grid_Model.h"
#include "ui/Key_Codes.h"
#include "ui/TextBox.h"

namespace {

using ui::Grid_Column;
using ui::Grid_Events;
using ui::Grid_Model;

// The columns of a timesheet-like week: ids hidden, names locked, a
// description, two day columns, a locked total and a check box.
enum Col { kId, kProject, kDescription, kDay1, kDay2, kTotal, kDone };

// Fixture with three rows and seven columns in which each connected event appends one line of text
// to log. A test drives the state machine with Press, Type or the mouse calls and then compares
// the whole log, so both the order and the absence of events are checked.
class GridEvents : public ::testing::Test {
protected:
    void SetUp() override {
        Grid_Column id = Grid_Column::Named("ClientID");
        id.Visible = false;
        Grid_Column project = Grid_Column::Named("Project");
        project.Locked = true;
        Grid_Column total = Grid_Column::Named("Totals");
        total.Locked = true;
        Grid_Column done = Grid_Column::Named("Done");
        done.Cell_Type = ui::Grid_Cell_Type::Check_Box;
        // The list must stay in the order of the Col enum, because a column's position here
        // becomes the index that the tests use: ClientID is 0, Sat is 3 and Done is 6.
        for (const Grid_Column& c : {id, project, Grid_Column::Named("Description"), Grid_Column::Named("Sat"),
                                     Grid_Column::Named("Sun"), total, done})
            model.Add_Column(c);
        // The third row gives two fields for seven columns; its other cells read as empty text.
        // Row 1 starts with a time and a ticked box, so tests that need an old value begin there.
        model.Add_Rows({{"1", "Alpha", "", "", "", "", "0"}, {"2", "Beta", "", "07:30", "", "", "1"}, {"3", "Gamma"}});

        Connect_KeyDown();
        // The code comes by reference, and setting it to 0 swallows the character. It is logged
        // first, so a swallowed key press still shows in the log.
        QObject::connect(&events, &Grid_Events::KeyPress, [this](std::int16_t& k) {
            log.push_back("KeyPress " + std::to_string(k));
            if (swallow_char && k == swallow_char) k = 0;
        });
        QObject::connect(&events, &Grid_Events::Change, [this] { log.push_back("Change"); });
        // Both texts are logged: the old value as the signal passes it and the new one as the
        // editor holds it at that moment. An edit of 07:30 to 9 logs '07:30' '9'.
        QObject::connect(&events, &Grid_Events::BeforeColUpdate, [this](int col, const QString& old, std::int16_t& cancel) {
            log.push_back("BeforeColUpdate " + std::to_string(col) + " '" + old.toStdString() + "' '" +
                          events.Text().toStdString() + "'");
            // The refusal depends on the text, so correcting the text is enough to let the cursor
            // leave.
            if (refuse && events.Text() == refuse_text) cancel = 1;
        });
        QObject::connect(&events, &Grid_Events::AfterColUpdate, [this](int col) { log.push_back("AfterColUpdate " + std::to_string(col)); });
        QObject::connect(&events, &Grid_Events::AfterUpdate, [this] { log.push_back("AfterUpdate"); });
        QObject::connect(&events, &Grid_Events::RowColChange, [this](int row, int col) {
            log.push_back("RowColChange " + std::to_string(row) + " " + std::to_string(col));
        });
        QObject::connect(&events, &Grid_Events::Click, [this] { log.push_back("Click"); });
        QObject::connect(&events, &Grid_Events::DblClick, [this] { log.push_back("DblClick"); });
        QObject::connect(&events, &Grid_Events::HeadClick, [this](int col) { log.push_back("HeadClick " + std::to_string(col)); });
    }

    void Connect_KeyDown() {
        // The code is logged before it is swapped, so the log shows the key that was pressed and
        // not the one that acts. A key_map.first of 0 means no swap; a second of 0 swallows the
        // key.
        QObject::connect(&events, &Grid_Events::KeyDown, [this](std::int16_t& code, std::int16_t) {
            log.push_back("KeyDown " + std::to_string(code));
            if (key_map.first && code == key_map.first) code = key_map.second;
        });
    }

    // Hands a key straight to the state machine without a widget or event loop. The result tells
    // whether the grid used the key; false leaves it to the window.
    bool Press(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, mods, text);
        return events.Key(event);
    }
    void Type(const QString& text) {
        for (QChar c : text) {
            // Characters other than digits and the colon are taken as letters A to Z. For 'x' the
            // upper case gives 'X' - 'A' = 23 and so Qt::Key_X, while the event text stays lower
            // case; that is why KeyDown logs 88 and KeyPress 120.
            const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : c == ':' ? Qt::Key_Colon : Qt::Key_A + (c.toUpper().unicode() - 'A');
            Press(key, QString(c));
        }
    }
    // Clears the log after the move, so that a test sees just the events of its own actions. A
    // failed ASSERT here returns from this helper and not from the calling test, and the log is
    // then left uncleared.
    void Start_At(int row, int col) {
        ASSERT_TRUE(events.Move_To(row, col));
        log.clear();
    }
    std::pair<int, int> Cell() const { return {events.Row(), events.Col()}; }

    Grid_Model model;
    // Built from the model, so it must stay declared after it: members are constructed in this
    // order and destroyed in reverse.
    Grid_Events events{model};
    std::vector<std::string> log;
    std::pair<std::int16_t, std::int16_t> key_map{0, 0};  // a KeyDown handler's swap
    // Compared with the character code of KeyPress, not with the key code of KeyDown; 0 swallows
    // nothing.
    std::int16_t swallow_char = 0;
    bool refuse = false;
    QString refuse_text;
};

using Log = std::vector<std::string>;

TEST_F(GridEvents, TypingAndLeavingTheRowRaiseTheEventsInTheGridsOrder) {
    Start_At(0, kDay1);
    Type("8");
    EXPECT_EQ(log, (Log{"KeyDown 56", "KeyPress 56", "Change"}));
    EXPECT_TRUE(events.Editing());
    EXPECT_EQ(model.Text(0, kDay1), "");  // not written until the cell is left
    log.clear();
    Press(Qt::Key_Down);
    // Leaving the row writes the cell first and then the row, and the cursor's move is reported
    // last. RowColChange names the cell that was left, 0 3, while the cursor already stands at 1
    // 3.
    EXPECT_EQ(log, (Log{"KeyDown 40", "BeforeColUpdate 3 '' '8'", "AfterColUpdate 3", "AfterUpdate", "RowColChange 0 3"}));
    EXPECT_EQ(model.Text(0, kDay1), "8");
    EXPECT_EQ(Cell(), std::make_pair(1, int(kDay1)));
}

TEST_F(GridEvents, LeavingACellWithinTheRowWritesTheCellAndTheRowWaitsForItsMove) {
    Start_At(1, kDay1);
    Type("9");
    EXPECT_EQ(log.back(), "Change");
    log.clear();
    // Tab stays in the row, so the cell is written but AfterUpdate must not appear yet.
    Press(Qt::Key_Tab, "\t");
    // Typing replaced the selected old text; the old value is reported.
    EXPECT_EQ(log, (Log{"KeyDown 9", "BeforeColUpdate 3 '07:30' '9'", "AfterColUpdate 3", "RowColChange 1 3"}));
    log.clear();
    EXPECT_TRUE(events.Update());  // the row now, as a move of rows would
    EXPECT_EQ(log, (Log{"AfterUpdate"}));
    log.clear();
    Press(Qt::Key_Up);
    // The Tab had moved the cursor to column 4, so that is the cell reported as left. Update has
    // already finished the row, hence no second AfterUpdate.
    EXPECT_EQ(log, (Log{"KeyDown 38", "RowColChange 1 4"}));  // nothing left to write
}

TEST_F(GridEvents, ACancelInBeforeColUpdateKeepsTheEditorOpenAndTheCursorInPlace) {
    refuse = true;
    refuse_text = "25";
    Start_At(0, kDay1);
    Type("25");
    log.clear();
    // The log is not cleared between the keys, so the count after the loop covers all three
    // refused attempts. Each attempt finds the editor still open with the same text.
    for (int key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Return}) {
        Press(key, key == Qt::Key_Tab ? "\t" : key == Qt::Key_Return ? "\r" : "");
        EXPECT_EQ(Cell(), std::make_pair(0, int(kDay1)));
        EXPECT_TRUE(events.Editing());
        EXPECT_EQ(events.Text(), "25");
    }
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("AfterColUpdate", 0) == 0; }), 0);
    EXPECT_EQ(model.Text(0, kDay1), "");
    // A click elsewhere is refused as well; the user fixes the text and goes on.
    events.Mouse_Click(2, kDay2);
    EXPECT_EQ(Cell(), std::make_pair(0, int(kDay1)));
    // Backspace turns 25 into 2, which the handler no longer refuses, so the next Tab writes it
    // and moves on.
    Press(Qt::Key_Backspace, "\b");
    Press(Qt::Key_Tab, "\t");
    EXPECT_EQ(model.Text(0, kDay1), "2");
    EXPECT_EQ(Cell(), std::make_pair(0, int(kDay2)));
}

TEST_F(GridEvents, EscapeDropsTheEditAndRaisesNoUpdate) {
    Start_At(1, kDay1);
    Type("3");
    log.clear();
    // Returns true because there was an edit to drop; the same key returns false at the end, when
    // there is none.
    EXPECT_TRUE(Press(Qt::Key_Escape));
    EXPECT_FALSE(events.Editing());
    Press(Qt::Key_Down);
    // KeyDown is raised for Escape too, but the dropped edit leaves neither a column nor a row
    // update for the move down.
    EXPECT_EQ(log, (Log{"KeyDown 27", "KeyDown 40", "RowColChange 1 3"}));
    EXPECT_EQ(model.Text(1, kDay1), "07:30");
    // With no edit under way Escape is the window's (its cancel button).
    EXPECT_FALSE(Press(Qt::Key_Escape));
}

TEST_F(GridEvents, TabEnterAndTheArrowsMoveAsTheGridDoes) {
    // One move: the Enter setting, the starting cell, the key and the cell where the cursor must
    // end.
    struct Case {
        const char* what;
        int enter_action;
        std::pair<int, int> from;
        int key;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> to;
    };
    // Hidden columns are stepped over and locked ones are not. Tab from {0, kDone} goes to the
    // next row, where column 0 is hidden, and so lands on {1, kProject}. At an outer edge the
    // cursor stays where it is.
    const Case cases[] = {
        {"Tab to the next column", ui::grdEnterStay, {0, kDay1}, Qt::Key_Tab, Qt::NoModifier, {0, kDay2}},
        {"Tab skips none but hidden columns", ui::grdEnterStay, {0, kDay2}, Qt::Key_Tab, Qt::NoModifier, {0, kTotal}},
        {"Tab at the row's end wraps past the hidden id", ui::grdEnterStay, {0, kDone}, Qt::Key_Tab, Qt::NoModifier, {1, kProject}},
        {"Tab at the last cell stays", ui::grdEnterStay, {2, kDone}, Qt::Key_Tab, Qt::NoModifier, {2, kDone}},
        {"Shift+Tab goes back a row", ui::grdEnterStay, {1, kProject}, Qt::Key_Backtab, Qt::ShiftModifier, {0, kDone}},
        {"Enter stays by default", ui::grdEnterStay, {1, kDay1}, Qt::Key_Return, Qt::NoModifier, {1, kDay1}},
        {"Enter to the next column", ui::grdEnterNextColumn, {1, kDay1}, Qt::Key_Return, Qt::NoModifier, {1, kDay2}},
        {"Enter to the next row", ui::grdEnterNextRow, {1, kDay1}, Qt::Key_Return, Qt::NoModifier, {2, kDay1}},
        {"Up", ui::grdEnterStay, {1, kDay1}, Qt::Key_Up, Qt::NoModifier, {0, kDay1}},
        {"Up at the top stays", ui::grdEnterStay, {0, kDay1}, Qt::Key_Up, Qt::NoModifier, {0, kDay1}},
        {"Down at the bottom stays", ui::grdEnterStay, {2, kDay1}, Qt::Key_Down, Qt::NoModifier, {2, kDay1}},
        {"Left", ui::grdEnterStay, {1, kDay1}, Qt::Key_Left, Qt::NoModifier, {1, kDescription}},
        {"Left stops at the first shown column", ui::grdEnterStay, {1, kProject}, Qt::Key_Left, Qt::NoModifier, {1, kProject}},
        {"Right stops at the row's end", ui::grdEnterStay, {1, kDone}, Qt::Key_Right, Qt::NoModifier, {1, kDone}},
        {"Home", ui::grdEnterStay, {1, kDay2}, Qt::Key_Home, Qt::NoModifier, {1, kProject}},
        {"End", ui::grdEnterStay, {1, kDay2}, Qt::Key_End, Qt::NoModifier, {1, kDone}},
        {"Page Down stops at the last row", ui::grdEnterStay, {0, kDay2}, Qt::Key_PageDown, Qt::NoModifier, {2, kDay2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for each case because the setting lasts from one to the next. No case types
        // anything, so the rows stay the same for all of them.
        events.Enter_Action(c.enter_action);
        Start_At(c.from.first, c.from.second);
        const QString text = c.key == Qt::Key_Tab || c.key == Qt::Key_Backtab ? "\t" : c.key == Qt::Key_Return ? "\r" : "";
        // Even a key that cannot move the cursor, such as Up in the top row, counts as used by the
        // grid.
        EXPECT_TRUE(Press(c.key, text, c.mods));
        EXPECT_EQ(Cell(), c.to);
    }
}

TEST_F(GridEvents, ArrowsMoveTheCaretInTheEditorUntilItsEdge) {
    Start_At(1, kDay1);
    Press(Qt::Key_F2);  // edit with the caret at the end
    ASSERT_TRUE(events.Editing());
    // The text 07:30 has five characters, so caret position 5 is its end.
    EXPECT_EQ(events.SelStart(), 5);
    Press(Qt::Key_Right);
    EXPECT_EQ(Cell(), std::make_pair(1, int(kDay2)));  // at the end: the cell is left
    // Moves back from the neighbouring cell, so that the second F2 opens a new edit with the caret
    // at 5 again.
    Start_At(1, kDay1);
    Press(Qt::Key_F2);
    Press(Qt::Key_Left);
    EXPECT_EQ(Cell(), std::make_pair(1, int(kDay1)));
    EXPECT_EQ(events.SelStart(), 4);
    // While the editor is open Home moves the caret; without an edit the same key moves the cursor
    // to the first shown column.
    Press(Qt::Key_Home);
    EXPECT_EQ(events.SelStart(), 0);
    // At caret position 0 there is nothing left to cross, so Left leaves the cell.
    Press(Qt::Key_Left);
    EXPECT_EQ(Cell(), std::make_pair(1, int(kDescription)));
}

TEST_F(GridEvents, AKeyCodeSetToZeroIsSwallowedAndAChangedCodeActs) {
    Start_At(1, kDay1);
    // Without the swap, Home would have moved the cursor to kProject.
    key_map = {ui::vbKeyHome, 0};
    Press(Qt::Key_Home);
    EXPECT_EQ(Cell(), std::make_pair(1, int(kDay1)));
    key_map = {static_cast<std::int16_t>(ui::Vb_Key_Code(Qt::Key_5)), 0};
    Press(Qt::Key_5, "5");
    EXPECT_FALSE(events.Editing());  // no KeyPress, nothing typed
    EXPECT_EQ(log, (Log{"KeyDown 36", "KeyDown 53"}));
    // F2 made Delete clears the cell, as the week grid wants.
    key_map = {ui::vbKeyF2, ui::vbKeyDelete};
    log.clear();
    Press(Qt::Key_F2);
    // The log has 113, the code of F2, because the handler logs before it swaps; the Change comes
    // from the Delete that acted in its place.
    EXPECT_EQ(log, (Log{"KeyDown 113", "Change"}));
    // The clearing is an edit like any other and reaches the model when the cell is left.
    Press(Qt::Key_Tab, "\t");
    EXPECT_EQ(model.Text(1, kDay1), "");
}

TEST_F(GridEvents, AKeyPressSetToZeroTypesNothingAndLeavesNothingToWrite) {
    swallow_char = 'x';
    Start_At(0, kDescription);
    Type("x");
    // No Change follows: the key gets as far as KeyPress, and its character is dropped there.
    EXPECT_EQ(log, (Log{"KeyDown 88", "KeyPress 120"}));
    log.clear();
    Press(Qt::Key_Down);
    // There is no BeforeColUpdate or AfterUpdate, so the swallowed character has not marked the
    // cell or the row as edited.
    EXPECT_EQ(log, (Log{"KeyDown 40", "RowColChange 0 2"}));
}

TEST_F(GridEvents, LockedAndReadOnlyCellsHearKeysButTakeNoText) {
    Start_At(0, kProject);
    Type("z");
    EXPECT_EQ(log, (Log{"KeyDown 90", "KeyPress 122"}));
    EXPECT_FALSE(events.Editing());
    EXPECT_EQ(model.Text(0, kProject), "Alpha");
    // Turns editing off for the whole grid: kDay1 takes text in the other tests and must refuse it
    // here.
    events.Allow_Update(false);
    Start_At(0, kDay1);
    Type("1");
    EXPECT_FALSE(events.Editing());
}

TEST_F(GridEvents, TheEditorKeepsItsMaxLength) {
    // Eight letters are typed against a length of 5, and the first five are what is written.
    model.Edit_Column(kDescription, [](Grid_Column& c) { c.Field_Len = 5; });
    Start_At(0, kDescription);
    Type("abcdefgh");
    Press(Qt::Key_Tab, "\t");
    EXPECT_EQ(model.Text(0, kDescription), "abcde");
}

TEST_F(GridEvents, ACheckBoxTicksWithSpaceOrClickAndAHandlerMayPutItBack) {
    Start_At(0, kDone);
    Press(Qt::Key_Space, " ");
    // Unlike typed text, a tick is in the model at once, before the cell is left. Space raises no
    // KeyPress here.
    EXPECT_TRUE(model.Checked(0, kDone));
    EXPECT_EQ(log, (Log{"KeyDown 32", "Change"}));
    log.clear();
    Press(Qt::Key_Down);
    // The update events still wait for the move, and they report the value from before the tick,
    // '0', although the model already holds '1'.
    EXPECT_EQ(log, (Log{"KeyDown 40", "BeforeColUpdate 6 '0' '1'", "AfterColUpdate 6", "AfterUpdate", "RowColChange 0 6"}));
    // Escape puts a box back as it was.
    Press(Qt::Key_Space, " ");
    EXPECT_FALSE(model.Checked(1, kDone));
    // The cursor is now in row 1, whose box started ticked: Space cleared it and Escape restores
    // the 1.
    Press(Qt::Key_Escape);
    EXPECT_TRUE(model.Checked(1, kDone));
    // A Change handler that ticks the box again (a level is never cleared).
    QObject::connect(&events, &Grid_Events::Change, [this] {
        // Ticking through the model raises no further Change, so the handler does not call itself
        // again and the log below holds a single Change.
        if (!model.Checked(events.Row(), events.Col())) model.Checked(events.Row(), events.Col(), true);
    });
    log.clear();
    events.Mouse_Click(1, kDone);  // already current: the click clears, the handler ticks
    EXPECT_TRUE(model.Checked(1, kDone));
    EXPECT_EQ(log, (Log{"Change", "Click"}));
}

TEST_F(GridEvents, ClicksMoveFirstAndHeadClicksWriteThePendingEdit) {
    Start_At(0, kDay1);
    events.Mouse_Click(2, kDay2);
    // The move is complete before Click is raised, so a Click handler reads the clicked cell as
    // the current one.
    EXPECT_EQ(log, (Log{"RowColChange 0 3", "Click"}));
    log.clear();
    events.Mouse_DblClick(2, kDay2);
    EXPECT_EQ(log, (Log{"DblClick"}));
    Type("4");
    log.clear();
    events.Head_Click(kProject);
    // A click on a heading writes the cell and the row as a change of row would, but the cursor
    // stays, so there is no RowColChange.
    EXPECT_EQ(log, (Log{"BeforeColUpdate 4 '' '4'", "AfterColUpdate 4", "AfterUpdate", "HeadClick 1"}));
    EXPECT_EQ(model.Text(2, kDay2), "4");
}

TEST_F(GridEvents, TheCursorFollowsItsRowThroughSortsInsertsAndRemovals) {
    Start_At(1, kDay1);
    // A bookmark names the row itself and not its position, so it can tell whether the cursor is
    // still on Beta.
    const long beta = model.Bookmark(1);
    model.Sort(kProject, true);  // Gamma, Beta, Alpha
    EXPECT_EQ(events.Row(), 1);
    model.Sort(kId, false);
    EXPECT_EQ(model.Bookmark(events.Row()), beta);
    // Beta is the middle row in both sort orders, so this insert at the top is what shifts it,
    // from 1 to 2; removing the new row brings it back to 1.
    model.Add_Row({"0", "First"}, 0);
    EXPECT_EQ(model.Bookmark(events.Row()), beta);
    model.Remove_Row(0);
    EXPECT_EQ(model.Bookmark(events.Row()), beta);
    // An edit under way on a removed row is dropped without events.
    Type("5");
    log.clear();
    model.Remove_Row(events.Row());
    EXPECT_FALSE(events.Editing());
    EXPECT_TRUE(log.empty());
    model.Remove_All();
    // With no rows left there is no current row, which reads as -1.
    EXPECT_EQ(events.Row(), -1);
}

TEST_F(GridEvents, ARowChangeCancelledBeforehandLeavesTheCursorAndTheEditAlone) {
    Start_At(0, kDay1);
    Type("8");
    // The handler holds this by reference, so changing it below changes the answer without a
    // second connection.
    bool cancel_next = true;
    QObject::connect(&events, &Grid_Events::BeforeRowColChange, [&](int old_row, int old_col, int row, int col, bool& cancel) {
        log.push_back("BeforeRowColChange " + std::to_string(old_row) + " " + std::to_string(old_col) + " " +
                      std::to_string(row) + " " + std::to_string(col));
        cancel = cancel_next;
    });
    log.clear();
    // The question comes before the edit is written, so a refusal leaves the typed 8 in the open
    // editor and the model untouched.
    EXPECT_FALSE(events.Move_To(1, kDay1));
    EXPECT_EQ(log, (Log{"BeforeRowColChange 0 3 1 3"}));  // nothing written, no RowColChange
    EXPECT_EQ(Cell(), std::make_pair(0, int(kDay1)));
    EXPECT_TRUE(events.Editing());
    cancel_next = false;
    log.clear();
    EXPECT_TRUE(events.Move_To(1, kDay1));
    ASSERT_FALSE(log.empty());
    // First and last entries are compared because the update events of the written cell lie
    // between them: ask, write, then report the move.
    EXPECT_EQ(log.front(), "BeforeRowColChange 0 3 1 3");
    EXPECT_EQ(log.back(), "RowColChange 0 3");
    EXPECT_EQ(model.Text(0, kDay1), "8");
}

}  // namespace
