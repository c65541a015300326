// One node of a tree view: its key, text, tag, item data, pictures, states
// and its place among its relatives (Parent, Child, Next, Previous, first
// and last siblings, Root).  Nodes belong to their Nodes model.  A node
// whose children are loaded on demand says so with Children_Pending: it
// shows an expander, and its first expansion asks the window for them.
#pragma once

#include <vector>

#include <QString>
#include <QVariant>

namespace ui {

class Nodes;

class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The node's place in the Nodes collection, 1-based (the order added).
    int Index() const;
    const QString& Key() const { return key_; }

    const QString& Text() const { return text_; }
    void Text(const QString& text);
    const QString& Tag() const { return tag_; }
    void Tag(const QString& tag) { tag_ = tag; }
    const QVariant& Item_Data() const { return data_; }
    void Item_Data(const QVariant& data) { data_ = data; }

    const QString& Image() const { return image_; }
    void Image(const QString& key);
    const QString& SelectedImage() const { return selected_image_; }
    void SelectedImage(const QString& key) { selected_image_ = key; }

    bool Expanded() const { return expanded_; }
    void Expanded(bool expanded);
    bool Checked() const { return checked_; }
    void Checked(bool checked);
    bool Selected() const;
    void Selected(bool selected);

    // Children that are not loaded yet: the node shows as expandable and
    // the model asks for them (Nodes::Load_Children) on first expansion.
    bool Children_Pending() const { return pending_; }
    void Children_Pending(bool pending);

    Node* Parent() const { return parent_; }
    Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
    int Children() const { return static_cast<int>(children_.size()); }
    const std::vector<Node*>& Child_Nodes() const { return children_; }
    Node* Next() const;
    Node* Previous() const;
    Node* FirstSibling() const;
    Node* LastSibling() const;
    Node* Root() const;
    // The texts from the root down, joined by "\".
    QString FullPath() const;

private:
    friend class Nodes;
    Node(Nodes& owner, QString key, QString text) : owner_(owner), key_(std::move(key)), text_(std::move(text)) {}
    const std::vector<Node*>& Siblings() const;
    int Sibling_Row() const { return row_; }

    Nodes& owner_;
    QString key_;
    QString text_;
    QString tag_;
    QVariant data_;
    QString image_;
    QString selected_image_;
    bool expanded_ = false;
    bool checked_ = false;
    bool pending_ = false;
    int row_ = 0;    // place among its siblings, kept exact
    int index_ = 0;  // 0-based place in the order added; the model renumbers lazily
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
};

}  // namespace ui
