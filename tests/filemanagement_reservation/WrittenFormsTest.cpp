// The exact text each type writes: defaults first, then whole messages, in
// which every element name of both services appears once at least.

#include <gtest/gtest.h>

#include <string>

#include "base/ServiceData.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/CommitDatasetFileInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/CommitDatasetFilesInput.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileTicketInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/FileTicketsResponse.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetDatasetWriteTicketsInput.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetDatasetWriteTicketsInputData.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetDatasetWriteTicketsResponse.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetFileReadTicketsInput.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/TicketMap.hpp"
#include "filemanagement_reservation/reservation_2006_03/CancelCheckoutInput.hpp"
#include "filemanagement_reservation/reservation_2006_03/CheckinInput.hpp"
#include "filemanagement_reservation/reservation_2006_03/CheckoutInput.hpp"
#include "filemanagement_reservation/reservation_2006_03/GetReservationHistoryInput.hpp"
#include "filemanagement_reservation/reservation_2006_03/GetReservationHistoryResponse.hpp"
#include "filemanagement_reservation/reservation_2006_03/ReservationHistory.hpp"
#include "filemanagement_reservation/reservation_2006_03/ReservationHistoryEvent.hpp"
#include "FileReservationTestSupport.hpp"

namespace {

namespace files = Quillstone::Schemas::Core::_2006_03::Filemanagement;
namespace reservation = Quillstone::Schemas::Core::_2006_03::Reservation;
using namespace fr_test;

// These are the attributes of a default file description, in written order: every string is empty
// and both flags are false.
const std::string kDefaultFileInfoAttributes =
    R"( clientId="" allowReplace="false" namedReferencedName="" isText="false" fileName="")";

// Writes a file description element with the ns1 prefix. Only the element name, client id and file
// name vary; the other three attributes match what fileInfo builds.
std::string fileInfoElement(const std::string& name, const std::string& clientId, const std::string& fileName)
{
    // The values allowReplace="true", ref-a and isText="false" are fixed here and must stay equal
    // to those that fileInfo passes.
    return "<ns1:" + name + R"( clientId=")" + clientId + R"(" allowReplace="true" namedReferencedName="ref-a")" +
           R"( isText="false" fileName=")" + fileName + R"("/>)";
}

// Builds the value that fileInfoElement writes, with allowReplace true, "ref-a" and isText false,
// so the expected text can be built from the same two arguments.
files::DatasetFileInfo fileInfo(const std::string& clientId, const std::string& fileName)
{
    return files::DatasetFileInfo(clientId, true, "ref-a", false, fileName);
}

// Checks that every type is written with all its attributes, even when their values are empty, and
// with its single object or description child when the value is default.
TEST(WrittenDefaults, EveryTypeWritesAllItsAttributesAndItsSingleChildren)
{
    // The root element is always r, so every form that is not empty closes with this tag.
    const std::string closeTag = "</r>";
    // Each entry gives a label, the written text and the expected text. The helper compares each
    // pair.
    qs_test::expectWrittenForms({
        // Attribute-only: one empty element; no prefix is asked for, so no
        // prefix is declared. Neither flag is left undefined.
        {"DatasetFileInfo", write(files::DatasetFileInfo()),
         R"(<r xmlns=")" + kFiles + R"(")" + kDefaultFileInfoAttributes + "/>"},
        {"ReservationHistoryEvent", write(reservation::ReservationHistoryEvent()),
         R"(<r xmlns=")" + kReservation + R"(" user="" dateTime="" activity="" comment="" changeId=""/>)"},
        {"DatasetFileTicketInfo", write(files::DatasetFileTicketInfo()),
         openRoot(kFiles, R"( ticket="")") + "<ns1:datasetFileInfo" + kDefaultFileInfoAttributes + "/>" + closeTag},
        {"CommitDatasetFileInfo", write(files::CommitDatasetFileInfo()),
         openRoot(kFiles, R"( createNewVersion="false")") + objectElement("dataset", "") + closeTag},
        {"GetDatasetWriteTicketsInputData", write(files::GetDatasetWriteTicketsInputData()),
         openRoot(kFiles, R"( createNewVersion="false")") + objectElement("dataset", "") + closeTag},
        {"TicketMap", write(files::TicketMap()),
         openRoot(kFiles, R"( value="")") + objectElement("key", "") + closeTag},
        {"CheckoutInput", write(reservation::CheckoutInput()),
         openRoot(kReservation, R"( changeId="" comment="")") + closeTag},
        {"ReservationHistory", write(reservation::ReservationHistory()),
         openRoot(kReservation) + objectElement("object", "") + closeTag},
        // Responses: nothing but the bare ServiceData.
        {"GetDatasetWriteTicketsResponse", write(files::GetDatasetWriteTicketsResponse()),
         openRoot(kFiles) + serviceDataElement() + closeTag},
        {"FileTicketsResponse", write(files::FileTicketsResponse()), openRoot(kFiles) + serviceDataElement() + closeTag},
        {"GetReservationHistoryResponse", write(reservation::GetReservationHistoryResponse()),
         openRoot(kReservation) + serviceDataElement() + closeTag},
        // Lists only: a start and a close tag, never the empty-element form.
        {"GetDatasetWriteTicketsInput", write(files::GetDatasetWriteTicketsInput()), openRoot(kFiles) + closeTag},
        {"CommitDatasetFilesInput", write(files::CommitDatasetFilesInput()), openRoot(kFiles) + closeTag},
        {"GetFileReadTicketsInput", write(files::GetFileReadTicketsInput()), openRoot(kFiles) + closeTag},
        {"CheckinInput", write(reservation::CheckinInput()), openRoot(kReservation) + closeTag},
        {"CancelCheckoutInput", write(reservation::CancelCheckoutInput()), openRoot(kReservation) + closeTag},
        {"GetReservationHistoryInput", write(reservation::GetReservationHistoryInput()),
         openRoot(kReservation) + closeTag},
    });
}

TEST(WriteTickets, RequestNamesItsInputsDatasetsAndFiles)
{
    // The first input gets two descriptions. The second input gets none, so the element with no
    // descriptions is checked too.
    files::GetDatasetWriteTicketsInputData first(true, object("set-1"));
    first.addDatasetFileInfo(fileInfo("c-1", "one.txt"));
    first.addDatasetFileInfo(fileInfo("c-2", "two.txt"));
    files::GetDatasetWriteTicketsInput request;
    request.addInput(first);
    request.addInput(files::GetDatasetWriteTicketsInputData(false, object("set-2")));

    // Each input is written as an inputs element. Inside it the dataset comes before the
    // descriptions, which are named datasetFileInfos in the plural here.
    EXPECT_EQ(write(request), openRoot(kFiles) + R"(<ns1:inputs createNewVersion="true">)" +
                                  objectElement("dataset", "set-1") +
                                  fileInfoElement("datasetFileInfos", "c-1", "one.txt") +
                                  fileInfoElement("datasetFileInfos", "c-2", "two.txt") +
                                  R"(</ns1:inputs><ns1:inputs createNewVersion="false">)" +
                                  objectElement("dataset", "set-2") + "</ns1:inputs></r>");
}

TEST(WriteTickets, OneCommitEntryIsWrittenAsCommitInfoInTheResponseAndAsCommitInputInTheCommit)
{
    // The two tickets have distinct client ids and file names, so their order in the text can be
    // checked.
    files::CommitDatasetFileInfo commit(true, object("set-1"));
    commit.addDatasetFileTicketInfo(files::DatasetFileTicketInfo("ticket-1", fileInfo("c-1", "one.txt")));
    commit.addDatasetFileTicketInfo(files::DatasetFileTicketInfo("ticket-2", fileInfo("c-2", "two.txt")));
    files::GetDatasetWriteTicketsResponse response;
    response.addCommitInfo(commit);
    files::CommitDatasetFilesInput request;
    // The request is given the response's entry, not the local commit, so one body is written
    // under two names.
    request.addCommitInput(response.getCommitInfoArray()[0]);

    // The content starts after the element name, so commitInfo and commitInput can share it.
    // Inside a ticket the description element is datasetFileInfo in the singular.
    const std::string content = R"( createNewVersion="true">)" + objectElement("dataset", "set-1") +
                                R"(<ns1:datasetFileTicketInfos ticket="ticket-1">)" +
                                fileInfoElement("datasetFileInfo", "c-1", "one.txt") +
                                R"(</ns1:datasetFileTicketInfos><ns1:datasetFileTicketInfos ticket="ticket-2">)" +
                                fileInfoElement("datasetFileInfo", "c-2", "two.txt") +
                                "</ns1:datasetFileTicketInfos>";
    // Only the response ends with ServiceData, which follows its entries.
    EXPECT_EQ(write(response),
              openRoot(kFiles) + "<ns1:commitInfo" + content + "</ns1:commitInfo>" + serviceDataElement() + "</r>");
    // The request has no ServiceData. Apart from that it differs from the response only in the
    // element name.
    EXPECT_EQ(write(request), openRoot(kFiles) + "<ns1:commitInput" + content + "</ns1:commitInput></r>");
}

TEST(ReadTickets, RequestAndResponseNameTheirFilesAndTickets)
{
    // The request writes each file reference as a files element, in the order the files were
    // added.
    files::GetFileReadTicketsInput request;
    request.addFile(object("file-1"));
    request.addFile(object("file-2"));
    EXPECT_EQ(write(request),
              openRoot(kFiles) + objectElement("files", "file-1") + objectElement("files", "file-2") + "</r>");

    files::FileTicketsResponse response;
    response.addTicket(files::TicketMap("ticket-1", object("file-1")));
    response.addTicket(files::TicketMap("ticket-2", object("file-2")));
    // Each entry is written as a tickets element, with the value as an attribute and the key as a
    // child element. ServiceData comes after all entries.
    EXPECT_EQ(write(response), openRoot(kFiles) + R"(<ns1:tickets value="ticket-1">)" + objectElement("key", "file-1") +
                                   R"(</ns1:tickets><ns1:tickets value="ticket-2">)" +
                                   objectElement("key", "file-2") + "</ns1:tickets>" + serviceDataElement() + "</r>");
}

// Works for any request type that has addObject. It takes the request by copy, so a temporary can
// be passed in and filled.
template <class Request>
std::string withTwoObjects(Request request)
{
    // Adds two objects so that the text shows the order and shows that each object gets its own
    // element.
    request.addObject(object("part-1"));
    request.addObject(object("part-2"));
    return write(request);
}

TEST(ReservationRequests, NameEachObjectObjects)
{
    // Includes the closing tag, so the four expected forms differ only in their opening.
    const std::string objects = objectElement("objects", "part-1") + objectElement("objects", "part-2") + "</r>";
    qs_test::expectWrittenForms({
        {"CheckinInput", withTwoObjects(reservation::CheckinInput()), openRoot(kReservation) + objects},
        {"CheckoutInput", withTwoObjects(reservation::CheckoutInput("change-1", "first draft")),
         openRoot(kReservation, R"( changeId="change-1" comment="first draft")") + objects},
        {"CancelCheckoutInput", withTwoObjects(reservation::CancelCheckoutInput()), openRoot(kReservation) + objects},
        {"GetReservationHistoryInput", withTwoObjects(reservation::GetReservationHistoryInput()),
         openRoot(kReservation) + objects},
    });
}

TEST(ReservationHistory, ResponseWritesEachObjectBeforeItsEventsAndServiceDataLast)
{
    // Two events with a shared change id and an empty comment in the second check that empty
    // attributes are still written.
    reservation::ReservationHistory first(object("part-1"));
    first.addEvent(reservation::ReservationHistoryEvent("alice", "day 1", "check-out", "first draft", "change-1"));
    first.addEvent(reservation::ReservationHistoryEvent("bob", "day 2", "check-in", "", "change-1"));
    reservation::GetReservationHistoryResponse response;
    response.addHistorie(first);
    // A history with no events is written with only its object element.
    response.addHistorie(reservation::ReservationHistory(object("part-2")));

    // Within each history the object comes before its events. ServiceData follows the last
    // history.
    EXPECT_EQ(write(response),
              openRoot(kReservation) + "<ns1:histories>" + objectElement("object", "part-1") +
                  R"(<ns1:events user="alice" dateTime="day 1" activity="check-out" comment="first draft")"
                  R"( changeId="change-1"/><ns1:events user="bob" dateTime="day 2" activity="check-in" comment="")"
                  R"( changeId="change-1"/></ns1:histories><ns1:histories>)" +
                  objectElement("object", "part-2") + "</ns1:histories>" + serviceDataElement() + "</r>");
}

TEST(Marks, NameTheServiceOfTheOutermostTypeOnly)
{
    // One nested ticket entry gives the check something below the root.
    files::FileTicketsResponse tickets;
    tickets.addTicket(files::TicketMap("ticket-1", object("file-1")));
    // The expected name is the fully qualified name of the outermost type.
    expectMarkedAtRootOnly(tickets, "Quillstone::Schemas::Core::_2006_03::Filemanagement::FileTicketsResponse");

    reservation::GetReservationHistoryResponse histories;
    reservation::ReservationHistory history(object("part-1"));
    // A default event nested two levels down is the deepest value in this case.
    history.addEvent(reservation::ReservationHistoryEvent());
    histories.addHistorie(history);
    // This is the same check for the reservation service: the name is the outermost response
    // type's, not the history's or the event's.
    expectMarkedAtRootOnly(histories, "Quillstone::Schemas::Core::_2006_03::Reservation::GetReservationHistoryResponse");
}

}  // namespace
