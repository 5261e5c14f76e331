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
# Repetitions interleaved at random, so that a burst of load on the machine
# does not favour one side. The tables show each side's median; the targets
# compare each side's fastest repetition, so the JSON file keeps every one.
"$build/bench/qs_benchmarks" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
    --benchmark_display_aggregates_only=true --benchmark_out="$results" --benchmark_out_format=json "$@" \
    >"$build/benchmarks.txt"
echo "Benchmark output: $build/benchmarks.txt and $results"

python3 - "$results" <<'EOF'
import json
import math
import sys

with open(sys.argv[1]) as f:
    runs = json.load(f)["benchmarks"]

SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def seconds(run):
    return run["cpu_time"] * SECONDS[run.get("time_unit", "ns")]


# name -> the run to show: the median of the repetitions, or the only run;
# and the fastest repetition, which the targets compare: load from elsewhere
# on the machine only ever adds time, so the fastest is the nearest to a
# side's own cost, and a ratio of the fastest does not move with the load.
results = {}
fastest = {}
for run in runs:
    name = run["run_name"]
    if run.get("run_type") == "aggregate":
        if run.get("aggregate_name") == "median":
            results[name] = run
    else:
        results.setdefault(name, run)
        if name not in fastest or seconds(run) < seconds(fastest[name]):
            fastest[name] = run

MB = 1e6
# Per table: its rows, each an operation, the run that "ours / it" divides
# and its sides, each a label and a run.
full_rows = [
    ("write", "write/ours",
     [("ours", "write/ours"), ("gsoap", "write/gsoap"), ("xsdcxx", "write/xsdcxx"), ("pugixml", "write/pugixml")]),
    ("read", "read/ours",
     [("ours", "read/ours"), ("gsoap", "read/gsoap"), ("xsdcxx", "read/xsdcxx"), ("pugixml", "read/pugixml")]),
    ("reader", "reader/ours",
     [("ours", "reader/ours"), ("libxml2", "reader/libxml2"), ("expat", "reader/expat"),
      ("expat-ns", "reader/expat-ns"), ("pugixml (parse)", "read/pugixml")]),
]
reference_rows = [
    ("read", "read/ours", [("ours", "read/ours"), ("gsoap", "read/gsoap"), ("expat (scan)", "reader/expat")]),
]
tables = [
    ("large", "Large response: CreateFoldersResponse, 5,000 outputs, 5,000 data objects of 6 properties", full_rows),
    ("small", "Small request: CreateFoldersInput with 10 folders (rates per message)", full_rows),
    ("references", "Request written by gSOAP: one folder whose three values are each 125 KB full of references",
     reference_rows),
]


def ratio(a, b):
    return a["bytes_per_second"] / b["bytes_per_second"]


def versus(workload, ours, other):
    a = fastest.get(f"{workload}/{ours}")
    b = fastest.get(f"{workload}/{other}")
    return ratio(a, b) if a and b else None


for workload, title, rows in tables:
    some = [r for n, r in results.items() if n.startswith(workload + "/")]
    if not some:
        continue
    size = some[0]["doc_bytes"]
    print()
    print(f"{title}; {size / MB:.3f} MB" if size >= 1e5 else f"{title}; {size:.0f} bytes")
    print(f"  {'':8} {'':16} {'MB/s':>9} {'msgs/s':>11}   {'ours / it':>9}")
    for operation, ours_name, sides in rows:
        ours = results.get(f"{workload}/{ours_name}")
        first = True
        for label, name in sides:
            run = results.get(f"{workload}/{name}")
            if run is None:
                continue
            against = f"{ratio(ours, run):8.2f}x" if ours is not None and name != ours_name else ""
            print(f"  {operation if first else '':8} {label:16} {run['bytes_per_second'] / MB:9.1f} "
                  f"{run['items_per_second']:11.1f}   {against:>9}")
            first = False
    peaks = []
    for name, label in (("read/ours", "ours read"), ("reader/ours", "ours reader"), ("read/gsoap", "gsoap"),
                        ("read/xsdcxx", "xsdcxx"), ("read/pugixml", "pugixml")):
        run = results.get(f"{workload}/{name}")
        if run is not None and "peak_per_doc_byte" in run:
            peaks.append(f"{label} {run['peak_per_doc_byte']:.2f}x")
    if peaks:
        print("  peak heap while reading / document size: " + ", ".join(peaks))

# The small request declared in one-byte encodings and in UTF-8, and the time
# of each one-byte row as a multiple of its UTF-8 row's.
encodings = [
    ("encoding/utf-8", "UTF-8", None),
    ("encoding/windows-1252", "windows-1252", "encoding/utf-8"),
    ("encoding/utf-8-in-turn", "UTF-8, three alphabets in turn", None),
    ("encoding/one-byte-in-turn", "windows-1252, ISO-8859-2, KOI8-R in turn", "encoding/utf-8-in-turn"),
]


def time_versus(name, baseline):
    run = fastest.get(name)
    base = fastest.get(baseline)
    return base["items_per_second"] / run["items_per_second"] if run and base else None


if any(name in results for name, _, _ in encodings):
    print()
    print("Small request with a few local letters, read by our reader (text to tree); about 1.5 KB:")
    print(f"  {'':44} {'us/msg':>9}   {'fastest / UTF-8':>15}")
    for name, label, baseline in encodings:
        run = results.get(name)
        if run is None:
            continue
        against = f"{time_versus(name, baseline):14.2f}x" if baseline in results else ""
        print(f"  {label:44} {1e6 / run['items_per_second']:9.1f}   {against:>15}")

# The sizes of each hostile shape in order, and how much the time to read
# one document (its fastest repetition) grows from one size to the next,
# scaled to a tenfold size: 10 is linear, 100 quadratic.
hostile = sorted((n for n in fastest if n.startswith("hostile/")),
                 key=lambda n: (n.rsplit("/", 1)[0], int(n.rsplit("/", 1)[1])))
shapes = {}
for name in hostile:
    shapes.setdefault(name.rsplit("/", 1)[0], []).append(name)
long_namespace_shapes = [shape for shape in shapes if shape.startswith("hostile/long-namespace")]


def growth_per_tenfold(smaller, larger):
    a, b = fastest[smaller], fastest[larger]
    return (seconds(b) / seconds(a)) ** (1 / math.log10(b["doc_bytes"] / a["doc_bytes"]))


# How many times an ordinary document's time per byte (the large response,
# by our reader) a reading takes per byte.
ordinary = fastest.get("large/reader/ours")


def per_byte_versus_ordinary(name):
    run = fastest.get(name)
    return ordinary["bytes_per_second"] / run["bytes_per_second"] if ordinary and run else None


if hostile:
    print()
    print("Hostile documents (reading time must grow with the size alone: 10x per tenfold size):")
    print(f"  {'':40} {'MB':>7} {'ms, fastest':>12} {'growth per tenfold':>19} {'time/byte, x large':>19}")
    for shape, names in shapes.items():
        for previous, name in zip([None] + names, names):
            run = fastest[name]
            growth = f"{growth_per_tenfold(previous, name):.1f}x" if previous else ""
            per_byte = per_byte_versus_ordinary(name) if shape in long_namespace_shapes else None
            per_byte = f"{per_byte:.1f}x" if per_byte is not None else ""
            print(f"  {name:40} {run['doc_bytes'] / MB:7.3f} {seconds(run) * 1e3:12.2f} {growth:>19} {per_byte:>19}")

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
print("Targets (ratios of each side's fastest repetition in this run):")


def target(text, value, wanted, at_least=True):
    if value is None:
        print(f"  {text:66} not measured")
        return
    holds = value >= wanted if at_least else value <= wanted
    print(f"  {text:66} {value:7.2f}  {'holds' if holds else 'DOES NOT HOLD'}")


target("large: read >= 1.2 x gsoap (aim: 1.5)", versus("large", "read/ours", "read/gsoap"), 1.2)
target("small: read >= 1.2 x gsoap (messages/s; aim: 1.5)", versus("small", "read/ours", "read/gsoap"), 1.2)
target("large: reader >= 0.8 x the bare expat scan", versus("large", "reader/ours", "reader/expat"), 0.8)
peak = results.get("large/read/ours", {}).get("peak_per_doc_byte")
target("large: read peak heap <= 3.5 x document size", peak, 3.5, at_least=False)
target("references: read >= 0.8 x the bare expat scan", versus("references", "read/ours", "reader/expat"), 0.8)
target("encoding: windows-1252 <= 1.5 x UTF-8's time",
       time_versus("encoding/windows-1252", "encoding/utf-8"), 1.5, at_least=False)
target("encoding: three one-byte encodings in turn <= 1.5 x UTF-8's time",
       time_versus("encoding/one-byte-in-turn", "encoding/utf-8-in-turn"), 1.5, at_least=False)
target("large: write >= 2.5 x gsoap", versus("large", "write/ours", "write/gsoap"), 2.5)
target("large: write >= 10 x xsdcxx", versus("large", "write/ours", "write/xsdcxx"), 10)
target("large: write >= 0.5 x pugixml save", versus("large", "write/ours", "write/pugixml"), 0.5)
# A long namespace name may cost more per byte than ordinary text (its uses
# are short elements and attributes), but no more than about 30 times, at
# any size.
for shape in long_namespace_shapes:
    worst = max((v for v in map(per_byte_versus_ordinary, shapes[shape]) if v is not None), default=None)
    target(f"{shape}: time per byte <= 30 x large's", worst, 30, at_least=False)
# Linear reading: from each size of a hostile shape to the next, each timed
# by its fastest repetition, the time grows at most 40 times per tenfold
# size.
# - Linear is 10, but the tables that outgrow the processor's caches (expat's
#   own among them) make it up to about 25, and the machine's load adds its
#   own: from medians, linear shapes measured 14 to 26, and a line at 25
#   changed its verdict from run to run. Load only ever adds time, so the
#   fastest repetition is the nearest to the reading's own cost.
# - Quadratic work grows 100 per tenfold. With a time of a.n + b.n^2, the
#   growth from n to 10n is 10 (1 + 10 r) / (1 + r), r = b.n / a: it passes
#   40 once the quadratic part is a third of the time at the smaller size,
#   which the largest sizes reach first. 40 is well above the worst that
#   caches make of linear, and a little above n^1.5 (32).
# Every pair counts, not only the largest: a shape refused past a limit
# (nesting) grows only up to it.
for shape, names in shapes.items():
    worst = max((growth_per_tenfold(a, b) for a, b in zip(names, names[1:])), default=None)
    target(f"{shape}: growth per tenfold size <= 40", worst, 40, at_least=False)
EOF
