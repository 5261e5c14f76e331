// Writes documents made of odd names and strings into one stream, through
// every way the stream offers (the markup it returns, its own writers, names
// checked once, the generated classes). Whatever the stream takes reads back
// exactly: the same element names, attribute values and text. Whatever it
// refuses throws DomException and leaves the documents it completed before as
// they were, ready for the next one. The stream writes into a buffer that may
// fail after some bytes of a document: then the document is gone whole, the
// failure reported as the stream's exception mask says.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <ios>
#include <new>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/LexicalCast.hpp"
#include "soacommon/PartialDocumentGuard.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "soacommon/XmlText.hpp"
#include "support/FailingBuffer.hpp"
#include "support/TypeCatalog.hpp"

namespace {

using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::lexical_cast;
using Quillstone::Soa::Common::Xml::PartialDocumentGuard;
using Quillstone::Soa::Common::Xml::toXmlString;
using Quillstone::Soa::Common::Xml::XmlDocument;
using Quillstone::Soa::Common::Xml::XmlName;
using Quillstone::Soa::Common::Xml::XMLNode;
using Quillstone::Soa::Common::Xml::XmlStream;
using qs_fuzz::require;
using qs_test::catalog::AnyValue;
using qs_test::catalog::CatalogEntry;
using qs_test::catalog::typeElementName;
using qs_test::catalog::writeDocument;

constexpr std::size_t longestString = 48;
constexpr int mostOperations = 24;

// What one written element must read back as.
struct ExpectedElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<std::size_t> children;  // indexes into the document's elements
};

std::string oddString(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(longestString); }

std::string namespaceUri(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return "urn:fuzz:a";
    case 1: return "urn:fuzz:b";
    case 2: return "";
    default: return oddString(in);
    }
}

// A name as odd as the input makes it, or one made with a prefix the stream
// handed out, as the generated classes name children.
std::string elementName(FuzzedDataProvider& in, XmlStream& stream, const std::string& uri)
{
    if (!uri.empty() && in.ConsumeBool()) {
        return stream.getNamespacePrefix(uri) + ":" + oddString(in);
    }
    return oddString(in);
}

// Odd names, and plain ones that repeat, with or without a prefix in use.
std::string attributeName(FuzzedDataProvider& in, XmlStream& stream, const std::string& uri, int index)
{
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: return oddString(in);
    case 1: return "a" + std::to_string(index);
    case 2: return in.ConsumeBool() ? "a" : "xml:lang";
    default: return uri.empty() ? "b" : stream.getNamespacePrefix(uri) + ":" + oddString(in);
    }
}

// Writes one element's start tag, its attributes and its end when empty,
// each by a way the input picks, and records what must be read back.
bool startElement(FuzzedDataProvider& in, XmlStream& stream, ExpectedElement& element, std::string& uri)
{
    uri = namespaceUri(in);
    element.name = elementName(in, stream, uri);
    const bool direct = in.ConsumeBool();
    if (direct) {
        stream.openElement(uri, element.name);
    } else {
        stream << stream.writeOpenElement(uri, element.name);
    }
    const int attributes = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < attributes; ++i) {
        std::string name = attributeName(in, stream, uri, i);
        std::string text;
        switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            text = oddString(in);
            stream << stream.writeAttribute(name, toXmlString(text));
            break;
        case 1:
            text = oddString(in);
            stream.attribute(name, text);
            break;
        case 2:
            text = oddString(in);
            stream.attribute(XmlName(name), text);
            break;
        case 3: {
            const bool value = in.ConsumeBool();
            text = lexical_cast<std::string>(value);
            stream.boolAttribute(name, value);
            break;
        }
        default: {
            const std::int32_t value = in.ConsumeIntegral<std::int32_t>();
            text = lexical_cast<std::string>(value);
            stream.intAttribute(XmlName(name), value);
            break;
        }
        }
        element.attributes.emplace_back(std::move(name), std::move(text));
    }
    const bool empty = in.ConsumeBool();
    if (direct) {
        stream.closeStartTag(uri, empty);
    } else {
        stream << stream.writeOpenElementClose(uri, empty);
    }
    return empty;
}

void endElement(FuzzedDataProvider& in, XmlStream& stream, const std::string& uri, const std::string& name)
{
    if (in.ConsumeBool()) {
        stream.closeElement(uri, name);
    } else {
        stream << stream.writeCloseElement(uri, name);
    }
}

// One document of elements, attributes and text; its elements, outermost
// first, in what it expects.
void writeElements(FuzzedDataProvider& in, XmlStream& stream, std::vector<ExpectedElement>& expected)
{
    const PartialDocumentGuard guard(stream, stream.isRootElement());
    std::vector<std::pair<std::size_t, std::string>> open;  // element index and namespace URI
    for (int operation = 0; operation < mostOperations && (expected.empty() || !open.empty()); ++operation) {
        const int choice = open.empty() ? 0 : in.ConsumeIntegralInRange(0, 3);
        if (choice == 0) {
            const std::size_t index = expected.size();
            expected.emplace_back();
            if (!open.empty()) {
                expected[open.back().first].children.push_back(index);
            }
            std::string uri;
            if (!startElement(in, stream, expected[index], uri)) {
                open.emplace_back(index, std::move(uri));
            }
        } else if (choice == 1) {
            const std::string text = oddString(in);
            stream << toXmlString(text);
            expected[open.back().first].text += text;
        } else if (choice == 2) {
            endElement(in, stream, open.back().second, expected[open.back().first].name);
            open.pop_back();
        } else {
            // A name that may not be the innermost open element's.
            endElement(in, stream, open.back().second, oddString(in));
            open.pop_back();
        }
    }
    while (!open.empty()) {
        endElement(in, stream, open.back().second, expected[open.back().first].name);
        open.pop_back();
    }
}

void checkReadsAsExpected(const std::string& text, const std::vector<ExpectedElement>& expected)
{
    std::unique_ptr<XmlDocument> document;
    try {
        document = std::make_unique<XmlDocument>(XmlDocument::parseString(text));
    } catch (const DomException& error) {
        qs_fuzz::fail("a document the stream wrote does not read", error.getMessage() + "\n" + text);
    }
    std::vector<std::pair<const XMLNode*, std::size_t>> pending{{&document->root(), 0}};
    while (!pending.empty()) {
        const auto [node, index] = pending.back();
        pending.pop_back();
        const ExpectedElement& element = expected[index];
        require(node->name == element.name, "an element name reads back otherwise", text);
        require(node->text == element.text, "element text reads back otherwise", text);
        require(node->attrs().size() == element.attributes.size(), "attributes read back otherwise", text);
        for (const auto& [name, value] : element.attributes) {
            const auto read = node->attrs().find(name);
            require(read != node->attrs().end() && read->value() == value, "an attribute reads back otherwise", text);
        }
        require(node->children.size() == element.children.size(), "children read back otherwise", text);
        for (std::size_t i = 0; i < element.children.size(); ++i) {
            pending.emplace_back(node->children[i], element.children[i]);
        }
    }
}

// Feeds the generated classes' setters from the input.
class FuzzedValueSource : public qs_test::catalog::ValueSource {
public:
    explicit FuzzedValueSource(FuzzedDataProvider& in) : in_(in) {}
    std::string nextString() override { return oddString(in_); }
    bool nextBool() override { return in_.ConsumeBool(); }
    std::int32_t nextInt() override { return in_.ConsumeIntegral<std::int32_t>(); }
    bool nextPresence() override { return in_.ConsumeBool(); }

private:
    FuzzedDataProvider& in_;
};

const std::vector<CatalogEntry>& allTypes()
{
    static const std::vector<CatalogEntry> types = qs_test::catalog::allTypes();
    return types;
}

// A value of a generated type, filled from the input, written; when the
// stream takes it, reading it back gives a value that writes the same text.
void writeTypedValue(FuzzedDataProvider& in, XmlStream& stream, const std::stringbuf& written,
                     std::size_t documentStart)
{
    const CatalogEntry& entry = allTypes()[in.ConsumeIntegralInRange<std::size_t>(0, allTypes().size() - 1)];
    const bool prefixed = in.ConsumeBool();
    FuzzedValueSource source(in);
    const std::unique_ptr<AnyValue> value = entry.makeFilled(source);
    value->outputXML(stream, typeElementName(stream, entry, prefixed));
    if (stream.fail()) {
        return;  // the buffer failed: nothing was taken
    }

    const std::string text = written.str().substr(documentStart);
    const std::unique_ptr<AnyValue> copy = entry.makeDefault();
    try {
        copy->parse(XmlDocument::parseString(text).root());
    } catch (const DomException& error) {
        qs_fuzz::fail("a value the stream wrote does not read back", error.getMessage() + "\n" + text);
    }
    const std::string original = writeDocument(*value, entry, prefixed);
    const std::string readBack = writeDocument(*copy, entry, prefixed);
    require(original == readBack, "a written value reads back otherwise", qs_fuzz::sideBySide(original, readBack));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    XmlStream stream;
    qs_test::FailingBuffer buffer(in.ConsumeBool() ? qs_test::FailingBuffer::Failure::Throws
                                                   : qs_test::FailingBuffer::Failure::TakesLess);
    static_cast<std::ostream&>(stream).rdbuf(&buffer);
    stream.openElement("urn:fuzz:a", "earlier");
    stream.closeStartTag("urn:fuzz:a", true);

    const int documents = in.ConsumeIntegralInRange(1, 3);
    for (int i = 0; i < documents; ++i) {
        const std::string before = buffer.str();
        std::vector<ExpectedElement> expected;
        const bool typed = in.ConsumeBool();
        const bool failing = in.ConsumeIntegralInRange(0, 3) == 0;
        buffer.allow(failing ? in.ConsumeIntegralInRange<std::size_t>(0, 4096) : std::size_t(1) << 30);
        stream.exceptions(in.ConsumeBool() ? std::ios_base::badbit : std::ios_base::goodbit);
        bool streamFailed = false;
        try {
            if (typed) {
                writeTypedValue(in, stream, buffer, before.size());
            } else {
                writeElements(in, stream, expected);
            }
            streamFailed = stream.fail();
        } catch (const DomException&) {
            require(buffer.str() == before, "a refused write leaves the stream's completed documents otherwise",
                    qs_fuzz::sideBySide(before, buffer.str()));
            require(stream.isRootElement() && !stream.isInsideDocument(), "a refused write leaves a document open");
            stream.clear();  // the buffer may have failed before the refusal
            continue;
        } catch (const std::ios_base::failure&) {
            streamFailed = true;
        } catch (const std::bad_alloc&) {
            streamFailed = true;
        }
        if (streamFailed) {
            require(failing && stream.bad(), "a failure of the stream is not reported");
            require(buffer.str() == before, "a buffer that failed keeps part of a document",
                    qs_fuzz::sideBySide(before, buffer.str()));
            require(stream.isRootElement() && !stream.isInsideDocument(), "a failed write leaves a document open");
            stream.clear();
            continue;
        }
        require(buffer.str().compare(0, before.size(), before) == 0, "writing changes the documents before",
                qs_fuzz::sideBySide(before, buffer.str()));
        require(!stream.isInsideDocument(), "a written document is left open");
        if (!typed) {
            checkReadsAsExpected(buffer.str().substr(before.size()), expected);
        }
    }
    return 0;
}
