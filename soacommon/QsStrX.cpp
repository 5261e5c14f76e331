#include "soacommon/QsStrX.hpp"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include <type_traits>

#include "soacommon/DomException.hpp"

static_assert(std::is_same<XMLCh, char16_t>::value, "QsStrX takes Xerces text as char16_t");

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

// Xerces counts Initialize and Terminate calls, so pairing them here costs
// little when the caller has Xerces running and is needed when it has not.
class XercesPlatformUse {
public:
    XercesPlatformUse()
    {
        try {
            xercesc::XMLPlatformUtils::Initialize();
        } catch (const xercesc::XMLException& error) {
            throw DomException("Cannot start Xerces-C to convert text: " + narrow(error.getMessage()));
        }
    }
    XercesPlatformUse(const XercesPlatformUse&) = delete;
    XercesPlatformUse& operator=(const XercesPlatformUse&) = delete;
    ~XercesPlatformUse() { xercesc::XMLPlatformUtils::Terminate(); }

private:
    // Good enough for Xerces' own messages, which are ASCII.
    static std::string narrow(const XMLCh* text)
    {
        std::string result;
        for (; text != nullptr && *text != 0; ++text) {
            result += *text < 0x80 ? static_cast<char>(*text) : '?';
        }
        return result;
    }
};

// Owns what XMLString::transcode returns; Xerces' allocator must free it.
class TranscodedText {
public:
    explicit TranscodedText(char* text) : text_(text) {}
    TranscodedText(const TranscodedText&) = delete;
    TranscodedText& operator=(const TranscodedText&) = delete;
    ~TranscodedText() { xercesc::XMLString::release(&text_); }

    const char* get() const { return text_; }

private:
    char* text_;
};

}  // namespace

QsStrX::QsStrX() = default;

QsStrX::QsStrX(const char16_t* text)
{
    if (text == nullptr || *text == 0) {
        return;
    }
    const XercesPlatformUse xerces;
    try {
        const TranscodedText transcoded(xercesc::XMLString::transcode(text));
        if (transcoded.get() == nullptr) {
            throw DomException("Xerces-C could not convert the text to the local code page");
        }
        text_.assign(transcoded.get());
    } catch (const xercesc::XMLException&) {
        throw DomException("Xerces-C could not convert the text to the local code page");
    }
}

QsStrX::QsStrX(const QsStrX& other) : text_(other.text_) {}

QsStrX& QsStrX::operator=(const QsStrX& other)
{
    text_ = other.text_;
    return *this;
}

QsStrX::~QsStrX() = default;

}  // namespace Quillstone::Soa::Common::Xml
