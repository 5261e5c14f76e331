#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them (ours and the peers in one
# run) and prints how our reading and writing compare with the peers, and
# whether the targets hold in this run.
# Arguments go to the benchmark binary, e.g. --benchmark_filter=large/ or
# --benchmark_repetitions=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-dependencies.sh" benchmarks
build="$root/build-benchmarks"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target qs_benchmarks

results="$build/benchmarks.json"
# Repetitions interleaved at random, and their medians compared, so that a
# burst of load on the machine does not favour one side.
"$build/bench/qs_benchmarks" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json "$@" \
    >"$build/benchmarks.txt"
echo "Benchmark output: $build/benchmarks.txt and $results"

python3 - "$results" <<'EOF'
import json
import math
import sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]

# name -> the run to report: the median of the repetitions, or the only run.
results = {}
for run in runs:
    name = run["run_name"]
    if run.get("run_type") == "aggregate":
        if run.get("aggregate_name") == "median":
            results[name] = run
    else:
        results.setdefault(name, run)

MB = 1e6
rows = [
    ("write", [("ours", None), ("gsoap", "ours"), ("xsdcxx", "ours"), ("pugixml", "ours")]),
    ("read", [("ours", None), ("gsoap", "ours"), ("xsdcxx", "ours"), ("pugixml", "ours")]),
    ("reader", [("ours", None), ("libxml2", "ours"), ("expat", "ours"), ("expat-ns", "ours"),
                ("pugixml:read", "ours")]),
]
titles = {
    "large": "Large response: CreateFoldersResponse, 5,000 outputs, 5,000 data objects of 6 properties",
    "small": "Small request: CreateFoldersInput with 10 folders (rates per message)",
}


def find(workload, operation, side):
    if ":" in side:
        side, operation = side.split(":")
    return results.get(f"{workload}/{operation}/{side}")


def ratio(a, b):
    return a["bytes_per_second"] / b["bytes_per_second"]


for workload in ("large", "small"):
    some = [r for n, r in results.items() if n.startswith(workload + "/")]
    if not some:
        continue
    size = some[0]["doc_bytes"]
    print()
    print(f"{titles[workload]}; {size / MB:.3f} MB" if size >= 1e5 else f"{titles[workload]}; {size:.0f} bytes")
    print(f"  {'':8} {'':16} {'MB/s':>9} {'msgs/s':>11}   {'ours / it':>9}")
    for operation, sides in rows:
        ours = find(workload, operation, "ours")
        first = True
        for side, _ in sides:
            run = find(workload, operation, side)
            if run is None:
                continue
            label = side.split(":")[0] + (" (parse)" if ":" in side else "")
            versus = f"{ratio(ours, run):8.2f}x" if ours is not None and side != "ours" else ""
            print(f"  {operation if first else '':8} {label:16} {run['bytes_per_second'] / MB:9.1f} "
                  f"{run['items_per_second']:11.1f}   {versus:>9}")
            first = False
    peaks = []
    for name, label in (("read/ours", "ours read"), ("reader/ours", "ours reader"), ("read/gsoap", "gsoap"),
                        ("read/xsdcxx", "xsdcxx"), ("read/pugixml", "pugixml")):
        run = results.get(f"{workload}/{name}")
        if run is not None and "peak_per_doc_byte" in run:
            peaks.append(f"{label} {run['peak_per_doc_byte']:.2f}x")
    if peaks:
        print("  peak heap while reading / document size: " + ", ".join(peaks))

# The sizes of each hostile shape in order, and how much the time to read
# one document grows from one size to the next, scaled to a tenfold size:
# 10 is linear, 100 quadratic.
hostile = sorted((n for n in results if n.startswith("hostile/") and "items_per_second" in results[n]),
                 key=lambda n: (n.rsplit("/", 1)[0], int(n.rsplit("/", 1)[1])))
shapes = {}
for name in hostile:
    shapes.setdefault(name.rsplit("/", 1)[0], []).append(name)


def size_of(name):
    return int(name.rsplit("/", 1)[1])


def growth_per_tenfold(smaller, larger):
    time_ratio = (size_of(larger) / results[larger]["items_per_second"]) / \
                 (size_of(smaller) / results[smaller]["items_per_second"])
    return time_ratio ** (1 / math.log10(size_of(larger) / size_of(smaller)))


if hostile:
    print()
    print("Hostile documents (reading time must grow with the size alone: 10x per tenfold size):")
    print(f"  {'':40} {'MB':>9} {'items/s':>13}   {'growth per tenfold':>18}")
    for shape, names in shapes.items():
        for previous, name in zip([None] + names, names):
            run = results[name]
            growth = f"{growth_per_tenfold(previous, name):17.1f}x" if previous else ""
            print(f"  {name:40} {run['doc_bytes'] / MB:9.3f} {run['items_per_second']:13.0f}   {growth:>18}")

program_holds = results.get("qsstrx/program-holds-xerces")
library_alone = results.get("qsstrx/library-alone")
if program_holds and library_alone:
    print()
    print("QsStrX, one conversion of a short text:")
    for label, run in (("program holds Xerces", program_holds), ("library alone", library_alone)):
        print(f"  {label:22} {1e9 / run['items_per_second']:9.0f} ns")
    print(f"  library alone / program holds: "
          f"{program_holds['items_per_second'] / library_alone['items_per_second']:.2f}x the time")

print()
print("Targets (ratios of this run):")


def target(text, value, wanted, at_least=True):
    if value is None:
        print(f"  {text:60} not measured")
        return
    holds = value >= wanted if at_least else value <= wanted
    print(f"  {text:60} {value:7.2f}  {'holds' if holds else 'DOES NOT HOLD'}")


def versus(operation, side, workload="large"):
    ours = find(workload, operation, "ours")
    peer = find(workload, operation, side)
    return ratio(ours, peer) if ours and peer else None


target("large: read  >= 1.2 x gsoap (aim: 1.5)", versus("read", "gsoap"), 1.2)
target("large: read  >= 8 x xsdcxx", versus("read", "xsdcxx"), 8)
target("large: read  >= 0.25 x pugixml parse", versus("read", "pugixml"), 0.25)
target("small: read  >= 1.2 x gsoap (messages/s; aim: 1.5)", versus("read", "gsoap", "small"), 1.2)
peak = results.get("large/read/ours", {}).get("peak_per_doc_byte")
target("large: read peak heap <= 3.5 x document size", peak, 3.5, at_least=False)
target("large: write >= 2.5 x gsoap", versus("write", "gsoap"), 2.5)
target("large: write >= 10 x xsdcxx", versus("write", "xsdcxx"), 10)
target("large: write >= 0.5 x pugixml save", versus("write", "pugixml"), 0.5)
# Linear reading: from each size of a hostile shape to the next, the time
# grows at most 25 times per tenfold size. Linear is 10 (the tables that
# outgrow the processor's caches, expat's own among them, make it up to
# about 20); work per item that grows with the document, 100 and more.
for shape, names in shapes.items():
    worst = max((growth_per_tenfold(a, b) for a, b in zip(names, names[1:])), default=None)
    target(f"{shape}: growth per tenfold size <= 25", worst, 25, at_least=False)
EOF
