// What the billing windows share beyond modGen: the three system colours
// they use as palette roles, control makers placed in twips, and the trap
// that turns any error of an event handler into a HandleError report, so
// that no error in a window ends the host program.
#pragma once

#include <exception>
#include <initializer_list>
#include <QColor>
#include <QObject>
#include <QString>

#include "billing/modGen.h"
#include "vb/Date.h"
#include "vb/Error.h"

class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class CheckBox;
class FlexGrid;
class ComboBox;
class Frame;
class OptionButton;
class TextBox;
}  // namespace ui

namespace QX_Billing::controls {

// The system colours of the windows' designs, taken from the palette.
enum class Sys_Colour {
    Window_Background,  // white: an editable box
    Button_Face,        // grey: a locked box
    Button_Text,        // dark text
};
QColor Colour(Sys_Colour colour);
// The background of a box or list (its base colour).
void Back_Color(QWidget& control, Sys_Colour colour);
QColor Back_Color(const QWidget& control);
void Fore_Color(QWidget& control, Sys_Colour colour);
QColor Fore_Color(const QWidget& control);
// Locked with a grey background, or unlocked with a white one.
template <class Box>
void Lock_Grey(Box& box, bool locked) {
    box.Locked(locked);
    Back_Color(box, locked ? Sys_Colour::Button_Face : Sys_Colour::Window_Background);
}

// A box of the designs that only shows: locked, grey, with its text.
ui::TextBox* Grey_Box(QWidget* parent, const char* name, int left, int top, int width, const QString& text = {});
ui::TextBox* Text_Box(QWidget* parent, const char* name, int left, int top, int width, int height,
                      const QString& text = {}, int max_length = 0);
inline ui::TextBox* Text_Box(QWidget* parent, const char* name, int left, int top, int width) {
    return Text_Box(parent, name, left, top, width, 0);
}
QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top, int width, int height);
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);
// The button Enter presses.
void Default_Button(QPushButton& button);
ui::OptionButton* Option(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                         int height);
ui::CheckBox* Check(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                    int height);
ui::ComboBox* Combo(QWidget* parent, const char* name, int left, int top, int width);
ui::Frame* Frame(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                 int height);

// A grid's heads: one fixed row, no fixed column, a column per head; a
// check column shows its cells as check boxes.
struct Grid_Head {
    const char* caption;
    int width;
    bool check = false;
    int alignment = 0;  // ui::grdAlignLeft
};
ui::FlexGrid* Grid(QWidget* parent, const char* name, std::initializer_list<Grid_Head> heads);

// A date as the locale's short date.
QString Short_Date(vb::Date date);

// Runs an event handler; an error it raises is reported under the window's
// and the procedure's names and goes no further.
template <class Handler>
void Trap(const char* object, const char* procedure, Handler&& handler) {
    try {
        handler();
    } catch (const vb::Error& e) {
        modGen::HandleError(object, procedure, e.number, e.description);
    } catch (const std::exception& e) {
        modGen::HandleError(object, procedure, vb::vbErrInvalidProcedureCall, e.what());
    }
}

// Connects a window's handler to a control's signal through Trap, under
// the procedure's name.
template <class Window, class Sender, class Signal>
void On(Window* window, Sender* sender, Signal signal, const char* object, const char* procedure,
        void (Window::*handler)()) {
    QObject::connect(sender, signal, window, [window, object, procedure, handler] {
        Trap(object, procedure, [&] { (window->*handler)(); });
    });
}

// A box text read as an amount: empty (or a lone point, half typed) is 0;
// text that is no number raises 13 (type mismatch), so the caller's value
// stays as it was.
double Amount_Of(const QString& text);

}  // namespace QX_Billing::controls
