// What the hand-written tests of schema types share: write a value as one
// document, read one from text, catch the reader's failure message, and watch
// the monitor's marks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "soacommon/Mark.hpp"
#include "soacommon/MarkRecorder.hpp"
#include "soacommon/Monitor.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "support/DomFailure.hpp"

namespace qs_test {

// The namespace of the base types. Written by hand, not taken from the
// generated NamespaceUri header, so that a wrong targetNamespace in the base
// schema shows up.
inline const std::string kBaseUri = "http://quillstone.example/Schemas/Soa/2006-03/Base";

template <class Value>
std::string write(const Value& value, const std::string& name = "r")
{
    Quillstone::Soa::Common::Xml::XmlStream stream;
    value.outputXML(stream, name);
    return stream.str();
}

// The default namespace declaration that puts an element written under a bare
// name in the namespace of its type: "<r" + in(uri) + ...
inline std::string in(const std::string& uri)
{
    return R"( xmlns=")" + uri + R"(")";
}

inline Quillstone::Soa::Common::Xml::XmlDocument document(const std::string& text)
{
    return Quillstone::Soa::Common::Xml::XmlDocument::parseString(text);
}

// Parses text into an existing value, so that tests can show what parse adds
// to what was already there.
template <class Value>
void parseInto(Value& value, const std::string& text)
{
    const auto parsed = document(text);
    value.parse(parsed.root());
}

template <class Value>
Value read(const std::string& text)
{
    Value value;
    parseInto(value, text);
    return value;
}

// Records the monitor's marks while it lives.
class RecordedMarks {
public:
    RecordedMarks() : previous_(Quillstone::Soa::Internal::Common::Monitor::setListener(&recorder_)) {}
    ~RecordedMarks() { Quillstone::Soa::Internal::Common::Monitor::setListener(previous_); }
    RecordedMarks(const RecordedMarks&) = delete;
    RecordedMarks& operator=(const RecordedMarks&) = delete;

    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const auto& mark : recorder_.marks()) {
            result.push_back(mark.text());
        }
        return result;
    }

    // As (text, is start) pairs.
    std::vector<std::pair<std::string, bool>> marks() const
    {
        std::vector<std::pair<std::string, bool>> result;
        for (const auto& mark : recorder_.marks()) {
            result.emplace_back(mark.text(), mark.kind() == Quillstone::Soa::Internal::Common::Mark::Start);
        }
        return result;
    }

    // One start and one end of text, and nothing else.
    static std::vector<std::pair<std::string, bool>> pairOf(const std::string& text)
    {
        return {{text, true}, {text, false}};
    }

private:
    Quillstone::Soa::Internal::Common::MarkRecorder recorder_;
    Quillstone::Soa::Internal::Common::MonitorListener* previous_;
};

// Writing value, and reading back what it wrote, each mark the operation of
// the outermost type once, named mark ("Namespace::Type"): the nested values
// it holds write and read themselves without marks of their own.
template <class Value>
void expectMarkedAtRootOnly(const Value& value, const std::string& mark)
{
    std::string text;
    {
        RecordedMarks writing;
        text = write(value);
        EXPECT_EQ(writing.marks(), RecordedMarks::pairOf(mark + "::outputXML"));
    }
    RecordedMarks reading;
    read<Value>(text);
    EXPECT_EQ(reading.marks(), RecordedMarks::pairOf(mark + "::parse"));
}

}  // namespace qs_test
