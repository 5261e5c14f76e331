/*
 * Declares a value type holding six integer fields from year to second, stored as given with no
 * range checks, and a full set of comparisons; ==, < and > are defined out of line, and !=, >= and
 * <= are derived from them here.
 */
#ifndef QUILLSTONE_SOACOMMON_DATETIME_HPP
#define QUILLSTONE_SOACOMMON_DATETIME_HPP

#include <cstdint>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common {

// A calendar date and time of day, compared field by field from the year down.
class QSCORESCHEMAS_EXPORT DateTime {
public:
    DateTime();
    DateTime(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour, std::int32_t minute,
             std::int32_t second);
    DateTime(const DateTime& other) = default;
    DateTime& operator=(const DateTime& other);
    ~DateTime();

    std::int32_t year() const { return year_; }
    std::int32_t month() const { return month_; }
    std::int32_t day() const { return day_; }
    std::int32_t hour() const { return hour_; }
    std::int32_t minute() const { return minute_; }
    std::int32_t second() const { return second_; }

    bool operator==(const DateTime& other) const;
    bool operator<(const DateTime& other) const;
    bool operator>(const DateTime& other) const;
    // Each derived operator negates one primary, which holds because the field comparison is a
    // total order: exactly one of <, == and > is true.
    bool operator!=(const DateTime& other) const { return !(*this == other); }
    bool operator>=(const DateTime& other) const { return !(*this < other); }
    bool operator<=(const DateTime& other) const { return !(*this > other); }

private:
    std::int32_t year_;
    std::int32_t month_;
    std::int32_t day_;
    std::int32_t hour_;
    std::int32_t minute_;
    std::int32_t second_;
};

}  // namespace Quillstone::Soa::Common

#endif
