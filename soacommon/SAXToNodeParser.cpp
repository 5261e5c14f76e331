#include "soacommon/SAXToNodeParser.hpp"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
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

    // expat gives the attributes in document order, the map keeps name
    // order: sorted first, they go in at its end, into room made once. Most
    // names are in no namespace, and then already as written.
    attributes_.clear();
    std::size_t prefixed = 0;
    for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        const Triplet attributeParts = split(attribute[0]);
        std::size_t built = 0;
        if (!attributeParts.prefix.empty()) {
            if (prefixed == prefixedNames_.size()) {
                prefixedNames_.emplace_back();
            }
            assignQualified(attributeParts, prefixedNames_[prefixed++]);
            built = prefixed;
        }
        attributes_.push_back(Attribute{attributeParts.local, attribute[1], built});
    }
    for (Attribute& attribute : attributes_) {  // now that the built names stay where they are
        if (attribute.built != 0) {
            attribute.name = prefixedNames_[attribute.built - 1];
        }
    }
    // Names mostly differ in their first byte: compared there first.
    const auto before = [](const Attribute& a, const Attribute& b) {
        return a.name[0] != b.name[0] ? static_cast<unsigned char>(a.name[0]) < static_cast<unsigned char>(b.name[0])
                                      : a.name < b.name;
    };
    if (attributes_.size() <= 16) {
        for (std::size_t k = 1; k < attributes_.size(); ++k) {
            const Attribute moving = attributes_[k];
            std::size_t j = k;
            for (; j > 0 && before(moving, attributes_[j - 1]); --j) {
                attributes_[j] = attributes_[j - 1];
            }
            attributes_[j] = moving;
        }
    } else {
        std::sort(attributes_.begin(), attributes_.end(), before);
    }
    node.attributes.reserve(attributes_.size());
    for (const Attribute& attribute : attributes_) {
        node.attributes.emplace_hint(node.attributes.end(), std::piecewise_construct,
                                     std::forward_as_tuple(attribute.name.data(), attribute.name.size()),
                                     std::forward_as_tuple(attribute.value));
    }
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
