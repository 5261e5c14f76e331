#ifndef QUILLSTONE_BENCH_HOSTILEINPUTS_HPP
#define QUILLSTONE_BENCH_HOSTILEINPUTS_HPP

namespace qs_bench {

// Reading documents shaped to make a reader slow or greedy: the cost per
// element, per attribute or per byte must stay flat as they grow (compare the
// rates of the sizes), which a timed test could not show reliably.
void registerHostileInputBenchmarks();

}  // namespace qs_bench

#endif
