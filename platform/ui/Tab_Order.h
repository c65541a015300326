// TabStop and TabIndex of any control, as the desktop kept them: TabStop
// says whether the Tab key stops at the control; TabIndex is its place in
// the window's tab order, numbered from 0, and giving a control a place
// moves the controls from there on one place down, so the numbers stay a
// sequence.  The Qt tab chain follows the numbers; controls that take no
// focus (labels) keep their place in the numbering only.
#pragma once

class QWidget;

namespace ui {

bool TabStop(const QWidget& control);
// On a container that takes no focus itself (a user control), the
// controls inside it that take the focus.
void TabStop(QWidget& control, bool stop);

// -1 for a control never given a place.
int TabIndex(const QWidget& control);
void TabIndex(QWidget& control, int index);

}  // namespace ui
