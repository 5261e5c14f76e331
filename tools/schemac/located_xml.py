"""Reads an XML file into ElementTree elements that know the line they start
on, so that whoever checks the document can say where a fault lies.

ElementTree's own parsers drop the positions; expat, under them, has them.
"""

import xml.etree.ElementTree as ET
from dataclasses import dataclass
from typing import List
from xml.parsers import expat


class LocatedElement(ET.Element):
    """An element with the line of its start tag (1 for the first line)."""

    line = 0


@dataclass
class NamespaceDeclaration:
    prefix: str  # "" for the default namespace
    uri: str
    line: int


@dataclass
class LocatedDocument:
    root: LocatedElement
    declarations: List[NamespaceDeclaration]  # in document order


class NotWellFormed(Exception):
    def __init__(self, line: int, message: str):
        super().__init__(message)
        self.line = line


def read_located(path: str) -> LocatedDocument:
    """Element names are "{uri}local" as ElementTree spells them; text is
    kept, comments and processing instructions are not."""
    builder = ET.TreeBuilder(element_factory=LocatedElement)
    declarations: List[NamespaceDeclaration] = []
    parser = expat.ParserCreate(namespace_separator="}")

    def qualified(name: str) -> str:
        return "{" + name if "}" in name else name

    def start(name, attributes):
        element = builder.start(qualified(name), {qualified(key): value for key, value in attributes.items()})
        element.line = parser.CurrentLineNumber

    def declare(prefix, uri):
        declarations.append(NamespaceDeclaration(prefix or "", uri or "", parser.CurrentLineNumber))

    parser.StartElementHandler = start
    parser.EndElementHandler = lambda name: builder.end(qualified(name))
    parser.CharacterDataHandler = builder.data
    parser.StartNamespaceDeclHandler = declare
    try:
        with open(path, "rb") as source:
            parser.ParseFile(source)
    except expat.ExpatError as error:
        raise NotWellFormed(error.lineno, expat.ErrorString(error.code)) from error
    return LocatedDocument(builder.close(), declarations)
