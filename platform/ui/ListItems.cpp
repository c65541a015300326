// The list view's items and columns as a Qt table model.
#include "ListItems.h"

#include <algorithm>

#include "Control_Errors.h"
#include "ImageList.h"

namespace ui {

ListItems::ListItems(QObject* parent) : QAbstractTableModel(parent) {}
ListItems::~ListItems() = default;

void ListItems::Fail(long number) const { Raise_Control_Error(number, "ListItems"); }

// ---- columns ----

int ListItems::Add_Column(const QString& text, int width_twips, const QString& key, int alignment) {
    // A list without columns still shows one, so a reset keeps views right.
    beginResetModel();
    columns_.push_back({key, text, width_twips, alignment, false});
    endResetModel();
    return Columns_Count();
}

ListItems::Column& ListItems::Column_At(int index) {
    if (index < 1 || index > Columns_Count()) Fail(kErrIndexOutOfBounds);
    return columns_[static_cast<size_t>(index - 1)];
}

const ListItems::Column& ListItems::Column_At(int index) const {
    if (index < 1 || index > Columns_Count()) Fail(kErrIndexOutOfBounds);
    return columns_[static_cast<size_t>(index - 1)];
}

void ListItems::Clear_Columns() {
    beginResetModel();
    columns_.clear();
    endResetModel();
}

// ---- items ----

ListItem& ListItems::Add(int index, const QString& key, const QString& text, const QString& small_icon) {
    if (!Is_Valid_Key(key.toStdString())) Fail(kErrInvalidKey);
    if (!key.isEmpty() && Find(key)) Fail(kErrKeyNotUnique);
    if (index < 0 || index > Count() + 1) Fail(kErrIndexOutOfBounds);
    std::unique_ptr<ListItem> item(new ListItem(*this, key, text));
    item->small_icon_ = small_icon;
    int at = index == 0 ? Count() : index - 1;
    if (sorted_) at = Sorted_Place(*item);
    beginInsertRows({}, at, at);
    ListItem& added = *item;
    items_.insert(items_.begin() + at, std::move(item));
    endInsertRows();
    return added;
}

ListItem& ListItems::Item(int index) const {
    if (index < 1 || index > Count()) Fail(kErrIndexOutOfBounds);
    return *items_[static_cast<size_t>(index - 1)];
}

ListItem* ListItems::Find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    for (const auto& item : items_)
        if (item->key_.compare(key, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

ListItem& ListItems::Item(const QString& key) const {
    ListItem* item = Find(key);
    if (!item) Fail(kErrElementNotFound);
    return *item;
}

int ListItems::Index_Of(const ListItem& item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &item) return static_cast<int>(i + 1);
    return 0;
}

void ListItems::Remove(int index) {
    ListItem& item = Item(index);
    const bool was_selected = item.selected_;
    if (current_ == &item) current_ = nullptr;
    beginRemoveRows({}, index - 1, index - 1);
    items_.erase(items_.begin() + (index - 1));
    endRemoveRows();
    if (was_selected) emit Selection_Changed();
}

void ListItems::Remove(const QString& key) { Remove(Index_Of(Item(key))); }

void ListItems::Clear() {
    beginResetModel();
    items_.clear();
    current_ = nullptr;
    endResetModel();
    emit Selection_Changed();
}

// ---- sorting ----

bool ListItems::Before(const ListItem& a, const ListItem& b) const {
    const int order = a.Column_Text(sort_key_).compare(b.Column_Text(sort_key_), Qt::CaseInsensitive);
    return sort_order_ == lvwDescending ? order > 0 : order < 0;
}

int ListItems::Sorted_Place(const ListItem& item) const {
    // After every item it does not sort before, so equal texts keep the
    // order they were added in.
    int at = 0;
    while (at < Count() && !Before(item, *items_[static_cast<size_t>(at)])) ++at;
    return at;
}

void ListItems::Sort_Now() {
    emit layoutAboutToBeChanged();
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const auto& a, const auto& b) { return Before(*a, *b); });
    emit layoutChanged();
}

void ListItems::Sorted(bool sorted) {
    sorted_ = sorted;
    if (sorted_) Sort_Now();
}

void ListItems::SortKey(int column) {
    if (column < 0) Fail(kErrIndexOutOfBounds);
    sort_key_ = column;
    if (sorted_) Sort_Now();
}

void ListItems::SortOrder(int order) {
    sort_order_ = order == lvwDescending ? lvwDescending : lvwAscending;
    if (sorted_) Sort_Now();
}

// ---- selection ----

void ListItems::Select(ListItem& item, bool selected) {
    bool changed = item.selected_ != selected;
    if (selected && !multi_select_) {
        for (auto& other : items_) {
            if (other.get() != &item && other->selected_) {
                other->selected_ = false;
                changed = true;
            }
        }
    }
    item.selected_ = selected;
    if (selected) current_ = &item;
    else if (current_ == &item) current_ = nullptr;
    if (changed) emit Selection_Changed();
}

void ListItems::SelectedItem(ListItem* item) {
    if (item) {
        Select(*item, true);
    } else {
        for (auto& each : items_) each->selected_ = false;
        current_ = nullptr;
        emit Selection_Changed();
    }
}

void ListItems::Checkboxes(bool on) {
    checkboxes_ = on;
    if (Count() > 0) emit dataChanged(index(0, 0), index(Count() - 1, 0));
}

void ListItems::Item_Changed(ListItem& item, int column) {
    if (sorted_ && column == sort_key_) {
        Sort_Now();
        return;
    }
    const int row = Index_Of(item) - 1;
    if (row < 0) return;
    const QModelIndex at = index(row, column);
    emit dataChanged(at, at);
}

// ---- Qt's model ----

int ListItems::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

int ListItems::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(1, Columns_Count());
}

QVariant ListItems::data(const QModelIndex& at, int role) const {
    if (!at.isValid() || at.row() >= Count()) return {};
    const ListItem& item = *items_[static_cast<size_t>(at.row())];
    switch (role) {
        case Qt::DisplayRole: return item.Column_Text(at.column());
        case Qt::CheckStateRole:
            if (checkboxes_ && at.column() == 0) return item.checked_ ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            if (at.column() == 0 && images_ && !item.small_icon_.isEmpty()) return images_->Item(item.small_icon_);
            return {};
        case Qt::TextAlignmentRole:
            if (at.column() < Columns_Count()) {
                const int alignment = columns_[static_cast<size_t>(at.column())].alignment;
                if (alignment == 1) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
                if (alignment == 2) return static_cast<int>(Qt::AlignCenter);
            }
            return {};
        default: return {};
    }
}

bool ListItems::setData(const QModelIndex& at, const QVariant& value, int role) {
    if (!at.isValid() || at.row() >= Count() || role != Qt::CheckStateRole || at.column() != 0) return false;
    ListItem& item = *items_[static_cast<size_t>(at.row())];
    item.checked_ = value.toInt() == Qt::Checked;
    emit dataChanged(at, at);
    emit ItemCheck(item);
    return true;
}

QVariant ListItems::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= Columns_Count()) return {};
    return columns_[static_cast<size_t>(section)].text;
}

Qt::ItemFlags ListItems::flags(const QModelIndex& at) const {
    if (!at.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkboxes_ && at.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace ui
