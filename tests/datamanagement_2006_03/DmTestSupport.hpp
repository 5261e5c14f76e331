// What the data management 2006-03 tests share beyond the common schema-test
// helpers: the namespaces, and the declarations the stream puts on start tags.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"

namespace dm_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

inline const std::string kDm = "http://quillstone.example/Schemas/Core/2006-03/DataManagement";
using qs_test::kBaseUri;

// The declarations as they appear on a start tag: the data management
// namespace is the first one a document uses, the base namespace the second.
// A bare root is in the data management namespace, a bare ServiceData in the
// base namespace, both by default declarations right after the name.
inline const std::string kNs1 = R"( xmlns:ns1=")" + kDm + R"(")";
inline const std::string kNs2 = R"( xmlns:ns2=")" + kBaseUri + R"(")";
inline const std::string kInDm = R"( xmlns=")" + kDm + R"(")";
inline const std::string kInBase = R"( xmlns=")" + kBaseUri + R"(")";

using qs_test::document;
using qs_test::domFailure;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::write;

inline ModelObject object(const std::string& uid)
{
    ModelObject value;
    value.setUid(uid);
    return value;
}

// A ModelObject without properties as a child element of a data management
// element: prefixed by the parent, declaring the base namespace itself.
inline std::string objectElement(const std::string& name, const std::string& uid)
{
    return "<ns1:" + name + R"( uid=")" + uid + R"(")" + kNs2 + "></ns1:" + name + ">";
}

}  // namespace dm_test
