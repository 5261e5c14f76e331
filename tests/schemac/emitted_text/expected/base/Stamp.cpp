// Generated from base/Base.xsd by the schema compiler; edit the schema, not this file.
#include "base/Stamp.hpp"

#include <optional>
#include <string_view>

#include "base/NamespaceUri.hpp"
#include "soacommon/AttributeValues.hpp"
#include "soacommon/Monitor.hpp"
#include "soacommon/PartialDocumentGuard.hpp"
#include "soacommon/XMLNode.hpp"
#include "soacommon/XmlStream.hpp"

// Instantiates Handle<StampImpl> here and exports it. The header's extern template declaration
// makes code that includes it use this copy instead of compiling its own.
template class QSCORESCHEMAS_INSTANTIATION_EXPORT Quillstone::Soa::Common::Xml::Handle<Quillstone::Schemas::Soa::_2006_03::Base::StampImpl>;

namespace Quillstone::Schemas::Soa::_2006_03::Base {

namespace {
namespace xml = ::Quillstone::Soa::Common::Xml;
using ::Quillstone::Soa::Internal::Common::Monitor;

// Every body of the type refers to this text, which lives as long as the library.
constexpr std::string_view kUri(kNamespaceUri, sizeof kNamespaceUri - 1);
// Names given to Monitor::markStart and Monitor::markEnd, used only by the outermost call.
constexpr char kOutputXmlMark[] = "Quillstone::Schemas::Soa::_2006_03::Base::Stamp::outputXML";
constexpr char kParseMark[] = "Quillstone::Schemas::Soa::_2006_03::Base::Stamp::parse";
constexpr xml::XmlName kByAttribute("by");
constexpr xml::XmlName kIsFinalAttribute("isFinal");
constexpr xml::XmlName kDayAttribute("day");
constexpr xml::XmlName kUidAttribute("uid");
// What parse reads, in the order the lookup takes.
constexpr std::string_view kAttributeNames[] = {
    kByAttribute.text(),
    kDayAttribute.text(),
    kIsFinalAttribute.text(),
    kUidAttribute.text(),
};
}  // namespace

// Leaves the three optional attributes marked unset, with by_ and uid_ empty.
StampImpl::StampImpl()
    : bySet_(false),
      isFinal_(false),
      isFinalSet_(false),
      day_(0),
      daySet_(false)
{
    // Every constructor points the body at the one namespace text, and the defaulted copy
    // constructor copies that pointer.
    namespaceUri_ = kUri;
}

// Marks all three optional attributes as set.
StampImpl::StampImpl(const std::string& by, bool isFinal, std::int32_t day, const std::string& uid)
    : by_(by),
      bySet_(true),
      isFinal_(isFinal),
      isFinalSet_(true),
      day_(day),
      daySet_(true),
      uid_(uid)
{
    namespaceUri_ = kUri;
}

StampImpl::StampImpl(const StampImpl&) = default;

StampImpl::~StampImpl() = default;

StampImpl* StampImpl::reallyClone()
{
    return new StampImpl(*this);
}

Stamp::Stamp() : xml::Handle<StampImpl>(new StampImpl())
{
}

Stamp::Stamp(const std::string& by, bool isFinal, std::int32_t day, const std::string& uid)
    : xml::Handle<StampImpl>(new StampImpl(by, isFinal, day, uid))
{
}

void StampImpl::outputXML(xml::XmlStream& stream, const std::string& name) const
{
    // The outermost test is true only at the root of the stream. So when this element is written
    // inside another one, the guard is told it is not outermost and no Monitor marks are taken.
    const bool outermost = stream.isRootElement();
    const xml::PartialDocumentGuard guard(stream, outermost);
    if (outermost) {
        Monitor::markStart(kOutputXmlMark);
    }
    stream.openElement(namespaceUri_, name);
    // An optional attribute is written only while its flag is set, but uid is always written, even
    // when empty.
    if (bySet_) {
        stream.attribute(kByAttribute, by_);
    }
    if (isFinalSet_) {
        stream.boolAttribute(kIsFinalAttribute, isFinal_);
    }
    if (daySet_) {
        stream.intAttribute(kDayAttribute, day_);
    }
    stream.attribute(kUidAttribute, uid_);
    // No closeElement call follows, so the element ends with its start tag.
    stream.closeStartTag(namespaceUri_, true);
    if (outermost) {
        Monitor::markEnd(kOutputXmlMark);
    }
}

void StampImpl::parse(const xml::XMLNode& node)
{
    // A node without a parent is the document root, and only then are the marks taken.
    const bool outermost = node.parent == nullptr;
    if (outermost) {
        Monitor::markStart(kParseMark);
    }
    // The slots follow kAttributeNames, not the field order: 0 is by, 1 day, 2 isFinal, 3 uid.
    std::optional<std::string_view> found[4];
    node.attributes.lookUp(kAttributeNames, found);
    // An absent attribute keeps the stored value but clears its set flag, so a later outputXML
    // omits it.
    if (found[0]) {
        by_ = *found[0];
    }
    bySet_ = found[0].has_value();
    if (found[2]) {
        isFinal_ = xml::readBoolAttributeText(node, kIsFinalAttribute.text(), *found[2]);
    }
    isFinalSet_ = found[2].has_value();
    if (found[1]) {
        day_ = xml::readIntAttributeText(node, kDayAttribute.text(), *found[1]);
    }
    daySet_ = found[1].has_value();
    // A missing uid becomes the empty string.
    uid_ = found[3].value_or(std::string_view());
    if (outermost) {
        Monitor::markEnd(kParseMark);
    }
}

}  // namespace Quillstone::Schemas::Soa::_2006_03::Base
