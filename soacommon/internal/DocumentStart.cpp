#include "soacommon/internal/DocumentStart.hpp"

#include <cstddef>
#include <string>

namespace Quillstone::Soa::Common::Xml {

void DocumentStart::cutBack(std::ostringstream& stream) const
{
    if (at_ < 0) {
        return;
    }
    std::string text = stream.str();
    if (static_cast<std::size_t>(at_) < text.size()) {
        text.resize(static_cast<std::size_t>(at_));
        stream.str(text);
    }
}

}  // namespace Quillstone::Soa::Common::Xml
