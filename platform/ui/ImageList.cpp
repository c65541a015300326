// Pictures by key.
#include "ImageList.h"

namespace ui {

QIcon ImageList::Item(const QString& key) const {
    auto it = images_.find(key);
    return it == images_.end() ? QIcon() : it->second;
}

}  // namespace ui
