#ifndef QUILLSTONE_SOACOMMON_INTERNAL_DOCUMENTSTART_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_DOCUMENTSTART_HPP

#include <ios>
#include <ostream>
#include <sstream>

namespace Quillstone::Soa::Common::Xml {

// Where the open document begins in a stream's text, so that a document
// given up can be cut off and the complete ones before it kept.
class DocumentStart {
public:
    // The outermost element is about to be written.
    void remember(std::ostream& stream) { at_ = stream.tellp(); }
    void forget() { at_ = 0; }

    // Cuts the stream's text back to where the document began. Writing goes
    // on at the end of what is left, the stream being opened with ate.
    void cutBack(std::ostringstream& stream) const;

private:
    std::streamoff at_ = 0;  // negative when the stream could not tell
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
