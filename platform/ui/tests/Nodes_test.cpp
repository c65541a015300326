// The tree view's model: adding relative to a node, keys, removal with the
// node's descendants, navigation, and the view's expanded state.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ui/Control_Errors.h"
#include "ui/TreeView.h"
#include "vb/Error.h"

namespace {

// Exercises the node model on its own and then through the tree view that shows it. Nodes are
// added relative to another node, found by key or by one-based index, and removed together with
// what hangs below them. Tests check sibling order and index separately, since the first follows
// placement and the second follows the order of adding. Error_Of runs a call and turns a thrown
// vb::Error into its number, with 0 for no error, so refusals can be compared as values.
long Error_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

// Lists keys in sibling order, one level deep. A null parent means the top level.
QStringList Children(const ui::Node* parent, const ui::Nodes& nodes) {
    QStringList out;
    for (const ui::Node* n : parent ? parent->Child_Nodes() : nodes.Roots()) out << n->Key();
    return out;
}

TEST(Nodes, RelationshipsPlaceTheNewNode) {
    ui::Nodes nodes;
    nodes.Add({}, ui::tvwLast, "C1", "Client");
    nodes.Add("C1", ui::tvwChild, "P2", "Project 2");
    // First, last, previous and next all work among the siblings of the node named, not among its
    // children. The row grows as P2; P1 P2; P1 P2 P4; P1 P2 P3 P4; P1 P2 P3 P4 P5.
    nodes.Add("P2", ui::tvwFirst, "P1", "Project 1");
    nodes.Add("P2", ui::tvwLast, "P4", "Project 4");
    nodes.Add("P4", ui::tvwPrevious, "P3", "Project 3");
    nodes.Add("P4", ui::tvwNext, "P5", "Project 5");
    nodes.Add("C1", ui::tvwNext, "C2", "Other client");
    // The node was added as "C1" and is looked up as "c1": keys ignore case.
    ui::Node& client = nodes.Item("c1");
    EXPECT_EQ(Children(&client, nodes), (QStringList{"P1", "P2", "P3", "P4", "P5"}));
    EXPECT_EQ(Children(nullptr, nodes), (QStringList{"C1", "C2"}));
    EXPECT_EQ(nodes.Item("P3").Parent(), &client);
    EXPECT_EQ(nodes.Item("P3").Next()->Key(), QStringLiteral("P4"));
    EXPECT_EQ(nodes.Item("P3").Previous()->Key(), QStringLiteral("P2"));
    EXPECT_EQ(nodes.Item("P3").FirstSibling()->Key(), QStringLiteral("P1"));
    EXPECT_EQ(nodes.Item("P3").LastSibling()->Key(), QStringLiteral("P5"));
    EXPECT_EQ(nodes.Item("P5").Next(), nullptr);
    EXPECT_EQ(nodes.Item("P3").Root(), &client);
    EXPECT_EQ(client.Child()->Key(), QStringLiteral("P1"));
    EXPECT_EQ(client.Children(), 5);
    // The path is built from the node texts, not the keys, with a backslash between them.
    EXPECT_EQ(nodes.Item("P3").FullPath(), QStringLiteral("Client\\Project 3"));
    // Index is the order added.
    EXPECT_EQ(nodes.Item("P2").Index(), 2);
    // P1 was the third node added, after C1 and P2, although it stands first among its siblings.
    EXPECT_EQ(nodes.Item(3).Key(), QStringLiteral("P1"));
}

TEST(Nodes, KeyRulesAndMissingRelatives) {
    ui::Nodes nodes;
    nodes.Add({}, ui::tvwLast, "A", "a");
    // "a" collides with the existing "A" because uniqueness ignores case as well.
    EXPECT_EQ(Error_Of([&] { nodes.Add({}, ui::tvwLast, "a", "dup"); }), ui::kErrKeyNotUnique);
    EXPECT_EQ(Error_Of([&] { nodes.Add({}, ui::tvwLast, "5", "numeric"); }), ui::kErrInvalidKey);
    EXPECT_EQ(Error_Of([&] { nodes.Add("B", ui::tvwChild, "C", "c"); }), ui::kErrElementNotFound);
    EXPECT_EQ(Error_Of([&] { nodes.Item(2); }), ui::kErrIndexOutOfBounds);
    // The refused adds must leave nothing behind: only the first node is counted.
    EXPECT_EQ(nodes.Count(), 1);
}

TEST(Nodes, RemoveTakesTheDescendantsAndTheSelection) {
    ui::Nodes nodes;
    nodes.Add({}, ui::tvwLast, "C1", "c");
    nodes.Add("C1", ui::tvwChild, "P1", "p");
    nodes.Add("P1", ui::tvwChild, "T1", "t");
    nodes.Add({}, ui::tvwLast, "C2", "c2");
    // The selected node is a grandchild of C1 that goes only because its parent P1 is removed, so
    // the model has to clear a selection anywhere in the removed branch.
    nodes.SelectedItem(&nodes.Item("T1"));
    nodes.Remove("P1");
    EXPECT_EQ(nodes.Count(), 2);
    EXPECT_FALSE(nodes.Exists("T1"));
    EXPECT_EQ(nodes.SelectedItem(), nullptr);
    // C2 was the fourth node added. With P1 and T1 gone it moves up to index 2, so an index must
    // not be kept across a removal.
    EXPECT_EQ(nodes.Item("C2").Index(), 2);
    EXPECT_EQ(nodes.rowCount(nodes.Index_For(nodes.Item("C1"))), 0);
}

TEST(Nodes, KeysAndIndexesStayRightAfterRemovals) {
    ui::Nodes nodes;
    for (int c = 0; c < 4; ++c) {
        const QString client = QStringLiteral("C%1").arg(c);
        nodes.Add({}, ui::tvwLast, client, client);
        nodes.Add(client, ui::tvwChild, QStringLiteral("P%1").arg(c), "p");
    }
    nodes.Add("C2", ui::tvwPrevious, "Cnew", "inserted");
    nodes.Remove("C1");
    EXPECT_FALSE(nodes.Exists("p1"));
    // Four clients with one child each make 8 nodes, Cnew makes 9, and removing C1 takes P1 with
    // it, which leaves 7.
    EXPECT_EQ(nodes.Count(), 7);
    for (int i = 1; i <= nodes.Count(); ++i) EXPECT_EQ(nodes.Item(i).Index(), i);
    EXPECT_EQ(Children(nullptr, nodes), (QStringList{"C0", "Cnew", "C2", "C3"}));
    const QModelIndex at = nodes.Index_For(nodes.Item("c3"));
    // The row is the position among siblings, not the Index: C3 is the fourth root, so row 3,
    // while its Index is now 5.
    EXPECT_EQ(at.row(), 3);
    EXPECT_EQ(nodes.Node_At(nodes.parent(nodes.Index_For(nodes.Item("P3")))), &nodes.Item("C3"));
    // Removal must free the key, or this add would be refused as a duplicate.
    nodes.Add({}, ui::tvwLast, "C1", "again");
    EXPECT_EQ(nodes.Item("C1").Text(), "again");
}

TEST(Nodes, ChildrenPendingLoadOnTheFirstExpansion) {
    ui::Nodes nodes;
    ui::Node& client = nodes.Add({}, ui::tvwLast, "C1", "Client");
    client.Children_Pending(true);
    int loads = 0;
    // The handler adds the children while the expansion is still in progress, so the model must
    // accept an Add from inside its own signal.
    QObject::connect(&nodes, &ui::Nodes::Load_Children, [&](ui::Node& node) {
        ++loads;
        nodes.Add(node.Key(), ui::tvwChild, "P1", "Project");
    });
    const QModelIndex at = nodes.Index_For(client);
    // A pending node claims to have children while its row count is still 0, which lets a view
    // offer to expand it before anything is loaded.
    EXPECT_TRUE(nodes.hasChildren(at));
    EXPECT_EQ(nodes.rowCount(at), 0);
    client.Expanded(true);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(client.Children(), 1);
    client.Expanded(false);
    client.Expanded(true);
    EXPECT_EQ(loads, 1);  // loaded once
    EXPECT_FALSE(nodes.canFetchMore(at));
}

TEST(Nodes, AFillBetweenBeginAndEndUpdateIsOneReset) {
    ui::TreeView tree;
    // The spies watch the model's own signals: 300 adds inside the update must give one reset and
    // not a single row insertion.
    QSignalSpy resets(&tree.Nodes(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&tree.Nodes(), &QAbstractItemModel::rowsInserted);
    tree.Nodes().Begin_Update();
    for (int i = 0; i < 300; ++i) tree.Nodes().Add({}, ui::tvwLast, QStringLiteral("R%1").arg(i), "root");
    tree.Nodes().End_Update();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(tree.model()->rowCount(), 300);
    // Key lookup and indexes must be right after the batch too, not only the rows.
    EXPECT_EQ(tree.Nodes().Item("r299").Index(), 300);
}

TEST(TreeView, ExpandedStateRunsBothWays) {
    ui::TreeView tree;
    tree.Nodes().Add({}, ui::tvwLast, "C1", "c");
    ui::Node& p = tree.Nodes().Add("C1", ui::tvwChild, "P1", "p");
    ui::Node& c = tree.Nodes().Item("C1");
    QSignalSpy expands(&tree, &ui::TreeView::Expand);
    // The state is set on the node here and must reach the view; the collapse below starts in the
    // view and must reach the node. The selection is then checked in both directions in the same
    // way.
    c.Expanded(true);
    EXPECT_TRUE(tree.isExpanded(tree.Nodes().Index_For(c)));
    EXPECT_EQ(expands.count(), 1);
    tree.collapse(tree.Nodes().Index_For(c));
    EXPECT_FALSE(c.Expanded());
    tree.SelectedItem(&p);
    EXPECT_EQ(tree.currentIndex(), tree.Nodes().Index_For(p));
    tree.setCurrentIndex(tree.Nodes().Index_For(c));
    EXPECT_EQ(tree.SelectedItem(), &c);
    EXPECT_TRUE(c.Selected());
}

TEST(Nodes, NodesWithoutKeysTakeChildrenAddedBesideTheNodeItself) {
    ui::Nodes nodes;
    ui::Node& client = nodes.Add({}, ui::tvwLast, {}, "Client");
    // The returned reference serves as the relative, since there is no key to name. The empty keys
    // of these nodes do not count as duplicates of one another.
    ui::Node& second = nodes.Add(client, ui::tvwChild, {}, "second");
    nodes.Add(second, ui::tvwPrevious, {}, "first");
    nodes.Add(client, ui::tvwNext, {}, "Other client");
    QStringList texts;
    for (const ui::Node* n : client.Child_Nodes()) texts << n->Text();
    EXPECT_EQ(texts, (QStringList{"first", "second"}));
    EXPECT_EQ(nodes.Roots().size(), 2u);
    ui::Nodes elsewhere;
    // The node exists but belongs to another model, so it is refused like an unknown key.
    EXPECT_EQ(Error_Of([&] { elsewhere.Add(client, ui::tvwChild); }), ui::kErrElementNotFound);
}

TEST(TreeView, RootLinesAndALeastIndentation) {
    ui::TreeView tree;
    tree.LineStyle(ui::tvwTreeLines);
    EXPECT_FALSE(tree.rootIsDecorated());
    tree.LineStyle(ui::tvwRootLines);
    EXPECT_EQ(tree.LineStyle(), ui::tvwRootLines);
    // An indentation of 0 is raised to the least one allowed, and the getter reports the raised
    // value, not the one passed in.
    tree.Indentation(0);
    EXPECT_EQ(tree.Indentation(), ui::TreeView::Least_Indentation);
    tree.Indentation(600);
    EXPECT_EQ(tree.Indentation(), 600);
}

}  // namespace
