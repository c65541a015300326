// Entries as rows of a one-column item model: the text as the display role,
// ItemData as the first user role.
#include "List_Items.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QStandardItemModel>

#include "Control_Errors.h"
#include "vb/Error.h"

namespace ui {

namespace {
// The entries live in the control's item model, one row each: the text, a 32-bit number and a free
// value under two user roles. The methods turn VB's numbered access into reads and writes of those
// rows, refusing a bad index before the model is touched and raising under the control's object
// name. Apart from the rows, the object holds the sorted flag, which AddItem consults to place a
// row, and the index of the last row added.
constexpr int kItemDataRole = Qt::UserRole;
constexpr int kItemValueRole = Qt::UserRole + 1;

// Texts that differ only in case come before neither one, so both the search in AddItem and the
// sort in Sorted treat them as equal.
bool Before(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }
}  // namespace

List_Items::List_Items(QStandardItemModel& model, const QObject& control) : model_(model), control_(control) {}

std::string List_Items::Source() const { return control_.objectName().toStdString(); }

int List_Items::ListCount() const { return model_.rowCount(); }

void List_Items::Check_Entry(int index) const {
    if (index < 0 || index >= ListCount()) Raise_Control_Error(kErrInvalidArrayIndex, Source());
}

void List_Items::Check_ListIndex(int index) const {
    if (index < -1 || index >= ListCount()) vb::Raise(vb::vbErrInvalidPropertyValue, Source());
}

QString List_Items::List(int index) const {
    if (index < -1) Raise_Control_Error(kErrInvalidArrayIndex, Source());
    // With three entries, -1 (nothing chosen) and 3 both give an empty text, while -2 has already
    // raised.
    if (index == -1 || index >= ListCount()) return {};
    return model_.item(index)->text();
}

void List_Items::List(int index, const QString& text) {
    Check_Entry(index);
    model_.item(index)->setText(text);
}

std::int32_t List_Items::ItemData(int index) const {
    Check_Entry(index);
    return model_.item(index)->data(kItemDataRole).value<std::int32_t>();
}

void List_Items::ItemData(int index, std::int32_t value) {
    Check_Entry(index);
    model_.item(index)->setData(value, kItemDataRole);
}

QVariant List_Items::Item_Value(int index) const {
    Check_Entry(index);
    return model_.item(index)->data(kItemValueRole);
}

void List_Items::Item_Value(int index, const QVariant& value) {
    Check_Entry(index);
    model_.item(index)->setData(value, kItemValueRole);
}

int List_Items::AddItem(const QString& text, int index) {
    const int count = ListCount();
    // An index equal to the count is allowed and appends. An explicit index is used as it stands,
    // even when the list is sorted.
    if (index < -1 || index > count) vb::Raise(vb::vbErrInvalidProcedureCall, Source());
    int at = index;
    if (at == -1 && sorted_) {
        // Binary search for the first entry that sorts after the text.
        int low = 0;
        // The search needs rows already in order. Adding "BETA" to apple, Beta, beta, cat: middle
        // 2 is equal, so low becomes 3; middle 3 is cat, so high becomes 3, and the new row lands
        // after its equals.
        int high = count;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (Before(text, model_.item(middle)->text()))
                high = middle;
            else
                low = middle + 1;
        }
        at = low;
    } else if (at == -1) {
        at = count;
    }
    auto* item = new QStandardItem(text);
    item->setData(std::int32_t{0}, kItemDataRole);
    item->setEditable(false);
    // The model owns the item from here on.
    model_.insertRow(at, item);
    new_index_ = at;
    return at;
}

void List_Items::RemoveItem(int index) {
    if (index < 0 || index >= ListCount()) vb::Raise(vb::vbErrInvalidProcedureCall, Source());
    model_.removeRow(index);
    new_index_ = -1;
}

void List_Items::Clear() {
    // Removing the rows, unlike the model's own clear(), keeps its column and header.
    model_.removeRows(0, model_.rowCount());
    new_index_ = -1;
}

void List_Items::Sorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted || ListCount() < 2) return;
    struct Entry {
        QString text;
        QVariant data, value;
    };
    // Rows are rewritten in place, so everything is copied out first; only the text and the two
    // roles move.
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(ListCount()));
    for (int i = 0; i < ListCount(); ++i)
        entries.push_back({model_.item(i)->text(), model_.item(i)->data(kItemDataRole), model_.item(i)->data(kItemValueRole)});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return Before(a.text, b.text); });
    for (int i = 0; i < ListCount(); ++i) {
        const Entry& e = entries[static_cast<std::size_t>(i)];
        model_.item(i)->setText(e.text);
        model_.item(i)->setData(e.data, kItemDataRole);
        model_.item(i)->setData(e.value, kItemValueRole);
    }
}

// Scans from the top without relying on order, so the lowest index wins among equal texts.
int List_Items::Find_Exact(const QString& text) const {
    for (int i = 0; i < ListCount(); ++i)
        if (model_.item(i)->text().compare(text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

}  // namespace ui
