// What the data management and LOV 2007-06 tests share beyond the common
// schema-test helpers: their namespaces.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"
#include "support/WrittenForms.hpp"

namespace r0706_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

// Written by hand, not taken from the generated NamespaceUri headers, so that
// a wrong targetNamespace in a schema shows up here.
inline const std::string kDm = "http://quillstone.example/Schemas/Core/2007-06/DataManagement";
inline const std::string kLov = "http://quillstone.example/Schemas/Core/2007-06/LOV";
using qs_test::kBaseUri;

using qs_test::domFailure;
using qs_test::expectMarkedAtRootOnly;
using qs_test::emptyRoot;
using qs_test::object;
using qs_test::objectElement;
using qs_test::openRoot;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::sameBody;
using qs_test::serviceDataElement;
using qs_test::write;

}  // namespace r0706_test
