#!/usr/bin/env python3
"""Writes the tables of the one-byte encodings that the reader decodes beyond
those expat knows itself: for each, the character of every byte 0x80-0xFF and
the names it is known by, as constant C++ arrays (read by
soacommon/internal/SingleByteEncoding.cpp, declared in
soacommon/internal/SingleByteEncodingTables.hpp).

The characters come from Python's own codec tables (the encodings package,
made from the Unicode consortium's and the vendors' mapping files), the names
from the IANA character-set registry, written below, and from Python's alias
table (encodings.aliases). For every encoding and every byte, they are the
characters that glibc's converter (iconv) gives, which the reader used
before: tests/soacommon/SingleByteEncodingTest.cpp checks that on Linux.
Python 3.11's tables and glibc 2.36's agree on every byte of these
encodings; should a later Python's differ, the place for a correction is a
short list here, each with the reason.

    single_byte_tables.py --output FILE   writes the tables
    single_byte_tables.py --describe      prints each encoding and its names

Fails, and writes nothing, when an encoding does not keep ASCII where ASCII
is (bytes 0x00-0x7F decode to themselves), gives a byte a character of ASCII
or one that expat cannot take (above U+FFFF, a surrogate), or when two
encodings share a name.
"""

import argparse
import codecs
import encodings.aliases
import os
import re
import sys

# Each encoding: its name (IANA's preferred name, the one errors and comments
# use), Python's codec, and the names and aliases that IANA's registry gives
# it. Names that hold a ':' (ISO_8859-2:1987) are left out: no XML encoding
# name can hold one. ISO-8859-1 and US-ASCII are expat's own, but only under
# exactly those names: their other names reach the reader's handler, which
# decodes them as glibc's converter did.
ENCODINGS = (
    ("US-ASCII", "ascii",
     ("US-ASCII", "ANSI_X3.4-1968", "iso-ir-6", "ANSI_X3.4-1986", "ISO646-US", "us", "IBM367", "cp367", "csASCII")),
    ("ISO-8859-1", "latin_1",
     ("ISO-8859-1", "iso-ir-100", "ISO_8859-1", "latin1", "l1", "IBM819", "CP819", "csISOLatin1")),
    ("ISO-8859-2", "iso8859_2", ("ISO-8859-2", "iso-ir-101", "ISO_8859-2", "latin2", "l2", "csISOLatin2")),
    ("ISO-8859-3", "iso8859_3", ("ISO-8859-3", "iso-ir-109", "ISO_8859-3", "latin3", "l3", "csISOLatin3")),
    ("ISO-8859-4", "iso8859_4", ("ISO-8859-4", "iso-ir-110", "ISO_8859-4", "latin4", "l4", "csISOLatin4")),
    ("ISO-8859-5", "iso8859_5", ("ISO-8859-5", "iso-ir-144", "ISO_8859-5", "cyrillic", "csISOLatinCyrillic")),
    ("ISO-8859-6", "iso8859_6",
     ("ISO-8859-6", "iso-ir-127", "ISO_8859-6", "ECMA-114", "ASMO-708", "arabic", "csISOLatinArabic")),
    ("ISO-8859-7", "iso8859_7",
     ("ISO-8859-7", "iso-ir-126", "ISO_8859-7", "ELOT_928", "ECMA-118", "greek", "greek8", "csISOLatinGreek")),
    ("ISO-8859-8", "iso8859_8", ("ISO-8859-8", "iso-ir-138", "ISO_8859-8", "hebrew", "csISOLatinHebrew")),
    ("ISO-8859-9", "iso8859_9", ("ISO-8859-9", "iso-ir-148", "ISO_8859-9", "latin5", "l5", "csISOLatin5")),
    ("ISO-8859-10", "iso8859_10", ("ISO-8859-10", "iso-ir-157", "l6", "csISOLatin6", "latin6")),
    # Not in IANA's registry (its TIS-620 lacks 0xA0); named as ISO names it.
    ("ISO-8859-11", "iso8859_11", ("ISO-8859-11",)),
    ("ISO-8859-13", "iso8859_13", ("ISO-8859-13", "csISO885913")),
    ("ISO-8859-14", "iso8859_14",
     ("ISO-8859-14", "iso-ir-199", "ISO_8859-14", "latin8", "iso-celtic", "l8", "csISO885914")),
    ("ISO-8859-15", "iso8859_15", ("ISO-8859-15", "ISO_8859-15", "Latin-9", "csISO885915")),
    ("ISO-8859-16", "iso8859_16", ("ISO-8859-16", "iso-ir-226", "ISO_8859-16", "latin10", "l10", "csISO885916")),
    ("windows-1250", "cp1250", ("windows-1250", "cswindows1250")),
    ("windows-1251", "cp1251", ("windows-1251", "cswindows1251")),
    ("windows-1252", "cp1252", ("windows-1252", "cswindows1252")),
    ("windows-1253", "cp1253", ("windows-1253", "cswindows1253")),
    ("windows-1254", "cp1254", ("windows-1254", "cswindows1254")),
    ("windows-1255", "cp1255", ("windows-1255", "cswindows1255")),
    ("windows-1256", "cp1256", ("windows-1256", "cswindows1256")),
    ("windows-1257", "cp1257", ("windows-1257", "cswindows1257")),
    ("windows-1258", "cp1258", ("windows-1258", "cswindows1258")),
    ("KOI8-R", "koi8_r", ("KOI8-R", "csKOI8R")),
    ("KOI8-U", "koi8_u", ("KOI8-U", "csKOI8U")),
    ("IBM866", "cp866", ("IBM866", "cp866", "866", "csIBM866")),
)

# XML's grammar of encoding names: only such a name reaches the reader's
# handler. Python's aliases that begin with a digit ("866", "1252") never do.
XML_ENCODING_NAME = re.compile(r"[A-Za-z][A-Za-z0-9._-]*\Z")

# What the library matches a name by (SingleByteEncoding.cpp does the same):
# its letters in lower case, its digits, and nothing of '-', '_' and '.'.
def key_of(name):
    return re.sub(r"[-_.]", "", name).lower()

# The longest key the library's table holds (SingleByteEncodingTables.hpp).
LONGEST_KEY = 23

NO_CHARACTER = -1


class TableError(Exception):
    pass


def byte_map(codec):
    """The code point of each byte 0x00-0xFF in the codec, or NO_CHARACTER;
    refuses a codec that is not one byte a character and ASCII where ASCII is."""
    decoder = codecs.lookup(codec)
    characters = []
    for byte in range(256):
        try:
            text, _ = decoder.decode(bytes([byte]), "strict")
        except UnicodeDecodeError:
            characters.append(NO_CHARACTER)
            continue
        if len(text) != 1:
            raise TableError(f"{codec}: byte 0x{byte:02X} decodes to {len(text)} characters")
        characters.append(ord(text))
    for byte in range(0x80):
        if characters[byte] != byte:
            raise TableError(f"{codec}: byte 0x{byte:02X} is not ASCII's {byte:#04x} but "
                             f"{characters[byte]:#06x}: the reader takes only encodings that keep ASCII")
    for byte in range(0x80, 0x100):
        character = characters[byte]
        if character == NO_CHARACTER:
            continue
        if character < 0x80:
            raise TableError(f"{codec}: byte 0x{byte:02X} decodes to ASCII's {character:#04x}")
        if character > 0xFFFF or 0xD800 <= character <= 0xDFFF:
            raise TableError(f"{codec}: byte 0x{byte:02X} decodes to U+{character:04X}, which expat cannot take")
    return characters


def names_of(codec, iana_names):
    """The names an encoding is known by: IANA's, Python's codec name and its
    aliases, those of XML's grammar only, in the order first given."""
    python_names = [codec] + sorted(alias for alias, target in encodings.aliases.aliases.items() if target == codec)
    names = []
    keys = set()
    for name in list(iana_names) + python_names:
        if XML_ENCODING_NAME.match(name) and key_of(name) not in keys:
            keys.add(key_of(name))
            names.append(name)
    return names


def build():
    """Each encoding as (name, byte map, names), and the sorted (key, encoding
    index) pairs."""
    tables = []
    owners = {}
    for index, (name, codec, iana_names) in enumerate(ENCODINGS):
        names = names_of(codec, iana_names)
        for known in names:
            key = key_of(known)
            if len(key) > LONGEST_KEY:
                raise TableError(f"{name}: name {known} is longer than {LONGEST_KEY} characters")
            if key in owners and owners[key] != index:
                raise TableError(f"{known} names both {ENCODINGS[owners[key]][0]} and {name}")
            owners[key] = index
        tables.append((name, byte_map(codec), names))
    return tables, sorted(owners.items())


def cpp_text(tables, keys):
    lines = [
        "// Written by tools/encodings/single_byte_tables.py from the codec tables",
        f"// of Python {sys.version.split()[0]}: do not edit.",
        "",
        '#include "soacommon/internal/SingleByteEncodingTables.hpp"',
        "",
        "#include <iterator>",
        "",
        "namespace Quillstone::Soa::Common::Xml::SingleByteTables {",
        "",
        "const std::int32_t upperHalves[][128] = {",
    ]
    for index, (name, characters, names) in enumerate(tables):
        lines.append(f"    // {index}: {name}, also named {', '.join(names[1:]) if len(names) > 1 else 'nothing else'}")
        lines.append("    {")
        for row in range(0x80, 0x100, 8):
            cells = ", ".join(f"{c:#06x}" if c != NO_CHARACTER else "    -1" for c in characters[row:row + 8])
            lines.append(f"        {cells},  // 0x{row:02X}")
        lines.append("    },")
    lines += [
        "};",
        "",
        "const EncodingName encodingNames[] = {",
    ]
    for key, index in keys:
        lines.append(f'    {{"{key}", {index}}},  // {tables[index][0]}')
    lines += [
        "};",
        "",
        "const std::size_t encodingNameCount = std::size(encodingNames);",
        "",
        "}  // namespace Quillstone::Soa::Common::Xml::SingleByteTables",
        "",
    ]
    return "\n".join(lines)


def write(path, text):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--output", help="the C++ file to write")
    what.add_argument("--describe", action="store_true", help="print each encoding and its names")
    arguments = parser.parse_args()
    try:
        tables, keys = build()
    except TableError as error:
        print(f"single_byte_tables.py: {error}", file=sys.stderr)
        return 1
    if arguments.describe:
        for name, _, names in tables:
            print(f"{name}: {', '.join(names)}")
    else:
        write(arguments.output, cpp_text(tables, keys))
    return 0


if __name__ == "__main__":
    sys.exit(main())
