#ifndef QUILLSTONE_BENCH_WORKLOADS_HPP
#define QUILLSTONE_BENCH_WORKLOADS_HPP

#include <cstddef>
#include <string>

#include "datamanagement_2006_03/CreateFoldersInput.hpp"
#include "datamanagement_2006_03/CreateFoldersResponse.hpp"

namespace qs_bench {

// The messages the benchmarks read and write, made the same way on every
// run (fixed seed) so that runs compare.
namespace Workloads {

// What a folder-creation call may send back in one go: 5,000 outputs, and
// service data with 5,000 data objects of 6 single-valued properties each.
constexpr std::size_t largeOutputs = 5000;
constexpr std::size_t largeDataObjects = 5000;
constexpr std::size_t propertiesPerObject = 6;
Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersResponse largeResponse();

// A typical request: 10 folders to create under one container.
constexpr std::size_t smallFolders = 10;
Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersInput smallRequest();

// What a gSOAP client sends with long values full of references: one folder
// whose client id, name and description each hold the piece below 2,778
// times (125 KB of text each as gSOAP writes it, 45 bytes a piece: ASCII,
// escaped markup, two- and three-byte UTF-8).
constexpr std::size_t referencePieceRepeats = 2778;
constexpr char referencePiece[] = "Hex M8 <&>\"' caf\xC3\xA9 \xE6\xB0\xB4 grade 8.8 ";
constexpr char referencePieceAsGsoapWritesIt[] = "Hex M8 &lt;&amp;>&quot;' caf\xC3\xA9 \xE6\xB0\xB4 grade 8.8 ";
static_assert(sizeof referencePieceAsGsoapWritesIt == 45 + 1, "a piece is 45 bytes as gSOAP writes it");
Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersInput referenceHeavyRequest();

// The documents as the library writes them, with the root element in the
// data management namespace (the form the service exchanges).
std::string write(const Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersResponse& response);
std::string write(const Quillstone::Schemas::Core::_2006_03::Datamanagement::CreateFoldersInput& request);

// Made once, on first use.
const std::string& largeResponseText();
const std::string& smallRequestText();
// As gSOAP's classes write it.
const std::string& referenceHeavyRequestText();

}  // namespace Workloads
}  // namespace qs_bench

#endif
