// Reading: a child that a type does not declare stops the reading with its
// name, after what came before has been applied; attribute-only types ignore
// children but not an attribute that is no value of its type; read bodies are
// the ones the caller's values share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ServiceData.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/CommitDatasetFileInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/CommitDatasetFilesInput.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/DatasetFileTicketInfo.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/FileTicketsResponse.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetDatasetWriteTicketsInputData.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetDatasetWriteTicketsResponse.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/GetFileReadTicketsInput.hpp"
#include "filemanagement_reservation/filemanagement_2006_03/TicketMap.hpp"
#include "filemanagement_reservation/reservation_2006_03/CancelCheckoutInput.hpp"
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

// ---- What a value shows, as one line of text ----

std::string show(const files::DatasetFileInfo& info)
{
    // Shows the fields in attribute order through the shared helper, so a read that stops part way
    // shows its later fields as empty, as in "c-1|true|ref-a|false|".
    return fileInfoFields(info);
}

// Shows the fields in the same order as the event's attributes: user, dateTime, activity, comment,
// changeId.
std::string show(const reservation::ReservationHistoryEvent& event)
{
    // An empty field leaves nothing between its bars, so a default event shows as "||||".
    return event.getUser() + "|" + event.getDateTime() + "|" + event.getActivity() + "|" + event.getComment() + "|" +
           event.getChangeId();
}

// A list as its items' texts in brackets.
template <class Item, class Show>
std::string list(const std::vector<Item>& items, Show item)
{
    // Builds the bracketed list by appending to "[". An empty vector gives "[]".
    std::string result = "[";
    // Items appear in vector order, so a list read from XML shows the order of the elements it
    // came from.
    for (const Item& each : items) {
        // A size above 1 means some text already follows the "[", so only later items get a space:
        // a and b give "[a b]". If the first item shows as empty text, the size stays 1 and the
        // next item gets no space either.
        result += (result.size() > 1 ? " " : "") + item(each);
    }
    return result + "]";
}

// Shows a reference to a model object by its uid alone; the lists of objects below use it.
const auto uid = [](const ModelObject& value) { return value.getUid(); };

// The std::string wrap makes the first operand a string, so the + chain builds one string. Each
// ticket in the list shows its ticket text only, not the file description inside it.
std::string show(const files::CommitDatasetFileInfo& commit)
{
    return std::string(text(commit.getCreateNewVersion())) + "|" + commit.getDataset().getUid() + "|" +
           list(commit.getDatasetFileTicketInfoArray(),
                [](const files::DatasetFileTicketInfo& info) { return info.getTicket(); });
}

// Each listed file description shows only its client id, e.g. "true|set-1|[c-1]".
std::string show(const files::GetDatasetWriteTicketsInputData& input)
{
    return std::string(text(input.getCreateNewVersion())) + "|" + input.getDataset().getUid() + "|" +
           list(input.getDatasetFileInfoArray(), [](const files::DatasetFileInfo& info) { return info.getClientId(); });
}

// A ticket read without a datasetFileInfo child keeps the default description, whose client id is
// empty, e.g. "ticket-1|".
std::string show(const files::DatasetFileTicketInfo& info)
{
    return info.getTicket() + "|" + info.getDatasetFileInfo().getClientId();
}

// The value comes first and the key's uid second, so an entry whose value attribute was absent
// shows as "|file-1".
std::string show(const files::TicketMap& entry)
{
    return entry.getValue() + "|" + entry.getKey().getUid();
}

// Each entry appears as value|key, e.g. "[ticket-1|file-1]".
std::string show(const files::FileTicketsResponse& response)
{
    return list(response.getTicketArray(), [](const files::TicketMap& entry) { return show(entry); });
}

// Each commit entry appears in full as flag|dataset|[tickets], nested inside the outer brackets.
std::string show(const files::GetDatasetWriteTicketsResponse& response)
{
    return list(response.getCommitInfoArray(), [](const files::CommitDatasetFileInfo& c) { return show(c); });
}

// This is the same form as the write-ticket response, so a single entry shared by both shows
// alike.
std::string show(const files::CommitDatasetFilesInput& request)
{
    return list(request.getCommitInputArray(), [](const files::CommitDatasetFileInfo& c) { return show(c); });
}

// The files appear by uid, e.g. "[file-1]".
std::string show(const files::GetFileReadTicketsInput& request)
{
    return list(request.getFileArray(), uid);
}

// The objects appear by uid. No other content of the request is shown.
std::string show(const reservation::CancelCheckoutInput& request)
{
    return list(request.getObjectArray(), uid);
}

// The objects appear by uid, as for the cancel request.
std::string show(const reservation::GetReservationHistoryInput& request)
{
    return list(request.getObjectArray(), uid);
}

// The two attributes come before the object list, e.g. "change-1|first draft|[part-1]".
std::string show(const reservation::CheckoutInput& request)
{
    return request.getChangeId() + "|" + request.getComment() + "|" + list(request.getObjectArray(), uid);
}

// Shows a history as the object's uid, a colon, then only the users of its events, e.g.
// "part-1:[alice]".
std::string show(const reservation::ReservationHistory& history)
{
    return history.getObject().getUid() + ":" +
           list(history.getEventArray(), [](const reservation::ReservationHistoryEvent& e) { return e.getUser(); });
}

// Each history appears as uid:[users], so a history without events shows as "part-1:[]".
std::string show(const reservation::GetReservationHistoryResponse& response)
{
    return list(response.getHistorieArray(), [](const reservation::ReservationHistory& h) { return show(h); });
}

// ---- Failures ----

struct Failure {
    // Names the case in the failure output, because all cases run in one test.
    std::string label;
    // Holds what domFailure gave back for the read that was meant to fail.
    std::string message;
    // Holds what the value showed after the failed read: the part applied before the reading
    // stopped.
    std::string kept;
    // Holds the message the case expects. It is compared with message in the loop at the end of
    // the test.
    std::string expectedMessage;
    // Holds what the case expects the value to show after the failed read. It is compared with
    // kept.
    std::string expectedKept;
};

// Takes the value by copy, so each case reads into a value of its own. A TicketMap built with
// "ticket-old" shows that the read overwrote it before the read stopped.
template <class Value>
Failure failing(const std::string& label, Value value, const std::string& xml, const std::string& expectedMessage,
                const std::string& expectedKept)
{
    // Runs the read inside domFailure and keeps only the text it gives back. The value is shown
    // afterwards, after the read was cut short.
    const std::string message = domFailure([&] { parseInto(value, xml); });
    // Calls show after the read, so kept records the fields the read applied before it stopped.
    return {label, message, show(value), expectedMessage, expectedKept};
}

TEST(Reading, StopsAtTheFirstUndeclaredChildAndKeepsWhatCameBefore)
{
    // Declares prefix p for the file management namespace. The last case uses it, so the error
    // names the element with its prefix, as in "p:datasetFileInfos".
    const std::string fm = R"( xmlns:p=")" + kFiles + R"(")";
    // Every failing call runs its read while the vector is being built. The checks come after, in
    // the loop.
    const std::vector<Failure> cases = {
        // The file description belongs to a ticket, not to a commit entry.
        failing("datasetFileInfo in a commit entry", files::CommitDatasetFileInfo(),
                R"(<r createNewVersion="true"><dataset uid="set-1"/><datasetFileTicketInfos ticket="ticket-1"/>)"
                R"(<datasetFileInfo clientId="c-1"/><datasetFileTicketInfos ticket="ticket-2"/></r>)",
                "Unexpected node name: datasetFileInfo", "true|set-1|[ticket-1]"),
        failing("datasetFileInfos in a ticket", files::DatasetFileTicketInfo(),
                R"(<r ticket="ticket-1"><datasetFileInfos clientId="c-1"/></r>)",
                "Unexpected node name: datasetFileInfos", "ticket-1|"),
        failing("datasetFileInfo in write-ticket input data", files::GetDatasetWriteTicketsInputData(),
                R"(<r createNewVersion="true"><datasetFileInfos clientId="c-1"/><dataset uid="set-1"/>)"
                R"(<datasetFileInfo clientId="c-2"/></r>)",
                "Unexpected node name: datasetFileInfo", "true|set-1|[c-1]"),
        // The value of an entry is an attribute: an element of that name is
        // refused, after the value has been taken from the absent attribute.
        failing("value element in a ticket entry", files::TicketMap("ticket-old", object("file-old")),
                R"(<r><key uid="file-1"/><value>ticket-1</value></r>)", "Unexpected node name: value", "|file-1"),
        // A failing entry is not appended; the one before it is.
        failing("value element inside the second ticket entry", files::FileTicketsResponse(),
                R"(<r><tickets value="ticket-1"><key uid="file-1"/></tickets>)"
                R"(<tickets value="ticket-2"><key uid="file-2"/><value/></tickets><tickets value="ticket-3"/></r>)",
                "Unexpected node name: value", "[ticket-1|file-1]"),
        failing("files in the ticket response", files::FileTicketsResponse(),
                R"(<r><tickets value="ticket-1"/><files uid="file-1"/></r>)", "Unexpected node name: files",
                "[ticket-1|]"),
        failing("file in the read-ticket request", files::GetFileReadTicketsInput(),
                R"(<r><files uid="file-1"/><file uid="file-2"/></r>)", "Unexpected node name: file", "[file-1]"),
        // One type under two names: each container takes only its own.
        failing("commitInput in the write-ticket response", files::GetDatasetWriteTicketsResponse(),
                R"(<r><commitInfo createNewVersion="true"><dataset uid="set-1"/></commitInfo>)"
                R"(<commitInput createNewVersion="true"/></r>)",
                "Unexpected node name: commitInput", "[true|set-1|[]]"),
        failing("commitInfo in the commit request", files::CommitDatasetFilesInput(),
                R"(<r><commitInput createNewVersion="true"><dataset uid="set-1"/></commitInput>)"
                R"(<commitInfo createNewVersion="true"/></r>)",
                "Unexpected node name: commitInfo", "[true|set-1|[]]"),
        failing("inputs in the write-ticket response", files::GetDatasetWriteTicketsResponse(),
                R"(<r><commitInfo createNewVersion="false"><dataset uid="set-1"/></commitInfo><inputs/></r>)",
                "Unexpected node name: inputs", "[false|set-1|[]]"),
        failing("comment element in a cancel request", reservation::CancelCheckoutInput(),
                R"(<r><objects uid="part-1"/><comment>why</comment><objects uid="part-2"/></r>)",
                "Unexpected node name: comment", "[part-1]"),
        failing("changeId element in a check-out request", reservation::CheckoutInput(),
                R"(<r changeId="change-1" comment="first draft"><objects uid="part-1"/><changeId/></r>)",
                "Unexpected node name: changeId", "change-1|first draft|[part-1]"),
        failing("object in the history request", reservation::GetReservationHistoryInput(),
                R"(<r><objects uid="part-1"/><object uid="part-2"/></r>)", "Unexpected node name: object",
                "[part-1]"),
        // Events belong to a history, not to the response.
        failing("events directly in the history response", reservation::GetReservationHistoryResponse(),
                R"(<r><histories><object uid="part-1"/><events user="alice"/></histories><events user="bob"/></r>)",
                "Unexpected node name: events", "[part-1:[alice]]"),
        failing("histories inside the second history", reservation::GetReservationHistoryResponse(),
                R"(<r><histories><object uid="part-1"/></histories>)"
                R"(<histories><object uid="part-2"/><histories/></histories></r>)",
                "Unexpected node name: histories", "[part-1:[]]"),
        failing("objects in a history", reservation::ReservationHistory(),
                R"(<r><object uid="part-1"/><events user="alice"/><objects uid="part-2"/></r>)",
                "Unexpected node name: objects", "part-1:[alice]"),
        // A flag that is no boolean is refused even where children are not
        // looked at; the fields read before it stay, the later ones are not read.
        failing("a file description whose flag is no boolean", files::DatasetFileInfo(),
                R"(<r clientId="c-1" allowReplace="true" namedReferencedName="ref-a" isText="maybe")"
                R"( fileName="never.txt"/>)",
                R"(Attribute "isText" of element "r": Not a boolean: "maybe")", "c-1|true|ref-a|false|"),
        failing("a listed file description whose flag is no boolean", files::GetDatasetWriteTicketsInputData(),
                R"(<r createNewVersion="true"><dataset uid="set-1"/><datasetFileInfos clientId="c-1"/>)"
                R"(<p:datasetFileInfos)" + fm + R"( clientId="c-2" allowReplace="yes"/></r>)",
                R"(Attribute "allowReplace" of element "p:datasetFileInfos": Not a boolean: "yes")",
                "true|set-1|[c-1]"),
    };
    // Uses EXPECT rather than ASSERT, so every case is checked even after one fails. The label
    // tells the failing cases apart.
    for (const Failure& c : cases) {
        EXPECT_EQ(c.message, c.expectedMessage) << c.label;
        EXPECT_EQ(c.kept, c.expectedKept) << c.label;
    }
}

// Child elements named like the attributes do not replace the attribute values. Nor does a child
// whose text is no boolean cause a failure.
TEST(Reading, AttributeOnlyTypesIgnoreTheirChildren)
{
    // Here the clientId child says c-2 and the isText child says no, yet the attributes c-1 and
    // true are the ones shown.
    const auto info = read<files::DatasetFileInfo>(
        R"(<r clientId="c-1" allowReplace="true" namedReferencedName="ref-a" isText="true" fileName="one.txt">)"
        R"(<clientId>c-2</clientId><datasetFileInfo clientId="c-3"/><isText>no</isText></r>)");
    EXPECT_EQ(show(info), "c-1|true|ref-a|true|one.txt");

    // The event ignores its child elements, including an events child and a user child named like
    // its own attribute, so the user stays alice.
    const auto event = read<reservation::ReservationHistoryEvent>(
        R"(<r user="alice" dateTime="day 1" activity="check-out" comment="first draft" changeId="change-1">)"
        R"(<events user="bob"/><user>carol</user></r>)");
    EXPECT_EQ(show(event), "alice|day 1|check-out|first draft|change-1");
}

// ---- Shared bodies ----

TEST(SharedBodies, ATicketBuiltFromTheCallersFileDescriptionReadsIntoIt)
{
    // The description is built first, so the ticket can be given the caller's own value.
    files::DatasetFileInfo mine("c-1", false, "ref-a", false, "one.txt");
    files::DatasetFileTicketInfo ticket("ticket-1", mine);
    // The ticket holds the caller's description body, not a copy of it.
    EXPECT_TRUE(sameBody(ticket.getDatasetFileInfo(), mine));
    // The rename goes through the caller's variable only, and the ticket sees it, which shows the
    // sharing.
    mine.setFileName("renamed.txt");
    EXPECT_EQ(ticket.getDatasetFileInfo().getFileName(), "renamed.txt");

    // Reading the ticket fills the shared description in place, so the caller's variable takes on
    // the values that were read.
    parseInto(ticket, R"(<r ticket="ticket-2"><datasetFileInfo clientId="c-2" allowReplace="true")"
                      R"( namedReferencedName="ref-b" isText="true" fileName="two.txt"/></r>)");
    EXPECT_EQ(ticket.getTicket(), "ticket-2");
    EXPECT_EQ(show(mine), "c-2|true|ref-b|true|two.txt");
    // The ticket still shares the caller's body after the read, so the read did not put a new
    // description in its place.
    EXPECT_TRUE(sameBody(ticket.getDatasetFileInfo(), mine));
}

TEST(SharedBodies, ACommitEntryOfTheResponseAddedToTheCommitRequestIsOneBody)
{
    // The trailing ServiceData child is accepted by the response.
    const auto response = read<files::GetDatasetWriteTicketsResponse>(
        R"(<r><commitInfo createNewVersion="false"><dataset uid="set-1"/>)"
        R"(<datasetFileTicketInfos ticket="ticket-1"><datasetFileInfo clientId="c-1"/></datasetFileTicketInfos>)"
        R"(</commitInfo><ServiceData/></r>)");
    // ASSERT stops the test here, so the index 0 used below is only reached when one entry exists.
    ASSERT_EQ(response.getCommitInfoArray().size(), 1u);
    files::CommitDatasetFilesInput request;
    // Adds the response's entry itself to the request, so both lists hold one body.
    request.addCommitInput(response.getCommitInfoArray()[0]);
    EXPECT_TRUE(sameBody(request.getCommitInputArray()[0], response.getCommitInfoArray()[0]));

    // Taking the entry by value still gives a handle on that one body. Its changes reach both the
    // request and the response.
    files::CommitDatasetFileInfo entry = request.getCommitInputArray()[0];
    // The flag flips from false to true, and both views show true.
    entry.setCreateNewVersion(true);
    // Adds a ticket with a default description. A second ticket then appears in both views, giving
    // "[ticket-1 ticket-2]".
    entry.addDatasetFileTicketInfo(files::DatasetFileTicketInfo("ticket-2", files::DatasetFileInfo()));
    EXPECT_EQ(show(response), "[true|set-1|[ticket-1 ticket-2]]");
    EXPECT_EQ(show(request), "[true|set-1|[ticket-1 ticket-2]]");
}

}  // namespace
