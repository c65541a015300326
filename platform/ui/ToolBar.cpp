// Toolbar buttons as actions named by their keys.
#include "ToolBar.h"

#include <QAction>

#include "Control_Errors.h"
#include "vb/Error.h"

namespace ui {

// Makes each button an action whose object name is its key, so the action list itself is the
// register and no separate table is kept. Button and Has_Button search it without regard to case
// and skip separators, which are actions too. A user's click and Click both trigger the action,
// and that raises ButtonClick with the key.
ToolBar::ToolBar(QWidget* parent) : QToolBar(parent) {
    setMovable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

QAction& ToolBar::Add_Button(const QString& key, const QString& caption, const QString& tool_tip, const QIcon& icon) {
    // An empty key is refused with the same error as a duplicate, and "Save" collides with "save".
    if (key.isEmpty() || Has_Button(key)) Raise_Control_Error(kErrKeyNotUnique, objectName().toStdString());
    QAction* action = addAction(icon, caption);
    action->setObjectName(key);
    action->setToolTip(tool_tip);
    // The key is captured by copy because the parameter may be gone by the time of a click.
    // Listening to triggered and not toggled means that Value, which calls setChecked, raises no
    // ButtonClick.
    connect(action, &QAction::triggered, this, [this, key] { emit ButtonClick(key); });
    return *action;
}

QAction& ToolBar::Add_Check_Button(const QString& key, const QString& caption, const QString& tool_tip,
                                   const QIcon& icon) {
    QAction& action = Add_Button(key, caption, tool_tip, icon);
    action.setCheckable(true);
    return action;
}

void ToolBar::Add_Separator() { addSeparator(); }

bool ToolBar::Value(const QString& key) const { return Button(key).isChecked(); }

void ToolBar::Value(const QString& key, bool pressed) {
    QAction& action = Button(key);
    if (!action.isCheckable()) vb::Raise(vb::vbErrInvalidPropertyValue, objectName().toStdString(), "Invalid property value");
    action.setChecked(pressed);
}

QAction& ToolBar::Button(const QString& key) const {
    for (QAction* action : actions())
        if (!action->isSeparator() && action->objectName().compare(key, Qt::CaseInsensitive) == 0) return *action;
    Raise_Control_Error(kErrElementNotFound, objectName().toStdString());
}

bool ToolBar::Has_Button(const QString& key) const {
    for (QAction* action : actions())
        if (!action->isSeparator() && action->objectName().compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}

int ToolBar::Buttons_Count() const {
    int count = 0;
    for (QAction* action : actions())
        if (!action->isSeparator()) ++count;
    return count;
}

void ToolBar::Click(const QString& key) {
    QAction& action = Button(key);
    // An unknown key raises an error, a disabled button does nothing, and triggering a check
    // button also flips its state.
    if (action.isEnabled()) action.trigger();
}

void ToolBar::Refresh() { repaint(); }

}  // namespace ui
