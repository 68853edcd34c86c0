#include "core/containers/double_list.h"

// The links form a ring: the tail's successor is the first element.

void DoubleListLinks::DESTROYALL() {
    while (tail_) {
        Element* first = tail_->nextInList_;
        // The analyzer cannot see that Unlink took the element deleted before out of the ring.
        Unlink(*first);  // NOLINT(clang-analyzer-cplusplus.NewDelete)
        delete first;
    }
}

void DoubleListLinks::LinkAfter(Element* place, Element& element) {
    if (Element* before = place ? place : tail_) {
        element.previousInList_ = before;
        element.nextInList_ = before->nextInList_;
        before->nextInList_->previousInList_ = &element;
        before->nextInList_ = &element;
    } else {
        element.previousInList_ = element.nextInList_ = &element;
    }
    if (place == tail_) tail_ = &element;
    ++count_;
}

bool DoubleListLinks::Unlink(Element& element) {
    if (!tail_ || !element.IsInList()) return false;
    if (current_ == &element) current_ = nullptr;
    if (tail_ == &element) tail_ = count_ == 1 ? nullptr : element.previousInList_;
    element.previousInList_->nextInList_ = element.nextInList_;
    element.nextInList_->previousInList_ = element.previousInList_;
    element.previousInList_ = element.nextInList_ = nullptr;
    --count_;
    return true;
}
