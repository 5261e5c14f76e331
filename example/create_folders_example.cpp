// Builds a folder-creation request and writes it as XML, then reads a
// folder-creation response and prints what it holds.
//
//     create_folders_example RESPONSE.xml

#include <cstdio>
#include <iostream>
#include <string>

#include "base/ModelObject.hpp"
#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/CreateFolderInput.hpp"
#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "datamanagement_2006_03/CreateFoldersResponse.hpp"
#include "datamanagement_2006_03/NamespaceUri.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
using Quillstone::Soa::Common::Xml::XmlStream;

namespace {

// Builds a request for three folders under one container; two descriptions hold & and <, which the
// stream must escape, and the third is empty.
std::string writeRequest()
{
    base::ModelObject home;
    home.setUid("QHome0001");
    home.setType("Folder");

    dm::CreateFoldersInput request("holds", home);
    request.addFolder(dm::CreateFolderInput("reports", "Reports 2026", "Quarterly & yearly reports"));
    request.addFolder(dm::CreateFolderInput("drafts", "Drafts", "Work in progress <unreviewed>"));
    request.addFolder(dm::CreateFolderInput("archive", "Archive", ""));

    XmlStream stream;
    // The root name is qualified with the prefix the stream gives the data management namespace.
    request.outputXML(stream, stream.getNamespacePrefix(dm::kNamespaceUri) + ":CreateFoldersInput");
    return stream.str();
}

void printResponse(const std::string& path)
{
    // A DomException from reading the file reaches main, which prints it and returns 1.
    const XmlDocument document = XmlDocument::parseFile(path);
    dm::CreateFoldersResponse response;
    response.parse(document.root());

    std::cout << "Created folders:\n";
    for (const dm::CreateFoldersOutput& output : response.getOutputArray()) {
        const base::ModelObject& folder = output.getFolder();
        std::cout << "  " << output.getClientId() << ": uid " << folder.getUid();
        // The type is printed only when it was set.
        if (folder.isTypeSet()) {
            std::cout << ", type " << folder.getType();
        }
        std::cout << '\n';
        for (const base::Property& property : folder.getPropertieArray()) {
            std::cout << "    " << property.getName() << " = " << property.getUiValue() << '\n';
        }
    }

    const base::ServiceData& serviceData = response.getServiceData();
    std::cout << "Created objects:";
    for (const base::RefId& created : serviceData.getCreatedObjArray()) {
        std::cout << ' ' << created.getUid();
    }
    std::cout << "\nUpdated objects:";
    for (const base::RefId& updated : serviceData.getUpdatedObjArray()) {
        std::cout << ' ' << updated.getUid();
    }
    std::cout << "\nPartial errors:\n";
    // Each error stack may hold several values; one line is printed per value, led by the stack's
    // client id.
    for (const base::ErrorStack& error : serviceData.getPartialErrorArray()) {
        for (const base::ErrorValue& value : error.getErrorValueArray()) {
            std::cout << "  " << error.getClientId() << ": [" << value.getCode() << ", level " << value.getLevel()
                      << "] " << value.getMessage() << '\n';
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Exit codes: 2 for wrong usage, 1 for a DomException, 0 otherwise.
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " RESPONSE.xml\n";
        return 2;
    }
    try {
        // The request is printed before the response is read, so it shows even when reading fails.
        std::cout << "Request:\n" << writeRequest() << "\n\n";
        printResponse(argv[1]);
    } catch (const DomException& error) {
        std::cerr << "error: " << error.getMessage() << '\n';
        return 1;
    }
    return 0;
}
