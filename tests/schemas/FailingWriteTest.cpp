// Writing into a stream that fails part-way, or past a monitor listener that
// fails: the stream keeps exactly the documents completed before, none of the
// failed one, and the failure is reported.

#include <gtest/gtest.h>

#include <string>

#include "base/ModelObject.hpp"
#include "base/Property.hpp"
#include "datamanagement_2006_03/GetPropertiesInput.hpp"
#include "soacommon/Monitor.hpp"
#include "soacommon/MonitorListener.hpp"
#include "soacommon/XmlStream.hpp"
#include "support/FailedDocuments.hpp"
#include "support/SchemaTesting.hpp"

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Xml::XmlStream;
using Quillstone::Soa::Internal::Common::Monitor;
using Quillstone::Soa::Internal::Common::MonitorListener;

const std::string kName = "GetPropertiesInput";

// Elements, attributes, escaped text and a text list, which the body inserts
// into the stream itself.
dm::GetPropertiesInput request()
{
    dm::GetPropertiesInput input;
    base::ModelObject folder("class-1", "uid-1", "Folder", "Folder");
    folder.addPropertie(base::Property(true, "title", "Notes & drafts"));
    input.addObject(folder);
    input.addObject(base::ModelObject("class-2", "uid-2", "Part", "Part"));
    input.addAttribute("title");
    input.addAttribute("keeper <main>");
    return input;
}

TEST(FailingWriteTest, ABufferFailingAnywhereLeavesTheCompleteDocumentsOnly)
{
    const dm::GetPropertiesInput value = request();
    qs_test::expectFailedDocumentsTakenBack([&](XmlStream& stream) { value.outputXML(stream, kName); });
}

struct ListenerFailure {};

// Fails the start or the end mark of every operation.
class FailingListener : public MonitorListener {
public:
    explicit FailingListener(bool atStart) : atStart_(atStart) {}
    void onMarkStart(const std::string&) override
    {
        if (atStart_) {
            throw ListenerFailure();
        }
    }
    void onMarkEnd(const std::string&) override
    {
        if (!atStart_) {
            throw ListenerFailure();
        }
    }

private:
    bool atStart_;
};

// The end mark comes after the end tag: a listener failing there fails the
// write all the same, and the document it ends goes with it.
TEST(FailingWriteTest, AListenerThatThrowsFailsTheWholeDocument)
{
    const dm::GetPropertiesInput value = request();
    for (const bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "at the start mark" : "at the end mark");
        XmlStream stream;
        value.outputXML(stream, kName);
        const std::string before = stream.str();

        FailingListener listener(atStart);
        MonitorListener* const previous = Monitor::setListener(&listener);
        EXPECT_THROW(value.outputXML(stream, kName), ListenerFailure);
        Monitor::setListener(previous);

        EXPECT_EQ(stream.str(), before);
        EXPECT_TRUE(stream.good());
        EXPECT_TRUE(stream.isRootElement());
        value.outputXML(stream, kName);
        EXPECT_EQ(stream.str(), before + before);
    }
}

// With no listener the marks go nowhere, and the write is whole.
TEST(FailingWriteTest, WithoutAListenerTheMarksGoNowhere)
{
    MonitorListener* const previous = Monitor::setListener(nullptr);
    const std::string written = qs_test::write(request(), kName);
    Monitor::setListener(previous);
    qs_test::RecordedMarks marks;
    EXPECT_EQ(qs_test::write(request(), kName), written);
    EXPECT_EQ(marks.marks(),
              qs_test::RecordedMarks::pairOf("Quillstone::Schemas::Core::_2006_03::Datamanagement::GetPropertiesInput::outputXML"));
}

}  // namespace
