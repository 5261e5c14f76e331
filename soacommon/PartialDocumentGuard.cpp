#include "soacommon/PartialDocumentGuard.hpp"

#include <ios>

#include "soacommon/XmlStream.hpp"

namespace Quillstone::Soa::Common::Xml {

PartialDocumentGuard::PartialDocumentGuard(XmlStream& stream, bool outermost) : stream_(stream), outermost_(outermost)
{
}

PartialDocumentGuard::~PartialDocumentGuard()
{
    if (!outermost_ || !stream_.isInsideDocument()) {
        return;
    }
    try {
        stream_.discardOpenDocument();
    } catch (...) {
        // Out of memory while cutting the text back: the stream keeps a
        // partial document, so mark it unusable rather than let it pass as
        // good output. A destructor must not throw, least of all here, during
        // the unwinding of the writer's own error.
        try {
            stream_.setstate(std::ios_base::badbit);
        } catch (...) {
        }
    }
}

}  // namespace Quillstone::Soa::Common::Xml
