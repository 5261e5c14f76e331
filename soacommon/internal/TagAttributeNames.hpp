#ifndef QUILLSTONE_SOACOMMON_INTERNAL_TAGATTRIBUTENAMES_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_TAGATTRIBUTENAMES_HPP

#include <cstddef>
#include <string_view>
#include <vector>

#include "soacommon/internal/MarkupBuffer.hpp"
#include "soacommon/internal/ShortText.hpp"

namespace Quillstone::Soa::Common::Xml {

// The attribute names of the start tag being written: a second attribute of
// one name would make the tag unreadable. A tag has a handful, so a list
// looked through serves; names of other lengths are passed over without a
// look at their text, and the room of both lists is kept from tag to tag.
class TagAttributeNames {
public:
    void clear()
    {
        text_.clear();
        names_.clear();
    }

    // Notes name, unless the tag has it already: then false.
    bool add(std::string_view name)
    {
        for (const Name& noted : names_) {
            if (noted.size == name.size() && sameShortText(std::string_view(text_.data() + noted.at, noted.size), name)) {
                return false;
            }
        }
        names_.push_back(Name{text_.size(), name.size()});
        text_ += name;
        return true;
    }

private:
    struct Name {
        std::size_t at;    // in text_
        std::size_t size;
    };

    MarkupBuffer text_;  // the names, one after another
    std::vector<Name> names_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
