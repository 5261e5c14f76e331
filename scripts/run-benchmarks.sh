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

# name -> (shape, size); the sizes of a shape in order, and the time per
# item of each against that of the shape's smallest size.
hostile = sorted((n for n in results if n.startswith("hostile/") and "items_per_second" in results[n]),
                 key=lambda n: (n.rsplit("/", 1)[0], int(n.rsplit("/", 1)[1])))
shapes = {}
for name in hostile:
    shapes.setdefault(name.rsplit("/", 1)[0], []).append(name)
if hostile:
    print()
    print("Hostile documents (the time per item must stay flat as the size grows):")
    print(f"  {'':40} {'MB':>9} {'items/s':>13}   {'time/item vs smallest':>21}")
    for name in hostile:
        run = results[name]
        smallest = results[shapes[name.rsplit("/", 1)[0]][0]]
        growth = smallest["items_per_second"] / run["items_per_second"]
        print(f"  {name:40} {run['doc_bytes'] / MB:9.3f} {run['items_per_second']:13.0f}   {growth:20.2f}x")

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
# Linear reading: the time per item at a shape's largest size (ten to a
# thousand times its smallest) at most four times that at its smallest. Work
# per item that grows with the document (each name compared with every one
# before it) makes that ratio ten to a thousand; tables that outgrow the
# processor's caches, expat's own among them, make it two to three.
for shape, names in shapes.items():
    growth = results[names[0]]["items_per_second"] / results[names[-1]]["items_per_second"]
    target(f"{shape}: time/item, largest / smallest <= 4", growth, 4, at_least=False)
EOF
