// Access keys of labels.  A desktop label with "&" in its caption sends its
// key to the control after it in the tab order; a Qt label shows its "&"
// as an underline only once it has a buddy, and as a plain "&" otherwise.
// Forms give every such label the buddy the desktop would have used when
// they are shown, so no window has to name each one.
#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace ui {

// True when the caption marks an access key ("&N") or an escaped "&&".
bool Has_Access_Key_Mark(const QString& caption);

// The control a label's access key reaches: the next control in the tab
// order that takes the focus, or where the window gives no tab order, the
// nearest focusable control beside the label (to its right on its line,
// else below it).  None when there is no such control.
QWidget* Access_Key_Target(const QLabel& label);

// Gives every label of the window that marks an access key and has no
// buddy yet the target above.
void Give_Labels_Buddies(QWidget& window);

}  // namespace ui
