// The desktop's combo box on QComboBox: a drop-down combo (Style 0, text
// typed or picked), a simple combo (1) or a drop-down list (2, pick only).
// Entries are numbered from 0 with List, ItemData, NewIndex and Sorted
// (List_Items); ListIndex is the chosen entry, -1 for none.
//
// Events (README.md): Click when the user picks an entry, and when code
// changes ListIndex (or Text of a drop-down list) to another entry; Change
// when the user types in the text part or code changes Text of a combo
// with a text part, never for a pick from the list; DropDown when the list
// opens for the user.
#pragma once

#include <cstdint>

#include <QComboBox>
#include <QString>

#include "List_Items.h"

class QStandardItemModel;

namespace ui {

class Input_Lock;

inline constexpr int vbComboDropdown = 0;
inline constexpr int vbComboSimple = 1;
inline constexpr int vbComboDropdownList = 2;

class ComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE ListIndex)
    Q_PROPERTY(bool Locked READ Locked WRITE Locked)
    Q_PROPERTY(QString Tag READ Tag WRITE Tag)

public:
    explicit ComboBox(QWidget* parent = nullptr, int style = vbComboDropdownList);
    ~ComboBox() override;

    int Style() const { return style_; }
    void Style(int style);

    int AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return items_.ListCount(); }
    QString List(int index) const { return items_.List(index); }
    void List(int index, const QString& text) { items_.List(index, text); }
    std::int32_t ItemData(int index) const { return items_.ItemData(index); }
    void ItemData(int index, std::int32_t value) { items_.ItemData(index, value); }
    int NewIndex() const { return items_.NewIndex(); }
    bool Sorted() const { return items_.Sorted(); }
    void Sorted(bool sorted);

    // -1 when nothing is chosen, or when the user has typed a text that is
    // not the chosen entry's.  380 outside -1..ListCount-1.
    int ListIndex() const;
    void ListIndex(int index);

    // The text part, or the chosen entry's text.  Setting it on a
    // drop-down list chooses the entry of that text (383 when none has it).
    QString Text() const { return currentText(); }
    void Text(const QString& value);

    bool Locked() const;
    void Locked(bool locked);

    // Free text a window keeps with the combo (the choice it last confirmed).
    const QString& Tag() const { return tag_; }
    void Tag(const QString& value) { tag_ = value; }

    void showPopup() override;

signals:
    void Click();
    void Change();
    void DropDown();
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

private:
    void Choose_Quietly(int index);

    QStandardItemModel* model_;
    List_Items items_;
    Input_Lock* lock_;
    int style_ = vbComboDropdownList;
    bool quiet_ = false;  // a change made here, not by the user
    QString tag_;
};

}  // namespace ui
