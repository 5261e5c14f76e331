#include "soacommon/PartialDocumentGuard.hpp"

#include <exception>

#include "soacommon/XmlStream.hpp"
#include "soacommon/internal/DocumentStart.hpp"
#include "soacommon/internal/XmlStreamWriter.hpp"

namespace Quillstone::Soa::Common::Xml {

// Inner elements are the most, and cost a store each: only the outermost
// one's guard asks where the text ends.
PartialDocumentGuard::PartialDocumentGuard(XmlStream& stream, bool outermost)
    : stream_(stream),
      outermost_(outermost),
      exceptionsBefore_(outermost ? std::uncaught_exceptions() : 0),
      start_(outermost ? DocumentStart::at(stream).offset() : 0)
{
}

// The document is complete only when its writer returned with its end tag in
// the stream; whatever else left it (an exception from the stream, a check,
// a listener of the monitor's marks, an allocation) failed it whole.
PartialDocumentGuard::~PartialDocumentGuard()
{
    if (!outermost_ || (std::uncaught_exceptions() <= exceptionsBefore_ && !stream_.fail())) {
        return;
    }
    bool cut = false;
    try {
        cut = stream_.writer_->discardDocument(DocumentStart(start_));
    } catch (...) {
        // Out of memory while cutting the text back.
    }
    if (!cut) {
        // A destructor must not throw, least of all here, during the
        // unwinding of the writer's own error.
        try {
            stream_.setstate(std::ios_base::badbit);
        } catch (...) {
        }
    }
}

}  // namespace Quillstone::Soa::Common::Xml
