"""One generator per kind of field: each knows what its field gives the
classes of a type (members, accessors, constructor parts, the includes these
need) and how outputXML writes it and parse reads it. The type's emitter
(cpp_emitter) puts the pieces together in the order the pattern sets.

Includes are spelled as in the #include line: "<cstdint>" for a standard
header, '"soacommon/XmlText.hpp"' for one of the project.
"""

from dataclasses import dataclass
from typing import Dict, List, Optional, Set

from cpp_names import item_type, item_type_header
from printer import Printer
from schema_model import Field, FieldKind, Schema


@dataclass
class Accessor:
    """One accessor as the body class has it; the value class forwards it."""

    result: str  # a type, or "void"
    name: str
    does: str  # the body's statements
    parameter: str = ""  # "const std::string& value", or none
    const: bool = False

    @property
    def signature(self) -> str:
        return f"{self.result} {self.name}({self.parameter}){' const' if self.const else ''}"

    @property
    def forwarded(self) -> str:
        call = f"object_->{self.name}({'value' if self.parameter else ''});"
        return call if self.result == "void" else "return " + call


class FieldGenerator:
    def __init__(self, schema: Schema, field: Field):
        self.schema = schema
        self.field = field
        self.vars: Dict[str, str] = {
            "Name": field.name,
            "Stem": field.stem,
            "member": field.member,
            "param": field.param,
            "xml_name": field.xml_name,
            "type": self.member_type(),
        }

    def member_type(self) -> str:
        raise NotImplementedError

    def header_includes(self) -> Set[str]:
        return set()

    def source_includes(self) -> Set[str]:
        return set()

    def value_parameter(self) -> str:
        """The value constructors' parameter; lists have none."""
        raise NotImplementedError

    def print_members(self, p: Printer):
        p.print("$type$ $member$;\n", self.vars)

    def accessors(self) -> List[Accessor]:
        raise NotImplementedError

    def default_initialisers(self) -> List[str]:
        """Members the default constructor sets; the others construct as
        their types do (strings and lists empty, a single element a new
        default body)."""
        return []

    def value_initialisers(self) -> List[str]:
        return []

    def print_write(self, p: Printer):
        """outputXML's statements for the field."""
        raise NotImplementedError


class AttributeGenerator(FieldGenerator):
    """An attribute: always written, or, optional in a base type, written
    when its presence flag is set. parse finds every attribute of the type in
    one lookup (see cpp_emitter) and hands each its text, if found."""

    cpp_type = ""  # of the member
    writer = ""  # XmlStream's operation that writes the attribute
    initial_value: Optional[str] = None  # in the default constructor

    def __init__(self, schema: Schema, field: Field):
        super().__init__(schema, field)
        self.vars["name_constant"] = f"k{field.name}Attribute"
        self.vars["flag"] = field.member[:-1] + "Set_"
        self.vars["writer"] = self.writer

    def member_type(self) -> str:
        return self.cpp_type

    def parameter_type(self) -> str:
        return f"const {self.member_type()}&"

    def value_parameter(self) -> str:
        return f"{self.parameter_type()} {self.field.param}"

    def print_members(self, p: Printer):
        super().print_members(p)
        if self.field.optional:
            p.print("bool $flag$;\n", self.vars)

    def getters(self) -> List[Accessor]:
        raise NotImplementedError

    def accessors(self) -> List[Accessor]:
        name, member, flag = self.field.name, self.field.member, self.vars["flag"]
        stores = f"{member} = value;" + (f" {flag} = true;" if self.field.optional else "")
        accessors = self.getters() + [Accessor("void", f"set{name}", stores, f"{self.parameter_type()} value")]
        if self.field.optional:
            accessors += [Accessor("bool", f"is{name}Set", f"return {flag};", const=True),
                          Accessor("void", f"setIs{name}Set", f"{flag} = value;", "bool value")]
        return accessors

    def default_initialisers(self) -> List[str]:
        initialisers = [] if self.initial_value is None else [f"{self.field.member}({self.initial_value})"]
        if self.field.optional:
            initialisers.append(f"{self.vars['flag']}(false)")
        return initialisers

    def value_initialisers(self) -> List[str]:
        initialisers = [f"{self.field.member}({self.field.param})"]
        if self.field.optional:
            initialisers.append(f"{self.vars['flag']}(true)")
        return initialisers

    def print_name_constant(self, p: Printer):
        p.print('constexpr xml::XmlName $name_constant$("$xml_name$");\n', self.vars)

    def print_write(self, p: Printer):
        if self.field.optional:
            p.print("if ($flag$) {\n"
                    "    stream.$writer$($name_constant$, $member$);\n"
                    "}\n", self.vars)
        else:
            p.print("stream.$writer$($name_constant$, $member$);\n", self.vars)

    def value_read_from(self, text: str) -> str:
        """The member's value made from text, the attribute's (a string_view)."""
        raise NotImplementedError

    def print_read(self, p: Printer, found: str):
        """found: the attribute's text, if found (a std::optional<std::string_view>).
        An absent attribute reads as the empty text; an optional one keeps its
        value and clears its flag."""
        if self.field.optional:
            p.print("if ($found$) {\n"
                    "    $member$ = $value$;\n"
                    "}\n"
                    "$flag$ = $found$.has_value();\n", self.vars, found=found, value=self.value_read_from(f"*{found}"))
        else:
            p.print("$member$ = $value$;\n", self.vars,
                    value=self.value_read_from(f"{found}.value_or(std::string_view())"))


class StringAttribute(AttributeGenerator):
    cpp_type = "std::string"
    writer = "attribute"

    def getters(self) -> List[Accessor]:
        name, member = self.field.name, self.field.member
        return [Accessor("std::string&", f"get{name}", f"return {member};"),
                Accessor("const std::string&", f"get{name}", f"return {member};", const=True)]

    def value_read_from(self, text: str) -> str:
        return text


class ConvertedAttribute(AttributeGenerator):
    """A bool or an int: held by value, written and read through a conversion."""

    reader = ""  # the reading helper of AttributeValues.hpp

    def parameter_type(self) -> str:
        return self.member_type()

    def getters(self) -> List[Accessor]:
        return [Accessor(self.member_type(), f"get{self.field.name}", f"return {self.field.member};", const=True)]

    def source_includes(self) -> Set[str]:
        return {'"soacommon/AttributeValues.hpp"'}

    def value_read_from(self, text: str) -> str:
        return f"xml::{self.reader}(node, {self.vars['name_constant']}.text(), {text})"


class BoolAttribute(ConvertedAttribute):
    cpp_type = "bool"
    writer = "boolAttribute"
    reader = "readBoolAttributeText"
    # Every bool starts false, which is what the default constructor owes
    # the bools whose names begin with "is".
    initial_value = "false"


class IntAttribute(ConvertedAttribute):
    cpp_type = "std::int32_t"
    writer = "intAttribute"
    reader = "readIntAttributeText"
    initial_value = "0"

    def header_includes(self) -> Set[str]:
        return {"<cstdint>"}


class ChildGenerator(FieldGenerator):
    """A child element, or a list of them. outputXML names a child with
    childPrefix (the stream's prefix of the parent's namespace and a colon);
    parse matches children by their local name."""

    counted = False  # parse counts its items before reading them, to reserve room

    def print_read(self, p: Printer):
        """parse's statements for a child whose local name is the field's."""
        raise NotImplementedError


class SingleElement(ChildGenerator):
    """A complex child, always present: a local element named with the
    parent's prefix, or a reference to a global element of another schema,
    named bare so that its own body puts it in its namespace."""

    def member_type(self) -> str:
        return item_type(self.schema, self.field)

    def header_includes(self) -> Set[str]:
        return {f'"{item_type_header(self.schema, self.field)}"'}

    def value_parameter(self) -> str:
        return f"const {self.member_type()}& {self.field.param}"

    def accessors(self) -> List[Accessor]:
        name, member, t = self.field.name, self.field.member, self.member_type()
        return [Accessor(f"{t}&", f"get{name}", f"return {member};"),
                Accessor(f"const {t}&", f"get{name}", f"return {member};", const=True),
                Accessor("void", f"set{name}", f"{member} = value;", f"const {t}& value")]

    def value_initialisers(self) -> List[str]:
        return [f"{self.field.member}({self.field.param})"]

    def print_write(self, p: Printer):
        if self.field.qualified:
            p.print('$member$.outputXML(stream, childPrefix + "$xml_name$");\n', self.vars)
        else:
            p.print('$member$.outputXML(stream, std::string("$xml_name$"));\n', self.vars)

    def print_read(self, p: Printer):
        p.print("$member$.parse(*child);\n", self.vars)


class ListGenerator(ChildGenerator):
    counted = True

    def item_parameter_type(self) -> str:
        raise NotImplementedError

    def header_includes(self) -> Set[str]:
        return {"<vector>"}

    def accessors(self) -> List[Accessor]:
        stem, member, t = self.field.stem, self.field.member, self.member_type()
        return [Accessor(f"const {t}&", f"get{stem}Array", f"return {member};", const=True),
                Accessor("void", f"set{stem}Array", f"{member} = value;", f"const {t}& value"),
                Accessor("void", f"add{stem}", f"{member}.push_back(value);", f"{self.item_parameter_type()} value")]


class ElementList(ListGenerator):
    def member_type(self) -> str:
        return f"std::vector<{item_type(self.schema, self.field)}>"

    def item_parameter_type(self) -> str:
        return f"const {item_type(self.schema, self.field)}&"

    def header_includes(self) -> Set[str]:
        return super().header_includes() | {f'"{item_type_header(self.schema, self.field)}"'}

    def print_write(self, p: Printer):
        p.print("{\n"
                '    const std::string childName = childPrefix + "$xml_name$";\n'
                "    for (const auto& item : $member$) {\n"
                "        item.outputXML(stream, childName);\n"
                "    }\n"
                "}\n", self.vars)

    def print_read(self, p: Printer):
        # Made in its place and read there; one that fails to read is taken
        # off again, so only items read whole are kept.
        p.print("$member$.emplace_back();\n"
                "try {\n"
                "    $member$.back().parse(*child);\n"
                "} catch (...) {\n"
                "    $member$.pop_back();\n"
                "    throw;\n"
                "}\n", self.vars)


class TextList(ListGenerator):
    def member_type(self) -> str:
        return "std::vector<std::string>"

    def item_parameter_type(self) -> str:
        return "const std::string&"

    def source_includes(self) -> Set[str]:
        return {'"soacommon/XmlText.hpp"'}

    def print_write(self, p: Printer):
        p.print("for (const std::string& item : $member$) {\n"
                "    stream << '<' << childPrefix << \"$xml_name$>\" << xml::toXmlString(item) << \"</\" << childPrefix"
                " << \"$xml_name$>\";\n"
                "}\n", self.vars)

    def print_read(self, p: Printer):
        p.print("add$Stem$(std::string(child->text));\n", self.vars)


GENERATOR_OF_KIND = {
    FieldKind.STRING_ATTRIBUTE: StringAttribute,
    FieldKind.BOOL_ATTRIBUTE: BoolAttribute,
    FieldKind.INT_ATTRIBUTE: IntAttribute,
    FieldKind.ELEMENT: SingleElement,
    FieldKind.ELEMENT_LIST: ElementList,
    FieldKind.TEXT_LIST: TextList,
}


def generator_for(schema: Schema, field: Field) -> FieldGenerator:
    return GENERATOR_OF_KIND[field.kind](schema, field)
