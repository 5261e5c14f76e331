/*
 * Turns an expat triplet into the document's node name and keeps it in the set for the text's
 * address: split finds the namespace size, the local name and the prefix, the builder gives the
 * name, and added puts it first.
 */
#include "soacommon/internal/TripletNames.hpp"

#include <string_view>

namespace Quillstone::Soa::Common::Xml {

namespace {

constexpr char separators[] = {TripletNames::separator, '\0'};

struct Triplet {
    std::size_t uriSize;  // 0 when there is no namespace part
    std::string_view local;
    std::string_view prefix;
};

Triplet split(const char* triplet)
{
    // For "urn:a" SEP "item" SEP "p", first is 5, the local name is "item" and the prefix is "p";
    // for "item" alone, first reaches the terminator and the namespace size stays 0.
    const std::size_t first = std::strcspn(triplet, separators);
    if (triplet[first] == '\0') {
        return {0, std::string_view(triplet, first), {}};
    }
    const char* const local = triplet + first + 1;
    const std::size_t localSize = std::strcspn(local, separators);
    if (local[localSize] == '\0') {
        return {first, std::string_view(local, localSize), {}};
    }
    return {first, std::string_view(local, localSize), std::string_view(local + localSize + 1)};
}

}  // namespace

const XmlNodeName& TripletNames::added(Entry* set, const char* triplet, std::size_t size)
{
    const Triplet parts = split(triplet);
    const XmlNodeName& name = builder_.name(parts.prefix, parts.local);
    // Every entry moves one place back and the last one falls out, so the new name goes in front.
    for (std::size_t i = ways - 1; i > 0; --i) {
        set[i] = set[i - 1];
    }
    set[0] = Entry{triplet, &name, size, static_cast<std::uint32_t>(parts.uriSize),
                   static_cast<std::uint32_t>(parts.prefix.size())};
    return name;
}

}  // namespace Quillstone::Soa::Common::Xml
