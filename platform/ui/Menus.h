// A window's menu bar built from named entries, one action per menu command:
// each item, separator and submenu is found by its VB name (mnuFileExit)
// and carries VB's Caption, Enabled, Visible, Checked and Tag as the
// action's text, enabled, visible, checked and data.  A click on any item
// reports the item's name (Click), so the window runs that command.
#pragma once

#include <map>

#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

namespace ui {

class Menus : public QObject {
    Q_OBJECT

public:
    enum class Kind { Item, Menu, Separator };

    struct Entry {
        QString parent;  // empty: on the menu bar
        QString name;
        QString caption;
        Kind kind = Kind::Item;
        QKeySequence shortcut = {};
        bool visible = true;
        bool enabled = true;
    };

    explicit Menus(QMenuBar& bar);

    // Adds an entry after the parent's last one; the parent must be a menu
    // added before it and the name must be new (35602).
    void Add(const Entry& entry);

    // The entry's action (a menu's own action, which hides or disables the
    // whole menu); 35601 when there is none.
    QAction& Item(const QString& name) const;
    QMenu& Menu(const QString& name) const;
    bool Has(const QString& name) const;

    // True when the item can be chosen: itself and every menu above it
    // enabled and visible.
    bool Available(const QString& name) const;
    // Chooses an item by code, as a click would (nothing when unavailable).
    void Click(const QString& name);

signals:
    void Clicked(const QString& name);

private:
    QMenuBar& bar_;
    std::map<QString, QAction*> actions_;
    std::map<QString, QMenu*> menus_;
    std::map<QString, QString> parents_;
};

}  // namespace ui
