// The list view in report view: a QTreeView over a ListItems model, with
// VB's members handed through to the model and VB's events (ItemClick,
// DblClick, ColumnClick, ItemCheck).  The selection is the model's: what
// code selects shows, and what the user selects is in the model.
#pragma once

#include <QTreeView>

#include "ListItems.h"

namespace ui {

class ImageList;

class ListView : public QTreeView {
    Q_OBJECT

public:
    explicit ListView(QWidget* parent = nullptr);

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
    // Hides or shows a column (1-based), as a zero width did.
    void Column_Hidden(int column, bool hidden);

signals:
    void ItemClick(ui::ListItem& item);
    void DblClick();
    void ColumnClick(int column);  // 1-based
    void ItemCheck(ui::ListItem& item);

private:
    void Show_Model_Selection();
    void Take_View_Selection();
    void Apply_Column_Widths();

    ui::ListItems* items_;
    bool syncing_ = false;
};

}  // namespace ui
