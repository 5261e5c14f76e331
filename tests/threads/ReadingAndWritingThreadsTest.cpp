// Reading and writing on several threads at once: each with its own values,
// streams and documents, several at once with one value or one parsed
// document that none of them changes, and readings in every encoding at once.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "base/ModelObject.hpp"
#include "base/Property.hpp"
#include "base/PropertyValue.hpp"
#include "base/ServiceData.hpp"
#include "datamanagement_2006_03/CreateFoldersOutput.hpp"
#include "datamanagement_2006_03/CreateFoldersResponse.hpp"
#include "datamanagement_2006_03/NamespaceUri.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "soacommon/XmlStream.hpp"
#include "support/ThreadsAtOnce.hpp"

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
using Quillstone::Soa::Common::Xml::XMLNode;
using Quillstone::Soa::Common::Xml::XmlStream;

constexpr int threadCount = 8;
constexpr int roundsPerThread = 20;

// A response whose texts depend on seed, some of them to be escaped.
dm::CreateFoldersResponse response(int seed)
{
    const std::string tag = std::to_string(seed);
    base::ServiceData data;
    for (int i = 0; i < 12; ++i) {
        base::ModelObject object("class-" + tag, "uid-" + tag + "-" + std::to_string(i), "Folder", "Folder");
        object.addPropertie(base::Property(i % 2 == 0, "title", "Drafts & notes <" + tag + ">"));
        object.addPropertie(base::Property(false, "kind", "Folder"));
        data.addDataObject(object);
    }
    dm::CreateFoldersResponse result(data);
    for (int i = 0; i < 6; ++i) {
        result.addOutput(dm::CreateFoldersOutput("client-" + std::to_string(i), base::ModelObject("c", "u" + tag, "Folder", "Folder")));
    }
    return result;
}

std::string write(const dm::CreateFoldersResponse& value)
{
    XmlStream stream;
    value.outputXML(stream, stream.getNamespacePrefix(dm::kNamespaceUri) + ":CreateFoldersResponse");
    return stream.str();
}

std::string readAndWriteAgain(const XMLNode& root)
{
    dm::CreateFoldersResponse value;
    value.parse(root);
    return write(value);
}

// Each thread builds, writes and reads its own values, and has one write
// refused half-way, all at the same time as the others.
TEST(ReadingAndWritingThreadsTest, EachThreadWithItsOwnValues)
{
    std::vector<std::string> expected;
    for (int thread = 0; thread < threadCount; ++thread) {
        expected.push_back(write(response(thread)));
    }
    const auto found = qs_test::onThreadsAtOnce(threadCount, [&](int thread, std::string& wrong) {
        for (int round = 0; round < roundsPerThread; ++round) {
            const std::string text = write(response(thread));
            if (text != expected[static_cast<std::size_t>(thread)]) {
                wrong += "written otherwise in round " + std::to_string(round) + "; ";
            }
            const XmlDocument document = XmlDocument::parseString(text);
            if (readAndWriteAgain(document.root()) != text) {
                wrong += "read back otherwise in round " + std::to_string(round) + "; ";
            }
            dm::CreateFoldersResponse refused = response(thread);
            refused.addOutput(dm::CreateFoldersOutput(std::string("bad\x01", 4), base::ModelObject()));
            XmlStream stream;
            try {
                refused.outputXML(stream, "CreateFoldersResponse");
                wrong += "a text XML cannot carry was written; ";
            } catch (const DomException&) {
                if (!stream.str().empty()) {
                    wrong += "a refused document left text behind; ";
                }
            }
        }
    });
    for (const std::string& wrong : found) {
        EXPECT_EQ(wrong, "");
    }
}

// Writing reads a value and changes nothing in it, not even its reference
// counts: threads may write one value at once, as long as none changes it or
// copies it.
TEST(ReadingAndWritingThreadsTest, ThreadsWriteOneValue)
{
    const dm::CreateFoldersResponse shared = response(7);
    const std::string expected = write(shared);
    const auto found = qs_test::onThreadsAtOnce(threadCount, [&](int, std::string& wrong) {
        for (int round = 0; round < roundsPerThread; ++round) {
            if (write(shared) != expected) {
                wrong += "written otherwise in round " + std::to_string(round) + "; ";
            }
        }
    });
    for (const std::string& wrong : found) {
        EXPECT_EQ(wrong, "");
    }
}

// A parsed document is read-only: threads may read values from it at once.
TEST(ReadingAndWritingThreadsTest, ThreadsReadOneDocument)
{
    const std::string text = write(response(3));
    const XmlDocument shared = XmlDocument::parseString(text);
    const auto found = qs_test::onThreadsAtOnce(threadCount, [&](int, std::string& wrong) {
        for (int round = 0; round < roundsPerThread; ++round) {
            if (readAndWriteAgain(shared.root()) != text) {
                wrong += "read otherwise in round " + std::to_string(round) + "; ";
            }
        }
    });
    for (const std::string& wrong : found) {
        EXPECT_EQ(wrong, "");
    }
}

// Readings share nothing: several at once, in every way a reading goes (each
// one-byte encoding from the library's constant tables, expat's own ones, a
// refusal), give what each gives alone.
TEST(ReadingAndWritingThreadsTest, ReadingsInEveryEncodingAtOnce)
{
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<p:folders xmlns:p=\"urn:p\" xmlns=\"urn:d\" id=\"7\">"
        "<item>one</item><p:item a=\"&lt;&#x4E2D;\"><![CDATA[<raw> & ]]>more</p:item></p:folders>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r a=\"\xA4\">caf\xE9</r>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x80</r>",
        "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><r>\xC1\xC2</r>",
        "<?xml version=\"1.0\" encoding=\"latin2\"?><r>\xB1</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xE9</r>",
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\x81</r>",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r/>",
        "<a><b></a>",
        "<p:a xmlns:p=\"urn:p\"><p:b c=\"1\"/><![CDATA[x\r\ny]]></p:a>",
    };
    const auto outcomeOf = [](const std::string& text) {
        try {
            const XmlDocument document = XmlDocument::parseString(text);
            return std::string(document.root().name) + " " + std::string(document.root().text);
        } catch (const DomException& error) {
            return error.getMessage();
        }
    };
    std::vector<std::string> alone;
    for (const std::string& text : documents) {
        alone.push_back(outcomeOf(text));
    }
    const auto found = qs_test::onThreadsAtOnce(threadCount, [&](int thread, std::string& wrong) {
        for (int round = 0; round < roundsPerThread; ++round) {
            // Each thread starts at a document of its own: all ways at once.
            for (std::size_t i = 0; i < std::size(documents); ++i) {
                const std::size_t at = (i + static_cast<std::size_t>(thread)) % std::size(documents);
                if (outcomeOf(documents[at]) != alone[at]) {
                    wrong += "document " + std::to_string(at) + " read otherwise in round " + std::to_string(round) +
                             "; ";
                }
            }
        }
    });
    for (const std::string& wrong : found) {
        EXPECT_EQ(wrong, "");
    }
}

}  // namespace
