// What the file management and reservation tests share beyond the common
// schema-test helpers: their namespaces, and a file description as one line.
#pragma once

#include <string>

#include "base/ModelObject.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileInfo.hpp"
#include "support/BodyAccess.hpp"
#include "support/SchemaTesting.hpp"
#include "support/WrittenForms.hpp"

namespace fr_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

// Written by hand, not taken from the generated NamespaceUri headers, so that
// a wrong targetNamespace in a schema shows up here.
inline const std::string kFiles = "http://quillstone.example/Schemas/Core/2006-03/FileManagement";
inline const std::string kReservation = "http://quillstone.example/Schemas/Core/2006-03/Reservation";
using qs_test::kBaseUri;
using qs_test::text;

// A file description's fields, in the order of its attributes, as one line.
inline std::string fileInfoFields(const Quillstone::Schemas::Core::_2006_03::Filemanagement::DatasetFileInfo& info)
{
    return info.getClientId() + "|" + text(info.getAllowReplace()) + "|" + info.getNamedReferencedName() + "|" +
           text(info.getIsText()) + "|" + info.getFileName();
}

using qs_test::document;
using qs_test::domFailure;
using qs_test::expectMarkedAtRootOnly;
using qs_test::object;
using qs_test::objectElement;
using qs_test::openRoot;
using qs_test::parseInto;
using qs_test::read;
using qs_test::RecordedMarks;
using qs_test::sameBody;
using qs_test::serviceDataElement;
using qs_test::write;

}  // namespace fr_test
