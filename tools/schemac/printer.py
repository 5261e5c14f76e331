"""Writes generated text from templates with named substitutions, keeping
the indentation out of the templates:

    printer.print("void set$Name$($type$ value);\n", {"Name": "Uid", "type": "const std::string&"})
    with printer.indented():
        printer.print("...")

"$name$" is replaced by the variable's text, "$$" by one "$". The current
indentation goes before every line that is not empty, substituted lines
included.
"""

import re
from contextlib import contextmanager
from typing import Dict, List, Optional

INDENT = "    "
_VARIABLE = re.compile(r"\$(\w*)\$")


class Printer:
    def __init__(self):
        self._parts: List[str] = []
        self._indent = ""
        self._at_line_start = True

    def print(self, template: str, variables: Optional[Dict[str, object]] = None, **more: object):
        values = {**(variables or {}), **more}

        def substitute(match):
            name = match.group(1)
            if not name:
                return "$"
            if name not in values:
                raise KeyError(f"template variable ${name}$ has no value: {template!r}")
            return str(values[name])

        for line in _VARIABLE.sub(substitute, template).splitlines(keepends=True):
            if self._at_line_start and line != "\n":
                self._parts.append(self._indent)
            self._parts.append(line)
            self._at_line_start = line.endswith("\n")

    @contextmanager
    def indented(self, levels: int = 1):
        outer = self._indent
        self._indent += INDENT * levels
        try:
            yield
        finally:
            self._indent = outer

    def text(self) -> str:
        return "".join(self._parts)
