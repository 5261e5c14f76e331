#ifndef QUILLSTONE_SOACOMMON_INTERNAL_OPENELEMENTS_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_OPENELEMENTS_HPP

#include <cstddef>
#include <deque>
#include <string>

#include "soacommon/internal/NamespaceBindings.hpp"

namespace Quillstone::Soa::Common::Xml {

// The elements a stream has opened and not yet closed, outermost first. The
// slots of closed elements are kept, with the names last opened in them: an
// element opened where one of the same name was before (a sibling, or the
// same child of the next parent) needs its name checked no more, and its
// string's capacity serves the next ones.
class OpenElements {
public:
    struct Element {
        std::string name;               // empty until an element is opened in the slot
        std::size_t colon = 0;          // where its prefix ends, or npos
        std::size_t prefixBinding = 0;  // the binding its prefix names, or NamespaceBindings::none
        NamespaceScope scope;           // what its start tag declared
    };

    bool empty() const { return depth_ == 0; }
    Element& innermost() { return slots_[depth_ - 1]; }

    // The slot that the next element opened takes, holding what was last
    // opened there; open() then counts it open.
    Element& next()
    {
        if (depth_ == slots_.size()) {
            slots_.emplace_back();
        }
        return slots_[depth_];
    }
    void open() { ++depth_; }
    // The innermost one is closed; what is returned stays valid until the
    // next open.
    Element& close() { return slots_[--depth_]; }
    // All are closed.
    void clear();

private:
    std::deque<Element> slots_;  // [0, depth_) are open
    std::size_t depth_ = 0;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
