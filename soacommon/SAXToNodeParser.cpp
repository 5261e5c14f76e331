#include "soacommon/SAXToNodeParser.hpp"

#include <algorithm>

namespace Quillstone::Soa::Common::Xml {

SAXToNodeParser::SAXToNodeParser(XmlNodeArena& nodes)
    : nodes_(nodes), names_(nodes), root_(nullptr), elementCount_(0)
{
    openNodes_.reserve(64);
    pendingChildren_.reserve(256);
}

SAXToNodeParser::~SAXToNodeParser() = default;

void SAXToNodeParser::startDocument() {}

void SAXToNodeParser::endDocument() {}

void SAXToNodeParser::startElement(const XmlNodeName& name, const Attribute* attributes, std::size_t count)
{
    XMLNode& node = nodes_.make<XMLNode>();
    node.name = name.name;
    node.localName = name.localName;
    if (count != 0) {
        XmlAttribute* const table = nodes_.makeArray<XmlAttribute>(count);
        for (std::size_t i = 0; i < count; ++i) {
            table[i] = XmlAttribute(*attributes[i].name, nodes_.copyTerminated(attributes[i].value));
        }
        AttributeTable::sortByName(table, table + count);
        node.attributes = AttributeTable(table, count);
    }
    if (openNodes_.empty()) {
        if (root_ == nullptr) {
            root_ = &node;
        }
    } else {
        node.parent = openNodes_.back().node;
        pendingChildren_.push_back(&node);
    }
    openNodes_.push_back(OpenNode{&node, pendingChildren_.size(), pendingText_.size()});
    ++elementCount_;
}

void SAXToNodeParser::endElement()
{
    if (openNodes_.empty()) {
        return;
    }
    const OpenNode ended = openNodes_.back();
    openNodes_.pop_back();
    const std::size_t childCount = pendingChildren_.size() - ended.firstChild;
    if (childCount != 0) {
        const XMLNode** const children = nodes_.makeArray<const XMLNode*>(childCount);
        std::copy(pendingChildren_.begin() + static_cast<std::ptrdiff_t>(ended.firstChild), pendingChildren_.end(),
                  children);
        ended.node->children = XmlNodeList(children, childCount);
        pendingChildren_.resize(ended.firstChild);
    }
    if (pendingText_.size() != ended.firstText) {
        ended.node->text = nodes_.copy(std::string_view(pendingText_).substr(ended.firstText));
        pendingText_.resize(ended.firstText);
    }
}

void SAXToNodeParser::characters(const char* chars, std::size_t length)
{
    if (!openNodes_.empty()) {
        pendingText_.append(chars, length);
    }
}

void SAXToNodeParser::ignorableWhitespace(const char* /*chars*/, std::size_t /*length*/) {}

void SAXToNodeParser::processingInstruction(const char* /*target*/, const char* /*data*/) {}

}  // namespace Quillstone::Soa::Common::Xml
