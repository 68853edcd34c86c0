/*
 * Checks the order of a tree walk and how attaching and detaching change it. Nodes are handed over
 * as unique_ptr, so the tree owns them and the tests keep references. Walk collects the letters in
 * the order visited.
 */
#include "framework/timers/tree.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Node final : TreeElement {
    explicit Node(char letter) : name(letter) {}
    char name;
};

std::string Walk(Tree& tree) {
    std::string names;
    // Without a current node the walk starts from the beginning.
    tree.SETCURRENTNODE(nullptr);
    while (const TreeElement* node = tree.DEPTHFIRST())
        names += static_cast<const Node*>(node)->name;
    return names;
}

TEST(Tree, AWalkMeetsChildrenBeforeTheirParent) {
    Tree tree;
    EXPECT_EQ(Walk(tree), "");
    TreeElement& root = tree.ATTACHCHILDATTAIL(nullptr, std::make_unique<Node>('R'));
    TreeElement& a = tree.ATTACHCHILDATTAIL(&root, std::make_unique<Node>('A'));
    tree.ATTACHCHILDATTAIL(&root, std::make_unique<Node>('B'));
    tree.ATTACHCHILDATTAIL(&a, std::make_unique<Node>('C'));
    EXPECT_EQ(Walk(tree), "CABR");

    // The finished walk left no current node, so there is nothing to attach after.
    EXPECT_FALSE(tree.ATTACHAFTERCURRENT(std::make_unique<Node>('X')));
    tree.SETCURRENTNODE(&a);
    EXPECT_TRUE(tree.ATTACHAFTERCURRENT(std::make_unique<Node>('X')));
    EXPECT_EQ(Walk(tree), "CAXBR");
    tree.DETACHCHILD(a);
    // "C" leaves together with its parent "A", while "X", a sibling of "A", stays.
    EXPECT_EQ(Walk(tree), "XBR");
}

}  // namespace
