#!/usr/bin/env bash
# Runs a program of the Windows build under wine: the build's test programs
# and their discovery go through here.
#
#     run-under-wine.sh --prefix WINEPREFIX [--dlls FOLDER]... PROGRAM [ARGUMENT]...
#
# The DLL folders are host folders, searched in the order given.
set -euo pipefail

prefix=
dll_path=
while (($#)); do
    case $1 in
        --prefix) prefix=$2; shift 2 ;;
        --dlls) dll_path+="${dll_path:+;}Z:${2//\//\\}"; shift 2 ;;
        *) break ;;
    esac
done
if [[ -z $prefix || $# -eq 0 ]]; then
    echo "usage: run-under-wine.sh --prefix WINEPREFIX [--dlls FOLDER]... PROGRAM [ARGUMENT]..." >&2
    exit 2
fi

export WINEPREFIX=$prefix
export WINEPATH=$dll_path
# Wine's error messages stay on: without them a missing DLL ends a program
# with exit code 53 and not a word. Only those of its desktop, which finds no
# display to show on and needs none for these programs, are off.
export WINEDEBUG=${WINEDEBUG:-fixme-all,err-winediag,err-systray,err-ole}
# A fresh prefix would offer to install Mono and Gecko; no test needs them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Tests start in parallel; the first creates the prefix while the others wait.
if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
        wineboot --init >"$WINEPREFIX.log" 2>&1 || { cat "$WINEPREFIX.log" >&2; exit 1; }
        wineserver --wait
    fi
    exec 9>&-
fi

exec wine "$@"
