// The list view's model: column headers and ListItems with VB's rules (keys
// unique and not numeric, 1-based indexes, Sorted / SortKey / SortOrder
// comparing texts without regard to case, or a column's sort data by value).
// Keys are found through a hash of the folded key, a sorted list takes new
// items by binary search, and Begin_Update / End_Update defer sorting and
// signals to one model reset, so a list of tens of thousands of rows fills
// in a blink; a fill without them is deferred the same way after its first
// rows.  The list view only draws it, so what a window does with its
// list can be tested on this alone.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QHash>
#include <QString>

#include "ImageList.h"
#include "ListItem.h"
#include "ListItem_Pool.h"
#include "List_Text_Store.h"

namespace ui {


inline constexpr int lvwAscending = 0;
inline constexpr int lvwDescending = 1;

class ListItems : public QAbstractTableModel {
    Q_OBJECT

public:
    // The role under which data() gives a cell's sort data.
    static constexpr int Sort_Role = Qt::UserRole + 1;

    explicit ListItems(QObject* parent = nullptr);
    ~ListItems() override;

    // ---- column headers ----
    struct Column {
        QString key;
        QString text;
        int width = 1440;  // twips
        int alignment = 0; // 0 left, 1 right, 2 centre
        bool hidden = false;
        QString icon;      // the heading's picture, a key of the header images
    };
    // Adds a column at the end; returns its index (1-based).
    int Add_Column(const QString& text, int width_twips = 1440, const QString& key = {}, int alignment = 0);
    int Columns_Count() const { return static_cast<int>(columns_.size()); }
    Column& Column_At(int index);  // 1-based; 35600 outside
    // The index (1-based) of the column with that key, compared without
    // regard to case; 35601 when no column has it.
    int Column_Index(const QString& key) const;
    const Column& Column_At(int index) const;
    void Clear_Columns();
    // A heading's picture (1-based column; an empty key shows none) and
    // the image list the headings take their pictures from (kept as a copy:
    // the header may still ask for a picture while its window's list goes).
    void Column_Icon(int index, const QString& key);
    void Set_Header_Images(const ImageList* images);
    // A column's width in twips, as the user left it or code set it.
    void Column_Width(int index, int width_twips);

    // ---- items ----
    // Adds an item at `index` (1-based; 0 at the end, or in its sorted
    // place while Sorted).  A key already used raises 35602, a key that reads
    // as a number 35603; an index beyond Count + 1 raises 35600.
    ListItem& Add(int index = 0, const QString& key = {}, const QString& text = {}, const QString& small_icon = {});
    ListItem& Item(int index) const;           // 35600 outside 1..Count
    ListItem& Item(const QString& key) const;  // 35601 when missing
    bool Exists(const QString& key) const { return Find(key) != nullptr; }
    ListItem* Find(const QString& key) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Remove(int index);
    void Remove(const QString& key);
    void Clear();
    int Index_Of(const ListItem& item) const;

    // A fill between these two raises no signal and sorts once, at the end,
    // with one model reset.  Calls nest; the outermost End_Update counts.
    void Begin_Update();
    void End_Update();
    bool Updating() const { return update_depth_ > 0; }
    // A plain fill (many Adds with no turn of the event loop between) is
    // made such an update after its first rows; it closes at the next turn
    // of the event loop, or as soon as anything needs the items' order, the
    // selection or the view's notices.  This closes it now.
    void Settle() const;

    // ---- sorting ----
    bool Sorted() const { return sorted_; }
    void Sorted(bool sorted);
    // 0 sorts by the items' text, n by their n-th sub-item.
    int SortKey() const { return sort_key_; }
    void SortKey(int column);
    int SortOrder() const { return sort_order_; }
    void SortOrder(int order);
    // Sorted by that column in that order, in one sort (setting SortKey,
    // SortOrder and Sorted one by one sorts a sorted list at each step).
    void Sort_By(int column, int order);

    // ---- selection and check boxes ----
    bool MultiSelect() const { return multi_select_; }
    void MultiSelect(bool multi) { multi_select_ = multi; }
    // The current item: the one last selected, or none.
    ListItem* SelectedItem() const { return current_; }
    // How many items are selected (a list of 20,000 rows need not be read
    // to learn that none is).
    int Selected_Count() const { return selected_count_; }
    void SelectedItem(ListItem* item);
    bool Checkboxes() const { return checkboxes_; }
    void Checkboxes(bool on);
    void Set_Images(const ImageList* images) { images_ = images; }

    // ---- Qt's model ----
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // A selected state changed by code or by the user.
    void Selection_Changed();
    void ItemCheck(ui::ListItem& item);

private:
    friend class ListItem;
    // An item is destroyed where it stands and its room goes back to the
    // pool.
    struct Item_Release {
        void operator()(ListItem* item) const noexcept { Release(item); }
    };
    using Item_Ptr = std::unique_ptr<ListItem, Item_Release>;
    static void Release(ListItem* item) noexcept;

    void Item_Changed(ListItem& item, int column);
    void Select(ListItem& item, bool selected);
    void Sort_Now();
    void Sort_Items();
    // True when the items stand in the sort's order by their texts (and
    // none has sort data for the key).
    bool In_Text_Order() const;
    // The sort when no item has sort data for the key: by the texts alone,
    // compared in place.  False (nothing moved) when some item has.
    bool Sort_By_Texts_Alone();
    // That sort's order (the items' places, first to last) when every key
    // is ASCII; false when one is not.
    bool Sort_Ascii_Keys(std::vector<size_t>& order) const;
    QStringView Key_Text(const ListItem& item) const;
    bool Has_Key_Data(const ListItem& item) const;
    void Reposition(ListItem& item);
    void Renumber() const;
    int Sorted_Place(const ListItem& item) const;
    bool Before(const ListItem& a, const ListItem& b) const;
    [[noreturn]] void Fail(long number) const;
    void Count_Plain_Add();

    std::vector<Column> columns_;
    ListItem_Pool pool_{sizeof(ListItem), alignof(ListItem)};  // before the items, which go first
    List_Text_Store texts_;  // the texts Texts_Utf8 kept; before the items too
    std::vector<Item_Ptr> items_;
    QHash<QString, ListItem*> by_key_;  // folded key to item
    mutable bool rows_dirty_ = false;   // some item's row_ is stale
    int update_depth_ = 0;
    bool implicit_update_ = false;  // the open update is a plain fill's
    int plain_adds_ = 0;            // Adds outside an update since the event loop turned
    bool turn_queued_ = false;
    bool sorted_ = false;
    int sort_key_ = 0;
    int sort_order_ = lvwAscending;
    bool multi_select_ = false;
    bool checkboxes_ = false;
    ListItem* current_ = nullptr;
    int selected_count_ = 0;
    const ImageList* images_ = nullptr;
    std::optional<ImageList> header_images_;
};

}  // namespace ui
