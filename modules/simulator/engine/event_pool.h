// The storage of a circuit's events. Those that are given back are used again, and their memory
// goes only with the pool.
//
// The pool hands its slots out in the order in which they lie, going round and round its blocks,
// and takes each free slot that it comes to. A step schedules most of its events at a few times,
// one after another, so the events of one time come to lie side by side, in the order of the list;
// the walks over them then read memory front to back, which the processor fetches ahead by itself,
// rather than waiting on each event's line in turn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "modules/clients/simulator_events.h"

namespace simulator {

class EventPool {
public:
    EventPool() = default;
    EventPool(const EventPool&) = delete;
    EventPool& operator=(const EventPool&) = delete;
    EventPool& operator=(EventPool&& other) noexcept {
        peakByAll_ -= peak_;
        blocks_ = std::move(other.blocks_);
        other.blocks_.clear();
        held_ = std::exchange(other.held_, 0);
        peak_ = std::exchange(other.peak_, 0);
        free_ = std::exchange(other.free_, 0);
        block_ = std::exchange(other.block_, 0);
        at_ = std::exchange(other.at_, nullptr);
        end_ = std::exchange(other.end_, nullptr);
        return *this;
    }
    ~EventPool() { peakByAll_ -= peak_; }

    // The most records that each pool of the module has had in use at once, added up. That is
    // what the pools would hold if each made a record only when none was free, so the share of
    // memory that the history may take does not depend on how the slots are handed out.
    static size_t PeakInUseByAll() { return peakByAll_; }
    // The records that this pool holds, in use or given back, and of them those given back.
    size_t Held() const { return held_; }
    size_t Free() const { return free_; }

    // A given-back event links back to itself, which no event of a list does.
    static bool IsGivenBack(const EvlEvent& event) { return event.earlier == &event; }

    EvlEvent& Take() {
        // With few slots free, a search for one would cost more than a block of new ones.
        if (free_ * kFreeShare <= held_) [[unlikely]]
            return NotePeak(Grow());
        for (;;) {
            if (at_ == end_) [[unlikely]]
                NextBlock();
            EvlEvent& event = *at_++;
            if (IsGivenBack(event)) {
                --free_;
                return NotePeak(event);
            }
        }
    }
    void GiveBack(EvlEvent& event) {
        MarkGivenBack(event);
        ++free_;
    }

private:
    struct Block {
        std::unique_ptr<EvlEvent[]> events;
        size_t size = 0;
    };

    // A circuit inside an instance keeps only a few events; a large design's pool grows to blocks
    // of the largest size.
    static constexpr size_t kFirstBlock = 16;
    static constexpr size_t kLargestBlock = 4096;
    // The pool grows once no more than one slot in this many is free.
    static constexpr size_t kFreeShare = 8;

    EvlEvent& NotePeak(EvlEvent& event) {
        if (held_ - free_ > peak_) {
            ++peak_;
            ++peakByAll_;
        }
        return event;
    }

    static void MarkGivenBack(EvlEvent& event) {
        event.earlier = &event;
        event.later = nullptr;
    }

    void NextBlock() {
        block_ = (block_ + 1) % blocks_.size();
        at_ = blocks_[block_].events.get();
        end_ = at_ + blocks_[block_].size;
    }

    [[gnu::noinline]] EvlEvent& Grow() {
        const size_t size = std::clamp(held_, kFirstBlock, kLargestBlock);
        Block& block = blocks_.emplace_back(Block{std::make_unique<EvlEvent[]>(size), size});
        for (size_t slot = 1; slot < size; ++slot) MarkGivenBack(block.events[slot]);
        held_ += size;
        free_ += size - 1;
        block_ = blocks_.size() - 1;
        at_ = block.events.get() + 1;
        end_ = block.events.get() + size;
        return block.events[0];
    }

    static inline size_t peakByAll_ = 0;
    std::vector<Block> blocks_;
    size_t held_ = 0;
    size_t peak_ = 0;  // The most records in use at once.
    size_t free_ = 0;
    size_t block_ = 0;  // The block that `at_` walks.
    EvlEvent* at_ = nullptr;
    EvlEvent* end_ = nullptr;
};

}  // namespace simulator
