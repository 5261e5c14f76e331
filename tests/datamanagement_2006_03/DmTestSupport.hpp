// Small helpers shared by the data management 2006-03 tests: write a value to
// text, read one from text, catch the reader's failure message, and spell the
// namespace declarations that the stream puts on start tags.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ModelObject.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/Mark.hpp"
#include "soacommon/MarkRecorder.hpp"
#include "soacommon/Monitor.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "tests/support/BodyAccess.hpp"

namespace dm_test {

using Quillstone::Schemas::Soa::_2006_03::Base::ModelObject;

inline const std::string kDm = "http://quillstone.example/Schemas/Core/2006-03/DataManagement";
inline const std::string kBase = "http://quillstone.example/Schemas/Soa/2006-03/Base";

// The declarations as they appear on a start tag: the data management
// namespace is the first one a document uses, the base namespace the second.
inline const std::string kNs1 = R"( xmlns:ns1=")" + kDm + R"(")";
inline const std::string kNs2 = R"( xmlns:ns2=")" + kBase + R"(")";

template <class Value>
std::string write(const Value& value, const std::string& name = "r")
{
    Quillstone::Soa::Common::Xml::XmlStream stream;
    value.outputXML(stream, name);
    return stream.str();
}

// Parses text into an existing value, so that tests can show what parse adds
// to what was already there.
template <class Value>
void parseInto(Value& value, const std::string& text)
{
    const auto document = Quillstone::Soa::Common::Xml::XmlDocument::parseString(text);
    value.parse(document.root());
}

template <class Value>
Value read(const std::string& text)
{
    Value value;
    parseInto(value, text);
    return value;
}

// The message of the DomException that action throws; a test failure if it
// throws none.
inline std::string failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        return error.getMessage();
    }
    ADD_FAILURE() << "no DomException";
    return "";
}

inline ModelObject object(const std::string& uid)
{
    ModelObject value;
    value.setUid(uid);
    return value;
}

// A ModelObject without properties as a child element of a data management
// element: prefixed by the parent, declaring the base namespace itself.
inline std::string objectElement(const std::string& name, const std::string& uid)
{
    return "<ns1:" + name + R"( uid=")" + uid + R"(")" + kNs2 + "></ns1:" + name + ">";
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

private:
    Quillstone::Soa::Internal::Common::MarkRecorder recorder_;
    Quillstone::Soa::Internal::Common::MonitorListener* previous_;
};

}  // namespace dm_test
