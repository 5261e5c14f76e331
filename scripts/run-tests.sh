#!/usr/bin/env bash
# Builds everything with warnings as errors and runs the whole test suite in
# six legs: a normal build; one under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer; the tests that use the library from several
# threads at once under ThreadSanitizer; a minute of fuzzing per fuzz target;
# a 32-bit Linux build; and a 32-bit Windows cross-build whose tests run under
# wine.
#
#     run-tests.sh [LEG]...
#
# LEG is native, asan, tsan, fuzz, linux-i386 or windows; with none, all six
# run.
# QS_JOBS sets the number of parallel build and test jobs (default: nproc).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${QS_JOBS:-$(nproc)}

all_legs=(native asan tsan fuzz linux-i386 windows)
legs=("$@")
if ((${#legs[@]} == 0)); then
    legs=("${all_legs[@]}")
fi
targets=()
for name in "${legs[@]}"; do
    case $name in
        native | asan | tsan | fuzz) ;;
        linux-i386 | windows) targets+=("$name") ;;
        *) echo "run-tests.sh: unknown leg '$name' (one of: ${all_legs[*]})" >&2; exit 2 ;;
    esac
done

# build FOLDER CMAKE-ARGUMENT...: configures and builds.
build() {
    local build=$1
    shift
    cmake -S "$root" -B "$build" -DQS_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$build" --parallel "$jobs"
}

# run_tests FOLDER [CTEST-ARGUMENT]...
run_tests() {
    local folder=$1
    shift
    ctest --test-dir "$folder" --output-on-failure --parallel "$jobs" "$@"
}

leg_native() {
    build "$root/build-tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    run_tests "$root/build-tests"
}

leg_asan() {
    build "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DQS_SANITIZE=ON
    ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        run_tests "$root/build-asan"
}

# Only the tests labelled "threads" (tests/threads/), which use the library
# from several threads at once: their program and the library are all this
# build makes. Any report of ThreadSanitizer fails the test that made it.
leg_tsan() {
    local build=$root/build-tsan
    cmake -S "$root" -B "$build" -DQS_WARNINGS_AS_ERRORS=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQS_SANITIZE_THREADS=ON -DQS_BUILD_BENCHMARKS=OFF -DQS_BUILD_EXAMPLE=OFF >/dev/null
    cmake --build "$build" --parallel "$jobs" --target thread_tests
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 run_tests "$build" --label-regex '^threads$' \
        --no-tests=error
}

# Each fuzz target for about a minute, from a fixed seed: every run tries
# inputs that nobody wrote down.
leg_fuzz() {
    "$root/scripts/fuzz.sh" --seconds 60 --seed 1
}

leg_linux-i386() {
    build "$root/build-linux-i386" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/linux-i386.cmake"
    run_tests "$root/build-linux-i386"
}

# The benchmarks' peers are not built for Windows; the test suite is.
leg_windows() {
    local build=$root/build-windows
    local dependencies=$build/mingw-dependencies
    QS_JOBS=$jobs "$root/scripts/build-mingw-dependencies.sh" "$dependencies"
    build "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQS_BUILD_BENCHMARKS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-i686.cmake" \
        -DQS_MINGW_PREFIX="$dependencies/install"
    wine_prefix=$build/wine
    # Under load, wine now and then crashes a program on its way out, after
    # its tests have passed: a test gets a second run before it counts as
    # failed. (A test that fails for its own reasons fails both.)
    run_tests "$build" --repeat until-pass:2
}

# wine's server outlives the last program by a few seconds: it is ended with
# the run, passed or failed. The time of each leg is told either way.
wine_prefix=
leg="setup (packages)"
times=()
finish() {
    local status=$?
    if [[ -n $wine_prefix ]]; then
        WINEPREFIX=$wine_prefix wineserver --kill 2>/dev/null || true
    fi
    local outcome="all legs passed" finished="none finished"
    ((status == 0)) || outcome="FAILED in leg $leg"
    if ((${#times[@]})); then
        printf -v finished '%s, ' "${times[@]}"
        finished=${finished%, }
    fi
    echo "=== $outcome; time of each leg: $finished ==="
}
trap finish EXIT

start=$SECONDS
"$root/scripts/install-dependencies.sh" ${targets[@]+"${targets[@]}"}
times+=("packages $((SECONDS - start)) s")

for leg in "${legs[@]}"; do
    echo "=== $leg ==="
    start=$SECONDS
    "leg_$leg"
    times+=("$leg $((SECONDS - start)) s")
done
