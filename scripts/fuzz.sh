#!/usr/bin/env bash
# Builds the fuzz targets (clang's libFuzzer, under AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for as long as asked:
#
#     fuzz.sh [--seconds N] [--jobs N] [--seed N] [--coverage] [read] [write]
#
# --seconds: how long each target runs (60); --jobs: how many processes fuzz
# it at once (1; more runs libFuzzer's fork mode on that many cores); --seed:
# where the random choices start (1). The targets run one after the other:
# reading (read) and writing (write), both by default. Inputs that reach new
# code are kept in build-fuzz/corpus/<target>, so that each run goes on from
# the last; an input that breaks a target is saved in build-fuzz/artifacts/,
# and the script prints how to run it again and fails. --coverage then
# replays the gathered inputs through a build with clang's source coverage
# (build-fuzz-coverage/) and prints which share of the library's lines and
# branches they reach.
# QS_JOBS sets the number of parallel build jobs (default: nproc), as for
# run-tests.sh, whose fuzz leg runs this script.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

seconds=60
jobs=1
seed=1
coverage=0
targets=()
while (($#)); do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        --seed) seed=$2; shift 2 ;;
        --coverage) coverage=1; shift ;;
        read | write) targets+=("$1"); shift ;;
        *) echo "usage: $0 [--seconds N] [--jobs N] [--seed N] [--coverage] [read] [write]" >&2; exit 2 ;;
    esac
done
((${#targets[@]})) || targets=(read write)

"$root/scripts/install-dependencies.sh" fuzz
build="$root/build-fuzz"
# -O1 and assertions on: the usual trade between speed and what a fuzzer sees.
configure_and_build() {
    local folder=$1
    shift
    CC=clang CXX=clang++ cmake -S "$root" -B "$folder" -DQS_BUILD_FUZZERS=ON -DQS_WARNINGS_AS_ERRORS=ON \
        -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCHMARKS=OFF -DQS_BUILD_EXAMPLE=OFF \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "$@" >/dev/null
    cmake --build "$folder" --parallel "${QS_JOBS:-$(nproc)}" --target qs_fuzz_read qs_fuzz_write
}
configure_and_build "$build"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    program="$build/fuzz/qs_fuzz_$target"
    corpus="$build/corpus/$target"
    log="$build/fuzz-$target.log"
    mkdir -p "$corpus"
    # A hang or a runaway allocation fails the run as a crash does.
    options=(-dict="$build/fuzz/schemas.dict" -max_total_time="$seconds" -seed="$seed" -timeout=10
             -rss_limit_mb=2048 -print_final_stats=1 -print_funcs=0
             -artifact_prefix="$build/artifacts/$target-")
    if ((jobs > 1)); then
        options+=(-fork="$jobs" -ignore_timeouts=0 -ignore_ooms=0)
    fi
    echo "=== fuzzing $target for ${seconds}s with $jobs process(es), seed $seed ==="
    if ! "$program" "${options[@]}" "$corpus" "$build/fuzz/seeds/$target" >"$log" 2>&1; then
        grep -v "^#[0-9]" "$log" | tail -60
        echo "Fuzzing $target failed; its log: $log. Run the saved input again with: $program <input>" >&2
        exit 1
    fi
    # The last status line: executions, coverage (cov: edges reached), corpus.
    grep -E "^#[0-9]+.*(DONE|cov: )" "$log" | tail -1
    grep -E "^stat::|^Done [0-9]+ runs" "$log" || true
done

if ((coverage)); then
    covered="$root/build-fuzz-coverage"
    instrument="-fprofile-instr-generate -fcoverage-mapping"
    configure_and_build "$covered" "-DCMAKE_CXX_FLAGS=$instrument" "-DCMAKE_EXE_LINKER_FLAGS=$instrument" \
        "-DCMAKE_SHARED_LINKER_FLAGS=$instrument"
    rm -f "$covered"/*.profraw
    for target in "${targets[@]}"; do
        LLVM_PROFILE_FILE="$covered/$target-%p.profraw" "$covered/fuzz/qs_fuzz_$target" -runs=0 \
            "$build/corpus/$target" "$covered/fuzz/seeds/$target" >"$covered/replay-$target.log" 2>&1
    done
    llvm-profdata merge -sparse "$covered"/*.profraw -o "$covered/fuzz.profdata"
    objects=()
    for target in "${targets[@]}"; do
        objects+=(-object "$covered/fuzz/qs_fuzz_$target")
    done
    # The library's code only: not the targets, the test helpers or the system's headers.
    echo "=== coverage of the library by the inputs gathered (${targets[*]}) ==="
    llvm-cov report "$covered/libqscoreschemas.so" "${objects[@]}" -instr-profile="$covered/fuzz.profdata" \
        -ignore-filename-regex='^/usr/|/fuzz/|/tests/|/test-catalog/' >"$covered/coverage.txt"
    grep -E "^(Filename|soacommon/|runtime/|TOTAL)" "$covered/coverage.txt" || tail -n 5 "$covered/coverage.txt"
    echo "Per file, generated classes included: $covered/coverage.txt"
fi
