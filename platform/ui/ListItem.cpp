// A list item's members; every change goes through its model.
#include "ListItem.h"

#include <algorithm>

#include "Control_Errors.h"
#include "ListItems.h"
#include "List_Text_Store.h"

namespace ui {

// Not a plain read: the model first settles a deferred fill, sorting if it is sorted, and
// renumbers its rows if they are out of date. Asked after each Add in a long fill, it gives up
// what deferring saves.
int ListItem::Index() const { return owner_.Index_Of(*this); }

// Const because a read triggers it through Owned, hence the mutable members. `text` must be the
// member that `bit` stands for. Without the copy, a string handed to a caller would still point
// into the store, whose room is reused once the list is emptied.
void ListItem::Own(QString& text, std::uint32_t bit) const {
    // A deep copy: the view into the store stays behind.
    text = QString(text.constData(), text.size());
    stored_ &= ~bit;
}

// Skips Owned on purpose, so sorting a long list makes no string per row. The view holds only
// until that text is written or the sub-items are resized. A column the row has no text for gives
// an empty view.
QStringView ListItem::Column_View(int column) const {
    if (column == 0) return text_;
    const size_t at = static_cast<size_t>(column - 1);
    return column > 0 && at < static_cast<size_t>(sub_items_.size()) ? QStringView(sub_items_[static_cast<qsizetype>(at)])
                                                                     : QStringView();
}

void ListItem::Text(const QString& text) {
    text_ = text;
    // The text is now a string of its own; a bit left set would cost a needless copy at the next
    // read. Both steps come before the notice, because the model may compare the new text at once
    // to find the row's sorted place.
    stored_ &= ~kText_Bit;
    owner_.Item_Changed(*this, 0);
}

QString ListItem::SubItems(int index) const {
    if (index < 1) Raise_Control_Error(kErrIndexOutOfBounds, "ListItem");
    const qsizetype at = index - 1;
    // A sub-item never written reads as empty rather than raising: with two sub-items, SubItems(5)
    // is "".
    return at < sub_items_.size() ? Owned(sub_items_[at], Sub_Item_Bit(at)) : QString();
}

void ListItem::SubItems(int index, const QString& text) {
    if (index < 1) Raise_Control_Error(kErrIndexOutOfBounds, "ListItem");
    const size_t at = static_cast<size_t>(index - 1);
    // Writing SubItems(3) on a row without sub-items makes three, the first two empty.
    Room_For_Sub_Items(at + 1);
    sub_items_[static_cast<qsizetype>(at)] = text;
    stored_ &= ~Sub_Item_Bit(static_cast<qsizetype>(at));
    owner_.Item_Changed(*this, index);
}

// Grows the row but never shrinks it. In a list of 12 columns a first write to SubItems(1)
// reserves 11 places yet leaves the size at 1, so the size still tells how far the row was
// written.
void ListItem::Room_For_Sub_Items(size_t count) {
    if (count <= static_cast<size_t>(sub_items_.size())) return;
    // Room for every column at the first write, so a row filled column by
    // column allocates at most once.
    sub_items_.reserve(static_cast<qsizetype>(
        std::max(count, static_cast<size_t>(std::max(0, owner_.Columns_Count() - 1)))));
    sub_items_.resize(static_cast<qsizetype>(count));
}

void ListItem::SubItems(std::initializer_list<QString> texts) {
    Room_For_Sub_Items(texts.size());
    // Sub-items beyond the given texts keep what they had, just as single writes would leave them.
    std::copy(texts.begin(), texts.end(), sub_items_.begin());
    for (qsizetype at = 0; at < static_cast<qsizetype>(texts.size()); ++at) stored_ &= ~Sub_Item_Bit(at);
    // Filling, the model hears of the whole row at its End_Update.
    if (owner_.Updating()) return;
    for (int column = 1; column <= static_cast<int>(texts.size()); ++column) owner_.Item_Changed(*this, column);
}

void ListItem::Texts_Utf8(std::string_view text, std::initializer_list<std::string_view> sub_items,
                          std::string_view tag) {
    List_Text_Store& store = owner_.texts_;
    Room_For_Sub_Items(sub_items.size());
    text_ = store.Keep(text);
    tag_ = store.Keep(tag);
    // With two sub-items, stored_ gains bit 0 for the text, bits 1 and 2 for the sub-items and bit
    // 31 for the tag.
    stored_ |= kText_Bit | kTag_Bit;
    qsizetype at = 0;
    for (const std::string_view sub_item : sub_items) {
        // Past the store's bits a sub-item is a string of its own at once.
        const std::uint32_t bit = Sub_Item_Bit(at);
        sub_items_[at++] = bit ? store.Keep(sub_item)
                               : QString::fromUtf8(sub_item.data(), static_cast<qsizetype>(sub_item.size()));
        // From the 31st sub-item on (at = 30) the bit is 0, so this changes nothing and Owned
        // returns the string as it is.
        stored_ |= bit;
    }
    if (owner_.Updating()) return;
    // Starts at 0 because the item's text changed too; the tag is shown in no column and needs no
    // notice.
    for (int column = 0; column <= static_cast<int>(sub_items.size()); ++column) owner_.Item_Changed(*this, column);
}

QString ListItem::SubItems(const QString& column_key) const {
    return Column_Text(owner_.Column_Index(column_key) - 1);
}

void ListItem::SubItems(const QString& column_key, const QString& text) {
    // Column_Index counts from 1, so the third column's key gives 2, which is SubItems(2), and the
    // first column's gives 0, the text.
    const int column = owner_.Column_Index(column_key) - 1;
    if (column == 0)
        Text(text);
    else
        SubItems(column, text);
}

QVariant ListItem::Sort_Data(int column) const {
    const size_t at = static_cast<size_t>(column);
    return column >= 0 && at < sort_data_.size() ? sort_data_[at] : QVariant();
}

void ListItem::Sort_Data(int column, const QVariant& value) {
    if (column < 0) Raise_Control_Error(kErrIndexOutOfBounds, "ListItem");
    const size_t at = static_cast<size_t>(column);
    // Column 0 has a place here, unlike in sub_items_, where column 1 comes first. Places skipped
    // over hold invalid variants, which sort by text.
    if (at >= sort_data_.size()) sort_data_.resize(at + 1);
    sort_data_[at] = value;
    owner_.Item_Changed(*this, column);
}

// Left to the model, which keeps the selected count and the current item and unselects the others
// when just one may be selected.
void ListItem::Selected(bool selected) { owner_.Select(*this, selected); }

void ListItem::Checked(bool checked) {
    // Setting the same state sends no notice. ItemCheck is not raised from here either; the model
    // emits it in setData.
    if (checked_ == checked) return;
    checked_ = checked;
    owner_.Item_Changed(*this, 0);
}

void ListItem::Bold(bool bold) {
    if (bold_ == bold) return;
    bold_ = bold;
    owner_.Item_Changed(*this, 0);
}

void ListItem::SmallIcon(const QString& key) {
    small_icon_ = key;
    owner_.Item_Changed(*this, 0);
}

QString ListItem::SubItem_Icon(int index) const {
    if (index < 1) Raise_Control_Error(kErrIndexOutOfBounds, "ListItem");
    const size_t at = static_cast<size_t>(index - 1);
    return at < sub_icons_.size() ? sub_icons_[at] : QString();
}

void ListItem::SubItem_Icon(int index, const QString& key) {
    if (index < 1) Raise_Control_Error(kErrIndexOutOfBounds, "ListItem");
    const size_t at = static_cast<size_t>(index - 1);
    // Pictures are kept apart from the sub-item texts, so one can be set before its text exists.
    // Places skipped over stay empty and show no picture.
    if (at >= sub_icons_.size()) sub_icons_.resize(at + 1);
    sub_icons_[at] = key;
    owner_.Item_Changed(*this, index);
}

}  // namespace ui
