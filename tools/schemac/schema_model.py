"""Reads the project's XML Schema files into a small model of schema types.

Only the subset of XML Schema that service messages use is understood; any
other construct is reported as an error with its file and line instead of being
silently ignored, so that a schema never describes more than the generated
classes do.
"""

import os
import re
import xml.etree.ElementTree as ET
from dataclasses import dataclass, field
from typing import Dict, List, Optional

XSD = "http://www.w3.org/2001/XMLSchema"
PRIMITIVES = {"string": "string", "boolean": "bool", "int": "int"}

CPP_KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case",
    "catch", "char", "class", "compl", "const", "constexpr", "const_cast", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
    "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected",
    "public", "register", "reinterpret_cast", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "throw", "true", "try",
    "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while",
}


class SchemaError(Exception):
    pass


def upper_first(text: str) -> str:
    return text[:1].upper() + text[1:]


def lower_first(text: str) -> str:
    return text[:1].lower() + text[1:]


@dataclass
class Field:
    xml_name: str
    kind: str  # "string", "bool", "int", "element", "list", "textlist"
    type_ref: Optional["TypeRef"] = None  # complex kinds only
    optional: bool = False  # attribute with a presence flag
    # Named with the parent's prefix (a local element of the parent's
    # namespace); false for a reference to a global element of the child's own
    # namespace, which is written under its bare name.
    qualified: bool = True

    @property
    def name(self) -> str:
        """Accessor part: the XML name with its first letter raised."""
        return upper_first(self.xml_name)

    @property
    def stem(self) -> str:
        """List accessor part: the name less exactly one trailing 's'."""
        name = self.name
        return name[:-1] if name.endswith("s") else name

    @property
    def member(self) -> str:
        return lower_first(self.name) + "_"

    @property
    def param(self) -> str:
        param = lower_first(self.name)
        return param + "_" if param in CPP_KEYWORDS else param

    @property
    def is_attribute(self) -> bool:
        return self.kind in ("string", "bool", "int")

    @property
    def is_list(self) -> bool:
        return self.kind in ("list", "textlist")


@dataclass
class TypeRef:
    namespace_uri: str
    name: str


@dataclass
class SchemaType:
    name: str
    documentation: str
    fields: List[Field]
    schema: "Schema"
    line: int

    @property
    def attributes(self) -> List[Field]:
        return [f for f in self.fields if f.is_attribute]

    @property
    def children(self) -> List[Field]:
        return [f for f in self.fields if not f.is_attribute]

    @property
    def value_fields(self) -> List[Field]:
        return [f for f in self.fields if not f.is_list]

    @property
    def impl(self) -> str:
        return self.name + "Impl"

    @property
    def qualified_name(self) -> str:
        return self.schema.cpp_namespace + "::" + self.name


@dataclass
class Schema:
    path: str  # relative to the source root, with forward slashes
    target_namespace: str
    folder: str  # folder of the schema, relative to the source root
    types: List[SchemaType] = field(default_factory=list)
    imports: Dict[str, "Schema"] = field(default_factory=dict)  # namespace URI -> schema
    global_elements: Dict[str, "TypeRef"] = field(default_factory=dict)  # element name -> its type

    @property
    def namespace_path(self) -> str:
        match = re.match(r"^[a-z]+://[^/]+(/.*)$", self.target_namespace)
        if not match:
            raise SchemaError(f"{self.path}: targetNamespace {self.target_namespace!r} is not an http URL with a path")
        return match.group(1)

    @property
    def namespace_parts(self) -> List[str]:
        """C++ namespace components: "/Schemas/Core/2006-03/DataManagement" gives
        Quillstone, Schemas, Core, _2006_03, Datamanagement."""
        parts = ["Quillstone"]
        for segment in self.namespace_path.strip("/").split("/"):
            if re.fullmatch(r"\d{4}-\d{2}", segment):
                parts.append("_" + segment.replace("-", "_"))
            elif re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", segment):
                parts.append(segment.capitalize())
            else:
                raise SchemaError(f"{self.path}: namespace path segment {segment!r} cannot name a C++ namespace")
        return parts

    @property
    def cpp_namespace(self) -> str:
        return "::".join(self.namespace_parts)

    @property
    def ident(self) -> str:
        return self.folder.replace("/", "_")

    def find_type(self, name: str) -> Optional[SchemaType]:
        for schema_type in self.types:
            if schema_type.name == name:
                return schema_type
        return None


class _Loader:
    def __init__(self, source_root: str):
        self.source_root = os.path.abspath(source_root)
        self.schemas: Dict[str, Schema] = {}  # by relative path

    def load(self, relative_path: str) -> Schema:
        relative_path = relative_path.replace(os.sep, "/")
        if relative_path in self.schemas:
            return self.schemas[relative_path]
        full_path = os.path.join(self.source_root, relative_path)
        prefixes: Dict[str, str] = {}
        try:
            events = ET.iterparse(full_path, events=("start-ns", "start"))
            for event, item in events:
                if event == "start-ns":
                    prefix, uri = item
                    if prefix in prefixes and prefixes[prefix] != uri:
                        raise SchemaError(f"{relative_path}: prefix {prefix!r} bound twice; declare prefixes once, on the schema element")
                    prefixes[prefix] = uri
            root = events.root
        except ET.ParseError as error:
            raise SchemaError(f"{relative_path}: {error}") from error
        if root.tag != f"{{{XSD}}}schema":
            raise SchemaError(f"{relative_path}: the root element is not xsd:schema")
        target = root.get("targetNamespace")
        if not target:
            raise SchemaError(f"{relative_path}: the schema has no targetNamespace")
        schema = Schema(path=relative_path, target_namespace=target, folder=os.path.dirname(relative_path))
        self.schemas[relative_path] = schema
        if root.get("elementFormDefault") != "qualified" or root.get("attributeFormDefault", "unqualified") != "unqualified":
            raise SchemaError(f"{relative_path}: elements must be qualified and attributes unqualified by default")

        for child in root:
            if child.tag == f"{{{XSD}}}import":
                location = child.get("schemaLocation")
                if not location:
                    raise SchemaError(f"{relative_path}: xsd:import without schemaLocation")
                imported_path = os.path.normpath(os.path.join(os.path.dirname(relative_path), location))
                imported = self.load(imported_path)
                if imported.target_namespace != child.get("namespace"):
                    raise SchemaError(f"{relative_path}: import of {location} names namespace {child.get('namespace')!r}, the schema declares {imported.target_namespace!r}")
                schema.imports[imported.target_namespace] = imported

        def resolve(qname: str, where: str) -> TypeRef:
            prefix, _, local = qname.rpartition(":")
            uri = prefixes.get(prefix)
            if uri is None:
                raise SchemaError(f"{relative_path}: {where}: unknown prefix in type {qname!r}")
            return TypeRef(uri, local)

        for child in root:
            if child.tag == f"{{{XSD}}}element":
                name = child.get("name")
                schema.global_elements[name] = resolve(child.get("type", ""), f"global element {name}")
        for child in root:
            tag = child.tag
            if tag in (f"{{{XSD}}}import", f"{{{XSD}}}annotation", f"{{{XSD}}}element"):
                continue
            if tag != f"{{{XSD}}}complexType":
                raise SchemaError(f"{relative_path}: unsupported top-level construct <{tag}>")
            schema.types.append(self._read_type(child, schema, resolve))

        names = [t.name for t in schema.types]
        duplicates = {n for n in names if names.count(n) > 1}
        if duplicates:
            raise SchemaError(f"{relative_path}: types declared twice: {sorted(duplicates)}")
        for schema_type in schema.types:
            expected = schema.global_elements.get(schema_type.name)
            if expected is None or expected.name != schema_type.name or expected.namespace_uri != target:
                raise SchemaError(f"{relative_path}: type {schema_type.name} needs a global element of the same name and type, so that its documents can be validated")
        return schema

    def _read_type(self, node, schema: Schema, resolve) -> SchemaType:
        name = node.get("name")
        where = f"type {name}"
        if not name or not re.fullmatch(r"[A-Z][A-Za-z0-9]*", name):
            raise SchemaError(f"{schema.path}: complexType name {name!r} is not an UpperCamelCase identifier")
        documentation = ""
        elements: List[Field] = []
        attributes: List[Field] = []
        for child in node:
            tag = child.tag
            if tag == f"{{{XSD}}}annotation":
                documentation = " ".join("".join(child.itertext()).split())
            elif tag == f"{{{XSD}}}sequence":
                for item in child:
                    if item.tag == f"{{{XSD}}}annotation":
                        continue
                    if item.tag != f"{{{XSD}}}element":
                        raise SchemaError(f"{schema.path}: {where}: unsupported <{item.tag}> in a sequence")
                    elements.append(self._read_element(item, schema, resolve, where))
            elif tag == f"{{{XSD}}}attribute":
                attributes.append(self._read_attribute(child, schema, resolve, where))
            else:
                raise SchemaError(f"{schema.path}: {where}: unsupported construct <{tag}>")
        fields = attributes + elements
        seen = set()
        for f in fields:
            if f.xml_name in seen:
                raise SchemaError(f"{schema.path}: {where}: field {f.xml_name!r} declared twice")
            seen.add(f.xml_name)
        accessor_names = [f.stem if f.is_list else f.name for f in fields]
        clashes = {n for n in accessor_names if accessor_names.count(n) > 1}
        if clashes:
            raise SchemaError(f"{schema.path}: {where}: fields whose accessors would share a name: {sorted(clashes)}")
        return SchemaType(name=name, documentation=documentation, fields=fields, schema=schema, line=0)

    def _read_attribute(self, node, schema: Schema, resolve, where) -> Field:
        name = node.get("name")
        _check_field_name(name, schema, where)
        type_ref = resolve(node.get("type", ""), f"{where}, attribute {name}")
        if type_ref.namespace_uri != XSD or type_ref.name not in PRIMITIVES:
            raise SchemaError(f"{schema.path}: {where}, attribute {name}: type must be xsd:string, xsd:boolean or xsd:int")
        use = node.get("use", "optional")
        if use not in ("required", "optional"):
            raise SchemaError(f"{schema.path}: {where}, attribute {name}: use={use!r} is not supported")
        extra = set(node.attrib) - {"name", "type", "use"}
        if extra:
            raise SchemaError(f"{schema.path}: {where}, attribute {name}: unsupported {sorted(extra)}")
        return Field(xml_name=name, kind=PRIMITIVES[type_ref.name], optional=(use == "optional"))

    def _read_element(self, node, schema: Schema, resolve, where) -> Field:
        if node.get("ref") is not None:
            return self._read_element_reference(node, schema, resolve, where)
        name = node.get("name")
        _check_field_name(name, schema, where)
        type_ref = resolve(node.get("type", ""), f"{where}, element {name}")
        min_occurs = node.get("minOccurs", "1")
        max_occurs = node.get("maxOccurs", "1")
        form = node.get("form", "qualified")
        extra = set(node.attrib) - {"name", "type", "minOccurs", "maxOccurs", "form"}
        if extra:
            raise SchemaError(f"{schema.path}: {where}, element {name}: unsupported {sorted(extra)}")
        if form != "qualified":
            raise SchemaError(f"{schema.path}: {where}, element {name}: form={form!r}: an element in no namespace "
                              f"cannot be written; a child under its bare name refers to a global element "
                              f"(ref=\"...\")")
        repeated = max_occurs == "unbounded"
        if repeated and min_occurs != "0":
            raise SchemaError(f"{schema.path}: {where}, element {name}: a list must have minOccurs=\"0\"")
        if not repeated and (max_occurs != "1" or min_occurs != "1"):
            raise SchemaError(f"{schema.path}: {where}, element {name}: a single element is always written: minOccurs and maxOccurs must be 1")
        if type_ref.namespace_uri == XSD:
            if type_ref.name != "string" or not repeated:
                raise SchemaError(f"{schema.path}: {where}, element {name}: a simple-typed element must be a text list (xsd:string, maxOccurs=\"unbounded\")")
            return Field(xml_name=name, kind="textlist")
        return Field(xml_name=name, kind="list" if repeated else "element", type_ref=type_ref)

    def _read_element_reference(self, node, schema: Schema, resolve, where) -> Field:
        """A single child written under its bare name: a global element of
        another schema, whose type lies in that schema's namespace, so that the
        child's own body writes the element in the namespace it belongs to."""
        qname = node.get("ref")
        extra = set(node.attrib) - {"ref", "minOccurs", "maxOccurs"}
        if extra:
            raise SchemaError(f"{schema.path}: {where}, element ref {qname}: unsupported {sorted(extra)}")
        if node.get("minOccurs", "1") != "1" or node.get("maxOccurs", "1") != "1":
            raise SchemaError(f"{schema.path}: {where}, element ref {qname}: a referenced element is a single "
                              f"child, always written: minOccurs and maxOccurs must be 1")
        element = resolve(qname, f"{where}, element ref {qname}")
        owner = schema.imports.get(element.namespace_uri)
        if owner is None:
            raise SchemaError(f"{schema.path}: {where}, element ref {qname}: refers to no imported schema")
        type_ref = owner.global_elements.get(element.name)
        if type_ref is None:
            raise SchemaError(f"{schema.path}: {where}, element ref {qname}: {owner.path} declares no global "
                              f"element {element.name}")
        if type_ref.namespace_uri != element.namespace_uri:
            raise SchemaError(f"{schema.path}: {where}, element ref {qname}: its type is not of the element's own "
                              f"namespace")
        _check_field_name(element.name, schema, where)
        return Field(xml_name=element.name, kind="element", type_ref=type_ref, qualified=False)


def _check_field_name(name, schema, where):
    if not name or not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", name):
        raise SchemaError(f"{schema.path}: {where}: field name {name!r} is not an identifier")


def load_schema(source_root: str, relative_path: str) -> Schema:
    loader = _Loader(source_root)
    schema = loader.load(relative_path)
    _check_references(schema)
    return schema


def _check_references(schema: Schema):
    for schema_type in schema.types:
        for f in schema_type.fields:
            if f.type_ref is None:
                continue
            target = lookup_type(schema, f.type_ref)
            if target is None:
                raise SchemaError(f"{schema.path}: type {schema_type.name}, element {f.xml_name}: unknown type "
                                  f"{{{f.type_ref.namespace_uri}}}{f.type_ref.name}")
    # A type that holds itself, directly or not, could never finish its
    # default constructor: every single complex member gets a new body.
    def visit(schema_type, path):
        if schema_type.name in path:
            raise SchemaError(f"{schema.path}: types contain each other: {' -> '.join(path + [schema_type.name])}")
        for f in schema_type.fields:
            if f.kind == "element" and f.type_ref.namespace_uri == schema.target_namespace:
                visit(schema.find_type(f.type_ref.name), path + [schema_type.name])

    for schema_type in schema.types:
        visit(schema_type, [])


def lookup_type(schema: Schema, ref: TypeRef) -> Optional[SchemaType]:
    if ref.namespace_uri == schema.target_namespace:
        return schema.find_type(ref.name)
    imported = schema.imports.get(ref.namespace_uri)
    return imported.find_type(ref.name) if imported else None
