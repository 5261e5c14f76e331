#include "HostileInputs.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "Workloads.hpp"
#include "base/ModelObject.hpp"
#include "base/Property.hpp"
#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "soacommon/DomException.hpp"
#include "soacommon/XmlDocument.hpp"
#include "support/HostileShapes.hpp"

namespace qs_bench {

namespace {

namespace dm = Quillstone::Schemas::Core::_2006_03::Datamanagement;
namespace base = Quillstone::Schemas::Soa::_2006_03::Base;
using Quillstone::Soa::Common::Exceptions::DomException;
using Quillstone::Soa::Common::Xml::XmlDocument;
namespace hostile = qs_test::hostile;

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
    return hostile::joined("", depth, [](std::int64_t) { return "<e>"; }, "") +
           hostile::joined("", depth, [](std::int64_t) { return "</e>"; }, "");
}

std::string longAttribute(std::int64_t bytes)
{
    return "<e v=\"" + std::string(static_cast<std::size_t>(bytes), 'x') + "\"/>";
}

// Elements of 1,000 attributes each, no attribute name used twice.
std::string distinctAttributesAcrossElements(std::int64_t elements)
{
    return hostile::distinctAttributesAcrossElements(elements, 1000);
}

std::string emptyElementWithPrefixDeclarations(std::int64_t count) { return hostile::prefixDeclarations(count, ""); }

// Siblings that each declare a namespace name of about 1,000 bytes.
std::string longNamespacePerSibling(std::int64_t count) { return hostile::longNamespacePerSibling(count, 1000); }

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

void registerAtSizes(const char* name, void (*run)(benchmark::State&), std::initializer_list<std::int64_t> sizes)
{
    benchmark::internal::Benchmark* const registered = benchmark::RegisterBenchmark(name, run);
    for (const std::int64_t size : sizes) {
        registered->Arg(size);
    }
    registered->Unit(benchmark::kMillisecond);
}

}  // namespace

// Three sizes a shape, each ten times the one before (or about), so that a
// rate per item that falls as the size grows shows.
void registerHostileInputBenchmarks()
{
    registerAtSizes("hostile/repeated-container", readRepeatedContainer, {1000, 10000, 80000});
    registerAtSizes("hostile/nesting", readOnly<nested, true>, {1000, 10000, 1000000});
    registerAtSizes("hostile/attributes", readOnly<hostile::manyAttributes>, {1000, 10000, 100000});
    registerAtSizes("hostile/attribute-bytes", readOnly<longAttribute>, {1 << 16, 1 << 20, 1 << 24});
    registerAtSizes("hostile/distinct-attributes", readOnly<distinctAttributesAcrossElements>, {10, 100, 1000});
    registerAtSizes("hostile/distinct-names", readOnly<hostile::distinctNames>, {10000, 100000, 1000000});
    registerAtSizes("hostile/prefix-declarations", readOnly<emptyElementWithPrefixDeclarations>, {1000, 10000, 100000});
    registerAtSizes("hostile/prefixed-siblings", readOnly<hostile::prefixedSiblings>, {10000, 100000, 1000000});
    // Documents of about 7.8 KB, 78 KB and 780 KB: a reader quadratic in
    // them takes seconds on the largest already.
    registerAtSizes("hostile/long-namespace-in-use", readOnly<hostile::longNamespaceInUse>, {3000, 30000, 300000});
    // Documents of about 26 KB, 260 KB and 2.6 MB.
    registerAtSizes("hostile/long-namespace-per-sibling", readOnly<longNamespacePerSibling>, {25, 250, 2500});
}

}  // namespace qs_bench
