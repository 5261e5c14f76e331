#include "soacommon/internal/OpenElements.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// A document nested deeper than this gives back the slots it needed once it
// is done, so that one pathological document does not pin its memory.
constexpr std::size_t keptSlots = 256;

}  // namespace

void OpenElements::clear()
{
    depth_ = 0;
    if (slots_.size() > keptSlots) {
        slots_.resize(keptSlots);
    }
}

}  // namespace Quillstone::Soa::Common::Xml
