// A tree that owns its nodes. Menus are built on it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class TreeElement {
public:
    using List = std::vector<std::unique_ptr<TreeElement>>;

    TreeElement() = default;
    virtual ~TreeElement() = default;
    TreeElement(const TreeElement&) = delete;
    TreeElement& operator=(const TreeElement&) = delete;

    // Null for a root.
    TreeElement* PARENT() const { return parent_; }
    size_t CHILDCOUNT() const { return children_.size(); }
    const List& Children() const { return children_; }

private:
    friend class Tree;
    TreeElement* parent_ = nullptr;
    List children_;
};

class Tree {
public:
    Tree() = default;
    virtual ~Tree() = default;
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    size_t ROOTCOUNT() const { return roots_.size(); }
    const TreeElement::List& Roots() const { return roots_; }

    // A null parent makes the child a root. Returns the child.
    TreeElement& ATTACHCHILDATTAIL(TreeElement* parent, std::unique_ptr<TreeElement> child);
    // Takes the element out with its subtree. Null if it is not in this tree.
    std::unique_ptr<TreeElement> DETACHCHILD(TreeElement& element);
    // The neighbour among the element's siblings, or null.
    TreeElement* SiblingBefore(const TreeElement& element) const;
    TreeElement* SiblingAfter(const TreeElement& element) const;

    // Null starts a new walk.
    void SETCURRENTNODE(TreeElement* element) { current_ = element; }
    // Steps to the next node, children before their parent. Null after the last.
    TreeElement* DEPTHFIRST();
    // As a sibling of the current node. False, and the element is deleted, without one.
    bool ATTACHBEFORECURRENT(std::unique_ptr<TreeElement> element);
    bool ATTACHAFTERCURRENT(std::unique_ptr<TreeElement> element);

private:
    bool AttachBesideCurrent(std::unique_ptr<TreeElement> element, int offset);
    TreeElement::List& ChildrenOf(TreeElement* parent) {
        return parent ? parent->children_ : roots_;
    }
    const TreeElement::List& SiblingsOf(const TreeElement& element) const {
        return element.parent_ ? element.parent_->children_ : roots_;
    }

    TreeElement::List roots_;
    TreeElement* current_ = nullptr;
};
