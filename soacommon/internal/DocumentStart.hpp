#ifndef QUILLSTONE_SOACOMMON_INTERNAL_DOCUMENTSTART_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_DOCUMENTSTART_HPP

#include <ios>
#include <ostream>

namespace Quillstone::Soa::Common::Xml {

// Where a document begins in a stream's text, so that a document given up can
// be cut off and the complete ones before it kept.
class DocumentStart {
public:
    // What a stream that has failed is given goes nowhere: there is nothing
    // to cut. (tellp tells nothing then.)
    static constexpr std::streamoff nothingGoesIn = -2;
    // Where a buffer that cannot tell its place is.
    static constexpr std::streamoff unknown = -1;

    DocumentStart() = default;
    explicit DocumentStart(std::streamoff at) : at_(at) {}

    // The end of the stream's text, where a document about to be written begins.
    static DocumentStart at(std::ostream& stream)
    {
        return DocumentStart(stream.fail() ? nothingGoesIn : std::streamoff(stream.tellp()));
    }

    std::streamoff offset() const { return at_; }

    // Cuts the text of the stream's buffer back to where the document began,
    // writing to go on from there; a buffer open for reading too (a caller's
    // std::stringstream) is read on from where it was. False when that cannot
    // be done: the buffer is no string buffer (text passed on cannot be taken
    // back), or it could not tell where the document began.
    bool cutBack(std::ostream& stream) const;

private:
    std::streamoff at_ = 0;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
