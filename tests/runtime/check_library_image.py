#!/usr/bin/env python3
"""Checks that loading the shared library runs none of its code and that it
holds no thread-bound or locked state: no static constructors, no
thread-local data, no guarded (locked) initialisation of function statics, no
lock or atomic operation called, but for one lock: Xerces-C's Initialize and
Terminate must not race, so the object that starts Xerces takes a lock of its
own around them (and only that object may).

    check_library_image.py [--nm NM] [--objdump OBJDUMP] LIBRARY
    check_library_image.py [--nm NM] [--objdump OBJDUMP] --objects OBJECT...

A Windows DLL carries the MinGW runtime's start-up code, which has
constructors, thread data and locks of its own; there the library's own
object files are checked instead of the linked image (--objects). A linked
library's imports do not say which object calls them: there the lock is let
through, and the check of the objects says who takes it. The tools are those
of the target's binutils.
"""

import argparse
import re
import subprocess
import sys

# Section names, as objdump prints them, that run code or hold per-thread data
# when an image is loaded: ELF thread-local and constructor sections, and
# their COFF counterparts (.CRT$XL* holds thread callbacks). A linked ELF
# library always has an .init_array, filled by the compiler's start-up
# files; in an object file it can only hold the object's own constructors.
LIBRARY_SECTIONS = re.compile(r"^(\.tbss|\.tdata|\.ctors)")
OBJECT_SECTIONS = re.compile(r"^(\.tbss|\.tdata|\.ctors|\.init_array|\.tls|\.CRT\$XL)")

# Functions that only guarded statics, thread-local data, locks or atomics
# call; i386 names its thread-local lookup with a third underscore, Windows
# prefixes imported names with __imp_ and 32-bit COFF C names with one more.
FORBIDDEN_CALLS = re.compile(r"^(__imp_)?_?_?(__cxa_guard_acquire|__tls_get_addr|__emutls_get_address"
                             r"|pthread_mutex_lock|__atomic_|EnterCriticalSection|AcquireSRWLock)")
# The lock around Xerces-C's start, and the one object that takes it.
XERCES_START_LOCK = re.compile(r"^(__imp_)?_?pthread_mutex_lock\b")
XERCES_START_OBJECT = re.compile(r"XercesPlatform\.cpp\.o(bj)?$")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def symbol_names(listing):
    return [line.split()[-1] for line in listing.splitlines() if line.strip() and not line.endswith(":")]


def section_names(objdump, path):
    # objdump -h: "  0 .text  0000a000  ...", the name is the second field.
    names = []
    for line in run(objdump, "--section-headers", path).splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[0].isdigit():
            names.append(fields[1])
    return names


def problems_of(path, nm, objdump, is_object):
    problems = []
    defined = symbol_names(run(nm, "--defined-only", path))
    constructors = [name for name in defined if "_GLOBAL__sub_I" in name]
    if constructors:
        problems.append("static constructors: " + ", ".join(constructors))
    thread_variables = [name for name in defined if "__emutls_v." in name]
    if thread_variables:
        problems.append("thread-local variables: " + ", ".join(thread_variables))

    for section in section_names(objdump, path):
        if (OBJECT_SECTIONS if is_object else LIBRARY_SECTIONS).match(section):
            problems.append(f"section {section} present")

    # A linked library's calls out are its dynamic imports; an object file's
    # are all its undefined symbols.
    undefined_options = [] if is_object else ["--dynamic"]
    lock_allowed = not is_object or XERCES_START_OBJECT.search(path)
    for name in symbol_names(run(nm, "--undefined-only", *undefined_options, path)):
        if FORBIDDEN_CALLS.match(name) and not (lock_allowed and XERCES_START_LOCK.match(name)):
            problems.append(f"uses {name}")
    return problems


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--objdump", default="objdump")
    parser.add_argument("--objects", action="store_true",
                        help="check object files rather than a linked library")
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args(argv)
    if not args.objects and len(args.paths) != 1:
        parser.error("one library, or --objects and object files")

    failures = 0
    for path in args.paths:
        for problem in problems_of(path, args.nm, args.objdump, args.objects):
            print(f"{path}: {problem}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
