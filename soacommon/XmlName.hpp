#ifndef QUILLSTONE_SOACOMMON_XMLNAME_HPP
#define QUILLSTONE_SOACOMMON_XMLNAME_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/Export.hpp"
#include "soacommon/XmlNameRules.hpp"

namespace Quillstone::Soa::Common::Xml {

// A qualified name checked once, where it is made: at compile time for a
// constexpr one, else at run time, throwing DomException when it is not an
// XML name. The stream takes it without checking it again, which is what the
// generated classes do with their attribute names. It refers to the
// characters it was made from, which must outlive it.
//
// Every name the stream writes is checked here, since a stray character
// would make the whole document unreadable.
class XmlName {
public:
    // What the name names, as the error says when it is not a name.
    enum class Role : std::uint8_t { Any, Element, Attribute };

    constexpr explicit XmlName(std::string_view name, Role role = Role::Any)
        : name_(name), colon_(colonOf(name, role)), plain_(colon_ == std::string_view::npos && name != "xmlns")
    {
    }

    constexpr std::string_view text() const { return name_; }
    // Where its prefix ends, or npos when it has none.
    constexpr std::size_t colon() const { return colon_; }
    // Neither prefixed nor "xmlns": nothing to check about its prefix.
    constexpr bool isPlain() const { return plain_; }

private:
    static constexpr std::size_t colonOf(std::string_view name, Role role)
    {
        const XmlNameRules::QualifiedNameParts parts = XmlNameRules::qualifiedName(name);
        if (!parts.isName) {
            throwNotAnXmlName(name, role);
        }
        return parts.colon;
    }
    [[noreturn]] QSCORESCHEMAS_EXPORT static void throwNotAnXmlName(std::string_view name, Role role);

    std::string_view name_;
    std::size_t colon_;
    bool plain_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
