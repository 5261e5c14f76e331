#!/usr/bin/env bash
# Installs the Debian packages a build needs, when any is missing.
#
#     install-dependencies.sh [library | benchmarks | fuzz | all] [linux-i386] [windows]
#
# library: the library and its example; benchmarks: those and the benchmarks;
# fuzz: the library and the fuzz targets (clang and its libFuzzer); all (the
# default): everything, the tests included. linux-i386 and windows add what
# the 32-bit Linux build and the 32-bit Windows cross-build need.
set -euo pipefail

library=(cmake make g++ python3 libexpat1-dev libxerces-c-dev)
# The peers generate their classes at build time: xsdcxx; gsoap (wsdl2h and
# soapcpp2) and its library, found through pkg-config. libxml2's bare scan is
# one of them.
benchmarks=("${library[@]}" libbenchmark-dev libxml2-dev libpugixml-dev xsdcxx gsoap libgsoap-dev pkgconf)
fuzzer_tools=(clang libclang-rt-dev llvm)
fuzz=("${library[@]}" "${fuzzer_tools[@]}")
all=("${benchmarks[@]}" "${fuzzer_tools[@]}" googletest libgtest-dev libgmock-dev libxml2-utils)

# The libraries of the native build again, for the i386 architecture.
linux_i386_packages=(g++-multilib libxml2-dev:i386 libexpat1-dev:i386 libxerces-c-dev:i386
                     libgtest-dev:i386 libgmock-dev:i386 libbenchmark-dev:i386
                     libpugixml-dev:i386 libgsoap-dev:i386)

# The cross compiler and wine to run its programs; the Windows builds of the
# libraries come from Debian's source packages (scripts/build-mingw-dependencies.sh),
# which dpkg-dev unpacks.
windows_packages=(g++-mingw-w64-i686-posix wine wine32:i386 dpkg-dev)

packages=("${all[@]}")
extra=()
needs_i386=false
needs_sources=false
for target in "$@"; do
    case $target in
        library) packages=("${library[@]}") ;;
        benchmarks) packages=("${benchmarks[@]}") ;;
        fuzz) packages=("${fuzz[@]}") ;;
        all) packages=("${all[@]}") ;;
        linux-i386) extra+=("${linux_i386_packages[@]}"); needs_i386=true ;;
        windows) extra+=("${windows_packages[@]}"); needs_i386=true; needs_sources=true ;;
        *) echo "usage: $0 [library | benchmarks | fuzz | all] [linux-i386] [windows]" >&2; exit 2 ;;
    esac
done
packages+=(${extra[@]+"${extra[@]}"})

if [[ $(id -u) -ne 0 ]]; then
    sudo=sudo
else
    sudo=
fi

# Other installs on the machine may hold dpkg's lock for a while.
apt_options=(-o DPkg::Lock::Timeout=600)

# A mirror that is briefly out of step fails an update; a few tries ride it out.
update_package_lists() {
    local try
    for try in 1 2 3 4 5; do
        if $sudo apt-get "${apt_options[@]}" update -qq; then
            return 0
        fi
        echo "apt-get update failed (try $try of 5); trying again" >&2
        sleep $((try * 10))
    done
    echo "install-dependencies.sh: apt-get update kept failing" >&2
    return 1
}

# `apt-get source` needs the source lists of Debian's own archives: the
# binary lists, read as source lists.
add_source_lists() {
    local stanzas="" lines="" file
    for file in /etc/apt/sources.list.d/*.sources; do
        if [[ -f $file ]] && grep -q '^URIs:.*debian' "$file"; then
            stanzas+=$(sed 's/^Types: *deb$/Types: deb-src/' "$file")$'\n\n'
        fi
    done
    if [[ -f /etc/apt/sources.list ]]; then
        lines=$(grep '^deb .*debian' /etc/apt/sources.list | sed 's/^deb /deb-src /' || true)
    fi
    if [[ $stanzas != *deb-src* && -z $lines ]]; then
        echo "install-dependencies.sh: no Debian archive in the apt sources to read source packages from" >&2
        exit 1
    fi
    [[ $stanzas == *deb-src* ]] && printf '%s' "$stanzas" | $sudo tee /etc/apt/sources.list.d/qs-debian-sources.sources >/dev/null
    [[ -n $lines ]] && printf '%s\n' "$lines" | $sudo tee /etc/apt/sources.list.d/qs-debian-sources.list >/dev/null
    return 0
}

update=false
if $needs_i386 && ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture"
    $sudo dpkg --add-architecture i386
    update=true
fi
if $needs_sources && [[ -z $(apt-get indextargets 'Created-By: Sources') ]]; then
    echo "Adding the source lists of the Debian archives"
    add_source_lists
    update=true
fi
updated=false
if $update; then
    update_package_lists
    updated=true
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    $updated || update_package_lists
    for try in 1 2 3; do
        if DEBIAN_FRONTEND=noninteractive $sudo apt-get "${apt_options[@]}" install -y -qq \
               --no-install-recommends "${missing[@]}"; then
            exit 0
        fi
        echo "apt-get install failed (try $try of 3); reading the package lists again" >&2
        sleep $((try * 10))
        update_package_lists
    done
    echo "install-dependencies.sh: could not install: ${missing[*]}" >&2
    exit 1
fi
