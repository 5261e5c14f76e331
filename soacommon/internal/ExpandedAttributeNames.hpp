#ifndef QUILLSTONE_SOACOMMON_INTERNAL_EXPANDEDATTRIBUTENAMES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_EXPANDEDATTRIBUTENAMES_HPP

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "soacommon/internal/DeclaredPrefixes.hpp"

namespace Quillstone::Soa::Common::Xml {

// The prefixed attributes of one start tag, by their expanded names: two
// prefixes may stand for one namespace name, and two attributes that they
// name with one local name are then one attribute given twice. Names that
// differ in their hashes are not compared, so that a tag of many attributes
// under long namespace names costs what its text costs.
class ExpandedAttributeNames {
public:
    struct Name {
        std::size_t prefix;  // its number, bound in prefixes
        std::string_view local;
        std::uint64_t localHash;  // with the key of the prefixes' hashes
    };

    // Whether the names are distinct, their prefixes standing for what they
    // stand for in prefixes.
    bool distinct(const Name* names, std::size_t count, const DeclaredPrefixes& prefixes);

private:
    // A name with the namespace name its prefix stands for.
    struct Expanded {
        const Name* name;
        DeclaredPrefixes::NamespaceName uri;
    };

    std::vector<Expanded> expanded_;  // of a tag of many; its room kept from tag to tag
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
