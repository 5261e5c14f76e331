/*
 * Builds marks; now() stamps one with the steady clock's current time, so later marks never carry
 * earlier times.
 */
#include "soacommon/Mark.hpp"

#include <chrono>

namespace Quillstone::Soa::Internal::Common {

Mark::Mark() : timestampNanoseconds_(0), kind_(Start) {}

Mark::Mark(const std::string& text, std::int64_t timestampNanoseconds, Kind kind)
    : text_(text), timestampNanoseconds_(timestampNanoseconds), kind_(kind)
{
}

Mark::Mark(const Mark& other) = default;

Mark& Mark::operator=(const Mark& other) = default;

Mark::~Mark() = default;

Mark Mark::now(const std::string& text, Kind kind)
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    // Only differences between timestamps mean anything, because the steady clock's epoch is
    // unspecified.
    return Mark(text, std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count(), kind);
}

}  // namespace Quillstone::Soa::Internal::Common
