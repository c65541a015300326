// The tree view's wiring between model states and the view.
#include "TreeView.h"

#include <algorithm>

#include <QHeaderView>
#include <QItemSelectionModel>

#include "Twips.h"

namespace ui {

// Keeps the Nodes model and the Qt view in step: a change on either side is written to the other,
// and then the public event goes out. Both directions share syncing_, which is set around the
// write so that the echo from the other side returns at once and Expand or Collapse is raised
// once. The model is set before the selection is connected, because setModel gives the view a new
// selection model.
TreeView::TreeView(QWidget* parent) : QTreeView(parent), nodes_(new ui::Nodes(this)) {
    setModel(nodes_);
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);

    connect(nodes_, &ui::Nodes::Selection_Changed, this, &TreeView::Show_Selection);
    connect(nodes_, &ui::Nodes::NodeCheck, this, &TreeView::NodeCheck);
    connect(nodes_, &ui::Nodes::Expansion_Changed_Signal, this, [this](Node& node) {
        if (syncing_) return;
        syncing_ = true;
        setExpanded(nodes_->Index_For(node), node.Expanded());
        syncing_ = false;
        // Raised after syncing_ is cleared, so a handler that expands or selects another node is
        // still carried across.
        if (node.Expanded()) emit Expand(node);
        else emit Collapse(node);
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& at) {
        if (syncing_) return;
        if (Node* node = nodes_->Node_At(at)) {
            syncing_ = true;
            node->Expanded(true);
            syncing_ = false;
            emit Expand(*node);
        }
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& at) {
        if (syncing_) return;
        if (Node* node = nodes_->Node_At(at)) {
            syncing_ = true;
            node->Expanded(false);
            syncing_ = false;
            emit Collapse(*node);
        }
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& at) {
        if (syncing_) return;
        syncing_ = true;
        nodes_->SelectedItem(nodes_->Node_At(at));
        syncing_ = false;
    });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        if (Node* node = nodes_->Node_At(at)) emit NodeClick(*node);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { emit DblClick(); });
}

int TreeView::Indentation() const { return Pixels_To_Twips(indentation()); }

// 90 twips is raised to 180 and gives 12 pixels; 200 gives 13 pixels and reads back as 195.
void TreeView::Indentation(int twips) { setIndentation(Twips_To_Pixels(std::max(twips, Least_Indentation))); }

// Brings the model's choice into view. A choice that came from the view returns at the first line,
// since currentChanged holds syncing_ while it writes to the model.
void TreeView::Show_Selection() {
    if (syncing_) return;
    syncing_ = true;
    if (Node* node = nodes_->SelectedItem()) {
        const QModelIndex at = nodes_->Index_For(*node);
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
        scrollTo(at);
    } else {
        // Drops the current index too, not only the highlight.
        selectionModel()->clear();
    }
    syncing_ = false;
}

}  // namespace ui
