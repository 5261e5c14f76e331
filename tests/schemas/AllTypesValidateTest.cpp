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

#include "soacommon/XmlStream.hpp"
#include "support/Adversarial.hpp"
#include "support/TypeCatalog.hpp"

namespace {

namespace fs = std::filesystem;
using Quillstone::Soa::Common::Xml::XmlStream;
using qs_test::catalog::AnyValue;
using qs_test::catalog::CatalogEntry;
using qs_test::catalog::CyclingValueSource;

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

std::string write(const AnyValue& value, const CatalogEntry& entry)
{
    XmlStream stream;
    value.outputXML(stream, stream.getNamespacePrefix(entry.namespaceUri) + ":" + entry.typeName);
    return stream.str();
}

TEST(AllTypes, WrittenDocumentsValidateAgainstTheirSchemas)
{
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
            const fs::path file = directory / (entry.typeName + "-" + std::to_string(counter++) + ".xml");
            std::ofstream(file, std::ios::binary) << write(*value, entry);
            filesBySchema[entry.schemaPath].push_back(file.string());
        }
    }
    ASSERT_FALSE(filesBySchema.empty());

    for (const auto& [schema, files] : filesBySchema) {
        std::string command = "xmllint --noout --schema '" + std::string(QS_SOURCE_DIR) + "/" + schema + "'";
        for (const std::string& file : files) {
            command += " '" + file + "'";
        }
        const CommandResult result = run(command);
        EXPECT_EQ(result.status, 0) << schema << ":\n" << result.output;
    }
    fs::remove_all(directory);
}

}  // namespace
