// A set of the bits that one enumeration names, so that flags of different kinds cannot be mixed.
#pragma once

#include <initializer_list>
#include <type_traits>

// Wraps the integer word under an enumeration in set operations. These also take a single flag,
// since a flag converts to a set by itself. Set and Clear replace the whole set with the result of
// the union or of Without.
template <typename Flag>
class Flags {
public:
    using Word = std::underlying_type_t<Flag>;

    constexpr Flags() = default;
    constexpr Flags(Flag flag) : bits_(static_cast<Word>(flag)) {}
    constexpr Flags(std::initializer_list<Flag> flags) {
        for (const Flag flag : flags) Set(flag);
    }

    // For the words of files; bits without a name are kept.
    static constexpr Flags FromBits(Word bits) { return Flags(static_cast<Flag>(bits)); }
    constexpr Word Bits() const { return bits_; }

    // For a flag of several bits, one of them is enough.
    constexpr bool Has(Flag flag) const { return HasAny(flag); }
    constexpr bool HasAny(Flags other) const { return (bits_ & other.bits_) != 0; }
    // True for an empty `other`, where HasAny is false.
    constexpr bool HasAll(Flags other) const { return (bits_ & other.bits_) == other.bits_; }
    constexpr bool Any() const { return bits_ != 0; }
    constexpr bool None() const { return bits_ == 0; }

    constexpr void Set(Flags other, bool on = true) { *this = on ? *this | other : Without(other); }
    constexpr void Clear(Flags other) { *this = Without(other); }
    constexpr void Toggle(Flags other) { bits_ = static_cast<Word>(bits_ ^ other.bits_); }
    constexpr Flags Without(Flags other) const {
        // The operators promote narrow words to int, so the result is cast back to the word.
        return FromBits(static_cast<Word>(bits_ & ~other.bits_));
    }

    friend constexpr Flags operator|(Flags a, Flags b) {
        return FromBits(static_cast<Word>(a.bits_ | b.bits_));
    }
    friend constexpr Flags operator&(Flags a, Flags b) {
        return FromBits(static_cast<Word>(a.bits_ & b.bits_));
    }
    friend constexpr bool operator==(Flags, Flags) = default;

private:
    Word bits_ = 0;
};
