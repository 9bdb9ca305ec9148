// Storage for the big tables that are allocated once at full size. A block of at least
// kMappedBlockBytes is mapped straight from the system: it reads as zero and takes no memory
// until a page of it is written, whatever the heap held before (a heap chunk handed back by
// another library would have to be cleared by writing it). Smaller blocks come from the heap,
// as do all blocks in a build with AddressSanitizer, which guards heap blocks' ends.
// A block must be freed with its size.
//
// Blocks that a thread allocates while it holds a HugePageBlocks come, where the system has
// huge pages, from memory laid out for them: the first writes into such blocks cost a few page
// faults for megabytes rather than one every 4 KiB. For storage written whole at once soon after
// it is made (the undo snapshot's copy of the map); its pages are the system's only once
// written, 2 MiB at a time. Clearing such a block writes zeros where it is not zero rather than
// handing its pages back, and a freed one keeps its pages for the next. They are laid out so in
// a build with AddressSanitizer too, each followed by a gap that the sanitizer guards. The pool
// never gives its regions back to the system, even when every block in them is free: the pages
// the first blocks wrote serve every later one without a fault for the rest of the process, so
// only a fresh process shows what a first use costs.
#pragma once

#include <cstddef>

namespace korvel {

inline constexpr std::size_t kMappedBlockBytes = std::size_t(64) << 10;

class HugePageBlocks {
public:
    HugePageBlocks();
    ~HugePageBlocks();
    HugePageBlocks(const HugePageBlocks&) = delete;
    HugePageBlocks& operator=(const HugePageBlocks&) = delete;
};

// An object made whole inside a HugePageBlocks scope.
template <typename T>
T madeOnHugePages() {
    const HugePageBlocks scope;
    return T();
}

// All zero bytes. Throws std::bad_alloc when there is no room.
void* allocateZeroedBlock(std::size_t bytes);
// Contents unspecified: for a caller that writes every byte.
void* allocateBlock(std::size_t bytes);
void freeBlock(void* block, std::size_t bytes);
// Makes the block all zero again. Pages that hold nothing but zeros are only read, never
// written; a big mapped block hands its pages back to the system instead, so clearing a table
// that was never written costs nothing and clearing one that was gives its memory back.
void clearBlock(void* block, std::size_t bytes);
// Hands the free pages of the heap back to the system, where the C library allows it: for the
// end of a phase whose temporary buffers are gone, such as start-up. Nothing else changes.
void releaseFreeHeapPages();

}  // namespace korvel
