#ifndef QUILLSTONE_SOACOMMON_ATTRIBUTEVALUES_HPP
#define QUILLSTONE_SOACOMMON_ATTRIBUTEVALUES_HPP

#include <cstdint>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XMLNode.hpp"

namespace Quillstone::Soa::Common::Xml {

// Typed attribute values for generated parsers. An absent attribute, and one
// whose text is empty or only whitespace, reads as false or 0. Text that is
// not a value of the type throws DomException naming the attribute and its
// element, e.g.
//   Attribute "isText" of element "ns1:foo": Not a boolean: "yes"
QSCORESCHEMAS_EXPORT bool boolAttribute(const XMLNode& node, std::string_view attributeName);
QSCORESCHEMAS_EXPORT std::int32_t intAttribute(const XMLNode& node, std::string_view attributeName);

// The same, for the text of an attribute already found (see
// AttributeTable::lookUp and textOf).
QSCORESCHEMAS_EXPORT bool boolAttributeValue(const XMLNode& node, std::string_view attributeName,
                                             std::string_view text);
QSCORESCHEMAS_EXPORT std::int32_t intAttributeValue(const XMLNode& node, std::string_view attributeName,
                                                    std::string_view text);

}  // namespace Quillstone::Soa::Common::Xml

#endif
