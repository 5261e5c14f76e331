/*
 * Replaces the process's malloc family with wrappers around glibc's internal allocator. While a
 * PeakWindow is alive, each block taken or given back updates shared atomic counters: bytes held,
 * the highest bytes held, and blocks taken. Sizes come from malloc_usable_size, so taking and
 * freeing one block add and subtract the same amount. A PeakWindow zeroes the counters and turns
 * counting on, its readings are taken while it lives, and its destructor turns counting off. Under
 * AddressSanitizer the wrappers are not compiled and available() reports false.
 */
#include "AllocationCounter.hpp"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer supplies its own malloc, so the wrappers below are left out of such builds.
#define QS_BENCH_COUNT_ALLOCATIONS 0
#else
#define QS_BENCH_COUNT_ALLOCATIONS 1
#include <malloc.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace qs_bench {
namespace AllocationCounter {

namespace {

// Counting is on only inside a PeakWindow, so that the timed loops pay
// nothing for it but one load per call.
std::atomic<bool> counting{false};
std::atomic<long long> heldBytes{0};
std::atomic<long long> peakHeldBytes{0};
std::atomic<long long> blocksTaken{0};

#if QS_BENCH_COUNT_ALLOCATIONS
// Credits the usable size, which may exceed the size asked for, so that the later free subtracts
// exactly what was added here.
void taken(void* block)
{
    if (block == nullptr || !counting.load(std::memory_order_relaxed)) {
        return;
    }
    blocksTaken.fetch_add(1, std::memory_order_relaxed);
    const auto size = static_cast<long long>(malloc_usable_size(block));
    const long long held = heldBytes.fetch_add(size, std::memory_order_relaxed) + size;
    long long peak = peakHeldBytes.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads peak. The loop therefore ends once this thread has
    // stored held, or once another thread has stored more. For example, with held 300 and peak
    // 200, 300 is stored; if another thread raised peak to 400 first, the reload makes held > peak
    // false.
    while (held > peak && !peakHeldBytes.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

void given(void* block)
{
    if (block != nullptr && counting.load(std::memory_order_relaxed)) {
        // Measured before the block is released, since its size cannot be read afterwards.
        heldBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
    }
}
#endif

}  // namespace

bool available() { return QS_BENCH_COUNT_ALLOCATIONS != 0; }

// Blocks freed inside the window but taken before it would count against
// it; a reading frees none of those.
PeakWindow::PeakWindow()
{
    heldBytes.store(0, std::memory_order_relaxed);
    peakHeldBytes.store(0, std::memory_order_relaxed);
    blocksTaken.store(0, std::memory_order_relaxed);
    // Counting is switched on only after the three counters are reset.
    counting.store(true, std::memory_order_relaxed);
}

PeakWindow::~PeakWindow() { counting.store(false, std::memory_order_relaxed); }

std::size_t PeakWindow::peakBytes() const
{
    const long long peak = peakHeldBytes.load(std::memory_order_relaxed);
    return peak > 0 ? static_cast<std::size_t>(peak) : 0;
}

std::size_t PeakWindow::allocations() const
{
    return static_cast<std::size_t>(blocksTaken.load(std::memory_order_relaxed));
}

}  // namespace AllocationCounter
}  // namespace qs_bench

#if QS_BENCH_COUNT_ALLOCATIONS
// glibc's allocator under its internal names; these definitions take the
// public names for the whole process.
extern "C" {
// glibc's own entry points; calling these rather than malloc keeps the wrappers from recursing
// into themselves.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);

void* malloc(std::size_t size) noexcept
{
    void* block = __libc_malloc(size);
    qs_bench::AllocationCounter::taken(block);
    return block;
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    void* block = __libc_calloc(count, size);
    qs_bench::AllocationCounter::taken(block);
    return block;
}

void* realloc(void* block, std::size_t size) noexcept
{
    // Counted as a free and a new block, since the block may move.
    const std::size_t before = block != nullptr ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    // On failure with a nonzero size the old block stays valid, so nothing is recorded. On success
    // the old size is removed and the new block added. With size 0, moved may be null, and taken
    // then ignores it, leaving only the subtraction.
    if ((moved != nullptr || size == 0) && qs_bench::AllocationCounter::counting.load(std::memory_order_relaxed)) {
        qs_bench::AllocationCounter::heldBytes.fetch_sub(static_cast<long long>(before), std::memory_order_relaxed);
        qs_bench::AllocationCounter::taken(moved);
    }
    return moved;
}

void* memalign(std::size_t alignment, std::size_t size) noexcept
{
    void* block = __libc_memalign(alignment, size);
    qs_bench::AllocationCounter::taken(block);
    return block;
}

// Routed through memalign so that the block is counted exactly once.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }

int posix_memalign(void** result, std::size_t alignment, std::size_t size) noexcept
{
    // The alignment must be a power of two no smaller than a pointer: 24 & 23 is 16, so it is
    // rejected, while 16 & 15 is 0, so it passes.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) {
        return EINVAL;
    }
    void* block = memalign(alignment, size);
    if (block == nullptr) {
        return ENOMEM;
    }
    *result = block;
    return 0;
}

void free(void* block) noexcept
{
    qs_bench::AllocationCounter::given(block);
    __libc_free(block);
}
}
#endif
