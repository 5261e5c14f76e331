// Lets tests reach the body behind a value, to watch reference counts and
// sharing; callers of the library have no need for it.
#pragma once

namespace qs_test {

template <class Value>
struct BodyAccess : Value {
    static auto member() { return &BodyAccess::object_; }
};

template <class Value>
auto& bodyOf(const Value& value)
{
    return *(value.*BodyAccess<Value>::member());
}

template <class Value>
int refCount(const Value& value)
{
    return bodyOf(value).askRefCount();
}

template <class Value>
bool sameBody(const Value& first, const Value& second)
{
    return &bodyOf(first) == &bodyOf(second);
}

}  // namespace qs_test
