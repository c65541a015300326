// The desktop's Validate event and CausesValidation property, for any
// control (text boxes, combos, plain buttons, the grid).  When the focus
// is about to move to a control whose CausesValidation is True (the
// default), the control being left raises Validate first; a handler that
// sets Cancel keeps the focus where it is, and the move, its LostFocus and
// GotFocus, and the click that caused it do not happen.  The form watches
// the moves (Form.h); these functions hold the settings per control.
#pragma once

#include <functional>

class QWidget;

namespace ui {

bool CausesValidation(const QWidget& control);
void CausesValidation(QWidget& control, bool causes);

// The control's Validate handler; a second call replaces the first.
void On_Validate(QWidget& control, std::function<void(bool& Cancel)> handler);

// The control whose settings apply to the focused widget: the nearest of
// it and its parents below `window` that has any (the part of a composite
// control, such as the date picker's edit box, counts as the control),
// else the focused widget itself.
QWidget& Validating_Control(QWidget& focused, const QWidget& window);

// Raises the Validate event of `control`; false when its handler set Cancel.
bool Raise_Validate(QWidget& control);

}  // namespace ui
