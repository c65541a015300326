// Combo items as the combo's entries; the key, picture key and tag ride in
// item data roles.
#include "ImageCombo.h"

#include "Control_Errors.h"
#include "ImageList.h"
#include "Input_Lock.h"
#include "vb/Error.h"

namespace ui {

namespace {
// Stores each item entirely in QComboBox's own entries, so there is no second list to keep in
// step. Callers count items from 1 and Qt from 0, so an index shifts by one on its way in or out;
// 0 stands for no item, or in Add for the end. Indexes and keys are checked before anything is
// changed.
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kTagRole = Qt::UserRole + 3;
}  // namespace

ImageCombo::ImageCombo(QWidget* parent) : QComboBox(parent), lock_(new Input_Lock(*this)) {
    setEditable(false);
    // Qt sends activated only for the user's pick, even of the item already chosen;
    // currentIndexChanged would also fire as items come and go.
    connect(this, &QComboBox::activated, this, [this] {
        if (!quiet_) emit Click();
    });
}

// A choice made by code: Click when it changed.
void ImageCombo::Choose(int at) {
    if (at == currentIndex()) return;
    quiet_ = true;
    setCurrentIndex(at);
    quiet_ = false;
    emit Click();
}

int ImageCombo::Add(int index, const QString& key, const QString& text, const QString& image) {
    const std::string control = objectName().toStdString();
    if (!Is_Valid_Key(key.toStdString())) Raise_Control_Error(kErrInvalidKey, control);
    if (!key.isEmpty() && Index_Of(key) != 0) Raise_Control_Error(kErrKeyNotUnique, control);
    // One past the end is allowed: with 3 items, 4 gives position 3, the same as 0 does.
    if (index < 0 || index > count() + 1) Raise_Control_Error(kErrIndexOutOfBounds, control);
    const int at = index == 0 ? count() : index - 1;
    // Read before the insertion, because Qt selects the first item put into an empty combo.
    const bool had_none = currentIndex() < 0;
    // The icon is looked up once, here; an image list set later does not change items already
    // added.
    insertItem(at, images_ && !image.isEmpty() ? images_->Item(image) : QIcon(), text);
    setItemData(at, key, kKeyRole);
    setItemData(at, image, kImageRole);
    // An added item is not chosen: VB's combo starts with nothing selected.
    if (had_none) setCurrentIndex(-1);
    return at + 1;
}

ImageCombo::ComboItem ImageCombo::Item(int index) const {
    if (index < 1 || index > count()) Raise_Control_Error(kErrIndexOutOfBounds, objectName().toStdString());
    const int at = index - 1;
    return {index, itemData(at, kKeyRole).toString(), itemText(at), itemData(at, kImageRole).toString(),
            itemData(at, kTagRole).toString()};
}

// Keys match without regard to case, so Add refuses "ab" beside "AB". Items with an empty key are
// never found, and many may have one.
int ImageCombo::Index_Of(const QString& key) const {
    if (key.isEmpty()) return 0;
    for (int i = 0; i < count(); ++i)
        if (itemData(i, kKeyRole).toString().compare(key, Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

ImageCombo::ComboItem ImageCombo::Item(const QString& key) const {
    const int index = Index_Of(key);
    if (index == 0) Raise_Control_Error(kErrElementNotFound, objectName().toStdString());
    return Item(index);
}

void ImageCombo::Tag(int index, const QString& tag) {
    // Called only for its range check.
    Item(index);
    setItemData(index - 1, tag, kTagRole);
}

void ImageCombo::Remove(int index) {
    Item(index);
    removeItem(index - 1);
}

ImageCombo::ComboItem ImageCombo::SelectedItem() const {
    if (currentIndex() < 0) vb::Raise(vb::vbErrObjectNotSet, objectName().toStdString());
    return Item(currentIndex() + 1);
}

void ImageCombo::Select(int index) {
    // 0 skips the check and reaches Choose as -1, which is Qt's index for no selection.
    if (index != 0) Item(index);
    Choose(index - 1);
}

void ImageCombo::Select(const QString& key) {
    const int index = Index_Of(key);
    if (index == 0) Raise_Control_Error(kErrElementNotFound, objectName().toStdString());
    Choose(index - 1);
}

bool ImageCombo::Locked() const { return lock_->Locked(); }

void ImageCombo::Locked(bool locked) { lock_->Locked(locked); }

void ImageCombo::showPopup() {
    // This also stops a popup opened by code, which involves no input event for the lock to
    // filter.
    if (!Locked()) QComboBox::showPopup();
}

}  // namespace ui
