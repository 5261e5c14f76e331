"""Writes the value and body classes of a schema's types as C++.

Every schema type gets one header and one source in the folder of its schema:
the body class `XImpl` (fields, constructors, accessors, outputXML, parse),
the explicit exported instantiation of its handle, and the value class `X`,
whose operations forward to the body. What each field contributes comes from
the generator of its kind (field_generators); this module orders the pieces.
"""

from typing import List

from cpp_names import header_path, include_guard, namespace_header_path
from field_generators import AttributeGenerator, ChildGenerator, FieldGenerator, generator_for
from printer import Printer
from schema_model import Schema, SchemaType

XML_NS = "::Quillstone::Soa::Common::Xml"

GENERATED_NOTE = "// Generated from $path$ by the schema compiler; edit the schema, not this file.\n"


class TypeEmitter:
    def __init__(self, schema: Schema, schema_type: SchemaType):
        self.schema = schema
        self.type = schema_type
        self.fields: List[FieldGenerator] = [generator_for(schema, f) for f in schema_type.fields]
        self.attributes: List[AttributeGenerator] = [g for g in self.fields if isinstance(g, AttributeGenerator)]
        self.children: List[ChildGenerator] = [g for g in self.fields if isinstance(g, ChildGenerator)]
        self.value_fields: List[FieldGenerator] = [generator_for(schema, f) for f in schema_type.value_fields]
        parameters = [g.value_parameter() for g in self.value_fields]
        self.vars = {
            "path": schema.path,
            "namespace": schema.cpp_namespace,
            "Type": schema_type.name,
            "Impl": schema_type.impl,
            "qualified": schema_type.qualified_name,
            "xml": XML_NS,
            "guard": include_guard(schema, schema_type.name),
            "value_parameters": ", ".join(parameters),
            "explicit": "explicit " if len(parameters) == 1 else "",
        }
        self.has_value_constructor = bool(parameters)

    # The header

    def header(self) -> str:
        p = Printer()
        includes = {"<string>"}
        for g in self.fields:
            includes |= g.header_includes()
        dependencies = sorted(i for i in includes if not i.startswith("<"))
        p.print(GENERATED_NOTE + "#ifndef $guard$\n#define $guard$\n\n", self.vars)
        _print_includes(p, sorted(i for i in includes if i.startswith("<")))
        _print_includes(p, ['"runtime/BaseObject.hpp"', '"runtime/Export.hpp"', '"runtime/Handle.hpp"']
                        + dependencies)
        p.print("namespace Quillstone::Soa::Common::Xml {\n"
                "class XmlStream;\n"
                "class XMLNode;\n"
                "}  // namespace Quillstone::Soa::Common::Xml\n"
                "\n"
                "namespace $namespace$ {\n"
                "\n", self.vars)
        self._print_body_class(p)
        p.print("\n"
                "}  // namespace $namespace$\n"
                "\n"
                "extern template class QSCORESCHEMAS_EXPORT Quillstone::Soa::Common::Xml::Handle<$qualified$Impl>;\n"
                "\n"
                "namespace $namespace$ {\n"
                "\n", self.vars)
        self._print_value_class(p)
        p.print("\n"
                "}  // namespace $namespace$\n"
                "\n"
                "#endif  // $guard$\n", self.vars)
        return p.text()

    def _print_body_class(self, p: Printer):
        p.print("// Body of $Type$: holds the fields; shared by every $Type$ value that refers to it.\n"
                "class QSCORESCHEMAS_EXPORT $Impl$ : public $xml$::BaseObject {\n"
                "public:\n", self.vars)
        with p.indented():
            p.print("$Impl$();\n", self.vars)
            if self.has_value_constructor:
                p.print("$explicit$$Impl$($value_parameters$);\n", self.vars)
            p.print("$Impl$(const $Impl$& other);\n"
                    "$Impl$& operator=(const $Impl$&) = delete;\n"
                    "~$Impl$() override;\n"
                    "\n"
                    "$Impl$* reallyClone() override;\n"
                    "\n", self.vars)
            for g in self.fields:
                for accessor in g.accessors():
                    p.print("$signature$ { $does$ }\n", signature=accessor.signature, does=accessor.does)
            if self.fields:
                p.print("\n")
            p.print("void outputXML($xml$::XmlStream& stream, const std::string& name) const;\n"
                    "void parse(const $xml$::XMLNode& node);\n", self.vars)
        if self.fields:
            p.print("\nprivate:\n")
            with p.indented():
                for g in self.fields:
                    g.print_members(p)
        p.print("};\n")

    def _print_value_class(self, p: Printer):
        if self.type.documentation:
            p.print("// $documentation$\n", documentation=self.type.documentation)
        p.print("class QSCORESCHEMAS_EXPORT $Type$ : public $xml$::Handle<$Impl$> {\n"
                "public:\n", self.vars)
        with p.indented():
            p.print("$Type$();\n", self.vars)
            if self.has_value_constructor:
                p.print("$explicit$$Type$($value_parameters$);\n", self.vars)
            p.print("\n")
            for g in self.fields:
                for accessor in g.accessors():
                    p.print("$signature$ { $forwarded$ }\n", signature=accessor.signature,
                            forwarded=accessor.forwarded)
            if self.fields:
                p.print("\n")
            p.print("void outputXML($xml$::XmlStream& stream, const std::string& name) const "
                    "{ object_->outputXML(stream, name); }\n"
                    "void parse(const $xml$::XMLNode& node) { object_->parse(node); }\n", self.vars)
        p.print("};\n")

    # The source

    def source(self) -> str:
        p = Printer()
        system = {"<string_view>"}
        project = {f'"{namespace_header_path(self.schema)}"', '"soacommon/Monitor.hpp"',
                   '"soacommon/PartialDocumentGuard.hpp"', '"soacommon/XMLNode.hpp"', '"soacommon/XmlStream.hpp"'}
        if self.attributes:
            system.add("<optional>")
        if self.children:
            project.add('"soacommon/DomException.hpp"')
        for g in self.fields:
            project |= g.source_includes()
        p.print(GENERATED_NOTE + '#include "$header$"\n\n', self.vars,
                header=header_path(self.schema, self.type.name))
        _print_includes(p, sorted(system))
        _print_includes(p, sorted(project))
        p.print("template class QSCORESCHEMAS_INSTANTIATION_EXPORT Quillstone::Soa::Common::Xml::Handle<$qualified$Impl>;\n"
                "\n"
                "namespace $namespace$ {\n"
                "\n", self.vars)
        self._print_constants(p)
        self._print_constructors(p)
        self._print_output_xml(p)
        self._print_parse(p)
        p.print("}  // namespace $namespace$\n", self.vars)
        return p.text()

    def _print_constants(self, p: Printer):
        p.print("namespace {\n"
                "namespace xml = ::Quillstone::Soa::Common::Xml;\n", self.vars)
        if self.children:
            p.print("using ::Quillstone::Soa::Common::Exceptions::DomException;\n")
        p.print("using ::Quillstone::Soa::Internal::Common::Monitor;\n"
                "\n"
                "// Every body of the type refers to this text, which lives as long as the library.\n"
                "constexpr std::string_view kUri(kNamespaceUri, sizeof kNamespaceUri - 1);\n"
                'constexpr char kOutputXmlMark[] = "$qualified$::outputXML";\n'
                'constexpr char kParseMark[] = "$qualified$::parse";\n', self.vars)
        if self.attributes:
            # Checked once, here, rather than at every element written.
            for g in self.attributes:
                g.print_name_constant(p)
            p.print("// What parse reads, in the order the lookup takes.\n"
                    "constexpr std::string_view kAttributeNames[] = {\n")
            with p.indented():
                for g in self._attribute_lookup_order():
                    p.print("$name_constant$.text(),\n", g.vars)
            p.print("};\n")
        p.print("}  // namespace\n\n")

    def _attribute_lookup_order(self) -> List[AttributeGenerator]:
        """The attributes in the order AttributeTable::lookUp takes their
        names: ascending by their UTF-8 bytes, as std::string_view compares."""
        return sorted(self.attributes, key=lambda g: g.field.xml_name.encode("utf-8"))

    def _print_constructors(self, p: Printer):
        # Every bool and int gets a defined value, so that nothing
        # uninitialised is ever written; the rest construct as their types do.
        self._print_body_constructor(p, "", [i for g in self.fields for i in g.default_initialisers()])
        if self.has_value_constructor:
            self._print_body_constructor(p, "$value_parameters$",
                                         [i for g in self.fields for i in g.value_initialisers()])
        p.print("$Impl$::$Impl$(const $Impl$&) = default;\n"
                "\n"
                "$Impl$::~$Impl$() = default;\n"
                "\n"
                "$Impl$* $Impl$::reallyClone()\n"
                "{\n"
                "    return new $Impl$(*this);\n"
                "}\n"
                "\n"
                "$Type$::$Type$() : xml::Handle<$Impl$>(new $Impl$())\n"
                "{\n"
                "}\n"
                "\n", self.vars)
        if self.has_value_constructor:
            arguments = ", ".join(g.field.param for g in self.value_fields)
            p.print("$Type$::$Type$($value_parameters$)\n"
                    "    : xml::Handle<$Impl$>(new $Impl$($arguments$))\n"
                    "{\n"
                    "}\n"
                    "\n", self.vars, arguments=arguments)

    def _print_body_constructor(self, p: Printer, parameters: str, initialisers: List[str]):
        p.print("$Impl$::$Impl$(" + parameters + ")\n", self.vars)
        if initialisers:
            p.print("    : $list$\n", list=",\n      ".join(initialisers))
        p.print("{\n"
                "    namespaceUri_ = kUri;\n"
                "}\n"
                "\n")

    def _print_marked_operation(self, p: Printer, signature: str, outermost: str, mark: str, print_body):
        """An operation whose outermost call, and only that, the monitor marks:
        the mark ends only when the body returns."""
        p.print(signature + "\n{\n", self.vars)
        with p.indented():
            p.print("const bool outermost = $outermost$;\n", outermost=outermost)
            print_body()
            p.print("if (outermost) {\n"
                    "    Monitor::markEnd($mark$);\n"
                    "}\n", mark=mark)
        p.print("}\n\n")

    def _print_output_xml(self, p: Printer):
        def body():
            p.print("const xml::PartialDocumentGuard guard(stream, outermost);\n"
                    "if (outermost) {\n"
                    "    Monitor::markStart(kOutputXmlMark);\n"
                    "}\n"
                    "stream.openElement(namespaceUri_, name);\n")
            for g in self.attributes:
                g.print_write(p)
            if not self.children:
                p.print("stream.closeStartTag(namespaceUri_, true);\n")
                return
            p.print("stream.closeStartTag(namespaceUri_, false);\n"
                    'const std::string childPrefix = stream.namespacePrefix(namespaceUri_) + ":";\n')
            for g in self.children:
                g.print_write(p)
            p.print("stream.closeElement(namespaceUri_, name);\n")

        self._print_marked_operation(p, "void $Impl$::outputXML(xml::XmlStream& stream, const std::string& name) const",
                                     "stream.isRootElement()", "kOutputXmlMark", body)

    def _print_parse(self, p: Printer):
        def body():
            p.print("if (outermost) {\n"
                    "    Monitor::markStart(kParseMark);\n"
                    "}\n")
            self._print_read_attributes(p)
            self._print_reserve_lists(p)
            if self.children:
                self._print_child_dispatch(p, lambda g: g.print_read(p), otherwise=(
                    'throw DomException("Unexpected node name: " + std::string(localName));\n'))

        self._print_marked_operation(p, "void $Impl$::parse(const xml::XMLNode& node)", "node.parent == nullptr",
                                     "kParseMark", body)

    def _print_read_attributes(self, p: Printer):
        """Every attribute found in one walk over the element's table, then each
        stored in declaration order, so that a value that does not convert leaves
        the later ones as they were."""
        if not self.attributes:
            return
        order = self._attribute_lookup_order()
        p.print("std::optional<std::string_view> found[$count$];\n"
                "node.attributes.lookUp(kAttributeNames, found);\n", count=len(order))
        for g in self.attributes:
            g.print_read(p, f"found[{order.index(g)}]")

    def _print_reserve_lists(self, p: Printer):
        """Counted first, so that a list filled by a first parse takes its
        room at once; a list that already holds items grows as lists do."""
        lists = [g for g in self.children if g.counted]
        if not lists:
            return
        p.print("std::size_t itemCounts[$count$] = {};\n", count=len(lists))
        self._print_child_dispatch(p, lambda g: p.print("++itemCounts[$i$];\n", i=lists.index(g)), lists)
        for i, g in enumerate(lists):
            p.print("if ($member$.empty()) {\n"
                    "    $member$.reserve(itemCounts[$i$]);\n"
                    "}\n", g.vars, i=i)

    def _print_child_dispatch(self, p: Printer, act, children=None, otherwise=None):
        """A walk over the node's children that acts on each child whose local
        name is one of the fields'; otherwise, if given, runs for the rest."""
        p.print("for (const xml::XMLNode* child : node.children) {\n"
                "    const std::string_view localName = child->localName;\n")
        with p.indented():
            keyword = "if"
            for g in children if children is not None else self.children:
                p.print('$keyword$ (localName == "$xml_name$") {\n', g.vars, keyword=keyword)
                with p.indented():
                    act(g)
                keyword = "} else if"
            if otherwise is not None:
                p.print("} else {\n")
                with p.indented():
                    p.print(otherwise)
            p.print("}\n")
        p.print("}\n")


def _print_includes(p: Printer, includes: List[str]):
    if includes:
        for include in includes:
            p.print("#include $include$\n", include=include)
        p.print("\n")


def emit_header(schema: Schema, schema_type: SchemaType) -> str:
    return TypeEmitter(schema, schema_type).header()


def emit_source(schema: Schema, schema_type: SchemaType) -> str:
    return TypeEmitter(schema, schema_type).source()


def emit_namespace_header(schema: Schema) -> str:
    p = Printer()
    p.print(GENERATED_NOTE +
            "#ifndef $guard$\n"
            "#define $guard$\n"
            "\n"
            "namespace $namespace$ {\n"
            "\n"
            "// The XML namespace of every schema type declared here.\n"
            'inline constexpr char kNamespaceUri[] = "$uri$";\n'
            "\n"
            "}  // namespace $namespace$\n"
            "\n"
            "#endif  // $guard$\n",
            path=schema.path, guard=include_guard(schema, "NamespaceUri"), namespace=schema.cpp_namespace,
            uri=schema.target_namespace)
    return p.text()
