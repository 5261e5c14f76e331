#include "soacommon/internal/HeldMarkup.hpp"

#include <ios>
#include <string_view>

namespace Quillstone::Soa::Common::Xml {

bool HeldMarkup::inUsualState() const
{
    return stream_.rdstate() == std::ios_base::goodbit && stream_.width() == 0 && stream_.tie() == nullptr &&
           (stream_.flags() & std::ios_base::unitbuf) == 0;
}

// Inserts the text as `stream << text` does. In the usual state that is
// handing it to the buffer; any other state takes the stream's own way.
void HeldMarkup::insert(const char* text, std::size_t size)
{
    if (!inUsualState()) {
        stream_ << std::string_view(text, size);
        return;
    }
    try {
        const auto length = static_cast<std::streamsize>(size);
        if (stream_.rdbuf()->sputn(text, length) != length) {
            stream_.setstate(std::ios_base::badbit);
        }
    } catch (...) {
        // As the stream's own output: badbit, and the exception passed on
        // only when badbit is one to throw on.
        const bool passOn = (stream_.exceptions() & std::ios_base::badbit) != 0;
        try {
            stream_.setstate(std::ios_base::badbit);
        } catch (...) {
        }
        if (passOn) {
            throw;
        }
    }
}

}  // namespace Quillstone::Soa::Common::Xml
