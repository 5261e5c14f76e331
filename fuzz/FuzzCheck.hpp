// What a fuzz target does when one of its properties fails: says which, with
// the text that broke it, and aborts, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace qs_fuzz {

[[noreturn]] inline void fail(std::string_view property, std::string_view detail = {})
{
    std::fprintf(stderr, "\nProperty broken: %.*s\n", static_cast<int>(property.size()), property.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

inline void require(bool holds, std::string_view property, std::string_view detail = {})
{
    if (!holds) {
        fail(property, detail);
    }
}

// The two texts one under the other, for a failed comparison.
inline std::string sideBySide(const std::string& first, const std::string& second)
{
    return "first:  " + first + "\nsecond: " + second;
}

}  // namespace qs_fuzz
