#!/usr/bin/env python3
"""Schema compiler: turns one XML Schema file of the project into the C++ value
and body classes of its types (MAPPING.md tells what each construct gives).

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

import os
import sys

from command_line import argument_parser, exit_status
from cpp_emitter import emit_header, emit_namespace_header, emit_source
from cpp_names import header_path, namespace_header_path, source_path
from output_files import list_or_write
from schema_model import load_schema, with_imports


def generated_files(schema):
    """Relative path -> text of every file the schema gives."""
    files = {namespace_header_path(schema): lambda: emit_namespace_header(schema)}
    for schema_type in schema.types:
        files[header_path(schema, schema_type.name)] = lambda t=schema_type: emit_header(schema, t)
        files[source_path(schema, schema_type.name)] = lambda t=schema_type: emit_source(schema, t)
    return files


def main(argv):
    parser = argument_parser(__doc__.splitlines()[0])
    mode = parser.add_mutually_exclusive_group()
    mode.add_argument("--list", action="store_true", help="print the files that would be written")
    mode.add_argument("--depends", action="store_true", help="print the schema files the compilation reads")
    parser.add_argument("schema")
    args = parser.parse_args(argv)

    def run():
        schema = load_schema(args.source_root, args.schema)
        if args.depends:
            for read in with_imports(schema):
                print(os.path.join(os.path.abspath(args.source_root), read.path).replace(os.sep, "/"))
        else:
            list_or_write(args.output, generated_files(schema), args.list)

    return exit_status("schemac", run)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
