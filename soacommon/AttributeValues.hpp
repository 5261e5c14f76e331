#ifndef QUILLSTONE_SOACOMMON_ATTRIBUTEVALUES_HPP
#define QUILLSTONE_SOACOMMON_ATTRIBUTEVALUES_HPP

#include <cstdint>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XMLNode.hpp"

namespace Quillstone::Soa::Common::Xml {

// Reading typed attribute values, for generated parsers (the writing side is
// XmlStream::boolAttribute and intAttribute). An absent attribute, and one
// whose text is empty or only whitespace, reads as false or 0. Text that is
// not a value of the type throws DomException naming the attribute and its
// element, e.g.
//   Attribute "isText" of element "ns1:foo": Not a boolean: "yes"
QSCORESCHEMAS_EXPORT bool readBoolAttribute(const XMLNode& node, std::string_view attributeName);
QSCORESCHEMAS_EXPORT std::int32_t readIntAttribute(const XMLNode& node, std::string_view attributeName);

// The same, for the text of an attribute already found (see
// AttributeTable::lookUp): empty text reads as an absent attribute does.
QSCORESCHEMAS_EXPORT bool readBoolAttributeText(const XMLNode& node, std::string_view attributeName,
                                                std::string_view text);
QSCORESCHEMAS_EXPORT std::int32_t readIntAttributeText(const XMLNode& node, std::string_view attributeName,
                                                       std::string_view text);

}  // namespace Quillstone::Soa::Common::Xml

#endif
