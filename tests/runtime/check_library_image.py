#!/usr/bin/env python3
"""Checks that loading the shared library runs none of its code and that it
holds no thread-bound or locked state: no static constructors, no
thread-local data, no guarded (locked) initialisation of function statics, no
lock or atomic operation called.

    check_library_image.py LIBRARY
"""

import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main(library):
    problems = []
    symbols = run("nm", "--defined-only", library)
    constructors = [line.split()[-1] for line in symbols.splitlines() if "_GLOBAL__sub_I" in line]
    if constructors:
        problems.append("static constructors: " + ", ".join(constructors))

    sections = run("readelf", "--section-headers", "--wide", library)
    for section in (".tbss", ".tdata", ".ctors"):
        if f" {section} " in sections:
            problems.append(f"section {section} present")

    undefined = run("nm", "--undefined-only", "--dynamic", library).split()
    forbidden = ("__cxa_guard_acquire", "__tls_get_addr", "pthread_mutex_lock", "__atomic_")
    for symbol in undefined:
        if symbol.startswith(forbidden):
            problems.append(f"uses {symbol}")

    for problem in problems:
        print(f"{library}: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
