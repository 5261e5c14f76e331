#ifndef QUILLSTONE_SOACOMMON_INTERNAL_LIBXML2READING_HPP
#define QUILLSTONE_SOACOMMON_INTERNAL_LIBXML2READING_HPP

#include <array>
#include <cstddef>
#include <exception>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "soacommon/SAXToNodeParser.hpp"

struct _xmlParserCtxt;
struct _xmlError;

namespace Quillstone::Soa::Common::Xml {

// One reading of a document: libxml2's SAX2 parser, fed in chunks, reports
// what it reads to the tree builder. It checks that the text is well-formed
// XML with well-formed namespaces; a document type declaration is refused as
// soon as it starts, before anything in it is read, so no entity is ever
// declared, expanded or fetched, and nothing is read from the network.
// Errors throw DomException with the line and column where reading stopped.
//
// No exception may cross libxml2's C frames: a callback's exception is kept,
// the parser stopped (but not from the error callback: see onError), and the
// exception thrown again once libxml2 returned.
class Libxml2Reading {
public:
    // sourceName names the text in messages; empty for none.
    Libxml2Reading(SAXToNodeParser& builder, const std::string& sourceName);
    Libxml2Reading(const Libxml2Reading&) = delete;
    Libxml2Reading& operator=(const Libxml2Reading&) = delete;
    ~Libxml2Reading();

    void parse(const char* data, std::size_t size);
    void parse(std::istream& in);

private:
    class ErrorScope;
    struct ParserDeleter {
        void operator()(_xmlParserCtxt* parser) const;
    };

    static Libxml2Reading& self(void* userData) { return *static_cast<Libxml2Reading*>(userData); }
    template <class Step>
    static void guarded(void* userData, Step&& step);
    static void onStartElement(void* userData, const unsigned char* localName, const unsigned char* prefix,
                               const unsigned char* uri, int namespaceCount, const unsigned char** namespaces,
                               int attributeCount, int defaultedCount, const unsigned char** attributes);
    static void onEndElement(void* userData, const unsigned char* localName, const unsigned char* prefix,
                             const unsigned char* uri);
    static void onCharacters(void* userData, const unsigned char* chars, int length);
    static void onProcessingInstruction(void* userData, const unsigned char* target, const unsigned char* data);
    static void onDoctype(void* userData, const unsigned char* name, const unsigned char* publicId,
                          const unsigned char* systemId);
    static void onError(void* userData, _xmlError* error);

    const XmlNodeName& nameOf(const unsigned char* prefix, const unsigned char* localName);
    void feed(const char* data, std::size_t size);
    std::size_t nextChunkSize() const;
    // Gives the parser the end of the text, and the document to the builder.
    void finish(const char* data, std::size_t size);
    bool stopped() const { return failure_ || !reason_.empty(); }
    bool undecoded() const;
    // Keeps the exception being handled, to throw once libxml2 returned.
    void keepFailure() noexcept;
    void refuse(const std::string& reason, unsigned long long line, unsigned long long column);
    // Refuses at the parser's current line and column.
    void refuseHere(const std::string& reason);
    // Refuses there, and stops the parser.
    void stopHere(const std::string& reason);
    std::string describedSource() const;
    [[noreturn]] void throwFailure();

    std::unique_ptr<_xmlParserCtxt, ParserDeleter> parser_;
    SAXToNodeParser& builder_;
    const std::string& sourceName_;
    // Its first entries: the attributes of the element being started.
    std::vector<SAXToNodeParser::Attribute> attributes_;
    // libxml2 keeps each name once, so the addresses of a prefix and a local
    // name identify the name while it reads: the names met last, by those
    // addresses, spare the builder a lookup by text.
    struct KnownName {
        const unsigned char* prefix = nullptr;
        const unsigned char* localName = nullptr;
        const XmlNodeName* name = nullptr;
    };
    std::array<KnownName, 64> knownNames_;  // in pairs, by the top five bits of a hash of the addresses
    std::exception_ptr failure_;
    std::string reason_;  // why the reading stopped, when it did for the document's sake
    int errorCode_;
    unsigned long long line_;
    unsigned long long column_;
};

}  // namespace Quillstone::Soa::Common::Xml

#endif
