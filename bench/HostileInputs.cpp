#include "HostileInputs.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "Workloads.hpp"
#include "base/ModelObject.hpp"
#include "base/Property.hpp"
#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"

namespace qs_bench {

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;

// A request whose single container child comes `count` times, each with one
// property: each repeat is read into the same container, whose property list
// grows by one. 80,000 repeats make about 16 MB.
std::string repeatedContainer(std::int64_t count)
{
    base::ModelObject container;
    container.setUid("h0Kx3bT9qLm2Za");
    container.addPropertie(base::Property(false, "name", "Reports"));
    dm::CreateFoldersInput request("holds", container);
    const std::string written = Workloads::write(request);

    const std::string end = "</ns1:container>";
    const std::size_t start = written.find("<ns1:container");
    const std::size_t stop = written.find(end, start) + end.size();
    std::string text = written.substr(0, start);
    for (std::int64_t i = 0; i < count; ++i) {
        text.append(written, start, stop - start);
    }
    return text + written.substr(stop);
}

std::string nested(std::int64_t depth)
{
    std::string text;
    for (std::int64_t i = 0; i < depth; ++i) {
        text += "<e>";
    }
    for (std::int64_t i = 0; i < depth; ++i) {
        text += "</e>";
    }
    return text;
}

std::string manyAttributes(std::int64_t count)
{
    std::string text = "<e";
    for (std::int64_t i = 0; i < count; ++i) {
        text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    }
    return text + "/>";
}

std::string longAttribute(std::int64_t bytes)
{
    return "<e v=\"" + std::string(static_cast<std::size_t>(bytes), 'x') + "\"/>";
}

// Elements of 1,000 attributes each, no attribute name used twice in the
// document: a reader that remembers the names of each element's attributes
// remembers them all.
std::string distinctAttributesAcrossElements(std::int64_t elements)
{
    std::string text = "<r>";
    std::int64_t name = 0;
    for (std::int64_t e = 0; e < elements; ++e) {
        text += "<e";
        for (int i = 0; i < 1000; ++i, ++name) {
            text += " a" + std::to_string(name) + "=\"1\"";
        }
        text += "/>";
    }
    return text + "</r>";
}

// Elements each with a name of its own and an attribute of its own: every
// name is new to every table of names.
std::string distinctNames(std::int64_t count)
{
    std::string text = "<r>";
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "<e" + n + " a" + n + "=\"1\"/>";
    }
    return text + "</r>";
}

// One element that binds `count` prefixes, each to a namespace of its own.
std::string prefixDeclarations(std::int64_t count)
{
    std::string text = "<r";
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += " xmlns:p" + n + "=\"urn:n" + n + "\"";
    }
    return text + "/>";
}

// Siblings that each bind a prefix of their own and use it on their name and
// an attribute.
std::string prefixedSiblings(std::int64_t count)
{
    std::string text = "<r>";
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string prefix = "p" + std::to_string(i);
        text += "<" + prefix + ":e xmlns:" + prefix + "=\"urn:s\" " + prefix + ":a=\"1\"/>";
    }
    return text + "</r>";
}

// Each document is made once per size, on first use.
const std::string& document(std::string (*make)(std::int64_t), std::int64_t size)
{
    static std::map<std::pair<std::string (*)(std::int64_t), std::int64_t>, std::string> made;
    auto found = made.find({make, size});
    if (found == made.end()) {
        found = made.emplace(std::make_pair(make, size), make(size)).first;
    }
    return found->second;
}

void countWork(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["doc_bytes"] = static_cast<double>(text.size());
}

// Text to a filled request: items are the repeated children.
void readRepeatedContainer(benchmark::State& state)
{
    const std::string& text = document(repeatedContainer, state.range(0));
    for (auto _ : state) {
        const XmlDocument parsed = XmlDocument::parseString(text);
        dm::CreateFoldersInput request;
        request.parse(parsed.root());
        benchmark::DoNotOptimize(request);
    }
    countWork(state, text);
}

// The reader alone, on a document it reads; with Refused, on one that a
// reader that limits the depth refuses, which must cost no more than reading
// as far as the limit.
template <std::string (*Make)(std::int64_t), bool Refused = false>
void readOnly(benchmark::State& state)
{
    const std::string& text = document(Make, state.range(0));
    if (!Refused) {
        try {
            XmlDocument::parseString(text);
        } catch (const DomException& error) {
            state.SkipWithError(("refused: " + error.getMessage()).c_str());
            return;
        }
    }
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(XmlDocument::parseString(text));
        } catch (const DomException&) {
        }
    }
    countWork(state, text);
}

}  // namespace

// Three sizes a shape, each ten times the one before (or about), so that a
// rate per item that falls as the size grows shows.
void registerHostileInputBenchmarks()
{
    benchmark::RegisterBenchmark("hostile/repeated-container", readRepeatedContainer)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(80000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/nesting", readOnly<nested, true>)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/attributes", readOnly<manyAttributes>)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/attribute-bytes", readOnly<longAttribute>)
        ->Arg(1 << 16)
        ->Arg(1 << 20)
        ->Arg(1 << 24)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/distinct-attributes", readOnly<distinctAttributesAcrossElements>)
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/distinct-names", readOnly<distinctNames>)
        ->Arg(10000)
        ->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/prefix-declarations", readOnly<prefixDeclarations>)
        ->Arg(1000)
        ->Arg(10000)
        ->Arg(100000)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("hostile/prefixed-siblings", readOnly<prefixedSiblings>)
        ->Arg(10000)
        ->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace qs_bench
