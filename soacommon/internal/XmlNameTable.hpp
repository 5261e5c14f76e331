#ifndef QUILLSTONE_SOACOMMON_INTERNAL_XMLNAMETABLE_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_XMLNAMETABLE_HPP

#include <cstdint>
#include <string_view>

#include "soacommon/XmlNodeName.hpp"
#include "soacommon/internal/HashedSlots.hpp"
#include "soacommon/internal/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

// The names of one document, each kept once in its arena: the elements and
// attributes of one name, however many, share its text. A document uses a
// few dozen names tens of thousands of times.
class XmlNameTable {
public:
    explicit XmlNameTable(XmlNodeArena& arena);

    // The name "prefix:localName", or "localName" when prefix is empty.
    const XmlNodeName& intern(std::string_view prefix, std::string_view localName);

private:
    std::uint64_t hashOf(std::string_view prefix, std::string_view localName) const noexcept;
    const XmlNodeName& made(std::string_view prefix, std::string_view localName);

    XmlNodeArena& arena_;
    std::uint64_t hashKey_[2];
    HashedSlots<XmlNodeName> names_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
