// The tree's nodes as a Qt item model.
#include "Nodes.h"

#include <algorithm>

#include <QSet>

#include "Control_Errors.h"
#include "ImageList.h"

namespace ui {

Nodes::Nodes(QObject* parent) : QAbstractItemModel(parent) {}
Nodes::~Nodes() = default;

void Nodes::Fail(long number) const { Raise_Control_Error(number, "Nodes"); }

namespace {

// Keys differing only in case are the same key. Each insert, lookup and removal in by_key_ must
// fold, or entries would be missed.
QString Folded(const QString& key) { return key.toCaseFolded(); }

}  // namespace

Node* Nodes::Find(const QString& key) const {
    // Nodes without a key are not in by_key_, so an empty key finds nothing, even when such nodes
    // exist.
    if (key.isEmpty()) return nullptr;
    return by_key_.value(Folded(key), nullptr);
}

Node& Nodes::Item(const QString& key) const {
    Node* node = Find(key);
    if (!node) Fail(kErrElementNotFound);
    return *node;
}

Node& Nodes::Item(int index) const {
    if (index < 1 || index > Count()) Fail(kErrIndexOutOfBounds);
    return *all_[static_cast<size_t>(index - 1)];
}

// Runs on the first Index_Of after a Remove, so a series of removals costs one pass over the
// nodes, not one each.
void Nodes::Renumber() const {
    for (size_t i = 0; i < all_.size(); ++i) all_[i]->index_ = static_cast<int>(i);
    indexes_dirty_ = false;
}

// Rows before the insertion or removal point haven't moved, so numbering starts there.
void Nodes::Renumber_Siblings(std::vector<Node*>& siblings, size_t from) {
    for (size_t i = from; i < siblings.size(); ++i) siblings[i]->row_ = static_cast<int>(i);
}

int Nodes::Index_Of(const Node& node) const {
    // A node of another model has no place here and gives 0, which Item(int) rejects.
    if (&node.owner_ != this) return 0;
    if (indexes_dirty_) Renumber();
    return node.index_ + 1;
}

Node& Nodes::Add(const QString& relative, int relationship, const QString& key, const QString& text,
                 const QString& image, const QString& selected_image) {
    return Add_Node(relative.isEmpty() ? nullptr : &Item(relative), relationship, key, text, image, selected_image);
}

Node& Nodes::Add(Node& relative, int relationship, const QString& key, const QString& text, const QString& image,
                 const QString& selected_image) {
    if (&relative.owner_ != this) Fail(kErrElementNotFound);
    return Add_Node(&relative, relationship, key, text, image, selected_image);
}

Node& Nodes::Add_Node(Node* relative, int relationship, const QString& key, const QString& text,
                      const QString& image, const QString& selected_image) {
    // Both checks come before any change, so a refused key leaves the tree and the views as they
    // were.
    if (!Is_Valid_Key(key.toStdString())) Fail(kErrInvalidKey);
    if (!key.isEmpty() && Find(key)) Fail(kErrKeyNotUnique);
    Node* parent = nullptr;
    // The row for a node without a relative: after the last root, whatever the relationship says.
    size_t row = roots_.size();
    if (relative) {
        Node& rel = *relative;
        if (relationship == tvwChild) {
            parent = &rel;
            row = rel.children_.size();
        } else {
            parent = rel.parent_;
            // With the relative in row 2 of 5, tvwFirst gives 0, tvwPrevious 2 (the relative moves
            // down), tvwNext 3 and tvwLast 5.
            const size_t rel_row = static_cast<size_t>(rel.Sibling_Row());
            const size_t count = rel.Siblings().size();
            switch (relationship) {
                case tvwFirst: row = 0; break;
                case tvwNext: row = rel_row + 1; break;
                case tvwPrevious: row = rel_row; break;
                default: row = count; break;  // tvwLast
            }
        }
    }
    std::unique_ptr<Node> node(new Node(*this, key, text));
    node->image_ = image;
    node->selected_image_ = selected_image;
    node->parent_ = parent;
    // Count doesn't include the new node yet, so it equals its 0-based place at the end of all_.
    node->index_ = Count();
    Node* added = node.get();
    if (parent) parent->pending_ = false;  // its children are here now
    // Qt requires this call before the list changes and endInsertRows after it. During an update
    // the open model reset covers the change, and row signals must not be mixed into it.
    if (!Updating()) beginInsertRows(parent ? Index_For(*parent) : QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    std::vector<Node*>& siblings = parent ? parent->children_ : roots_;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(row), added);
    // Rows must be exact before endInsertRows, when views start asking for indexes built from
    // them.
    Renumber_Siblings(siblings, row);
    all_.push_back(std::move(node));
    if (!key.isEmpty()) by_key_.insert(Folded(key), added);
    if (!Updating()) endInsertRows();
    return *added;
}

// Lists the node first and then its descendants, depth first.
void Nodes::Collect(Node& node, std::vector<Node*>& out) const {
    out.push_back(&node);
    for (Node* child : node.children_) Collect(*child, out);
}

void Nodes::Remove(const QString& key) { Remove(Index_Of(Item(key))); }

void Nodes::Remove(int index) {
    Node& node = Item(index);
    std::vector<Node*> going;
    Collect(node, going);
    // A set, so the pass over all_ below needs one quick lookup per node, however large the branch
    // is.
    const QSet<const Node*> gone(going.begin(), going.end());
    const bool had_selection = selected_ && gone.contains(selected_);
    const int row = node.Sibling_Row();
    if (!Updating()) beginRemoveRows(node.parent_ ? Index_For(*node.parent_) : QModelIndex(), row, row);
    std::vector<Node*>& siblings = node.parent_ ? node.parent_->children_ : roots_;
    siblings.erase(siblings.begin() + row);
    Renumber_Siblings(siblings, static_cast<size_t>(row));
    // The keys are read from the nodes, so this must come before the erase from all_, which owns
    // the nodes and destroys them.
    for (const Node* each : going)
        if (!each->key_.isEmpty()) by_key_.remove(Folded(each->key_));
    all_.erase(std::remove_if(all_.begin(), all_.end(), [&](const auto& each) { return gone.contains(each.get()); }),
               all_.end());
    indexes_dirty_ = true;
    if (!Updating()) endRemoveRows();
    // Signalled after endRemoveRows, so a handler sees a finished tree. During an update
    // End_Update sends the signal instead.
    if (had_selection) {
        selected_ = nullptr;
        if (!Updating()) emit Selection_Changed();
    }
}

void Nodes::Clear() {
    if (!Updating()) beginResetModel();
    roots_.clear();
    all_.clear();
    by_key_.clear();
    indexes_dirty_ = false;
    // The selected node was just destroyed with all_, so the pointer must not outlive it.
    selected_ = nullptr;
    if (!Updating()) {
        endResetModel();
        emit Selection_Changed();
    }
}

void Nodes::Begin_Update() {
    // Only the outermost call opens the reset; inner ones just raise the depth.
    if (update_depth_++ == 0) beginResetModel();
}

void Nodes::End_Update() {
    // A call without a matching Begin_Update is ignored. From depth 2 the first call only lowers
    // it to 1, and the second closes the reset.
    if (update_depth_ == 0 || --update_depth_ > 0) return;
    endResetModel();
    // Sent even if the selection is the same, since changes to it during the update were not
    // signalled.
    emit Selection_Changed();
}

void Nodes::SelectedItem(Node* node) {
    if (selected_ == node) return;
    selected_ = node;
    if (!Updating()) emit Selection_Changed();
}

void Nodes::Checkboxes(bool on) {
    if (!Updating()) beginResetModel();
    checkboxes_ = on;
    if (!Updating()) endResetModel();
}

QModelIndex Nodes::Index_For(const Node& node) const {
    // The index carries the node's address, which Node_At reads back, so an index must not be used
    // once its node is removed.
    return createIndex(node.Sibling_Row(), 0, const_cast<Node*>(&node));
}

Node* Nodes::Node_At(const QModelIndex& at) const {
    return at.isValid() ? static_cast<Node*>(at.internalPointer()) : nullptr;
}

void Nodes::Node_Changed(Node& node) {
    // The reset that ends the update makes views read everything again.
    if (Updating()) return;
    const QModelIndex at = Index_For(node);
    emit dataChanged(at, at);
}

void Nodes::Expansion_Changed(Node& node) {
    // Expanded by code or by the user: either way the children come first.
    if (node.expanded_ && node.pending_) fetchMore(Index_For(node));
    emit Expansion_Changed_Signal(node);
}

// ---- Qt's model ----

QModelIndex Nodes::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    // An invalid parent index stands for the invisible root above the roots.
    const std::vector<Node*>& siblings = parent.isValid() ? Node_At(parent)->children_ : roots_;
    if (static_cast<size_t>(row) >= siblings.size()) return {};
    return createIndex(row, 0, siblings[static_cast<size_t>(row)]);
}

QModelIndex Nodes::parent(const QModelIndex& child) const {
    Node* node = Node_At(child);
    if (!node || !node->parent_) return {};
    return Index_For(*node->parent_);
}

int Nodes::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return static_cast<int>(roots_.size());
    return Node_At(parent)->Children();
}

int Nodes::columnCount(const QModelIndex&) const { return 1; }

QVariant Nodes::data(const QModelIndex& at, int role) const {
    const Node* node = Node_At(at);
    if (!node) return {};
    switch (role) {
        case Qt::DisplayRole: return node->text_;
        case Qt::CheckStateRole:
            // Without checkboxes the role gets an empty value, which makes Qt draw no box at all.
            if (checkboxes_) return node->checked_ ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole: {
            if (!images_) return {};
            // A selected node without a SelectedImage keeps its ordinary image.
            const QString& key = (node == selected_ && !node->selected_image_.isEmpty()) ? node->selected_image_
                                                                                       : node->image_;
            if (key.isEmpty()) return {};
            return images_->Item(key);
        }
        default: return {};
    }
}

bool Nodes::setData(const QModelIndex& at, const QVariant& value, int role) {
    Node* node = Node_At(at);
    if (!node || role != Qt::CheckStateRole || !checkboxes_) return false;
    // Written directly and not through Node::Checked, so NodeCheck reports checks made through the
    // view, while code setting Checked causes only a repaint.
    node->checked_ = value.toInt() == Qt::Checked;
    emit dataChanged(at, at);
    emit NodeCheck(*node);
    return true;
}

bool Nodes::hasChildren(const QModelIndex& parent) const {
    const Node* node = Node_At(parent);
    if (!node) return !roots_.empty();
    // A pending node claims children it doesn't have yet, so the view draws an expander to click.
    return node->pending_ || !node->children_.empty();
}

bool Nodes::canFetchMore(const QModelIndex& parent) const {
    const Node* node = Node_At(parent);
    return node && node->pending_;
}

void Nodes::fetchMore(const QModelIndex& parent) {
    Node* node = Node_At(parent);
    if (!node || !node->pending_) return;
    // Cleared before the signal, so a handler that causes another fetch can't start the load
    // twice. A node that gets no children then loses its expander.
    node->pending_ = false;
    emit Load_Children(*node);
}

Qt::ItemFlags Nodes::flags(const QModelIndex& at) const {
    if (!at.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Lets the view toggle the box, which arrives in setData.
    if (checkboxes_) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace ui
