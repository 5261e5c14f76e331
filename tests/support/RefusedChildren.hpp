// Tables of child names a type must refuse: a reader stops at the first child
// it does not know and names it, so a name taken for a neighbour's, or one
// that is silently skipped, shows up as a different message.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DomFailure.hpp"
#include "support/SchemaTesting.hpp"

namespace qs_test {

// The message of reading text as a Value, for the failure column of a table.
template <class Value>
std::string failureReading(const std::string& text)
{
    return domFailure([&] { read<Value>(text); });
}

// One row: reading text as type must stop at the child of that local name.
struct RefusedChild {
    const char* type;
    std::string (*failure)(const std::string&);
    const char* text;
    const char* child;
};

inline void expectRefusedChildren(const std::vector<RefusedChild>& table)
{
    for (const RefusedChild& row : table) {
        EXPECT_EQ(row.failure(row.text), std::string("Unexpected node name: ") + row.child)
            << row.type << ": " << row.text;
    }
}

}  // namespace qs_test
