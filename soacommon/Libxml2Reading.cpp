#include "soacommon/internal/Libxml2Reading.hpp"

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <streambuf>
#include <string_view>
#include <utility>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/internal/QuotedText.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// Chunks are small, so that the parser holds little of the text at once.
// A token longer than a chunk (a huge attribute, say) stays in the parser's
// buffer, which libxml2 scans again whenever a chunk arrives: the next chunk
// is then at least as large as what it holds, so that such a token costs a
// few scans rather than one per chunk.
constexpr std::size_t chunkSize = 32 * 1024;
// xmlParseChunk takes an int length.
constexpr std::size_t largestChunk = std::size_t(1) << 30;

// Well-formedness and namespaces checked in full; no network; documents as
// large and as deep as memory allows (libxml2's limits would refuse a text
// longer than ten megabytes, which the reader has always read). References
// are replaced by what they stand for: without it libxml2 hands "&amp;" in
// an attribute value on as "&#38;". With the declaration refused, the only
// entities are the predefined ones.
constexpr int parserOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOENT;

std::string_view viewOf(const unsigned char* text)
{
    return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// libxml2's messages end with a newline, and some hold one.
std::string oneLine(const char* message)
{
    std::string text = message != nullptr ? message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

void ignoreMessage(void* /*context*/, const char* /*format*/, ...) {}

constexpr char undecodedText[] = "the text does not decode in its declared encoding";

}  // namespace

// libxml2 reports some errors without naming the parser they stop, a text
// that does not decode in its declared encoding among them: those go to the
// thread's own handlers, which would print them. While a reading runs, its
// thread's handlers are the reading's, and the thread's own come back after.
class Libxml2Reading::ErrorScope {
public:
    explicit ErrorScope(Libxml2Reading& reading)
        : generic_(xmlGenericError), genericContext_(xmlGenericErrorContext), structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, &ignoreMessage);
        xmlSetStructuredErrorFunc(&reading, &Libxml2Reading::onError);
    }
    ErrorScope(const ErrorScope&) = delete;
    ErrorScope& operator=(const ErrorScope&) = delete;
    ~ErrorScope()
    {
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
    }

private:
    xmlGenericErrorFunc generic_;
    void* genericContext_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
};

void Libxml2Reading::ParserDeleter::operator()(_xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }

Libxml2Reading::Libxml2Reading(SAXToNodeParser& builder, const std::string& sourceName)
    : builder_(builder), sourceName_(sourceName), errorCode_(XML_ERR_OK), line_(0), column_(0)
{
    xmlInitParser();  // once per process; cheap after that
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = &Libxml2Reading::onStartElement;
    handler.endElementNs = &Libxml2Reading::onEndElement;
    handler.characters = &Libxml2Reading::onCharacters;
    handler.cdataBlock = &Libxml2Reading::onCharacters;
    // Whitespace is content like any other text: the same callback keeps
    // libxml2 from sorting it out.
    handler.ignorableWhitespace = &Libxml2Reading::onCharacters;
    handler.processingInstruction = &Libxml2Reading::onProcessingInstruction;
    handler.internalSubset = &Libxml2Reading::onDoctype;
    handler.serror = &Libxml2Reading::onError;
    // The parser copies the handler.
    parser_.reset(xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr));
    if (!parser_ || xmlCtxtUseOptions(parser_.get(), parserOptions) != 0) {
        throw std::bad_alloc();
    }
    builder_.startDocument();
}

Libxml2Reading::~Libxml2Reading() = default;

void Libxml2Reading::parse(const char* data, std::size_t size)
{
    const ErrorScope errors(*this);
    // The last slice ends the text: a small message takes one call.
    while (size > nextChunkSize()) {
        const std::size_t slice = nextChunkSize();
        feed(data, slice);
        data += slice;
        size -= slice;
    }
    finish(data, size);
}

// The text is taken from the stream's buffer: the stream's own reading would
// set failbit and eofbit on the last short chunk, and throw them at a caller
// whose exception mask holds them, for a document read in full.
void Libxml2Reading::parse(std::istream& in)
{
    const ErrorScope errors(*this);
    std::streambuf* const source = in.rdbuf();
    if (source == nullptr) {
        throw DomException("Cannot read the XML text" + describedSource() + ": the stream has no buffer");
    }
    std::vector<char> buffer;
    for (;;) {
        buffer.resize(nextChunkSize());
        std::streamsize received = 0;
        try {
            received = source->sgetn(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        } catch (...) {
            throw DomException("Cannot read the XML text" + describedSource() + ": the stream failed");
        }
        if (received > 0) {
            feed(buffer.data(), static_cast<std::size_t>(received));
        }
        if (received < static_cast<std::streamsize>(buffer.size())) {
            break;
        }
    }
    finish(nullptr, 0);
}

std::size_t Libxml2Reading::nextChunkSize() const
{
    const xmlParserInputPtr input = parser_->input;
    const std::size_t held = input != nullptr && input->cur != nullptr ? static_cast<std::size_t>(input->end - input->cur) : 0;
    return std::min(std::max(held, chunkSize), largestChunk);
}

const XmlNodeName& Libxml2Reading::nameOf(const unsigned char* prefix, const unsigned char* localName)
{
    const std::uint64_t key =
        (reinterpret_cast<std::uintptr_t>(localName) * 0x9E3779B97F4A7C15ull) ^ reinterpret_cast<std::uintptr_t>(prefix);
    // Two places a name may be in: the one met last first.
    KnownName* const pair = &knownNames_[2 * ((key * 0x9E3779B97F4A7C15ull) >> 59)];
    if (pair[0].localName == localName && pair[0].prefix == prefix) {
        return *pair[0].name;
    }
    if (pair[1].localName == localName && pair[1].prefix == prefix) {
        std::swap(pair[0], pair[1]);
        return *pair[0].name;
    }
    pair[1] = pair[0];
    pair[0] = KnownName{prefix, localName, &builder_.name(viewOf(prefix), viewOf(localName))};
    return *pair[0].name;
}

void Libxml2Reading::feed(const char* data, std::size_t size)
{
    xmlParseChunk(parser_.get(), data, static_cast<int>(size), 0);
    // A parser that halted before the end of the text stopped on an error,
    // whether or not it said which.
    if (stopped() || parser_->wellFormed == 0 || parser_->instate == XML_PARSER_EOF) {
        throwFailure();
    }
}

void Libxml2Reading::finish(const char* data, std::size_t size)
{
    xmlParseChunk(parser_.get(), data, static_cast<int>(size), 1);
    if (!stopped() && undecoded()) {
        refuseHere(undecodedText);
    }
    if (stopped() || parser_->wellFormed == 0) {
        throwFailure();
    }
    if (builder_.root() == nullptr) {  // libxml2 reports this itself; never build an empty document
        throw DomException("XML parse error" + describedSource() + ": no element found");
    }
    builder_.endDocument();
}

// Runs step on the reading behind userData, unless the reading has stopped;
// an exception stops it and is kept for later.
template <class Step>
void Libxml2Reading::guarded(void* userData, Step&& step)
{
    Libxml2Reading& reading = self(userData);
    if (reading.stopped()) {
        return;
    }
    try {
        step(reading);
    } catch (...) {
        reading.keepFailure();
        xmlStopParser(reading.parser_.get());
    }
}

void Libxml2Reading::onStartElement(void* userData, const unsigned char* localName, const unsigned char* prefix,
                                    const unsigned char* /*uri*/, int /*namespaceCount*/,
                                    const unsigned char** /*namespaces*/, int attributeCount, int /*defaultedCount*/,
                                    const unsigned char** attributes)
{
    guarded(userData, [&](Libxml2Reading& reading) {
        if (reading.builder_.depth() >= XmlDocument::maximumDepth) {
            char reason[96];
            std::snprintf(reason, sizeof reason, "elements nested deeper than %zu levels", XmlDocument::maximumDepth);
            reading.stopHere(reason);
            return;
        }
        // Five pointers an attribute: local name, prefix, namespace, value, end of value.
        const auto count = static_cast<std::size_t>(attributeCount);
        if (reading.attributes_.size() < count) {
            reading.attributes_.resize(count);
        }
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* const* attribute = attributes + 5 * i;
            SAXToNodeParser::Attribute& parsed = reading.attributes_[i];
            parsed.name = &reading.nameOf(attribute[1], attribute[0]);
            parsed.value = std::string_view(reinterpret_cast<const char*>(attribute[3]),
                                            static_cast<std::size_t>(attribute[4] - attribute[3]));
        }
        reading.builder_.startElement(reading.nameOf(prefix, localName), reading.attributes_.data(), count);
    });
}

void Libxml2Reading::onEndElement(void* userData, const unsigned char* /*localName*/, const unsigned char* /*prefix*/,
                                  const unsigned char* /*uri*/)
{
    guarded(userData, [](Libxml2Reading& reading) { reading.builder_.endElement(); });
}

void Libxml2Reading::onCharacters(void* userData, const unsigned char* chars, int length)
{
    guarded(userData, [&](Libxml2Reading& reading) {
        reading.builder_.characters(reinterpret_cast<const char*>(chars), static_cast<std::size_t>(length));
    });
}

void Libxml2Reading::onProcessingInstruction(void* userData, const unsigned char* target, const unsigned char* data)
{
    guarded(userData, [&](Libxml2Reading& reading) {
        reading.builder_.processingInstruction(reinterpret_cast<const char*>(target),
                                               data != nullptr ? reinterpret_cast<const char*>(data) : "");
    });
}

// A DTD could declare entities, whose expansion can be made to take any
// amount of memory or to fetch outside files; documents exchanged here never
// need one. libxml2 reports the declaration once it has read its name and
// external identifiers, before anything of its internal subset.
void Libxml2Reading::onDoctype(void* userData, const unsigned char* /*name*/, const unsigned char* /*publicId*/,
                               const unsigned char* /*systemId*/)
{
    guarded(userData, [](Libxml2Reading& reading) { reading.stopHere("document type declarations are not allowed"); });
}

// Every error stops the reading, the ones libxml2 would recover from too
// (those of namespaces among them); warnings (an unsupported version number,
// a relative namespace name) do not. Nor does a namespace name that is not a
// URI: namespace names are only ever compared as text, and the stream writes
// any it is given. The parser is not stopped from here, which some of its
// steps do not survive: from the first error on, the reading takes nothing
// more from it, and throws once it returns. An exception met while
// describing the error is kept the same way.
void Libxml2Reading::onError(void* userData, _xmlError* error)
{
    Libxml2Reading& reading = self(userData);
    if (reading.stopped() || error == nullptr || error->level < XML_ERR_ERROR || error->code == XML_WAR_NS_URI) {
        return;
    }
    reading.errorCode_ = error->code;
    try {
        std::string reason = oneLine(error->message);
        if (error->code == XML_ERR_DOCUMENT_END || error->code == XML_ERR_DOCUMENT_EMPTY) {
            // libxml2 says "Extra content at the end of the document" also of
            // a document that ends too early, which is also where it stops
            // reading a text that does not decode.
            if (reading.undecoded()) {
                reason = undecodedText;
            } else if (reading.builder_.depth() != 0) {
                reason = "the document ends inside element " + inQuotes(reading.builder_.innermostOpenName());
            } else if (reading.builder_.elementCount() == 0) {
                reason = "no element found";
            }
        }
        if (error->line > 0) {
            reading.refuse(reason, static_cast<unsigned long long>(error->line),
                           error->int2 > 0 ? static_cast<unsigned long long>(error->int2) : 0);
        } else {
            reading.refuseHere(reason);
        }
    } catch (...) {
        reading.keepFailure();
    }
}

// Some of libxml2's decoders stop at a byte they cannot decode and say
// nothing: what they left shows that the text did not decode to its end.
bool Libxml2Reading::undecoded() const
{
    const xmlParserInputPtr input = parser_->input;
    return input != nullptr && input->buf != nullptr && input->buf->raw != nullptr && xmlBufUse(input->buf->raw) != 0;
}

void Libxml2Reading::keepFailure() noexcept { failure_ = std::current_exception(); }

void Libxml2Reading::refuse(const std::string& reason, unsigned long long line, unsigned long long column)
{
    reason_ = reason.empty() ? "unknown error" : reason;
    line_ = line;
    column_ = column;
}

void Libxml2Reading::refuseHere(const std::string& reason)
{
    refuse(reason, static_cast<unsigned long long>(xmlSAX2GetLineNumber(parser_.get())),
           static_cast<unsigned long long>(xmlSAX2GetColumnNumber(parser_.get())));
}

void Libxml2Reading::stopHere(const std::string& reason)
{
    refuseHere(reason);
    xmlStopParser(parser_.get());
}

std::string Libxml2Reading::describedSource() const
{
    return sourceName_.empty() ? std::string() : " in " + inQuotes(sourceName_);
}

void Libxml2Reading::throwFailure()
{
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    if (errorCode_ == XML_ERR_NO_MEMORY) {
        throw std::bad_alloc();
    }
    if (reason_.empty()) {  // not well-formed, and libxml2 said nothing
        refuseHere("not well-formed");
    }
    char position[64];
    std::snprintf(position, sizeof position, " at line %llu, column %llu: ", line_, column_);
    throw DomException("XML parse error" + describedSource() + position + reason_);
}

}  // namespace Quillstone::Soa::Common::Xml
