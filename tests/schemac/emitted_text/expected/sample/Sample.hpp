// Generated from sample/Sample.xsd by the schema compiler; edit the schema, not this file.
#ifndef QUILLSTONE_SCHEMAS_CORE_2006_03_SAMPLE_SAMPLE_HPP
#define QUILLSTONE_SCHEMAS_CORE_2006_03_SAMPLE_SAMPLE_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/BaseObject.hpp"
#include "runtime/Export.hpp"
#include "runtime/Handle.hpp"
#include "base/Stamp.hpp"
#include "sample/Part.hpp"

namespace Quillstone::Soa::Common::Xml {
// Declarations are enough, as only references to these types appear below.
class XmlStream;
class XMLNode;
}  // namespace Quillstone::Soa::Common::Xml

namespace Quillstone::Schemas::Core::_2006_03::Sample {

// Body of Sample: holds the fields; shared by every Sample value that refers to it.
class QSCORESCHEMAS_EXPORT SampleImpl : public ::Quillstone::Soa::Common::Xml::BaseObject {
public:
    // Leaves label empty, isDraft false and weight 0.
    SampleImpl();
    SampleImpl(const std::string& label, bool isDraft, std::int32_t weight, const Part& mainPart, const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& stamp);
    SampleImpl(const SampleImpl& other);
    // Assignment between bodies is deleted, so copies are made only through the copy constructor
    // that reallyClone uses.
    SampleImpl& operator=(const SampleImpl&) = delete;
    ~SampleImpl() override;

    SampleImpl* reallyClone() override;

    std::string& getLabel() { return label_; }
    const std::string& getLabel() const { return label_; }
    void setLabel(const std::string& value) { label_ = value; }
    bool getIsDraft() const { return isDraft_; }
    void setIsDraft(bool value) { isDraft_ = value; }
    std::int32_t getWeight() const { return weight_; }
    void setWeight(std::int32_t value) { weight_ = value; }
    // The non-const getter hands out a reference into this body's own Part.
    Part& getMainPart() { return mainPart_; }
    const Part& getMainPart() const { return mainPart_; }
    void setMainPart(const Part& value) { mainPart_ = value; }
    // marks_ can be read only as a whole. setMarkArray replaces it and addMark appends a handle
    // copy, which shares its Stamp body with the argument.
    const std::vector<::Quillstone::Schemas::Soa::_2006_03::Base::Stamp>& getMarkArray() const { return marks_; }
    void setMarkArray(const std::vector<::Quillstone::Schemas::Soa::_2006_03::Base::Stamp>& value) { marks_ = value; }
    void addMark(const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& value) { marks_.push_back(value); }
    // Notes are plain strings, so each is stored as a copy of its own.
    const std::vector<std::string>& getNoteArray() const { return notes_; }
    void setNoteArray(const std::vector<std::string>& value) { notes_ = value; }
    void addNote(const std::string& value) { notes_.push_back(value); }
    ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& getStamp() { return stamp_; }
    const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& getStamp() const { return stamp_; }
    // Assigning the handle drops the old Stamp body and shares the argument's.
    void setStamp(const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& value) { stamp_ = value; }

    void outputXML(::Quillstone::Soa::Common::Xml::XmlStream& stream, const std::string& name) const;
    void parse(const ::Quillstone::Soa::Common::Xml::XMLNode& node);

private:
    std::string label_;
    bool isDraft_;
    std::int32_t weight_;
    Part mainPart_;
    // Written as repeated elements in order and read back by appending.
    std::vector<::Quillstone::Schemas::Soa::_2006_03::Base::Stamp> marks_;
    std::vector<std::string> notes_;
    ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp stamp_;
};

}  // namespace Quillstone::Schemas::Core::_2006_03::Sample

// Including code uses the Handle<SampleImpl> that the library exports, rather than instantiating
// its own.
extern template class QSCORESCHEMAS_EXPORT Quillstone::Soa::Common::Xml::Handle<Quillstone::Schemas::Core::_2006_03::Sample::SampleImpl>;

namespace Quillstone::Schemas::Core::_2006_03::Sample {

// A sample: a field of every kind.
class QSCORESCHEMAS_EXPORT Sample : public ::Quillstone::Soa::Common::Xml::Handle<SampleImpl> {
public:
    // Each Sample built this way gets a new body of its own, which its copies then share.
    Sample();
    Sample(const std::string& label, bool isDraft, std::int32_t weight, const Part& mainPart, const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& stamp);

    // Every accessor goes through object_, so a change made through one Sample shows in every copy
    // sharing the body.
    std::string& getLabel() { return object_->getLabel(); }
    const std::string& getLabel() const { return object_->getLabel(); }
    void setLabel(const std::string& value) { object_->setLabel(value); }
    bool getIsDraft() const { return object_->getIsDraft(); }
    void setIsDraft(bool value) { object_->setIsDraft(value); }
    std::int32_t getWeight() const { return object_->getWeight(); }
    void setWeight(std::int32_t value) { object_->setWeight(value); }
    Part& getMainPart() { return object_->getMainPart(); }
    const Part& getMainPart() const { return object_->getMainPart(); }
    void setMainPart(const Part& value) { object_->setMainPart(value); }
    const std::vector<::Quillstone::Schemas::Soa::_2006_03::Base::Stamp>& getMarkArray() const { return object_->getMarkArray(); }
    void setMarkArray(const std::vector<::Quillstone::Schemas::Soa::_2006_03::Base::Stamp>& value) { object_->setMarkArray(value); }
    void addMark(const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& value) { object_->addMark(value); }
    const std::vector<std::string>& getNoteArray() const { return object_->getNoteArray(); }
    void setNoteArray(const std::vector<std::string>& value) { object_->setNoteArray(value); }
    void addNote(const std::string& value) { object_->addNote(value); }
    ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& getStamp() { return object_->getStamp(); }
    const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& getStamp() const { return object_->getStamp(); }
    void setStamp(const ::Quillstone::Schemas::Soa::_2006_03::Base::Stamp& value) { object_->setStamp(value); }

    void outputXML(::Quillstone::Soa::Common::Xml::XmlStream& stream, const std::string& name) const { object_->outputXML(stream, name); }
    // Parsing fills the shared body, and marks and notes are appended to any already present.
    void parse(const ::Quillstone::Soa::Common::Xml::XMLNode& node) { object_->parse(node); }
};

}  // namespace Quillstone::Schemas::Core::_2006_03::Sample

#endif  // QUILLSTONE_SCHEMAS_CORE_2006_03_SAMPLE_SAMPLE_HPP
