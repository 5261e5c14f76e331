// What the data management 2007-01 tests share beyond the common schema-test
// helpers: the namespace, and the outermost element written in it.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"
#include "support/WrittenForms.hpp"

namespace dm0701_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

// Written by hand, not taken from the generated NamespaceUri header, so that a
// wrong targetNamespace in the schema shows up here.
inline const std::string kDm = "http://quillstone.example/Schemas/Core/2007-01/DataManagement";
using qs_test::kBaseUri;

// The outermost element "r" of a data management type, with and without
// children.
inline std::string open(const std::string& attributes = "")
{
    return qs_test::openRoot(kDm, attributes);
}
inline std::string empty(const std::string& attributes)
{
    return qs_test::emptyRoot(kDm, attributes);
}

using qs_test::document;
using qs_test::domFailure;
using qs_test::expectMarkedAtRootOnly;
using qs_test::object;
using qs_test::objectElement;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::refCount;
using qs_test::sameBody;
using qs_test::serviceDataElement;
using qs_test::write;

}  // namespace dm0701_test
