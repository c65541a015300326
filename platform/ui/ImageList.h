// The image list: pictures by key, for the list view, tree view, image combo
// and toolbar.  A window keeps one and hands it to its controls.
#pragma once

#include <map>

#include <QIcon>
#include <QString>

namespace ui {

class ImageList {
public:
    // Adds or replaces the picture of a key.
    void Add(const QString& key, const QIcon& picture) { images_[key] = picture; }
    bool Has(const QString& key) const { return images_.count(key) != 0; }
    // The picture of a key; an empty icon when there is none (a control then
    // shows the item without one).
    QIcon Item(const QString& key) const;
    int Count() const { return static_cast<int>(images_.size()); }

private:
    std::map<QString, QIcon> images_;
};

}  // namespace ui
