// Reading and writing of two service messages, timed side by side in one run
// with the peers on the same bytes:
//   ours     this library: values to text (write), text to filled values
//            (read), text to the XMLNode tree alone (reader);
//   xsdcxx   CodeSynthesis XSD's cxx-tree classes of the same schemas, what a
//            user would pick instead: parse without validation, serialize;
//   gsoap    gSOAP's classes of the same schemas, the other common choice:
//            read from memory, write to memory;
//   pugixml  the fastest DOM library: parse, and save of the parsed document;
//   libxml2  the SAX2 push scan that the reader stood on before, fed in the
//            chunks it was fed, with nothing done in the callbacks;
//   expat    the same scan by expat, the parser under our reader: bare (no
//            namespace processing, nothing done in the callbacks), and with
//            its namespace processing (expat-ns).
// A third message, a request written by gSOAP whose long values are full of
// references, is read by ours and gSOAP and scanned by bare expat, whose scan
// is what any reader on expat costs at least.
// And one QsStrX conversion, with and without the program holding Xerces-C
// initialised.
// Every side's bytes per second count the bytes of our document, so that
// their ratios are ratios of time. Before timing, each side's result is
// checked by reading it back, so that a broken side cannot pass for a fast
// one.

#include <benchmark/benchmark.h>
#include <expat.h>
#include <libxml/parser.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "GsoapPeer.hpp"
#include "HostileInputs.hpp"
#include "OneByteEncodings.hpp"
#include "Workloads.hpp"
#include "datamanagement_2006_03/CreateFolderInput.hpp"
#include "datamanagement_2006_03/DataManagement.hxx"
#include "soacommon/DomException.hpp"
#include "soacommon/QsStrX.hpp"
#include "soacommon/XmlDocument.hpp"

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
using Quillstone::Soa::Common::Xml::QsStrX;
using Quillstone::Soa::Common::Xml::XmlDocument;
using qs_bench::GsoapMessage;
using qs_bench::AllocationCounter::PeakWindow;

constexpr char dmUri[] = "http://quillstone.example/Schemas/Core/2006-03/DataManagement";
constexpr char baseUri[] = "http://quillstone.example/Schemas/Soa/2006-03/Base";

// What differs between the two workloads.
struct LargeResponse {
    static constexpr const char* name = "large";
    using Ours = dm::CreateFoldersResponse;
    using Xsd = xsd_dm::CreateFoldersResponse;
    static const std::string& text() { return qs_bench::Workloads::largeResponseText(); }
    static std::unique_ptr<GsoapMessage> gsoapRead(const std::string& text) { return GsoapMessage::readResponse(text); }
    static std::unique_ptr<Xsd> xsdParse(xercesc::InputSource& in, xml_schema::flags flags)
    {
        return xsd_dm::CreateFoldersResponse_(in, flags);
    }
    static void xsdSerialize(std::ostream& out, const Xsd& value, const xml_schema::namespace_infomap& map,
                             xml_schema::flags flags)
    {
        xsd_dm::CreateFoldersResponse_(out, value, map, "UTF-8", flags);
    }
};

struct SmallRequest {
    static constexpr const char* name = "small";
    using Ours = dm::CreateFoldersInput;
    using Xsd = xsd_dm::CreateFoldersInput;
    static const std::string& text() { return qs_bench::Workloads::smallRequestText(); }
    static std::unique_ptr<GsoapMessage> gsoapRead(const std::string& text) { return GsoapMessage::readRequest(text); }
    static std::unique_ptr<Xsd> xsdParse(xercesc::InputSource& in, xml_schema::flags flags)
    {
        return xsd_dm::CreateFoldersInput_(in, flags);
    }
    static void xsdSerialize(std::ostream& out, const Xsd& value, const xml_schema::namespace_infomap& map,
                             xml_schema::flags flags)
    {
        xsd_dm::CreateFoldersInput_(out, value, map, "UTF-8", flags);
    }
};

// A request that a gSOAP client wrote, with three values of 125 KB full of
// references: read by ours and gSOAP, and scanned by expat.
struct ReferenceHeavyRequest {
    static constexpr const char* name = "references";
    using Ours = dm::CreateFoldersInput;
    static const std::string& text() { return qs_bench::Workloads::referenceHeavyRequestText(); }
    static std::unique_ptr<GsoapMessage> gsoapRead(const std::string& text) { return GsoapMessage::readRequest(text); }
};

// ---- ours

template <class W>
typename W::Ours ourRead(const std::string& text)
{
    const XmlDocument document = XmlDocument::parseString(text);
    typename W::Ours value;
    value.parse(document.root());
    return value;
}

// ---- CodeSynthesis XSD: Xerces is initialised once, in main.

const xml_schema::flags xsdReadFlags = xml_schema::flags::dont_validate | xml_schema::flags::dont_initialize;
// The same form as ours: no declaration, no indentation.
const xml_schema::flags xsdWriteFlags = xml_schema::flags::dont_initialize | xml_schema::flags::dont_pretty_print |
                                        xml_schema::flags::no_xml_declaration;

template <class W>
std::unique_ptr<typename W::Xsd> xsdRead(const std::string& text)
{
    xercesc::MemBufInputSource in(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "message");
    return W::xsdParse(in, xsdReadFlags);
}

const xml_schema::namespace_infomap& xsdPrefixes()
{
    static const xml_schema::namespace_infomap map = [] {
        xml_schema::namespace_infomap prefixes;
        prefixes["ns1"].name = dmUri;
        prefixes["ns2"].name = baseUri;
        return prefixes;
    }();
    return map;
}

template <class W>
std::string xsdWrite(const typename W::Xsd& value)
{
    std::ostringstream out;
    W::xsdSerialize(out, value, xsdPrefixes(), xsdWriteFlags);
    return out.str();
}

// ---- pugixml

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

bool pugiRead(pugi::xml_document& document, const std::string& text)
{
    return document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
}

std::string pugiWrite(const pugi::xml_document& document)
{
    StringWriter writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

// ---- libxml2

void noStartElement(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int,
                    const xmlChar**)
{
}
void noEndElement(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void noCharacters(void*, const xmlChar*, int) {}
void noError(void*, xmlErrorPtr) {}

// The chunk our reader fed libxml2.
constexpr std::size_t libxml2Chunk = 32 * 1024;

bool libxml2Scan(const std::string& text)
{
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = noStartElement;
    handler.endElementNs = noEndElement;
    handler.characters = noCharacters;
    handler.ignorableWhitespace = noCharacters;
    handler.serror = noError;
    xmlParserCtxtPtr parser = xmlCreatePushParserCtxt(&handler, nullptr, nullptr, 0, nullptr);
    xmlCtxtUseOptions(parser, XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOENT);
    bool parsed = true;
    for (std::size_t at = 0; parsed && at < text.size(); at += libxml2Chunk) {
        const std::size_t size = std::min(libxml2Chunk, text.size() - at);
        parsed = xmlParseChunk(parser, text.data() + at, static_cast<int>(size), 0) == 0;
    }
    parsed = parsed && xmlParseChunk(parser, nullptr, 0, 1) == 0 && parser->wellFormed && parser->nsWellFormed;
    xmlFreeParserCtxt(parser);
    return parsed;
}

// ---- expat

bool expatScan(const std::string& text)
{
    XML_Parser parser = XML_ParserCreate(nullptr);
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

void XMLCALL noStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL noEnd(void*, const XML_Char*) {}
void XMLCALL noText(void*, const XML_Char*, int) {}

// The same scan with namespaces, as our reader asks of expat, with nothing
// done in the callbacks.
bool expatNamespaceScan(const std::string& text)
{
    XML_Parser parser = XML_ParserCreateNS(nullptr, '\x01');
    XML_SetReturnNSTriplet(parser, XML_TRUE);
    XML_SetElementHandler(parser, noStart, noEnd);
    XML_SetCharacterDataHandler(parser, noText);
    const bool parsed = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return parsed;
}

// ---- the benchmarks

void countBytes(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.counters["doc_bytes"] = static_cast<double>(text.size());
}

// The most heap one reading holds at once, beyond the text it reads, and
// how many blocks it takes.
void countPeakMemory(benchmark::State& state, const std::string& text, const std::function<void()>& reading)
{
    if (!qs_bench::AllocationCounter::available()) {
        return;
    }
    std::size_t peak = 0;
    std::size_t allocations = 0;
    {
        const PeakWindow window;
        reading();
        peak = window.peakBytes();
        allocations = window.allocations();
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["peak_per_doc_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
}

template <class W>
void oursWrite(benchmark::State& state)
{
    const typename W::Ours value = ourRead<W>(W::text());
    for (auto _ : state) {
        std::string text = qs_bench::Workloads::write(value);
        benchmark::DoNotOptimize(text);
    }
    countBytes(state, W::text());
}

template <class W>
void oursRead(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        typename W::Ours value = ourRead<W>(text);
        benchmark::DoNotOptimize(value);
    }
    countBytes(state, text);
    countPeakMemory(state, text, [&text] { benchmark::DoNotOptimize(ourRead<W>(text)); });
}

template <class W>
void oursReader(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        XmlDocument document = XmlDocument::parseString(text);
        benchmark::DoNotOptimize(document);
    }
    countBytes(state, text);
    countPeakMemory(state, text, [&text] { benchmark::DoNotOptimize(XmlDocument::parseString(text)); });
}

template <class W>
void xsdcxxWrite(benchmark::State& state)
{
    const std::unique_ptr<typename W::Xsd> value = xsdRead<W>(W::text());
    for (auto _ : state) {
        std::string text = xsdWrite<W>(*value);
        benchmark::DoNotOptimize(text);
    }
    countBytes(state, W::text());
}

template <class W>
void xsdcxxRead(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        std::unique_ptr<typename W::Xsd> value = xsdRead<W>(text);
        benchmark::DoNotOptimize(value);
    }
    countBytes(state, text);
    countPeakMemory(state, text, [&text] { benchmark::DoNotOptimize(xsdRead<W>(text)); });
}

template <class W>
void gsoapWrite(benchmark::State& state)
{
    const std::unique_ptr<GsoapMessage> value = W::gsoapRead(W::text());
    for (auto _ : state) {
        std::string text = value->write();
        benchmark::DoNotOptimize(text);
    }
    countBytes(state, W::text());
}

template <class W>
void gsoapRead(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        std::unique_ptr<GsoapMessage> value = W::gsoapRead(text);
        benchmark::DoNotOptimize(value);
    }
    countBytes(state, text);
    countPeakMemory(state, text, [&text] { benchmark::DoNotOptimize(W::gsoapRead(text)); });
}

template <class W>
void pugixmlWrite(benchmark::State& state)
{
    pugi::xml_document document;
    pugiRead(document, W::text());
    for (auto _ : state) {
        std::string text = pugiWrite(document);
        benchmark::DoNotOptimize(text);
    }
    countBytes(state, W::text());
}

template <class W>
void pugixmlRead(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(pugiRead(document, text));
    }
    countBytes(state, text);
    countPeakMemory(state, text, [&text] {
        pugi::xml_document document;
        benchmark::DoNotOptimize(pugiRead(document, text));
    });
}

template <class W>
void libxml2Reader(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(libxml2Scan(text));
    }
    countBytes(state, text);
}

template <class W>
void expatReader(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(expatScan(text));
    }
    countBytes(state, text);
}

template <class W>
void expatNamespaceReader(benchmark::State& state)
{
    const std::string& text = W::text();
    for (auto _ : state) {
        benchmark::DoNotOptimize(expatNamespaceScan(text));
    }
    countBytes(state, text);
}

// ---- QsStrX: one conversion of a short text, while the program holds
// Xerces-C initialised (as main does, for xsdcxx) and while only the
// library does.

const char16_t convertedText[] = u"ns1:CreateFoldersResponse";

void qsstrxConversions(benchmark::State& state)
{
    for (auto _ : state) {
        const QsStrX converted(convertedText);
        benchmark::DoNotOptimize(converted.localForm());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void qsstrxProgramHoldsXerces(benchmark::State& state) { qsstrxConversions(state); }

// The library's own start is made before the program lets go of its hold,
// so that Xerces keeps running for the other sides.
void qsstrxLibraryAlone(benchmark::State& state)
{
    benchmark::DoNotOptimize(QsStrX(convertedText).localForm());
    xercesc::XMLPlatformUtils::Terminate();
    qsstrxConversions(state);
    xercesc::XMLPlatformUtils::Initialize();
}

// One small document parsed again and again into the same body, whose list
// keeps every item: the time per parse must not grow with the items already
// held (items per second stay flat as the count rises).
void oursParseRepeatedlyIntoOneBody(benchmark::State& state)
{
    const auto parses = state.range(0);
    dm::CreateFoldersInput one;
    one.addFolder(dm::CreateFolderInput("c1", "Drafts", "one folder"));
    const XmlDocument document = XmlDocument::parseString(qs_bench::Workloads::write(one));
    for (auto _ : state) {
        dm::CreateFoldersInput body;
        for (std::int64_t i = 0; i < parses; ++i) {
            body.parse(document.root());
        }
        benchmark::DoNotOptimize(body);
    }
    state.SetItemsProcessed(state.iterations() * parses);
}

template <class W>
void registerAll()
{
    const std::string prefix = std::string(W::name) + "/";
    benchmark::RegisterBenchmark((prefix + "write/ours").c_str(), oursWrite<W>);
    benchmark::RegisterBenchmark((prefix + "write/xsdcxx").c_str(), xsdcxxWrite<W>);
    benchmark::RegisterBenchmark((prefix + "write/gsoap").c_str(), gsoapWrite<W>);
    benchmark::RegisterBenchmark((prefix + "write/pugixml").c_str(), pugixmlWrite<W>);
    benchmark::RegisterBenchmark((prefix + "read/ours").c_str(), oursRead<W>);
    benchmark::RegisterBenchmark((prefix + "read/xsdcxx").c_str(), xsdcxxRead<W>);
    benchmark::RegisterBenchmark((prefix + "read/gsoap").c_str(), gsoapRead<W>);
    benchmark::RegisterBenchmark((prefix + "read/pugixml").c_str(), pugixmlRead<W>);
    benchmark::RegisterBenchmark((prefix + "reader/ours").c_str(), oursReader<W>);
    benchmark::RegisterBenchmark((prefix + "reader/libxml2").c_str(), libxml2Reader<W>);
    benchmark::RegisterBenchmark((prefix + "reader/expat").c_str(), expatReader<W>);
    benchmark::RegisterBenchmark((prefix + "reader/expat-ns").c_str(), expatNamespaceReader<W>);
}

void registerReferenceHeavy()
{
    using W = ReferenceHeavyRequest;
    benchmark::RegisterBenchmark("references/read/ours", oursRead<W>);
    benchmark::RegisterBenchmark("references/read/gsoap", gsoapRead<W>);
    benchmark::RegisterBenchmark("references/reader/expat", expatReader<W>);
}

// ---- the checks before timing

std::vector<std::string> failures;

void check(bool holds, const std::string& what)
{
    if (!holds) {
        failures.push_back(what);
    }
}

// Whether text, read by us and written again, gives exactly the workload's
// document: the same data in the same form.
template <class W>
bool carriesTheWorkload(const std::string& text)
{
    return qs_bench::Workloads::write(ourRead<W>(text)) == W::text();
}

template <class W>
void checkAll()
{
    const std::string side = std::string(W::name) + ": ";
    const std::string& text = W::text();
    try {
        check(carriesTheWorkload<W>(text), side + "our reading and writing do not give the document back");
        check(XmlDocument::parseString(text).elementCount() > 0, side + "our reader built no tree");

        check(carriesTheWorkload<W>(xsdWrite<W>(*xsdRead<W>(text))),
              side + "xsdcxx does not read and write the same data");

        check(carriesTheWorkload<W>(W::gsoapRead(text)->write()), side + "gSOAP does not read and write the same data");

        pugi::xml_document document;
        check(pugiRead(document, text), side + "pugixml cannot parse the document");
        check(carriesTheWorkload<W>(pugiWrite(document)), side + "pugixml does not read and write the same data");

        check(libxml2Scan(text), side + "libxml2 cannot scan the document");
        check(expatScan(text), side + "expat cannot scan the document");
        check(expatNamespaceScan(text), side + "expat cannot scan the document with namespaces");
    } catch (const xml_schema::exception& error) {
        std::ostringstream message;
        message << side << "xsdcxx: " << error;
        failures.push_back(message.str());
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        failures.push_back(side + error.getMessage());
    } catch (const std::exception& error) {
        failures.push_back(side + error.what());
    }
}

// How often piece comes in text, counting from where the last one ended.
std::size_t occurrences(const std::string& text, const std::string& piece)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) {
        ++count;
    }
    return count;
}

void checkReferenceHeavy()
{
    using W = ReferenceHeavyRequest;
    const std::string side = std::string(W::name) + ": ";
    const std::string& text = W::text();
    try {
        check(occurrences(text, qs_bench::Workloads::referencePieceAsGsoapWritesIt) ==
                  3 * qs_bench::Workloads::referencePieceRepeats,
              side + "gSOAP did not write each value as its piece, escaped, over and over");
        check(qs_bench::Workloads::write(ourRead<W>(text)) ==
                  qs_bench::Workloads::write(qs_bench::Workloads::referenceHeavyRequest()),
              side + "our reading does not give the request's values");
        check(W::gsoapRead(text)->write() == text, side + "gSOAP does not read and write the same data");
        check(expatScan(text), side + "expat cannot scan the document");
    } catch (const Quillstone::Soa::Common::Exceptions::DomException& error) {
        failures.push_back(side + error.getMessage());
    } catch (const std::exception& error) {
        failures.push_back(side + error.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    xercesc::XMLPlatformUtils::Initialize();
    int status = 0;
    {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
            status = 1;
        } else {
            checkAll<LargeResponse>();
            checkAll<SmallRequest>();
            checkReferenceHeavy();
            for (std::string& failure : qs_bench::oneByteEncodingFailures()) {
                failures.push_back(std::move(failure));
            }
            for (const std::string& failure : failures) {
                std::fprintf(stderr, "check failed: %s\n", failure.c_str());
            }
            if (!failures.empty()) {
                status = 1;
            } else {
                std::fprintf(stderr,
                             "documents: large %zu bytes, small %zu bytes, references %zu bytes; peak memory %s\n",
                             LargeResponse::text().size(), SmallRequest::text().size(),
                             ReferenceHeavyRequest::text().size(),
                             qs_bench::AllocationCounter::available() ? "counted" : "not counted (sanitizer build)");
                registerAll<LargeResponse>();
                registerAll<SmallRequest>();
                registerReferenceHeavy();
                qs_bench::registerOneByteEncodingBenchmarks();
                benchmark::RegisterBenchmark("repeated/parse-into-one-body", oursParseRepeatedlyIntoOneBody)
                    ->Arg(1000)
                    ->Arg(10000)
                    ->Arg(40000);
                benchmark::RegisterBenchmark("qsstrx/program-holds-xerces", qsstrxProgramHoldsXerces);
                benchmark::RegisterBenchmark("qsstrx/library-alone", qsstrxLibraryAlone);
                qs_bench::registerHostileInputBenchmarks();
                benchmark::RunSpecifiedBenchmarks();
                benchmark::Shutdown();
            }
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
    return status;
}
