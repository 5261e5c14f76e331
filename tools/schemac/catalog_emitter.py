"""Writes the test catalog of a schema: for every type, a function that fills
each field through the setters, one that describes each field through the
getters, and an entry that lets generic tests write, read back and compare
every type without knowing it.

The catalog only uses the public accessors, so a round trip through it checks
the generated writer and reader against the generated accessors.
"""

from typing import List

from cpp_names import header_path, namespace_header_path
from schema_model import FieldKind, Schema, SchemaType, lookup_type

LIST_ITEMS = 2  # enough to show order and separation of list items


def catalog_header_path(schema: Schema) -> str:
    return f"catalog/{schema.ident}Catalog.hpp"


def catalog_source_path(schema: Schema) -> str:
    return f"catalog/{schema.ident}Catalog.cpp"


def _imported_schemas(schema: Schema) -> List[Schema]:
    return [schema.imports[uri] for uri in sorted(schema.imports)]


def emit_catalog_header(schema: Schema) -> str:
    out = [f"// Generated from {schema.path} by the schema compiler for the tests.",
           "#pragma once",
           "",
           "#include <string>",
           "#include <vector>",
           "",
           '#include "support/TypeCatalog.hpp"']
    for imported in _imported_schemas(schema):
        out.append(f'#include "{catalog_header_path(imported)}"')
    for t in schema.types:
        out.append(f'#include "{header_path(schema, t.name)}"')
    out += ["", "namespace qs_test::catalog {", ""]
    for t in schema.types:
        out.append(f"void fill(::{t.qualified_name}& value, ValueSource& source);")
        out.append(f"void describe(const ::{t.qualified_name}& value, std::string& out);")
    out.append(f"void addCatalog_{schema.ident}(std::vector<CatalogEntry>& entries);")
    out += ["", "}  // namespace qs_test::catalog", ""]
    return "\n".join(out)


def _qualified(schema: Schema, field) -> str:
    target = lookup_type(schema, field.type_ref)
    return "::" + target.qualified_name


def emit_catalog_source(schema: Schema) -> str:
    out: List[str] = []
    w = out.append
    w(f"// Generated from {schema.path} by the schema compiler for the tests.")
    w(f'#include "{catalog_header_path(schema)}"')
    w("")
    w(f'#include "{namespace_header_path(schema)}"')
    w("")
    w("namespace qs_test::catalog {")
    w("")
    for t in schema.types:
        q = "::" + t.qualified_name
        w(f"void fill({q}& value, ValueSource& source)")
        w("{")
        if not t.fields:
            w("    (void)value;")
            w("    (void)source;")
        for f in t.fields:
            setter = f"value.set{f.name}"
            if f.optional:
                w("    if (source.nextPresence()) {")
                indent = "        "
            else:
                indent = "    "
            if f.kind is FieldKind.STRING_ATTRIBUTE:
                w(f"{indent}{setter}(source.nextString());")
            elif f.kind is FieldKind.BOOL_ATTRIBUTE:
                w(f"{indent}{setter}(source.nextBool());")
            elif f.kind is FieldKind.INT_ATTRIBUTE:
                w(f"{indent}{setter}(source.nextInt());")
            elif f.kind is FieldKind.ELEMENT:
                w(f"{indent}{{")
                w(f"{indent}    {_qualified(schema, f)} item;")
                w(f"{indent}    fill(item, source);")
                w(f"{indent}    {setter}(item);")
                w(f"{indent}}}")
            elif f.kind is FieldKind.ELEMENT_LIST:
                w(f"{indent}for (int i = 0; i < {LIST_ITEMS}; ++i) {{")
                w(f"{indent}    {_qualified(schema, f)} item;")
                w(f"{indent}    fill(item, source);")
                w(f"{indent}    value.add{f.stem}(item);")
                w(f"{indent}}}")
            else:
                w(f"{indent}for (int i = 0; i < {LIST_ITEMS}; ++i) {{")
                w(f"{indent}    value.add{f.stem}(source.nextString());")
                w(f"{indent}}}")
            if f.optional:
                w("    }")
        w("}")
        w("")
        w(f"void describe(const {q}& value, std::string& out)")
        w("{")
        w(f'    out += "{t.name}{{";')
        if not t.fields:
            w("    (void)value;")
        for f in t.fields:
            w(f'    out += "{f.xml_name}=";')
            if f.kind is FieldKind.STRING_ATTRIBUTE:
                w(f"    describeText(value.get{f.name}(), out);")
            elif f.kind is FieldKind.BOOL_ATTRIBUTE:
                w(f"    describeBool(value.get{f.name}(), out);")
            elif f.kind is FieldKind.INT_ATTRIBUTE:
                w(f"    describeInt(value.get{f.name}(), out);")
            elif f.kind is FieldKind.ELEMENT:
                w(f"    describe(value.get{f.name}(), out);")
            else:
                w("    out += '[';")
                w(f"    for (const auto& item : value.get{f.stem}Array()) {{")
                if f.kind is FieldKind.ELEMENT_LIST:
                    w("        describe(item, out);")
                else:
                    w("        describeText(item, out);")
                w("        out += ',';")
                w("    }")
                w("    out += ']';")
            if f.optional:
                w(f'    out += value.is{f.name}Set() ? "(set)" : "(unset)";')
            w("    out += ';';")
        w("    out += '}';")
        w("}")
        w("")
    w(f"void addCatalog_{schema.ident}(std::vector<CatalogEntry>& entries)")
    w("{")
    if not schema.types:
        w("    (void)entries;")
    for t in schema.types:
        q = "::" + t.qualified_name
        w(f'    entries.push_back(makeEntry<{q}>("{t.qualified_name}", "{t.name}", '
          f'::{schema.cpp_namespace}::kNamespaceUri, "{schema.path}", &describe, &fill));')
    w("}")
    w("")
    w("}  // namespace qs_test::catalog")
    return "\n".join(out) + "\n"
