#ifndef QUILLSTONE_SOACOMMON_QSSTRX_HPP
#define QUILLSTONE_SOACOMMON_QSSTRX_HPP

#include <string>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

// Narrow text made from the 16-bit text of the Xerces-C parser (XMLCh, which
// is char16_t in Xerces-C 3.2; taking char16_t keeps Xerces headers out of
// this one). Converted with Xerces' own transcoder to the local code page.
class QSCORESCHEMAS_EXPORT QsStrX {
public:
    // Null text gives the empty string. Throws DomException when Xerces
    // cannot start, or when the text cannot be converted exactly: a lone
    // UTF-16 surrogate, or a character the local code page lacks.
    explicit QsStrX(const char16_t* text);
    QsStrX(const QsStrX& other);
    QsStrX& operator=(const QsStrX& other);
    ~QsStrX();

    const char* localForm() const { return text_.c_str(); }
    operator const std::string&() const { return text_; }

private:
    QsStrX();

    std::string text_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
