/*
 * Replaces the global operator new and delete with versions that draw on malloc and can fail on
 * demand. The throwing forms of new go straight to Allocate, the nothrow forms through
 * AllocateOrNull, which turns the exception into a null pointer. An AllocationFault only sets two
 * thread-local variables, a countdown and a flag, so a second fault made on the same thread takes
 * over from the first.
 */
#include "tests/support/allocation_faults.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Allocations left before the one that fails; 0 when none is to fail.
thread_local int countdown = 0;
thread_local bool struck = false;

void* Allocate(std::size_t size, std::size_t alignment) {
    // With a countdown of 3 the first two calls leave 2 and 1, and the third reaches 0 and throws.
    // At 0 nothing is counted any more, so the allocations that follow succeed again.
    if (countdown > 0 && --countdown == 0) {
        struck = true;
        throw std::bad_alloc();
    }
    // malloc may answer null for zero bytes, which would look like running out of memory.
    if (size == 0) size = 1;
    // aligned_alloc wants a multiple of the alignment: 100 bytes aligned to 64 become 163 / 64 *
    // 64 = 128.
    void* memory =
        alignment <= alignof(std::max_align_t)
            ? std::malloc(size)
            : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* AllocateOrNull(std::size_t size, std::size_t alignment) noexcept {
    try {
        return Allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

AllocationFault::AllocationFault(int nth) {
    countdown = nth;
    struck = false;
}

// A fault that was not reached must not strike allocations made after its scope.
AllocationFault::~AllocationFault() { countdown = 0; }

bool AllocationFault::Struck() const { return struck; }

constexpr std::size_t kPlain = alignof(std::max_align_t);

void* operator new(std::size_t size) { return Allocate(size, kPlain); }
void* operator new[](std::size_t size) { return Allocate(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size, static_cast<std::size_t>(alignment));
}

// Memory from malloc and aligned_alloc alike goes back through free, so no form of delete needs
// the size or the alignment.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
