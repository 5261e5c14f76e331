#ifndef QUILLSTONE_SOACOMMON_INTERNAL_TAGATTRIBUTENAMES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_TAGATTRIBUTENAMES_HPP

#include <cstddef>
#include <string>
#include <string_view>

namespace Quillstone::Soa::Common::Xml {

// The attribute names of the start tag being written: a second attribute of
// one name would make the tag unreadable. A tag has a handful, so a list
// looked through serves.
class TagAttributeNames {
public:
    void clear() { names_.clear(); }

    // Notes name, unless the tag has it already: then false.
    bool add(std::string_view name)
    {
        const std::string_view names(names_);
        for (std::size_t at = 0; at < names.size();) {
            const std::size_t end = names.find('\0', at);
            if (names.substr(at, end - at) == name) {
                return false;
            }
            at = end + 1;
        }
        names_.append(name).push_back('\0');
        return true;
    }

private:
    std::string names_;  // each ended by a NUL, which no name holds
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
