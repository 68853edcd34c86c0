#include "framework/timers/tree.h"

#include <algorithm>
#include <utility>

namespace {

template <typename List>
auto Find(List& list, const TreeElement& element) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& candidate) { return candidate.get() == &element; });
}

TreeElement* FirstLeaf(TreeElement* element) {
    while (element->CHILDCOUNT() > 0) element = element->Children().front().get();
    return element;
}

bool IsWithin(const TreeElement* element, const TreeElement& subtree) {
    while (element && element != &subtree) element = element->PARENT();
    return element != nullptr;
}

}  // namespace

TreeElement& Tree::ATTACHCHILDATTAIL(TreeElement* parent, std::unique_ptr<TreeElement> child) {
    child->parent_ = parent;
    return *ChildrenOf(parent).emplace_back(std::move(child));
}

std::unique_ptr<TreeElement> Tree::DETACHCHILD(TreeElement& element) {
    TreeElement::List& siblings = ChildrenOf(element.parent_);
    const auto place = Find(siblings, element);
    if (place == siblings.end()) return nullptr;
    if (IsWithin(current_, element)) current_ = nullptr;
    std::unique_ptr<TreeElement> detached = std::move(*place);
    siblings.erase(place);
    detached->parent_ = nullptr;
    return detached;
}

TreeElement* Tree::SiblingBefore(const TreeElement& element) const {
    const TreeElement::List& siblings = SiblingsOf(element);
    const auto place = Find(siblings, element);
    return place == siblings.end() || place == siblings.begin() ? nullptr : (place - 1)->get();
}

TreeElement* Tree::SiblingAfter(const TreeElement& element) const {
    const TreeElement::List& siblings = SiblingsOf(element);
    const auto place = Find(siblings, element);
    return siblings.end() - place < 2 ? nullptr : (place + 1)->get();
}

TreeElement* Tree::DEPTHFIRST() {
    if (!current_) return current_ = roots_.empty() ? nullptr : FirstLeaf(roots_.front().get());
    TreeElement* sibling = SiblingAfter(*current_);
    return current_ = sibling ? FirstLeaf(sibling) : current_->parent_;
}

bool Tree::ATTACHBEFORECURRENT(std::unique_ptr<TreeElement> element) {
    return AttachBesideCurrent(std::move(element), 0);
}

bool Tree::ATTACHAFTERCURRENT(std::unique_ptr<TreeElement> element) {
    return AttachBesideCurrent(std::move(element), 1);
}

bool Tree::AttachBesideCurrent(std::unique_ptr<TreeElement> element, int offset) {
    if (!current_) return false;
    element->parent_ = current_->parent_;
    TreeElement::List& siblings = ChildrenOf(current_->parent_);
    siblings.insert(Find(siblings, *current_) + offset, std::move(element));
    return true;
}
