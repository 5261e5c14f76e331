#include "soacommon/XmlDocument.hpp"

#include <expat.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <new>
#include <type_traits>
#include <utility>

#include "soacommon/DomException.hpp"
#include "soacommon/SAXToNodeParser.hpp"

static_assert(std::is_same<XML_Char, char>::value, "expat must be built to report UTF-8 text");

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// XML_Parse takes an int length; text is fed in slices no longer than this.
constexpr std::size_t largestSlice = std::size_t(1) << 30;
// Reading a stream starts with small buffers and doubles them up to this, so
// a small document costs little and a huge token is not rescanned often.
constexpr int firstStreamChunk = 64 * 1024;
constexpr int largestStreamChunk = 16 * 1024 * 1024;

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};
using ParserPointer = std::unique_ptr<XML_ParserStruct, ParserDeleter>;

// One reading of a document: expat's callbacks feed the tree builder. No
// exception may cross expat's C frames, so a callback's exception is kept
// here, the parser stopped, and the exception thrown again once expat has
// returned.
class ExpatReading {
public:
    ExpatReading(SAXToNodeParser& builder, const std::string& sourceName)
        : builder_(builder), sourceName_(sourceName), refusal_(nullptr), refusalLine_(0), refusalColumn_(0)
    {
        parser_.reset(XML_ParserCreateNS(nullptr, SAXToNodeParser::namespaceSeparator));
        if (!parser_) {
            throw std::bad_alloc();
        }
        XML_Parser parser = parser_.get();
        XML_SetUserData(parser, this);
        XML_SetReturnNSTriplet(parser, XML_TRUE);
        XML_SetElementHandler(parser, &ExpatReading::onStartElement, &ExpatReading::onEndElement);
        XML_SetCharacterDataHandler(parser, &ExpatReading::onCharacters);
        XML_SetProcessingInstructionHandler(parser, &ExpatReading::onProcessingInstruction);
        XML_SetStartDoctypeDeclHandler(parser, &ExpatReading::onDoctype);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        builder_.startDocument();
    }

    void parse(const char* data, std::size_t size)
    {
        do {
            const std::size_t slice = std::min(size, largestSlice);
            const bool last = slice == size;
            if (XML_Parse(parser_.get(), data, static_cast<int>(slice), last ? XML_TRUE : XML_FALSE) !=
                XML_STATUS_OK) {
                throwFailure();
            }
            data += slice;
            size -= slice;
        } while (size != 0);
        finish();
    }

    void parse(std::istream& in)
    {
        int chunk = firstStreamChunk;
        for (;;) {
            void* buffer = XML_GetBuffer(parser_.get(), chunk);
            if (buffer == nullptr) {
                throwFailure();
            }
            in.read(static_cast<char*>(buffer), chunk);
            if (in.bad()) {
                throw DomException("Cannot read the XML text" + describedSource() + ": the stream failed");
            }
            const int received = static_cast<int>(in.gcount());
            const bool last = received < chunk;
            if (XML_ParseBuffer(parser_.get(), received, last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
                throwFailure();
            }
            if (last) {
                break;
            }
            chunk = std::min(chunk * 2, largestStreamChunk);
        }
        finish();
    }

private:
    static ExpatReading& self(void* userData) { return *static_cast<ExpatReading*>(userData); }

    static void XMLCALL onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        ExpatReading& reading = self(userData);
        if (reading.stopped()) {
            return;
        }
        try {
            reading.builder_.startElement(name, attributes);
        } catch (...) {
            reading.keepFailure();
        }
    }

    static void XMLCALL onEndElement(void* userData, const XML_Char* name)
    {
        ExpatReading& reading = self(userData);
        if (reading.stopped()) {
            return;
        }
        try {
            reading.builder_.endElement(name);
        } catch (...) {
            reading.keepFailure();
        }
    }

    static void XMLCALL onCharacters(void* userData, const XML_Char* chars, int length)
    {
        ExpatReading& reading = self(userData);
        if (reading.stopped()) {
            return;
        }
        try {
            reading.builder_.characters(chars, static_cast<std::size_t>(length));
        } catch (...) {
            reading.keepFailure();
        }
    }

    static void XMLCALL onProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
    {
        ExpatReading& reading = self(userData);
        if (reading.stopped()) {
            return;
        }
        try {
            reading.builder_.processingInstruction(target, data);
        } catch (...) {
            reading.keepFailure();
        }
    }

    // A DTD could declare entities, whose expansion can be made to take any
    // amount of memory or to fetch outside files; documents exchanged here
    // never need one.
    static void XMLCALL onDoctype(void* userData, const XML_Char* /*name*/, const XML_Char* /*systemId*/,
                                  const XML_Char* /*publicId*/, int /*hasInternalSubset*/)
    {
        ExpatReading& reading = self(userData);
        if (reading.stopped()) {
            return;
        }
        reading.refuse("document type declarations are not allowed");
    }

    bool stopped() const { return failure_ || refusal_ != nullptr; }

    void keepFailure()
    {
        failure_ = std::current_exception();
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    void refuse(const char* reason)
    {
        refusal_ = reason;
        refusalLine_ = XML_GetCurrentLineNumber(parser_.get());
        refusalColumn_ = XML_GetCurrentColumnNumber(parser_.get());
        XML_StopParser(parser_.get(), XML_FALSE);
    }

    void finish()
    {
        if (builder_.root() == nullptr) {  // expat reports this itself; never build an empty document
            throw DomException("XML parse error" + describedSource() + ": no element found");
        }
        builder_.endDocument();
    }

    std::string describedSource() const { return sourceName_.empty() ? std::string() : " in \"" + sourceName_ + "\""; }

    [[noreturn]] void throwFailure()
    {
        if (failure_) {
            std::rethrow_exception(failure_);
        }
        XML_Parser parser = parser_.get();
        const XML_Error code = XML_GetErrorCode(parser);
        if (code == XML_ERROR_NO_MEMORY) {
            throw std::bad_alloc();
        }
        const char* reason = refusal_;
        unsigned long long line = refusalLine_;
        unsigned long long column = refusalColumn_;
        if (reason == nullptr) {
            reason = XML_ErrorString(code);
            line = XML_GetCurrentLineNumber(parser);
            column = XML_GetCurrentColumnNumber(parser);
        }
        char position[64];
        std::snprintf(position, sizeof position, " at line %llu, column %llu: ", line, column + 1);
        throw DomException("XML parse error" + describedSource() + position + (reason ? reason : "unknown error"));
    }

    ParserPointer parser_;
    SAXToNodeParser& builder_;
    const std::string& sourceName_;
    std::exception_ptr failure_;
    const char* refusal_;
    unsigned long long refusalLine_;
    unsigned long long refusalColumn_;
};

}  // namespace

XmlDocument::XmlDocument(std::unique_ptr<XmlNodeArena> nodes) : nodes_(std::move(nodes)) {}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept = default;

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept = default;

XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parseString(std::string_view text) { return parseString(text.data(), text.size()); }

XmlDocument XmlDocument::parseString(const char* data, std::size_t size)
{
    auto nodes = std::make_unique<XmlNodeArena>();
    SAXToNodeParser builder(*nodes);
    const std::string noSourceName;
    ExpatReading(builder, noSourceName).parse(data, size);
    return XmlDocument(std::move(nodes));
}

XmlDocument XmlDocument::parseFile(const std::string& path)
{
    std::ifstream in(path, std::ios_base::in | std::ios_base::binary);
    if (!in) {
        throw DomException("Cannot open the XML file \"" + path + "\"");
    }
    auto nodes = std::make_unique<XmlNodeArena>();
    SAXToNodeParser builder(*nodes);
    ExpatReading(builder, path).parse(in);
    return XmlDocument(std::move(nodes));
}

XmlDocument XmlDocument::parseStream(std::istream& in)
{
    auto nodes = std::make_unique<XmlNodeArena>();
    SAXToNodeParser builder(*nodes);
    const std::string noSourceName;
    ExpatReading(builder, noSourceName).parse(in);
    return XmlDocument(std::move(nodes));
}

const XMLNode& XmlDocument::root() const
{
    if (!nodes_ || nodes_->size() == 0) {
        throw DomException("The document has no elements: it was moved to another XmlDocument");
    }
    return nodes_->front();
}

XMLNode& XmlDocument::root()
{
    return const_cast<XMLNode&>(static_cast<const XmlDocument&>(*this).root());
}

std::size_t XmlDocument::elementCount() const { return nodes_ ? nodes_->size() : 0; }

}  // namespace Quillstone::Soa::Common::Xml
