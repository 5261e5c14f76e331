#ifndef QUILLSTONE_BENCH_ALLOCATIONCOUNTER_HPP
#define QUILLSTONE_BENCH_ALLOCATIONCOUNTER_HPP

#include <cstddef>

namespace qs_bench {

// The heap the process holds, counted by the benchmark binary's own malloc
// family (which every allocation, C or C++, of every library goes through).
// Not available under AddressSanitizer, which owns malloc itself.
namespace AllocationCounter {

bool available();

// Measures the most heap held at once, beyond what was held when it started,
// while it lives. One at a time.
class PeakWindow {
public:
    PeakWindow();
    ~PeakWindow();
    PeakWindow(const PeakWindow&) = delete;
    PeakWindow& operator=(const PeakWindow&) = delete;

    std::size_t peakBytes() const;
    // How many blocks were taken (a realloc counts as one).
    std::size_t allocations() const;
};

}  // namespace AllocationCounter
}  // namespace qs_bench

#endif
