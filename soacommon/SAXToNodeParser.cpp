#include "soacommon/SAXToNodeParser.hpp"

#include <new>

#include "soacommon/internal/AttributeTableMaker.hpp"
#include "soacommon/internal/XmlNameTable.hpp"
#include "soacommon/internal/XmlNodeArena.hpp"

namespace Quillstone::Soa::Common::Xml {

namespace {

// What a node without text refers to.
constexpr std::string_view noText;

}  // namespace

SAXToNodeParser::SAXToNodeParser()
    : nodes_(std::make_unique<XmlNodeArena>()), names_(std::make_unique<XmlNameTable>(*nodes_)),
      attributeTables_(std::make_unique<AttributeTableMaker>(*nodes_)), root_(nullptr), elementCount_(0)
{
    // Enough for a small document's depth and lists; more grow as vectors do.
    open_.reserve(16);
    children_.reserve(32);
}

SAXToNodeParser::~SAXToNodeParser() = default;

void SAXToNodeParser::startDocument() {}

const XmlNodeName& SAXToNodeParser::name(std::string_view prefix, std::string_view localName)
{
    return names_->intern(prefix, localName);
}

void SAXToNodeParser::endDocument() {}

// The open element is filled in place, field by field: one made whole and
// then copied would be written in small pieces and read back in large ones,
// which the processor cannot forward.
void SAXToNodeParser::startElement(const XmlNodeName& name, const Attribute* attributes, std::size_t count)
{
    const AttributeTable table = attributeTables_->make(name, attributes, count);
    XMLNode* const place = static_cast<XMLNode*>(nodes_->allocate(sizeof(XMLNode), alignof(XMLNode)));
    if (!open_.empty()) {
        children_.push_back(place);
    }
    OpenElement& element = open_.emplace_back();
    element.place = place;
    element.name = &name;
    element.attributes = table;
    element.firstChild = children_.size();
    element.firstText = text_.size();
    ++elementCount_;
}

void SAXToNodeParser::endElement()
{
    if (open_.empty()) {
        return;
    }
    const OpenElement& element = open_.back();
    XmlNodeList children;
    const std::size_t childCount = children_.size() - element.firstChild;
    if (childCount != 0) {
        // The count, then the pointers (see XmlNodeList).
        if (childCount > (~std::size_t(0) / 2) / sizeof(const XMLNode*) - 1) {
            throw std::bad_alloc();
        }
        char* const list = static_cast<char*>(
            nodes_->allocate(sizeof(std::size_t) + childCount * sizeof(const XMLNode*), alignof(std::size_t)));
        const std::size_t* const counted = ::new (static_cast<void*>(list)) std::size_t(childCount);
        char* const pointers = list + sizeof(std::size_t);
        for (std::size_t i = 0; i < childCount; ++i) {
            ::new (static_cast<void*>(pointers + i * sizeof(const XMLNode*)))
                const XMLNode*(children_[element.firstChild + i]);
        }
        children_.resize(element.firstChild);
        children = XmlNodeList(counted);
    }
    const std::string_view* text = &noText;
    if (text_.size() != element.firstText) {
        text = &nodes_->make<std::string_view>(nodes_->copy(std::string_view(text_).substr(element.firstText)));
        text_.resize(element.firstText);
    }
    const XMLNode* const parent = open_.size() > 1 ? open_[open_.size() - 2].place : nullptr;
    const XMLNode* const made =
        ::new (static_cast<void*>(element.place)) XMLNode(*element.name, *text, children, parent, element.attributes);
    if (parent == nullptr) {
        root_ = made;
    }
    open_.pop_back();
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
