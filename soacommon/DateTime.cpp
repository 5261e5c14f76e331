/*
 * Defines DateTime's constructors and its three primary comparisons, each built on one
 * lexicographic field comparison.
 */
#include "soacommon/DateTime.hpp"

namespace Quillstone::Soa::Common {

namespace {

// Negative when a comes first, positive when b does, zero when equal.
int compareFields(const DateTime& a, const DateTime& b)
{
    const std::int32_t left[] = {a.year(), a.month(), a.day(), a.hour(), a.minute(), a.second()};
    const std::int32_t right[] = {b.year(), b.month(), b.day(), b.hour(), b.minute(), b.second()};
    // Fields are compared as stored, not normalized: with equal year, month and day, hour 9
    // against hour 10 gives -1 at the fourth field, and a month of 13 simply compares above 12.
    for (int i = 0; i < 6; ++i) {
        if (left[i] != right[i]) {
            return left[i] < right[i] ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

// All fields zero, so any two default DateTimes compare equal.
DateTime::DateTime() : year_(0), month_(0), day_(0), hour_(0), minute_(0), second_(0) {}

DateTime::DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
                   std::int32_t second)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second)
{
}

DateTime& DateTime::operator=(const DateTime& other) = default;

DateTime::~DateTime() = default;

bool DateTime::operator==(const DateTime& other) const { return compareFields(*this, other) == 0; }

bool DateTime::operator<(const DateTime& other) const { return compareFields(*this, other) < 0; }

bool DateTime::operator>(const DateTime& other) const { return compareFields(*this, other) > 0; }

}  // namespace Quillstone::Soa::Common
