#ifndef QUILLSTONE_SOACOMMON_PARSEDATTRIBUTE_HPP
#define QUILLSTONE_SOACOMMON_PARSEDATTRIBUTE_HPP

#include <string_view>

#include "soacommon/XmlNodeName.hpp"

namespace Quillstone::Soa::Common::Xml {

// An attribute as a parser reports it, valid for the call only: its name,
// kept by the document, and its value, unescaped.
struct ParsedAttribute {
    const XmlNodeName* name;
    std::string_view value;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
