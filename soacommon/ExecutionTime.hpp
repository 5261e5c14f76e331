#ifndef QUILLSTONE_SOACOMMON_EXECUTIONTIME_HPP
#define QUILLSTONE_SOACOMMON_EXECUTIONTIME_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Internal::Common {

// How long the calls of one operation took: how many there were, their total
// and the longest, and each call's own duration in the order they were made.
// Durations are whole microseconds; a sum or duration that would not fit in
// 32 bits stays at the largest value rather than wrapping round.
class QSCORESCHEMAS_EXPORT ExecutionTime {
public:
    ExecutionTime();
    // category says what kind of operation it is, e.g. the type it belongs to.
    ExecutionTime(const std::string& operation, const std::string& category);
    ExecutionTime(const ExecutionTime& other);
    ExecutionTime& operator=(const ExecutionTime& other);
    ~ExecutionTime();

    void addCall(std::int32_t durationMicroseconds);

    const std::string& operation() const { return operation_; }
    const std::string& category() const { return category_; }
    std::int32_t callCount() const { return callCount_; }
    std::int32_t totalMicroseconds() const { return totalMicroseconds_; }
    std::int32_t longestMicroseconds() const { return longestMicroseconds_; }
    const std::vector<std::int32_t>& callMicroseconds() const { return callMicroseconds_; }

private:
    std::string operation_;
    std::string category_;
    std::int32_t callCount_;
    std::int32_t totalMicroseconds_;
    std::int32_t longestMicroseconds_;
    std::vector<std::int32_t> callMicroseconds_;
};

}  // namespace Quillstone::Soa::Internal::Common

#endif
