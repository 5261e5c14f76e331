#!/usr/bin/env python3
"""Schema compiler: turns one XML Schema file of the project into the C++ value
and body classes of its types (and, for the tests, a catalog of them).

    schemac.py --source-root DIR --output DIR [--list | --depends] SCHEMA.xsd

SCHEMA.xsd is given relative to the source root; the generated files land in
the output folder under the schema's own folder (base/Base.xsd gives
base/ModelObject.hpp, ...). Files whose content did not change are left
untouched, so that a build recompiles only what a schema change affects.
With --list the compiler only prints the files it would write, one per line;
with --depends it only prints the schema files the compilation reads (the
schema and, transitively, those it imports), one per line, so that a build
reruns it when one of them changes and only then.
"""

import argparse
import os
import sys
import tempfile

from catalog_emitter import catalog_header_path, catalog_source_path, emit_catalog_header, emit_catalog_source
from cpp_emitter import emit_header, emit_namespace_header, emit_source
from cpp_names import header_path, namespace_header_path, source_path
from schema_model import SchemaError, load_schema


def generated_files(schema):
    """Relative path -> text of every file the schema gives."""
    files = {namespace_header_path(schema): lambda: emit_namespace_header(schema)}
    for schema_type in schema.types:
        files[header_path(schema, schema_type.name)] = lambda t=schema_type: emit_header(schema, t)
        files[source_path(schema, schema_type.name)] = lambda t=schema_type: emit_source(schema, t)
    files[catalog_header_path(schema)] = lambda: emit_catalog_header(schema)
    files[catalog_source_path(schema)] = lambda: emit_catalog_source(schema)
    return files


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    except FileNotFoundError:
        pass
    folder = os.path.dirname(path)
    os.makedirs(folder, exist_ok=True)
    # A temporary name of its own, in the same folder so that the rename is
    # atomic: two compilations writing the same file never share one.
    descriptor, temporary = tempfile.mkstemp(dir=folder, prefix=os.path.basename(path) + ".", suffix=".tmp")
    try:
        with os.fdopen(descriptor, "w", encoding="utf-8") as out:
            out.write(text)
        os.chmod(temporary, 0o666 & ~_umask())
        os.replace(temporary, path)
    except BaseException:
        try:
            os.unlink(temporary)
        except FileNotFoundError:
            pass
        raise


def _umask():
    # mkstemp makes the file readable by its owner only; a generated file gets
    # the permissions any other file written here would get.
    mask = os.umask(0)
    os.umask(mask)
    return mask


def schema_files(schema):
    """Relative paths of the schema and of every schema it imports, directly
    or not, each once."""
    seen = {}
    pending = [schema]
    while pending:
        current = pending.pop(0)
        if current.path in seen:
            continue
        seen[current.path] = current
        pending.extend(current.imports[uri] for uri in sorted(current.imports))
    return list(seen)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--output", required=True)
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--list", action="store_true", help="print the files that would be written")
    mode.add_argument("--depends", action="store_true", help="print the schema files the compilation reads")
    parser.add_argument("schema")
    args = parser.parse_args(argv)
    try:
        schema = load_schema(args.source_root, args.schema)
        if args.depends:
            for relative in schema_files(schema):
                print(os.path.join(os.path.abspath(args.source_root), relative).replace(os.sep, "/"))
            return 0
        files = generated_files(schema)
        if args.list:
            for relative in files:
                print(os.path.join(args.output, relative).replace(os.sep, "/"))
            return 0
        for relative, make in files.items():
            write_if_changed(os.path.join(args.output, relative), make())
    except SchemaError as error:
        print(f"schemac: error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
