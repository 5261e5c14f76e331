// What the session tests share beyond the common schema-test helpers: the
// namespaces, and the written form of a default ModelObject child.
#pragma once

#include <string>

#include "support/SchemaTesting.hpp"
#include "support/WrittenForms.hpp"

namespace session_test {

// Written by hand, not taken from the generated NamespaceUri headers, so that
// a wrong targetNamespace in a schema shows up here.
inline const std::string kSession0603 = "http://quillstone.example/Schemas/Core/2006-03/Session";
inline const std::string kSession0701 = "http://quillstone.example/Schemas/Core/2007-01/Session";
inline const std::string kTypes0603 = "http://quillstone.example/Schemas/Internal/Core/2006-03/Types";
inline const std::string kInternalSession0705 = "http://quillstone.example/Schemas/Internal/Core/2007-05/Session";
using qs_test::kBaseUri;

// A default ModelObject child as it is written inside a document whose own
// namespace took ns1: the base namespace is declared anew on each child,
// since the previous declaration went out of scope.
inline std::string defaultModelObject(const std::string& name)
{
    return "<" + name + R"( uid="" xmlns:ns2=")" + kBaseUri + R"("></)" + name + ">";
}
using qs_test::document;
using qs_test::domFailure;
using qs_test::emptyRoot;
using qs_test::in;
using qs_test::openRoot;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::serviceDataElement;
using qs_test::write;

}  // namespace session_test
