// The entries of a combo box or list box as VB's members see them: List,
// ItemData, ListCount, NewIndex, AddItem, RemoveItem, Clear and Sorted,
// numbered from 0, over the control's item model.  Both controls keep one
// of these so they number, sort and refuse indexes alike.
#pragma once

#include <cstdint>
#include <string>

#include <QString>
#include <QVariant>

class QObject;
class QStandardItemModel;

namespace ui {

class List_Items {
public:
    // `control` names the control in the errors raised.
    List_Items(QStandardItemModel& model, const QObject& control);

    int ListCount() const;
    // "" for an index past the end, as the desktop gave; 381 below -1.
    QString List(int index) const;
    void List(int index, const QString& text);  // 381 outside the list
    std::int32_t ItemData(int index) const;     // 381 outside the list
    void ItemData(int index, std::int32_t value);
    // A value kept beside an entry's text (the date a formatted text came
    // from), so the text is never read back; invalid until set.
    QVariant Item_Value(int index) const;  // 381 outside the list
    void Item_Value(int index, const QVariant& value);
    // The index of the entry added last; -1 after RemoveItem or Clear.
    int NewIndex() const { return new_index_; }

    // Adds at `index` (0 to ListCount; -1: at the end, or in order when
    // Sorted); 5 for another index.  Returns the entry's index.
    int AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);  // 5 outside the list
    void Clear();

    // Entries added while Sorted go in order of their text, without regard
    // to case, after entries of the same text; turning it on sorts those
    // already there.
    bool Sorted() const { return sorted_; }
    void Sorted(bool sorted);

    // The first entry whose text equals `text` without regard to case; -1.
    int Find_Exact(const QString& text) const;

    // Raises 380 unless `index` is -1 or an entry's.
    void Check_ListIndex(int index) const;

private:
    void Check_Entry(int index) const;
    std::string Source() const;

    QStandardItemModel& model_;
    const QObject& control_;
    int new_index_ = -1;
    bool sorted_ = false;
};

}  // namespace ui
