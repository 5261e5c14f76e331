#include "soacommon/internal/DocumentStart.hpp"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>

namespace Quillstone::Soa::Common::Xml {

// The stream's buffer is its own string buffer unless the caller gave it
// another (a string buffer of its own, a file); a string buffer holds all
// that was put in, and can be cut.
bool DocumentStart::cutBack(std::ostream& stream) const
{
    if (at_ == nothingGoesIn) {
        return true;
    }
    auto* const buffer = dynamic_cast<std::stringbuf*>(stream.rdbuf());
    if (at_ < 0 || buffer == nullptr) {
        return false;
    }
    std::string text = buffer->str();
    if (static_cast<std::size_t>(at_) < text.size()) {
        // Where a caller's buffer opened for reading too (a std::stringstream)
        // is read from: str() starts reading at the front again. -1 when it
        // is not open for reading.
        const std::streamoff readAt = buffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        text.resize(static_cast<std::size_t>(at_));
        buffer->str(text);
        // A buffer opened without ate would write at the front again.
        buffer->pubseekoff(0, std::ios_base::end, std::ios_base::out);
        if (readAt > 0) {
            // (A place inside the text cut off goes back to where it began.)
            buffer->pubseekpos(std::min(readAt, at_), std::ios_base::in);
        }
    }
    return true;
}

}  // namespace Quillstone::Soa::Common::Xml
