// Menu entries as actions of a QMenuBar.
#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "Control_Errors.h"

namespace ui {

// Entries become actions of the menu bar, filed by name in maps that Add fills and the lookups
// read. Add has to meet a menu before its children, since a parent is looked up among the menus
// already made. A click by the user or through Click triggers the item's action, which emits
// Clicked with the name. The object is a child of the bar and is deleted with it.
Menus::Menus(QMenuBar& bar) : QObject(&bar), bar_(bar) {}

void Menus::Add(const Entry& entry) {
    // Both refusals come before any action is made, so a failed Add leaves the bar and the maps as
    // they were.
    if (entry.name.isEmpty() || Has(entry.name)) Raise_Control_Error(kErrKeyNotUnique, "Menus");
    QMenu* parent = nullptr;
    if (!entry.parent.isEmpty()) {
        // Only menus are found here: naming a plain item or a separator as parent raises.
        auto it = menus_.find(entry.parent);
        if (it == menus_.end()) Raise_Control_Error(kErrElementNotFound, "Menus");
        parent = it->second;
    }
    QAction* action = nullptr;
    switch (entry.kind) {
        case Kind::Menu: {
            QMenu* menu = parent ? parent->addMenu(entry.caption) : bar_.addMenu(entry.caption);
            menu->setObjectName(entry.name);
            menus_[entry.name] = menu;
            action = menu->menuAction();
            break;
        }
        case Kind::Separator:
            action = parent ? parent->addSeparator() : bar_.addSeparator();
            break;
        case Kind::Item: {
            action = parent ? parent->addAction(entry.caption) : bar_.addAction(entry.caption);
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { emit Clicked(name); });
            break;
        }
    }
    action->setObjectName(entry.name);
    if (!entry.shortcut.isEmpty()) action->setShortcut(entry.shortcut);
    action->setVisible(entry.visible);
    action->setEnabled(entry.enabled);
    actions_[entry.name] = action;
    parents_[entry.name] = entry.parent;
}

QAction& Menus::Item(const QString& name) const {
    auto it = actions_.find(name);
    if (it == actions_.end()) Raise_Control_Error(kErrElementNotFound, "Menus");
    return *it->second;
}

QMenu& Menus::Menu(const QString& name) const {
    auto it = menus_.find(name);
    if (it == menus_.end()) Raise_Control_Error(kErrElementNotFound, "Menus");
    return *it->second;
}

bool Menus::Has(const QString& name) const { return actions_.count(name) != 0; }

bool Menus::Available(const QString& name) const {
    // Climbs from the entry to the bar, whose empty name ends the loop. Item raises for an unknown
    // name before parents_ is read, and since parents are added first the climb cannot circle.
    for (QString at = name; !at.isEmpty(); at = parents_.at(at)) {
        const QAction& action = Item(at);
        if (!action.isEnabled() || !action.isVisible()) return false;
    }
    return true;
}

void Menus::Click(const QString& name) {
    if (Available(name)) Item(name).trigger();
}

}  // namespace ui
