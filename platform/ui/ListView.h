// The list view in report view: a QTreeView over a ListItems model, with
// VB's members handed through to the model and VB's events (ItemClick,
// DblClick, ColumnClick, ItemCheck, MouseUp, and the focus and key events
// of every control).  The selection is the model's: what code selects
// shows, and what the user selects is in the model.  Headings can carry
// pictures (ColumnHeaderIcons), such as the "Ascending" and "Descending"
// arrows of Add_Sort_Icons, and a width the user drags is the column's.
#pragma once

#include <cstdint>

#include <QIcon>
#include <QTreeView>

#include "ListItems.h"

namespace ui {

class ImageList;

class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);
    ~ListView() override;

    // The model, under its VB name.
    ui::ListItems& ListItems() { return *items_; }
    const ui::ListItems& ListItems() const { return *items_; }

    int Add_Column(const QString& text, int width_twips = 1440, const QString& key = {}, int alignment = 0);

    bool Sorted() const { return items_->Sorted(); }
    void Sorted(bool sorted) { items_->Sorted(sorted); }
    int SortKey() const { return items_->SortKey(); }
    void SortKey(int column) { items_->SortKey(column); }
    int SortOrder() const { return items_->SortOrder(); }
    void SortOrder(int order) { items_->SortOrder(order); }

    bool MultiSelect() const { return items_->MultiSelect(); }
    void MultiSelect(bool multi);
    bool Checkboxes() const { return items_->Checkboxes(); }
    void Checkboxes(bool on) { items_->Checkboxes(on); }
    ListItem* SelectedItem() const { return items_->SelectedItem(); }
    void SelectedItem(ListItem* item) { items_->SelectedItem(item); }

    void Set_Images(const ImageList* images) { items_->Set_Images(images); }
    // The image list of the headings' pictures, and one heading's picture
    // (1-based column; an empty key takes it away).
    void ColumnHeaderIcons(const ImageList* images) { items_->Set_Header_Images(images); }
    const QString& Column_Icon(int column) const { return items_->Column_At(column).icon; }
    void Column_Icon(int column, const QString& key) { items_->Column_Icon(column, key); }
    // A column's width in twips: the user's last drag, or what code set.
    int Column_Width(int column) const { return items_->Column_At(column).width; }
    void Column_Width(int column, int width_twips);

    // The pictures of a sorted heading, drawn here: "Ascending" (an arrow
    // up) and "Descending" (down), added to `images` under those keys.
    static void Add_Sort_Icons(ImageList& images);
    static QIcon Sort_Icon(int order);
    // Hides or shows a column (1-based), as a zero width did.
    void Column_Hidden(int column, bool hidden);

signals:
    void ItemClick(ui::ListItem& item);
    void DblClick();
    void ColumnClick(int column);  // 1-based
    void ItemCheck(ui::ListItem& item);
    // A mouse button let go over the list: VB's button (1 left, 2 right, 4
    // middle) and shift state, and the place in twips.
    void MouseUp(std::int16_t Button, std::int16_t Shift, int x, int y);
    void GotFocus();
    void LostFocus();
    void KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
    void KeyUp(std::int16_t& KeyCode, std::int16_t Shift);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void Show_Model_Selection();
    void Take_View_Selection();
    void Apply_Column_Widths();

    ui::ListItems* items_;
    bool syncing_ = false;
    bool applying_widths_ = false;  // code is setting widths, not the user
};

}  // namespace ui
