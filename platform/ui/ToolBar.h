// The toolbar with VB's keyed Buttons: each button is an action of its own,
// found by its key, and a click reports the key (ButtonClick) so the window
// runs the command that the key names.  A check button (VB's style
// tbrCheck) stays pressed or released between clicks: a click changes its
// state before ButtonClick, and code presses or releases it (Value)
// without a click.
#pragma once

#include <QIcon>
#include <QString>
#include <QToolBar>

class QAction;

namespace ui {

class ToolBar : public QToolBar {
    Q_OBJECT

public:
    explicit ToolBar(QWidget* parent = nullptr);

    // Adds a button at the end; the key must be new (35602).
    QAction& Add_Button(const QString& key, const QString& caption, const QString& tool_tip, const QIcon& icon = {});
    // A check button, released at first.
    QAction& Add_Check_Button(const QString& key, const QString& caption, const QString& tool_tip,
                              const QIcon& icon = {});
    void Add_Separator();

    // A check button's state (VB's Value: tbrPressed / tbrUnpressed).
    // Setting it raises no ButtonClick; a plain button raises 380.
    bool Value(const QString& key) const;
    void Value(const QString& key, bool pressed);

    // The button of that key; 35601 when there is none.
    QAction& Button(const QString& key) const;
    bool Has_Button(const QString& key) const;
    int Buttons_Count() const;

    // Presses a button by code, as a click would (nothing when disabled).
    void Click(const QString& key);
    void Refresh();

signals:
    void ButtonClick(const QString& key);
};

}  // namespace ui
