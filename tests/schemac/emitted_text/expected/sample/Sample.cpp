// Generated from sample/Sample.xsd by the schema compiler; edit the schema, not this file.
#include "sample/Sample.hpp"

#include <optional>
#include <string_view>

#include "sample/NamespaceUri.hpp"
#include "soacommon/AttributeValues.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/Monitor.hpp"
#include "soacommon/PartialDocumentGuard.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlStream.hpp"
#include "soacommon/XmlText.hpp"

// Instantiates and exports Handle<SampleImpl> for the header's extern template declaration.
template class QSCORESCHEMAS_INSTANTIATION_EXPORT Quillstone::Soa::Common::Xml::Handle<Quillstone::Schemas::Core::_2006_03::Sample::SampleImpl>;

namespace Quillstone::Schemas::Core::_2006_03::Sample {

namespace {
namespace xml = ::Quillstone::Soa::Common::Xml;
using ::Quillstone::Soa::Common::Exceptions::DomException;
using ::Quillstone::Soa::Internal::Common::Monitor;

// Every body of the type refers to this text, which lives as long as the library.
constexpr std::string_view kUri(kNamespaceUri, sizeof kNamespaceUri - 1);
constexpr char kOutputXmlMark[] = "Quillstone::Schemas::Core::_2006_03::Sample::Sample::outputXML";
constexpr char kParseMark[] = "Quillstone::Schemas::Core::_2006_03::Sample::Sample::parse";
// The attribute names are written in this order by outputXML, while kAttributeNames below sorts
// them for the lookup.
constexpr xml::XmlName kLabelAttribute("label");
constexpr xml::XmlName kIsDraftAttribute("isDraft");
constexpr xml::XmlName kWeightAttribute("weight");
// What parse reads, in the order the lookup takes.
constexpr std::string_view kAttributeNames[] = {
    kIsDraftAttribute.text(),
    kLabelAttribute.text(),
    kWeightAttribute.text(),
};
}  // namespace

// label_ starts empty, and stamp_ gets a new StampImpl of its own through the Stamp default
// constructor.
SampleImpl::SampleImpl()
    : isDraft_(false),
      weight_(0)
{
    namespaceUri_ = kUri;
}

// stamp is taken as a handle copy, so the new sample shares that Stamp body with the caller.
SampleImpl::SampleImpl(const std::string& label, bool isDraft, std::int32_t weight, const Part& mainPart, const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& stamp)
    : label_(label),
      isDraft_(isDraft),
      weight_(weight),
      mainPart_(mainPart),
      stamp_(stamp)
{
    namespaceUri_ = kUri;
}

// The defaulted copy copies the handles in stamp_ and marks_, so a clone shares those Stamp bodies
// with the original.
SampleImpl::SampleImpl(const SampleImpl&) = default;

SampleImpl::~SampleImpl() = default;

SampleImpl* SampleImpl::reallyClone()
{
    return new SampleImpl(*this);
}

Sample::Sample() : xml::Handle<SampleImpl>(new SampleImpl())
{
}

Sample::Sample(const std::string& label, bool isDraft, std::int32_t weight, const Part& mainPart, const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& stamp)
    : xml::Handle<SampleImpl>(new SampleImpl(label, isDraft, weight, mainPart, stamp))
{
}

void SampleImpl::outputXML(xml::XmlStream& stream, const std::string& name) const
{
    // As in Stamp, only a call at the root of the stream takes the Monitor marks.
    const bool outermost = stream.isRootElement();
    const xml::PartialDocumentGuard guard(stream, outermost);
    if (outermost) {
        Monitor::markStart(kOutputXmlMark);
    }
    stream.openElement(namespaceUri_, name);
    // Unlike Stamp's optional attributes, all three are written every time.
    stream.attribute(kLabelAttribute, label_);
    stream.boolAttribute(kIsDraftAttribute, isDraft_);
    stream.intAttribute(kWeightAttribute, weight_);
    // false leaves the element open for its children, which closeElement ends below.
    stream.closeStartTag(namespaceUri_, false);
    // With prefix p, the children are written as p:mainPart, p:marks and p:notes, in that order,
    // and then the stamp.
    const std::string childPrefix = stream.namespacePrefix(namespaceUri_) + ":";
    mainPart_.outputXML(stream, childPrefix + "mainPart");
    {
        const std::string childName = childPrefix + "marks";
        for (const auto& item : marks_) {
            // Each mark becomes its own element, every one with the same name.
            item.outputXML(stream, childName);
        }
    }
    for (const std::string& item : notes_) {
        // Notes are plain text elements built directly on the stream, with the text escaped by
        // toXmlString.
        stream << '<' << childPrefix << "notes>" << xml::toXmlString(item) << "</" << childPrefix << "notes>";
    }
    // The stamp element is written without a prefix, matching the unprefixed local name "Stamp"
    // that parse compares.
    stamp_.outputXML(stream, std::string("Stamp"));
    stream.closeElement(namespaceUri_, name);
    if (outermost) {
        Monitor::markEnd(kOutputXmlMark);
    }
}

void SampleImpl::parse(const xml::XMLNode& node)
{
    const bool outermost = node.parent == nullptr;
    if (outermost) {
        Monitor::markStart(kParseMark);
    }
    // The slots follow kAttributeNames: 0 is isDraft, 1 label, 2 weight.
    std::optional<std::string_view> found[3];
    node.attributes.lookUp(kAttributeNames, found);
    label_ = found[1].value_or(std::string_view());
    // A missing isDraft or weight reaches the readers as empty text.
    isDraft_ = xml::readBoolAttributeText(node, kIsDraftAttribute.text(), found[0].value_or(std::string_view()));
    weight_ = xml::readIntAttributeText(node, kWeightAttribute.text(), found[2].value_or(std::string_view()));
    // The first pass only counts marks and notes, so that the vectors can be reserved before the
    // second pass fills them.
    std::size_t itemCounts[2] = {};
    for (const xml::XMLNode* child : node.children) {
        const std::string_view localName = child->localName;
        if (localName == "marks") {
            ++itemCounts[0];
        } else if (localName == "notes") {
            ++itemCounts[1];
        }
    }
    // Reserved only when empty, because parsing into a body that already holds items appends to
    // them.
    if (marks_.empty()) {
        marks_.reserve(itemCounts[0]);
    }
    if (notes_.empty()) {
        notes_.reserve(itemCounts[1]);
    }
    for (const xml::XMLNode* child : node.children) {
        const std::string_view localName = child->localName;
        if (localName == "mainPart") {
            mainPart_.parse(*child);
        } else if (localName == "marks") {
            // The new Stamp is added first and then parsed in place. If parsing throws, it is
            // removed so that marks_ keeps no half-read entry, and the exception goes on.
            marks_.emplace_back();
            try {
                marks_.back().parse(*child);
            } catch (...) {
                marks_.pop_back();
                throw;
            }
        } else if (localName == "notes") {
            // A note's value is the child's text.
            addNote(std::string(child->text));
        } else if (localName == "Stamp") {
            stamp_.parse(*child);
        } else {
            // Any other child name throws, and children handled before it stay applied.
            throw DomException("Unexpected node name: " + std::string(localName));
        }
    }
    if (outermost) {
        Monitor::markEnd(kParseMark);
    }
}

}  // namespace Quillstone::Schemas::Core::_2006_03::Sample
