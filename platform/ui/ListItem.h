// One item of a list view: its key, text, sub-items (the other columns),
// tag, item data (the value behind a shown text, such as the date a
// formatted text came from), sort data per column (the value a column
// sorts by when its text would sort wrongly), selected and checked states
// and pictures.  Items belong to their ListItems model; a change is shown
// at once, or at End_Update while the model is being filled.
#pragma once

#include <initializer_list>
#include <vector>

#include <QString>
#include <QVarLengthArray>
#include <QVariant>

namespace ui {

class ListItems;

class ListItem {
public:
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    // The item's position, 1-based, as it is now (sorting moves items).
    int Index() const;
    const QString& Key() const { return key_; }

    const QString& Text() const { return text_; }
    void Text(const QString& text);

    // Column i + 1's text (SubItems(1) is the second column); an index below
    // 1 raises 35600.
    QString SubItems(int index) const;
    void SubItems(int index, const QString& text);
    // The sub-item under the column of that key (VB's SubItems("KEY")):
    // the item's text for the first column; 35601 for an unknown key.
    QString SubItems(const QString& column_key) const;
    void SubItems(const QString& column_key, const QString& text);
    // Every sub-item at once, from the second column on, as that many
    // SubItems(i, text) writes would leave them.
    void SubItems(std::initializer_list<QString> texts);

    const QString& Tag() const { return tag_; }
    void Tag(const QString& tag) { tag_ = tag; }

    const QVariant& Item_Data() const { return data_; }
    void Item_Data(const QVariant& data) { data_ = data; }

    bool Selected() const { return selected_; }
    void Selected(bool selected);
    bool Checked() const { return checked_; }
    void Checked(bool checked);

    // Drawn in bold type (the whole row).
    bool Bold() const { return bold_; }
    void Bold(bool bold);

    const QString& SmallIcon() const { return small_icon_; }
    void SmallIcon(const QString& key);
    // A sub-item's picture (ListSubItems(index).ReportIcon), a key of the
    // list's small images; empty for none.  An index below 1 raises 35600.
    QString SubItem_Icon(int index) const;
    void SubItem_Icon(int index, const QString& key);

    // The text of a column: 0 the item's text, n its n-th sub-item.
    QString Column_Text(int column) const { return column == 0 ? text_ : SubItems(column); }

    // The value column `column` (0 the text) sorts by: a number or a date
    // compares by value; none (an invalid variant) sorts by the text.
    QVariant Sort_Data(int column) const;
    void Sort_Data(int column, const QVariant& value);

private:
    friend class ListItems;
    ListItem(ListItems& owner, QString key, QString text) : owner_(owner), key_(std::move(key)), text_(std::move(text)) {}

    // At least `count` sub-items, with room for one a column.
    void Room_For_Sub_Items(size_t count);

    ListItems& owner_;
    QString key_;
    QString text_;
    // Most lists show under eight columns: their rows keep the sub-items
    // inside the item, so a row of a long list is one allocation fewer.
    QVarLengthArray<QString, 7> sub_items_;
    std::vector<QString> sub_icons_;
    std::vector<QVariant> sort_data_;  // by column, 0 the text's
    int row_ = 0;                      // 0-based place; the model renumbers lazily
    QString tag_;
    QVariant data_;
    bool selected_ = false;
    bool checked_ = false;
    bool bold_ = false;
    QString small_icon_;
};

}  // namespace ui
