#ifndef QUILLSTONE_SOACOMMON_PARTIALDOCUMENTGUARD_HPP
#define QUILLSTONE_SOACOMMON_PARTIALDOCUMENTGUARD_HPP

#include <ios>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

class XmlStream;

// Keeps a failed write from leaving any part of its document in a stream. A
// writer makes one on entry, saying whether it writes the outermost element
// (stream.isRootElement() at that moment). When the writer of the outermost
// element is left by an exception, or leaves the stream failed (a buffer that
// took only part of the text, under the default exception mask), the guard
// takes back everything written since it was made, complete or not, so that
// the stream holds the documents before it exactly as they were. The failure
// stays reported: the exception passes on, the stream stays failed.
//
// Text already passed to a buffer that is not a string buffer (one the caller
// gave the stream, a file) cannot be taken back: the stream is then marked
// bad, so that what it holds is not taken for good output.
class QSCORESCHEMAS_EXPORT PartialDocumentGuard {
public:
    PartialDocumentGuard(XmlStream& stream, bool outermost);
    PartialDocumentGuard(const PartialDocumentGuard&) = delete;
    PartialDocumentGuard& operator=(const PartialDocumentGuard&) = delete;
    ~PartialDocumentGuard();

private:
    XmlStream& stream_;
    bool outermost_;
    int exceptionsBefore_;  // uncaught when the guard was made
    std::streamoff start_;  // where the document begins in the stream's text
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
