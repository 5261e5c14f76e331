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

// Read only as far as the triplet goes: a text found at a known address may
// be shorter than the one met there before. The namespace part must end
// with the first separator where it ended before: it is not compared (the
// name does not keep it), but without a prefix, a separator in it would
// make the text a prefixed name whose prefix happens to be this local name.
bool TripletNames::Entry::names(const char* triplet) const noexcept
{
    const std::string_view written = name->name;
    const std::string_view local = name->localName;
    const char* at = triplet;
    if (uriSize != 0) {
        if (std::strcspn(triplet, separators) != uriSize || triplet[uriSize] != separator) {
            return false;
        }
        at += uriSize + 1;
    }
    if (std::strncmp(at, local.data(), local.size()) != 0) {
        return false;
    }
    at += local.size();
    if (prefixSize == 0) {
        return *at == '\0';
    }
    return *at == separator && std::strncmp(at + 1, written.data(), prefixSize) == 0 && at[1 + prefixSize] == '\0';
}

const XmlNodeName& TripletNames::added(Entry* set, const char* triplet)
{
    const Triplet parts = split(triplet);
    const XmlNodeName& name = builder_.name(parts.prefix, parts.local);
    for (std::size_t i = ways - 1; i > 0; --i) {
        set[i] = set[i - 1];
    }
    set[0] = Entry{triplet, &name, static_cast<std::uint32_t>(parts.uriSize),
                   static_cast<std::uint32_t>(parts.prefix.size())};
    return name;
}

}  // namespace Quillstone::Soa::Common::Xml
