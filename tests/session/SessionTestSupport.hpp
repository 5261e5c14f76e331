// Small helpers shared by the session tests: write a value as one document,
// read one from text, catch the parse failure, and watch the monitor's marks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/Mark.hpp"
#include "soacommon/MarkRecorder.hpp"
#include "soacommon/Monitor.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"

namespace session_test {

// Written by hand, not taken from the generated NamespaceUri headers, so that
// a wrong targetNamespace in a schema shows up here.
inline const std::string kSession0603 = "http://quillstone.example/Schemas/Core/2006-03/Session";
inline const std::string kSession0701 = "http://quillstone.example/Schemas/Core/2007-01/Session";
inline const std::string kTypes0603 = "http://quillstone.example/Schemas/Internal/Core/2006-03/Types";
inline const std::string kInternalSession0705 = "http://quillstone.example/Schemas/Internal/Core/2007-05/Session";
inline const std::string kBase = "http://quillstone.example/Schemas/Soa/2006-03/Base";

// A default ModelObject or ServiceData child as it is written inside a
// document whose own namespace took ns1: the base namespace is declared anew
// on each child, since the previous declaration went out of scope.
inline std::string defaultModelObject(const std::string& name)
{
    return "<" + name + R"( uid="" xmlns:ns2=")" + kBase + R"("></)" + name + ">";
}
inline std::string defaultServiceData()
{
    return R"(<ServiceData xmlns:ns2=")" + kBase + R"("></ServiceData>)";
}

template <class Value>
std::string write(const Value& value, const std::string& name = "r")
{
    Quillstone::Soa::Common::Xml::XmlStream stream;
    value.outputXML(stream, name);
    return stream.str();
}

inline Quillstone::Soa::Common::Xml::XmlDocument document(const std::string& text)
{
    return Quillstone::Soa::Common::Xml::XmlDocument::parseString(text);
}

template <class Value>
Value read(const std::string& text)
{
    const auto parsed = document(text);
    Value value;
    value.parse(parsed.root());
    return value;
}

// The message of the DomException that action throws; a failure if none.
inline std::string parseFailure(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        return error.getMessage();
    }
    ADD_FAILURE() << "no DomException";
    return "";
}

// Records the monitor's marks while it lives, as (text, is start) pairs.
class RecordedMarks {
public:
    RecordedMarks() : previous_(Quillstone::Soa::Internal::Common::Monitor::setListener(&recorder_)) {}
    ~RecordedMarks() { Quillstone::Soa::Internal::Common::Monitor::setListener(previous_); }
    RecordedMarks(const RecordedMarks&) = delete;
    RecordedMarks& operator=(const RecordedMarks&) = delete;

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

}  // namespace session_test
