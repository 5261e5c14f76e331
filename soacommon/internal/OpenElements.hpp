#ifndef QUILLSTONE_SOACOMMON_INTERNAL_OPENELEMENTS_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_OPENELEMENTS_HPP

#include <cstddef>
#include <deque>
#include <string>

#include "soacommon/internal/NamespaceBindings.hpp"

namespace Quillstone::Soa::Common::Xml {

// The elements a stream has opened and not yet closed, outermost first. The
// slots of closed elements are kept, so that their strings' capacity serves
// the next ones.
class OpenElements {
public:
    struct Element {
        std::string name;
        NamespaceScope scope;  // what its start tag declared
    };

    bool empty() const { return depth_ == 0; }
    Element& innermost() { return slots_[depth_ - 1]; }

    Element& open(const std::string& name)
    {
        if (depth_ == slots_.size()) {
            slots_.emplace_back();
        }
        Element& element = slots_[depth_++];
        element.name.assign(name);
        return element;
    }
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
