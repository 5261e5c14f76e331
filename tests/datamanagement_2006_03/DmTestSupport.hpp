// What the data management 2006-03 tests share beyond the common schema-test
// helpers: the namespace, and its declaration on a start tag given to a reader.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"
#include "support/WrittenForms.hpp"

namespace dm_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

inline const std::string kDm = "http://quillstone.example/Schemas/Core/2006-03/DataManagement";
using qs_test::kBaseUri;

// The default declaration of the data management namespace, right after the
// name of an outermost element "r" that a test gives to a reader.
inline const std::string kInDm = qs_test::in(kDm);

using qs_test::document;
using qs_test::domFailure;
using qs_test::emptyRoot;
using qs_test::object;
using qs_test::objectElement;
using qs_test::openRoot;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::serviceDataElement;
using qs_test::write;

}  // namespace dm_test
