"""The text the compiler emits for a type with a field of every kind
(emitted_text/schemas/sample/Sample.xsd) and for a base type with optional
attributes (emitted_text/schemas/base/Base.xsd), held against the files in
emitted_text/expected/, so that a change of the generator shows its effect
in review.

After an intended change, write the expected files again and review their
diff:

    QS_UPDATE_EMITTED_TEXT=1 python3 tests/schemac/test_emitted_text.py
"""

import difflib
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "schemac"))

import schemac  # noqa: E402

FIXTURE = os.path.join(HERE, "emitted_text")
SCHEMAS = ["base/Base.xsd", "sample/Sample.xsd"]
HELD = ["base/Stamp.hpp", "base/Stamp.cpp", "sample/Sample.hpp", "sample/Sample.cpp"]
UPDATE = "QS_UPDATE_EMITTED_TEXT"


class EmittedText(unittest.TestCase):
    def test_emitted_text_is_the_expected_text(self):
        with tempfile.TemporaryDirectory() as output:
            for schema in SCHEMAS:
                status = schemac.main(["--source-root", os.path.join(FIXTURE, "schemas"), "--output", output,
                                       schema])
                self.assertEqual(status, 0, schema)
            for relative in HELD:
                with self.subTest(relative):
                    with open(os.path.join(output, relative), encoding="utf-8") as emitted:
                        self.check(relative, emitted.read())

    def check(self, relative, text):
        expected_path = os.path.join(FIXTURE, "expected", relative)
        if os.environ.get(UPDATE):
            os.makedirs(os.path.dirname(expected_path), exist_ok=True)
            with open(expected_path, "w", encoding="utf-8") as out:
                out.write(text)
            return
        with open(expected_path, encoding="utf-8") as held:
            expected = held.read()
        if text != expected:
            diff = "".join(difflib.unified_diff(expected.splitlines(keepends=True), text.splitlines(keepends=True),
                                                f"expected/{relative}", f"emitted/{relative}"))
            self.fail(f"the compiler emits other text for {relative}; if the change is intended, run "
                      f"{UPDATE}=1 python3 {os.path.relpath(__file__)} and review the expected files' diff:\n"
                      f"{diff}")


if __name__ == "__main__":
    unittest.main()
