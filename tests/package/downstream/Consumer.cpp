// A consumer of the installed library: writes a folder-creation request to the
// file it is given and reads a folder-creation response, checking what it
// finds. Exits with 0 only when everything read is what was sent.
//
//     consumer REQUEST.xml

#include <fstream>
#include <iostream>
#include <string>

#include "base/ModelObject.hpp"
#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/CreateFolderInput.hpp"
#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "datamanagement_2006_03/CreateFoldersResponse.hpp"
#include "datamanagement_2006_03/NamespaceUri.hpp"
#include "runtime/Version.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"

// Built against an installed package, the consumer is told the version that
// the package itself gives (QS_FOUND_VERSION_*).
#if defined(QS_FOUND_VERSION_MAJOR)
static_assert(QSCORESCHEMAS_VERSION_MAJOR == QS_FOUND_VERSION_MAJOR &&
                  QSCORESCHEMAS_VERSION_MINOR == QS_FOUND_VERSION_MINOR &&
                  QSCORESCHEMAS_VERSION_PATCH == QS_FOUND_VERSION_PATCH,
              "runtime/Version.hpp names another version than the package");
#endif

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
using Quillstone::Soa::Common::Xml::XmlStream;

namespace {

// A fixed response with one output for "seeds", one created object and one partial error for
// "bulbs". The message attribute spells its quotes and ampersand as &quot; and &amp;, so
// readResponse can check that parsing turns them back into the literal characters.
const char* const kResponse = R"(<?xml version="1.0" encoding="UTF-8"?>
<dm:CreateFoldersResponse xmlns:dm="http://quillstone.example/Schemas/Core/2006-03/DataManagement"
                          xmlns:base="http://quillstone.example/Schemas/Soa/2006-03/Base">
  <dm:output clientId="seeds">
    <dm:folder uid="QzSeed01" type="Folder"/>
  </dm:output>
  <ServiceData>
    <base:createdObjs uid="QzSeed01"/>
    <base:partialErrors clientId="bulbs">
      <base:errorValues message="Name &quot;Bulbs&quot; &amp; more is taken" code="7301" level="3"/>
    </base:partialErrors>
  </ServiceData>
</dm:CreateFoldersResponse>
)";

// Each failed expect adds one here. main only turns the total into the exit status at the end, so
// every check still runs after one of them fails.
int failures = 0;

// Reports a failed check on stderr under its description and counts it. It never throws, so the
// caller goes on to its next check.
void expect(bool holds, const std::string& what)
{
    if (!holds) {
        std::cerr << "consumer: wrong: " << what << '\n';
        ++failures;
    }
}

// Builds a request on the parent "QzShed00" with two folders, the second with an empty
// description. It writes the request to path under a root element named with the prefix that the
// stream gives the data-management namespace. The final check shows that the < and > in the first
// description are written as &lt; and &gt;.
void writeRequest(const std::string& path)
{
    base::ModelObject shed;
    shed.setUid("QzShed00");
    dm::CreateFoldersInput request("holds", shed);
    request.addFolder(dm::CreateFolderInput("seeds", "Seeds", "Packets <sorted> by month"));
    request.addFolder(dm::CreateFolderInput("bulbs", "Bulbs", ""));

    XmlStream stream;
    request.outputXML(stream, stream.getNamespacePrefix(dm::kNamespaceUri) + ":CreateFoldersInput");
    // The temporary file stream is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary) << stream.str();
    expect(stream.str().find("Packets &lt;sorted&gt; by month") != std::string::npos, "escaped description");
}

void readResponse()
{
    // parse fills the response from the document's root element. A DomException raised here is not
    // caught in this function and reaches main.
    const XmlDocument document = XmlDocument::parseString(kResponse);
    dm::CreateFoldersResponse response;
    response.parse(document.root());

    expect(response.getOutputArray().size() == 1, "number of outputs");
    // Guards front() on an empty array, which is still reached after the size check above has
    // failed.
    if (!response.getOutputArray().empty()) {
        const dm::CreateFoldersOutput& output = response.getOutputArray().front();
        expect(output.getClientId() == "seeds", "client id");
        expect(output.getFolder().getUid() == "QzSeed01", "folder uid");
    }
    const base::ServiceData& serviceData = response.getServiceData();
    expect(serviceData.getCreatedObjArray().size() == 1, "created objects");
    expect(serviceData.getPartialErrorArray().size() == 1, "partial errors");
    if (!serviceData.getPartialErrorArray().empty()) {
        const base::ErrorStack& error = serviceData.getPartialErrorArray().front();
        // The message is compared with the unescaped text and the code as the number 7301, so this
        // check shows that entity decoding and number conversion both took place.
        expect(error.getErrorValueArray().size() == 1 &&
                   error.getErrorValueArray().front().getMessage() == "Name \"Bulbs\" & more is taken" &&
                   error.getErrorValueArray().front().getCode() == 7301,
               "error value");
    }
}

// The library's exceptions must be caught by type across the library's
// boundary, which needs their type information exported.
void readBadInput()
{
    // The text stops inside the start tag. Either parseString or parse must throw DomException,
    // and if neither does, expect(false) records a failure.
    try {
        dm::CreateFoldersResponse response;
        response.parse(XmlDocument::parseString("<dm:CreateFoldersResponse").root());
        expect(false, "a truncated response is refused");
    } catch (const DomException& error) {
        expect(!error.getMessage().empty(), "the refusal says why");
    }
}

}  // namespace

// Exit status is 2 for a wrong argument count, 1 when a DomException escapes or any check failed,
// and 0 otherwise. The three steps run in order, and a DomException from one of them skips the
// steps after it.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " REQUEST.xml\n";
        return 2;
    }
    try {
        writeRequest(argv[1]);
        readResponse();
        readBadInput();
    } catch (const DomException& error) {
        std::cerr << "consumer: " << error.getMessage() << '\n';
        return 1;
    }
    // The success line is printed only when no check failed.
    if (failures == 0) {
        std::cout << "consumer: request written, response read\n";
    }
    return failures == 0 ? 0 : 1;
}
