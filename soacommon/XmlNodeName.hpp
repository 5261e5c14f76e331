#ifndef QUILLSTONE_SOACOMMON_XMLNODENAME_HPP
#define QUILLSTONE_SOACOMMON_XMLNODENAME_HPP

#include <string_view>

namespace Quillstone::Soa::Common::Xml {

// The name of an element or attribute of a parsed document, kept once per
// document however often it occurs: as written ("p:item") and without its
// prefix ("item").
struct XmlNodeName {
    std::string_view name;
    std::string_view localName;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
