#include "soacommon/internal/ExpatReading.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <streambuf>
#include <string_view>
#include <type_traits>
#include <utility>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/internal/KeyedHash.hpp"
#include "soacommon/internal/QuotedText.hpp"
#include "soacommon/internal/SingleByteEncoding.hpp"

static_assert(std::is_same<XML_Char, char>::value, "expat must be built to report UTF-8 text");

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// The text goes to expat in pieces that double from small, so that a small
// message takes a small buffer, while a token longer than a piece (a huge
// attribute value) is scanned again only a few times in all: each piece is
// as long as all before it. Each is a little less than a power of two:
// expat grows its buffer in powers of two and keeps in it a little of what
// it read before, and the unread end of the piece before.
constexpr std::size_t firstPiece = 64 * 1024;
// Expat's buffer, grown by doubling an int, holds at most 1 GiB: the part
// of a token read so far and the next piece must fit in it.
constexpr std::size_t largestPiece = std::size_t(1) << 28;
constexpr std::size_t pieceSlack = 4 * 1024;

// The names in expat's hash tables are the peer's choice too: expat keys
// them with a salt, which it would make with a system call to the random
// source. This one costs less and is as unknown to the peer.
unsigned long hashSaltFor(const void* user)
{
    const HashKey key = freshHashKey(user);
    const auto salt = static_cast<unsigned long>(key.k0 ^ key.k1);
    return salt != 0 ? salt : 1;  // 0 tells expat to make its own
}

}  // namespace

void ExpatReading::ParserDeleter::operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }

ExpatReading::ExpatReading(SAXToNodeParser& builder, const std::string& sourceName)
    : builder_(builder), sourceName_(sourceName), names_(builder), line_(0), column_(0)
{
    parser_.reset(XML_ParserCreateNS(nullptr, TripletNames::separator));
    if (!parser_) {
        throw std::bad_alloc();
    }
    XML_Parser parser = parser_.get();
    XML_SetUserData(parser, this);
    XML_SetHashSalt(parser, hashSaltFor(this));
    XML_SetReturnNSTriplet(parser, XML_TRUE);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(parser, &ExpatReading::onStartElement, &ExpatReading::onEndElement);
    XML_SetCharacterDataHandler(parser, &ExpatReading::onCharacters);
    XML_SetProcessingInstructionHandler(parser, &ExpatReading::onProcessingInstruction);
    XML_SetStartDoctypeDeclHandler(parser, &ExpatReading::onDoctype);
    XML_SetUnknownEncodingHandler(parser, &ExpatReading::onUnknownEncoding, this);
    builder_.startDocument();
}

ExpatReading::~ExpatReading() = default;

void ExpatReading::parse(const char* data, std::size_t size)
{
    feed(size, [&data, &size](char* into, std::size_t wanted) {
        const std::size_t given = std::min(wanted, size);
        if (given != 0) {
            std::memcpy(into, data, given);
        }
        data += given;
        size -= given;
        return given;
    });
}

// The text is taken from the stream's buffer: the stream's own reading would
// set failbit and eofbit on the last short piece, and throw them at a caller
// whose exception mask holds them, for a document read in full.
void ExpatReading::parse(std::istream& in)
{
    std::streambuf* const source = in.rdbuf();
    if (source == nullptr) {
        throw DomException("Cannot read the XML text" + describedSource() + ": the stream has no buffer");
    }
    // A buffer of the caller's own may give less than asked before its end
    // (the standard's never do): the piece is filled until it gives nothing,
    // so that its pieces are those of a string.
    feed(std::numeric_limits<std::size_t>::max(), [this, source](char* into, std::size_t wanted) {
        std::size_t given = 0;
        try {
            while (given < wanted) {
                const std::streamsize received =
                    source->sgetn(into + given, static_cast<std::streamsize>(wanted - given));
                if (received <= 0) {
                    break;
                }
                given += static_cast<std::size_t>(received);
            }
        } catch (...) {
            throw DomException("Cannot read the XML text" + describedSource() + ": the stream failed");
        }
        return given;
    });
}

template <class Take>
void ExpatReading::feed(std::size_t knownSize, Take&& take)
{
    XML_Parser parser = parser_.get();
    for (std::size_t piece = firstPiece;; piece = std::min(2 * piece, largestPiece)) {
        const std::size_t wanted = piece - pieceSlack;
        void* const buffer = XML_GetBuffer(parser, static_cast<int>(std::min(wanted, knownSize)));
        if (buffer == nullptr) {
            throwFailure();
        }
        const std::size_t given = take(static_cast<char*>(buffer), wanted);
        knownSize -= given;
        const bool last = given < wanted;
        if (XML_ParseBuffer(parser, static_cast<int>(given), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            throwFailure();
        }
        if (last) {
            break;
        }
    }
    finish();
}

void ExpatReading::finish()
{
    if (builder_.root() == nullptr) {  // expat reports this itself; never build an empty document
        throw DomException("XML parse error" + describedSource() + ": no element found");
    }
    builder_.endDocument();
}

// Runs step on the reading behind userData, unless the reading has stopped;
// an exception stops it and is kept for later. Expat may still call after
// it was stopped (the end of an empty element follows its start at once).
template <class Step>
void ExpatReading::guarded(void* userData, Step&& step)
{
    ExpatReading& reading = self(userData);
    if (reading.stopped()) {
        return;
    }
    try {
        step(reading);
    } catch (...) {
        reading.keepFailure();
        XML_StopParser(reading.parser_.get(), XML_FALSE);
    }
}

void XMLCALL ExpatReading::onStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    guarded(userData, [name, attributes](ExpatReading& reading) {
        SAXToNodeParser& builder = reading.builder_;
        if (builder.depth() >= XmlDocument::maximumDepth) {
            reading.refuseHere("elements nested deeper than " + std::to_string(XmlDocument::maximumDepth) + " levels");
            return;
        }
        // A name and a value each, up to a null name.
        std::size_t count = 0;
        for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2, ++count) {
            if (count == reading.attributes_.size()) {
                reading.attributes_.emplace_back();
            }
            SAXToNodeParser::Attribute& parsed = reading.attributes_[count];
            parsed.name = &reading.names_.of(attribute[0]);
            parsed.value = std::string_view(attribute[1]);
        }
        builder.startElement(reading.names_.of(name), reading.attributes_.data(), count);
    });
}

void XMLCALL ExpatReading::onEndElement(void* userData, const XML_Char* /*name*/)
{
    guarded(userData, [](ExpatReading& reading) { reading.builder_.endElement(); });
}

void XMLCALL ExpatReading::onCharacters(void* userData, const XML_Char* chars, int length)
{
    guarded(userData, [chars, length](ExpatReading& reading) {
        reading.builder_.characters(chars, static_cast<std::size_t>(length));
    });
}

void XMLCALL ExpatReading::onProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
{
    guarded(userData, [target, data](ExpatReading& reading) {
        reading.builder_.processingInstruction(target, data != nullptr ? data : "");
    });
}

// A DTD could declare entities, whose expansion can be made to take any
// amount of memory or to fetch outside files; documents exchanged here never
// need one. Expat reports the declaration once it has read its name and
// external identifiers, before anything of its internal subset.
void XMLCALL ExpatReading::onDoctype(void* userData, const XML_Char* /*name*/, const XML_Char* /*systemId*/,
                                     const XML_Char* /*publicId*/, int /*hasInternalSubset*/)
{
    guarded(userData, [](ExpatReading& reading) { reading.refuseHere("document type declarations are not allowed"); });
}

// Expat decodes UTF-8, UTF-16, ISO-8859-1 and US-ASCII itself; any other
// declared encoding is read only if it is one byte per character, through
// the map of what each byte means.
int XMLCALL ExpatReading::onUnknownEncoding(void* userData, const XML_Char* name, XML_Encoding* info)
{
    ExpatReading& reading = self(userData);
    try {
        reading.encoding_ = name;
        if (!mapSingleByteEncoding(name, info->map)) {
            return XML_STATUS_ERROR;
        }
    } catch (...) {
        reading.keepFailure();
        return XML_STATUS_ERROR;
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

void ExpatReading::keepFailure() noexcept { failure_ = std::current_exception(); }

void ExpatReading::refuseHere(std::string reason)
{
    XML_Parser parser = parser_.get();
    line_ = XML_GetCurrentLineNumber(parser);
    column_ = static_cast<unsigned long long>(XML_GetCurrentColumnNumber(parser)) + 1;
    reason_ = std::move(reason);
    XML_StopParser(parser, XML_FALSE);
}

std::string ExpatReading::describedSource() const
{
    return sourceName_.empty() ? std::string() : " in " + inQuotes(sourceName_);
}

void ExpatReading::throwFailure()
{
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    XML_Parser parser = parser_.get();
    if (reason_.empty()) {
        const XML_Error code = XML_GetErrorCode(parser);
        if (code == XML_ERROR_NO_MEMORY) {
            throw std::bad_alloc();
        }
        line_ = XML_GetCurrentLineNumber(parser);
        column_ = static_cast<unsigned long long>(XML_GetCurrentColumnNumber(parser)) + 1;
        if (code == XML_ERROR_NO_ELEMENTS && builder_.depth() != 0) {
            // Expat says "no element found" also of a document that ends too early.
            reason_ = "the document ends inside element " + inQuotes(builder_.innermostOpenName());
        } else if (code == XML_ERROR_UNKNOWN_ENCODING && !encoding_.empty()) {
            reason_ = "unsupported encoding " + inQuotes(encoding_);
        } else {
            const XML_LChar* const text = XML_ErrorString(code);
            reason_ = text != nullptr ? text : "unknown error";
        }
    }
    char position[64];
    std::snprintf(position, sizeof position, " at line %llu, column %llu: ", line_, column_);
    throw DomException("XML parse error" + describedSource() + position + reason_);
}

}  // namespace Quillstone::Soa::Common::Xml
