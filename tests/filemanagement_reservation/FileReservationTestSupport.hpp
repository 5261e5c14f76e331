// What the file management and reservation tests share beyond the common
// schema-test helpers: the namespaces, and the written form of the start tags
// and of base-type children.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"

namespace fr_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

// Written by hand, not taken from the generated NamespaceUri headers, so that
// a wrong targetNamespace in a schema shows up here.
inline const std::string kFiles = "http://quillstone.example/Schemas/Core/2006-03/FileManagement";
inline const std::string kReservation = "http://quillstone.example/Schemas/Core/2006-03/Reservation";
using qs_test::kBaseUri;

// The start tag of an outermost element "r" of namespace uri that has child
// content: its own namespace as the default, its attributes, then the prefix
// its children are named with.
inline std::string openTag(const std::string& uri, const std::string& attributes = "")
{
    return R"(<r xmlns=")" + uri + R"(")" + attributes + R"( xmlns:ns1=")" + uri + R"(">)";
}

// A ModelObject without properties as a child of an element whose namespace
// took ns1: named with ns1, declaring the base namespace itself.
inline std::string objectElement(const std::string& name, const std::string& uid)
{
    return "<ns1:" + name + R"( uid=")" + uid + R"(" xmlns:ns2=")" + kBaseUri + R"("></ns1:)" + name + ">";
}

// The bare ServiceData child of a response, with nothing in it.
inline std::string emptyServiceData()
{
    return R"(<ServiceData xmlns=")" + kBaseUri + R"(" xmlns:ns2=")" + kBaseUri + R"("></ServiceData>)";
}

inline ModelObject object(const std::string& uid)
{
    ModelObject value;
    value.setUid(uid);
    return value;
}

inline const char* text(bool value)
{
    return value ? "true" : "false";
}

using qs_test::document;
using qs_test::domFailure;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::sameBody;
using qs_test::write;

}  // namespace fr_test
