#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing. With
# --without-benchmarks, leaves out what only the benchmarks use (their peers
# and the generators of the peers' classes).
set -euo pipefail

packages=(cmake make g++ python3 pkg-config libxml2-dev libxerces-c-dev
          googletest libgtest-dev libgmock-dev libxml2-utils)
benchmark_packages=(libbenchmark-dev libexpat1-dev libpugixml-dev xsdcxx gsoap libgsoap-dev)

if [[ ${1:-} != --without-benchmarks ]]; then
    packages+=("${benchmark_packages[@]}")
fi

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
