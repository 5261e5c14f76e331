#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing.
#
#     install-dependencies.sh [library | benchmarks | all]
#
# library: the library and its example; benchmarks: those and the benchmarks;
# all (the default): everything, the tests included.
set -euo pipefail

library=(cmake make g++ python3 libxml2-dev libxerces-c-dev)
# The peers generate their classes at build time: xsdcxx; gsoap (wsdl2h and
# soapcpp2) and its library, found through pkg-config.
benchmarks=("${library[@]}" libbenchmark-dev libexpat1-dev libpugixml-dev xsdcxx gsoap libgsoap-dev pkgconf)
all=("${benchmarks[@]}" googletest libgtest-dev libgmock-dev libxml2-utils)

case "${1:-all}" in
    library) packages=("${library[@]}") ;;
    benchmarks) packages=("${benchmarks[@]}") ;;
    all) packages=("${all[@]}") ;;
    *) echo "usage: $0 [library | benchmarks | all]" >&2; exit 2 ;;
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
