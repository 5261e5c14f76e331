#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing.
#
#     install-dependencies.sh [library | benchmarks | fuzz | all]
#
# library: the library and its example; benchmarks: those and the benchmarks;
# fuzz: the library and the fuzz targets (clang and its libFuzzer); all (the
# default): everything, the tests included.
set -euo pipefail

library=(cmake make g++ python3 libexpat1-dev libxerces-c-dev)
benchmarks=("${library[@]}" libbenchmark-dev xsdcxx libpugixml-dev)
fuzzer_tools=(clang libclang-rt-dev llvm)
fuzz=("${library[@]}" "${fuzzer_tools[@]}")
all=("${benchmarks[@]}" "${fuzzer_tools[@]}" googletest libgtest-dev libgmock-dev libxml2-utils pkgconf)

case "${1:-all}" in
    library) packages=("${library[@]}") ;;
    benchmarks) packages=("${benchmarks[@]}") ;;
    fuzz) packages=("${fuzz[@]}") ;;
    all) packages=("${all[@]}") ;;
    *) echo "usage: $0 [library | benchmarks | fuzz | all]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        sudo=sudo
    else
        sudo=
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
