#!/usr/bin/env python3
"""Checks the order of the virtual slots of one body class and its value
class, as the compiler lays them out: a body's first slot is its
destructor and its second reallyClone; a value class has its destructor only.
Callers built against the exported classes depend on that layout, and it
follows nothing but the order of declarations, which an edit can flip.

    check_vtable_order.py COMPILER HEADER NAMESPACE TYPE [-I DIR]... [--compiler-option=OPTION]...

The header is compiled with -fdump-lang-class (GCC), and the virtual tables
of NAMESPACE::TYPE and NAMESPACE::TYPEImpl are read from the dump. The
compiler options are those that choose the target, such as -m32. (The body
base itself is abstract: its own table shows no destructor to check.)
"""

import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

def vtable_slots(dump, class_name):
    """The virtual functions of class_name's table, without the offset and
    type-information entries that start it."""
    match = re.search(r"^Vtable for " + re.escape(class_name) + r"\n[^\n]*: \d+ entries\n((?:\d+\s+[^\n]*\n)+)",
                      dump, re.MULTILINE)
    if match is None:
        raise SystemExit(f"no virtual table of {class_name} in the dump")
    entries = [line.split(None, 1)[1] for line in match.group(1).splitlines()]
    return entries[2:]


def kind(entry):
    if "::~" in entry:
        return "destructor"
    if entry.endswith("::reallyClone"):
        return "reallyClone"
    return entry


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("compiler")
    parser.add_argument("header")
    parser.add_argument("namespace")
    parser.add_argument("type")
    parser.add_argument("-I", dest="includes", action="append", default=[])
    parser.add_argument("--compiler-option", dest="compiler_options", action="append", default=[])
    args = parser.parse_args(argv)

    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "layout.cpp")
        with open(source, "w") as out:
            out.write(f'#include "{args.header}"\n')
        command = [args.compiler, "-std=c++17", "-fdump-lang-class", "-S", "-o", os.devnull, source]
        command += [f"-I{os.path.abspath(include)}" for include in args.includes]
        command += args.compiler_options
        subprocess.run(command, check=True, cwd=folder)
        dumps = glob.glob(os.path.join(folder, "*.class"))
        if len(dumps) != 1:
            raise SystemExit(f"expected one class dump, found {dumps}")
        with open(dumps[0]) as dump_file:
            dump = dump_file.read()

    # A destructor takes two slots in this ABI: the complete and the deleting one.
    expected = {
        f"{args.namespace}::{args.type}Impl": ["destructor", "destructor", "reallyClone"],
        f"{args.namespace}::{args.type}": ["destructor", "destructor"],
    }
    failures = 0
    for class_name, slots in expected.items():
        found = [kind(entry) for entry in vtable_slots(dump, class_name)]
        if found != slots:
            print(f"{class_name}: virtual slots {found}, expected {slots}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
