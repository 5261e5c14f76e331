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
// source. A keyed hash under the reading's own key costs less and is as
// unknown to the peer.
unsigned long hashSaltFrom(const DeclaredPrefixes& prefixes)
{
    const auto salt = static_cast<unsigned long>(prefixes.hashOf(std::string_view()));
    return salt != 0 ? salt : 1;  // 0 tells expat to make its own
}

// Expat reads text as UTF-16 when it starts with a zero byte, a byte order
// mark of UTF-16, or "<" and a zero byte.
bool startsAsUtf16(const char* text, std::size_t size)
{
    if (size < 2) {
        return false;
    }
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text[1]);
    return first == 0 || (first == 0xFE && second == 0xFF) || (first == 0xFF && second == 0xFE) ||
           (first == '<' && second == 0);
}

// Expat decodes ISO-8859-1 itself under that name only, in any case.
bool namesLatin1(std::string_view encoding)
{
    constexpr std::string_view latin1 = "iso-8859-1";
    const auto sameLetter = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b; };
    return encoding.size() == latin1.size() && std::equal(encoding.begin(), encoding.end(), latin1.begin(), sameLetter);
}

const char* refusalText(DeclaredPrefixes::Refusal refusal)
{
    switch (refusal) {
    case DeclaredPrefixes::Refusal::undeclaresPrefix:
        return XML_ErrorString(XML_ERROR_UNDECLARING_PREFIX);
    case DeclaredPrefixes::Refusal::xmlPrefixElsewhere:
        return XML_ErrorString(XML_ERROR_RESERVED_PREFIX_XML);
    case DeclaredPrefixes::Refusal::xmlnsPrefixDeclared:
        return XML_ErrorString(XML_ERROR_RESERVED_PREFIX_XMLNS);
    case DeclaredPrefixes::Refusal::reservedNamespaceName:
        return XML_ErrorString(XML_ERROR_RESERVED_NAMESPACE_URI);
    case DeclaredPrefixes::Refusal::none:
        break;
    }
    return "";
}

}  // namespace

void ExpatReading::ParserDeleter::operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }

ExpatReading::ExpatReading(SAXToNodeParser& builder, const std::string& sourceName, std::size_t maximumDepth)
    : builder_(builder), sourceName_(sourceName), maximumDepth_(maximumDepth), prefixes_(freshHashKey(this)),
      names_(builder, prefixes_), line_(0), column_(0)
{
    parser_.reset(XML_ParserCreate(nullptr));
    if (!parser_) {
        throw std::bad_alloc();
    }
    XML_Parser parser = parser_.get();
    XML_SetUserData(parser, this);
    XML_SetHashSalt(parser, hashSaltFrom(prefixes_));
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(parser, &ExpatReading::onStartElement, &ExpatReading::onEndElement);
    XML_SetCharacterDataHandler(parser, &ExpatReading::onCharacters);
    XML_SetProcessingInstructionHandler(parser, &ExpatReading::onProcessingInstruction);
    XML_SetXmlDeclHandler(parser, &ExpatReading::onXmlDeclaration);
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
// whose exception mask holds them, for a document read in full. What the
// buffer throws (a connection reset, a timeout, std::bad_alloc) is the
// caller's own and passes on as it is, its cause intact.
void ExpatReading::parse(std::istream& in)
{
    std::streambuf* const source = in.rdbuf();
    if (source == nullptr) {
        throw DomException("Cannot read the XML text" + describedSource() + ": the stream has no buffer");
    }
    // A buffer of the caller's own may give less than asked before its end
    // (the standard's never do): the piece is filled until it gives nothing,
    // so that its pieces are those of a string.
    feed(std::numeric_limits<std::size_t>::max(), [source](char* into, std::size_t wanted) {
        std::size_t given = 0;
        while (given < wanted) {
            const std::streamsize received = source->sgetn(into + given, static_cast<std::streamsize>(wanted - given));
            if (received <= 0) {
                break;
            }
            given += static_cast<std::size_t>(received);
        }
        return given;
    });
}

template <class Take>
void ExpatReading::feed(std::size_t knownSize, Take&& take)
{
    XML_Parser parser = parser_.get();
    for (std::size_t piece = firstPiece;; piece = std::min(2 * piece, largestPiece)) {
        // Expat counts the lines of every piece but the last as it goes, a
        // tenth of its time: a text whose rest fits in the largest piece goes
        // in whole, as the last (one byte more is asked than it has).
        const std::size_t wanted = knownSize < largestPiece - pieceSlack ? knownSize + 1 : piece - pieceSlack;
        void* const buffer = XML_GetBuffer(parser, static_cast<int>(std::min(wanted, knownSize)));
        if (buffer == nullptr) {
            throwFailure();
        }
        const std::size_t given = take(static_cast<char*>(buffer), wanted);
        if (piece == firstPiece) {
            noteEncodingOf(static_cast<const char*>(buffer), given);
        }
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
    guarded(userData, [name, attributes](ExpatReading& reading) { reading.startElement(name, attributes); });
}

void XMLCALL ExpatReading::onEndElement(void* userData, const XML_Char* /*name*/)
{
    guarded(userData, [](ExpatReading& reading) { reading.endElement(); });
}

// The declarations of a start tag hold for the whole tag, whatever their
// place in it: they are made first, and its names' prefixes looked up after.
void ExpatReading::startElement(const XML_Char* name, const XML_Char** attributes)
{
    const std::size_t depth = builder_.depth();
    if (depth >= maximumDepth_) {
        refuseHere("elements nested deeper than " + std::to_string(maximumDepth_) + " levels");
        return;
    }
    const QualifiedName& element = names_.of(name);
    if (!element.isQualified) {
        refuseUnqualified(name);
        return;
    }
    std::size_t count = 0;
    std::size_t prefixed = 0;
    if (!takeAttributes(attributes, depth, count, prefixed)) {
        return;
    }
    if (element.prefix != DeclaredPrefixes::none && !prefixes_.isBound(element.prefix)) {
        refuseHere(XML_ErrorString(XML_ERROR_UNBOUND_PREFIX));
        return;
    }
    for (std::size_t i = 0; i < prefixed; ++i) {
        if (!prefixes_.isBound(prefixedNames_[i].prefix)) {
            refuseHere(XML_ErrorString(XML_ERROR_UNBOUND_PREFIX));
            return;
        }
    }
    if (prefixed > 1 && !expandedNames_.distinct(prefixedNames_.data(), prefixed, prefixes_)) {
        refuseHere(XML_ErrorString(XML_ERROR_DUPLICATE_ATTRIBUTE));
        return;
    }
    builder_.startElement(*element.node, attributes_.data(), count);
}

// Expat gives a name and a value each, up to a null name.
bool ExpatReading::takeAttributes(const XML_Char** attributes, std::size_t depth, std::size_t& count,
                                  std::size_t& prefixed)
{
    for (const XML_Char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        const QualifiedName& attributeName = names_.of(attribute[0]);
        if (!attributeName.isQualified) {
            refuseUnqualified(attribute[0]);
            return false;
        }
        const std::string_view value(attribute[1]);
        if (attributeName.declares != DeclaredPrefixes::none) {
            const DeclaredPrefixes::Refusal refusal = attributeName.declares == QualifiedName::defaultNamespace
                                                          ? DeclaredPrefixes::declareDefault(value)
                                                          : prefixes_.declare(attributeName.declares, value, depth);
            if (refusal != DeclaredPrefixes::Refusal::none) {
                refuseHere(refusalText(refusal));
                return false;
            }
            continue;
        }
        if (count == attributes_.size()) {
            attributes_.emplace_back();
        }
        attributes_[count++] = SAXToNodeParser::Attribute{attributeName.node, value};
        if (attributeName.prefix != DeclaredPrefixes::none) {
            if (prefixed == prefixedNames_.size()) {
                prefixedNames_.emplace_back();
            }
            prefixedNames_[prefixed++] =
                ExpandedAttributeNames::Name{attributeName.prefix, attributeName.node->localName, attributeName.localHash};
        }
    }
    return true;
}

void ExpatReading::endElement()
{
    builder_.endElement();
    prefixes_.leave(builder_.depth());
}

void XMLCALL ExpatReading::onCharacters(void* userData, const XML_Char* chars, int length)
{
    guarded(userData, [chars, length](ExpatReading& reading) {
        reading.builder_.characters(chars, static_cast<std::size_t>(length));
    });
}

// A processing instruction's target is a name without a colon where
// namespaces are in use.
void XMLCALL ExpatReading::onProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
{
    guarded(userData, [target, data](ExpatReading& reading) {
        if (std::strchr(target, ':') != nullptr) {
            reading.refuseHere("the processing instruction target " + inQuotes(target) + " holds a colon");
            return;
        }
        reading.builder_.processingInstruction(target, data != nullptr ? data : "");
    });
}

void XMLCALL ExpatReading::onXmlDeclaration(void* userData, const XML_Char* /*version*/, const XML_Char* encoding,
                                            int /*standalone*/)
{
    if (encoding != nullptr && namesLatin1(encoding)) {
        self(userData).names_.setLatin1NameStartsTaken(true);
    }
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
// declared encoding is read only if it is one of the reader's own one-byte
// encodings, through the map of what each byte means.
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

void ExpatReading::noteEncodingOf(const char* text, std::size_t size)
{
    if (startsAsUtf16(text, size)) {
        names_.setLatin1NameStartsTaken(true);
    }
}

void ExpatReading::refuseUnqualified(std::string_view name)
{
    refuseHere("the name " + inQuotes(name) + " is not a qualified name: one colon at most, between two names");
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
