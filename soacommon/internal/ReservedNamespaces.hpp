#ifndef QUILLSTONE_SOACOMMON_INTERNAL_RESERVEDNAMESPACES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_RESERVEDNAMESPACES_HPP

#include <string_view>

namespace Quillstone::Soa::Common::Xml {

// The namespace that the prefix "xml" is bound to without a declaration, and
// the one reserved for declarations themselves: no other prefix may stand
// for either, writing or reading.
inline constexpr std::string_view xmlNamespaceUri = "http://www.w3.org/XML/1998/namespace";
inline constexpr std::string_view xmlnsNamespaceUri = "http://www.w3.org/2000/xmlns/";

}  // namespace Quillstone::Soa::Common::Xml

#endif
