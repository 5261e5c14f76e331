// Generated from base/Base.xsd by the schema compiler; edit the schema, not this file.
#ifndef QUILLSTONE_SCHEMAS_SOA_2006_03_BASE_STAMP_HPP
#define QUILLSTONE_SCHEMAS_SOA_2006_03_BASE_STAMP_HPP

#include <cstdint>
#include <string>

#include "runtime/BaseObject.hpp"
#include "runtime/Export.hpp"
#include "runtime/Handle.hpp"

namespace Quillstone::Soa::Common::Xml {
// Declarations are enough here, since these types appear only as references in signatures.
class XmlStream;
class XMLNode;
}  // namespace Quillstone::Soa::Common::Xml

namespace Quillstone::Schemas::Soa::_2006_03::Base {

// Body of Stamp: holds the fields; shared by every Stamp value that refers to it.
class QSCORESCHEMAS_EXPORT StampImpl : public ::Quillstone::Soa::Common::Xml::BaseObject {
public:
    // Leaves by, isFinal and day unset. Each constructor points the body at the Stamp namespace.
    StampImpl();
    StampImpl(const std::string& by, bool isFinal, std::int32_t day, const std::string& uid);
    // Used by reallyClone to make a new body.
    StampImpl(const StampImpl& other);
    // Assignment between bodies is deleted, so copies are made only through the copy constructor.
    StampImpl& operator=(const StampImpl&) = delete;
    ~StampImpl() override;

    // Returns a new heap body copied from this one. It belongs to no handle until one takes it.
    StampImpl* reallyClone() override;

    std::string& getBy() { return by_; }
    const std::string& getBy() const { return by_; }
    // Each setter of an optional field also marks it set. setIsBySet(false) alone keeps the text
    // but makes outputXML omit the attribute.
    void setBy(const std::string& value) { by_ = value; bySet_ = true; }
    bool isBySet() const { return bySet_; }
    void setIsBySet(bool value) { bySet_ = value; }
    bool getIsFinal() const { return isFinal_; }
    void setIsFinal(bool value) { isFinal_ = value; isFinalSet_ = true; }
    bool isIsFinalSet() const { return isFinalSet_; }
    void setIsIsFinalSet(bool value) { isFinalSet_ = value; }
    std::int32_t getDay() const { return day_; }
    void setDay(std::int32_t value) { day_ = value; daySet_ = true; }
    bool isDaySet() const { return daySet_; }
    void setIsDaySet(bool value) { daySet_ = value; }
    std::string& getUid() { return uid_; }
    const std::string& getUid() const { return uid_; }
    // uid has no set flag because outputXML always writes it.
    void setUid(const std::string& value) { uid_ = value; }

    void outputXML(::Quillstone::Soa::Common::Xml::XmlStream& stream, const std::string& name) const;
    void parse(const ::Quillstone::Soa::Common::Xml::XMLNode& node);

private:
    // Holds a value only if bySet_ says so, and the same pairing applies to the isFinal and day
    // fields below.
    std::string by_;
    bool bySet_;
    bool isFinal_;
    bool isFinalSet_;
    std::int32_t day_;
    bool daySet_;
    // Always present, and written even when empty.
    std::string uid_;
};

}  // namespace Quillstone::Schemas::Soa::_2006_03::Base

// Tells including code not to instantiate Handle<StampImpl> itself but to use the one the library
// exports.
extern template class QSCORESCHEMAS_EXPORT Quillstone::Soa::Common::Xml::Handle<Quillstone::Schemas::Soa::_2006_03::Base::StampImpl>;

namespace Quillstone::Schemas::Soa::_2006_03::Base {

// Who marked a sample, and when.
class QSCORESCHEMAS_EXPORT Stamp : public ::Quillstone::Soa::Common::Xml::Handle<StampImpl> {
public:
    // Each Stamp built this way gets a new body of its own, while copies of a Stamp share its
    // body.
    Stamp();
    Stamp(const std::string& by, bool isFinal, std::int32_t day, const std::string& uid);

    // Every accessor goes through object_ to the shared body, so a change made through one Stamp
    // shows in every copy. The non-const getters hand out references into that body.
    std::string& getBy() { return object_->getBy(); }
    const std::string& getBy() const { return object_->getBy(); }
    void setBy(const std::string& value) { object_->setBy(value); }
    bool isBySet() const { return object_->isBySet(); }
    void setIsBySet(bool value) { object_->setIsBySet(value); }
    bool getIsFinal() const { return object_->getIsFinal(); }
    void setIsFinal(bool value) { object_->setIsFinal(value); }
    bool isIsFinalSet() const { return object_->isIsFinalSet(); }
    void setIsIsFinalSet(bool value) { object_->setIsIsFinalSet(value); }
    std::int32_t getDay() const { return object_->getDay(); }
    void setDay(std::int32_t value) { object_->setDay(value); }
    bool isDaySet() const { return object_->isDaySet(); }
    void setIsDaySet(bool value) { object_->setIsDaySet(value); }
    std::string& getUid() { return object_->getUid(); }
    const std::string& getUid() const { return object_->getUid(); }
    void setUid(const std::string& value) { object_->setUid(value); }

    void outputXML(::Quillstone::Soa::Common::Xml::XmlStream& stream, const std::string& name) const { object_->outputXML(stream, name); }
    // Parsing fills the shared body, so every copy of this Stamp sees the parsed fields.
    void parse(const ::Quillstone::Soa::Common::Xml::XMLNode& node) { object_->parse(node); }
};

}  // namespace Quillstone::Schemas::Soa::_2006_03::Base

#endif  // QUILLSTONE_SCHEMAS_SOA_2006_03_BASE_STAMP_HPP
