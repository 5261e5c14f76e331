#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite
# twice: a normal build, and one under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; then fuzzes each fuzz target for a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-dependencies.sh"
jobs=$(nproc)

run_suite() {
    local name=$1
    shift
    local build="$root/build-$name"
    echo "=== $name build ==="
    cmake -S "$root" -B "$build" -DQS_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$build" --parallel "$jobs"
    echo "=== $name tests ==="
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
}

run_suite tests -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_suite asan -DCMAKE_BUILD_TYPE=Debug -DQS_SANITIZE=ON

# Each fuzz target for about a minute, from a fixed seed: every run tries
# inputs that nobody wrote down.
run_fuzzers() {
    echo "=== fuzzing ==="
    "$root/scripts/fuzz.sh" --seconds 60 --seed 1
}

run_fuzzers
