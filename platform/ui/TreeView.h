// The tree view: a QTreeView over a Nodes model, with VB's members handed
// through and VB's events (NodeClick, Expand, Collapse, NodeCheck,
// DblClick).  Expanded and selected states are the model's.  LineStyle and
// Indentation follow the desktop's: root lines give top-level nodes their
// expand buttons, and the indentation never gets so small that a button
// cannot be seen (the desktop held a least width too).
#pragma once

#include <QTreeView>

#include "Nodes.h"

namespace ui {

class ImageList;

// LineStyle: lines between siblings only, or from the root as well.
inline constexpr int tvwTreeLines = 0;
inline constexpr int tvwRootLines = 1;

class TreeView : public QTreeView {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    ui::Nodes& Nodes() { return *nodes_; }
    const ui::Nodes& Nodes() const { return *nodes_; }

    Node* SelectedItem() const { return nodes_->SelectedItem(); }
    void SelectedItem(Node* node) { nodes_->SelectedItem(node); }
    bool Checkboxes() const { return nodes_->Checkboxes(); }
    void Checkboxes(bool on) { nodes_->Checkboxes(on); }
    void Set_Images(const ImageList* images) { nodes_->Set_Images(images); }

    int LineStyle() const { return rootIsDecorated() ? tvwRootLines : tvwTreeLines; }
    void LineStyle(int style) { setRootIsDecorated(style == tvwRootLines); }
    // In twips; below the least width it takes the least width.
    int Indentation() const;
    void Indentation(int twips);
    static constexpr int Least_Indentation = 180;  // twips, room for a button

signals:
    void NodeClick(ui::Node& node);
    void Expand(ui::Node& node);
    void Collapse(ui::Node& node);
    void NodeCheck(ui::Node& node);
    void DblClick();

private:
    void Show_Selection();

    ui::Nodes* nodes_;
    bool syncing_ = false;
};

}  // namespace ui
