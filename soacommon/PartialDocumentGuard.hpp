#ifndef QUILLSTONE_SOACOMMON_PARTIALDOCUMENTGUARD_HPP
#define QUILLSTONE_SOACOMMON_PARTIALDOCUMENTGUARD_HPP

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

class XmlStream;

// Keeps an error from leaving half a document in a stream. A writer makes one
// on entry, saying whether it writes the outermost element
// (stream.isRootElement() at that moment). If that writer is left while its
// document is still open, which only an exception does, the guard discards
// the document so the stream holds only complete ones.
class QSCORESCHEMAS_EXPORT PartialDocumentGuard {
public:
    PartialDocumentGuard(XmlStream& stream, bool outermost);
    PartialDocumentGuard(const PartialDocumentGuard&) = delete;
    PartialDocumentGuard& operator=(const PartialDocumentGuard&) = delete;
    ~PartialDocumentGuard();

private:
    XmlStream& stream_;
    bool outermost_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
