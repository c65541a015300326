// The tree's nodes as a Qt item model.
#include "Nodes.h"

#include <algorithm>

#include "Control_Errors.h"
#include "ImageList.h"

namespace ui {

Nodes::Nodes(QObject* parent) : QAbstractItemModel(parent) {}
Nodes::~Nodes() = default;

void Nodes::Fail(long number) const { Raise_Control_Error(number, "Nodes"); }

Node* Nodes::Find(const QString& key) const {
    if (key.isEmpty()) return nullptr;
    for (const auto& node : all_)
        if (node->key_.compare(key, Qt::CaseInsensitive) == 0) return node.get();
    return nullptr;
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

int Nodes::Index_Of(const Node& node) const {
    for (size_t i = 0; i < all_.size(); ++i)
        if (all_[i].get() == &node) return static_cast<int>(i + 1);
    return 0;
}

Node& Nodes::Add(const QString& relative, int relationship, const QString& key, const QString& text,
                 const QString& image, const QString& selected_image) {
    if (!Is_Valid_Key(key.toStdString())) Fail(kErrInvalidKey);
    if (!key.isEmpty() && Find(key)) Fail(kErrKeyNotUnique);
    Node* parent = nullptr;
    size_t row = roots_.size();
    if (!relative.isEmpty()) {
        Node& rel = Item(relative);
        if (relationship == tvwChild) {
            parent = &rel;
            row = rel.children_.size();
        } else {
            parent = rel.parent_;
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
    Node* added = node.get();
    const QModelIndex parent_index = parent ? Index_For(*parent) : QModelIndex();
    beginInsertRows(parent_index, static_cast<int>(row), static_cast<int>(row));
    std::vector<Node*>& siblings = parent ? parent->children_ : roots_;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(row), added);
    all_.push_back(std::move(node));
    endInsertRows();
    return *added;
}

void Nodes::Collect(Node& node, std::vector<Node*>& out) const {
    out.push_back(&node);
    for (Node* child : node.children_) Collect(*child, out);
}

void Nodes::Remove(const QString& key) { Remove(Index_Of(Item(key))); }

void Nodes::Remove(int index) {
    Node& node = Item(index);
    std::vector<Node*> going;
    Collect(node, going);
    const bool had_selection = selected_ && std::find(going.begin(), going.end(), selected_) != going.end();
    const int row = node.Sibling_Row();
    beginRemoveRows(node.parent_ ? Index_For(*node.parent_) : QModelIndex(), row, row);
    std::vector<Node*>& siblings = node.parent_ ? node.parent_->children_ : roots_;
    siblings.erase(siblings.begin() + row);
    all_.erase(std::remove_if(all_.begin(), all_.end(),
                              [&](const auto& each) {
                                  return std::find(going.begin(), going.end(), each.get()) != going.end();
                              }),
               all_.end());
    endRemoveRows();
    if (had_selection) {
        selected_ = nullptr;
        emit Selection_Changed();
    }
}

void Nodes::Clear() {
    beginResetModel();
    roots_.clear();
    all_.clear();
    selected_ = nullptr;
    endResetModel();
    emit Selection_Changed();
}

void Nodes::SelectedItem(Node* node) {
    if (selected_ == node) return;
    selected_ = node;
    emit Selection_Changed();
}

void Nodes::Checkboxes(bool on) {
    beginResetModel();
    checkboxes_ = on;
    endResetModel();
}

QModelIndex Nodes::Index_For(const Node& node) const {
    return createIndex(node.Sibling_Row(), 0, const_cast<Node*>(&node));
}

Node* Nodes::Node_At(const QModelIndex& at) const {
    return at.isValid() ? static_cast<Node*>(at.internalPointer()) : nullptr;
}

void Nodes::Node_Changed(Node& node) {
    const QModelIndex at = Index_For(node);
    emit dataChanged(at, at);
}

void Nodes::Expansion_Changed(Node& node) { emit Expansion_Changed_Signal(node); }

// ---- Qt's model ----

QModelIndex Nodes::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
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
            if (checkboxes_) return node->checked_ ? Qt::Checked : Qt::Unchecked;
            return {};
        case Qt::DecorationRole: {
            if (!images_) return {};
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
    node->checked_ = value.toInt() == Qt::Checked;
    emit dataChanged(at, at);
    emit NodeCheck(*node);
    return true;
}

Qt::ItemFlags Nodes::flags(const QModelIndex& at) const {
    if (!at.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkboxes_) f |= Qt::ItemIsUserCheckable;
    return f;
}

}  // namespace ui
