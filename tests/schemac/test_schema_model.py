"""The schema compiler's mapping from XML Schema to C++ names, and its refusal
of constructs that the generated classes cannot express."""

import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "schemac"))

from schema_model import Field, FieldKind, SchemaError, load_schema  # noqa: E402

HEADER = """<?xml version="1.0"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:tns="{uri}"
            targetNamespace="{uri}" elementFormDefault="qualified">
"""


BASE_URI = "http://q.example/Schemas/Soa/2006-03/Base"
# A base schema with a global element of its own type, and one whose element
# has a type of another namespace.
BASE = HEADER.format(uri=BASE_URI) + """
  <xsd:complexType name="ServiceData"/>
  <xsd:element name="ServiceData" type="tns:ServiceData"/>
</xsd:schema>
"""
IMPORT = (f'<xsd:import namespace="{BASE_URI}" schemaLocation="../base/B.xsd"/>')


class SchemaFixture(unittest.TestCase):
    def load(self, body, uri="http://q.example/Schemas/Core/2006-03/DataManagement", path="svc/S.xsd",
             imports=None):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            header = HEADER.format(uri=uri)
            if imports is not None:
                os.makedirs(os.path.join(root, "base"))
                with open(os.path.join(root, "base", "B.xsd"), "w") as out:
                    out.write(imports)
                header = header.replace('elementFormDefault="qualified">',
                                        f'elementFormDefault="qualified" xmlns:b="{BASE_URI}">') + IMPORT
            with open(os.path.join(root, path), "w") as out:
                out.write(header + textwrap.dedent(body) + "</xsd:schema>\n")
            return load_schema(root, path)


class Names(SchemaFixture):
    def test_list_stems_drop_exactly_one_trailing_s(self):
        cases = {
            "folders": "Folder",
            "properties": "Propertie",
            "histories": "Historie",
            "uoms": "Uom",
            "outputItemIdsAndInitialRevisionIds": "OutputItemIdsAndInitialRevisionId",
            "output": "Output",
            "objectsToMove": "ObjectsToMove",
            "attributesMap": "AttributesMap",
            "nUID": "NUID",
        }
        for xml_name, stem in cases.items():
            self.assertEqual(Field(xml_name=xml_name, kind=FieldKind.ELEMENT_LIST).stem, stem, xml_name)

    def test_accessor_names_raise_only_the_first_letter(self):
        for xml_name, name in {"relationType": "RelationType", "nUID": "NUID", "isText": "IsText",
                               "ServiceData": "ServiceData"}.items():
            self.assertEqual(Field(xml_name=xml_name, kind=FieldKind.STRING_ATTRIBUTE).name, name)

    def test_namespaces_follow_the_uri_path_with_the_services_spelling(self):
        cases = {
            "/Schemas/Core/2006-03/DataManagement": "Quillstone::Schemas::Core::_2006_03::Datamanagement",
            "/Schemas/Core/2006-03/FileManagement": "Quillstone::Schemas::Core::_2006_03::Filemanagement",
            "/Schemas/Core/2007-06/LOV": "Quillstone::Schemas::Core::_2007_06::Lov",
            "/Schemas/Internal/Core/2007-05/Session": "Quillstone::Schemas::Internal::Core::_2007_05::Session",
            "/Schemas/Soa/2006-03/Base": "Quillstone::Schemas::Soa::_2006_03::Base",
        }
        for path, namespace in cases.items():
            schema = self.load("", uri="http://q.example" + path)
            self.assertEqual(schema.cpp_namespace, namespace)


class Fields(SchemaFixture):
    def test_forms_and_order(self):
        schema = self.load("""
            <xsd:complexType name="T">
              <xsd:sequence>
                <xsd:element name="items" type="tns:U" minOccurs="0" maxOccurs="unbounded"/>
                <xsd:element name="names" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>
                <xsd:element ref="b:ServiceData"/>
              </xsd:sequence>
              <xsd:attribute name="a" type="xsd:string" use="required"/>
              <xsd:attribute name="isB" type="xsd:boolean" use="required"/>
              <xsd:attribute name="c" type="xsd:int" use="required"/>
            </xsd:complexType>
            <xsd:complexType name="U"/>
            <xsd:element name="T" type="tns:T"/>
            <xsd:element name="U" type="tns:U"/>
        """, imports=BASE)
        t = schema.find_type("T")
        self.assertEqual([(f.xml_name, f.kind) for f in t.fields],
                         [("a", FieldKind.STRING_ATTRIBUTE), ("isB", FieldKind.BOOL_ATTRIBUTE),
                          ("c", FieldKind.INT_ATTRIBUTE), ("items", FieldKind.ELEMENT_LIST),
                          ("names", FieldKind.TEXT_LIST), ("ServiceData", FieldKind.ELEMENT)])
        self.assertFalse(t.fields[5].qualified)
        self.assertEqual(t.fields[5].type_ref.namespace_uri, BASE_URI)
        self.assertFalse(any(f.optional for f in t.fields))
        self.assertEqual([f.xml_name for f in t.value_fields], ["a", "isB", "c", "ServiceData"])

    def test_the_base_schema_declares_optional_attributes(self):
        schema = self.load("""
            <xsd:complexType name="T">
              <xsd:attribute name="a" type="xsd:string" use="optional"/>
              <xsd:attribute name="b" type="xsd:int" use="required"/>
            </xsd:complexType>
            <xsd:element name="T" type="tns:T"/>
        """, uri=BASE_URI, path="base/B.xsd")
        self.assertEqual([(f.xml_name, f.optional) for f in schema.find_type("T").fields],
                         [("a", True), ("b", False)])


class Refusals(SchemaFixture):
    def expect_error(self, body, fragment):
        with self.assertRaises(SchemaError) as raised:
            self.load(body)
        self.assertIn(fragment, str(raised.exception))

    def test_unsupported_constructs_are_reported(self):
        cases = [
            ('<xsd:complexType name="T"><xsd:choice/></xsd:complexType><xsd:element name="T" type="tns:T"/>',
             "unsupported"),
            ('<xsd:complexType name="T"><xsd:attribute name="d" type="xsd:double" use="required"/>'
             '</xsd:complexType><xsd:element name="T" type="tns:T"/>', "xsd:string, xsd:boolean or xsd:int"),
            ('<xsd:complexType name="T"><xsd:attribute name="a" type="xsd:string"/>'
             '</xsd:complexType><xsd:element name="T" type="tns:T"/>', 'say use="required"'),
            ('<xsd:complexType name="T"><xsd:attribute name="a" type="xsd:string" use="optional"/>'
             '</xsd:complexType><xsd:element name="T" type="tns:T"/>', "only the base schema"),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element name="x" type="tns:T">'
             '<xsd:complexType/></xsd:element></xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>',
             "in the declaration"),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element name="x" type="tns:T" minOccurs="0"/>'
             '</xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>', "always written"),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element name="x" type="tns:Missing"/>'
             '</xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>', "unknown type"),
            ('<xsd:complexType name="T"/>', "global element"),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element name="u" type="tns:U"/></xsd:sequence>'
             '</xsd:complexType><xsd:complexType name="U"><xsd:sequence><xsd:element name="t" type="tns:T"/>'
             '</xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>'
             '<xsd:element name="U" type="tns:U"/>', "contain each other"),
            ('<xsd:complexType name="T"><xsd:sequence>'
             '<xsd:element name="folders" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>'
             '<xsd:element name="folder" type="xsd:string" minOccurs="0" maxOccurs="unbounded"/>'
             '</xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>', "share a name"),
        ]
        for body, fragment in cases:
            with self.subTest(fragment=fragment):
                self.expect_error(body, fragment)

    def test_a_bare_child_must_refer_to_a_global_element_of_its_own_namespace(self):
        cases = [
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element name="x" type="b:ServiceData" '
             'form="unqualified"/></xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>',
             "ref="),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element ref="b:Missing"/></xsd:sequence>'
             '</xsd:complexType><xsd:element name="T" type="tns:T"/>', "no global element Missing"),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element ref="b:ServiceData" minOccurs="0"/>'
             '</xsd:sequence></xsd:complexType><xsd:element name="T" type="tns:T"/>', "always written"),
            ('<xsd:complexType name="T"><xsd:sequence><xsd:element ref="tns:T"/></xsd:sequence>'
             '</xsd:complexType><xsd:element name="T" type="tns:T"/>', "no imported schema"),
        ]
        for body, fragment in cases:
            with self.subTest(fragment=fragment):
                with self.assertRaises(SchemaError) as raised:
                    self.load(body, imports=BASE)
                self.assertIn(fragment, str(raised.exception))


class ErrorPlaces(SchemaFixture):
    """Every refusal names the schema file and the line of what it refuses."""

    def test_errors_name_file_and_line(self):
        body = """
            <xsd:complexType name="T">
              <xsd:attribute name="a" type="xsd:string" use="required"/>
              <xsd:attribute name="b" type="xsd:string"/>
            </xsd:complexType>
            <xsd:element name="T" type="tns:T"/>
            <xsd:complexType name="U">
              <xsd:sequence>
                <xsd:element name="x" type="tns:Missing"/>
              </xsd:sequence>
            </xsd:complexType>
            <xsd:element name="U" type="tns:U"/>
            <xsd:complexType name="V"/>
        """
        without_b = body.replace('<xsd:attribute name="b" type="xsd:string"/>', "")
        cases = [
            # What is refused, a schema that refuses it first, and the text on the refused line.
            ("attribute without use", body, 'name="b"'),
            ("reference to an unknown type", without_b.replace('<xsd:complexType name="V"/>', ""), "tns:Missing"),
            ("type without its global element", without_b.replace("tns:Missing", "tns:T"), 'name="V"'),
        ]
        for what, text, fragment in cases:
            with self.subTest(what):
                with self.assertRaises(SchemaError) as raised:
                    self.load(text)
                line = HEADER.count("\n") + [fragment in row for row in text.splitlines()].index(True) + 1
                self.assertEqual(raised.exception.path, "svc/S.xsd")
                self.assertEqual(raised.exception.line, line, str(raised.exception))
                self.assertTrue(str(raised.exception).startswith(f"svc/S.xsd:{line}: "), str(raised.exception))

    def test_text_that_is_not_well_formed_names_its_line(self):
        with self.assertRaises(SchemaError) as raised:
            self.load('<xsd:complexType name="T">\n<xsd:sequence>\n</xsd:complexType>\n')
        self.assertEqual(raised.exception.line, HEADER.count("\n") + 3)
        self.assertIn("mismatched tag", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
