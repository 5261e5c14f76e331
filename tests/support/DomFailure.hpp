// The message of the DomException that an action throws, for tests that
// check what an error says.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "soacommon/DomException.hpp"

namespace qs_test {

// A test failure, and the empty text, when the action throws nothing.
inline std::string domFailure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        return error.getMessage();
    }
    ADD_FAILURE() << "no DomException";
    return "";
}

}  // namespace qs_test
