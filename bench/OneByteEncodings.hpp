#ifndef QUILLSTONE_BENCH_ONEBYTEENCODINGS_HPP
#define QUILLSTONE_BENCH_ONEBYTEENCODINGS_HPP

#include <string>
#include <vector>

namespace qs_bench {

// The small request, with a few words in a local alphabet, read by the
// reader alone, declared UTF-8 and declared in a one-byte encoding: the
// one-byte encoding must cost about what UTF-8 costs, read alone and read in
// turn with others (a reader that makes its table of an encoding at each
// reading, or keeps only the last one, shows in the second).
//   encoding/utf-8              the Western request in UTF-8
//   encoding/windows-1252       the same request in windows-1252
//   encoding/utf-8-in-turn      the Western, Central European and Cyrillic
//                               requests in UTF-8, one after the other
//   encoding/one-byte-in-turn   the same in windows-1252, ISO-8859-2 and
//                               KOI8-R
void registerOneByteEncodingBenchmarks();

// What is wrong with the documents, one line each: each must read to the
// same values as the request it was made from.
std::vector<std::string> oneByteEncodingFailures();

}  // namespace qs_bench

#endif
