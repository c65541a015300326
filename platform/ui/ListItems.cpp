// The list view's items and columns as a Qt table model.
#include "ListItems.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>

#include <QFont>
#include <QTimer>

#include "Control_Errors.h"
#include "ImageList.h"
#include "Sort_Compare.h"

namespace ui {

ListItems::ListItems(QObject* parent) : QAbstractTableModel(parent) {}
ListItems::~ListItems() = default;

void ListItems::Release(ListItem* item) noexcept {
    ListItems& owner = item->owner_;
    item->~ListItem();
    owner.pool_.Give_Back(item);
}

void ListItems::Fail(long number) const { Raise_Control_Error(number, "ListItems"); }

// ---- columns ----

int ListItems::Add_Column(const QString& text, int width_twips, const QString& key, int alignment) {
    // A list without columns still shows one, so a reset keeps views right.
    beginResetModel();
    columns_.push_back({key, text, width_twips, alignment, false, {}});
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

int ListItems::Column_Index(const QString& key) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (!key.isEmpty() && columns_[i].key.compare(key, Qt::CaseInsensitive) == 0) return static_cast<int>(i) + 1;
    Fail(kErrElementNotFound);
}

void ListItems::Column_Icon(int index, const QString& key) {
    Column_At(index).icon = key;
    emit headerDataChanged(Qt::Horizontal, index - 1, index - 1);
}

void ListItems::Set_Header_Images(const ImageList* images) {
    if (images)
        header_images_ = *images;
    else
        header_images_.reset();
    if (Columns_Count() > 0) emit headerDataChanged(Qt::Horizontal, 0, Columns_Count() - 1);
}

void ListItems::Column_Width(int index, int width_twips) { Column_At(index).width = std::max(0, width_twips); }

void ListItems::Clear_Columns() {
    beginResetModel();
    columns_.clear();
    endResetModel();
}

// ---- items ----

namespace {

QString Folded(const QString& key) { return key.toCaseFolded(); }

}  // namespace

namespace {

// Plain Adds in one turn of the event loop before the fill is deferred: a
// row or two added by a user's action keep their exact notices.
constexpr int kPlain_Adds_Before_Deferring = 64;

}  // namespace

void ListItems::Count_Plain_Add() {
    if (!turn_queued_) {
        turn_queued_ = true;
        QTimer::singleShot(0, this, [this] {
            turn_queued_ = false;
            plain_adds_ = 0;
            Settle();
        });
    }
    if (++plain_adds_ <= kPlain_Adds_Before_Deferring) return;
    // Inserting each row in its sorted place, moving it again when its
    // sorted sub-item is written and telling the view every time cost a
    // pass over the list per row; one reset at the end costs one sort.
    Begin_Update();
    implicit_update_ = true;
}

void ListItems::Settle() const {
    if (!implicit_update_) return;
    // Only a plain fill's own update is open (any other call settles it
    // first), and nothing selected changed inside it: the selection is
    // settled before it changes.
    auto& self = const_cast<ListItems&>(*this);
    self.implicit_update_ = false;
    self.update_depth_ = 0;
    if (sorted_) self.Sort_Items();
    self.endResetModel();
}

ListItem& ListItems::Add(int index, const QString& key, const QString& text, const QString& small_icon) {
    if (!key.isEmpty()) {
        if (!Is_Valid_Key(key.toStdString())) Fail(kErrInvalidKey);
        if (Find(key)) Fail(kErrKeyNotUnique);
    }
    if (index < 0 || index > Count() + 1) Fail(kErrIndexOutOfBounds);
    // A place asked for by index is a place in the sorted order as it stands.
    if (index != 0) Settle();
    if (!Updating()) Count_Plain_Add();
    void* room = pool_.Take();
    Item_Ptr item;
    try {
        item.reset(new (room) ListItem(*this, key, text));
    } catch (...) {
        pool_.Give_Back(room);
        throw;
    }
    item->small_icon_ = small_icon;
    int at = index == 0 ? Count() : index - 1;
    // While filling, a sorted list sorts once at End_Update.
    if (sorted_ && !Updating()) at = Sorted_Place(*item);
    ListItem& added = *item;
    if (!key.isEmpty()) by_key_.insert(Folded(key), &added);
    if (!Updating()) beginInsertRows({}, at, at);
    if (at != Count()) rows_dirty_ = true;
    added.row_ = at;
    items_.insert(items_.begin() + at, std::move(item));
    if (!Updating()) endInsertRows();
    return added;
}

ListItem& ListItems::Item(int index) const {
    Settle();
    if (index < 1 || index > Count()) Fail(kErrIndexOutOfBounds);
    return *items_[static_cast<size_t>(index - 1)];
}

ListItem* ListItems::Find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    return by_key_.value(Folded(key), nullptr);
}

ListItem& ListItems::Item(const QString& key) const {
    ListItem* item = Find(key);
    if (!item) Fail(kErrElementNotFound);
    return *item;
}

void ListItems::Renumber() const {
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->row_ = static_cast<int>(i);
    rows_dirty_ = false;
}

int ListItems::Index_Of(const ListItem& item) const {
    if (&item.owner_ != this) return 0;
    Settle();
    if (rows_dirty_) Renumber();
    return item.row_ + 1;
}

void ListItems::Remove(int index) {
    ListItem& item = Item(index);
    const bool was_selected = item.selected_;
    if (was_selected) --selected_count_;
    if (current_ == &item) current_ = nullptr;
    if (!item.key_.isEmpty()) by_key_.remove(Folded(item.key_));
    if (!Updating()) beginRemoveRows({}, index - 1, index - 1);
    items_.erase(items_.begin() + (index - 1));
    if (index - 1 != Count()) rows_dirty_ = true;
    if (items_.empty()) texts_.Reuse_All();
    if (!Updating()) endRemoveRows();
    if (was_selected && !Updating()) emit Selection_Changed();
}

void ListItems::Remove(const QString& key) { Remove(Index_Of(Item(key))); }

void ListItems::Clear() {
    Settle();
    if (!Updating()) beginResetModel();
    // Gone in the order they were made, whatever order a sort left them
    // in: each item's room and texts are then let go one after another
    // rather than all over the memory of a long list.
    std::sort(items_.begin(), items_.end(), [](const Item_Ptr& a, const Item_Ptr& b) {
        return std::less<const ListItem*>{}(a.get(), b.get());
    });
    items_.clear();
    pool_.Reuse_All();
    texts_.Reuse_All();
    by_key_.clear();
    rows_dirty_ = false;
    current_ = nullptr;
    selected_count_ = 0;
    if (!Updating()) {
        endResetModel();
        emit Selection_Changed();
    }
}

void ListItems::Begin_Update() {
    Settle();
    if (update_depth_++ == 0) beginResetModel();
}

void ListItems::End_Update() {
    if (implicit_update_) {
        Settle();
        return;
    }
    if (update_depth_ == 0 || --update_depth_ > 0) return;
    if (sorted_) Sort_Items();
    endResetModel();
    emit Selection_Changed();
}

// ---- sorting ----

bool ListItems::Before(const ListItem& a, const ListItem& b) const {
    const QVariant a_data = a.Sort_Data(sort_key_);
    const QVariant b_data = b.Sort_Data(sort_key_);
    const int order = a_data.isValid() && b_data.isValid()
                          ? Compare_Sort_Values(a_data, b_data)
                          : Compare_Texts(a.Column_View(sort_key_), b.Column_View(sort_key_));
    return sort_order_ == lvwDescending ? order > 0 : order < 0;
}

int ListItems::Sorted_Place(const ListItem& item) const {
    // After every item it does not sort before, so equal texts keep the
    // order they were added in.
    const auto at = std::upper_bound(items_.begin(), items_.end(), &item,
                                     [this](const ListItem* a, const auto& b) { return Before(*a, *b); });
    return static_cast<int>(at - items_.begin());
}

namespace {

// Where two runs of `count` characters first differ (`count` when nowhere),
// four characters at a time: neighbouring rows share long prefixes.
qsizetype First_Difference(const char16_t* a, const char16_t* b, qsizetype from, qsizetype count) {
    static_assert(std::endian::native == std::endian::little);
    qsizetype i = from;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t x, y;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        // Little-endian: the lowest differing byte is the first character.
        if (x != y) return i + std::countr_zero(x ^ y) / 16;
    }
    while (i < count && a[i] == b[i]) ++i;
    return i;
}

// The order of two texts as their case-folded forms compare, folding only
// where a text leaves ASCII (where folding is A-Z to a-z and keeps the
// length).
int Compare_Folded(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    const char16_t* pa = a.utf16();
    const char16_t* pb = b.utf16();
    for (qsizetype i = 0; i < common; ++i) {
        i = First_Difference(pa, pb, i, common);
        if (i == common) break;
        char16_t x = pa[i];
        char16_t y = pb[i];
        if (x >= 0x80 || y >= 0x80) return a.toString().toCaseFolded().compare(b.toString().toCaseFolded());
        if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + (u'a' - u'A'));
        if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + (u'a' - u'A'));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

}  // namespace

// Read in place: a copy of each text and sort value costs more than the
// comparison itself over a long list.
QStringView ListItems::Key_Text(const ListItem& item) const { return item.Column_View(sort_key_); }

bool ListItems::Has_Key_Data(const ListItem& item) const {
    const size_t key = static_cast<size_t>(sort_key_);
    return key < item.sort_data_.size() && item.sort_data_[key].isValid();
}

bool ListItems::In_Text_Order() const {
    const bool descending = sort_order_ == lvwDescending;
    for (size_t i = 0; i < items_.size(); ++i) {
        // Sort data decides by value: left to the sort itself.
        if (Has_Key_Data(*items_[i])) return false;
        if (i == 0) continue;
        const int order = Compare_Folded(Key_Text(*items_[i - 1]), Key_Text(*items_[i]));
        if (descending ? order < 0 : order > 0) return false;
    }
    return true;
}

bool ListItems::Sort_By_Texts_Alone() {
    for (const auto& item : items_)
        if (Has_Key_Data(*item)) return false;
    const bool descending = sort_order_ == lvwDescending;
    std::vector<size_t> order;
    if (!Sort_Ascii_Keys(order)) {
        // Each text viewed where it stands (the items do not change while
        // they are sorted), folded only where two texts differ outside ASCII.
        struct Entry {
            QStringView text;
            size_t at;
        };
        std::vector<Entry> entries;
        entries.reserve(items_.size());
        for (size_t i = 0; i < items_.size(); ++i) entries.push_back({Key_Text(*items_[i]), i});
        std::stable_sort(entries.begin(), entries.end(), [descending](const Entry& a, const Entry& b) {
            const int order = Compare_Folded(a.text, b.text);
            return descending ? order > 0 : order < 0;
        });
        order.reserve(entries.size());
        for (const Entry& entry : entries) order.push_back(entry.at);
    }
    std::vector<Item_Ptr> sorted;
    sorted.reserve(items_.size());
    for (const size_t at : order) sorted.push_back(std::move(items_[at]));
    items_ = std::move(sorted);
    return true;
}

bool ListItems::Sort_Ascii_Keys(std::vector<size_t>& order) const {
    // Every key in ASCII folds to its bytes with A-Z made a-z, and such
    // bytes compare as Compare_Folded compares the texts: byte by byte,
    // then the shorter first.  The folded keys stand side by side in one
    // buffer, so each comparison is one memcmp.
    size_t total = 0;
    for (const auto& item : items_) {
        const QStringView text = Key_Text(*item);
        for (const QChar c : text)
            if (c.unicode() >= 0x80) return false;
        total += static_cast<size_t>(text.size());
    }
    if (total > UINT32_MAX || items_.size() > UINT32_MAX) return false;
    std::vector<char> folded(total);
    struct Entry {
        std::uint32_t from, size;
        std::uint32_t at;
    };
    std::vector<Entry> entries;
    entries.reserve(items_.size());
    size_t next = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const QStringView text = Key_Text(*items_[i]);
        for (const QChar c : text) {
            char byte = static_cast<char>(c.unicode());
            if (byte >= 'A' && byte <= 'Z') byte = static_cast<char>(byte + ('a' - 'A'));
            folded[next++] = byte;
        }
        entries.push_back({static_cast<std::uint32_t>(next - static_cast<size_t>(text.size())),
                           static_cast<std::uint32_t>(text.size()), static_cast<std::uint32_t>(i)});
    }
    const char* const base = folded.data();
    const auto compare = [base](const Entry& a, const Entry& b) {
        const std::uint32_t size = std::min(a.size, b.size);
        const int common = size == 0 ? 0 : std::memcmp(base + a.from, base + b.from, size);
        return common != 0 ? common : a.size == b.size ? 0 : a.size < b.size ? -1 : 1;
    };
    const bool descending = sort_order_ == lvwDescending;
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        const int result = compare(a, b);
        return descending ? result > 0 : result < 0;
    });
    order.clear();
    order.reserve(entries.size());
    for (const Entry& entry : entries) order.push_back(entry.at);
    return true;
}

void ListItems::Sort_Items() {
    // Rows a service read in order are mostly in order already: one pass
    // without folding every text finds that, and a stable sort would leave
    // them as they are.
    if (In_Text_Order() || Sort_By_Texts_Alone()) {
        Renumber();
        return;
    }
    // Texts are folded once here rather than at every comparison.
    struct Entry {
        QVariant data;
        QString folded;
        Item_Ptr item;
    };
    std::vector<Entry> entries;
    entries.reserve(items_.size());
    bool all_data = true;
    for (auto& item : items_) {
        QVariant data = item->Sort_Data(sort_key_);
        all_data = all_data && data.isValid();
        entries.push_back({std::move(data), item->Column_View(sort_key_).toString().toCaseFolded(), std::move(item)});
    }
    const bool descending = sort_order_ == lvwDescending;
    const auto before = [&](const Entry& a, const Entry& b) {
        const int order = all_data || (a.data.isValid() && b.data.isValid()) ? Compare_Sort_Values(a.data, b.data)
                                                                             : a.folded.compare(b.folded);
        return descending ? order > 0 : order < 0;
    };
    std::stable_sort(entries.begin(), entries.end(), before);
    for (size_t i = 0; i < entries.size(); ++i) items_[i] = std::move(entries[i].item);
    Renumber();
}

void ListItems::Sort_Now() {
    if (Updating()) return;
    emit layoutAboutToBeChanged();
    std::vector<ListItem*> before;
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex& at : persistent) before.push_back(at.row() < Count() ? items_[static_cast<size_t>(at.row())].get() : nullptr);
    Sort_Items();
    QModelIndexList moved;
    for (size_t i = 0; i < before.size(); ++i)
        moved << (before[i] ? index(before[i]->row_, persistent[static_cast<qsizetype>(i)].column()) : QModelIndex());
    changePersistentIndexList(persistent, moved);
    emit layoutChanged();
}

// An item whose sort value changed moves to its new place, the others stay.
void ListItems::Reposition(ListItem& item) {
    const int from = Index_Of(item) - 1;
    const auto begin = items_.begin();
    const auto less = [this](const ListItem* a, const auto& b) { return Before(*a, *b); };
    int to = static_cast<int>(std::upper_bound(begin, begin + from, &item, less) - begin);
    if (to == from) to = static_cast<int>(std::upper_bound(begin + from + 1, items_.end(), &item, less) - begin) - 1;
    if (to == from) {
        if (sort_key_ < columnCount()) emit dataChanged(index(from, sort_key_), index(from, sort_key_));
        return;
    }
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    if (to > from) std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else std::rotate(begin + to, begin + from, begin + from + 1);
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) items_[static_cast<size_t>(i)]->row_ = i;
    endMoveRows();
}

void ListItems::Sorted(bool sorted) {
    Settle();
    sorted_ = sorted;
    if (sorted_) Sort_Now();
}

void ListItems::SortKey(int column) {
    Settle();
    if (column < 0) Fail(kErrIndexOutOfBounds);
    sort_key_ = column;
    if (sorted_) Sort_Now();
}

void ListItems::SortOrder(int order) {
    Settle();
    sort_order_ = order == lvwDescending ? lvwDescending : lvwAscending;
    if (sorted_) Sort_Now();
}

void ListItems::Sort_By(int column, int order) {
    Settle();
    if (column < 0) Fail(kErrIndexOutOfBounds);
    sort_key_ = column;
    sort_order_ = order == lvwDescending ? lvwDescending : lvwAscending;
    sorted_ = true;
    Sort_Now();
}

// ---- selection ----

void ListItems::Select(ListItem& item, bool selected) {
    Settle();
    bool changed = item.selected_ != selected;
    if (selected && !multi_select_ && selected_count_ > (item.selected_ ? 1 : 0)) {
        for (auto& other : items_) {
            if (other.get() != &item && other->selected_) {
                other->selected_ = false;
                --selected_count_;
                changed = true;
            }
        }
    }
    if (item.selected_ != selected) selected_count_ += selected ? 1 : -1;
    item.selected_ = selected;
    if (selected) current_ = &item;
    else if (current_ == &item) current_ = nullptr;
    if (changed && !Updating()) emit Selection_Changed();
}

void ListItems::SelectedItem(ListItem* item) {
    Settle();
    if (item) {
        Select(*item, true);
    } else {
        if (selected_count_ > 0)
            for (auto& each : items_) each->selected_ = false;
        selected_count_ = 0;
        current_ = nullptr;
        if (!Updating()) emit Selection_Changed();
    }
}

void ListItems::Checkboxes(bool on) {
    Settle();
    checkboxes_ = on;
    if (Count() > 0 && !Updating()) emit dataChanged(index(0, 0), index(Count() - 1, 0));
}

void ListItems::Item_Changed(ListItem& item, int column) {
    if (Updating()) return;
    if (sorted_ && column == sort_key_) {
        Reposition(item);
        return;
    }
    if (column >= columnCount()) return;  // a sub-item without a column shows nowhere
    if (rows_dirty_) {
        // Renumbering for every write of a fill would cost a pass each;
        // the column as a whole is as good a notice to a view.
        if (Count() > 0) emit dataChanged(index(0, column), index(Count() - 1, column));
        return;
    }
    const QModelIndex at = index(item.row_, column);
    emit dataChanged(at, at);
}

// ---- Qt's model ----

int ListItems::rowCount(const QModelIndex& parent) const {
    Settle();
    return parent.isValid() ? 0 : Count();
}

int ListItems::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(1, Columns_Count());
}

QVariant ListItems::data(const QModelIndex& at, int role) const {
    Settle();
    if (!at.isValid() || at.row() >= Count()) return {};
    const ListItem& item = *items_[static_cast<size_t>(at.row())];
    switch (role) {
        case Qt::DisplayRole: return item.Column_Text(at.column());
        case Sort_Role: return item.Sort_Data(at.column());
        case Qt::CheckStateRole:
            if (checkboxes_ && at.column() == 0) return item.checked_ ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole:
            if (at.column() == 0 && images_ && !item.small_icon_.isEmpty()) return images_->Item(item.small_icon_);
            if (at.column() > 0 && images_) {
                const QString key = item.SubItem_Icon(at.column());
                if (!key.isEmpty()) return images_->Item(key);
            }
            return {};
        case Qt::FontRole:
            if (item.bold_) {
                QFont font;
                font.setBold(true);
                return font;
            }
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
    Settle();
    if (!at.isValid() || at.row() >= Count() || role != Qt::CheckStateRole || at.column() != 0) return false;
    ListItem& item = *items_[static_cast<size_t>(at.row())];
    item.checked_ = value.toInt() == Qt::Checked;
    emit dataChanged(at, at);
    emit ItemCheck(item);
    return true;
}

QVariant ListItems::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= Columns_Count()) return {};
    const Column& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) return column.text;
    if (role == Qt::DecorationRole && header_images_ && !column.icon.isEmpty()) return header_images_->Item(column.icon);
    return {};
}

Qt::ItemFlags ListItems::flags(const QModelIndex& at) const {
    if (!at.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkboxes_ && at.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace ui
