// The tree view's model: keyed Nodes with VB's rules (Add relative to a node
// as its first, last, next, previous sibling or child; keys unique and not
// numeric; Remove takes a node's descendants with it) and the expanded,
// checked and selected states.  Keys are found through a hash of the
// folded key and every node knows its place, so large trees stay fast;
// Begin_Update / End_Update make a fill one model reset; children can be
// loaded when a node is first expanded.  The tree view only draws it.
#pragma once

#include <memory>
#include <vector>

#include <QAbstractItemModel>
#include <QHash>
#include <QString>

#include "Node.h"

namespace ui {

class ImageList;

// Add's relationship to the relative node.
inline constexpr int tvwFirst = 0;
inline constexpr int tvwLast = 1;
inline constexpr int tvwNext = 2;
inline constexpr int tvwPrevious = 3;
inline constexpr int tvwChild = 4;

class Nodes : public QAbstractItemModel {
    Q_OBJECT

public:
    explicit Nodes(QObject* parent = nullptr);
    ~Nodes() override;

    // Without a relative the node goes last among the roots.  A missing
    // relative raises 35601, a used key 35602, a numeric key 35603.
    Node& Add(const QString& relative = {}, int relationship = tvwLast, const QString& key = {},
              const QString& text = {}, const QString& image = {}, const QString& selected_image = {});
    // The same relative to a node itself (nodes without keys).
    Node& Add(Node& relative, int relationship, const QString& key = {}, const QString& text = {},
              const QString& image = {}, const QString& selected_image = {});
    Node& Item(int index) const;           // 1-based in the order added; 35600 outside
    Node& Item(const QString& key) const;  // 35601 when missing
    Node* Find(const QString& key) const;
    bool Exists(const QString& key) const { return Find(key) != nullptr; }
    int Count() const { return static_cast<int>(all_.size()); }
    void Remove(const QString& key);
    void Remove(int index);
    void Clear();
    int Index_Of(const Node& node) const;

    const std::vector<Node*>& Roots() const { return roots_; }

    // A fill between these two is one model reset; calls nest.
    void Begin_Update();
    void End_Update();
    bool Updating() const { return update_depth_ > 0; }

    Node* SelectedItem() const { return selected_; }
    void SelectedItem(Node* node);
    bool Checkboxes() const { return checkboxes_; }
    void Checkboxes(bool on);
    void Set_Images(const ImageList* images) { images_ = images; }

    QModelIndex Index_For(const Node& node) const;
    Node* Node_At(const QModelIndex& index) const;

    // ---- Qt's model ----
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // A node with Children_Pending is being expanded: add its children now.
    void Load_Children(ui::Node& node);
    void Selection_Changed();
    void Expansion_Changed_Signal(ui::Node& node);
    void NodeCheck(ui::Node& node);

private:
    friend class Node;
    void Node_Changed(Node& node);
    void Expansion_Changed(Node& node);
    Node& Add_Node(Node* relative, int relationship, const QString& key, const QString& text, const QString& image,
                   const QString& selected_image);
    void Collect(Node& node, std::vector<Node*>& out) const;
    void Renumber() const;
    static void Renumber_Siblings(std::vector<Node*>& siblings, size_t from);
    [[noreturn]] void Fail(long number) const;

    std::vector<std::unique_ptr<Node>> all_;  // in the order added
    std::vector<Node*> roots_;
    QHash<QString, Node*> by_key_;         // folded key to node
    mutable bool indexes_dirty_ = false;   // some node's index_ is stale
    int update_depth_ = 0;
    Node* selected_ = nullptr;
    bool checkboxes_ = false;
    const ImageList* images_ = nullptr;
};

}  // namespace ui
