#!/usr/bin/env python3
"""Schema compiler: turns one XML Schema file of the project into the C++ value
and body classes of its types (and, for the tests, a catalog of them).

    schemac.py --source-root DIR --output DIR [--list] SCHEMA.xsd

SCHEMA.xsd is given relative to the source root; the generated files land in
the output folder under the schema's own folder (base/Base.xsd gives
base/ModelObject.hpp, ...). Files whose content did not change are left
untouched, so that a build recompiles only what a schema change affects.
With --list the compiler only prints the files it would write, one per line.
"""

import argparse
import os
import sys

from catalog_emitter import catalog_header_path, catalog_source_path, emit_catalog_header, emit_catalog_source
from cpp_emitter import emit_header, emit_namespace_header, emit_source, header_path, namespace_header_path
from schema_model import SchemaError, load_schema


def generated_files(schema):
    """Relative path -> text of every file the schema gives."""
    files = {namespace_header_path(schema): lambda: emit_namespace_header(schema)}
    for schema_type in schema.types:
        files[header_path(schema, schema_type.name)] = lambda t=schema_type: emit_header(schema, t)
        files[header_path(schema, schema_type.name)[:-4] + ".cpp"] = lambda t=schema_type: emit_source(schema, t)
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
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8") as out:
        out.write(text)
    os.replace(temporary, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-root", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--list", action="store_true", help="print the files that would be written")
    parser.add_argument("schema")
    args = parser.parse_args(argv)
    try:
        schema = load_schema(args.source_root, args.schema)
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
