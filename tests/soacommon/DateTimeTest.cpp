/*
 * Checks DateTime's value behaviour. A default-built value equals one built from six zeros, and
 * equal values agree under all six comparison operators. Ordering is lexicographic from year down
 * to second, and assignment carries every field. Each order case differs first in one field while
 * later fields point the other way, so only a field-by-field comparison passes.
 */
#include <gtest/gtest.h>

#include "soacommon/DateTime.hpp"

using Quillstone::Soa::Common::DateTime;

namespace {

TEST(DateTimeTest, DefaultIsAllZero)
{
    const DateTime zero;
    EXPECT_EQ(zero, DateTime(0, 0, 0, 0, 0, 0));
    // ORing the six getters gives zero only when every one of them is zero, so one check covers
    // all fields.
    EXPECT_EQ(zero.year() | zero.month() | zero.day() | zero.hour() | zero.minute() | zero.second(), 0);
}

TEST(DateTimeTest, EqualValuesCompareEqualEveryWay)
{
    const DateTime a(2006, 3, 14, 15, 9, 26);
    const DateTime b(2006, 3, 14, 15, 9, 26);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a > b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(a >= b);
}

// what names the field that differs, for the trace output; earlier must always compare less than
// later.
struct OrderCase {
    const char* what;
    DateTime earlier;
    DateTime later;
};

// Each pair differs first in the named field; a later field pointing the other
// way must not matter.
const OrderCase orderCases[] = {
    {"year", DateTime(2005, 12, 31, 23, 59, 59), DateTime(2006, 1, 1, 0, 0, 0)},
    {"month", DateTime(2006, 2, 28, 23, 59, 59), DateTime(2006, 3, 1, 0, 0, 0)},
    {"day", DateTime(2006, 3, 1, 23, 59, 59), DateTime(2006, 3, 2, 0, 0, 0)},
    {"hour", DateTime(2006, 3, 1, 1, 59, 59), DateTime(2006, 3, 1, 2, 0, 0)},
    {"minute", DateTime(2006, 3, 1, 1, 1, 59), DateTime(2006, 3, 1, 1, 2, 0)},
    {"second", DateTime(2006, 3, 1, 1, 1, 1), DateTime(2006, 3, 1, 1, 1, 2)},
};

TEST(DateTimeTest, OrdersByYearThenMonthDayHourMinuteSecond)
{
    for (const OrderCase& c : orderCases) {
        // Tags any failed expectation with the field name, so the pair that broke is known.
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.earlier < c.later);
        EXPECT_FALSE(c.later < c.earlier);
        EXPECT_TRUE(c.later > c.earlier);
        EXPECT_FALSE(c.earlier > c.later);
        EXPECT_TRUE(c.earlier != c.later);
        EXPECT_TRUE(c.earlier <= c.later);
        EXPECT_FALSE(c.earlier >= c.later);
    }
}

TEST(DateTimeTest, AssignmentCopiesEveryField)
{
    // target starts at all zeros and source has no zero field, so each expectation passes only if
    // assignment wrote that field.
    DateTime target;
    const DateTime source(1999, 12, 31, 23, 58, 57);
    target = source;
    EXPECT_EQ(target.year(), 1999);
    EXPECT_EQ(target.month(), 12);
    EXPECT_EQ(target.day(), 31);
    EXPECT_EQ(target.hour(), 23);
    EXPECT_EQ(target.minute(), 58);
    EXPECT_EQ(target.second(), 57);
}

}  // namespace
