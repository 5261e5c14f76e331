/*
 * Builds benchmark documents from the small request with words of a local alphabet put into folder
 * names, written in UTF-8 or converted with iconv to a one-byte encoding and declared as such. At
 * registration each entry of rows is turned into its list of texts, and its benchmark reads them
 * in rotation. oneByteEncodingFailures builds the same texts, reads each back into a request and
 * compares its written form with that of the request it was made from.
 */
#include "OneByteEncodings.hpp"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Workloads.hpp"
#include "datamanagement_2006_03/CreateFolderInput.hpp"
#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"

namespace qs_bench {

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;

// An encoding and words (in UTF-8) that it can write.
struct Alphabet {
    // The name is passed to iconv_open and also written into the XML declaration, so the reader
    // must know it by this spelling.
    const char* encoding;
    // Each word must be writable in the encoding, or fromUtf8 throws when the request is
    // converted.
    std::array<const char*, 4> words;
};

const Alphabet western = {"windows-1252", {"Geh\u00e4use", "Pr\u00fcfstand", "\u00dcbersicht", "Se\u00f1al"}};
const Alphabet centralEuropean = {"ISO-8859-2", {"\u0141o\u017cysko", "P\u0159\u00edruba", "\u0160roub", "N\u00e1vrh"}};
const Alphabet cyrillic = {
    "KOI8-R",
    {"\u041a\u043e\u0440\u043f\u0443\u0441", "\u0411\u043e\u043b\u0442", "\u0427\u0435\u0440\u0442\u0451\u0436",
     "\u041e\u0442\u0447\u0451\u0442"}};

// The small request, whose first folders' names begin with the alphabet's
// words.
dm::CreateFoldersInput requestIn(const Alphabet& alphabet)
{
    // The request is rebuilt from its fixed seed on every call, so the UTF-8 text, the converted
    // text and the comparison in oneByteEncodingFailures all start from the same values.
    dm::CreateFoldersInput request = Workloads::smallRequest();
    std::vector<dm::CreateFolderInput> folders;
    for (const dm::CreateFolderInput& folder : request.getFolderArray()) {
        // folders.size() is the index of the current folder, since one is added per turn: folders
        // 0 to 3 get a word put before their name (folder 0 becomes words[0] + " " + its name),
        // and the rest keep their names.
        const std::string name =
            folders.size() < alphabet.words.size() ? alphabet.words[folders.size()] + (" " + folder.getName())
                                                   : folder.getName();
        folders.emplace_back(folder.getClientId(), name, folder.getDesc());
    }
    // Replaces the whole array; the client ids and descriptions are carried over unchanged.
    request.setFolderArray(folders);
    return request;
}

// Closes the converter when fromUtf8 returns or throws.
struct ConverterCloser {
    void operator()(void* converter) const { iconv_close(static_cast<iconv_t>(converter)); }
};

std::string fromUtf8(const std::string& text, const char* encoding)
{
    // iconv_open takes the target encoding first and the source second.
    const iconv_t opened = iconv_open(encoding, "UTF-8");
    if (opened == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("no converter from UTF-8 to ") + encoding);
    }
    const std::unique_ptr<void, ConverterCloser> converter(opened);
    // iconv moves a non-const pointer through its input, so it works on a copy.
    std::string in = text;
    // Each UTF-8 character of one to four bytes becomes one byte, so the output is never longer
    // than the input.
    std::string out(text.size(), '\0');  // a one-byte encoding needs no more
    char* inAt = in.data();
    std::size_t inLeft = in.size();
    char* outAt = out.data();
    std::size_t outLeft = out.size();
    // On failure in.size() - inLeft is the offset of the first byte left unconverted, given in the
    // message.
    if (iconv(opened, &inAt, &inLeft, &outAt, &outLeft) == static_cast<std::size_t>(-1)) {
        throw std::runtime_error(std::string("cannot write the text in ") + encoding + " from its byte " +
                                 std::to_string(in.size() - inLeft) + ": " + std::strerror(errno));
    }
    out.resize(out.size() - outLeft);
    return out;
}

std::string declared(const char* encoding, const std::string& text)
{
    // The declaration is what tells the reader which table decodes the bytes that follow.
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>" + text;
}

std::string inUtf8(const Alphabet& alphabet) { return declared("UTF-8", Workloads::write(requestIn(alphabet))); }

std::string inOwnEncoding(const Alphabet& alphabet)
{
    return declared(alphabet.encoding, fromUtf8(Workloads::write(requestIn(alphabet)), alphabet.encoding));
}

// The rows, each the documents it reads in turn.
struct Row {
    const char* name;
    std::string (*form)(const Alphabet&);
    std::vector<const Alphabet*> alphabets;
};

const Row rows[] = {
    {"encoding/utf-8", inUtf8, {&western}},
    {"encoding/windows-1252", inOwnEncoding, {&western}},
    {"encoding/utf-8-in-turn", inUtf8, {&western, &centralEuropean, &cyrillic}},
    {"encoding/one-byte-in-turn", inOwnEncoding, {&western, &centralEuropean, &cyrillic}},
};

// Parses one text per iteration, in turn; bytes are summed per text read, since the texts differ
// in size, while doc_bytes gives the first text's size only.
void readInTurn(benchmark::State& state, const std::vector<std::string>& texts)
{
    std::size_t next = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string& text = texts[next];
        benchmark::DoNotOptimize(XmlDocument::parseString(text));
        bytes += text.size();
        // Wraps to the first text after the last; with a single text, next stays 0.
        next = next + 1 == texts.size() ? 0 : next + 1;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["doc_bytes"] = static_cast<double>(texts.front().size());
}

}  // namespace

void registerOneByteEncodingBenchmarks()
{
    for (const Row& row : rows) {
        std::vector<std::string> texts;
        for (const Alphabet* alphabet : row.alphabets) {
            texts.push_back(row.form(*alphabet));
        }
        // The texts are built here, outside the timed loop, and moved into the lambda so that each
        // benchmark owns its documents.
        benchmark::RegisterBenchmark(row.name, [texts = std::move(texts)](benchmark::State& state) {
            readInTurn(state, texts);
        });
    }
}

// Failures from the reader (DomException) and from the conversion (runtime_error) are collected
// one per line rather than thrown, and written forms are compared rather than fields.
std::vector<std::string> oneByteEncodingFailures()
{
    std::vector<std::string> failures;
    for (const Row& row : rows) {
        for (const Alphabet* alphabet : row.alphabets) {
            const std::string where = std::string(row.name) + ", " + alphabet->encoding + " request: ";
            try {
                const XmlDocument document = XmlDocument::parseString(row.form(*alphabet));
                dm::CreateFoldersInput read;
                read.parse(document.root());
                if (Workloads::write(read) != Workloads::write(requestIn(*alphabet))) {
                    failures.push_back(where + "our reading does not give the request's values");
                }
            } catch (const DomException& error) {
                failures.push_back(where + error.getMessage());
            } catch (const std::exception& error) {
                failures.push_back(where + error.what());
            }
        }
    }
    return failures;
}

}  // namespace qs_bench
