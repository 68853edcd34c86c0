// Makes the n-th allocation through operator new throw std::bad_alloc, once, as when memory runs
// out in the middle of some work:
//
//     const AllocationFault fault(40);
//     OpenDesign(path);
//     EXPECT_TRUE(fault.Struck());
//
// Allocations are counted on the calling thread only, from the fault's making. A test program that
// makes one has operator new replaced throughout, by one that otherwise takes malloc's memory.
#pragma once

class [[nodiscard]] AllocationFault {
public:
    // Allocations are counted from 1.
    explicit AllocationFault(int nth);
    ~AllocationFault();
    AllocationFault(const AllocationFault&) = delete;
    AllocationFault& operator=(const AllocationFault&) = delete;

    // False while there have been fewer allocations.
    bool Struck() const;
};
