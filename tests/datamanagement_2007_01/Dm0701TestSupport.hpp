// What the data management 2007-01 tests share beyond the common schema-test
// helpers: the namespaces and the written forms of start tags and of default
// base-type children.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"

namespace dm0701_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

// Written by hand, not taken from the generated NamespaceUri header, so that a
// wrong targetNamespace in the schema shows up here.
inline const std::string kDm = "http://quillstone.example/Schemas/Core/2007-01/DataManagement";
using qs_test::kBaseUri;

// Start tag of an outermost element named "r" that has children: its own
// namespace as the default, the attributes, then the prefix its children use.
inline std::string open(const std::string& attributes = "")
{
    return R"(<r xmlns=")" + kDm + R"(")" + attributes + R"( xmlns:ns1=")" + kDm + R"(">)";
}

// An outermost element named "r" without children.
inline std::string empty(const std::string& attributes)
{
    return R"(<r xmlns=")" + kDm + R"(")" + attributes + "/>";
}

// A ModelObject without properties as a prefixed child of a data management
// element; the base namespace is declared anew on each such child.
inline std::string objectElement(const std::string& name, const std::string& uid)
{
    return "<ns1:" + name + R"( uid=")" + uid + R"(" xmlns:ns2=")" + kBaseUri + R"("></ns1:)" + name + ">";
}

// A default ServiceData, written under its bare name in its own namespace.
inline std::string serviceDataElement()
{
    return R"(<ServiceData xmlns=")" + kBaseUri + R"(" xmlns:ns2=")" + kBaseUri + R"("></ServiceData>)";
}

inline ModelObject object(const std::string& uid)
{
    ModelObject value;
    value.setUid(uid);
    return value;
}

using qs_test::document;
using qs_test::domFailure;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::refCount;
using qs_test::sameBody;
using qs_test::write;

}  // namespace dm0701_test
