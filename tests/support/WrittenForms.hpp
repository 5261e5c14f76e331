// The written form of the pieces that the hand-written tests of schema types
// expect again and again, as the stream writes them into a document whose
// outermost element "r" is written under its bare name: that element's own
// namespace takes the prefix ns1 for its children, and the base namespace
// takes ns2.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ModelObject.hpp"
#include "support/SchemaTesting.hpp"

namespace qs_test {

// The start tag of an outermost element "r" of namespace uri that has
// children: its own namespace as the default, its attributes, then the prefix
// its children are named with.
inline std::string openRoot(const std::string& uri, const std::string& attributes = "")
{
    return "<r" + in(uri) + attributes + R"( xmlns:ns1=")" + uri + R"(">)";
}

// An outermost element "r" of namespace uri without children.
inline std::string emptyRoot(const std::string& uri, const std::string& attributes)
{
    return "<r" + in(uri) + attributes + "/>";
}

// A ModelObject without properties as a child named with its parent's prefix:
// it declares the base namespace for children of its own, anew on each such
// child, since the previous declaration went out of scope.
inline std::string objectElement(const std::string& name, const std::string& uid)
{
    return "<ns1:" + name + R"( uid=")" + uid + R"(" xmlns:ns2=")" + kBaseUri + R"("></ns1:)" + name + ">";
}

// The bare ServiceData child of a response: in the base namespace, whatever
// its parent's.
inline std::string serviceDataElement(const std::string& content = "")
{
    return "<ServiceData" + in(kBaseUri) + R"( xmlns:ns2=")" + kBaseUri + R"(">)" + content + "</ServiceData>";
}

// A boolean as the stream writes it.
inline const char* text(bool value)
{
    return value ? "true" : "false";
}

inline Quillstone::Schemas::Soa::_2006_03::Base::ModelObject object(const std::string& uid)
{
    Quillstone::Schemas::Soa::_2006_03::Base::ModelObject value;
    value.setUid(uid);
    return value;
}

// One row of a table of written forms: what a type wrote, and what it must.
struct WrittenForm {
    const char* type;
    std::string written;
    std::string expected;
};

inline void expectWrittenForms(const std::vector<WrittenForm>& table)
{
    for (const WrittenForm& row : table) {
        EXPECT_EQ(row.written, row.expected) << row.type;
    }
}

}  // namespace qs_test
