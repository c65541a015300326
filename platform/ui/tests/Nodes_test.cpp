// The tree view's model: adding relative to a node, keys, removal with the
// node's descendants, navigation, and the view's expanded state.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "ui/Control_Errors.h"
#include "ui/TreeView.h"
#include "vb/Error.h"

namespace {

long Error_Of(const std::function<void()>& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        return e.number;
    }
    return 0;
}

QStringList Children(const ui::Node* parent, const ui::Nodes& nodes) {
    QStringList out;
    for (const ui::Node* n : parent ? parent->Child_Nodes() : nodes.Roots()) out << n->Key();
    return out;
}

TEST(Nodes, RelationshipsPlaceTheNewNode) {
    ui::Nodes nodes;
    nodes.Add({}, ui::tvwLast, "C1", "Client");
    nodes.Add("C1", ui::tvwChild, "P2", "Project 2");
    nodes.Add("P2", ui::tvwFirst, "P1", "Project 1");
    nodes.Add("P2", ui::tvwLast, "P4", "Project 4");
    nodes.Add("P4", ui::tvwPrevious, "P3", "Project 3");
    nodes.Add("P4", ui::tvwNext, "P5", "Project 5");
    nodes.Add("C1", ui::tvwNext, "C2", "Other client");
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
    EXPECT_EQ(nodes.Item("P3").FullPath(), QStringLiteral("Client\\Project 3"));
    // Index is the order added.
    EXPECT_EQ(nodes.Item("P2").Index(), 2);
    EXPECT_EQ(nodes.Item(3).Key(), QStringLiteral("P1"));
}

TEST(Nodes, KeyRulesAndMissingRelatives) {
    ui::Nodes nodes;
    nodes.Add({}, ui::tvwLast, "A", "a");
    EXPECT_EQ(Error_Of([&] { nodes.Add({}, ui::tvwLast, "a", "dup"); }), ui::kErrKeyNotUnique);
    EXPECT_EQ(Error_Of([&] { nodes.Add({}, ui::tvwLast, "5", "numeric"); }), ui::kErrInvalidKey);
    EXPECT_EQ(Error_Of([&] { nodes.Add("B", ui::tvwChild, "C", "c"); }), ui::kErrElementNotFound);
    EXPECT_EQ(Error_Of([&] { nodes.Item(2); }), ui::kErrIndexOutOfBounds);
    EXPECT_EQ(nodes.Count(), 1);
}

TEST(Nodes, RemoveTakesTheDescendantsAndTheSelection) {
    ui::Nodes nodes;
    nodes.Add({}, ui::tvwLast, "C1", "c");
    nodes.Add("C1", ui::tvwChild, "P1", "p");
    nodes.Add("P1", ui::tvwChild, "T1", "t");
    nodes.Add({}, ui::tvwLast, "C2", "c2");
    nodes.SelectedItem(&nodes.Item("T1"));
    nodes.Remove("P1");
    EXPECT_EQ(nodes.Count(), 2);
    EXPECT_FALSE(nodes.Exists("T1"));
    EXPECT_EQ(nodes.SelectedItem(), nullptr);
    EXPECT_EQ(nodes.Item("C2").Index(), 2);
    EXPECT_EQ(nodes.rowCount(nodes.Index_For(nodes.Item("C1"))), 0);
}

TEST(TreeView, ExpandedStateRunsBothWays) {
    ui::TreeView tree;
    tree.Nodes().Add({}, ui::tvwLast, "C1", "c");
    ui::Node& p = tree.Nodes().Add("C1", ui::tvwChild, "P1", "p");
    ui::Node& c = tree.Nodes().Item("C1");
    QSignalSpy expands(&tree, &ui::TreeView::Expand);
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

}  // namespace
