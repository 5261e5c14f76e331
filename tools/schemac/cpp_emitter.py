"""Writes the value and body classes of a schema's types as C++.

Every schema type gets one header and one source in the folder of its schema:
the body class `XImpl` (fields, constructors, accessors, outputXML, parse),
the explicit exported instantiation of its handle, and the value class `X`,
whose operations forward to the body.
"""

from typing import List

from schema_model import Field, FieldKind, Schema, SchemaType, lookup_type

XML_NS = "::Quillstone::Soa::Common::Xml"


def header_path(schema: Schema, type_name: str) -> str:
    return f"{schema.folder}/{type_name}.hpp"


def namespace_header_path(schema: Schema) -> str:
    return f"{schema.folder}/NamespaceUri.hpp"


def include_guard(schema: Schema, name: str) -> str:
    parts = [p.strip("_").upper() for p in schema.namespace_parts] + [name.upper(), "HPP"]
    return "_".join(parts)


def cpp_type_of(schema: Schema, field: Field) -> str:
    """The C++ type of one item of a complex field, as spelled inside the schema's namespace."""
    ref = field.type_ref
    if ref.namespace_uri == schema.target_namespace:
        return ref.name
    target = lookup_type(schema, ref)
    return "::" + target.qualified_name


def member_type(schema: Schema, field: Field) -> str:
    if field.kind is FieldKind.STRING_ATTRIBUTE:
        return "std::string"
    if field.kind is FieldKind.BOOL_ATTRIBUTE:
        return "bool"
    if field.kind is FieldKind.INT_ATTRIBUTE:
        return "std::int32_t"
    if field.kind is FieldKind.ELEMENT:
        return cpp_type_of(schema, field)
    if field.kind is FieldKind.ELEMENT_LIST:
        return f"std::vector<{cpp_type_of(schema, field)}>"
    return "std::vector<std::string>"


def param_type(schema: Schema, field: Field) -> str:
    if field.kind in (FieldKind.BOOL_ATTRIBUTE, FieldKind.INT_ATTRIBUTE):
        return member_type(schema, field)
    return f"const {member_type(schema, field)}&"


def item_param_type(schema: Schema, field: Field) -> str:
    return "const std::string&" if field.kind is FieldKind.TEXT_LIST else f"const {cpp_type_of(schema, field)}&"


def flag_member(field: Field) -> str:
    return field.member[:-1] + "Set_"


def is_rule_bool(field: Field) -> bool:
    """Bools whose XML name begins with "is" start false in the default constructor."""
    return field.kind is FieldKind.BOOL_ATTRIBUTE and field.xml_name.startswith("is")


def mark_text(schema_type: SchemaType, operation: str) -> str:
    return f"{schema_type.qualified_name}::{operation}"


def open_namespace(schema: Schema) -> str:
    return f"namespace {'::'.join(schema.namespace_parts)} {{"


def close_namespace(schema: Schema) -> str:
    return f"}}  // namespace {'::'.join(schema.namespace_parts)}"


def value_constructor_params(schema: Schema, schema_type: SchemaType) -> str:
    return ", ".join(f"{param_type(schema, f)} {f.param}" for f in schema_type.value_fields)


def explicit_if_single(schema_type: SchemaType) -> str:
    return "explicit " if len(schema_type.value_fields) == 1 else ""


def accessor_declarations(schema: Schema, schema_type: SchemaType, forward: bool) -> List[str]:
    """Accessors of the body (forward=False: reach the members) or of the value
    class (forward=True: reach the body through the handle)."""
    lines = []
    target = "object_->" if forward else ""

    def body(member_expr: str, call: str) -> str:
        return f"{{ return {target}{call}; }}" if forward else f"{{ return {member_expr}; }}"

    for f in schema_type.fields:
        t = member_type(schema, f)
        if f.kind in (FieldKind.STRING_ATTRIBUTE, FieldKind.ELEMENT):
            lines.append(f"{t}& get{f.name}() " + body(f.member, f"get{f.name}()"))
            lines.append(f"const {t}& get{f.name}() const " + body(f.member, f"get{f.name}()"))
            if forward:
                lines.append(f"void set{f.name}(const {t}& value) {{ object_->set{f.name}(value); }}")
            elif f.optional:
                lines.append(f"void set{f.name}(const {t}& value) {{ {f.member} = value; {flag_member(f)} = true; }}")
            else:
                lines.append(f"void set{f.name}(const {t}& value) {{ {f.member} = value; }}")
        elif f.kind in (FieldKind.BOOL_ATTRIBUTE, FieldKind.INT_ATTRIBUTE):
            lines.append(f"{t} get{f.name}() const " + body(f.member, f"get{f.name}()"))
            if forward:
                lines.append(f"void set{f.name}({t} value) {{ object_->set{f.name}(value); }}")
            elif f.optional:
                lines.append(f"void set{f.name}({t} value) {{ {f.member} = value; {flag_member(f)} = true; }}")
            else:
                lines.append(f"void set{f.name}({t} value) {{ {f.member} = value; }}")
        else:
            item = item_param_type(schema, f)
            lines.append(f"const {t}& get{f.stem}Array() const " + body(f.member, f"get{f.stem}Array()"))
            if forward:
                lines.append(f"void set{f.stem}Array(const {t}& value) {{ object_->set{f.stem}Array(value); }}")
                lines.append(f"void add{f.stem}({item} value) {{ object_->add{f.stem}(value); }}")
            else:
                lines.append(f"void set{f.stem}Array(const {t}& value) {{ {f.member} = value; }}")
                lines.append(f"void add{f.stem}({item} value) {{ {f.member}.push_back(value); }}")
        if f.optional:
            lines.append(f"bool is{f.name}Set() const " + body(flag_member(f), f"is{f.name}Set()"))
            if forward:
                lines.append(f"void setIs{f.name}Set(bool value) {{ object_->setIs{f.name}Set(value); }}")
            else:
                lines.append(f"void setIs{f.name}Set(bool value) {{ {flag_member(f)} = value; }}")
    return lines


def dependency_headers(schema: Schema, schema_type: SchemaType) -> List[str]:
    headers = set()
    for f in schema_type.fields:
        if f.type_ref is not None:
            target = lookup_type(schema, f.type_ref)
            headers.add(header_path(target.schema, target.name))
    return sorted(headers)


def emit_header(schema: Schema, schema_type: SchemaType) -> str:
    t = schema_type
    guard = include_guard(schema, t.name)
    out: List[str] = []
    w = out.append
    w(f"// Generated from {schema.path} by the schema compiler; edit the schema, not this file.")
    w(f"#ifndef {guard}")
    w(f"#define {guard}")
    w("")
    w("#include <cstdint>")
    w("#include <string>")
    w("#include <vector>")
    w("")
    w('#include "runtime/BaseObject.hpp"')
    w('#include "runtime/Export.hpp"')
    w('#include "runtime/Handle.hpp"')
    for header in dependency_headers(schema, t):
        w(f'#include "{header}"')
    w("")
    w("namespace Quillstone::Soa::Common::Xml {")
    w("class XmlStream;")
    w("class XMLNode;")
    w("}  // namespace Quillstone::Soa::Common::Xml")
    w("")
    w(open_namespace(schema))
    w("")
    w(f"// Body of {t.name}: holds the fields; shared by every {t.name} value that refers to it.")
    w(f"class QSCORESCHEMAS_EXPORT {t.impl} : public {XML_NS}::BaseObject {{")
    w("public:")
    w(f"    {t.impl}();")
    if t.value_fields:
        w(f"    {explicit_if_single(t)}{t.impl}({value_constructor_params(schema, t)});")
    w(f"    {t.impl}(const {t.impl}& other);")
    w(f"    {t.impl}& operator=(const {t.impl}&) = delete;")
    w(f"    ~{t.impl}() override;")
    w("")
    w(f"    {t.impl}* reallyClone() override;")
    w("")
    for line in accessor_declarations(schema, t, forward=False):
        w("    " + line)
    if t.fields:
        w("")
    w(f"    void outputXML({XML_NS}::XmlStream& stream, const std::string& name) const;")
    w(f"    void parse(const {XML_NS}::XMLNode& node);")
    if t.fields:
        w("")
        w("private:")
        for f in t.fields:
            w(f"    {member_type(schema, f)} {f.member};")
            if f.optional:
                w(f"    bool {flag_member(f)};")
    w("};")
    w("")
    w(close_namespace(schema))
    w("")
    w(f"extern template class QSCORESCHEMAS_EXPORT "
      f"Quillstone::Soa::Common::Xml::Handle<{t.qualified_name}Impl>;")
    w("")
    w(open_namespace(schema))
    w("")
    if t.documentation:
        w(f"// {t.documentation}")
    w(f"class QSCORESCHEMAS_EXPORT {t.name} : public {XML_NS}::Handle<{t.impl}> {{")
    w("public:")
    w(f"    {t.name}();")
    if t.value_fields:
        w(f"    {explicit_if_single(t)}{t.name}({value_constructor_params(schema, t)});")
    w("")
    for line in accessor_declarations(schema, t, forward=True):
        w("    " + line)
    if t.fields:
        w("")
    w(f"    void outputXML({XML_NS}::XmlStream& stream, const std::string& name) const {{ object_->outputXML(stream, name); }}")
    w(f"    void parse(const {XML_NS}::XMLNode& node) {{ object_->parse(node); }}")
    w("};")
    w("")
    w(close_namespace(schema))
    w("")
    w(f"#endif  // {guard}")
    return "\n".join(out) + "\n"


def emit_namespace_header(schema: Schema) -> str:
    guard = include_guard(schema, "NamespaceUri")
    return "\n".join([
        f"// Generated from {schema.path} by the schema compiler; edit the schema, not this file.",
        f"#ifndef {guard}",
        f"#define {guard}",
        "",
        open_namespace(schema),
        "",
        "// The XML namespace of every schema type declared here.",
        f'inline constexpr char kNamespaceUri[] = "{schema.target_namespace}";',
        "",
        close_namespace(schema),
        "",
        f"#endif  // {guard}",
        "",
    ])


def _default_initialisers(schema: Schema, t: SchemaType) -> List[str]:
    inits = []
    for f in t.fields:
        if f.kind is FieldKind.BOOL_ATTRIBUTE:
            inits.append(f"{f.member}(false)")
        elif f.kind is FieldKind.INT_ATTRIBUTE:
            inits.append(f"{f.member}(0)")
        if f.optional:
            inits.append(f"{flag_member(f)}(false)")
    return inits


def _attribute_name_constant(f: Field) -> str:
    return f"k{f.name}Attribute"


def _write_attribute(f: Field) -> str:
    writer = {FieldKind.STRING_ATTRIBUTE: "attribute", FieldKind.BOOL_ATTRIBUTE: "boolAttribute",
              FieldKind.INT_ATTRIBUTE: "intAttribute"}[f.kind]
    statement = f"stream.{writer}({_attribute_name_constant(f)}, {f.member});"
    if f.optional:
        return f"if ({flag_member(f)}) {{\n        {statement}\n    }}"
    return statement


def _attribute_lookup_order(t: SchemaType) -> List[str]:
    """The attribute names in the order AttributeTable::lookUp takes them:
    ascending by their UTF-8 bytes, as std::string_view compares."""
    return sorted((f.xml_name for f in t.attributes), key=lambda name: name.encode("utf-8"))


def _read_attributes(t: SchemaType) -> List[str]:
    """Every attribute found in one walk over the element's table, then each
    stored in declaration order, so that a value that does not convert leaves
    the later ones as they were. An absent attribute reads as the empty text.
    The flag of an optional one follows its value: a text that does not
    convert throws with both left as they were."""
    order = _attribute_lookup_order(t)
    lines = [f"std::optional<std::string_view> found[{len(order)}];",
             "node.attributes.lookUp(kAttributeNames, found);"]
    for f in t.attributes:
        found = f"found[{order.index(f.xml_name)}]"
        text = f"*{found}" if f.optional else f"{found}.value_or(std::string_view())"
        if f.kind is FieldKind.STRING_ATTRIBUTE:
            value = text
        elif f.kind is FieldKind.BOOL_ATTRIBUTE:
            value = f'xml::readBoolAttributeText(node, "{f.xml_name}", {text})'
        else:
            value = f'xml::readIntAttributeText(node, "{f.xml_name}", {text})'
        if f.optional:
            lines += [f"if ({found}) {{",
                      f"    {f.member} = {value};",
                      "}",
                      f"{flag_member(f)} = {found}.has_value();"]
        else:
            lines.append(f"{f.member} = {value};")
    return lines


def emit_source(schema: Schema, t: SchemaType) -> str:
    out: List[str] = []
    w = out.append
    w(f"// Generated from {schema.path} by the schema compiler; edit the schema, not this file.")
    w(f'#include "{header_path(schema, t.name)}"')
    w("")
    w("#include <optional>")
    w("#include <string_view>")
    w("")
    w(f'#include "{namespace_header_path(schema)}"')
    w('#include "soacommon/AttributeValues.hpp"')
    w('#include "soacommon/DomException.hpp"')
    w('#include "soacommon/LexicalCast.hpp"')
    w('#include "soacommon/Monitor.hpp"')
    w('#include "soacommon/PartialDocumentGuard.hpp"')
    w('#include "soacommon/XMLNode.hpp"')
    w('#include "soacommon/XmlStream.hpp"')
    w('#include "soacommon/XmlText.hpp"')
    w("")
    w(f"template class QSCORESCHEMAS_INSTANTIATION_EXPORT Quillstone::Soa::Common::Xml::Handle<{t.qualified_name}Impl>;")
    w("")
    w(open_namespace(schema))
    w("")
    w("namespace {")
    w("namespace xml = ::Quillstone::Soa::Common::Xml;")
    w("using ::Quillstone::Soa::Common::Exceptions::DomException;")
    w("using ::Quillstone::Soa::Internal::Common::Monitor;")
    w("")
    w("// Every body of the type refers to this text, which lives as long as the library.")
    w("constexpr std::string_view kUri(kNamespaceUri, sizeof kNamespaceUri - 1);")
    w(f'constexpr char kOutputXmlMark[] = "{mark_text(t, "outputXML")}";')
    w(f'constexpr char kParseMark[] = "{mark_text(t, "parse")}";')
    if t.attributes:
        # Checked once, here, rather than at every element written.
        for f in t.attributes:
            w(f'constexpr xml::XmlName {_attribute_name_constant(f)}("{f.xml_name}");')
        names = ", ".join(f'"{name}"' for name in _attribute_lookup_order(t))
        w("// What parse reads, in the order the lookup takes.")
        w(f"constexpr std::string_view kAttributeNames[] = {{{names}}};")
    w("}  // namespace")
    w("")

    # Default constructor: complex members get new default bodies, lists start
    # empty, and every bool and int a defined value so that nothing
    # uninitialised is ever written.
    inits = _default_initialisers(schema, t)
    w(f"{t.impl}::{t.impl}()")
    if inits:
        w("    : " + ",\n      ".join(inits))
    w("{")
    w("    namespaceUri_ = kUri;")
    for f in t.fields:
        if is_rule_bool(f):
            w(f"    {f.member} = false;")
    w("}")
    w("")

    if t.value_fields:
        inits = []
        for f in t.fields:
            if f.is_list:
                continue
            inits.append(f"{f.member}({f.param})")
            if f.optional:
                inits.append(f"{flag_member(f)}(true)")
        w(f"{t.impl}::{t.impl}({value_constructor_params(schema, t)})")
        w("    : " + ",\n      ".join(inits))
        w("{")
        w("    namespaceUri_ = kUri;")
        w("}")
        w("")

    inits = ["BaseObject(other)"]
    for f in t.fields:
        inits.append(f"{f.member}(other.{f.member})")
        if f.optional:
            inits.append(f"{flag_member(f)}(other.{flag_member(f)})")
    w(f"{t.impl}::{t.impl}(const {t.impl}& other)")
    w("    : " + ",\n      ".join(inits))
    w("{")
    w("}")
    w("")
    w(f"{t.impl}::~{t.impl}() = default;")
    w("")
    w(f"{t.impl}* {t.impl}::reallyClone()")
    w("{")
    w(f"    return new {t.impl}(*this);")
    w("}")
    w("")

    w(f"{t.name}::{t.name}() : xml::Handle<{t.impl}>(new {t.impl}())")
    w("{")
    w("}")
    w("")
    if t.value_fields:
        args = ", ".join(f.param for f in t.value_fields)
        w(f"{t.name}::{t.name}({value_constructor_params(schema, t)})")
        w(f"    : xml::Handle<{t.impl}>(new {t.impl}({args}))")
        w("{")
        w("}")
        w("")

    # outputXML
    children = t.children
    w(f"void {t.impl}::outputXML(xml::XmlStream& stream, const std::string& name) const")
    w("{")
    w("    const bool outermost = stream.isRootElement();")
    w(f"    const xml::PartialDocumentGuard guard(stream, outermost);")
    w("    if (outermost) {")
    w(f"        Monitor::markStart(kOutputXmlMark);")
    w("    }")
    w("    stream.openElement(namespaceUri_, name);")
    for f in t.attributes:
        w("    " + _write_attribute(f))
    if not children:
        w("    stream.closeStartTag(namespaceUri_, true);")
    else:
        w("    stream.closeStartTag(namespaceUri_, false);")
        w("    const std::string childPrefix = stream.namespacePrefix(namespaceUri_) + \":\";")
        for f in children:
            if f.kind is FieldKind.ELEMENT:
                child_name = f'childPrefix + "{f.xml_name}"' if f.qualified else f'std::string("{f.xml_name}")'
                w(f"    {f.member}.outputXML(stream, {child_name});")
            elif f.kind is FieldKind.ELEMENT_LIST:
                w("    {")
                w(f'        const std::string childName = childPrefix + "{f.xml_name}";')
                w(f"        for (const auto& item : {f.member}) {{")
                w("            item.outputXML(stream, childName);")
                w("        }")
                w("    }")
            else:
                w(f"    for (const std::string& item : {f.member}) {{")
                w(f'        stream << \'<\' << childPrefix << "{f.xml_name}>" << xml::toXmlString(item) << "</" << childPrefix << "{f.xml_name}>";')
                w("    }")
        w("    stream.closeElement(namespaceUri_, name);")
    w("    if (outermost) {")
    w(f"        Monitor::markEnd(kOutputXmlMark);")
    w("    }")
    w("}")
    w("")

    # parse
    w(f"void {t.impl}::parse(const xml::XMLNode& node)")
    w("{")
    w("    const bool outermost = node.parent == nullptr;")
    w("    if (outermost) {")
    w(f"        Monitor::markStart(kParseMark);")
    w("    }")
    if t.attributes:
        for line in _read_attributes(t):
            w("    " + line)
    lists = [f for f in children if f.is_list]
    if lists:
        # Counted first, so that a list filled by a first parse takes its
        # room at once; a list that already holds items grows as lists do.
        w(f"    std::size_t itemCounts[{len(lists)}] = {{}};")
        w(f"    for (const xml::XMLNode* child : node.children) {{")
        w("        const std::string_view localName = child->localName;")
        keyword = "if"
        for i, f in enumerate(lists):
            w(f'        {keyword} (localName == "{f.xml_name}") {{')
            w(f"            ++itemCounts[{i}];")
            keyword = "} else if"
        w("        }")
        w("    }")
        for i, f in enumerate(lists):
            w(f"    if ({f.member}.empty()) {{")
            w(f"        {f.member}.reserve(itemCounts[{i}]);")
            w("    }")
    if children:
        w(f"    for (const xml::XMLNode* child : node.children) {{")
        w("        const std::string_view localName = child->localName;")
        keyword = "if"
        for f in children:
            w(f'        {keyword} (localName == "{f.xml_name}") {{')
            if f.kind is FieldKind.ELEMENT:
                w(f"            {f.member}.parse(*child);")
            elif f.kind is FieldKind.ELEMENT_LIST:
                # Made in its place and read there; one that fails to read
                # is taken off again, so only items read whole are kept.
                w(f"            {f.member}.emplace_back();")
                w("            try {")
                w(f"                {f.member}.back().parse(*child);")
                w("            } catch (...) {")
                w(f"                {f.member}.pop_back();")
                w("                throw;")
                w("            }")
            else:
                w(f"            add{f.stem}(std::string(child->text));")
            keyword = "} else if"
        w("        } else {")
        w(f'            throw DomException("Unexpected node name: " + std::string(localName));')
        w("        }")
        w("    }")
    w("    if (outermost) {")
    w(f"        Monitor::markEnd(kParseMark);")
    w("    }")
    w("}")
    w("")
    w(close_namespace(schema))
    return "\n".join(out) + "\n"
