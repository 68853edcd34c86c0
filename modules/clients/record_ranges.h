// Ranges over the intrusive lists of the design records. A walk reads an element's link when it
// moves on, so a loop that frees or unlinks elements runs over Snapshot(range) instead.
#pragma once

#include <vector>

#include "modules/clients/circuit_record.h"

// `Step` gives the element after one, or null.
template <typename T, T* (*Step)(const T&)>
class Chain {
public:
    using Element = T;

    class Iterator {
    public:
        explicit Iterator(T* at) : at_(at) {}
        T& operator*() const { return *at_; }
        Iterator& operator++() {
            at_ = Step(*at_);
            return *this;
        }
        friend bool operator==(Iterator, Iterator) = default;

    private:
        T* at_;
    };

    explicit Chain(T* first) : first_(first) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

    int Count() const {
        int count = 0;
        for (const T* at = first_; at; at = Step(*at)) ++count;
        return count;
    }

private:
    T* first_;
};

template <typename T, T* T::* Link>
T* FollowLink(const T& element) {
    return element.*Link;
}
template <typename T, T* T::* Link>
using LinkedChain = Chain<T, FollowLink<T, Link>>;

template <typename Range>
std::vector<typename Range::Element*> Snapshot(const Range& range) {
    std::vector<typename Range::Element*> elements;
    for (auto& element : range) elements.push_back(&element);
    return elements;
}

inline auto DevicesOf(const CircuitRec& circuit) {
    return LinkedChain<DeviceRec, &DeviceRec::next>(circuit.firstDevice);
}
inline auto TextsOf(const CircuitRec& circuit) {
    return LinkedChain<MiscTextRec, &MiscTextRec::next>(circuit.firstText);
}
inline auto PicturesOf(const CircuitRec& circuit) {
    return LinkedChain<MiscPictRec, &MiscPictRec::next>(circuit.firstPicture);
}

// The head of each name group.
inline auto NetsOf(const CircuitRec& circuit) {
    return LinkedChain<SignalRec, &SignalRec::next>(circuit.firstSignal);
}

inline SignalRec* NextSignalOfCircuit(const SignalRec& signal) {
    return signal.groupNext ? signal.groupNext : signal.groupHead->next;
}
// Every signal: each head, followed by the rest of its group.
inline auto SignalsOf(const CircuitRec& circuit) {
    return Chain<SignalRec, NextSignalOfCircuit>(circuit.firstSignal);
}

// The whole name group, from its head.
inline auto GroupOf(const SignalRec& signal) {
    return LinkedChain<SignalRec, &SignalRec::groupNext>(signal.groupHead);
}
// Nothing if the signal is no bus.
inline auto MembersOf(const SignalRec& bus) {
    return LinkedChain<SignalRec, &SignalRec::members>(bus.IsBus() ? bus.groupHead->members
                                                                   : nullptr);
}
// Wires and pin stubs.
inline auto SegmentsOf(const SignalRec& signal) {
    return LinkedChain<SegmentNode, &SegmentNode::next>(signal.segments);
}
inline PinRec* NextPinOfSignal(const PinRec& pin) { return pin.nextPin; }
// Of this one record; in a copy, some may be in transit.
inline auto PinsOfSignal(const SignalRec& signal) {
    return Chain<PinRec, NextPinOfSignal>(signal.firstPin);
}

inline PinRec* FirstPinFrom(const SignalRec* signal) {
    while (signal && !signal->firstPin) signal = signal->groupNext;
    return signal ? signal->firstPin : nullptr;
}
inline PinRec* NextPinOfNet(const PinRec& pin) {
    if (pin.nextPin) return pin.nextPin;
    return pin.signal ? FirstPinFrom(pin.signal->groupNext) : nullptr;
}
// Of the whole name group.
inline auto PinsOfNet(const SignalRec& signal) {
    return Chain<PinRec, NextPinOfNet>(FirstPinFrom(signal.groupHead));
}

// The slots of a device that are filled, in order.
class FilledSlots {
public:
    using Element = PinRec;

    class Iterator {
    public:
        Iterator(PinRec* const* at, PinRec* const* end) : at_(at), end_(end) { SkipEmpty(); }
        PinRec& operator*() const { return **at_; }
        Iterator& operator++() {
            ++at_;
            SkipEmpty();
            return *this;
        }
        friend bool operator==(Iterator, Iterator) = default;

    private:
        void SkipEmpty() {
            while (at_ != end_ && !*at_) ++at_;
        }
        PinRec* const* at_;
        PinRec* const* end_;
    };

    explicit FilledSlots(const std::vector<PinRec*>& slots)
        : begin_(slots.data()), end_(slots.data() + slots.size()) {}
    Iterator begin() const { return {begin_, end_}; }
    Iterator end() const { return {end_, end_}; }

private:
    PinRec* const* begin_;
    PinRec* const* end_;
};
inline FilledSlots PinsOfDevice(const DeviceRec& device) { return FilledSlots(device.pins); }

inline auto InstancesOf(const DeviceRec& device) {
    return LinkedChain<InstanceDeviceRec, &InstanceDeviceRec::nextInstance>(device.firstInstance);
}
inline auto DevicesOfType(const DevTypeRec& type) {
    return LinkedChain<DeviceRec, &DeviceRec::nextOfType>(type.firstDevice);
}
// The master and every type made from it.
inline auto MasterChainOf(DevTypeRec& type) {
    return LinkedChain<DevTypeRec, &DevTypeRec::masterChain>(type.master ? type.master : &type);
}
inline auto TypesFrom(DevTypeRec* first) {
    return LinkedChain<DevTypeRec, &DevTypeRec::next>(first);
}
