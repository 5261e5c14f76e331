// What the generated classes write validates against the project's own
// schemas, checked by an independent validator (xmllint).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamanagement_2006_03/CreateFoldersOutput.hpp"
#include "datamanagement_2006_03/CreateFoldersResponse.hpp"
#include "soacommon/XmlStream.hpp"
#include "support/Adversarial.hpp"
#include "support/SchemaTesting.hpp"
#include "support/TypeCatalog.hpp"

namespace {

namespace fs = std::filesystem;
using Quillstone::Soa::Common::Xml::XmlStream;
using qs_test::catalog::AnyValue;
using qs_test::catalog::CatalogEntry;
using qs_test::catalog::CyclingValueSource;
using qs_test::catalog::writeDocument;

struct CommandResult {
    int status;
    std::string output;
};

CommandResult run(const std::string& command)
{
    CommandResult result{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        result.output += buffer.data();
    }
    result.status = pclose(pipe);
    return result;
}

std::string quotedForShell(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The build names xmllint, a program of the build machine, only where the
// test program runs there: a Windows one runs under wine and cannot start it;
// the Linux builds validate the same documents.
#ifdef QS_XMLLINT
constexpr bool kXmllintReachable = true;
const std::string kXmllint = quotedForShell(QS_XMLLINT);
#else
constexpr bool kXmllintReachable = false;
const std::string kXmllint;
#endif
constexpr const char* kXmllintOutOfReach = "xmllint, a tool of the build machine, cannot be started from a Windows "
                                          "test program; the Linux builds run this test";

TEST(AllTypes, WrittenDocumentsValidateAgainstTheirSchemas)
{
    if (!kXmllintReachable) {
        GTEST_SKIP() << kXmllintOutOfReach;
    }
    const fs::path directory = fs::temp_directory_path() / ("qs-validate-" + std::to_string(::getpid()));
    fs::create_directories(directory);

    std::map<std::string, std::vector<std::string>> filesBySchema;
    int counter = 0;
    for (const CatalogEntry& entry : qs_test::catalog::allTypes()) {
        CyclingValueSource plain({"alpha", "beta"});
        CyclingValueSource adversarial(qs_test::adversarialStrings());
        const std::unique_ptr<AnyValue> values[] = {entry.makeDefault(), entry.makeFilled(plain),
                                                    entry.makeFilled(adversarial)};
        for (const auto& value : values) {
            for (const bool prefixed : {true, false}) {
                const fs::path file = directory / (entry.typeName + "-" + std::to_string(counter++) + ".xml");
                std::ofstream(file, std::ios::binary) << writeDocument(*value, entry, prefixed);
                filesBySchema[entry.schemaPath].push_back(file.string());
            }
        }
    }
    ASSERT_FALSE(filesBySchema.empty());

    for (const auto& [schema, files] : filesBySchema) {
        std::string command = kXmllint + " --noout --schema " + quotedForShell(std::string(QS_SOURCE_DIR) + "/" + schema);
        for (const std::string& file : files) {
            command += " " + quotedForShell(file);
        }
        const CommandResult result = run(command);
        EXPECT_EQ(result.status, 0) << schema << ":\n" << result.output;
    }
    fs::remove_all(directory);
}

// An independent reader resolves every element of a response to the
// namespace it belongs to: the bare root and the bare ServiceData, each in its
// own, and the prefixed children between them.
TEST(AllTypes, BareElementsAreReadInTheirNamespacesByAnIndependentParser)
{
    if (!kXmllintReachable) {
        GTEST_SKIP() << kXmllintOutOfReach;
    }
    const std::string dm = "http://quillstone.example/Schemas/Core/2006-03/DataManagement";
    namespace dm2006 = Quillstone::Schemas::Core::_2006_03::Datamanagement;
    dm2006::CreateFoldersResponse response;
    response.addOutput(dm2006::CreateFoldersOutput());
    XmlStream stream;
    response.outputXML(stream, "CreateFoldersResponse");

    const fs::path file = fs::temp_directory_path() / ("qs-namespaces-" + std::to_string(::getpid()) + ".xml");
    std::ofstream(file, std::ios::binary) << stream.str();
    const std::string xpath =
        "concat(namespace-uri(/*), ' ', namespace-uri(/*/*[1]), ' ', namespace-uri(/*/*[1]/*[1]), ' ', "
        "namespace-uri(/*/*[2]), ' ', local-name(/*/*[2]))";
    const CommandResult result = run(kXmllint + " --xpath " + quotedForShell(xpath) + " " + quotedForShell(file.string()));
    fs::remove(file);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, dm + " " + dm + " " + dm + " " + qs_test::kBaseUri + " ServiceData\n") << stream.str();
}

}  // namespace
