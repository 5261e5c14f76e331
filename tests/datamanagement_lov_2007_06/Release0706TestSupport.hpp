// What the data management and LOV 2007-06 tests share beyond the common
// schema-test helpers: the namespaces, the declarations the stream puts on a
// start tag, and the written form of base-type children.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"

namespace r0706_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

// Written by hand, not taken from the generated NamespaceUri headers, so that
// a wrong targetNamespace in a schema shows up here.
inline const std::string kDm = "http://quillstone.example/Schemas/Core/2007-06/DataManagement";
inline const std::string kLov = "http://quillstone.example/Schemas/Core/2007-06/LOV";
using qs_test::kBaseUri;

// The start tag of an outermost element "r" of namespace uri that has
// children: its own namespace as the default, its attributes, then the prefix
// its children are named with.
inline std::string openRoot(const std::string& uri, const std::string& attributes = "")
{
    return R"(<r xmlns=")" + uri + R"(")" + attributes + R"( xmlns:ns1=")" + uri + R"(">)";
}

// An outermost element "r" without children.
inline std::string emptyRoot(const std::string& uri, const std::string& attributes)
{
    return R"(<r xmlns=")" + uri + R"(")" + attributes + "/>";
}

// A ModelObject without properties as a child named by its parent's prefix;
// it declares the base namespace for children of its own.
inline std::string objectElement(const std::string& name, const std::string& uid)
{
    return "<ns1:" + name + R"( uid=")" + uid + R"(" xmlns:ns2=")" + kBaseUri + R"("></ns1:)" + name + ">";
}

// The bare ServiceData child: in the base namespace, whatever its parent's.
inline std::string serviceDataElement(const std::string& content = "")
{
    return R"(<ServiceData xmlns=")" + kBaseUri + R"(" xmlns:ns2=")" + kBaseUri + R"(">)" + content + "</ServiceData>";
}

inline ModelObject object(const std::string& uid)
{
    ModelObject value;
    value.setUid(uid);
    return value;
}

using qs_test::domFailure;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::sameBody;
using qs_test::write;

}  // namespace r0706_test
