// The value constructors take their arguments in field order, which is also
// the order in which the fields are written. Each case gives every argument a
// value of its own, so that two swapped fields show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filemanagement_reservation/filemanagement_2006_03/CommitDatasetFileInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileTicketInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetDatasetWriteTicketsInputData.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/TicketMap.hpp"
#include "filemanagement_reservation/reservation_2006_03/CheckoutInput.hpp"
#include "filemanagement_reservation/reservation_2006_03/ReservationHistory.hpp"
#include "filemanagement_reservation/reservation_2006_03/ReservationHistoryEvent.hpp"
#include "FileReservationTestSupport.hpp"

namespace {

namespace files = Quillstone::Schemas::Core::_2006_03::Filemanagement;
namespace reservation = Quillstone::Schemas::Core::_2006_03::Reservation;
using namespace fr_test;

// What one constructed value shows through its getters, how it is written,
// and what a default value shows after reading that text.
struct Constructed {
    // Names the case in the failure output, since all cases run in one test.
    std::string label;
    // Holds the fields of the constructed value as its getters return them, joined by bars.
    std::string fields;
    // Holds the XML text of the constructed value.
    std::string written;
    // Holds the fields of a default value after reading that written text.
    std::string readBack;
    // The read-back fields are compared against these as well.
    std::string expectedFields;
    // The exact text that write must produce for the case.
    std::string expectedWritten;
};

// Works for any type that can be written and read, given a function that shows the fields of that
// type.
template <class Value, class Fields>
Constructed constructed(const std::string& label, const Value& value, Fields fields, const std::string& expectedFields,
                        const std::string& expectedWritten)
{
    // Writes once, so the text that is compared is the same text that is read back.
    const std::string written = write(value);
    // Reads the written text into a new value of the same type. If the writer and reader disagree
    // about a field, readBack differs from fields.
    return {label, fields(value), written, fields(read<Value>(written)), expectedFields, expectedWritten};
}

// Serves both types that carry a createNewVersion flag and a dataset. It shows "true|set-1" for a
// value built with true and set-1.
template <class Value>
std::string newVersionAndDataset(const Value& value)
{
    return std::string(text(value.getCreateNewVersion())) + "|" + value.getDataset().getUid();
}

TEST(ValueConstructors, KeepEachArgumentInItsOwnFieldThroughWriteAndRead)
{
    // Each argument is distinct within its case. Where two arguments share a type, as the two
    // flags of a file description do, a swap would change both fields and the text.
    const std::vector<Constructed> cases = {
        constructed("DatasetFileInfo, replace but not text",
                    files::DatasetFileInfo("client-1", true, "ref-a", false, "part-a.txt"), fileInfoFields,
                    "client-1|true|ref-a|false|part-a.txt",
                    R"(<r xmlns=")" + kFiles + R"(" clientId="client-1" allowReplace="true")"
                        R"( namedReferencedName="ref-a" isText="false" fileName="part-a.txt"/>)"),
        // The value constructor keeps a true isText; only the default
        // constructor sets it to false.
        constructed("DatasetFileInfo, text but not replace",
                    files::DatasetFileInfo("client-2", false, "ref-b", true, "part-b.txt"), fileInfoFields,
                    "client-2|false|ref-b|true|part-b.txt",
                    R"(<r xmlns=")" + kFiles + R"(" clientId="client-2" allowReplace="false")"
                        R"( namedReferencedName="ref-b" isText="true" fileName="part-b.txt"/>)"),
        constructed("DatasetFileTicketInfo",
                    files::DatasetFileTicketInfo("ticket-1", files::DatasetFileInfo("client-3", true, "ref-c", true,
                                                                                    "part-c.txt")),
                    [](const files::DatasetFileTicketInfo& info) {
                        // Shows the ticket's text and then all five fields of its description, so
                        // a swap inside the nested value shows too.
                        return info.getTicket() + "|" + fileInfoFields(info.getDatasetFileInfo());
                    },
                    "ticket-1|client-3|true|ref-c|true|part-c.txt",
                    openRoot(kFiles, R"( ticket="ticket-1")") +
                        R"(<ns1:datasetFileInfo clientId="client-3" allowReplace="true" namedReferencedName="ref-c")"
                        R"( isText="true" fileName="part-c.txt"/></r>)"),
        constructed("CommitDatasetFileInfo", files::CommitDatasetFileInfo(true, object("set-1")),
                    newVersionAndDataset<files::CommitDatasetFileInfo>, "true|set-1",
                    openRoot(kFiles, R"( createNewVersion="true")") + objectElement("dataset", "set-1") + "</r>"),
        constructed("GetDatasetWriteTicketsInputData", files::GetDatasetWriteTicketsInputData(true, object("set-2")),
                    newVersionAndDataset<files::GetDatasetWriteTicketsInputData>, "true|set-2",
                    openRoot(kFiles, R"( createNewVersion="true")") + objectElement("dataset", "set-2") + "</r>"),
        // The value attribute comes first, the key element second.
        constructed("TicketMap", files::TicketMap("ticket-2", object("file-1")),
                    [](const files::TicketMap& entry) { return entry.getValue() + "|" + entry.getKey().getUid(); },
                    "ticket-2|file-1",
                    openRoot(kFiles, R"( value="ticket-2")") + objectElement("key", "file-1") + "</r>"),
        // Change id before comment here, but after it in the event.
        constructed("CheckoutInput", reservation::CheckoutInput("change-1", "first draft"),
                    [](const reservation::CheckoutInput& input) {
                        // Shows changeId then comment, the order of the constructor's arguments
                        // and of the written attributes.
                        return input.getChangeId() + "|" + input.getComment();
                    },
                    "change-1|first draft",
                    openRoot(kReservation, R"( changeId="change-1" comment="first draft")") + "</r>"),
        // The date and time is text that is kept as it stands.
        constructed("ReservationHistoryEvent",
                    reservation::ReservationHistoryEvent("alice", "Tuesday, 9.30", "check-out", "first draft",
                                                         "change-1"),
                    [](const reservation::ReservationHistoryEvent& event) {
                        // Shows all five event fields in constructor order, matching the written
                        // attribute order below.
                        return event.getUser() + "|" + event.getDateTime() + "|" + event.getActivity() + "|" +
                               event.getComment() + "|" + event.getChangeId();
                    },
                    "alice|Tuesday, 9.30|check-out|first draft|change-1",
                    R"(<r xmlns=")" + kReservation + R"(" user="alice" dateTime="Tuesday, 9.30" activity="check-out")"
                        R"( comment="first draft" changeId="change-1"/>)"),
        constructed("ReservationHistory", reservation::ReservationHistory(object("part-1")),
                    [](const reservation::ReservationHistory& history) { return history.getObject().getUid(); },
                    "part-1", openRoot(kReservation) + objectElement("object", "part-1") + "</r>"),
    };
    // Makes three checks per case, and a failure in one does not hide the others.
    for (const Constructed& c : cases) {
        EXPECT_EQ(c.fields, c.expectedFields) << c.label;
        EXPECT_EQ(c.written, c.expectedWritten) << c.label;
        // The read-back is held to the constructor's fields, so write and read must agree on each
        // attribute and element name.
        EXPECT_EQ(c.readBack, c.expectedFields) << c.label;
    }
}

}  // namespace
