#include "soacommon/SAXToNodeParser.hpp"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

namespace Quillstone::Soa::Common::Xml {

namespace {

constexpr char separator[] = {SAXToNodeParser::namespaceSeparator, '\0'};

// The parts of a name in triplet form; prefix is empty when it has none.
struct Triplet {
    std::string_view local;
    std::string_view prefix;
};

Triplet split(const char* triplet)
{
    const std::size_t first = std::strcspn(triplet, separator);
    if (triplet[first] == '\0') {
        return {std::string_view(triplet, first), {}};  // in no namespace
    }
    const char* const local = triplet + first + 1;
    const std::size_t localLength = std::strcspn(local, separator);
    if (local[localLength] == '\0') {
        return {std::string_view(local, localLength), {}};  // in the default namespace
    }
    return {std::string_view(local, localLength), std::string_view(local + localLength + 1)};
}

// The name as written: "prefix:local", or "local".
void assignQualified(const Triplet& parts, std::string& name)
{
    if (parts.prefix.empty()) {
        name.assign(parts.local.data(), parts.local.size());
        return;
    }
    name.reserve(parts.prefix.size() + 1 + parts.local.size());
    name.assign(parts.prefix.data(), parts.prefix.size());
    name += ':';
    name.append(parts.local.data(), parts.local.size());
}

}  // namespace

SAXToNodeParser::SAXToNodeParser(XmlNodeArena& nodes) : nodes_(nodes), root_(nullptr)
{
    openNodes_.reserve(64);
    pendingChildren_.reserve(256);
}

SAXToNodeParser::~SAXToNodeParser() = default;

void SAXToNodeParser::startDocument() {}

void SAXToNodeParser::endDocument() {}

void SAXToNodeParser::startElement(const char* name, const char** attributes)
{
    XMLNode& node = nodes_.newNode();
    const Triplet parts = split(name);
    assignQualified(parts, node.name);
    node.localName.assign(parts.local.data(), parts.local.size());

    // Names in no namespace are already as written; the others are built,
    // in room made before any is referred to, so that none moves.
    std::size_t count = 0;
    while (attributes[2 * count] != nullptr) {
        ++count;
    }
    if (prefixedNames_.size() < count) {
        prefixedNames_.resize(count);
    }
    attributes_.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Triplet parts = split(attributes[2 * i]);
        std::string_view attributeName = parts.local;
        if (!parts.prefix.empty()) {
            assignQualified(parts, prefixedNames_[i]);
            attributeName = prefixedNames_[i];
        }
        attributes_.emplace_back(attributeName, attributes[2 * i + 1]);
    }
    node.attributes.assignDistinct(attributes_);
    if (openNodes_.empty()) {
        if (root_ == nullptr) {
            root_ = &node;
        }
    } else {
        node.parent = openNodes_.back().node;
        pendingChildren_.push_back(&node);
    }
    openNodes_.push_back(OpenNode{&node, pendingChildren_.size()});
}

void SAXToNodeParser::endElement(const char* /*name*/)
{
    if (openNodes_.empty()) {
        return;
    }
    const OpenNode ended = openNodes_.back();
    openNodes_.pop_back();
    const auto firstChild = pendingChildren_.begin() + static_cast<std::ptrdiff_t>(ended.firstChild);
    ended.node->children.assign(firstChild, pendingChildren_.end());
    pendingChildren_.erase(firstChild, pendingChildren_.end());
}

void SAXToNodeParser::characters(const char* chars, std::size_t length)
{
    if (!openNodes_.empty()) {
        openNodes_.back().node->text.append(chars, length);
    }
}

void SAXToNodeParser::ignorableWhitespace(const char* /*chars*/, std::size_t /*length*/) {}

void SAXToNodeParser::processingInstruction(const char* /*target*/, const char* /*data*/) {}

}  // namespace Quillstone::Soa::Common::Xml
