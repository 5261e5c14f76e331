#!/usr/bin/env python3
"""Writes a libFuzzer dictionary of the names the schemas give documents:

    schema_dictionary.py --source-root DIR --output FILE SCHEMA.xsd...

Every type (a global element's name), every attribute and child element name
and every namespace URI of the schemas, each also as the start of a tag or
an attribute, together with the markup that a reader must handle, so that
mutations build documents the generated types read rather than random bytes.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "schemac"))

from command_line import argument_parser, exit_status  # noqa: E402
from schema_model import Schema, load_schema, with_imports  # noqa: E402

MARKUP = [
    b'<?xml version="1.0" encoding="UTF-8"?>', b'<?xml version="1.0" encoding="ISO-8859-1"?>',
    b'<?xml version="1.0" encoding="UTF-16"?>', b"<?pi data?>", b"<!-- -->", b"<![CDATA[", b"]]>",
    b"<!DOCTYPE r [", b'<!ENTITY e "x">', b"&e;", b"]>", b"</", b"/>", b">", b'="', b'"', b"'",
    b"&amp;", b"&lt;", b"&gt;", b"&quot;", b"&apos;", b"&#10;", b"&#13;", b"&#9;", b"&#x10FFFF;", b"&#0;",
    b"xmlns=", b"xmlns:ns1=", b"xmlns:ns2=", b"xml:lang=", b"ns1:", b"ns2:", b"ns3:",
    b"http://www.w3.org/XML/1998/namespace", b"http://www.w3.org/2000/xmlns/",
    b"true", b"false", b"1", b"0", b"-1", b" ", b"2147483647", b"-2147483648", b"2147483648",
    b"\xc3\xa9", b"\xe4\xb8\xad", b"\xf0\x9f\x98\x80", b"\xef\xbf\xbe", b"\xed\xa0\x80", b"\xc3\x97", b"\xcd\xbe",
    b"\xe2\x80\x8b", b"\xc2\xb7", b"\xcc\x81",
]


def tokens_of(schema: Schema):
    uri = schema.target_namespace
    yield from [uri, f'xmlns="{uri}"', f'xmlns:ns1="{uri}"', f'xmlns:ns2="{uri}"']
    names = [schema_type.name for schema_type in schema.types]
    names += [field.xml_name for schema_type in schema.types for field in schema_type.fields]
    for name in names:
        yield from [name, "<" + name, "<ns1:" + name, "</ns1:" + name + ">", name + '="']


def entry(token: bytes) -> str:
    out = []
    for byte in token:
        if byte == 0x22 or byte == 0x5C:
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append(f"\\x{byte:02X}")
    return '"' + "".join(out) + '"'


def main(argv):
    parser = argument_parser(__doc__.splitlines()[0], output_help="the dictionary file to write")
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args(argv)

    def write_dictionary():
        tokens = []
        seen = set()
        for path in args.schemas:
            for schema in with_imports(load_schema(args.source_root, path)):
                if schema.path not in seen:
                    seen.add(schema.path)
                    tokens += [token.encode("utf-8") for token in tokens_of(schema)]
        tokens += MARKUP
        with open(args.output, "w", encoding="ascii") as out:
            out.write("# The schemas' names and the markup around them; written by schema_dictionary.py.\n")
            for token in dict.fromkeys(tokens):
                out.write(entry(token) + "\n")

    return exit_status("schema_dictionary", write_dictionary)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
