// Reads any bytes as a document. What the reader takes, it takes the same way
// from a string and from a stream, and what it refuses, it refuses with the
// same message; and it takes what expat's own namespace processing takes, and
// builds the same names. Every generated type named like the root
// element then parses it; whatever it holds after that (all of the element,
// or what it read before an error) is written without error, and reading and
// writing that text again gives the same text. Written forms are compared,
// not fields: an optional base-type field whose presence flag is unset may
// hold a value that is never written.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FuzzCheck.hpp"
#include "NamespaceOracle.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/ElementNames.hpp"
#include "support/TypeCatalog.hpp"

namespace {

using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
using Quillstone::Soa::Common::Xml::XMLNode;
using qs_test::catalog::AnyValue;
using qs_test::catalog::CatalogEntry;
using qs_fuzz::require;

// The generated types by their element name.
const std::multimap<std::string, CatalogEntry>& typesByName()
{
    static const std::multimap<std::string, CatalogEntry> types = [] {
        std::multimap<std::string, CatalogEntry> byName;
        for (CatalogEntry& entry : qs_test::catalog::allTypes()) {
            std::string name = entry.typeName;
            byName.emplace(std::move(name), std::move(entry));
        }
        return byName;
    }();
    return types;
}

bool sameAttributes(const XMLNode& a, const XMLNode& b)
{
    if (a.attrs().size() != b.attrs().size()) {
        return false;
    }
    for (const auto& attribute : a.attrs()) {
        const auto other = b.attrs().find(attribute.name());
        if (other == b.attrs().end() || other->value() != attribute.value()) {
            return false;
        }
    }
    return true;
}

// Walks both trees side by side without recursion: documents may nest deep.
bool sameTree(const XMLNode& a, const XMLNode& b)
{
    std::vector<std::pair<const XMLNode*, const XMLNode*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [x, y] = pending.back();
        pending.pop_back();
        if (x->name != y->name || x->localName != y->localName || x->text != y->text ||
            x->children.size() != y->children.size() || !sameAttributes(*x, *y)) {
            return false;
        }
        for (std::size_t i = 0; i < x->children.size(); ++i) {
            require(x->children[i]->parent == x && y->children[i]->parent == y, "a child's parent is its element");
            pending.emplace_back(x->children[i], y->children[i]);
        }
    }
    return true;
}

void checkAgainstNamespaceOracle(std::string_view text, const XmlDocument* document, const std::string& refusal)
{
    const qs_fuzz::NamespaceVerdict verdict = qs_fuzz::readWithExpatNamespaces(text, XmlDocument::maximumDepth);
    if (!verdict.judged) {
        return;
    }
    require(verdict.taken == (document != nullptr),
            verdict.taken ? "the reader refuses what expat's namespace processing takes"
                          : "the reader takes what expat's namespace processing refuses",
            refusal);
    if (document != nullptr) {
        require(qs_test::elementNames(document->root()) == verdict.names, "the reader names elements or attributes otherwise");
    }
}

// What a stream reader makes of the same bytes: the same tree, or the same
// error with the same message.
void checkStreamReadsAlike(std::string_view text, const XmlDocument* fromString, const std::string& refusal)
{
    std::istringstream in{std::string(text)};
    try {
        const XmlDocument fromStream = XmlDocument::parseStream(in);
        require(fromString != nullptr, "parseStream takes a document parseString refuses", refusal);
        require(sameTree(fromString->root(), fromStream.root()), "parseStream and parseString build different trees");
    } catch (const DomException& error) {
        require(fromString == nullptr, "parseStream refuses a document parseString takes", error.getMessage());
        if (error.getMessage() != refusal) {
            qs_fuzz::fail("parseStream and parseString refuse with different messages",
                          qs_fuzz::sideBySide(refusal, error.getMessage()));
        }
    }
}

std::string write(const AnyValue& value, const CatalogEntry& entry, bool prefixed)
{
    try {
        return qs_test::catalog::writeDocument(value, entry, prefixed);
    } catch (const DomException& error) {
        qs_fuzz::fail("writing a parsed value throws", error.getMessage());
    }
}

void checkRoundTrip(const XMLNode& root, const CatalogEntry& entry, bool prefixed)
{
    const std::unique_ptr<AnyValue> value = entry.makeDefault();
    try {
        value->parse(root);
    } catch (const DomException&) {
        // What was read before the error stays, and is written below.
    }
    const std::string first = write(*value, entry, prefixed);

    std::unique_ptr<AnyValue> again = entry.makeDefault();
    try {
        const XmlDocument document = XmlDocument::parseString(first);
        again->parse(document.root());
    } catch (const DomException& error) {
        qs_fuzz::fail("what was written does not read back", error.getMessage() + "\n" + first);
    }
    const std::string second = write(*again, entry, prefixed);
    require(first == second, "writing what was read back gives other text", qs_fuzz::sideBySide(first, second));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<XmlDocument> document;
    std::string refusal;
    try {
        document = std::make_unique<XmlDocument>(XmlDocument::parseString(text));
    } catch (const DomException& error) {
        refusal = error.getMessage();
    }
    checkStreamReadsAlike(text, document.get(), refusal);
    checkAgainstNamespaceOracle(text, document.get(), refusal);
    if (!document) {
        return 0;
    }
    const XMLNode& root = document->root();
    require(root.parent == nullptr, "the root has no parent");
    const auto [first, last] = typesByName().equal_range(std::string(root.localName));
    for (auto it = first; it != last; ++it) {
        checkRoundTrip(root, it->second, size % 2 == 0);
    }
    return 0;
}
