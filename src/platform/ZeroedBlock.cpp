#include "base/ZeroedBlock.h"

#include <sys/mman.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define KORVEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVEL_ASAN 1
#endif
#endif
#ifdef KORVEL_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace korvel {

namespace {

constexpr std::size_t kPage = 4096;
// From this size on clearing a block that owns its mapping gives its pages back rather than
// looking at each one: reading a page that was never written maps it, which is the dearer way
// for a big table that is mostly empty. Below it the look is cheaper than losing pages that are
// written again soon.
constexpr std::size_t kReleasedClearBytes = std::size_t(256) << 10;

// Where the system backs memory with huge pages, a page fault costs about as much for 2 MiB as
// for 4 KiB. Blocks allocated inside a HugePageBlocks scope are carved out of regions laid on
// huge-page boundaries, so that the first write into them takes a few faults rather than
// hundreds. A region is only address space until its pages are written.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kRegionBytes = std::size_t(8) << 20;

thread_local int32_t hugePageScopes = 0;

static_assert(kReleasedClearBytes >= kMappedBlockBytes);

// Under AddressSanitizer every block comes from the heap, so that a read or write past the end
// of a big table lands in a red zone and is reported instead of going unnoticed in the mapping.
// Huge-page blocks stay pooled there (so that the tests run the pool), each followed by a
// poisoned gap, and free stretches are poisoned too.
#ifdef KORVEL_ASAN
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif
constexpr bool kMapBigBlocks = !kUnderAsan;
constexpr std::size_t kGapBytes = kUnderAsan ? kPage : 0;

void poison(const void* at, std::size_t bytes) {
#ifdef KORVEL_ASAN
    __asan_poison_memory_region(at, bytes);
#else
    (void)at;
    (void)bytes;
#endif
}

void unpoison(const void* at, std::size_t bytes) {
#ifdef KORVEL_ASAN
    __asan_unpoison_memory_region(at, bytes);
#else
    (void)at;
    (void)bytes;
#endif
}

bool isMapped(std::size_t bytes) {
    return kMapBigBlocks && bytes >= kMappedBlockBytes;
}

std::size_t pageRounded(std::size_t bytes) {
    return (bytes + kPage - 1) / kPage * kPage;
}

void* mapBlock(std::size_t bytes) {
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void clearWrittenPages(unsigned char* b, std::size_t bytes) {
    for (std::size_t at = 0; at < bytes; at += kPage) {
        const std::size_t n = std::min(kPage, bytes - at);
        // All zero when the first byte is and every byte equals the next.
        if (b[at] != 0 || std::memcmp(b + at, b + at + 1, n - 1) != 0) std::memset(b + at, 0, n);
    }
}

// The huge-page blocks' address space: free stretches in address order. A stretch that held a
// block keeps its pages (written again sooner than the system would hand fresh ones) and is
// cleared when a block that must read as zero takes it; one never written reads as zero. The
// two kinds are not merged, so that a fresh stretch is never read to be cleared.
class BlockPool {
public:
    void* take(std::size_t bytes, bool zeroed) {
        const std::lock_guard<std::mutex> lock(mutex_);
        const std::size_t used = bytes;
        bytes = pageRounded(bytes) + kGapBytes;
        auto it = std::find_if(free_.begin(), free_.end(),
                               [&](const Stretch& s) { return s.bytes >= bytes; });
        if (it == free_.end()) it = addRegion(std::max(bytes, kRegionBytes));
        auto* block = it->at;
        const bool dirty = it->dirty;
        it->at += bytes;
        it->bytes -= bytes;
        if (it->bytes == 0) free_.erase(it);
        unpoison(block, used);
        if (dirty && zeroed) clearWrittenPages(block, used);
        return block;
    }

    // False for a block that is not the pool's.
    bool give(void* block, std::size_t bytes) {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto* at = static_cast<unsigned char*>(block);
        if (!inRegions(at)) return false;
        const std::size_t taken = pageRounded(bytes) + kGapBytes;
        poison(at, taken);
        auto it = free_.insert(placeOf(at), Stretch{at, taken, true});
        // Joined with the dirty neighbours it touches.
        if (it + 1 != free_.end() && (it + 1)->dirty && it->at + it->bytes == (it + 1)->at) {
            it->bytes += (it + 1)->bytes;
            it = free_.erase(it + 1) - 1;
        }
        if (it != free_.begin() && (it - 1)->dirty && (it - 1)->at + (it - 1)->bytes == it->at) {
            (it - 1)->bytes += it->bytes;
            free_.erase(it);
        }
        return true;
    }

    bool owns(const void* block) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return inRegions(static_cast<const unsigned char*>(block));
    }

private:
    struct Stretch {
        unsigned char* at;
        std::size_t bytes;
        bool dirty;
    };

    // Whether `at` lies in one of the pool's regions; the caller holds the lock.
    bool inRegions(const unsigned char* at) const {
        return std::any_of(regions_.begin(), regions_.end(),
                           [&](const Stretch& r) { return at >= r.at && at < r.at + r.bytes; });
    }

    std::vector<Stretch>::iterator placeOf(const unsigned char* at) {
        return std::lower_bound(free_.begin(), free_.end(), at,
                                [](const Stretch& f, const unsigned char* a) { return f.at < a; });
    }

    std::vector<Stretch>::iterator addRegion(std::size_t bytes) {
        bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        // Mapped with room to start on a huge-page boundary; the ends past it are handed back.
        auto* raw = static_cast<unsigned char*>(mapBlock(bytes + kHugePage));
        const auto start =
            (reinterpret_cast<std::uintptr_t>(raw) + kHugePage - 1) & ~(kHugePage - 1);
        auto* region = reinterpret_cast<unsigned char*>(start);
        const std::size_t head = std::size_t(region - raw);
        if (head != 0) ::munmap(raw, head);
        if (kHugePage - head != 0) ::munmap(region + bytes, kHugePage - head);
#ifdef MADV_HUGEPAGE
        // Advice only: where the system gives no huge pages, the region works page by page.
        ::madvise(region, bytes, MADV_HUGEPAGE);
#endif
        poison(region, bytes);
        regions_.push_back({region, bytes, false});
        return free_.insert(placeOf(region), Stretch{region, bytes, false});
    }

    std::mutex mutex_;
    std::vector<Stretch> regions_;
    std::vector<Stretch> free_;
};

BlockPool& pool() {
    // Never destroyed: tables held by objects with static storage are freed after it would be.
    static BlockPool* const p = new BlockPool;
    return *p;
}

bool fromPool(std::size_t bytes) {
    return hugePageScopes > 0 && bytes >= kPage;
}

}  // namespace

HugePageBlocks::HugePageBlocks() {
    ++hugePageScopes;
}

HugePageBlocks::~HugePageBlocks() {
    --hugePageScopes;
}

void* allocateZeroedBlock(std::size_t bytes) {
    if (fromPool(bytes)) return pool().take(bytes, true);
    if (isMapped(bytes)) return mapBlock(bytes);
    void* p = std::calloc(1, std::max<std::size_t>(bytes, 1));
    if (!p) throw std::bad_alloc();
    return p;
}

void* allocateBlock(std::size_t bytes) {
    if (fromPool(bytes)) return pool().take(bytes, false);
    if (isMapped(bytes)) return mapBlock(bytes);
    void* p = std::malloc(std::max<std::size_t>(bytes, 1));
    if (!p) throw std::bad_alloc();
    return p;
}

void freeBlock(void* block, std::size_t bytes) {
    if (!block) return;
    if (bytes >= kPage && pool().give(block, bytes)) return;
    if (isMapped(bytes))
        ::munmap(block, bytes);
    else
        std::free(block);
}

void clearBlock(void* block, std::size_t bytes) {
#ifdef __linux__
    // A mapped block starts on a page, and its last page is its own to the end. Private pages
    // given back read as zero when next touched. A pooled block's pages stay: giving back part
    // of a huge page breaks it up.
    if (isMapped(bytes) && bytes >= kReleasedClearBytes && !pool().owns(block) &&
        ::madvise(block, (bytes + kPage - 1) / kPage * kPage, MADV_DONTNEED) == 0)
        return;
#endif
    clearWrittenPages(static_cast<unsigned char*>(block), bytes);
}

void releaseFreeHeapPages() {
#if defined(__GLIBC__)
    // Under AddressSanitizer the heap is the sanitizer's, not the C library's.
    if (kMapBigBlocks) ::malloc_trim(0);
#endif
}

}  // namespace korvel
