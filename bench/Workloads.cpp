/*
 * Builds the benchmark messages from pseudo-random values and writes them as the library's XML.
 * Source wraps one mt19937, and each builder makes its own Source with a fixed seed, so every
 * value depends only on the seed and the order of draws. The text forms are made by the write
 * overloads and kept in function-local statics, built on first call.
 */
#include "Workloads.hpp"

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "GsoapPeer.hpp"
#include "base/ModelObject.hpp"
#include "base/Property.hpp"
#include "base/PropertyValue.hpp"
#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/CreateFolderInput.hpp"
#include "datamanagement_2006_03/CreateFoldersOutput.hpp"
#include "datamanagement_2006_03/NamespaceUri.hpp"
#include "soacommon/XmlStream.hpp"

namespace qs_bench {
namespace Workloads {

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Xml::XmlStream;

// Draws from the raw engine only: the standard distributions may differ
// between library versions, the engine's sequence may not.
class Source {
public:
    explicit Source(std::uint32_t seed) : engine_(seed) {}

    // bound must not be zero; below(64) keeps the low six bits of the raw 32-bit output.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(engine_() % bound); }

    // The lowest bit of one draw.
    bool coin() { return (engine_() & 1u) != 0; }

    // Server object ids look like 14 characters of a base-64 alphabet.
    std::string uid()
    {
        // Exactly 64 characters, so below(64) can pick each of them.
        static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
        std::string text(14, ' ');
        for (char& c : text) {
            c = alphabet[below(64)];
        }
        return text;
    }

    // Words of user text; now and then a character that must be escaped.
    std::string phrase(std::size_t minWords, std::size_t maxWords)
    {
        // Some words hold &, <, > or quotes, so the written text has to escape them.
        static constexpr std::array<const char*, 16> words = {
            "Quarterly", "report", "design", "review", "bracket", "assembly", "R&D", "release",
            "draft",     "<final>", "sketch", "housing", "motor",  "cover",    "test", "\"v2\""};
        // phrase(1, 5) gives 1 + below(5), from one to five words.
        const std::size_t count = minWords + below(maxWords - minWords + 1);
        std::string text;
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 0) {
                text += ' ';
            }
            text += words[below(words.size())];
        }
        return text;
    }

    std::string date()
    {
        char text[32];
        // Years 2010 to 2024, and days only 1 to 28, so every month gets a valid date; the %zu
        // conversions match below's size_t.
        std::snprintf(text, sizeof text, "20%02zu-%02zu-%02zuT%02zu:%02zu:%02zuZ", 10 + below(15), 1 + below(12),
                      1 + below(28), below(24), below(60), below(60));
        return text;
    }

private:
    // Every call draws from this engine, so reordering any draw changes all the values after it.
    std::mt19937 engine_;
};

constexpr std::array<const char*, 4> classNames = {"Folder", "Part", "PartRevision", "Document"};

base::ModelObject modelObject(Source& source)
{
    // The same drawn name is given for both class-name arguments.
    const char* className = classNames[source.below(classNames.size())];
    return base::ModelObject(source.uid(), source.uid(), className, className);
}

base::Property property(Source& source, std::size_t index)
{
    static constexpr std::array<const char*, 6> names = {"title",   "summary",   "keeper",
                                                        "madeOn", "changedOn", "kind"};
    std::string text;
    // The index picks both the name and the kind of value: 2 (keeper) gets a uid, 3 and 4 dates, 5
    // a class name, 0 and 1 a phrase; index 8 is keeper again.
    switch (index % names.size()) {
    case 2: text = source.uid(); break;  // a reference: the value is the object's uid
    case 3:
    case 4: text = source.date(); break;
    case 5: text = classNames[source.below(classNames.size())]; break;
    default: text = source.phrase(1, 5); break;
    }
    // The coin sets the constructor's first argument; the text is also added as the one value, so
    // each property has a single value.
    base::Property property(source.coin(), names[index % names.size()], text);
    property.addValue(base::PropertyValue(false, text));
    return property;
}

std::string clientId(const char* kind, std::size_t index) { return kind + std::to_string(index); }

}  // namespace

dm::CreateFoldersResponse largeResponse()
{
    // Each workload has its own seed, so changing one does not move the values of the others.
    Source source(20060301u);
    base::ServiceData serviceData;
    for (std::size_t i = 0; i < largeDataObjects; ++i) {
        base::ModelObject object = modelObject(source);
        for (std::size_t p = 0; p < propertiesPerObject; ++p) {
            object.addPropertie(property(source, p));
        }
        serviceData.addDataObject(object);
    }
    dm::CreateFoldersResponse response(serviceData);
    for (std::size_t i = 0; i < largeOutputs; ++i) {
        // The outputs' objects are drawn after all the data objects, continuing the same sequence.
        response.addOutput(dm::CreateFoldersOutput(clientId("folder-", i), modelObject(source)));
    }
    return response;
}

dm::CreateFoldersInput smallRequest()
{
    Source source(20060302u);
    dm::CreateFoldersInput request("holds", modelObject(source));
    for (std::size_t i = 0; i < smallFolders; ++i) {
        request.addFolder(dm::CreateFolderInput(clientId("folder-", i), source.phrase(1, 3), source.phrase(2, 8)));
    }
    return request;
}

dm::CreateFoldersInput referenceHeavyRequest()
{
    std::string value;
    // The raw piece, unescaped: the writer does the escaping.
    for (std::size_t i = 0; i < referencePieceRepeats; ++i) {
        value += referencePiece;
    }
    Source source(20060303u);
    dm::CreateFoldersInput request("holds", modelObject(source));
    // The same long value goes into the client id, the name and the description.
    request.addFolder(dm::CreateFolderInput(value, value, value));
    return request;
}

std::string write(const dm::CreateFoldersResponse& response)
{
    XmlStream stream;
    // The stream gives the prefix for the data management namespace, so the root element is
    // written qualified.
    response.outputXML(stream, stream.getNamespacePrefix(dm::kNamespaceUri) + ":CreateFoldersResponse");
    return stream.str();
}

std::string write(const dm::CreateFoldersInput& request)
{
    XmlStream stream;
    request.outputXML(stream, stream.getNamespacePrefix(dm::kNamespaceUri) + ":CreateFoldersInput");
    return stream.str();
}

const std::string& largeResponseText()
{
    // A function-local static: the large response is built and written once, on the first call.
    static const std::string text = write(largeResponse());
    return text;
}

const std::string& smallRequestText()
{
    static const std::string text = write(smallRequest());
    return text;
}

// gSOAP's classes are filled by reading our form of the request: the values
// are the same, the text is gSOAP's own.
const std::string& referenceHeavyRequestText()
{
    // Our text is read into gSOAP's classes and written again, so the cached text is in gSOAP's
    // form.
    static const std::string text = GsoapMessage::readRequest(write(referenceHeavyRequest()))->write();
    return text;
}

}  // namespace Workloads
}  // namespace qs_bench
