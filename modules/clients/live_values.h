// The values of a record that change while a design runs. They live in the record until the
// simulator wires its circuit; from then on they live in the simulator's arrays, where a step
// reaches them without touching the record, and the record reads and writes them there. A copy of
// a record takes what Values::Copy keeps of them, never the place; a record that goes is struck off
// its array, and an array that goes first hands its values back to the records that are left.
#pragma once

namespace simulator {
template <typename Values, typename Wired>
class ValueStore;
}

template <typename Values>
class LiveValues {
public:
    LiveValues() = default;
    LiveValues(const LiveValues& other) : own_(Values::Copy(*other)) {}
    LiveValues& operator=(const LiveValues& other) {
        if (this != &other) **this = Values::Copy(*other);
        return *this;
    }
    LiveValues& operator=(const Values& values) {
        **this = values;
        return *this;
    }
    ~LiveValues() {
        if (place_) *owner_ = nullptr;
    }

    Values& operator*() { return place_ ? *place_ : own_; }
    const Values& operator*() const { return place_ ? *place_ : own_; }
    Values* operator->() { return &**this; }
    const Values* operator->() const { return &**this; }

private:
    template <typename, typename>
    friend class simulator::ValueStore;

    Values own_{};
    Values* place_ = nullptr;
    LiveValues** owner_ = nullptr;  // Its entry in the array's list of records.
};
