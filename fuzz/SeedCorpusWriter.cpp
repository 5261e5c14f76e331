// Writes the fuzz targets' first inputs, made by the library itself, so that
// fuzzing starts from documents every generated type reads:
//
//     qs_fuzz_seed_writer <reading seeds folder> <writing seeds folder>
//
// For reading: every type, default and filled (with plain and with awkward
// strings), under its bare and its prefixed name; the same documents as
// UTF-16 and with a declaration; and one whose single child repeats, the
// shape that once made reading quadratic. For writing: the awkward strings
// themselves and a few of those documents, whose bytes become names, strings
// and choices.

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "soacommon/DomException.hpp"
#include "soacommon/XmlNameRules.hpp"
#include "support/Adversarial.hpp"
#include "support/TypeCatalog.hpp"

namespace {

namespace XmlNameRules = Quillstone::Soa::Common::Xml::XmlNameRules;
using qs_test::catalog::CatalogEntry;
using qs_test::catalog::CyclingValueSource;
using qs_test::catalog::writeDocument;

// Longer strings only make slower inputs, not other ones.
constexpr std::size_t longestSeedString = 64;
constexpr int repeatedChildren = 50;

void save(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::string> shortAdversarialStrings()
{
    std::vector<std::string> strings;
    for (std::string& text : qs_test::adversarialStrings()) {
        if (text.size() <= longestSeedString) {
            strings.push_back(std::move(text));
        }
    }
    return strings;
}

// UTF-8 text as UTF-16 with a byte order mark, little-endian.
std::string asUtf16(const std::string& text)
{
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < text.size();) {
        const XmlNameRules::DecodedCharacter decoded = XmlNameRules::decodeUtf8(text, i);
        if (decoded.length == 0) {
            throw std::runtime_error("cannot write as UTF-16: no UTF-8 character at byte " + std::to_string(i) +
                                     " of " + text);
        }
        const char32_t c = decoded.value;
        i += decoded.length;
        const auto unit = [&out](char32_t u) {
            out += static_cast<char>(u & 0xFF);
            out += static_cast<char>(u >> 8);
        };
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

// The document with its only container child repeated: each repeat is read
// again into the same value, whose property list grows by one.
std::string withRepeatedContainer(const std::string& document)
{
    const std::size_t start = document.find("<ns1:container");
    const std::size_t end = document.find("</ns1:container>", start);
    if (start == std::string::npos || end == std::string::npos) {
        throw std::runtime_error("no container child in " + document);
    }
    const std::size_t stop = end + std::string("</ns1:container>").size();
    std::string repeated = document.substr(0, start);
    for (int i = 0; i < repeatedChildren; ++i) {
        repeated.append(document, start, stop - start);
    }
    return repeated + document.substr(stop);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <reading seeds folder> <writing seeds folder>\n", argv[0]);
        return 2;
    }
    const std::string readingFolder = argv[1];
    const std::string writingFolder = argv[2];
    try {
        CyclingValueSource plain({"alpha", "beta", "gamma", "delta"});
        CyclingValueSource awkward(shortAdversarialStrings());
        for (const CatalogEntry& entry : qs_test::catalog::allTypes()) {
            const std::string base = readingFolder + "/" + entry.typeName;
            save(base + "-default.xml", writeDocument(*entry.makeDefault(), entry, false));
            const std::string filled = writeDocument(*entry.makeFilled(plain), entry, true);
            save(base + "-filled.xml", filled);
            save(base + "-awkward.xml", writeDocument(*entry.makeFilled(awkward), entry, false));
            save(base + "-declared.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + filled);
            save(base + "-utf16.xml", asUtf16(filled));
            if (entry.typeName == "CreateFoldersInput") {
                save(base + "-repeated-container.xml", withRepeatedContainer(filled));
                save(writingFolder + "/" + entry.typeName + ".xml", filled);
            }
        }
        int index = 0;
        for (const std::string& text : shortAdversarialStrings()) {
            save(writingFolder + "/string-" + std::to_string(index++), text);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "qs_fuzz_seed_writer: %s\n", error.what());
        return 1;
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        std::fprintf(stderr, "qs_fuzz_seed_writer: %s\n", error.getMessage().c_str());
        return 1;
    }
    return 0;
}
