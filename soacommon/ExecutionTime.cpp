/*
 * Accumulates timing for one operation and category: a call count, a total and a longest duration
 * in microseconds, all starting at zero, plus a list of every recorded duration.
 */
#include "soacommon/ExecutionTime.hpp"

#include <limits>

namespace Quillstone::Soa::Internal::Common {

namespace {

constexpr std::int32_t largest = std::numeric_limits<std::int32_t>::max();

}  // namespace

ExecutionTime::ExecutionTime() : callCount_(0), totalMicroseconds_(0), longestMicroseconds_(0) {}

ExecutionTime::ExecutionTime(const std::string& operation, const std::string& category)
    : operation_(operation), category_(category), callCount_(0), totalMicroseconds_(0), longestMicroseconds_(0)
{
}

ExecutionTime::ExecutionTime(const ExecutionTime& other) = default;

ExecutionTime& ExecutionTime::operator=(const ExecutionTime& other) = default;

ExecutionTime::~ExecutionTime() = default;

void ExecutionTime::addCall(std::int32_t durationMicroseconds)
{
    if (durationMicroseconds < 0) {
        durationMicroseconds = 0;  // a clock never runs backwards; treat it as too short to see
    }
    // Count and total saturate at the int32 maximum instead of overflowing; the test compares
    // against largest minus the total so it cannot overflow itself, e.g. a total of largest-10
    // plus 25 becomes largest.
    if (callCount_ < largest) {
        ++callCount_;
    }
    totalMicroseconds_ = durationMicroseconds > largest - totalMicroseconds_ ? largest
                                                                             : totalMicroseconds_ + durationMicroseconds;
    if (durationMicroseconds > longestMicroseconds_) {
        longestMicroseconds_ = durationMicroseconds;
    }
    callMicroseconds_.push_back(durationMicroseconds);
}

}  // namespace Quillstone::Soa::Internal::Common
