#include "soacommon/SAXToNodeParser.hpp"

#include <cstring>
#include <string>
#include <utility>

namespace Quillstone {
namespace Soa {
namespace Common {
namespace Xml {

namespace {

// Sets qualifiedName to the name as written ("p:local" or "local") and, when
// asked, localName to its local part.
void assignNames(const char* triplet, std::string& qualifiedName, std::string* localName)
{
    const char* local = triplet;
    const char* localEnd = nullptr;
    const char* prefix = nullptr;
    if (const char* first = std::strchr(triplet, SAXToNodeParser::namespaceSeparator)) {
        local = first + 1;
        if (const char* second = std::strchr(local, SAXToNodeParser::namespaceSeparator)) {
            localEnd = second;
            prefix = second + 1;
        }
    }
    if (prefix == nullptr) {
        qualifiedName.assign(local);
        if (localName != nullptr) {
            *localName = qualifiedName;
        }
        return;
    }
    const std::size_t localLength = static_cast<std::size_t>(localEnd - local);
    const std::size_t prefixLength = std::strlen(prefix);
    qualifiedName.reserve(prefixLength + 1 + localLength);
    qualifiedName.assign(prefix, prefixLength);
    qualifiedName += ':';
    qualifiedName.append(local, localLength);
    if (localName != nullptr) {
        localName->assign(local, localLength);
    }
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
    assignNames(name, node.name, &node.localName);
    for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
        std::string attributeName;
        assignNames(attribute[0], attributeName, nullptr);
        node.attributes.emplace(std::move(attributeName), attribute[1]);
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

}  // namespace Xml
}  // namespace Common
}  // namespace Soa
}  // namespace Quillstone
