#!/usr/bin/env bash
# Builds the libraries that the Windows cross-build links with, for
# mingw-w64 i686, from Debian's source packages, and installs them into
# FOLDER/install. Each is built once: a stamp records the source version and
# the recipe it was built with, and a library whose stamp still matches is
# left as it is.
#
#     build-mingw-dependencies.sh FOLDER
#
# Needs what `install-dependencies.sh windows` installs. To add a library,
# write its build_<name> function and add the name to `libraries`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$root/cmake/toolchains/mingw-w64-i686.cmake
libraries=(expat xerces-c googletest)

if (($# != 1)); then
    echo "usage: build-mingw-dependencies.sh FOLDER" >&2
    exit 2
fi
mkdir -p "$1"
folder=$(cd "$1" && pwd)
prefix=$folder/install
jobs=${QS_JOBS:-$(nproc)}

# The recipe: this script and the toolchain. A change of it, or of a
# library's source version, builds the library again.
recipe=$(cat "$0" "$toolchain" | sha256sum | cut -c1-16)

log() { echo "mingw dependencies: $*"; }

# Runs a build step with its output in a log file, shown only on failure.
quietly() {
    local log_file=$1
    shift
    if ! "$@" >>"$log_file" 2>&1; then
        echo "mingw dependencies: failed: $*" >&2
        tail -n 60 "$log_file" >&2
        echo "mingw dependencies: whole log: $log_file" >&2
        return 1
    fi
}

# The versions of a source package that the apt lists name, newest first.
listed_versions() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V -r -u
}

# Unpacks a Debian source package into FOLDER/source/<package> and prints the
# folder it unpacked to. The newest version listed may be missing from the
# archive while an older one is still served, so each listed version is
# tried, newest first.
fetch_source() {
    local package=$1
    local into=$folder/source/$package
    local versions version
    rm -rf "$into" "$into.log"
    mkdir -p "$into"
    versions=$(listed_versions "$package")
    if [[ -z $versions ]]; then
        echo "mingw dependencies: no source package '$package' in the apt lists" \
             "(run scripts/install-dependencies.sh windows)" >&2
        return 1
    fi
    for version in $versions; do
        if (cd "$into" && apt-get source -qq "$package=$version" >>"$into.log" 2>&1); then
            find "$into" -mindepth 1 -maxdepth 1 -type d -print -quit
            return 0
        fi
        echo "mingw dependencies: source $package $version cannot be fetched; trying an older one" >&2
    done
    echo "mingw dependencies: no version of '$package' could be fetched; see $into.log" >&2
    return 1
}

cmake_configure() {
    local log_file=$1 source=$2 build=$3
    shift 3
    quietly "$log_file" cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
}

# The reader's parser alone: no tools, examples, tests or documentation.
build_expat() {
    local source build=$folder/build/expat log_file=$folder/build/expat.log
    source=$(fetch_source expat)
    # Debian's patches test `XML_DTD == 1`, which expat's CMake configuration
    # defines empty.
    sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$source/expat/expat_config.h.cmake"
    cmake_configure "$log_file" "$source/expat" "$build" -DEXPAT_SHARED_LIBS=ON \
        -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF \
        -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=OFF
    quietly "$log_file" cmake --build "$build" --parallel "$jobs"
    quietly "$log_file" cmake --install "$build"
}

build_xerces-c() {
    local source build=$folder/build/xerces-c log_file=$folder/build/xerces-c.log
    source=$(fetch_source xerces-c)
    cmake_configure "$log_file" "$source" "$build" -DBUILD_SHARED_LIBS=ON \
        -Dnetwork=OFF -Dtranscoder=windows -Dmessage-loader=inmemory
    # The library alone: the samples and tests are not needed, and only the
    # library's folder is installed.
    quietly "$log_file" cmake --build "$build" --parallel "$jobs" --target xerces-c
    quietly "$log_file" cmake --install "$build/src"
}

# Debian's googletest package ships the sources it was built from.
build_googletest() {
    local source=/usr/src/googletest build=$folder/build/googletest log_file=$folder/build/googletest.log
    if [[ ! -f $source/CMakeLists.txt ]]; then
        echo "mingw dependencies: no GoogleTest sources in $source (install the googletest package)" >&2
        return 1
    fi
    cmake_configure "$log_file" "$source" "$build" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
    quietly "$log_file" cmake --build "$build" --parallel "$jobs"
    quietly "$log_file" cmake --install "$build"
}

# What a library is built from: the installed GoogleTest sources, or the
# versions the apt lists offer of the others.
version_of() {
    case $1 in
        googletest) dpkg-query -W -f='${Version}' googletest ;;
        *) listed_versions "$1" | tr '\n' ' ' ;;
    esac
}

mkdir -p "$prefix/stamps" "$folder/build"
for library in "${libraries[@]}"; do
    stamp=$prefix/stamps/$library
    wanted="$(version_of "$library") $recipe"
    if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
        continue
    fi
    log "building $library"
    rm -rf "$folder/build/$library" "$folder/build/$library.log" "$stamp"
    start=$SECONDS
    "build_$library"
    # Only the installed files are kept (and the log).
    rm -rf "$folder/source/$library" "$folder/build/$library"
    echo "$wanted" >"$stamp"
    log "built $library in $((SECONDS - start)) s"
done
