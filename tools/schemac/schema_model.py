"""Reads the project's XML Schema files into a small model of schema types.

Only the subset of XML Schema that service messages use is understood (see
MAPPING.md); any other construct is reported as an error with its file and
line instead of being silently ignored, so that a schema never describes more
than the generated classes do.
"""

import enum
import os
import re
from dataclasses import dataclass, field
from typing import Dict, List, Optional

from located_xml import NotWellFormed, read_located

XSD = "http://www.w3.org/2001/XMLSchema"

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
    """A schema the compiler refuses: "path:line: what is wrong"."""

    def __init__(self, path: str, line: int, message: str):
        super().__init__(f"{path}:{line}: {message}" if line else f"{path}: {message}")
        self.path = path
        self.line = line


def upper_first(text: str) -> str:
    return text[:1].upper() + text[1:]


def lower_first(text: str) -> str:
    return text[:1].lower() + text[1:]


class FieldKind(enum.Enum):
    STRING_ATTRIBUTE = "string attribute"
    BOOL_ATTRIBUTE = "bool attribute"
    INT_ATTRIBUTE = "int attribute"
    ELEMENT = "single element"
    ELEMENT_LIST = "element list"
    TEXT_LIST = "text list"


LIST_KINDS = {FieldKind.ELEMENT_LIST, FieldKind.TEXT_LIST}
ATTRIBUTE_KIND_OF_TYPE = {"string": FieldKind.STRING_ATTRIBUTE, "boolean": FieldKind.BOOL_ATTRIBUTE,
                          "int": FieldKind.INT_ATTRIBUTE}

# Below this namespace path lies the framework's base schema, whose types may
# have optional attributes; the services' schemas lie below /Schemas/Core/ and
# /Schemas/Internal/.
BASE_NAMESPACE_PATH = "/Schemas/Soa/"


@dataclass
class Field:
    xml_name: str
    kind: FieldKind
    type_ref: Optional["TypeRef"] = None  # complex kinds only
    optional: bool = False  # attribute with a presence flag
    # Named with the parent's prefix (a local element of the parent's
    # namespace); false for a reference to a global element of the child's own
    # namespace, which is written under its bare name.
    qualified: bool = True
    line: int = 0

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
    def is_list(self) -> bool:
        return self.kind in LIST_KINDS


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
    line: int = 0

    @property
    def value_fields(self) -> List[Field]:
        """The value constructors' parameters, in order: every field but the lists."""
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
    line: int = 0  # of the xsd:schema element
    types: List[SchemaType] = field(default_factory=list)
    imports: Dict[str, "Schema"] = field(default_factory=dict)  # namespace URI -> schema
    global_elements: Dict[str, "TypeRef"] = field(default_factory=dict)  # element name -> its type

    @property
    def namespace_path(self) -> str:
        match = re.match(r"^[a-z]+://[^/]+(/.*)$", self.target_namespace)
        if not match:
            raise SchemaError(self.path, self.line,
                              f"targetNamespace {self.target_namespace!r} is not an http URL with a path")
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
                raise SchemaError(self.path, self.line,
                                  f"namespace path segment {segment!r} cannot name a C++ namespace")
        return parts

    @property
    def is_base(self) -> bool:
        return self.namespace_path.startswith(BASE_NAMESPACE_PATH)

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
        try:
            document = read_located(full_path)
        except NotWellFormed as error:
            raise SchemaError(relative_path, error.line, str(error)) from error
        except OSError as error:
            raise SchemaError(relative_path, 0, error.strerror or str(error)) from error
        root = document.root
        prefixes: Dict[str, str] = {}
        for declaration in document.declarations:
            if prefixes.get(declaration.prefix, declaration.uri) != declaration.uri:
                raise SchemaError(relative_path, declaration.line, f"prefix {declaration.prefix!r} bound twice; "
                                  f"declare prefixes once, on the schema element")
            prefixes[declaration.prefix] = declaration.uri

        def fail(located, message):
            raise SchemaError(relative_path, located.line, message)

        if root.tag != f"{{{XSD}}}schema":
            fail(root, "the root element is not xsd:schema")
        target = root.get("targetNamespace")
        if not target:
            fail(root, "the schema has no targetNamespace")
        schema = Schema(path=relative_path, target_namespace=target, folder=os.path.dirname(relative_path),
                        line=root.line)
        self.schemas[relative_path] = schema
        if root.get("elementFormDefault") != "qualified" or root.get("attributeFormDefault", "unqualified") != "unqualified":
            fail(root, "elements must be qualified and attributes unqualified by default")

        for child in root:
            if child.tag == f"{{{XSD}}}import":
                location = child.get("schemaLocation")
                if not location:
                    fail(child, "xsd:import without schemaLocation")
                imported_path = os.path.normpath(os.path.join(os.path.dirname(relative_path), location))
                imported = self.load(imported_path)
                if imported.target_namespace != child.get("namespace"):
                    fail(child, f"import of {location} names namespace {child.get('namespace')!r}, the schema "
                                f"declares {imported.target_namespace!r}")
                schema.imports[imported.target_namespace] = imported

        def resolve(node, qname: str, where: str) -> TypeRef:
            prefix, _, local = qname.rpartition(":")
            uri = prefixes.get(prefix)
            if uri is None:
                fail(node, f"{where}: unknown prefix in type {qname!r}")
            return TypeRef(uri, local)

        for child in root:
            if child.tag == f"{{{XSD}}}element":
                name = child.get("name")
                schema.global_elements[name] = resolve(child, child.get("type", ""), f"global element {name}")
        for child in root:
            tag = child.tag
            if tag in (f"{{{XSD}}}import", f"{{{XSD}}}annotation", f"{{{XSD}}}element"):
                continue
            if tag != f"{{{XSD}}}complexType":
                fail(child, f"unsupported top-level construct <{tag}>")
            schema.types.append(_TypeReader(schema, resolve, fail).read(child))

        seen = set()
        for schema_type in schema.types:
            if schema_type.name in seen:
                raise SchemaError(relative_path, schema_type.line, f"type {schema_type.name} declared twice")
            seen.add(schema_type.name)
        for schema_type in schema.types:
            expected = schema.global_elements.get(schema_type.name)
            if expected is None or expected.name != schema_type.name or expected.namespace_uri != target:
                raise SchemaError(relative_path, schema_type.line,
                                  f"type {schema_type.name} needs a global element of the same name and type, so "
                                  f"that its documents can be validated")
        return schema


class _TypeReader:
    """Reads one complexType of a schema into a SchemaType. fail(located,
    message) raises the SchemaError for an element or a field: anything that
    knows the line it was declared on."""

    def __init__(self, schema: Schema, resolve, fail):
        self.schema = schema
        self.resolve = resolve
        self.fail = fail

    def read(self, node) -> SchemaType:
        name = node.get("name")
        if not name or not re.fullmatch(r"[A-Z][A-Za-z0-9]*", name):
            self.fail(node, f"complexType name {name!r} is not an UpperCamelCase identifier")
        where = f"type {name}"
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
                        self.fail(item, f"{where}: unsupported <{item.tag}> in a sequence")
                    if item.get("ref") is not None:
                        elements.append(self._element_reference(item, where))
                    else:
                        elements.append(self._element(item, where))
            elif tag == f"{{{XSD}}}attribute":
                attributes.append(self._attribute(child, where))
            else:
                self.fail(child, f"{where}: unsupported construct <{tag}>")
        fields = attributes + elements
        seen = set()
        for f in fields:
            if f.xml_name in seen:
                self.fail(f, f"{where}: field {f.xml_name!r} declared twice")
            seen.add(f.xml_name)
        accessor_names = [f.stem if f.is_list else f.name for f in fields]
        for f, accessor_name in zip(fields, accessor_names):
            if accessor_names.count(accessor_name) > 1:
                clashes = [other.xml_name for other, n in zip(fields, accessor_names) if n == accessor_name]
                self.fail(f, f"{where}: fields whose accessors would share a name: {', '.join(clashes)} "
                             f"({accessor_name})")
        return SchemaType(name=name, documentation=documentation, fields=fields, schema=self.schema, line=node.line)

    def _attribute(self, node, where) -> Field:
        name = node.get("name")
        self._check_field_name(node, name, where)
        where = f"{where}, attribute {name}"
        type_ref = self.resolve(node, node.get("type", ""), where)
        if type_ref.namespace_uri != XSD or type_ref.name not in ATTRIBUTE_KIND_OF_TYPE:
            self.fail(node, f"{where}: type must be xsd:string, xsd:boolean or xsd:int")
        extra = set(node.attrib) - {"name", "type", "use"}
        if extra:
            self.fail(node, f"{where}: unsupported {sorted(extra)}")
        self._refuse_content(node, where)
        use = node.get("use")
        if use is None:
            self.fail(node, f"{where}: say use=\"required\" (always written) or, in the base schema only, "
                            f"use=\"optional\" (written when its presence flag is set)")
        if use not in ("required", "optional"):
            self.fail(node, f"{where}: use={use!r} is not supported")
        if use == "optional" and not self.schema.is_base:
            self.fail(node, f"{where}: only the base schema (a namespace below {BASE_NAMESPACE_PATH}) has "
                            f"optional attributes; a service type writes every attribute: use=\"required\"")
        return Field(xml_name=name, kind=ATTRIBUTE_KIND_OF_TYPE[type_ref.name], optional=(use == "optional"),
                     line=node.line)

    def _element(self, node, where) -> Field:
        name = node.get("name")
        self._check_field_name(node, name, where)
        where = f"{where}, element {name}"
        type_ref = self.resolve(node, node.get("type", ""), where)
        min_occurs = node.get("minOccurs", "1")
        max_occurs = node.get("maxOccurs", "1")
        form = node.get("form", "qualified")
        extra = set(node.attrib) - {"name", "type", "minOccurs", "maxOccurs", "form"}
        if extra:
            self.fail(node, f"{where}: unsupported {sorted(extra)}")
        self._refuse_content(node, where)
        if form != "qualified":
            self.fail(node, f"{where}: form={form!r}: an element in no namespace cannot be written; a child under "
                            f"its bare name refers to a global element (ref=\"...\")")
        repeated = max_occurs == "unbounded"
        if repeated and min_occurs != "0":
            self.fail(node, f"{where}: a list must have minOccurs=\"0\"")
        if not repeated and (max_occurs != "1" or min_occurs != "1"):
            self.fail(node, f"{where}: a single element is always written: minOccurs and maxOccurs must be 1")
        if type_ref.namespace_uri == XSD:
            if type_ref.name != "string" or not repeated:
                self.fail(node, f"{where}: a simple-typed element must be a text list (xsd:string, "
                                f"maxOccurs=\"unbounded\")")
            return Field(xml_name=name, kind=FieldKind.TEXT_LIST, line=node.line)
        return Field(xml_name=name, kind=FieldKind.ELEMENT_LIST if repeated else FieldKind.ELEMENT,
                     type_ref=type_ref, line=node.line)

    def _element_reference(self, node, where) -> Field:
        """A single child written under its bare name: a global element of
        another schema, whose type lies in that schema's namespace, so that the
        child's own body writes the element in the namespace it belongs to."""
        qname = node.get("ref")
        where = f"{where}, element ref {qname}"
        extra = set(node.attrib) - {"ref", "minOccurs", "maxOccurs"}
        if extra:
            self.fail(node, f"{where}: unsupported {sorted(extra)}")
        self._refuse_content(node, where)
        if node.get("minOccurs", "1") != "1" or node.get("maxOccurs", "1") != "1":
            self.fail(node, f"{where}: a referenced element is a single child, always written: minOccurs and "
                            f"maxOccurs must be 1")
        element = self.resolve(node, qname, where)
        owner = self.schema.imports.get(element.namespace_uri)
        if owner is None:
            self.fail(node, f"{where}: refers to no imported schema")
        type_ref = owner.global_elements.get(element.name)
        if type_ref is None:
            self.fail(node, f"{where}: {owner.path} declares no global element {element.name}")
        if type_ref.namespace_uri != element.namespace_uri:
            self.fail(node, f"{where}: its type is not of the element's own namespace")
        self._check_field_name(node, element.name, where)
        return Field(xml_name=element.name, kind=FieldKind.ELEMENT, type_ref=type_ref, qualified=False,
                     line=node.line)

    def _refuse_content(self, node, where):
        """A field's declaration holds at most its documentation: its type is
        always named, never declared in place."""
        for child in node:
            if child.tag != f"{{{XSD}}}annotation":
                self.fail(child, f"{where}: unsupported <{child.tag}> in the declaration")

    def _check_field_name(self, node, name, where):
        if not name or not re.fullmatch(r"[A-Za-z][A-Za-z0-9]*", name):
            self.fail(node, f"{where}: field name {name!r} is not an identifier")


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
                raise SchemaError(schema.path, f.line, f"type {schema_type.name}, element {f.xml_name}: unknown "
                                  f"type {{{f.type_ref.namespace_uri}}}{f.type_ref.name}")
    # A type that holds itself, directly or not, could never finish its
    # default constructor: every single complex member gets a new body.
    def visit(schema_type, path):
        if schema_type.name in path:
            raise SchemaError(schema.path, schema_type.line,
                              f"types contain each other: {' -> '.join(path + [schema_type.name])}")
        for f in schema_type.fields:
            if f.kind is FieldKind.ELEMENT and f.type_ref.namespace_uri == schema.target_namespace:
                visit(schema.find_type(f.type_ref.name), path + [schema_type.name])

    for schema_type in schema.types:
        visit(schema_type, [])


def with_imports(schema: Schema) -> List[Schema]:
    """The schema and every schema it imports, directly or not, each once."""
    seen: Dict[str, Schema] = {}
    pending = [schema]
    while pending:
        current = pending.pop(0)
        if current.path in seen:
            continue
        seen[current.path] = current
        pending.extend(current.imports[uri] for uri in sorted(current.imports))
    return list(seen.values())


def lookup_type(schema: Schema, ref: TypeRef) -> Optional[SchemaType]:
    if ref.namespace_uri == schema.target_namespace:
        return schema.find_type(ref.name)
    imported = schema.imports.get(ref.namespace_uri)
    return imported.find_type(ref.name) if imported else None
