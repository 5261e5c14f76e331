/*
 * Parses text, a file or a stream into an XmlDocument. read makes a SAXToNodeParser, lets
 * ExpatReading feed it, then takes the builder's node arena, root and element count. The builder's
 * name and attribute tables are destroyed with it, so the document keeps only the arena the nodes
 * live in. Moves pass that ownership on and leave the source with a null root and a zero count.
 */
#include "soacommon/XmlDocument.hpp"

#include <fstream>
#include <utility>

#include "soacommon/DomException.hpp"
#include "soacommon/SAXToNodeParser.hpp"
#include "soacommon/internal/ExpatReading.hpp"
#include "soacommon/internal/QuotedText.hpp"
#include "soacommon/internal/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

using Exceptions::DomException;

}  // namespace

template <class... Source>
XmlDocument XmlDocument::read(const std::string& sourceName, Source&&... source)
{
    SAXToNodeParser builder;
    ExpatReading(builder, sourceName, maximumDepth).parse(std::forward<Source>(source)...);
    // The arena is moved out before builder is destroyed, which keeps every node alive; root_
    // points into it.
    return XmlDocument(builder);
}

XmlDocument::XmlDocument(SAXToNodeParser& builder) noexcept
    : storage_(std::move(builder.nodes_)), root_(builder.root()), elementCount_(builder.elementCount())
{
}

XmlDocument::XmlDocument(XmlDocument&& other) noexcept
    : storage_(std::move(other.storage_)), root_(std::exchange(other.root_, nullptr)),
      elementCount_(std::exchange(other.elementCount_, 0))
{
}

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept
{
    if (this != &other) {
        storage_ = std::move(other.storage_);
        root_ = std::exchange(other.root_, nullptr);
        elementCount_ = std::exchange(other.elementCount_, 0);
    }
    return *this;
}

XmlDocument::~XmlDocument() = default;

XmlDocument XmlDocument::parseString(std::string_view text) { return parseString(text.data(), text.size()); }

XmlDocument XmlDocument::parseString(const char* data, std::size_t size) { return read(std::string(), data, size); }

XmlDocument XmlDocument::parseFile(const std::string& path)
{
    // Binary mode passes the bytes to the parser unchanged, leaving line endings and the declared
    // encoding to it.
    std::ifstream in(path, std::ios_base::in | std::ios_base::binary);
    if (!in) {
        throw DomException("Cannot open the XML file " + inQuotes(path));
    }
    return read(path, in);
}

XmlDocument XmlDocument::parseStream(std::istream& in) { return read(std::string(), in); }

const XMLNode& XmlDocument::root() const
{
    // The move operations set root_ to null, so a moved-from document throws here instead of
    // handing out a dangling reference.
    if (root_ == nullptr) {
        throw DomException("The document has no elements: it was moved to another XmlDocument");
    }
    return *root_;
}

std::size_t XmlDocument::elementCount() const { return elementCount_; }

}  // namespace Quillstone::Soa::Common::Xml
