// SQLite's allocations through small free lists of its own, per thread. SQLite as the system
// ships it allocates every parse node, schema object and cursor with malloc and frees it soon
// after (it is built without its own look-aside memory): the opening of a plant alone is some
// hundred thousand calls. Blocks of up to 512 bytes freed by a thread are kept, up to a limit
// per size, for that thread's next allocations of their size; larger ones go straight back.
#include "platform/db/SqliteMemory.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::db::detail {

namespace {

// The block's size sits in front of it; 16 bytes keep malloc's alignment.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kStep = 16;
constexpr std::size_t kLargestKept = 512;
constexpr std::size_t kSizes = kLargestKept / kStep;
// Blocks kept per size: a few hundred kilobytes at most for the largest.
constexpr std::uint32_t kKept = 1024;

struct FreeBlock
{
    FreeBlock *next;
};

std::size_t roundedSize(int n)
{
    return (static_cast<std::size_t>(n) + kStep - 1) / kStep * kStep;
}

std::size_t &sizeOf(void *p)
{
    return *reinterpret_cast<std::size_t *>(static_cast<char *>(p) - kHeader);
}

// Set when the thread's lists are gone (the thread ends): its last frees go straight back.
thread_local bool t_listsGone = false;

struct FreeLists
{
    FreeBlock *head[kSizes] = {};
    std::uint32_t count[kSizes] = {};

    ~FreeLists()
    {
        t_listsGone = true;
        for (FreeBlock *&h : head)
            while (h) {
                FreeBlock *next = h->next;
                std::free(reinterpret_cast<char *>(h) - kHeader);
                h = next;
            }
    }
};

thread_local FreeLists t_lists;

void *allocate(int n)
{
    if (n <= 0)
        return nullptr;
    const std::size_t size = roundedSize(n);
    if (size <= kLargestKept && !t_listsGone) {
        const std::size_t k = size / kStep - 1;
        if (FreeBlock *b = t_lists.head[k]) {
            t_lists.head[k] = b->next;
            --t_lists.count[k];
            return b;
        }
    }
    char *block = static_cast<char *>(std::malloc(kHeader + size));
    if (!block)
        return nullptr;
    *reinterpret_cast<std::size_t *>(block) = size;
    return block + kHeader;
}

void release(void *p)
{
    if (!p)
        return;
    const std::size_t size = sizeOf(p);
    if (size <= kLargestKept && !t_listsGone) {
        const std::size_t k = size / kStep - 1;
        if (t_lists.count[k] < kKept) {
            auto *b = static_cast<FreeBlock *>(p);
            b->next = t_lists.head[k];
            t_lists.head[k] = b;
            ++t_lists.count[k];
            return;
        }
    }
    std::free(static_cast<char *>(p) - kHeader);
}

void *reallocate(void *p, int n)
{
    if (!p)
        return allocate(n);
    const std::size_t old = sizeOf(p);
    const std::size_t size = roundedSize(n);
    if (size == old)
        return p;
    if (old > kLargestKept && size > kLargestKept) {
        char *block = static_cast<char *>(std::realloc(static_cast<char *>(p) - kHeader,
                                                       kHeader + size));
        if (!block)
            return nullptr;
        *reinterpret_cast<std::size_t *>(block) = size;
        return block + kHeader;
    }
    void *q = allocate(n);
    if (!q)
        return nullptr;
    std::memcpy(q, p, std::min(old, size));
    release(p);
    return q;
}

int allocatedSize(void *p)
{
    return p ? static_cast<int>(sizeOf(p)) : 0;
}

int roundUp(int n)
{
    return static_cast<int>(roundedSize(n));
}

int start(void *)
{
    return SQLITE_OK;
}

void stop(void *) {}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnMemory = false; // the sanitizer must see every block
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnMemory = false;
#else
constexpr bool kOwnMemory = true;
#endif
#else
constexpr bool kOwnMemory = true;
#endif

} // namespace

void prepareSqliteMemory()
{
    static const bool once = [] {
        static const sqlite3_mem_methods methods = {allocate, release,  reallocate, allocatedSize,
                                                    roundUp,  start,    stop,       nullptr};
        // Both only hold when made before SQLite starts. Nothing here reads SQLite's memory
        // statistics, which take a global mutex around every allocation.
        if (kOwnMemory)
            sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)once;
}

} // namespace platform::db::detail
