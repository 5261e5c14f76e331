/*
 * Builds the DomException message that XmlName throws when its text fails the qualified-name
 * check.
 */
#include "soacommon/XmlName.hpp"

#include <string>

#include "soacommon/DomException.hpp"
#include "soacommon/internal/QuotedText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

const char* nameOf(XmlName::Role role)
{
    switch (role) {
    case XmlName::Role::Element: return "Element name";
    case XmlName::Role::Attribute: return "Attribute name";
    // Role::Any, or any value outside the enum, gets the generic wording.
    default: return "Name";
    }
}

}  // namespace

void XmlName::throwNotAnXmlName(std::string_view name, Role role)
{
    throw Exceptions::DomException(std::string(nameOf(role)) + " " + inQuotes(name) + " is not an XML name");
}

}  // namespace Quillstone::Soa::Common::Xml
