#!/usr/bin/env python3
"""Writes the tests' catalog of the generated schema types (TypeCatalog.hpp):

    type_catalog.py --source-root DIR --output DIR [--list] SCHEMA.xsd...

For every type, a function that fills each field through the setters, one
that describes each field through the getters, and an entry that lets
generic tests write, read back and compare every type without knowing it.
Each schema gives catalog/<folder>Catalog.hpp and .cpp below the output
folder (those of the schemas it imports too), and catalog/CatalogIndex.cpp
lists the entries of the schemas named. With --list it only prints the files
it would write.

The catalog only uses the public accessors, so a round trip through it checks
the generated writer and reader against the generated accessors.
"""

import os
import sys
from typing import Dict, List

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "schemac"))

from command_line import argument_parser, exit_status  # noqa: E402
from cpp_names import header_path, namespace_header_path, qualified_item_type  # noqa: E402
from output_files import list_or_write  # noqa: E402
from printer import Printer  # noqa: E402
from schema_model import Field, FieldKind, Schema, load_schema, with_imports  # noqa: E402

LIST_ITEMS = 2  # enough to show order and separation of list items


class AttributeEntry:
    """A string, bool or int: one value from the source, described as such."""

    def __init__(self, next_value: str, describer: str):
        self.next_value = next_value
        self.describer = describer

    def print_fill(self, p: Printer, field: Field, item_type: str):
        p.print("value.set$Name$(source.$next$());\n", Name=field.name, next=self.next_value)

    def print_describe(self, p: Printer, field: Field):
        p.print("$describer$(value.get$Name$(), out);\n", describer=self.describer, Name=field.name)


class ElementEntry:
    def print_fill(self, p: Printer, field: Field, item_type: str):
        p.print("{\n"
                "    $item$ item;\n"
                "    fill(item, source);\n"
                "    value.set$Name$(item);\n"
                "}\n", item=item_type, Name=field.name)

    def print_describe(self, p: Printer, field: Field):
        p.print("describe(value.get$Name$(), out);\n", Name=field.name)


class ListEntry:
    """LIST_ITEMS items: values filled in turn, or strings of the source."""

    def __init__(self, fills_items: bool, item_describer: str):
        self.fills_items = fills_items
        self.item_describer = item_describer

    def print_fill(self, p: Printer, field: Field, item_type: str):
        p.print("for (int i = 0; i < $count$; ++i) {\n", count=LIST_ITEMS)
        with p.indented():
            if self.fills_items:
                p.print("$item$ item;\n"
                        "fill(item, source);\n"
                        "value.add$Stem$(item);\n", item=item_type, Stem=field.stem)
            else:
                p.print("value.add$Stem$(source.nextString());\n", Stem=field.stem)
        p.print("}\n")

    def print_describe(self, p: Printer, field: Field):
        p.print("out += '[';\n"
                "for (const auto& item : value.get$Stem$Array()) {\n"
                "    $describer$(item, out);\n"
                "    out += ',';\n"
                "}\n"
                "out += ']';\n", Stem=field.stem, describer=self.item_describer)


ENTRY_OF_KIND = {
    FieldKind.STRING_ATTRIBUTE: AttributeEntry("nextString", "describeText"),
    FieldKind.BOOL_ATTRIBUTE: AttributeEntry("nextBool", "describeBool"),
    FieldKind.INT_ATTRIBUTE: AttributeEntry("nextInt", "describeInt"),
    FieldKind.ELEMENT: ElementEntry(),
    FieldKind.ELEMENT_LIST: ListEntry(fills_items=True, item_describer="describe"),
    FieldKind.TEXT_LIST: ListEntry(fills_items=False, item_describer="describeText"),
}


def catalog_header_path(schema: Schema) -> str:
    return f"catalog/{schema.ident}Catalog.hpp"


def catalog_source_path(schema: Schema) -> str:
    return f"catalog/{schema.ident}Catalog.cpp"


INDEX_PATH = "catalog/CatalogIndex.cpp"


def _printer_for(schema: Schema) -> Printer:
    """A printer that has written the note saying where the file comes from."""
    p = Printer()
    p.print("// Generated from $path$ by tests/support/type_catalog.py.\n", path=schema.path)
    return p


def emit_catalog_header(schema: Schema) -> str:
    p = _printer_for(schema)
    p.print("#pragma once\n\n#include <string>\n#include <vector>\n\n#include \"support/TypeCatalog.hpp\"\n")
    for uri in sorted(schema.imports):
        p.print('#include "$header$"\n', header=catalog_header_path(schema.imports[uri]))
    for t in schema.types:
        p.print('#include "$header$"\n', header=header_path(schema, t.name))
    p.print("\nnamespace qs_test::catalog {\n\n")
    for t in schema.types:
        p.print("void fill(::$type$& value, ValueSource& source);\n"
                "void describe(const ::$type$& value, std::string& out);\n", type=t.qualified_name)
    p.print("void addCatalog_$ident$(std::vector<CatalogEntry>& entries);\n"
            "\n"
            "}  // namespace qs_test::catalog\n", ident=schema.ident)
    return p.text()


def emit_catalog_source(schema: Schema) -> str:
    p = _printer_for(schema)
    p.print('#include "$own$"\n\n#include "$uri$"\n\nnamespace qs_test::catalog {\n\n',
            own=catalog_header_path(schema), uri=namespace_header_path(schema))
    for t in schema.types:
        _print_fill(p, schema, t)
        _print_describe(p, t)
    p.print("void addCatalog_$ident$(std::vector<CatalogEntry>& entries)\n"
            "{\n", ident=schema.ident)
    with p.indented():
        if not schema.types:
            p.print("(void)entries;\n")
        for t in schema.types:
            p.print('entries.push_back(makeEntry<::$type$>("$type$", "$name$", ::$namespace$::kNamespaceUri, '
                    '"$path$", &describe, &fill));\n',
                    type=t.qualified_name, name=t.name, namespace=schema.cpp_namespace, path=schema.path)
    p.print("}\n"
            "\n"
            "}  // namespace qs_test::catalog\n")
    return p.text()


def _print_fill(p: Printer, schema: Schema, t):
    p.print("void fill(::$type$& value, ValueSource& source)\n"
            "{\n", type=t.qualified_name)
    with p.indented():
        if not t.fields:
            p.print("(void)value;\n"
                    "(void)source;\n")
        for f in t.fields:
            item_type = qualified_item_type(schema, f) if f.type_ref else ""
            if f.optional:
                p.print("if (source.nextPresence()) {\n")
                with p.indented():
                    ENTRY_OF_KIND[f.kind].print_fill(p, f, item_type)
                p.print("}\n")
            else:
                ENTRY_OF_KIND[f.kind].print_fill(p, f, item_type)
    p.print("}\n\n")


def _print_describe(p: Printer, t):
    p.print("void describe(const ::$type$& value, std::string& out)\n"
            "{\n"
            '    out += "$name${";\n', type=t.qualified_name, name=t.name)
    with p.indented():
        if not t.fields:
            p.print("(void)value;\n")
        for f in t.fields:
            p.print('out += "$xml_name$=";\n', xml_name=f.xml_name)
            ENTRY_OF_KIND[f.kind].print_describe(p, f)
            if f.optional:
                p.print('out += value.is$Name$Set() ? "(set)" : "(unset)";\n', Name=f.name)
            p.print("out += ';';\n")
        p.print("out += '}';\n")
    p.print("}\n\n")


def emit_index(schemas: List[Schema]) -> str:
    p = Printer()
    p.print("// Generated by tests/support/type_catalog.py: every schema's catalog.\n")
    for schema in schemas:
        p.print('#include "$header$"\n', header=catalog_header_path(schema))
    p.print("\n"
            "namespace qs_test::catalog {\n"
            "\n"
            "std::vector<CatalogEntry> allTypes()\n"
            "{\n"
            "    std::vector<CatalogEntry> entries;\n")
    for schema in schemas:
        p.print("    addCatalog_$ident$(entries);\n", ident=schema.ident)
    p.print("    return entries;\n"
            "}\n"
            "\n"
            "}  // namespace qs_test::catalog\n")
    return p.text()


def catalog_files(schemas: List[Schema]) -> Dict[str, object]:
    """Relative path -> what makes the text of every file of the catalog."""
    files = {}
    for named in schemas:
        for schema in with_imports(named):
            files[catalog_header_path(schema)] = lambda s=schema: emit_catalog_header(s)
            files[catalog_source_path(schema)] = lambda s=schema: emit_catalog_source(s)
    files[INDEX_PATH] = lambda: emit_index(schemas)
    return files


def main(argv):
    parser = argument_parser(__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="print the files that would be written")
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args(argv)

    def run():
        schemas = [load_schema(args.source_root, path) for path in args.schemas]
        list_or_write(args.output, catalog_files(schemas), args.list)

    return exit_status("type_catalog", run)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
