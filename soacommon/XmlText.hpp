#ifndef QUILLSTONE_SOACOMMON_XMLTEXT_HPP
#define QUILLSTONE_SOACOMMON_XMLTEXT_HPP

#include <string>
#include <string_view>

#include "runtime/Export.hpp"

namespace Quillstone::Soa::Common::Xml {

// Turns UTF-8 text into its XML form, usable both as an attribute value
// (between double or single quotes) and as element content. Markup
// characters become entity references; tab, newline and carriage return
// become character references so that a parser's attribute-value and line-end
// normalisation give back exactly the original text. Everything else,
// including non-ASCII text, is copied unchanged.
//
// Throws DomException, naming the byte offset, when the text is not
// well-formed UTF-8 or holds a character XML 1.0 cannot carry (control
// characters other than tab, newline and carriage return; U+FFFE; U+FFFF):
// such text could not be read back as written.
QSCORESCHEMAS_EXPORT std::string toXmlString(const std::string& text);

// Appends toXmlString(text) to out, with the same checks and errors (offsets
// count in text); on an error out holds part of it.
QSCORESCHEMAS_EXPORT void appendXmlString(std::string& out, std::string_view text);

}  // namespace Quillstone::Soa::Common::Xml

#endif
