#ifndef QUILLSTONE_SOACOMMON_INTERNAL_EXPATREADING_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_EXPATREADING_HPP

#include <expat.h>

#include <cstddef>
#include <exception>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "soacommon/SAXToNodeParser.hpp"
#include "soacommon/internal/DeclaredPrefixes.hpp"
#include "soacommon/internal/ExpandedAttributeNames.hpp"
#include "soacommon/internal/QualifiedNames.hpp"

namespace Quillstone::Soa::Common::Xml {

// One reading of a document: expat reports what it reads to the tree
// builder. It checks that the text is well-formed XML, and this reading
// that its namespaces are well-formed: expat reads plain names, since its
// namespace processing would copy a namespace name into every name that
// uses it, and the tree keeps no namespace name anyway. The namespace rules
// are those expat's namespace processing applies, with the same outcome on
// every document. A document type declaration is refused as soon as it
// starts, before anything in it is read, so no entity is ever declared,
// expanded or fetched, and nothing is read from the network. Errors throw
// DomException with the line and column where reading stopped.
//
// A string goes to expat whole when it fits in one piece, a stream in
// pieces; expat's outcome, message included, does not depend on where its
// pieces end, so the same text meets the same outcome whichever it came in.
// What a stream's buffer throws passes through unchanged.
//
// No exception may cross expat's C frames: a callback's exception is kept,
// the parser stopped, and the exception thrown again once expat returned.
class ExpatReading {
public:
    // sourceName names the text in messages; empty for none. An element
    // nested deeper than maximumDepth is refused where it starts.
    ExpatReading(SAXToNodeParser& builder, const std::string& sourceName, std::size_t maximumDepth);
    ExpatReading(const ExpatReading&) = delete;
    ExpatReading& operator=(const ExpatReading&) = delete;
    ~ExpatReading();

    void parse(const char* data, std::size_t size);
    void parse(std::istream& in);

private:
    struct ParserDeleter {
        void operator()(XML_ParserStruct* parser) const;
    };

    static ExpatReading& self(void* userData) { return *static_cast<ExpatReading*>(userData); }
    template <class Step>
    static void guarded(void* userData, Step&& step);
    static void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL onEndElement(void* userData, const XML_Char* name);
    static void XMLCALL onCharacters(void* userData, const XML_Char* chars, int length);
    static void XMLCALL onProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data);
    static void XMLCALL onXmlDeclaration(void* userData, const XML_Char* version, const XML_Char* encoding,
                                         int standalone);
    static void XMLCALL onDoctype(void* userData, const XML_Char* name, const XML_Char* systemId,
                                  const XML_Char* publicId, int hasInternalSubset);
    static int XMLCALL onUnknownEncoding(void* userData, const XML_Char* name, XML_Encoding* info);

    // Gives expat the text in pieces that take() fills: take(into, size)
    // copies up to size bytes and says how many; fewer mean the end.
    // knownSize bounds what take() will give, for the size of expat's buffer.
    template <class Take>
    void feed(std::size_t knownSize, Take&& take);
    void finish();
    void startElement(const XML_Char* name, const XML_Char** attributes);
    // Makes the declarations among an element's attributes, and puts the
    // others in attributes_ (count of them), those with a prefix in
    // prefixedNames_ too (prefixed of them); false when it refused one.
    bool takeAttributes(const XML_Char** attributes, std::size_t depth, std::size_t& count, std::size_t& prefixed);
    void endElement();
    // Which names the first bytes of the text make the parser take.
    void noteEncodingOf(const char* text, std::size_t size);
    // Refuses the document for a name that is no qualified name.
    void refuseUnqualified(std::string_view name);
    bool stopped() const { return failure_ || !reason_.empty(); }
    // Keeps the exception being handled, to throw once expat returned, and
    // stops the parser.
    void keepFailure() noexcept;
    // Refuses the document at the parser's position, and stops the parser.
    void refuseHere(std::string reason);
    std::string describedSource() const;
    [[noreturn]] void throwFailure();

    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser_;
    SAXToNodeParser& builder_;
    const std::string& sourceName_;
    const std::size_t maximumDepth_;
    DeclaredPrefixes prefixes_;
    QualifiedNames names_;
    // Their first entries: the attributes of the element being started, and
    // the expanded names of its prefixed ones.
    std::vector<SAXToNodeParser::Attribute> attributes_;
    std::vector<ExpandedAttributeNames::Name> prefixedNames_;
    ExpandedAttributeNames expandedNames_;
    std::string encoding_;  // the one declared, when expat does not know it
    std::exception_ptr failure_;
    std::string reason_;  // why the reading stopped, when it did for the document's sake
    unsigned long long line_;
    unsigned long long column_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
