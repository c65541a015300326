// The desktop's list box on a QListView: entries numbered from 0 with List,
// ItemData, NewIndex and Sorted (List_Items), ListIndex (the chosen entry,
// or the entry with the caret when several may be chosen), Selected,
// SelCount, TopIndex and MultiSelect (0 one entry, 1 each click toggles,
// 2 Shift and Ctrl extend).
//
// Events (README.md): Click when the user changes the choice, and when code
// changes ListIndex or an entry's Selected; DblClick only from the user.
#pragma once

#include <cstdint>

#include <QListView>
#include <QString>

#include "List_Items.h"

class QStandardItemModel;

namespace ui {

inline constexpr int vbMultiSelectNone = 0;
inline constexpr int vbMultiSelectSimple = 1;
inline constexpr int vbMultiSelectExtended = 2;

class ListBox : public QListView {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE ListIndex)

public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    int AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return items_.ListCount(); }
    QString List(int index) const { return items_.List(index); }
    void List(int index, const QString& text) { items_.List(index, text); }
    std::int32_t ItemData(int index) const { return items_.ItemData(index); }
    void ItemData(int index, std::int32_t value) { items_.ItemData(index, value); }
    QVariant Item_Value(int index) const { return items_.Item_Value(index); }
    void Item_Value(int index, const QVariant& value) { items_.Item_Value(index, value); }
    int NewIndex() const { return items_.NewIndex(); }
    bool Sorted() const { return items_.Sorted(); }
    void Sorted(bool sorted);

    int ListIndex() const;
    void ListIndex(int index);  // 380 outside -1..ListCount-1
    // The text of the entry at ListIndex ("" for none).
    QString Text() const { return items_.List(ListIndex()); }

    int MultiSelect() const { return multi_select_; }
    void MultiSelect(int mode);
    bool Selected(int index) const;  // 381 outside the list
    void Selected(int index, bool selected);
    int SelCount() const;

    // The entry shown at the top.
    int TopIndex() const;
    void TopIndex(int index);

signals:
    void Click();
    void DblClick();
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

private:
    // Runs a change made by code without the user's Click, and tells
    // whether it changed what is chosen.
    template <class Change>
    bool Quietly(Change&& change);
    QString Choice() const;

    QStandardItemModel* model_;
    List_Items items_;
    int multi_select_ = vbMultiSelectNone;
    bool quiet_ = false;
};

}  // namespace ui
