"""The writer of the one-byte encodings' tables: what it refuses and the
names it gives (tools/encodings/single_byte_tables.py)."""

import os
import subprocess
import sys
import tempfile
import unittest

WRITER = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "encodings", "single_byte_tables.py")
sys.path.insert(0, os.path.dirname(WRITER))

import single_byte_tables as tables  # noqa: E402


class ByteMapTest(unittest.TestCase):
    def test_keeps_ascii_and_marks_bytes_without_a_character(self):
        characters = tables.byte_map("cp1252")
        self.assertEqual(characters[:0x80], list(range(0x80)))
        self.assertEqual(characters[0x80], 0x20AC)
        self.assertEqual(characters[0x81], tables.NO_CHARACTER)

    def test_refuses_an_encoding_that_moves_ascii(self):
        with self.assertRaisesRegex(tables.TableError, "cp037: byte 0x04 is not ASCII's"):
            tables.byte_map("cp037")

    def test_refuses_an_encoding_of_several_bytes_a_character(self):
        with self.assertRaises(tables.TableError):
            tables.byte_map("utf_16_le")


class NamesTest(unittest.TestCase):
    def test_keys_leave_out_case_and_separators(self):
        self.assertEqual(tables.key_of("ISO_8859-2"), "iso88592")
        self.assertEqual(tables.key_of("ANSI_X3.4-1968"), "ansix341968")

    def test_names_of_xmls_grammar_only_each_key_once(self):
        names = tables.names_of("cp866", ("IBM866", "cp866", "866", "csIBM866"))
        self.assertEqual(names, ["IBM866", "cp866", "csIBM866"])

    def test_every_key_names_one_encoding_and_they_are_sorted(self):
        encodings, keys = tables.build()
        self.assertEqual(len(encodings), 28)
        self.assertEqual([key for key, _ in keys], sorted({key for key, _ in keys}))
        for key, _ in keys:
            self.assertRegex(key, r"\A[a-z][a-z0-9]*\Z")
            self.assertLessEqual(len(key), tables.LONGEST_KEY)


class WriterTest(unittest.TestCase):
    def test_writes_the_tables(self):
        with tempfile.TemporaryDirectory() as folder:
            output = os.path.join(folder, "tables.cpp")
            subprocess.run([sys.executable, "-B", WRITER, "--output", output], check=True)
            with open(output, encoding="utf-8") as text:
                written = text.read()
            self.assertIn('{"windows1252", ', written)
            self.assertIn("0x20ac,     -1, 0x201a,", written)


if __name__ == "__main__":
    unittest.main()
