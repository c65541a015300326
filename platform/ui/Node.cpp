// A tree node's members; changes go through its model.
#include "Node.h"

#include "Nodes.h"

namespace ui {

// Asks the model, since index_ may be stale after a Remove.
int Node::Index() const { return owner_.Index_Of(*this); }

void Node::Text(const QString& text) {
    text_ = text;
    owner_.Node_Changed(*this);
}

void Node::Image(const QString& key) {
    image_ = key;
    owner_.Node_Changed(*this);
}

void Node::Expanded(bool expanded) {
    if (expanded_ == expanded) return;
    // Set before the model is told, because Expansion_Changed reads it to decide whether to load
    // children. The check above ends the echo when a listener sets the same state again.
    expanded_ = expanded;
    owner_.Expansion_Changed(*this);
}

void Node::Checked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    owner_.Node_Changed(*this);
}

bool Node::Selected() const { return owner_.SelectedItem() == this; }

void Node::Selected(bool selected) {
    // Deselecting acts only on the selected node, so it can't clear another node's selection.
    if (selected) owner_.SelectedItem(this);
    else if (Selected()) owner_.SelectedItem(nullptr);
}

// A root has no parent to list it, so its siblings are the model's roots.
const std::vector<Node*>& Node::Siblings() const { return parent_ ? parent_->children_ : owner_.Roots(); }

void Node::Children_Pending(bool pending) {
    if (pending_ == pending) return;
    pending_ = pending;
    owner_.Node_Changed(*this);
}

Node* Node::Next() const {
    const auto& siblings = Siblings();
    const size_t row = static_cast<size_t>(Sibling_Row());
    return row + 1 < siblings.size() ? siblings[row + 1] : nullptr;
}

Node* Node::Previous() const {
    const int row = Sibling_Row();
    return row > 0 ? Siblings()[static_cast<size_t>(row - 1)] : nullptr;
}

// The list holds at least this node, so front and back exist.
Node* Node::FirstSibling() const { return Siblings().front(); }
Node* Node::LastSibling() const { return Siblings().back(); }

Node* Node::Root() const {
    const Node* at = this;
    while (at->parent_) at = at->parent_;
    return const_cast<Node*>(at);
}

// Built anew on each call, so it follows a changed Text on any ancestor.
QString Node::FullPath() const { return parent_ ? parent_->FullPath() + QLatin1Char('\\') + text_ : text_; }

}  // namespace ui
