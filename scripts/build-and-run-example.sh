#!/usr/bin/env bash
# Builds the library and its example (release), then runs the example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-dependencies.sh" library

build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQS_BUILD_TESTS=OFF -DQS_BUILD_BENCHMARKS=OFF -DQS_BUILD_EXAMPLE=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
"$build/example/create_folders_example" "$root/example/CreateFoldersResponse.xml"
