#include "soacommon/QsStrX.hpp"

#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cstdio>
#include <type_traits>

#include "soacommon/DomException.hpp"
#include "soacommon/internal/XercesPlatform.hpp"

static_assert(std::is_same<XMLCh, char16_t>::value, "QsStrX takes Xerces text as char16_t");

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// Owns what XMLString::transcode returns, either way; Xerces' allocator must
// free it.
template <class Char>
class TranscodedText {
public:
    explicit TranscodedText(Char* text) : text_(text) {}
    TranscodedText(const TranscodedText&) = delete;
    TranscodedText& operator=(const TranscodedText&) = delete;
    ~TranscodedText() { xercesc::XMLString::release(&text_); }

    const Char* get() const { return text_; }

private:
    Char* text_;
};

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Half of a surrogate pair stands for no character at all: the transcoder
// would put U+FFFD in its place, changing the text without a word.
void checkSurrogatesArePaired(const char16_t* text)
{
    for (std::size_t i = 0; text[i] != 0; ++i) {
        if (isHighSurrogate(text[i]) && isLowSurrogate(text[i + 1])) {
            ++i;
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            char where[64];
            std::snprintf(where, sizeof where, "lone UTF-16 surrogate U+%04X at position %zu",
                          static_cast<unsigned>(text[i]), i);
            throw DomException(std::string("Cannot convert the text to the local code page: ") + where);
        }
    }
}

bool sameText(const char16_t* a, const XMLCh* b)
{
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

}  // namespace

QsStrX::QsStrX() = default;

QsStrX::QsStrX(const char16_t* text)
{
    if (text == nullptr || *text == 0) {
        return;
    }
    checkSurrogatesArePaired(text);
    XercesPlatform::ensureRunning();
    try {
        const TranscodedText<char> transcoded(xercesc::XMLString::transcode(text));
        if (transcoded.get() == nullptr) {
            throw DomException("Xerces-C could not convert the text to the local code page");
        }
        // A character the local code page lacks comes out as a substitute:
        // only text that converts back unchanged was converted.
        const TranscodedText<XMLCh> back(xercesc::XMLString::transcode(transcoded.get()));
        if (back.get() == nullptr || !sameText(text, back.get())) {
            throw DomException("Cannot convert the text to the local code page: it holds a character the code page "
                               "lacks");
        }
        text_.assign(transcoded.get());
    } catch (const xercesc::XMLException&) {
        throw DomException("Xerces-C could not convert the text to the local code page");
    }
}

QsStrX::QsStrX(const QsStrX& other) = default;

QsStrX& QsStrX::operator=(const QsStrX& other) = default;

QsStrX::~QsStrX() = default;

}  // namespace Quillstone::Soa::Common::Xml
