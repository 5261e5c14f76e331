#include "soacommon/SAXToNodeParser.hpp"

#include <new>

namespace Quillstone::Soa::Common::Xml {

namespace {

// What a node without text refers to.
constexpr std::string_view noText;

// A node's children, stored before it, learn where it is. (The builder made
// them; the list only hands them out as const.)
void adopt(const XMLNode& parent)
{
    for (const XMLNode* child : parent.children) {
        const_cast<XMLNode*>(child)->parent = &parent;
    }
}

}  // namespace

SAXToNodeParser::SAXToNodeParser(XmlNodeArena& nodes)
    : nodes_(nodes), names_(nodes), attributeTables_(nodes), root_(nullptr), elementCount_(0)
{
    // Enough for a small document's depth and siblings; more grow as vectors do.
    open_.reserve(16);
    ended_.reserve(16);
}

SAXToNodeParser::~SAXToNodeParser() = default;

void SAXToNodeParser::startDocument() {}

void SAXToNodeParser::endDocument() {}

// The pending nodes are filled in place, field by field: a node made whole
// and then copied would be written in small pieces and read back in large
// ones, which the processor cannot forward.
void SAXToNodeParser::startElement(const XmlNodeName& name, const Attribute* attributes, std::size_t count)
{
    const AttributeTable table = attributeTables_.make(name, attributes, count);
    PendingNode& node = open_.emplace_back();
    node.name = &name;
    node.attributes = table;
    node.text = &noText;
    node.firstChild = ended_.size();
    node.firstText = text_.size();
    ++elementCount_;
}

void SAXToNodeParser::endElement()
{
    if (open_.empty()) {
        return;
    }
    const PendingNode& open = open_.back();
    const XmlNodeList children = store(open.firstChild);
    const std::string_view* text = &noText;
    if (text_.size() != open.firstText) {
        text = &nodes_.make<std::string_view>(nodes_.copy(std::string_view(text_).substr(open.firstText)));
        text_.resize(open.firstText);
    }
    if (open_.size() == 1) {
        XMLNode& root = nodes_.make<XMLNode>(*open.name, *text, children, open.attributes);
        adopt(root);
        root_ = &root;
    } else {
        PendingNode& ended = ended_.emplace_back();
        ended.name = open.name;
        ended.attributes = open.attributes;
        ended.text = text;
        ended.children = children;
    }
    open_.pop_back();
}

// Stores the ended children from firstChild on, side by side after their
// count, and takes them off the stack.
XmlNodeList SAXToNodeParser::store(std::size_t firstChild)
{
    const std::size_t count = ended_.size() - firstChild;
    if (count == 0) {
        return XmlNodeList();
    }
    static_assert(sizeof(XMLNode) % alignof(std::size_t) == 0 && alignof(XMLNode) <= alignof(std::size_t),
                  "siblings follow their count, aligned");
    if (count > (~std::size_t(0) / 2 - sizeof(std::size_t)) / sizeof(XMLNode)) {
        throw std::bad_alloc();
    }
    void* const block = nodes_.allocate(sizeof(std::size_t) + count * sizeof(XMLNode), alignof(std::size_t));
    std::size_t* const counted = ::new (block) std::size_t(count);
    XMLNode* const siblings = reinterpret_cast<XMLNode*>(counted + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const PendingNode& child = ended_[firstChild + i];
        adopt(*::new (static_cast<void*>(siblings + i)) XMLNode(*child.name, *child.text, child.children, child.attributes));
    }
    ended_.resize(firstChild);
    return XmlNodeList(counted);
}

void SAXToNodeParser::characters(const char* chars, std::size_t length)
{
    if (!open_.empty()) {
        text_.append(chars, length);
    }
}

void SAXToNodeParser::ignorableWhitespace(const char* /*chars*/, std::size_t /*length*/) {}

void SAXToNodeParser::processingInstruction(const char* /*target*/, const char* /*data*/) {}

}  // namespace Quillstone::Soa::Common::Xml
