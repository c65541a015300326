// One item of a list view: its key, text, sub-items (the other columns),
// tag, item data (the value behind a shown text, such as the date a
// formatted text came from), sort data per column (the value a column
// sorts by when its text would sort wrongly), selected and checked states
// and pictures.  Items belong to their ListItems model; a change is shown
// at once, or at End_Update while the model is being filled.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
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

    const QString& Text() const { return Owned(text_, kText_Bit); }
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
    // The text, the sub-items from the second column on and the tag at
    // once, from UTF-8 (read as QString::fromUtf8 reads it), kept in the
    // list's own store: the rows of a long list filled so cost no
    // allocation for their texts, and each text becomes a string of its
    // own only when it is first asked for (a painted row, a selected
    // row's tag).
    void Texts_Utf8(std::string_view text, std::initializer_list<std::string_view> sub_items, std::string_view tag);

    const QString& Tag() const { return Owned(tag_, kTag_Bit); }
    void Tag(const QString& tag) {
        tag_ = tag;
        stored_ &= ~kTag_Bit;
    }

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
    QString Column_Text(int column) const { return column == 0 ? Text() : SubItems(column); }

    // The value column `column` (0 the text) sorts by: a number or a date
    // compares by value; none (an invalid variant) sorts by the text.
    QVariant Sort_Data(int column) const;
    void Sort_Data(int column, const QVariant& value);

private:
    friend class ListItems;
    ListItem(ListItems& owner, QString key, QString text) : owner_(owner), key_(std::move(key)), text_(std::move(text)) {}

    // At least `count` sub-items, with room for one a column.
    void Room_For_Sub_Items(size_t count);

    // Texts still viewed in the list's store, one bit each: the text, the
    // first 30 sub-items, the tag.  A text asked for is made a string of
    // its own first, so what a caller keeps never points into the store.
    static constexpr std::uint32_t kText_Bit = 1u;
    static constexpr std::uint32_t kTag_Bit = 1u << 31;
    static constexpr qsizetype kStored_Sub_Items = 30;
    static constexpr std::uint32_t Sub_Item_Bit(qsizetype at) {
        return at < kStored_Sub_Items ? 1u << (at + 1) : 0u;
    }
    const QString& Owned(QString& text, std::uint32_t bit) const {
        if (stored_ & bit) Own(text, bit);
        return text;
    }
    void Own(QString& text, std::uint32_t bit) const;
    // A column's text (0 the item's) where it stands, store or not: for
    // comparing, never to be kept.
    QStringView Column_View(int column) const;

    ListItems& owner_;
    QString key_;
    // The texts are made strings of their own when first read (Owned).
    mutable QString text_;
    // Most lists show under eight columns: their rows keep the sub-items
    // inside the item, so a row of a long list is one allocation fewer.
    mutable QVarLengthArray<QString, 7> sub_items_;
    std::vector<QString> sub_icons_;
    std::vector<QVariant> sort_data_;  // by column, 0 the text's
    int row_ = 0;                      // 0-based place; the model renumbers lazily
    mutable std::uint32_t stored_ = 0;  // kText_Bit, Sub_Item_Bit, kTag_Bit
    mutable QString tag_;
    QVariant data_;
    bool selected_ = false;
    bool checked_ = false;
    bool bold_ = false;
    QString small_icon_;
};

}  // namespace ui
