// Tabs with keys and tags in the tab data.
#include "TabStrip.h"

#include <QSignalBlocker>
#include <QVariantMap>

#include "Control_Errors.h"

namespace ui {

// Adapts Qt's tabs, counted from 0, to numbers from 1, with key and tag kept in a map in each
// tab's data so they move with the tab. Methods taking a number subtract 1 after Check. Qt's
// change of current tab becomes Click unless filling_ is set, as it is while tabs are added or
// cleared.
TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
    connect(this, &QTabBar::currentChanged, this, [this] {
        if (!filling_) emit Click();
    });
}

void TabStrip::Check(int index) const {
    if (index < 1 || index > count()) Raise_Control_Error(kErrIndexOutOfBounds, objectName().toStdString());
}

int TabStrip::Add(int index, const QString& key, const QString& caption) {
    const std::string control = objectName().toStdString();
    if (!Is_Valid_Key(key.toStdString())) Raise_Control_Error(kErrInvalidKey, control);
    if (!key.isEmpty() && Index_Of(key) != 0) Raise_Control_Error(kErrKeyNotUnique, control);
    // One past the last tab is allowed and means the end: with 3 tabs, both 0 and 4 insert at Qt's
    // position 3.
    if (index < 0 || index > count() + 1) Raise_Control_Error(kErrIndexOutOfBounds, control);
    const int at = index == 0 ? count() : index - 1;
    filling_ = true;  // the first tab becomes current without a click
    insertTab(at, caption);
    filling_ = false;
    setTabData(at, QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("tag"), QString()}});
    return at + 1;
}

QString TabStrip::Caption(int index) const {
    Check(index);
    return tabText(index - 1);
}

void TabStrip::Caption(int index, const QString& caption) {
    Check(index);
    setTabText(index - 1, caption);
}

QString TabStrip::Key(int index) const {
    Check(index);
    return tabData(index - 1).toMap().value(QStringLiteral("key")).toString();
}

int TabStrip::Index_Of(const QString& key) const {
    // Tabs without a key store an empty one, so an empty key must not match them.
    if (key.isEmpty()) return 0;
    for (int i = 0; i < count(); ++i)
        if (tabData(i).toMap().value(QStringLiteral("key")).toString().compare(key, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString TabStrip::Tag(int index) const {
    Check(index);
    return tabData(index - 1).toMap().value(QStringLiteral("tag")).toString();
}

void TabStrip::Tag(int index, const QString& tag) {
    Check(index);
    // tabData returns a copy, so the map is changed and stored again whole, which keeps the key.
    QVariantMap data = tabData(index - 1).toMap();
    data[QStringLiteral("tag")] = tag;
    setTabData(index - 1, data);
}

void TabStrip::Remove(int index) {
    Check(index);
    // filling_ stays off here, so removing the chosen tab raises Click when Qt moves on to
    // another.
    removeTab(index - 1);
}

void TabStrip::Clear() {
    // Taking out the chosen tab makes Qt choose another, so without the flag clearing the strip
    // would raise Click along the way.
    filling_ = true;
    while (count() > 0) removeTab(0);
    filling_ = false;
}

bool TabStrip::TabEnabled(int index) const {
    Check(index);
    return isTabEnabled(index - 1);
}

void TabStrip::TabEnabled(int index, bool enabled) {
    Check(index);
    Keeping_The_Choice([&] { setTabEnabled(index - 1, enabled); });
}

bool TabStrip::TabVisible(int index) const {
    Check(index);
    return isTabVisible(index - 1);
}

void TabStrip::TabVisible(int index, bool visible) {
    Check(index);
    Keeping_The_Choice([&] { setTabVisible(index - 1, visible); });
}

// Qt moves the choice off a tab it disables or hides.  With the bar's
// signals held, its tab widget (if any) never sees the move and back.
void TabStrip::Keeping_The_Choice(const std::function<void()>& change) {
    // The choice is read before the change can move it, and the blocker lives until the function
    // returns, so putting the choice back is silent too.
    const int chosen = currentIndex();
    const QSignalBlocker quiet(this);
    change();
    setCurrentIndex(chosen);
}

void TabStrip::SelectedItem(int index) {
    Check(index);
    // Goes through currentChanged, so Click follows, but choosing the tab already chosen raises
    // nothing.
    setCurrentIndex(index - 1);
}

void TabStrip::SelectedItem(const QString& key) {
    const int index = Index_Of(key);
    if (index == 0) Raise_Control_Error(kErrElementNotFound, objectName().toStdString());
    setCurrentIndex(index - 1);
}

}  // namespace ui
