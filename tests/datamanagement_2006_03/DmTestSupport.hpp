// What the data management 2006-03 tests share beyond the common schema-test
// helpers: the namespaces, and the declarations the stream puts on start tags.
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

// The declarations as they appear on a start tag: the base namespace is the
// second one a document uses. A bare root is in the data management
// namespace, a bare ServiceData in the base namespace, both by default
// declarations right after the name.
inline const std::string kNs2 = R"( xmlns:ns2=")" + kBaseUri + R"(")";
inline const std::string kInDm = qs_test::in(kDm);
inline const std::string kInBase = qs_test::in(kBaseUri);

using qs_test::document;
using qs_test::domFailure;
using qs_test::emptyRoot;
using qs_test::object;
using qs_test::objectElement;
using qs_test::openRoot;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::write;

}  // namespace dm_test
