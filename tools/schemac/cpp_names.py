"""Where the generated files of a schema lie and how C++ spells its names."""

from schema_model import Field, Schema, SchemaType, lookup_type


def header_path(schema: Schema, type_name: str) -> str:
    return f"{schema.folder}/{type_name}.hpp"


def source_path(schema: Schema, type_name: str) -> str:
    return f"{schema.folder}/{type_name}.cpp"


def namespace_header_path(schema: Schema) -> str:
    return f"{schema.folder}/NamespaceUri.hpp"


def include_guard(schema: Schema, name: str) -> str:
    parts = [p.strip("_").upper() for p in schema.namespace_parts] + [name.upper(), "HPP"]
    return "_".join(parts)


def qualified_item_type(schema: Schema, field: Field) -> str:
    """The value class of a complex field's item, fully qualified."""
    return "::" + lookup_type(schema, field.type_ref).qualified_name


def item_type(schema: Schema, field: Field) -> str:
    """The value class of a complex field's item, as spelled inside the
    schema's own namespace."""
    if field.type_ref.namespace_uri == schema.target_namespace:
        return field.type_ref.name
    return qualified_item_type(schema, field)


def item_type_header(schema: Schema, field: Field) -> str:
    target: SchemaType = lookup_type(schema, field.type_ref)
    return header_path(target.schema, target.name)
