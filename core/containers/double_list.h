// An intrusive, doubly linked list that owns its elements and keeps one walk position.
#pragma once

#include <cstddef>
#include <memory>

// An element is in at most one list, and must be detached before it is deleted.
class DoubleListElement {
public:
    DoubleListElement() = default;
    // A copy is in no list.
    DoubleListElement(const DoubleListElement&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it assigns nothing
    DoubleListElement& operator=(const DoubleListElement&) { return *this; }
    virtual ~DoubleListElement() = default;

    bool IsInList() const { return nextInList_ != nullptr; }

private:
    friend class DoubleListLinks;
    DoubleListElement* nextInList_ = nullptr;
    DoubleListElement* previousInList_ = nullptr;
};

// The part of a DoubleList that does not depend on the type of its elements.
class DoubleListLinks {
public:
    DoubleListLinks(const DoubleListLinks&) = delete;
    DoubleListLinks& operator=(const DoubleListLinks&) = delete;

    size_t NUMBEROFELEMENTS() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    // Puts the walk before the first element, which is also after the last.
    void RESET() { current_ = nullptr; }
    bool ATFIRST() const { return current_ && current_ == After(nullptr); }
    // Also true of an empty list.
    bool ATLAST() const { return current_ == tail_; }
    // First to last; each element has left the list when its destructor runs.
    void DESTROYALL();

protected:
    using Element = DoubleListElement;

    DoubleListLinks() = default;
    ~DoubleListLinks() { DESTROYALL(); }

    // Null stands for the place before the first element and after the last.
    Element* After(const Element* element) const {
        return element == tail_ ? nullptr : (element ? element : tail_)->nextInList_;
    }
    Element* Before(const Element* element) const {
        if (!element) return tail_;
        return element->previousInList_ == tail_ ? nullptr : element->previousInList_;
    }
    void LinkAfter(Element* place, Element& element);
    // False when the element is in no list.
    bool Unlink(Element& element);

    Element* tail_ = nullptr;
    Element* current_ = nullptr;
    size_t count_ = 0;
};

template <typename T = DoubleListElement>
class DoubleList : public DoubleListLinks {
public:
    DoubleList() = default;
    explicit DoubleList(std::unique_ptr<T> only) { ATTACHATHEAD(std::move(only)); }

    T* FIRST() const { return Typed(After(nullptr)); }
    T* LAST() const { return Typed(tail_); }
    // Null past either end.
    T* NextOf(const T& element) const { return Typed(After(&element)); }
    T* PreviousOf(const T& element) const { return Typed(Before(&element)); }
    bool ISFIRST(const T& element) const { return &element == FIRST(); }
    bool ISLAST(const T& element) const { return &element == LAST(); }

    // The walk gives null once at either end, and then starts over.
    T* CURRENT() const { return Typed(current_); }
    T* NEXT() { return Typed(current_ = After(current_)); }
    T* PREV() { return Typed(current_ = Before(current_)); }
    T* PEEKNEXT() const { return Typed(After(current_)); }
    T* PEEKPREV() const { return Typed(Before(current_)); }
    void GOTO(T* element) { current_ = element; }
    // From 0; a negative index gives the first element.
    T* GOTOINDEX(int index) {
        RESET();
        while (NEXT() && index > 0) --index;
        return CURRENT();
    }

    // None of these moves the walk. With the walk reset, "before" is the head and "after" the tail.
    T& ATTACHATHEAD(std::unique_ptr<T> element) { return Attach(nullptr, std::move(element)); }
    T& ATTACHATTAIL(std::unique_ptr<T> element) { return Attach(tail_, std::move(element)); }
    T& ATTACHBEFORECURRENT(std::unique_ptr<T> element) {
        return Attach(current_ ? Before(current_) : nullptr, std::move(element));
    }
    T& ATTACHAFTERCURRENT(std::unique_ptr<T> element) {
        return Attach(current_ ? current_ : tail_, std::move(element));
    }
    // Takes all of the other list's elements and resets both walks.
    void ATTACHLISTATTAIL(DoubleList& other) {
        if (&other == this) return;
        while (T* element = other.FIRST()) ATTACHATTAIL(other.Detach(*element));
        RESET();
    }

    // Hands the element to the caller; null when it is in no list. Detaching the current element
    // resets the walk.
    std::unique_ptr<T> Detach(T& element) {
        return std::unique_ptr<T>(Unlink(element) ? &element : nullptr);
    }
    // The walk stays where it is, unless it is at that end: then it is reset.
    std::unique_ptr<T> DETACHNEXT() { return DetachOrReset(PEEKNEXT()); }
    std::unique_ptr<T> DETACHPREV() { return DetachOrReset(PEEKPREV()); }

    // A range-for leaves the walk alone. Its body must not detach the element it was given.
    class Iterator {
    public:
        Iterator(const DoubleList* list, T* element) : list_(list), element_(element) {}
        T& operator*() const { return *element_; }
        Iterator& operator++() {
            element_ = list_->NextOf(*element_);
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const DoubleList* list_;
        T* element_;
    };
    Iterator begin() const { return {this, FIRST()}; }
    Iterator end() const { return {this, nullptr}; }

private:
    static T* Typed(Element* element) { return static_cast<T*>(element); }

    T& Attach(Element* place, std::unique_ptr<T> element) {
        LinkAfter(place, *element);
        return *element.release();
    }
    std::unique_ptr<T> DetachOrReset(T* element) {
        if (element) return Detach(*element);
        RESET();
        return nullptr;
    }
};
